#include "game/level/Joystick.h"

#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"

namespace game {

using engine::Vector2;

namespace {

Vector2 Read(const engine::Ref<engine::GameObject>& rect) {
  if (!rect) return Vector2{0.f};
  const engine::Vector3 p = rect->transform().position();
  return {p.x, p.y};
}

// Keeps the object's own z, since the pointer gives only x and y.
void Write(const engine::Ref<engine::GameObject>& rect, const Vector2& p) {
  if (!rect) return;
  const engine::Vector3 old = rect->transform().position();
  rect->transform().SetPosition({p.x, p.y, old.z});
}

}  // namespace

Vector2 Joystick::CenterPosition() const { return Read(center); }
Vector2 Joystick::KnobPosition() const { return Read(knob); }
void Joystick::SetCenterPosition(const Vector2& p) { Write(center, p); }
void Joystick::SetKnobPosition(const Vector2& p) { Write(knob, p); }

void Joystick::Update() {
  const Vector2 pointer = engine::Input::pointerPosition();
  const bool down = engine::Input::GetPointerDown();
  const bool held = engine::Input::GetPointer();
  if (down)
    Press(pointer);
  else if (held)
    Hold(pointer);
  // A slow frame may hold a touch and its lift together: what counts is that the finger is up.
  if (!held && (down || engine::Input::GetPointerUp())) Release();
}

void Joystick::Press(const Vector2& pointer) {
  // The direction waits for the first drag frame; a lift folded into the same frame as this
  // touch was never seen as a release, so none is left over from before.
  direction = Vector2{0.f};
  SetKnobPosition(pointer);
  SetCenterPosition(pointer);
}

void Joystick::Hold(const Vector2& pointer) {
  const Vector2 base = CenterPosition();
  Vector2 offset = pointer - base;
  const float maxLength = centerWidth * range * canvasScaleFactor;
  // With the defaults the radius is 200 * 0.5 * 1 = 100 pixels, so an offset of (300, 400), length
  // 500, becomes (60, 80).
  if (glm::length(offset) > maxLength) offset = glm::normalize(offset) * maxLength;
  const Vector2 knobAt = base + offset;
  SetKnobPosition(knobAt);
  const float length = glm::length(offset);
  // The threshold avoids dividing by zero when the pointer rests on the base, as it does right
  // after a press.
  direction = length > MIN_OFFSET ? offset / length : Vector2{0.f};
  // The finger is outside the ring: a floating base follows it, so the knob is under it again.
  const Vector2 away = pointer - knobAt;
  // In the example above the pointer is (240, 320) past the knob, so the base moves by that much.
  // The tiny threshold ignores rounding left over while the pointer is inside the ring.
  if (glm::dot(away, away) >= ON_RING && !fixedJoystick) SetCenterPosition(base + away);
}

void Joystick::Release() { direction = Vector2{0.f}; }

}  // namespace game
