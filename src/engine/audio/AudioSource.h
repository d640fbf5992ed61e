#pragma once
#include <memory>

#include "engine/audio/AudioRolloffMode.h"
#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

// Plays a clip from its object's position. The source keeps its own timeline (the engine's real
// time, held while the listener is paused unless the source ignores that pause), so isPlaying,
// time and the end of a sound are the same with and without an output device; a device, when
// there is one, only makes it heard.
class AudioSource : public Component {
 public:
  static constexpr int DEFAULT_PRIORITY = 128;
  static constexpr int LOWEST_PRIORITY = 256;

  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return _clip; }
  // A new clip stops the source.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return _output; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _output = std::move(group); }

  // 0..1; values outside are clamped, NaN is silence.
  float volume() const { return _volume; }
  void SetVolume(float volume);
  // Playback speed (and so the pitch), 0 or more.
  float pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool loop() const { return _loop; }
  void SetLoop(bool loop);
  bool mute() const { return _mute; }
  void SetMute(bool mute) { _mute = mute; }
  // 0 is the most important, 256 the least: the device's voices go to the important sounds first.
  int priority() const { return _priority; }
  void SetPriority(int priority);
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  // 0 plays flat (no position, no distance fade), 1 fully positional.
  float spatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend);
  float minDistance() const { return _minDistance; }
  void SetMinDistance(float distance);
  float maxDistance() const { return _maxDistance; }
  void SetMaxDistance(float distance);
  AudioRolloffMode rolloffMode() const { return _rolloffMode; }
  void SetRolloffMode(AudioRolloffMode mode) { _rolloffMode = mode; }
  // A source that ignores the listener pause keeps playing through it (interface sounds, music).
  bool ignoreListenerPause() const { return _ignoreListenerPause; }
  void SetIgnoreListenerPause(bool ignore);

  // Starts the clip from its beginning (again, when it was playing). Nothing without a clip or
  // on a source that is not active and enabled (one log line).
  void Play();
  void Stop();
  // Sounding right now: started, not stopped, not past the end of a non-looping clip, and not
  // held by the listener pause.
  bool isPlaying() const;
  // Position in the clip, in seconds.
  float time() const;

  // Gain of the distance fade alone for a listener `distance` away, before the spatial blend.
  float DistanceGain(float distance) const;
  // What the output hears of this source for a listener at `listenerPosition`: volume, mute,
  // mixer groups and the distance fade mixed by the spatial blend.
  float GetOutputGain(const Vector3& listenerPosition) const;
  // The same for the scene's active listener (at the origin when there is none).
  float GetOutputGain() const;
  // Holds one of the device's voices.
  bool HasVoice() const { return _voice >= 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioDevice;
  friend class AudioSystem;

  double Clock() const;
  // Restarts the timeline at the present position, before a change of speed or clock.
  void Rebase();
  bool PastEnd() const;
  bool HeldByPause() const;
  void StartVoice();
  void OnVoiceLost() { _voice = -1; }
  void SyncVoice(const Vector3& listenerPosition);

  std::shared_ptr<AudioClip> _clip;
  std::shared_ptr<AudioMixerGroup> _output;
  float _volume = 1.f;
  float _pitch = 1.f;
  bool _loop = false;
  bool _mute = false;
  int _priority = DEFAULT_PRIORITY;
  bool _playOnAwake = true;
  float _spatialBlend = 0.f;
  float _minDistance = 1.f;
  float _maxDistance = 500.f;
  AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
  bool _ignoreListenerPause = false;

  AudioSystem* _system = nullptr;  // of the world the source is enabled in
  bool _playing = false;
  double _startClock = 0;    // clock reading when the timeline last restarted
  double _startOffset = 0;   // clip position at that moment
  int _voice = -1;
  bool _voicePaused = false;
};

}  // namespace engine
