#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Sample data of one WAV file as 16-bit PCM, interleaved by channel.
struct WavData {
  int channels = 0;
  int frequency = 0;
  int frames = 0;  // samples per channel
  std::vector<std::int16_t> samples;
};

// Reads RIFF/WAVE files: PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64 bits (also in
// the extensible layout), one or two channels. Every size is checked against the bytes at hand,
// so a truncated or hostile file is an error, never a read past the end.
class WavDecoder {
 public:
  static constexpr int MAX_CHANNELS = 2;
  static constexpr int MAX_FREQUENCY = 384000;

  // False with `error` saying why ("no RIFF header", "data chunk runs past the end of the file").
  // With `headerOnly` the format and frame count are filled and the samples left empty.
  static bool Decode(std::string_view bytes, WavData& out, std::string& error, bool headerOnly = false);

  // A mono or stereo 16-bit PCM file holding `data`.
  static std::string Encode(const WavData& data);
};

}  // namespace engine
