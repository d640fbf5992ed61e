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

  // Its child objects are the particles: shown while it plays, hidden once it stops.
  void Play();
  void Stop();
  bool isPlaying() const { return _playing; }
  // Seconds into the current cycle.
  float time() const { return _time; }

 protected:
  // A system that plays on awake plays again each time it is enabled (a re-triggered effect).
  void OnEnable() override;
  void Update() override;

 private:
  void SetPartsActive(bool active);

  bool _playing = false;
  float _time = 0;
};

}  // namespace engine
