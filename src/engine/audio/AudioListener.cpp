/*
 * Passes the listener's pause and volume calls to the current AudioSystem, and adds or removes the
 * component there as it is enabled or disabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

bool AudioListener::pause() { return AudioSystem::Current().paused(); }
void AudioListener::SetPause(bool paused) { AudioSystem::Current().SetPaused(paused); }
float AudioListener::volume() { return AudioSystem::Current().volume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Current().SetVolume(volume); }

void AudioListener::OnEnable() {
  // Remembered so that OnDisable removes the listener from the system it joined, even if another
  // is current by then.
  _system = &AudioSystem::Current();
  _system->Add(this);
}

void AudioListener::OnDisable() {
  if (_system) _system->Remove(this);
}

}  // namespace engine
