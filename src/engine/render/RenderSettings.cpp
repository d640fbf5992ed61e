#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<RenderSettings*>& Enabled() {
  static std::vector<RenderSettings*> settings;
  return settings;
}
}  // namespace

RenderSettings* RenderSettings::current() { return Enabled().empty() ? nullptr : Enabled().front(); }

Color RenderSettings::SkyColor(const Vector3& direction) const {
  const float y = math::Normalized(direction).y;
  // Square roots widen the bands next to the horizon, as a real sky looks.
  if (y >= 0) return Color::Lerp(skyHorizon, skyTop, std::sqrt(y));
  return Color::Lerp(skyHorizon, skyBottom, std::sqrt(-y));
}

void RenderSettings::OnEnable() { Enabled().push_back(this); }
void RenderSettings::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
