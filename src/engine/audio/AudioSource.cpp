/*
 * Runs a clip's playback as arithmetic on the audio system's clock and mirrors the result to a
 * device voice when it holds one. Play records a start clock and offset, from which time, PastEnd
 * and isPlaying derive the position without asking the device. SyncVoice then pushes gain, pitch,
 * position and pause to the voice, and hands it back once the sound is over. A voice index of -1
 * means none is held, and the timeline runs on regardless.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

AudioSource::~AudioSource() {
  // The voice was acquired with this object as its source, so it is given back before the object
  // goes.
  if (_voice >= 0) AudioDevice::ReleaseVoice(_voice, false);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again stops the sound too.
  Stop();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) { _volume = math::Clamp01(Finite(volume, 0.f)); }

void AudioSource::SetPitch(float pitch) {
  // Position is elapsed clock times the current pitch, so the time already played must be banked
  // at the old speed first.
  Rebase();
  _pitch = std::max(Finite(pitch, 1.f), 0.f);
}

void AudioSource::SetLoop(bool loop) {
  // Folds the position while the old loop flag still holds: a 3 s clip that has looped for 7 s is
  // at 1 s, and goes on from there instead of counting as past its end.
  Rebase();
  _loop = loop;
}

void AudioSource::SetPriority(int priority) { _priority = std::clamp(priority, 0, LOWEST_PRIORITY); }
void AudioSource::SetSpatialBlend(float blend) { _spatialBlend = math::Clamp01(Finite(blend, 0.f)); }
void AudioSource::SetMinDistance(float distance) { _minDistance = std::max(Finite(distance, 1.f), 0.f); }
void AudioSource::SetMaxDistance(float distance) { _maxDistance = std::max(Finite(distance, 500.f), 0.f); }

void AudioSource::SetIgnoreListenerPause(bool ignore) {
  if (ignore == _ignoreListenerPause) return;
  Rebase();
  _ignoreListenerPause = ignore;
  if (_voice >= 0) AudioDevice::PauseVoice(_voice, HeldByPause());
}

double AudioSource::Clock() const { return _system ? _system->Clock(_ignoreListenerPause) : 0.0; }

// The offset is taken first because time() still reads the old start clock. Started at clock 10
// with pitch 1 and rebased at 12, the offset becomes 2; at pitch 2 the position at clock 13 is 2 +
// 1 * 2 = 4.
void AudioSource::Rebase() {
  if (!_playing) return;
  _startOffset = time();
  _startClock = Clock();
}

bool AudioSource::HeldByPause() const { return !_ignoreListenerPause && _system && _system->paused(); }

bool AudioSource::PastEnd() const {
  if (!_clip) return true;
  if (_loop) return false;
  return _startOffset + (Clock() - _startClock) * _pitch >= double(_clip->length());
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource: can't play a disabled source on " + name());
    return;
  }
  Stop();
  if (!_clip) return;
  // An unloaded clip is loaded on demand; if that fails the source stays stopped.
  if (_clip->loadState() != AudioDataLoadState::Loaded && !_clip->LoadAudioData()) return;
  _playing = true;
  _startOffset = 0;
  _startClock = Clock();
  StartVoice();
}

void AudioSource::Stop() {
  _playing = false;
  _startOffset = 0;
  if (_voice >= 0) AudioDevice::ReleaseVoice(_voice, false);
  _voice = -1;
}

bool AudioSource::isPlaying() const {
  // _playing stays true through a pause and past the end, so the other conditions are needed here.
  return _playing && _clip && _clip->loadState() == AudioDataLoadState::Loaded && !HeldByPause() && !PastEnd();
}

float AudioSource::time() const {
  if (!_playing || !_clip) return 0.f;
  const double length = _clip->length();
  const double position = _startOffset + (Clock() - _startClock) * _pitch;
  if (length <= 0) return 0.f;
  return float(_loop ? std::fmod(position, length) : std::min(position, length));
}

float AudioSource::DistanceGain(float distance) const {
  if (distance <= _minDistance) return 1.f;
  if (_rolloffMode == AudioRolloffMode::Linear) {
    if (distance >= _maxDistance) return 0.f;
    // Minimum 1, maximum 5 and distance 3 give 1 - 2/4 = 0.5. The checks above leave the maximum
    // greater than the minimum, so the divisor is positive.
    return 1.f - (distance - _minDistance) / (_maxDistance - _minDistance);
  }
  if (_minDistance <= 0.f) return 0.f;
  // With the defaults 1 and 500, distance 4 gives 0.25 and anything beyond 500 stays at 0.002. The
  // inner max keeps the gain from exceeding 1 when the maximum is set below the minimum.
  return _minDistance / std::min(distance, std::max(_maxDistance, _minDistance));
}

float AudioSource::GetOutputGain(const Vector3& listenerPosition) const {
  if (_mute) return 0.f;
  float gain = _volume;
  if (_output) gain *= _output->EffectiveGain();
  if (_system) gain *= _system->volume();
  if (_spatialBlend > 0.f) {
    const float fade = DistanceGain(math::Distance(transform().position(), listenerPosition));
    // A fade of 0.2 at blend 0.5 scales the gain by 0.6.
    gain *= math::LerpUnclamped(1.f, fade, _spatialBlend);
  }
  return gain;
}

float AudioSource::GetOutputGain() const {
  return GetOutputGain(_system ? _system->ListenerPosition() : Vector3{0.f});
}

void AudioSource::OnEnable() {
  // _system must be set before Play, which reads the clock through it. Play on awake applies to
  // every enable, not just the first.
  _system = &AudioSystem::Current();
  _system->Add(this);
  if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
  // A sound that has ended on its timeline may still be sounding on the device (a headless run
  // can outpace real time): let it finish there instead of cutting it.
  const bool ended = _playing && PastEnd();
  if (_voice >= 0) AudioDevice::ReleaseVoice(_voice, ended);
  _voice = -1;
  _playing = false;
  if (_system) _system->Remove(this);
}

void AudioSource::StartVoice() {
  if (!AudioDevice::IsEnabled()) return;
  if (_voice < 0) _voice = AudioDevice::AcquireVoice(this, _priority);
  if (_voice < 0) return;
  SyncVoice(_system ? _system->ListenerPosition() : Vector3{0.f});
  AudioDevice::StartVoice(_voice, _clip, 0.f, HeldByPause());
}

void AudioSource::SyncVoice(const Vector3& listenerPosition) {
  if (_voice < 0) return;
  // The timeline can run ahead of the device, so a voice past the end is kept while it is still
  // audible.
  if (!_playing || (PastEnd() && !AudioDevice::IsVoiceAudible(_voice))) {
    AudioDevice::ReleaseVoice(_voice, false);
    _voice = -1;
    return;
  }
  AudioDevice::VoiceParams p;
  p.gain = GetOutputGain(listenerPosition);
  p.pitch = _pitch;
  p.loop = _loop;
  // The device takes only a yes or no, so this switches at half blend while the gain follows the
  // blend smoothly.
  p.positional = _spatialBlend >= 0.5f;
  p.position = transform().position();
  AudioDevice::UpdateVoice(_voice, p);
  AudioDevice::PauseVoice(_voice, HeldByPause());
}

}  // namespace engine
