#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  _playing = true;
  _time = 0;
}

void ParticleSystem::Stop() {
  _playing = false;
  _time = 0;
}

void ParticleSystem::Update() {
  if (!_playing) return;
  _time += Time::deltaTime();
  if (_time < duration) return;
  if (loop && duration > 0)
    _time = std::fmod(_time, duration);
  else
    Stop();
}

}  // namespace engine
