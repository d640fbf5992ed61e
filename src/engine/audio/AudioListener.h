#pragma once
#include "engine/object/Component.h"

namespace engine {

class AudioSystem;

// Where the scene is heard from: the device's listener follows this object's position and
// orientation. With several enabled listeners, the one enabled last is heard.
class AudioListener : public Component {
 public:
  // The listener pause of the current world: sources that do not ignore it hold their place.
  static bool pause();
  static void SetPause(bool paused);
  // Gain of everything heard, 0..1.
  static float volume();
  static void SetVolume(float volume);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioSystem* _system = nullptr;  // of the world the listener is enabled in
};

}  // namespace engine
