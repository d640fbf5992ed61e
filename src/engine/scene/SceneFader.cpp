/*
 * Hides a scene switch behind an overlay driven by one routine. FadeAndLoad creates the fader and
 * starts Run, which moves _alpha up, requests the load and moves it down again, while OverlayColor
 * turns the current value into a colour. _fading both refuses a second request and switches the
 * overlay on.
 */
#include "engine/scene/SceneFader.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
Ref<SceneFader> g_active;
}  // namespace

bool SceneFader::FadeAndLoad(const std::string& sceneName, Color color, float speedMultiplier) {
  if (IsFading()) {
    Log::Warning("SceneFader: already fading, " + sceneName + " ignored");
    return false;
  }
  World* world = World::Current();
  GameObject* go = GameObject::Create("SceneFader");
  // Done before the routine starts, so the load that Run requests does not take the fader with it.
  world->DontDestroyOnLoad(go);
  auto* fader = go->AddComponent<SceneFader>();
  fader->_color = color;
  fader->_fading = true;
  g_active = fader;
  // A multiplier of 2 gives 0.25 seconds each way.
  const float multiplier = speedMultiplier > 0 ? speedMultiplier : 1.f;
  fader->StartRoutine(fader->Run(sceneName, FADE_SECONDS / multiplier));
  return true;
}

bool SceneFader::IsFading() {
  SceneFader* f = g_active.Get();
  return f && f->_fading;
}

Color SceneFader::OverlayColor() {
  SceneFader* f = g_active.Get();
  if (!f || !f->_fading) return Color{0, 0, 0, 0};
  // The fade scales the colour's own alpha: 0.8 at half cover gives 0.4.
  return Color{f->_color.r, f->_color.g, f->_color.b, f->_color.a * f->_alpha};
}

// The name is taken by value because the coroutine outlives the caller's string.
Routine SceneFader::Run(std::string sceneName, float seconds) {
  float elapsed = 0;
  while (_alpha < 1.f) {
    co_await NextFrame{};
    elapsed += Time::unscaledDeltaTime();
    _alpha = std::min(1.f, elapsed / seconds);
  }
  // Fully covered: the switch happens at the end of this frame.
  World::Current()->LoadScene(sceneName);
  elapsed = 0;
  while (_alpha > 0.f) {
    co_await NextFrame{};
    elapsed += Time::unscaledDeltaTime();
    _alpha = std::max(0.f, 1.f - elapsed / seconds);
  }
  _fading = false;
  Object::Destroy(gameObject());
}

// Ends the fade when the object is destroyed midway, so a later request is not refused.
void SceneFader::OnDestroy() { _fading = false; }

}  // namespace engine
