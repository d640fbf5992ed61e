#pragma once
#include "engine/object/Component.h"

namespace engine {

// The play state of a particle effect: how long one cycle lasts, whether it repeats and where
// it is. Effects use it to time themselves; particles are not drawn yet.
class ParticleSystem : public Component {
 public:
  float duration = 5;  // seconds of game time per cycle
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool isPlaying() const { return _playing; }
  // Seconds into the current cycle.
  float time() const { return _time; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool _playing = false;
  float _time = 0;
};

}  // namespace engine
