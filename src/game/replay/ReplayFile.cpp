/*
 * Packs a replay into one self-checking byte string, unpacks it again, and moves that string to
 * and from disk. Encode writes the sections in a fixed order and ends with a checksum; Decode
 * walks the same order, tests each length against the bytes that remain, and compares the checksum
 * before it parses the header or expands the input. The Put functions and Reader are mirror
 * images, so a change to one side needs the same change on the other and a new FORMAT_VERSION. A
 * refusal comes back as nullopt or false with the reason in `error`.
 */
#include "game/replay/ReplayFile.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace game {

// Goes into the header of each new replay through the member's default value. Decode compares it
// as a whole string, so changing it makes every replay recorded before unreadable.
const char* const ReplayFile::GAME_VERSION = "1.0.0";

namespace {

// Eight characters without a terminating zero, so sizeof MAGIC is exactly the number of bytes
// written and compared.
constexpr char MAGIC[8] = {'H', 'F', 'R', 'E', 'P', 'L', 'A', 'Y'};
// Far beyond any match (an hour of steps is 180000) but small enough that a damaged length
// cannot make us allocate gigabytes.
constexpr std::uint32_t MAX_SECTION = 16u << 20;

// The common reflected CRC-32, one byte at a time through a table built on the first call;
// "123456789" gives 0xCBF43926. `length` lets Decode leave out the stored checksum at the end of
// the same string.
std::uint32_t Crc32(const std::string& bytes, size_t length) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < length; ++i) crc = table[(crc ^ std::uint8_t(bytes[i])) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Lowest byte first whatever the machine's own order: 1 becomes 01 00 00 00.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Seven bits a byte, lowest first, with the high bit set on all but the last: 300 becomes AC 02.
// Zero still takes one byte.
void PutVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(char((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(char(v));
}

// Reads forward through the bytes; every read says whether there was enough left.
struct Reader {
  // Held by reference, so the string must outlive the Reader and its copies.
  const std::string& bytes;
  size_t at = 0;
  // One past the last readable byte. `at` must never pass it: the differences taken below are
  // unsigned and would wrap to a huge count.
  size_t end;

  bool U32(std::uint32_t& v) {
    if (end - at < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
    at += 4;
    return true;
  }
  bool Varint(std::uint64_t& v) {
    v = 0;
    // Ten bytes at most (shifts 0 to 63); a tenth that still asks for another is refused. A failed
    // read leaves `at` moved on.
    for (int shift = 0; shift < 64; shift += 7) {
      if (at >= end) return false;
      const std::uint8_t b = std::uint8_t(bytes[at++]);
      v |= std::uint64_t(b & 0x7F) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  }
};

// Equal neighbours become one run: (0,0), (0,0), (5,-3) is written as 02 00 00 01 05 FD. No steps
// give an empty section, which DecodeSteps accepts.
std::string EncodeSteps(const std::vector<ReplayFile::Step>& steps) {
  std::string out;
  for (size_t i = 0; i < steps.size();) {
    size_t j = i + 1;
    while (j < steps.size() && steps[j] == steps[i]) ++j;
    PutVarint(out, j - i);
    out.push_back(char(steps[i].x));
    out.push_back(char(steps[i].y));
    i = j;
  }
  return out;
}

bool DecodeSteps(Reader r, std::vector<ReplayFile::Step>& steps, std::string& error) {
  while (r.at < r.end) {
    std::uint64_t count = 0;
    // The comma sets `error` and then yields false, so the message and the refusal are one
    // statement.
    if (!r.Varint(count) || r.end - r.at < 2) return error = "its input is cut short", false;
    // A few bytes can claim an enormous run, so the limit here counts steps, not bytes. `count` is
    // tested alone first, which keeps the sum after it from overflowing.
    if (count == 0 || count > MAX_SECTION || steps.size() + count > MAX_SECTION)
      return error = "its input has an impossible run", false;
    const ReplayFile::Step step{std::int8_t(r.bytes[r.at]), std::int8_t(r.bytes[r.at + 1])};
    // In 1/127ths the joystick runs from -127 to 127; -128 fits the byte but would lie beyond full
    // deflection.
    if (step.x == -128 || step.y == -128) return error = "its input is out of range", false;
    r.at += 2;
    steps.insert(steps.end(), size_t(count), step);
  }
  return true;
}

}  // namespace

std::string ReplayFile::Encode() const {
  const nlohmann::json header = {
      {"game_version", gameVersion}, {"seed", seed},   {"random_state", randomState}, {"clock", clock},
      {"player", player},            {"start_frame", startFrame}, {"frames", frames},
  };
  // Text that is not valid UTF-8 would make dump throw by default; `replace` writes a substitute
  // character instead.
  const std::string text = header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string input = EncodeSteps(steps);
  std::string out(MAGIC, sizeof MAGIC);
  PutU32(out, FORMAT_VERSION);
  PutU32(out, std::uint32_t(text.size()));
  out += text;
  PutU32(out, std::uint32_t(input.size()));
  out += input;
  // The checksum is computed before PutU32 appends anything, so it covers everything up to itself.
  PutU32(out, Crc32(out, out.size()));
  return out;
}

std::optional<ReplayFile> ReplayFile::Decode(const std::string& bytes, std::string& error) {
  if (bytes.size() < sizeof MAGIC || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) {
    error = "it is not a replay";
    return std::nullopt;
  }
  Reader r{bytes, sizeof MAGIC, bytes.size()};
  std::uint32_t format = 0, headerLength = 0, inputLength = 0, crc = 0;
  if (!r.U32(format)) return error = "it is cut short", std::nullopt;
  // Tested before the lengths and the checksum, so a file in another format is reported as that
  // and not as damage.
  if (format != FORMAT_VERSION) {
    error = "it was written in replay format " + std::to_string(format) + ", this game reads format " +
            std::to_string(FORMAT_VERSION);
    return std::nullopt;
  }
  // U32 has already moved `at` past the length field when the last test runs, so the length is
  // held against what really follows it.
  if (bytes.size() < r.at + 4 || !r.U32(headerLength) || headerLength > bytes.size() - r.at)
    return error = "it is cut short", std::nullopt;
  const size_t headerAt = r.at;
  r.at += headerLength;
  // Exactly four bytes, the checksum, must remain after the input; fewer or more are refused.
  if (!r.U32(inputLength) || inputLength > bytes.size() - r.at || bytes.size() - r.at - inputLength != 4)
    return error = "it is cut short or has bytes past its end", std::nullopt;
  const size_t inputAt = r.at;
  r.at += inputLength;
  if (!r.U32(crc) || crc != Crc32(bytes, bytes.size() - 4)) return error = "it is damaged (checksum mismatch)", std::nullopt;

  // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
  const auto header = nlohmann::json::parse(bytes.substr(headerAt, headerLength), nullptr, false);
  if (header.is_discarded() || !header.is_object()) return error = "its header is not a JSON object", std::nullopt;
  ReplayFile file;
  try {
    file.gameVersion = header.at("game_version").get<std::string>();
    // Checked before the other fields are read, so a header from another version with different
    // fields still gets the version message.
    if (file.gameVersion != GAME_VERSION) {
      error = "it was recorded by game version " + file.gameVersion + ", this is version " + GAME_VERSION;
      return std::nullopt;
    }
    file.seed = header.at("seed").get<std::uint64_t>();
    file.randomState = header.at("random_state").get<std::uint64_t>();
    file.clock = header.at("clock");
    file.player = header.at("player");
    file.startFrame = header.at("start_frame").get<long>();
    file.frames = header.at("frames").get<long>();
  } catch (const nlohmann::json::exception&) {
    error = "its header lacks a field or has one of the wrong type";
    return std::nullopt;
  }
  if (!file.clock.is_object() || !file.player.is_object()) return error = "its header is malformed", std::nullopt;
  // A startFrame still at its default of -1 is refused, so only a replay whose match was started
  // can be read back.
  if (file.frames < 0 || file.startFrame < 0 || file.startFrame > file.frames)
    return error = "its frame counts do not add up", std::nullopt;
  if (!DecodeSteps(Reader{bytes, inputAt, inputAt + inputLength}, file.steps, error)) return std::nullopt;
  return file;
}

bool ReplayFile::Write(const std::string& path, std::string& error) const {
  // Written beside its final name, then renamed: a reader never sees half a replay.
  const std::string temp = path + ".tmp";
  {
    // The inner block closes the stream before the rename; some platforms will not rename an open
    // file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const std::string bytes = Encode();
    if (!out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush()) {
      error = "cannot write " + temp;
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot rename " + temp + " to " + path;
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::optional<ReplayFile> ReplayFile::Read(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "it cannot be opened";
    return std::nullopt;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return Decode(buffer.str(), error);
}

}  // namespace game
