#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDataLoadState.h"
#include "engine/audio/WavDecoder.h"

namespace engine {

// Sound data shared by every source that plays it. A clip made from a file knows its length from
// the file's header; its samples are read at once (preloadAudioData) or at LoadAudioData, and can
// be dropped again with UnloadAudioData. Main thread only.
class AudioClip {
 public:
  // A clip of samples made in memory (tests, generated sounds); always loaded.
  static std::shared_ptr<AudioClip> Create(std::string name, WavData data);
  // A clip backed by a WAV file whose header was read into `info` (samples may be empty).
  static std::shared_ptr<AudioClip> FromFile(std::string name, std::string filePath, WavData info,
                                             bool preloadAudioData);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return _name; }
  // Seconds at pitch 1.
  float length() const { return _frequency > 0 ? float(_frames) / float(_frequency) : 0.f; }
  int samples() const { return _frames; }
  int channels() const { return _channels; }
  int frequency() const { return _frequency; }
  const std::string& filePath() const { return _filePath; }

  bool preloadAudioData() const { return _preloadAudioData; }
  AudioDataLoadState loadState() const { return _loadState; }
  // Reads the samples of a file-backed clip now; true when they are in memory afterwards. A file
  // that became unreadable leaves the clip Failed, with one log line naming the file.
  bool LoadAudioData();
  // Drops the samples of a file-backed clip (a clip made in memory keeps them); playing sources
  // go silent.
  bool UnloadAudioData();
  const std::vector<std::int16_t>& data() const { return _data; }

  // The device buffer holding the samples, made on first use; 0 without a device or data.
  unsigned BufferId();

 private:
  AudioClip() = default;
  void ReleaseBuffer();

  std::string _name;
  std::string _filePath;
  int _channels = 1;
  int _frequency = 44100;
  int _frames = 0;
  bool _preloadAudioData = true;
  AudioDataLoadState _loadState = AudioDataLoadState::Unloaded;
  std::vector<std::int16_t> _data;
  unsigned _buffer = 0;
  std::uint64_t _bufferDevice = 0;  // generation of the device that made _buffer
};

}  // namespace engine
