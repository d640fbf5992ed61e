/*
 * Holds decoded samples and the device buffer made from them. A clip starts either from samples in
 * memory or from a file, and only one with a file path can drop its samples and read them again.
 * The buffer is created lazily by BufferId and tied to the device generation, so a clip survives
 * the device closing and reopening.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, WavData data) {
  std::shared_ptr<AudioClip> clip(new AudioClip);
  clip->_name = std::move(name);
  clip->_channels = std::max(data.channels, 1);
  clip->_frequency = std::max(data.frequency, 1);
  // A frame is one sample per channel: 6 samples in 2 channels are 3 frames. The count must be
  // taken before the samples are moved out below.
  clip->_frames = int(data.samples.size() / size_t(clip->_channels));
  clip->_data = std::move(data.samples);
  clip->_loadState = AudioDataLoadState::Loaded;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string name, std::string filePath, WavData info,
                                               bool preloadAudioData) {
  std::shared_ptr<AudioClip> clip(new AudioClip);
  clip->_name = std::move(name);
  clip->_filePath = std::move(filePath);
  clip->_channels = info.channels;
  clip->_frequency = info.frequency;
  clip->_frames = info.frames;
  clip->_preloadAudioData = preloadAudioData;
  if (!info.samples.empty()) {
    clip->_data = std::move(info.samples);
    clip->_loadState = AudioDataLoadState::Loaded;
  } else if (preloadAudioData) {
    clip->LoadAudioData();
  }
  return clip;
}

AudioClip::~AudioClip() { ReleaseBuffer(); }

bool AudioClip::LoadAudioData() {
  if (_loadState == AudioDataLoadState::Loaded) return true;
  if (_filePath.empty()) return false;
  std::string error;
  std::ifstream in(_filePath, std::ios::binary);
  if (!in) {
    error = "file cannot be read";
  } else {
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    WavData data;
    if (WavDecoder::Decode(bytes, data, error)) {
      // Length, channels and frequency were fixed when the clip was made, and this method does not
      // update them, so samples of another shape are refused.
      if (data.channels == _channels && data.frequency == _frequency && data.frames == _frames) {
        _data = std::move(data.samples);
        _loadState = AudioDataLoadState::Loaded;
        return true;
      }
      error = "file changed since it was opened";
    }
  }
  Log::Error(_filePath + ": " + error);
  _loadState = AudioDataLoadState::Failed;
  return false;
}

bool AudioClip::UnloadAudioData() {
  // Without a file the samples could not be read back, so they are kept.
  if (_filePath.empty()) return false;
  ReleaseBuffer();
  _data.clear();
  _data.shrink_to_fit();
  _loadState = AudioDataLoadState::Unloaded;
  return true;
}

unsigned AudioClip::BufferId() {
  // A buffer id counts only under the generation that made it. After a reopen the old id is
  // forgotten without deleting it, since the closing device already did.
  if (_buffer && _bufferDevice == AudioDevice::Generation()) return _buffer;
  _buffer = 0;
  if (_loadState != AudioDataLoadState::Loaded) return 0;
  _buffer = AudioDevice::CreateBuffer(*this);
  // Read after CreateBuffer, because that call may itself open the device and so change the
  // generation.
  _bufferDevice = AudioDevice::Generation();
  return _buffer;
}

void AudioClip::ReleaseBuffer() {
  if (_buffer) AudioDevice::DeleteBuffer(_buffer, _bufferDevice);
  _buffer = 0;
}

}  // namespace engine
