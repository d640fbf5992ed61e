#include "core/utils/TextureMover.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace core {

namespace {

// Offsets are sums of many small float steps: one that lands a rounding error short of the
// limit has reached it.
constexpr float LIMIT_TOLERANCE = 1e-5f;

float Wrap(float v) { return std::fabs(v) >= 1.f - LIMIT_TOLERANCE ? 0.f : v; }

}  // namespace

engine::Vector2 TextureMover::Advance(engine::Vector2 offset, engine::Vector2 speed, float seconds) {
  const engine::Vector2 moved = offset + speed * seconds;
  return {Wrap(moved.x), Wrap(moved.y)};
}

void TextureMover::Awake() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) {
    engine::Log::Error("TextureMover: no MeshRenderer on " + name());
    return;
  }
  _material = renderer->sharedMaterial();
  _offset = _material->GetTextureOffset(engine::Material::MAIN_TEX);
  _lastTime = engine::Time::time();
}

void TextureMover::Update() {
  if (!_material) return;
  const double now = engine::Time::time();
  _offset = Advance(_offset, {OffsetXSpeed, OffsetYSpeed}, float(now - _lastTime));
  _lastTime = now;
  _material->SetTextureOffset(engine::Material::MAIN_TEX, _offset);
}

}  // namespace core
