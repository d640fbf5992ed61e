#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  _playing = true;
  _time = 0;
  SetPartsActive(true);
}

void ParticleSystem::Stop() {
  _playing = false;
  _time = 0;
  SetPartsActive(false);
}

void ParticleSystem::SetPartsActive(bool active) {
  for (size_t i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject()->SetActive(active);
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
