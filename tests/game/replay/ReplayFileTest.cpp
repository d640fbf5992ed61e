/*
 * Checks the binary replay format from both sides: an encoded replay must decode to equal values,
 * and a damaged, foreign or mismatched one must be refused with a message that names the reason.
 * Sample supplies a valid replay, whose encoded bytes some cases cut or alter. Other cases need
 * chosen contents, so Assemble lays the file out by hand from header text and raw input bytes.
 * Seal and Reseal give such bytes a matching checksum, so the check under test is the one that
 * refuses them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "game/replay/ReplayFile.h"

namespace replayfiletest {

using game::ReplayFile;

ReplayFile Sample() {
  ReplayFile f;
  f.seed = 7;
  // Has more than 53 significant bits, so a trip through a double on the way to the header and
  // back would change it.
  f.randomState = 0xfedcba9876543210ULL;
  f.clock = {{"time", 62.279998608}, {"fixed_accumulator", 0.0133333}};
  f.player = {{"_name", "Player"}, {"_currentLevelIndex", 2}};
  f.startFrame = 30;
  f.frames = 400;
  // Held still (a run longer than one varint byte), single steps and the extremes.
  f.steps.assign(200, ReplayFile::Step{0, 0});
  f.steps.push_back({127, -127});
  f.steps.push_back({-5, 90});
  f.steps.insert(f.steps.end(), 3, ReplayFile::Step{64, 64});
  return f;
}

// Appends the CRC-32 of everything before it, so a case reaches the checks behind the checksum.
std::string Seal(std::string body) {
  std::uint32_t crc = 0xFFFFFFFFu;
  // unsigned char keeps bytes from 0x80 up from being sign-extended into the upper bits of crc.
  for (unsigned char c : body) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  crc ^= 0xFFFFFFFFu;
  for (int i = 0; i < 4; ++i) body.push_back(char((crc >> (8 * i)) & 0xFF));
  return body;
}
// Drops the old checksum before sealing, so bytes must end with four checksum bytes.
std::string Reseal(const std::string& bytes) { return Seal(bytes.substr(0, bytes.size() - 4)); }

void PutU32(std::string& out, size_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// A file of the current format from its parts.
std::string Assemble(const std::string& header, const std::string& input) {
  std::string out = "HFREPLAY";
  PutU32(out, ReplayFile::FORMAT_VERSION);
  PutU32(out, header.size());
  out += header;
  PutU32(out, input.size());
  out += input;
  return Seal(out);
}

// members must be empty or start with a comma, as kFields does, because it follows the version
// directly.
std::string Header(const std::string& members) {
  return std::string(R"({"game_version":")") + ReplayFile::GAME_VERSION + "\"" + members + "}";
}
const std::string kFields = R"(,"seed":1,"random_state":1,"clock":{},"player":{},"start_frame":0,"frames":5)";

TEST(ReplayFileTest, EncodedReplayReadsBackAsWritten) {
  const ReplayFile f = Sample();
  std::string error;
  const auto back = ReplayFile::Decode(f.Encode(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->steps, f.steps);
  EXPECT_EQ(back->randomState, f.randomState);
  EXPECT_EQ(back->clock, f.clock);  // doubles survive the text exactly
  EXPECT_EQ(back->player, f.player);
  EXPECT_EQ(back->seed, 7u);
  EXPECT_EQ(back->startFrame, 30);
  EXPECT_EQ(back->frames, 400);
}

TEST(ReplayFileTest, HeldJoystickCostsOneRun) {
  ReplayFile still = Sample(), longer = Sample();
  // The first run grows from 200 to 100200 steps. At seven bits a byte its count goes from two
  // bytes to three.
  longer.steps.insert(longer.steps.begin(), 100000, ReplayFile::Step{0, 0});
  // 100 000 more steps of the same value only lengthen the first run's count by a byte or two.
  EXPECT_LE(longer.Encode().size(), still.Encode().size() + 2);
}

TEST(ReplayFileTest, DamagedOrForeignFilesAreRefusedWithTheReason) {
  const std::string good = Sample().Encode();
  struct Case {
    const char* name;
    std::function<std::string()> bytes;
    const char* reason;
  };
  // The two cut files are not resealed yet must report "cut short", so lengths have to be checked
  // before the checksum. In "bytes past the end" Reseal removes "xyz" and one old checksum byte;
  // the other three stay as the surplus. Binary inputs pass their length, since a zero byte would
  // otherwise end the string.
  const Case cases[] = {
      {"empty", [] { return std::string(); }, "not a replay"},
      {"another kind of file", [] { return std::string("GIF89a............................"); }, "not a replay"},
      {"newer format", [&] { std::string b = good; b[8] = 2; return Reseal(b); }, "replay format 2"},
      {"cut in the header", [&] { return good.substr(0, 30); }, "cut short"},
      {"cut in the input", [&] { return good.substr(0, good.size() - 6); }, "cut short"},
      {"bytes past the end", [&] { return Reseal(good + "xyz"); }, "past its end"},
      {"one bit flipped", [&] { std::string b = good; b[20] ^= 0x10; return b; }, "checksum"},
      {"older game version",
       [] { return Assemble(R"({"game_version":"0.9.0","seed":1,"random_state":1,"clock":{},"player":{},"start_frame":0,"frames":0})", ""); },
       "game version 0.9.0"},
      {"header not JSON", [] { return Assemble("{not json", ""); }, "not a JSON object"},
      {"header field missing", [] { return Assemble(Header(R"(,"seed":1)"), ""); }, "lacks a field"},
      {"field of the wrong type",
       [] { return Assemble(Header(R"(,"seed":"seven","random_state":1,"clock":{},"player":{},"start_frame":0,"frames":5)"), ""); },
       "wrong type"},
      {"start after the end",
       [] { return Assemble(Header(R"(,"seed":1,"random_state":1,"clock":{},"player":{},"start_frame":9,"frames":3)"), ""); },
       "do not add up"},
      {"run of zero steps", [] { return Assemble(Header(kFields), std::string("\0\0\0", 3)); }, "impossible run"},
      {"run without its joystick", [] { return Assemble(Header(kFields), std::string("\x05\x01", 2)); }, "cut short"},
      {"run count never ends", [] { return Assemble(Header(kFields), std::string("\x80", 1)); }, "cut short"},
      {"joystick out of range", [] { return Assemble(Header(kFields), std::string("\x01\x80\x00", 3)); }, "out of range"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReplayFile::Decode(c.bytes(), error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  // The ends of the range are still valid: a run of two steps at 127, -127. Two steps for five
  // frames are accepted too.
  std::string error;
  EXPECT_TRUE(ReplayFile::Decode(Assemble(Header(kFields), std::string("\x02\x7f\x81", 3)), error)) << error;
}

}  // namespace replayfiletest
