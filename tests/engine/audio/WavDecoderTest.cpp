/*
 * Feeds WAV files built in memory to the decoder and checks either the decoded 16-bit samples or
 * the exact reason for a refusal. The helpers assemble a file byte by byte, so a test can choose
 * any format, even an impossible one, or damage a good file at a known offset. Valid files must
 * give the same values whatever their sample format, and encoding followed by decoding must lose
 * nothing. Error texts are compared in full, which also fixes which check comes first when a file
 * has several faults.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/WavDecoder.h"

namespace {

using engine::WavData;
using engine::WavDecoder;

// Lowest byte first, as WAV files need, whatever the byte order of the machine: 8000 = 0x1F40
// becomes 40 1F 00 00.
void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, std::uint16_t v) {
  s.push_back(char(v & 0xff));
  s.push_back(char(v >> 8));
}

// A WAV file with a fmt chunk of the given shape and `body` as its data chunk.
std::string Wav(std::uint16_t tag, int channels, int rate, int bits, const std::string& body, bool extensible = false) {
  std::string fmt;
  Put16(fmt, extensible ? 0xFFFE : tag);
  Put16(fmt, std::uint16_t(channels));
  Put32(fmt, std::uint32_t(rate));
  Put32(fmt, std::uint32_t(rate * channels * bits / 8));
  Put16(fmt, std::uint16_t(channels * bits / 8));
  Put16(fmt, std::uint16_t(bits));
  // In the extensible form the first tag only says that an extension follows. Its 22 bytes are 2
  // for the valid bits, 4 for the channel mask and 16 for the sub-format, whose first two bytes
  // hold the real tag.
  if (extensible) {
    Put16(fmt, 22);
    Put16(fmt, std::uint16_t(bits));
    Put32(fmt, 0);
    Put16(fmt, tag);
    fmt.append(14, '\0');
  }
  std::string out = "RIFF";
  Put32(out, std::uint32_t(4 + 8 + fmt.size() + 8 + body.size()));
  out += "WAVE";
  out += "fmt ";
  Put32(out, std::uint32_t(fmt.size()));
  out += fmt;
  out += "LIST";  // an unrelated chunk of odd size, padded, before the data
  // The size counts the 3 bytes of content and not the padding byte, so a reader that fails to
  // skip to an even offset would miss the data chunk.
  Put32(out, 3);
  out += "abc";
  out.push_back('\0');
  out += "data";
  Put32(out, std::uint32_t(body.size()));
  out += body;
  return out;
}

std::string Floats(const std::vector<float>& values) {
  std::string s(values.size() * 4, '\0');
  std::memcpy(s.data(), values.data(), s.size());
  return s;
}

TEST(WavDecoderTest, EverySupportedSampleFormatDecodesToTheSame16BitValues) {
  struct Case {
    const char* name;
    std::string file;
  };
  // Full scale, half scale negative, zero, in each format.
  const Case cases[] = {
      {"pcm8", Wav(1, 1, 8000, 8, std::string("\xff\x40\x80", 3))},
      {"pcm16", Wav(1, 1, 8000, 16, std::string("\xff\x7f\x00\xc0\x00\x00", 6))},
      {"pcm24", Wav(1, 1, 8000, 24, std::string("\xff\xff\x7f\x00\x00\xc0\x00\x00\x00", 9))},
      {"pcm32", Wav(1, 1, 8000, 32, std::string("\xff\xff\xff\x7f\x00\x00\x00\xc0\x00\x00\x00\x00", 12))},
      {"float32", Wav(3, 1, 8000, 32, Floats({1.f, -0.5f, 0.f}))},
      {"extensible", Wav(1, 1, 8000, 16, std::string("\xff\x7f\x00\xc0\x00\x00", 6), true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WavData d;
    std::string error;
    ASSERT_TRUE(WavDecoder::Decode(c.file, d, error)) << error;
    EXPECT_EQ(d.channels, 1);
    EXPECT_EQ(d.frequency, 8000);
    ASSERT_EQ(d.frames, 3);
    // The tolerance is there for 8-bit input, which is unsigned around 128: 0xff gives (255 - 128)
    // * 256 = 32512, which is 255 short of full scale. Zero has to be exact in each format.
    EXPECT_NEAR(d.samples[0], 32767, 256);
    EXPECT_NEAR(d.samples[1], -16384, 256);
    EXPECT_EQ(d.samples[2], 0);
  }
}

TEST(WavDecoderTest, EncodedStereoComesBackFrameForFrame) {
  WavData in;
  in.channels = 2;
  in.frequency = 22050;
  // Interleaved left and right, so six values make three frames. Both ends of the 16-bit range are
  // included, where scaling or clamping on the way would show.
  in.samples = {1, -1, 300, -300, 32767, -32768};
  in.frames = 3;
  WavData out;
  std::string error;
  ASSERT_TRUE(WavDecoder::Decode(WavDecoder::Encode(in), out, error)) << error;
  EXPECT_EQ(out.channels, 2);
  EXPECT_EQ(out.frequency, 22050);
  EXPECT_EQ(out.frames, 3);
  EXPECT_EQ(out.samples, in.samples);

  WavData header;
  // With the header alone the frame count must still be right, as it follows from the data chunk's
  // size: 12 bytes / 4 bytes per frame = 3.
  ASSERT_TRUE(WavDecoder::Decode(WavDecoder::Encode(in), header, error, /*headerOnly=*/true));
  EXPECT_EQ(header.frames, 3);
  EXPECT_TRUE(header.samples.empty());
}

TEST(WavDecoderTest, DamagedFilesAreRefusedWithAReason) {
  const std::string good = Wav(1, 1, 8000, 16, std::string(8, '\x01'));
  // The data chunk still claims 8 bytes, but only 5 are left.
  std::string truncatedData = good.substr(0, good.size() - 3);
  std::string hugeChunk = good;
  // The size field sits after the 12-byte RIFF header and the 4-byte chunk id. The new value is
  // the largest signed 32-bit number, so adding it to an offset in 32 bits would overflow instead
  // of exceeding the file size.
  hugeChunk.replace(12 + 4, 4, std::string("\xff\xff\xff\x7f", 4));  // the fmt chunk's size
  struct Case {
    const char* name;
    std::string file;
    const char* why;
  };
  // Some files break more than one rule, and the reason shows the order of the checks: no channels
  // also means a block size of 0 but is reported as a channel count, and the 4-bit file is refused
  // for its format before its sample size.
  const Case cases[] = {
      {"empty", "", "no RIFF header"},
      {"text", "hello, this is not a sound file at all", "no RIFF header"},
      {"other RIFF", std::string("RIFF\x04\0\0\0AVI ", 12), "not a WAVE file"},
      {"header only", good.substr(0, 12), "no fmt chunk"},
      {"truncated data", truncatedData, "data chunk runs past the end of the file"},
      {"huge chunk size", hugeChunk, "chunk runs past the end of the file"},
      {"no channels", Wav(1, 0, 8000, 16, "ab"), "unsupported channel count 0"},
      {"six channels", Wav(1, 6, 8000, 16, std::string(12, 'a')), "unsupported channel count 6"},
      {"no sample rate", Wav(1, 1, 0, 16, "ab"), "unsupported sample rate 0"},
      {"12-bit", Wav(1, 1, 8000, 12, "ab"), "unsupported sample size 12 bits"},
      {"compressed", Wav(2, 1, 8000, 4, "ab"), "unsupported sample format 2"},
      {"no samples", Wav(1, 1, 8000, 16, ""), "no samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WavData d;
    std::string error;
    EXPECT_FALSE(WavDecoder::Decode(c.file, d, error));
    EXPECT_EQ(error, c.why);
  }
}

TEST(WavDecoderTest, DataBeforeFormatAndMismatchedBlockSizeAreRefused) {
  std::string body;
  Put16(body, 1);
  std::string dataFirst = "RIFF";
  Put32(dataFirst, 4 + 8 + 2);
  dataFirst += "WAVEdata";
  Put32(dataFirst, 2);
  dataFirst += body;
  WavData d;
  std::string error;
  EXPECT_FALSE(WavDecoder::Decode(dataFirst, d, error));
  EXPECT_EQ(error, "data chunk before the fmt chunk");

  std::string badAlign = Wav(1, 1, 8000, 16, "abcd");
  // The offset is 12 for the RIFF header, 8 for the chunk header and 12 for the tag, channels,
  // rate and byte rate. One 16-bit channel needs a block size of 2, so 7 contradicts the other
  // fields. The error string is reused and must be replaced, not added to.
  badAlign[12 + 8 + 12] = 7;  // block align
  EXPECT_FALSE(WavDecoder::Decode(badAlign, d, error));
  EXPECT_EQ(error, "block size does not match the format");
}

}  // namespace
