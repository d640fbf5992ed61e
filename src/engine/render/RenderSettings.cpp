/*
 * Keeps the list of enabled settings and answers sky questions from it. OnEnable and OnDisable
 * maintain the list, current() reads its front, and the renderer asks current() anew in each
 * frame. SetSkybox replaces the three sky colours from a JSON resource, which SkyColor then blends
 * by elevation.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {
std::vector<RenderSettings*>& Enabled() {
  static std::vector<RenderSettings*> settings;
  return settings;
}
}  // namespace

RenderSettings* RenderSettings::current() { return Enabled().empty() ? nullptr : Enabled().front(); }

// The square root makes the blend leave the horizon fast: at y = 0.25 the colour is already half
// way to skyTop. Negative y is negated first, so the root stays real.
Color RenderSettings::SkyColor(const Vector3& direction) const {
  const float y = math::Normalized(direction).y;
  // Square roots widen the bands next to the horizon, as a real sky looks.
  if (y >= 0) return Color::Lerp(skyHorizon, skyTop, std::sqrt(y));
  return Color::Lerp(skyHorizon, skyBottom, std::sqrt(-y));
}

bool RenderSettings::SetSkybox(const std::string& path) {
  auto doc = Resources::LoadJson(path);
  if (!doc) return false;
  auto fail = [&](const std::string& why) {
    Log::Error(path + ": " + why);
    return false;
  };
  if (!doc->is_object()) return fail("expected an object");
  const auto shader = doc->find("shader");
  if (shader == doc->end() || *shader != "GradientSky") return fail("field \"shader\": expected \"GradientSky\"");
  // Colours are read into this copy and assigned only after all three succeed, so a bad third
  // field cannot leave a half-changed sky.
  Color colors[3] = {skyTop, skyHorizon, skyBottom};
  const char* names[3] = {"TopColor", "HorizonColor", "BottomColor"};
  LoadContext ctx;
  ctx.file = path;
  for (int i = 0; i < 3; ++i) {
    auto it = doc->find(names[i]);
    std::string err;
    if (it == doc->end()) return fail(std::string("field \"") + names[i] + "\": missing");
    if (!FieldCodec<Color>::Read(*it, colors[i], ctx, err)) return fail(std::string("field \"") + names[i] + "\": " + err);
  }
  skyTop = colors[0];
  skyHorizon = colors[1];
  skyBottom = colors[2];
  return true;
}

void RenderSettings::OnEnable() { Enabled().push_back(this); }
void RenderSettings::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
