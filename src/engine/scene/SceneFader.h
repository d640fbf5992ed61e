#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/time/Routine.h"

namespace engine {

// Screen fade around a scene load: fades an overlay from clear to a colour, loads the scene,
// then fades back to clear. Runs in real time, so a paused or slowed game still switches.
// The fader lives on its own object that survives the load and removes itself when done.
class SceneFader : public Component {
 public:
  // Each way takes FADE_SECONDS divided by the speed multiplier (a multiplier <= 0 counts as 1).
  static constexpr float FADE_SECONDS = 0.5f;

  // Starts a fade to `sceneName`. Refused (false, one log line) while another fade runs.
  static bool FadeAndLoad(const std::string& sceneName, Color color, float speedMultiplier = 1.f);
  static bool IsFading();
  // The colour to draw over the whole screen this frame: alpha 0 when no fade runs.
  static Color OverlayColor();

 protected:
  void OnDestroy() override;

 private:
  Routine Run(std::string sceneName, float seconds);

  Color _color;
  float _alpha = 0;
  bool _fading = false;
};

}  // namespace engine
