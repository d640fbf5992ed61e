/*
 * Looks up per-name material values; reading a name never set returns a default (offset 0, scale 1
 * or the caller's fallback) without adding an entry.
 */
#include "engine/render/Material.h"

namespace engine {

Vector2 Material::GetTextureOffset(const std::string& name) const {
  auto it = _offsets.find(name);
  return it == _offsets.end() ? Vector2{0} : it->second;
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) { _offsets[name] = offset; }

Vector2 Material::GetTextureScale(const std::string& name) const {
  auto it = _scales.find(name);
  return it == _scales.end() ? Vector2{1} : it->second;
}

void Material::SetTextureScale(const std::string& name, Vector2 scale) { _scales[name] = scale; }

}  // namespace engine

namespace engine {

float Material::GetFloat(const std::string& name, float fallback) const {
  auto it = _floats.find(name);
  return it == _floats.end() ? fallback : it->second;
}

// 90 degrees gives 0.25; values beyond 360 clamp to 1 and negative ones to 0.
float Material::arcFraction() const { return math::Clamp01(GetFloat(ARC, 360.f) / 360.f); }

}  // namespace engine
