#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// One match as it can be played again: where it began (level, player record, generator state,
// clock) and the player's joystick at every fixed step from the arena's load on.
//
// On disk: "HFREPLAY", format version (u32), header length (u32), header JSON, input length (u32),
// input runs, CRC-32 of everything before it. Input runs are (varint count, int8 x, int8 y): the
// joystick held still costs three bytes however long it is held.
struct ReplayFile {
  static constexpr std::uint32_t FORMAT_VERSION = 1;
  static const char* const GAME_VERSION;  // replays of another version are refused
  static constexpr const char* EXTENSION = ".hfreplay";

  struct Step {
    std::int8_t x = 0, y = 0;  // joystick, in 1/127ths
    bool operator==(const Step&) const = default;
  };

  std::string gameVersion = GAME_VERSION;
  std::uint64_t seed = 0;         // the match's seed where the headless runner chose it
  std::uint64_t randomState = 0;  // the shared generator as the arena began to load
  nlohmann::json clock;           // the world's clock, the wall clock and ad pacing as the arena began to load
  nlohmann::json player;          // the player's record as stored, as the arena began to load
  long startFrame = -1;           // frames after the load at which the match was started
  long frames = 0;                // frames recorded, from the load to the end of the result
  std::vector<Step> steps;        // one per fixed step the player's character took input

  std::string Encode() const;
  // The replay, or nullopt with `error` saying what is wrong with the bytes.
  static std::optional<ReplayFile> Decode(const std::string& bytes, std::string& error);

  bool Write(const std::string& path, std::string& error) const;
  static std::optional<ReplayFile> Read(const std::string& path, std::string& error);
};

}  // namespace game
