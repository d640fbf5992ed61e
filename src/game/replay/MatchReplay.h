#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Math.h"
#include "game/replay/ReplayFile.h"

namespace engine {
class World;
}

namespace game {

// Records every match as a replay, or plays one back in place of the player.
//
// A replay begins as the arena begins to load: the generator state, the world's clock and the
// player's record are taken there (or put back there, playing), so the arena and the match are
// built from the same state. Frames are counted from that load; the match start is one of them.
// The player's joystick is taken from the controller at every fixed step, quantised to what the
// file holds, so a live match is steered by exactly the values its replay will give back.
class MatchReplay {
 public:
  static constexpr int KEEP = 20;  // replays kept in the data dir's replays/

  explicit MatchReplay(engine::World& world);
  ~MatchReplay();
  MatchReplay(const MatchReplay&) = delete;
  MatchReplay& operator=(const MatchReplay&) = delete;

  static MatchReplay* Current();

  // The joystick for this fixed step: `live` as recorded, or the recorded step when playing.
  // Without a running MatchReplay, `live` unchanged.
  static engine::Vector2 TakeStep(engine::Vector2 live);
  // Writes the match so far beside the saved GIFs; the path, or "" when there is no match.
  static std::string SaveBesideGifs();

  // ---- recording
  void SetRecordDir(const std::string& dir) { _recordDir = dir; }  // a copy of every replay here
  void SetMatchSeed(std::uint64_t seed) { _seed = seed; }          // reported with the next match
  // The match so far; nullopt when none has started since the arena loaded.
  std::optional<ReplayFile> Recording() const;

  // ---- playback
  void Play(ReplayFile file);
  bool IsPlaying() const { return _playing.has_value(); }
  bool StartDue() const;   // the match was started in this frame of the recording
  bool Finished() const;   // every recorded frame has run

  // Every character's position at every fixed step since the arena loaded, folded into one number.
  std::uint64_t PositionsDigest() const { return _digest; }

  // Folder of the data dir's replays, and where the next one goes in `dir` (numbered in turn).
  static std::string ReplaysDir();
  static std::string NextPath(const std::string& dir, const std::string& prefix);
  // Deletes the oldest numbered replays in `dir` beyond `keep`.
  static void Prune(const std::string& dir, int keep);

 private:
  void OnSceneBuilding();
  void BeginRecording();
  void FinishRecording();
  void PutBack(const ReplayFile& file);
  engine::Vector2 Step(engine::Vector2 live);
  void FoldPositions();

  engine::World& _world;
  std::optional<ReplayFile> _playing;
  bool _playbackBegun = false;
  size_t _nextStep = 0;
  ReplayFile _recording;
  bool _recordingArena = false;
  long _frames = 0;  // since the arena loaded
  std::uint64_t _seed = 0;
  std::uint64_t _digest = 0;
  std::string _recordDir;
  std::uint64_t _unloadToken = 0, _startedToken = 0;
  int _endOfFrameSystem = -1, _fixedSystem = -1;
};

}  // namespace game
