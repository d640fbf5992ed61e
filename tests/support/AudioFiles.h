#pragma once
// Clips and WAV files made in code for audio tests, and the two ways the audio runs.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavDecoder.h"

namespace testsupport {

// A mono sine of `seconds` at 8 kHz (small and exact: 0.5 s is 4000 frames).
inline engine::WavData Sine(float seconds, float frequency = 440.f, int rate = 8000) {
  engine::WavData d;
  d.channels = 1;
  d.frequency = rate;
  d.frames = int(std::lround(seconds * float(rate)));
  d.samples.resize(size_t(d.frames));
  for (int i = 0; i < d.frames; ++i)
    d.samples[size_t(i)] = std::int16_t(8000 * std::sin(6.2831853 * frequency * i / rate));
  return d;
}

inline std::shared_ptr<engine::AudioClip> SineClip(const std::string& name, float seconds) {
  return engine::AudioClip::Create(name, Sine(seconds));
}

// Writes `<dir>/<relative>.wav`, making the folders on the way.
inline std::string WriteWav(const std::string& dir, const std::string& relative, float seconds) {
  const std::filesystem::path path = std::filesystem::path(dir) / (relative + ".wav");
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << engine::WavDecoder::Encode(Sine(seconds));
  return path.string();
}

inline std::string WriteFile(const std::string& dir, const std::string& relative, const std::string& bytes) {
  const std::filesystem::path path = std::filesystem::path(dir) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

// Audio behaves the same with an output device and without one; suites run both ways. "Device"
// opens whatever the machine has (OpenAL Soft's null driver under ALSOFT_DRIVERS=null), and is
// silent like "Silent" where there is none.
enum class AudioOutput { Device, Silent };

// Opens the device at once, so its one log line comes before anything a test records.
inline void UseOutput(AudioOutput output) {
  engine::AudioDevice::SetEnabled(output == AudioOutput::Device);
  engine::AudioDevice::Open();
}

inline std::string OutputName(AudioOutput output) { return output == AudioOutput::Device ? "Device" : "Silent"; }

}  // namespace testsupport
