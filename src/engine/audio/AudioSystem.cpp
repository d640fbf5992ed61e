/*
 * Keeps one audio state per world and feeds it to the device after each LateUpdate. Current finds
 * or makes the state; sources and listeners register with it while enabled. Clock derives pausable
 * time from the world's unscaled time, and Sync passes the listener and then each source's voice
 * parameters to an open device.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace engine {

namespace {
// One entry per world that used audio; the world's frame system owns the state, so the state
// ends with the world and a new world at the same address starts fresh.
std::vector<std::pair<World*, std::weak_ptr<AudioSystem>>>& Systems() {
  static std::vector<std::pair<World*, std::weak_ptr<AudioSystem>>> systems;
  return systems;
}
}  // namespace

// Needs a current world. Expired entries are dropped only when a new state is about to be made.
AudioSystem& AudioSystem::Current() {
  World* world = World::Current();
  auto& systems = Systems();
  for (auto& [w, weak] : systems)
    if (w == world)
      if (auto live = weak.lock()) return *live;
  std::erase_if(systems, [](auto& entry) { return entry.second.expired(); });
  auto system = std::make_shared<AudioSystem>(world);
  // The lambda's copy is the lasting owner; the list holds only a weak pointer, so the state lives
  // as long as this frame system.
  world->AddSystem(FramePhase::LateUpdate, [system] { system->Sync(); });
  systems.emplace_back(world, system);
  return *system;
}

double AudioSystem::Clock(bool ignoresPause) const {
  const double now = _world->time().unscaledTime;
  if (ignoresPause) return now;
  // Paused at 10 and resumed at 14, the clock reads 10 throughout the pause, and 11 when real time
  // is 15.
  return (_paused ? _pauseStart : now) - _pausedTotal;
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == _paused) return;
  const double now = _world->time().unscaledTime;
  if (paused)
    _pauseStart = now;
  else
    _pausedTotal += now - _pauseStart;
  _paused = paused;
  // Voices are paused at once rather than at the next Sync; sources without a voice are held by
  // the clock alone.
  for (AudioSource* s : _sources)
    if (s->HasVoice() && !s->ignoreListenerPause()) AudioDevice::PauseVoice(s->_voice, paused);
}

void AudioSystem::SetVolume(float volume) { _volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f; }

void AudioSystem::Add(AudioSource* source) {
  if (std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
}
void AudioSystem::Remove(AudioSource* source) { std::erase(_sources, source); }

void AudioSystem::Add(AudioListener* listener) {
  // Adding a listener again moves it to the back, which makes it the active one; when it is
  // removed, the one before it takes over.
  std::erase(_listeners, listener);
  _listeners.push_back(listener);
}
void AudioSystem::Remove(AudioListener* listener) { std::erase(_listeners, listener); }

Vector3 AudioSystem::ListenerPosition() const {
  AudioListener* listener = activeListener();
  return listener ? listener->transform().position() : Vector3{0.f};
}

void AudioSystem::Sync() {
  // Without an open device there is nothing to hand over, and the sources' timelines do not depend
  // on this step.
  if (!AudioDevice::IsOpen()) return;
  AudioListener* listener = activeListener();
  const Vector3 position = ListenerPosition();
  if (listener) {
    const Transform& t = listener->transform();
    AudioDevice::SetListener(position, t.forward(), t.up(), _volume);
  } else {
    AudioDevice::SetListener(position, math::kForward, math::kUp, _volume);
  }
  AudioDevice::ReclaimFinished();
  for (AudioSource* s : _sources) s->SyncVoice(position);
}

}  // namespace engine
