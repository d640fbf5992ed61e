/*
 * Scrolls by writing the content's anchoredPosition. While dragging, OnDrag places the content
 * from the pointer and LateUpdate measures its speed; after release, Coast uses that speed to
 * glide or spring back. Both paths measure with GetBounds and ask Offset for the correction that
 * brings the content back inside. LateUpdate ends by reporting a changed normalized position.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

constexpr float STOP_SPEED = 1;  // canvas units per second
constexpr float SETTLE_DISTANCE = 0.01f;  // canvas units

// A critically damped spring towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // The floor keeps a zero time from dividing by zero.
  smoothTime = std::max(smoothTime, 1e-4f);
  const float omega = 2.f / smoothTime, x = omega * dt;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target > current) == (out > target)) {  // never past the target
    out = target;
    speed = 0;
  }
  return out;
}

// Dragging past the edge moves the content less and less: at most half the view's length.
float Rubber(float over, float viewLength) {
  if (viewLength <= 0) return 0;
  // The result keeps the sign of `over`: 100 past the edge of a 300 long view shows as 37.5.
  return 0.5f * over * viewLength / (viewLength + std::fabs(over));
}

}  // namespace

void ScrollRect::Awake() {
  // The usual layout: a child "Viewport" holding the content as its first child.
  if (!viewport)
    if (Transform* v = transform().Find("Viewport")) viewport = v->gameObject()->GetComponent<RectTransform>();
  // Comes after the viewport lookup because viewRect depends on it; without a viewport, the first
  // child of this object is taken.
  if (!content)
    if (RectTransform* v = viewRect(); v && v->transform().childCount() > 0)
      content = v->transform().GetChild(0)->gameObject()->GetComponent<RectTransform>();
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::GetBounds() const {
  RectTransform* view = viewRect();
  RectTransform* c = content.Get();
  // Callers must have checked that both rectangles exist. Laying them out first makes the bounds
  // include positions written earlier in the frame.
  view->ForceUpdate();
  c->ForceUpdate();
  const Rect v = view->canvasRect(), r = c->canvasRect();
  return {v.min(), v.max(), r.min(), r.max()};
}

Vector2 ScrollRect::Offset(const Bounds& b, Vector2 delta) const {
  Vector2 offset{0};
  if (movementType == MovementType::Unrestricted) return offset;
  for (int a = 0; a < 2; ++a) {
    if (!Scrolls(a)) continue;
    // The bounds were measured before the move, so `delta` is added here. With a view of 0 to 300
    // and content from -50 to 950, a delta of 80 leaves a gap of 30 at the start and the offset is
    // -30.
    const float lo = b.contentMin[a] + delta[a], hi = b.contentMax[a] + delta[a];
    const float viewLength = b.viewMax[a] - b.viewMin[a];
    if (hi - lo <= viewLength) {
      // Content shorter than the view sits at its start: the left edge, or the top.
      offset[a] = a == 0 ? b.viewMin[a] - lo : b.viewMax[a] - hi;
    } else if (lo > b.viewMin[a]) {
      offset[a] = b.viewMin[a] - lo;
    } else if (hi < b.viewMax[a]) {
      offset[a] = b.viewMax[a] - hi;
    }
  }
  return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
  if (!content || !viewRect()) return 0;
  const Bounds b = GetBounds();
  const float hidden = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
  // With nothing hidden there is no range to divide by, so the answer is just one end or the
  // other.
  if (hidden <= 1e-3f) return b.viewMin[axis] > b.contentMin[axis] + 1e-3f ? 1.f : 0.f;
  // Content 1000 long in a view of 300 hides 700; with its start 350 before the view's, the
  // position is 0.5.
  return (b.viewMin[axis] - b.contentMin[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c || !viewRect()) return;
  const Bounds b = GetBounds();
  const float hidden = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
  if (hidden <= 0) return;
  // `value` is not clamped, so one outside 0 to 1 puts the content past an edge.
  const float target = b.viewMin[axis] - value * hidden;
  c->anchoredPosition[axis] += target - b.contentMin[axis];
  c->ForceUpdate();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!c || !isActiveAndEnabled()) return;
  _dragging = true;
  // Kept in the view's local space, so pointer travel is in canvas units whatever the scale
  // factor.
  _pointerStart = viewRect()->ScreenToLocal(e.position);
  _contentStart = c->anchoredPosition;
  // Without this reset, the first speed measured would include movement from before the drag.
  _previous = c->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!_dragging || !c) return;
  const Vector2 delta = viewRect()->ScreenToLocal(e.position) - _pointerStart;
  Vector2 position = c->anchoredPosition;
  // Built from the drag's start, not the last event, so the rubber effect does not accumulate and
  // the content meets the pointer again on the way back.
  for (int a = 0; a < 2; ++a)
    if (Scrolls(a)) position[a] = _contentStart[a] + delta[a];
  const Bounds b = GetBounds();
  const Vector2 offset = Offset(b, position - c->anchoredPosition);
  for (int a = 0; a < 2; ++a) {
    if (offset[a] == 0) continue;
    // The full offset puts the content at the edge, and Elastic then gives part of it back: an
    // offset of -100 in a 300 long view leaves the content 37.5 past the edge.
    position[a] += offset[a];
    if (movementType == MovementType::Elastic) position[a] -= Rubber(offset[a], b.viewMax[a] - b.viewMin[a]);
  }
  c->anchoredPosition = position;
  c->ForceUpdate();
}

// The measured velocity is kept, and Coast picks it up at the next LateUpdate.
void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnDisable() {
  _dragging = false;
  StopMovement();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c || !viewRect()) return;
  const float dt = Time::unscaledDeltaTime();
  // The speed below divides by dt, so a frame without time is skipped.
  if (dt <= 0) return;
  if (!_dragging) Coast(dt);
  if (_dragging && inertia) {
    const Vector2 measured = (c->anchoredPosition - _previous) / dt;
    // Blending smooths out jumpy pointer steps: at dt 0.02 the new sample weighs 0.2. The cap at 1
    // stops a long frame from extrapolating.
    _velocity = glm::mix(_velocity, measured, std::min(dt * 10.f, 1.f));
  }
  _previous = c->anchoredPosition;
  Report();
}

// After a release: spring back into bounds, or glide on and slow down.
void ScrollRect::Coast(float dt) {
  RectTransform* c = content.Get();
  const Bounds b = GetBounds();
  const Vector2 offset = Offset(b, Vector2{0});
  if (offset == Vector2{0} && _velocity == Vector2{0}) return;
  Vector2 position = c->anchoredPosition;
  for (int a = 0; a < 2; ++a) {
    if (!Scrolls(a)) {
      _velocity[a] = 0;
      continue;
    }
    if (movementType == MovementType::Elastic && offset[a] != 0) {
      // The spring works on the same velocity as the glide, so a throw past the edge carries its
      // speed into the return.
      position[a] = SmoothDamp(position[a], position[a] + offset[a], _velocity[a], elasticity, dt);
      // The spring only nears its rest: settle once it is a hair away and barely moving.
      if (std::fabs(offset[a]) < SETTLE_DISTANCE && std::fabs(_velocity[a]) < STOP_SPEED) {
        position[a] = c->anchoredPosition[a] + offset[a];
        _velocity[a] = 0;
      }
    } else if (inertia) {
      // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a speed of
      // 600 is 81 after one second however it is divided.
      _velocity[a] *= std::pow(decelerationRate, dt);
      if (std::fabs(_velocity[a]) < STOP_SPEED) _velocity[a] = 0;
      position[a] += _velocity[a] * dt;
    } else {
      _velocity[a] = 0;
    }
  }
  if (movementType == MovementType::Clamped) {
    // Checked after the glide step, so content that would pass an edge in this frame stops on it
    // and loses its speed.
    const Vector2 back = Offset(b, position - c->anchoredPosition);
    for (int a = 0; a < 2; ++a)
      if (back[a] != 0) {
        position[a] += back[a];
        _velocity[a] = 0;
      }
  }
  c->anchoredPosition = position;
  c->ForceUpdate();
}

void ScrollRect::Report() {
  const Vector2 now{horizontalNormalizedPosition(), verticalNormalizedPosition()};
  if (now == _reported) return;
  // The initial -1, -1 marks that nothing has been reported, so the first position is stored
  // without raising the event.
  const bool first = _reported == Vector2{-1};
  _reported = now;
  if (!first) onValueChanged.Invoke(now);
}

}  // namespace engine::ui
