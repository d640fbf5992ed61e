/*
 * Owns the OpenAL device, a fixed set of sources used as voices, and the buffers made for clips.
 * Open creates the voices; a source then acquires an index, starts a clip on it, updates it and
 * finally releases it. Voice calls go through Get, which turns an unknown or free index into a
 * no-op. A released sound may play out without an owner until ReclaimFinished collects it. The
 * generation number ties buffer ids to one opening of the device, so stale ids are ignored.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

struct Voice {
  ALuint source = 0;
  AudioSource* owner = nullptr;
  int priority = 0;
  std::uint64_t startedAt = 0;
  std::shared_ptr<AudioClip> clip;  // keeps the buffer alive while the voice may play it
  bool inUse = false;
  bool playingOut = false;  // released, finishing its sound without an owner
  bool paused = false;
  // What the device was last told, so a frame sends only what changed.
  AudioDevice::VoiceParams sent;
  bool sentValid = false;
};

struct DeviceState {
  bool enabled = true;
  // Set by the first attempt to open, so a machine without a device is not asked again for each
  // sound. Close and a switch of SetEnabled clear it.
  bool tried = false;
  bool reportedSilence = false;
  bool exitHookSet = false;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::uint64_t generation = 0;
  // Keeps counting while generation falls back to 0 on Close: the first opening is 1, closed is 0,
  // the next is 2. A buffer from opening 1 therefore never matches a later device.
  std::uint64_t lastGeneration = 0;
  std::uint64_t starts = 0;
  std::vector<Voice> voices;
  std::vector<ALuint> buffers;
};

// Never destroyed: clips may outlive static destruction order; the exit hook closes the device.
DeviceState& State() {
  static auto* state = new DeviceState;
  return *state;
}

// The world is left-handed with +Z forward; OpenAL is right-handed with -Z forward.
void ToAl(const Vector3& v, ALfloat out[3]) {
  // Negating z converts between the two systems: a point 3 units ahead, (1, 2, 3), becomes (1, 2,
  // -3).
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

Voice* Get(int index) {
  auto& s = State();
  if (index < 0 || index >= int(s.voices.size()) || !s.voices[size_t(index)].inUse) return nullptr;
  return &s.voices[size_t(index)];
}

ALint SourceState(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// Detaches the buffer but leaves the voice in use, so an owner keeps its slot. The source must be
// stopped first, as OpenAL refuses to change the buffer of a playing one. Dropping the clip comes
// last because it may destroy the clip, which then deletes its buffer.
void Silence(Voice& v) {
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  v.clip.reset();
}

void Free(Voice& v) {
  Silence(v);
  v.owner = nullptr;
  v.inUse = false;
  v.playingOut = false;
  v.paused = false;
  // Forces the next UpdateVoice to send all parameters, since a new owner shares none of the old
  // ones.
  v.sentValid = false;
}

void ReportSilence(const std::string& why) {
  auto& s = State();
  if (s.reportedSilence) return;
  s.reportedSilence = true;
  Log::Warning("Audio: " + why + "; the game runs silent");
}

}  // namespace

void AudioDevice::SetEnabled(bool enabled) {
  auto& s = State();
  if (enabled == s.enabled) return;
  // Close must come while the state still describes the open device; it also takes the voices from
  // their owners.
  if (!enabled) Close();
  s.enabled = enabled;
  s.tried = false;  // switched back on: worth another try
}

bool AudioDevice::IsEnabled() { return State().enabled; }
bool AudioDevice::IsOpen() { return State().context != nullptr; }
std::uint64_t AudioDevice::Generation() { return State().generation; }

bool AudioDevice::Open() {
  auto& s = State();
  if (s.context) return true;
  if (!s.enabled || s.tried) return false;
  s.tried = true;
  s.device = alcOpenDevice(nullptr);
  if (!s.device) {
    ReportSilence("no output device could be opened");
    return false;
  }
  s.context = alcCreateContext(s.device, nullptr);
  if (!s.context || !alcMakeContextCurrent(s.context)) {
    if (s.context) alcDestroyContext(s.context);
    s.context = nullptr;
    alcCloseDevice(s.device);
    s.device = nullptr;
    ReportSilence("the output device refused a context");
    return false;
  }
  // Sources compute their own distance gain, so the device only pans.
  alDistanceModel(AL_NONE);
  s.voices.clear();
  for (int i = 0; i < MAX_VOICES; ++i) {
    ALuint source = 0;
    // Clears any older error, so the check below speaks only for this source.
    alGetError();
    alGenSources(1, &source);
    // The device may offer fewer sources than MAX_VOICES; the game then runs with the ones it got.
    if (alGetError() != AL_NO_ERROR) break;
    Voice v;
    v.source = source;
    s.voices.push_back(std::move(v));
  }
  s.generation = ++s.lastGeneration;
  // The device can open several times in one run, but the hook is registered once. Close returns
  // at once when nothing is open.
  if (!s.exitHookSet) {
    s.exitHookSet = true;
    std::atexit([] { AudioDevice::Close(); });
  }
  const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
  Log::Info(std::string("Audio: output on ") + (name ? name : "the default device") + ", " +
            std::to_string(s.voices.size()) + " voices");
  return true;
}

void AudioDevice::Close() {
  auto& s = State();
  if (!s.context) return;
  for (Voice& v : s.voices) {
    // Owners are told before their voice goes. Voices playing out have no owner left to tell.
    if (v.owner) v.owner->OnVoiceLost();
    Free(v);
    alDeleteSources(1, &v.source);
  }
  s.voices.clear();
  // Deleted after the sources, because OpenAL refuses to delete a buffer still attached to one.
  // Clips freed in the loop above have already removed theirs from this list.
  if (!s.buffers.empty()) alDeleteBuffers(ALsizei(s.buffers.size()), s.buffers.data());
  s.buffers.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(s.context);
  alcCloseDevice(s.device);
  s.context = nullptr;
  s.device = nullptr;
  s.generation = 0;
  s.tried = false;
}

unsigned AudioDevice::CreateBuffer(const AudioClip& clip) {
  if (!Open() || clip.data().empty()) return 0;
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // OpenAL wants the size in bytes: one second of stereo at 44100 Hz is 88200 samples, or 176400
  // bytes.
  alBufferData(buffer, format, clip.data().data(), ALsizei(clip.data().size() * sizeof(std::int16_t)),
               clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  State().buffers.push_back(buffer);
  return buffer;
}

void AudioDevice::DeleteBuffer(unsigned buffer, std::uint64_t generation) {
  auto& s = State();
  // A buffer of an earlier generation died with its device, and its number may since belong to
  // another clip, so it must not be deleted here.
  if (!buffer || !s.context || generation != s.generation) return;
  for (Voice& v : s.voices) {
    if (!v.inUse) continue;
    ALint attached = 0;
    alGetSourcei(v.source, AL_BUFFER, &attached);
    if (ALuint(attached) != buffer) continue;
    // A sound playing out has no owner, so its voice is freed whole; an owned voice only falls
    // silent and stays with its source.
    if (v.playingOut)
      Free(v);
    else
      Silence(v);
  }
  std::erase(s.buffers, ALuint(buffer));
  alDeleteBuffers(1, &buffer);
}

int AudioDevice::AcquireVoice(AudioSource* owner, int priority) {
  if (!Open()) return -1;
  // Collects sounds that have ended first, so that they count as free voices below.
  ReclaimFinished();
  auto& s = State();
  int chosen = -1;
  for (int i = 0; i < int(s.voices.size()) && chosen < 0; ++i)
    if (!s.voices[size_t(i)].inUse) chosen = i;
  // With no free voice, a sound playing out is cut before one that still has an owner.
  for (int i = 0; i < int(s.voices.size()) && chosen < 0; ++i)
    if (s.voices[size_t(i)].playingOut) chosen = i;
  if (chosen < 0) {
    // The least important sound gives way; among equals, the oldest.
    for (int i = 0; i < int(s.voices.size()); ++i) {
      const Voice& v = s.voices[size_t(i)];
      // Only a strictly larger number gives way, so equal sounds do not push each other out. For a
      // request of priority 128 against voices of 128, 200 and 250, the one of 250 is taken; of
      // two at 250, the one with the lower startedAt.
      if (v.priority <= priority) continue;
      const Voice* best = chosen < 0 ? nullptr : &s.voices[size_t(chosen)];
      if (!best || v.priority > best->priority || (v.priority == best->priority && v.startedAt < best->startedAt))
        chosen = i;
    }
  }
  if (chosen < 0) return -1;
  Voice& v = s.voices[size_t(chosen)];
  // The old owner must learn of the loss before the slot changes hands, or it would go on steering
  // a voice that is no longer its own.
  if (v.owner) v.owner->OnVoiceLost();
  Free(v);
  v.inUse = true;
  v.owner = owner;
  v.priority = priority;
  v.startedAt = ++s.starts;
  return chosen;
}

void AudioDevice::ReleaseVoice(int voice, bool playOut) {
  Voice* v = Get(voice);
  if (!v) return;
  // Only a sound that is playing right now may finish; a paused one would never end by itself, so
  // it is freed.
  if (playOut && SourceState(v->source) == AL_PLAYING) {
    v->owner = nullptr;
    v->playingOut = true;
    v->sent.loop = false;
    // A looping sound would never stop, and its voice would not be reclaimed as finished.
    alSourcei(v->source, AL_LOOPING, AL_FALSE);
    return;
  }
  Free(*v);
}

void AudioDevice::StartVoice(int voice, const std::shared_ptr<AudioClip>& clip, float offset, bool paused) {
  Voice* v = Get(voice);
  if (!v || !clip) return;
  const unsigned buffer = clip->BufferId();
  // Stopped before the buffer is swapped, as OpenAL rejects the change on a playing or paused
  // source.
  alSourceStop(v->source);
  alSourcei(v->source, AL_BUFFER, ALint(buffer));
  v->clip = buffer ? clip : nullptr;
  if (!buffer) return;
  // Rewinding puts the source in the AL_INITIAL state. PauseVoice relies on this to tell a sound
  // started paused, which it must play, from one that has ended.
  alSourceRewind(v->source);
  alSourcef(v->source, AL_SEC_OFFSET, offset);
  v->paused = paused;
  if (!paused) alSourcePlay(v->source);
}

void AudioDevice::PauseVoice(int voice, bool paused) {
  Voice* v = Get(voice);
  if (!v || !v->clip || v->paused == paused) return;
  v->paused = paused;
  const ALint state = SourceState(v->source);
  if (paused && state == AL_PLAYING) alSourcePause(v->source);
  // A sound that ended is AL_STOPPED and stays so; resuming does not play it again from the start.
  if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(v->source);
}

void AudioDevice::UpdateVoice(int voice, const VoiceParams& p) {
  Voice* v = Get(voice);
  if (!v) return;
  const VoiceParams& last = v->sent;
  const bool all = !v->sentValid;
  if (all || p.gain != last.gain) alSourcef(v->source, AL_GAIN, p.gain);
  // OpenAL accepts only a positive pitch, so 0 or less is sent as 0.01. The unclamped value is
  // what gets remembered and compared.
  if (all || p.pitch != last.pitch) alSourcef(v->source, AL_PITCH, std::max(p.pitch, 0.01f));
  if (all || p.loop != last.loop) alSourcei(v->source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  // A sound without a position is placed relative to the listener at the origin, which keeps it
  // centred wherever the listener moves.
  if (all || p.positional != last.positional) alSourcei(v->source, AL_SOURCE_RELATIVE, p.positional ? AL_FALSE : AL_TRUE);
  // Switching positional off must also reset the position, or the old world position would be read
  // as an offset from the listener.
  if (all || p.positional != last.positional || (p.positional && p.position != last.position)) {
    ALfloat position[3] = {0, 0, 0};
    if (p.positional) ToAl(p.position, position);
    alSourcefv(v->source, AL_POSITION, position);
  }
  v->sent = p;
  v->sentValid = true;
}

bool AudioDevice::IsVoiceAudible(int voice) {
  Voice* v = Get(voice);
  if (!v) return false;
  const ALint state = SourceState(v->source);
  // A paused voice counts as well, so false means that the sound has ended, was not started or has
  // no voice.
  return state == AL_PLAYING || state == AL_PAUSED;
}

int AudioDevice::VoicesInUse() {
  ReclaimFinished();
  int n = 0;
  for (const Voice& v : State().voices) n += v.inUse ? 1 : 0;
  return n;
}

void AudioDevice::ReclaimFinished() {
  for (Voice& v : State().voices)
    if (v.playingOut && SourceState(v.source) != AL_PLAYING) Free(v);
}

void AudioDevice::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up, float gain) {
  if (!IsOpen()) return;
  ALfloat p[3];
  ToAl(position, p);
  alListenerfv(AL_POSITION, p);
  // OpenAL takes six numbers, forward and then up. Both have z negated like positions, so forward
  // (0, 0, 1) is sent as (0, 0, -1).
  ALfloat orientation[6];
  ToAl(forward, orientation);
  ToAl(up, orientation + 3);
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, gain);
}

}  // namespace engine
