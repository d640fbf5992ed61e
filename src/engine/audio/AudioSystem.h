#pragma once
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class AudioListener;
class AudioSource;
class World;

// The audio state of one world: the clocks sources play by, the listener pause and volume, the
// enabled sources and listeners. Made on first use in a world and gone with it; after the
// world's LateUpdate it hands positions, gains and pauses to the device when one is open.
class AudioSystem {
 public:
  // The state of the current world.
  static AudioSystem& Current();

  // Real seconds of the world; for a source that obeys the pause, held while paused.
  double Clock(bool ignoresPause) const;

  bool paused() const { return _paused; }
  void SetPaused(bool paused);
  // Gain of everything heard, 0..1.
  float volume() const { return _volume; }
  void SetVolume(float volume);

  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  void Add(AudioListener* listener);
  void Remove(AudioListener* listener);
  // The listener enabled last, or none.
  AudioListener* activeListener() const { return _listeners.empty() ? nullptr : _listeners.back(); }
  Vector3 ListenerPosition() const;
  const std::vector<AudioSource*>& sources() const { return _sources; }

  explicit AudioSystem(World* world) : _world(world) {}

 private:
  void Sync();

  World* _world;
  bool _paused = false;
  double _pauseStart = 0;
  double _pausedTotal = 0;
  float _volume = 1.f;
  std::vector<AudioSource*> _sources;
  std::vector<AudioListener*> _listeners;
};

}  // namespace engine
