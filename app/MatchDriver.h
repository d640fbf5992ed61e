#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <deque>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"
#include "engine/object/Event.h"

namespace engine {
class World;
}
namespace game {
class Character;
}

// Stands in for the windows the match opens: once the arena has loaded it starts the match, and
// a few seconds after the match is decided it restarts the arena. Each match is summed up in one
// JSON record. Both front ends use it.
class MatchDriver {
 public:
  struct Settings {
    int matches = -1;             // matches to play; negative: no end
    std::uint64_t seed = 0;       // match i plays with seed + i
    bool reseed = true;           // false: the generator runs on from match to match
    bool levelsInTurn = false;    // set the level counter to the match number first
    long frameCapPerMatch = 60L * 60 * 15;  // a match never takes longer than this
    double menuSeconds = 0.5;     // game seconds in the menu before play is pressed
    // When set, the match starts in the frame this first answers true (a replay's start frame)
    // instead of a fixed delay after the load.
    std::function<bool()> startWhen;
  };

  MatchDriver(engine::World& world, Settings settings);
  ~MatchDriver();
  MatchDriver(const MatchDriver&) = delete;
  MatchDriver& operator=(const MatchDriver&) = delete;

  // Called with each finished match's record.
  std::function<void(const nlohmann::json&)> OnMatchRecord;

  bool Done() const { return !_failure.empty() || (_settings.matches >= 0 && _played >= _settings.matches); }
  // Why the run cannot go on (a match that could not be set up: no level, no characters); ""
  // while it can.
  const std::string& Failure() const { return _failure; }
  // Where the driver is waiting, for a run that stopped before its matches were played.
  std::string Waiting() const;
  // Every match so far ended with a single survivor.
  bool AllDecided() const { return _allDecided; }
  int Played() const { return _played; }
  long FrameCap() const { return _settings.frameCapPerMatch; }

 private:
  enum class Phase { WaitScene, Playing, Result };

  static constexpr double RESULT_DELAY = 3.0;  // game seconds the result shows
  static constexpr double NO_NETWORK_RETRY = 2.0;
  static constexpr double STUCK_WINDOW = 0.5;  // seconds a bot's progress is measured over
  static constexpr float STUCK_DISTANCE = 0.2f;

  void Tick();
  void TickWaitScene();
  void TickPlaying();
  void TickResult();
  void SampleBots();
  void WatchPlayer();
  void TracePlayer(const game::Character& user);
  void OnReleased();
  void FinishMatch(bool decided);
  void Restart();
  nlohmann::json Record(bool decided) const;

  engine::World& _world;
  std::string _failure;
  Settings _settings;
  int _systemId = -1;
  Phase _phase = Phase::WaitScene;
  int _played = 0;
  bool _allDecided = true;
  double _phaseStart = 0;
  double _matchStartTime = -1, _matchEndTime = -1;
  long _matchFrames = 0;
  int _survivorsAtEnd = -1;
  // When the player's character died (seconds after the release) and how many explosions came
  // first; -1 while it lives.
  double _playerDeathAfter = -1;
  int _explosionsBeforePlayerDeath = -1;
  // How the player went out ("fell" or "bomb"; empty while it lives), and how far it had moved
  // along the floor from where it stood at the release.
  std::string _playerDeathCause;
  engine::Vector3 _playerReleasedAt{0};
  double _playerTravel = -1;
  double _playerAirborne = -1;  // seconds off the ground when it died
  static constexpr size_t TRACE_FRAMES = 400;  // frames of the player's path kept
  static constexpr float NEAR_BOT = 3.f;        // bots this close are listed with it
  static constexpr size_t TRACE_BOTS = 9;
  struct TraceBody {
    std::string name;
    engine::Vector3 at{0}, velocity{0};
    bool climbing = false;
  };
  // Raw samples, worded only when a death asks for them: the trace costs no formatting per frame.
  struct TraceFrame {
    double since = 0;
    float dt = 0;
    engine::Vector3 at{0}, velocity{0};
    bool grounded = true, nearestClimbing = false;
    float nearest = 0;
    size_t bots = 0;
    std::array<TraceBody, TRACE_BOTS> near;
  };
  void DumpTrace() const;
  std::deque<TraceFrame> _trace;
  engine::EventToken _startedToken = 0;
  engine::EventToken _loadedToken = 0;
  bool _awaitingLoad = false;  // a restart was asked for and its scene has not loaded yet

  struct BotProgress {
    engine::Vector3 From{0};
    double WindowStart = 0;
    bool Trying = true;  // wanted to move through the whole window
  };
  std::unordered_map<const void*, BotProgress> _progress;
  double _stuckSeconds = 0;
  double _botSeconds = 0;
  std::string _level;
};
