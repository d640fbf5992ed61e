/*
 * Converts between WAV bytes and interleaved 16-bit samples. Decode walks the RIFF chunks, lets
 * ReadFormat validate the fmt chunk, and converts the first data chunk one sample at a time
 * through ReadSample. The format must come before the data, since it sets the sample stride.
 * Encode writes the plain 16-bit PCM layout that Decode accepts.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// Little-endian whatever the host: bytes 01 02 00 00 give 513. The top byte is widened to unsigned
// before the shift so that it cannot overflow a signed int.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int frequency = 0;
  int blockAlign = 0;
  int bits = 0;
};

bool ReadFormat(const unsigned char* p, std::uint32_t size, Format& f, std::string& error) {
  if (size < 16) return error = "fmt chunk too short", false;
  f.tag = U16(p);
  f.channels = U16(p + 2);
  // Capped before the cast, so a huge rate cannot turn negative; it then fails the range check
  // below.
  f.frequency = int(std::min<std::uint32_t>(U32(p + 4), 0x7fffffff));
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.tag == FORMAT_EXTENSIBLE) {
    // The sub-format tag takes bytes 24 and 25, hence at least 26.
    if (size < 26) return error = "extensible fmt chunk too short", false;
    f.tag = U16(p + 24);  // the sub-format GUID starts with the plain format tag
  }
  if (f.tag != FORMAT_PCM && f.tag != FORMAT_FLOAT) return error = "unsupported sample format " + std::to_string(f.tag), false;
  if (f.channels < 1 || f.channels > WavDecoder::MAX_CHANNELS)
    return error = "unsupported channel count " + std::to_string(f.channels), false;
  if (f.frequency < 1 || f.frequency > WavDecoder::MAX_FREQUENCY)
    return error = "unsupported sample rate " + std::to_string(f.frequency), false;
  const bool pcmBits = f.tag == FORMAT_PCM && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool floatBits = f.tag == FORMAT_FLOAT && (f.bits == 32 || f.bits == 64);
  if (!pcmBits && !floatBits) return error = "unsupported sample size " + std::to_string(f.bits) + " bits", false;
  // Stereo 16-bit must say 4. Decode relies on this match: it makes the divisor nonzero and keeps
  // frames times channels times sample bytes within the chunk.
  if (f.blockAlign != f.channels * f.bits / 8) return error = "block size does not match the format", false;
  return true;
}

std::int16_t ToInt16(double v) {
  if (!(v == v)) return 0;  // NaN
  // Scaling is symmetric: 1.0 gives 32767 and -1.0 gives -32767. Infinities are clamped to the
  // same ends.
  const double scaled = std::round(std::clamp(v, -1.0, 1.0) * 32767.0);
  return std::int16_t(scaled);
}

std::int16_t ReadSample(const unsigned char* p, const Format& f) {
  if (f.tag == FORMAT_FLOAT) {
    if (f.bits == 32) {
      float v;
      std::uint32_t u = U32(p);
      // Copying the bits avoids the alignment and aliasing trouble of reading a float straight
      // from the byte buffer.
      std::memcpy(&v, &u, 4);
      return ToInt16(v);
    }
    double v;
    std::uint64_t u = U32(p) | (std::uint64_t(U32(p + 4)) << 32);
    std::memcpy(&v, &u, 8);
    return ToInt16(v);
  }
  switch (f.bits) {
    // 128 is silence and gives 0; 0 gives -32768 and 255 gives 32512.
    case 8: return std::int16_t((int(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
    case 16: return std::int16_t(U16(p));
    case 24: return std::int16_t(U16(p + 1));           // keep the top 16 bits
    default: return std::int16_t(U16(p + 2));
  }
}

}  // namespace

// On failure `out` is left untouched, because it is first written after the last check.
bool WavDecoder::Decode(std::string_view bytes, WavData& out, std::string& error, bool headerOnly) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  // Twelve bytes cover both tags and the RIFF size between them, which is not read.
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0) return error = "no RIFF header", false;
  if (std::memcmp(data + 8, "WAVE", 4) != 0) return error = "not a WAVE file", false;

  Format format;
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const unsigned char* chunk = data + pos;
    const std::uint32_t chunkSize = U32(chunk + 4);
    const size_t bodyStart = pos + 8;
    // Compared by subtraction so that a huge chunk size cannot overflow a sum; the loop condition
    // guarantees bodyStart is at most size. This applies to header-only calls too, so they still
    // need the whole data chunk in `bytes`.
    if (chunkSize > size - bodyStart) {
      if (std::memcmp(chunk, "data", 4) == 0) return error = "data chunk runs past the end of the file", false;
      return error = "chunk runs past the end of the file", false;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!ReadFormat(data + bodyStart, chunkSize, format, error)) return false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return error = "data chunk before the fmt chunk", false;
      // A partial last frame is dropped: 10 bytes with 4-byte frames give 2 frames.
      const size_t frames = chunkSize / size_t(format.blockAlign);
      if (frames == 0) return error = "no samples", false;
      // The frame count is stored in an int.
      if (frames > size_t(0x7fffffff)) return error = "too many samples", false;
      out.channels = format.channels;
      out.frequency = format.frequency;
      out.frames = int(frames);
      out.samples.clear();
      if (headerOnly) return true;
      const size_t count = frames * size_t(format.channels);
      const size_t step = size_t(format.bits / 8);
      out.samples.resize(count);
      const unsigned char* p = data + bodyStart;
      for (size_t i = 0; i < count; ++i, p += step) out.samples[i] = ReadSample(p, format);
      return true;
    }
    // A 5-byte body advances by 6. Chunks other than fmt and data are skipped this way.
    pos = bodyStart + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  return error = haveFormat ? "no data chunk" : "no fmt chunk", false;
}

// Sizes come from the sample vector; the frames field is not read.
std::string WavDecoder::Encode(const WavData& data) {
  const std::uint32_t dataBytes = std::uint32_t(data.samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
  };
  auto put16 = [&](std::uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
  };
  out += "RIFF";
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 6 samples make
  // 12 data bytes and a value of 48.
  put32(36 + dataBytes);
  out += "WAVEfmt ";
  put32(16);
  put16(FORMAT_PCM);
  put16(std::uint16_t(data.channels));
  put32(std::uint32_t(data.frequency));
  // Bytes per second: 44100 Hz stereo gives 176400.
  put32(std::uint32_t(data.frequency * data.channels * 2));
  put16(std::uint16_t(data.channels * 2));
  put16(16);
  out += "data";
  put32(dataBytes);
  for (std::int16_t s : data.samples) put16(std::uint16_t(s));
  return out;
}

}  // namespace engine
