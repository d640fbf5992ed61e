#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class AudioClip;
class AudioSource;

// The output device (OpenAL Soft) and its voices. The device opens on first use; when none can be
// opened, or audio is switched off, everything stays silent and the first attempt says so once in
// the log. Sources keep their own timeline either way, so game logic never depends on a device.
//
// Voices are the device's playing slots. A source that starts gets a free voice, else one of a
// source of lower importance (a larger priority number); when none is left it plays on without
// being heard. Main thread only.
class AudioDevice {
 public:
  static constexpr int MAX_VOICES = 32;

  // Off: no device is opened (a headless run that did not ask for audio); turning it off closes
  // an open one. On by default.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  // Opens the default output device if that was not tried yet; true when one is open.
  static bool Open();
  static bool IsOpen();
  static void Close();
  // Changes every time a device opens; buffers made under another generation are gone.
  static std::uint64_t Generation();

  // ---- buffers
  // A buffer holding the clip's samples; 0 without a device.
  static unsigned CreateBuffer(const AudioClip& clip);
  static void DeleteBuffer(unsigned buffer, std::uint64_t generation);

  // ---- voices (indices; -1 is none)
  static int AcquireVoice(AudioSource* owner, int priority);
  // Gives the voice up. With `playOut` a sound that is still audible finishes first.
  static void ReleaseVoice(int voice, bool playOut);
  // Starts the clip on the voice `offset` seconds in; a `paused` voice waits for PauseVoice(false).
  static void StartVoice(int voice, const std::shared_ptr<AudioClip>& clip, float offset, bool paused);
  static void PauseVoice(int voice, bool paused);
  struct VoiceParams {
    float gain = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool positional = false;
    Vector3 position{0.f};  // world position, used when positional
  };
  static void UpdateVoice(int voice, const VoiceParams& params);
  static bool IsVoiceAudible(int voice);
  static int VoicesInUse();
  // Frees the voices of released sounds that have finished playing out.
  static void ReclaimFinished();

  static void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up, float gain);
};

}  // namespace engine
