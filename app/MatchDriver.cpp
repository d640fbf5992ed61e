/*
 * Plays matches in a row without a person and reports a JSON record for each. A system in the
 * world's Update phase calls Tick, which moves through three phases: wait for the arena and start
 * a match, play it, then stay on the result before FinishMatch reports it and restarts the scene.
 * `_awaitingLoad` bridges the restart: it is set before a reload is asked for and cleared by
 * sceneLoaded, so the old scene is not mistaken for the new one. Player and bot measurements run
 * from the release of the characters and feed Record.
 */
#include "MatchDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/managers/GameManager.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/level/Character.h"
#include "game/managers/ResultManager.h"
#include "game/managers/SampleSceneBombManager.h"
#include "game/managers/SampleSceneBoosterManager.h"
#include "game/managers/SampleSceneManager.h"
#include "core/ui/GDPRWindow.h"
#include "core/ui/UiManager.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/NoInternetWindow.h"
#include "game/ui/ResultWindow.h"

namespace {

core::GameManager* Registry() { return core::GameManager::instance(); }

// Null until the registry exists and holds the arena's manager, so callers that can run during a
// load must check. It is looked up on every call; the driver keeps no pointer to it.
game::SampleSceneManager* Director() {
  core::GameManager* registry = Registry();
  return registry && registry->HasManager<game::SampleSceneManager>() ? registry->GetManager<game::SampleSceneManager>()
                                                                      : nullptr;
}

}  // namespace

// The callbacks capture `this`, so the driver must stay at one address. Build it before the first
// scene loads: until sceneLoaded has fired, `_awaitingLoad` may hold the match back.
MatchDriver::MatchDriver(engine::World& world, Settings settings) : _world(world), _settings(settings) {
  _systemId = _world.AddSystem(engine::FramePhase::Update, [this] { Tick(); });
  _loadedToken = _world.sceneLoaded.Subscribe([this](engine::Scene*) { _awaitingLoad = false; });
}

// Uses the world, which therefore has to outlive the driver.
MatchDriver::~MatchDriver() {
  _world.RemoveSystem(_systemId);
  _world.sceneLoaded.Unsubscribe(_loadedToken);
}

void MatchDriver::Tick() {
  if (Done()) return;
  switch (_phase) {
    case Phase::WaitScene: TickWaitScene(); break;
    case Phase::Playing: TickPlaying(); break;
    case Phase::Result: TickResult(); break;
  }
}

void MatchDriver::TickWaitScene() {
  // Consent is asked before the arena starts; the autopilot accepts, as a player would.
  if (core::GameManager* registry = Registry(); registry && registry->HasManager<core::UiManager>())
    if (auto* consent = registry->GetManager<core::UiManager>()->GetWindow<core::GDPRWindow>()) {
      engine::Log::Info("MatchDriver: accepting the consent window");
      consent->OnAcceptButtonClick();
    }
  game::SampleSceneManager* director = Director();
  if (_awaitingLoad || !director || !director->IsInited() || _world.IsSceneLoadPending()) {
    // Pushed forward on every frame that is not ready, so the menu time counts from the moment the
    // arena is usable and not from the start of the load.
    _phaseStart = engine::Time::time();
    return;
  }
  auto* data = Registry()->GetManager<game::GameDynamicDataContainer>();
  if (_settings.levelsInTurn) {
    const int levels = int(Registry()->GetManager<game::GameStaticDataContainer>()->Levels.size());
    // With 3 levels, matches 0 to 4 play levels 0, 1, 2, 0, 1.
    const int wanted = levels > 0 ? _played % levels : 0;
    if (data->God().CurrentLevelIndex() != wanted) {
      data->God().SetCurrentLevelIndex(wanted);
      // Set before the restart is asked for: if the load completed inside the call, setting it
      // afterwards would undo the clearing and wait for a load that has already happened. Once the
      // scene is back the index matches, and the start goes ahead.
      _awaitingLoad = true;
      director->RestartSceneForce();
      return;
    }
  }
  // A startWhen condition replaces the menu time altogether. Without one, an arena ready at 3.0 s
  // with menuSeconds 0.5 starts in the first frame at or after 3.5 s.
  if (_settings.startWhen ? !_settings.startWhen() : engine::Time::time() - _phaseStart < _settings.menuSeconds)
    return;
  auto level = director->GetCurrentLevelStaticData();
  _level = level ? level->Ident : "";
  // -1 stands for "has not happened" in these fields. The start time stays there until OnReleased,
  // which keeps the sampling in TickPlaying off until then.
  _matchStartTime = _matchEndTime = -1;
  _survivorsAtEnd = -1;
  _playerDeathAfter = -1;
  _explosionsBeforePlayerDeath = -1;
  _matchFrames = 0;
  _progress.clear();
  _stuckSeconds = _botSeconds = 0;
  // A start refused for lack of network leaves its one-shot subscription waiting. Without this,
  // the next try would add a second one and OnReleased would run twice for one match.
  director->MatchStarted.Unsubscribe(_startedToken);
  _playerDeathCause.clear();
  _playerTravel = _playerAirborne = -1;
  _trace.clear();
  _startedToken = director->MatchStarted.SubscribeOnce([this] { OnReleased(); });
  // Compared again after the start: a count that has not moved means the match was refused.
  const int attempts = data->God().AttemptsCount();
  // The autopilot goes through the windows as the player would: OK on the no-internet window
  // (the menu comes back), then play in the menu.
  auto* ui = Registry()->GetManager<core::UiManager>();
  if (auto* offline = ui->GetWindow<game::NoInternetWindow>()) offline->OnCloseButtonClick();
  if (auto* menu = ui->GetWindow<game::MainMenuWindow>())
    menu->OnContinueButtonClick();
  else
    director->StartMatch();
  if (data->God().AttemptsCount() == attempts) {  // no network: try again a little later
    // Placed in the future so that the elapsed time starts out negative. When the menu time
    // decides the start, the next try comes NO_NETWORK_RETRY plus menuSeconds from now.
    _phaseStart = engine::Time::time() + NO_NETWORK_RETRY;
    return;
  }
  _phase = Phase::Playing;
}

void MatchDriver::TickPlaying() {
  game::SampleSceneManager* director = Director();
  // Counts from the start request, so frames before the characters are released use up the cap
  // too.
  ++_matchFrames;
  if (!director || !director->IsInited()) return FinishMatch(false);
  if (_matchStartTime >= 0) {
    // Both run before the match-over test below, so a player who dies in the deciding frame is
    // still recorded.
    SampleBots();
    WatchPlayer();
  }
  // Tested ahead of the frame cap: a match that ends exactly on its last allowed frame still goes
  // to the result.
  if (director->IsMatchOver()) {
    // Taken now and not in FinishMatch, which keeps RESULT_DELAY out of the duration: released at
    // 4.0 s and over at 64.5 s gives 60.5.
    _matchEndTime = engine::Time::time();
    _survivorsAtEnd = int(director->Characters().size());
    _phase = Phase::Result;
    _phaseStart = engine::Time::time();
    return;
  }
  if (_matchFrames >= _settings.frameCapPerMatch) {
    // What kept it going, for whoever reads the log.
    std::string survivors;
    for (const auto& c : director->Characters())
      if (c) survivors += " " + c->Name() + (c->Invisible() ? " (invisible)" : "");
    const auto* bombs = Registry()->GetManager<game::SampleSceneBombManager>();
    engine::Log::Warning("MatchDriver: the match hit its frame cap undecided; carrier " +
                         std::string(bombs->CurrentCharacter() ? bombs->CurrentCharacter()->Name() : "none") +
                         ", survivors" + survivors);
    FinishMatch(false);
  }
}

void MatchDriver::TickResult() {
  if (engine::Time::time() - _phaseStart >= RESULT_DELAY) FinishMatch(true);
}

// Runs when the director raises MatchStarted, which may be later than the start request. Times in
// the record are measured from here.
void MatchDriver::OnReleased() {
  _matchStartTime = engine::Time::time();
  game::Character* user = Director()->UserCharacter();
  if (!user) return;
  _playerReleasedAt = user->transform().position();
  // The character is gone right after OnDead: what it was is read now.
  user->OnDead.SubscribeOnce([this](game::Character* c) {
    _playerDeathCause = c->Fell() ? "fell" : "bomb";
    _playerAirborne = std::round(c->AirborneSeconds() * 100) / 100;
    const engine::Vector3 at = c->transform().position();
    // Height is left out, so a long fall adds nothing: from (0, 5, 0) to (3, -10, 4) is a travel
    // of 5. Multiplying by 100, rounding and dividing keeps two decimals.
    _playerTravel = std::round(double(glm::length(engine::Vector3{at.x - _playerReleasedAt.x, 0, at.z - _playerReleasedAt.z})) * 100) / 100;
  });
}

// The player's last moments before the first explosion, kept so that a death then can be told
// from its path: how it moved, and who was next to it.
void MatchDriver::TracePlayer(const game::Character& user) {
  // Later deaths are not traced, so the work stops at the first explosion.
  if (Registry()->GetManager<game::SampleSceneBombManager>()->Explosions() > 0) return;
  TraceFrame f;
  f.since = engine::Time::time() - _matchStartTime;
  f.dt = engine::Time::deltaTime();
  f.at = user.transform().position();
  f.velocity = user.rigidbody() ? user.rigidbody()->velocity() : engine::Vector3{0};
  f.grounded = user.GetLasIsGrounded();
  // Larger than any real distance, so the first bot replaces it; with no bots it stays and shows
  // up in the log as it is.
  f.nearest = 1e9f;
  for (const auto& ref : Director()->Bots())
    if (const game::Character* bot = ref.Get()) {
      const engine::Vector3 b = bot->transform().position();
      const float d = glm::distance(b, f.at);
      // Done before the closeness test, so the nearest bot is right even when the list of near
      // bots is already full.
      if (d < f.nearest) f.nearest = d, f.nearestClimbing = bot->IsClimbing();
      // Bots close enough to touch it within the frame, with their speed: a push shows here.
      if (d > NEAR_BOT || f.bots == TRACE_BOTS) continue;
      // `bots` is both the count and the next free slot. Slots fill in the order of Bots(), not by
      // distance, and the test above keeps the index below TRACE_BOTS.
      f.near[f.bots++] = {bot->Name(), b, bot->rigidbody() ? bot->rigidbody()->velocity() : engine::Vector3{0}, bot->IsClimbing()};
    }
  // The oldest frames drop out at the front, which leaves at most the latest TRACE_FRAMES in time
  // order.
  _trace.push_back(f);
  while (_trace.size() > TRACE_FRAMES) _trace.pop_front();
}

void MatchDriver::DumpTrace() const {
  // snprintf cuts a line that would not fit, so a long bot name shortens the text and cannot
  // overrun the buffer.
  char line[320];
  for (const TraceFrame& f : _trace) {
    std::snprintf(line, sizeof line,
                  "  %.2f s (frame %.3f s): at (%.2f, %.2f, %.2f) moving (%.2f, %.2f, %.2f)%s; nearest bot %.2f away%s", f.since,
                  f.dt, f.at.x, f.at.y, f.at.z, f.velocity.x, f.velocity.y, f.velocity.z, f.grounded ? "" : " in the air",
                  f.nearest, f.nearestClimbing ? " and climbing" : "");
    engine::Log::Warning(line);
    for (size_t i = 0; i < f.bots; ++i) {
      const TraceBody& b = f.near[i];
      std::snprintf(line, sizeof line, "      bot %s at (%.2f, %.2f, %.2f) moving (%.2f, %.2f, %.2f)%s", b.name.c_str(), b.at.x,
                    b.at.y, b.at.z, b.velocity.x, b.velocity.y, b.velocity.z, b.climbing ? ", climbing" : "");
      engine::Log::Warning(line);
    }
  }
}

void MatchDriver::WatchPlayer() {
  if (game::Character* u = Director()->UserCharacter()) TracePlayer(*u);
  // The first frame without a user character counts as the death. Setting `_playerDeathAfter` then
  // shuts this path until the next match resets it to -1.
  if (_playerDeathAfter >= 0 || Director()->UserCharacter()) return;
  _playerDeathAfter = std::round((engine::Time::time() - _matchStartTime) * 100) / 100;
  _explosionsBeforePlayerDeath = Registry()->GetManager<game::SampleSceneBombManager>()->Explosions();
  if (_explosionsBeforePlayerDeath == 0) {
    engine::Log::Warning("MatchDriver: the player is out before any explosion; its last moments:");
    DumpTrace();
  }
  _trace.clear();
}

// A bot that wants to move through a whole window and ends it less than STUCK_DISTANCE away
// from where it began is stuck for that window.
void MatchDriver::SampleBots() {
  const double now = engine::Time::time();
  for (const auto& ref : Director()->Bots()) {
    game::Character* bot = ref.Get();
    if (!bot) continue;
    const engine::Vector3 at = bot->transform().position();
    // The small threshold keeps a nearly zero direction from counting as an attempt to move.
    const bool trying = bot->Moveable && glm::length(bot->moveDirection) > 0.05f;
    // try_emplace leaves an existing entry alone, so a bot's first sighting opens its window and
    // later ones continue it. The pointer serves only as a key here.
    auto [it, added] = _progress.try_emplace(bot, BotProgress{at, now, trying});
    BotProgress& p = it->second;
    if (added) continue;
    // One frame without trying spoils the whole window, so a bot that paused by choice is not
    // called stuck.
    p.Trying = p.Trying && trying;
    if (now - p.WindowStart < STUCK_WINDOW) continue;
    // The real length, which runs past STUCK_WINDOW by part of a frame, is added to both sums.
    // Stuck time can therefore never exceed bot time.
    const double window = now - p.WindowStart;
    _botSeconds += window;
    const float moved = glm::length(engine::Vector3{at.x - p.From.x, 0, at.z - p.From.z});
    if (p.Trying && moved < STUCK_DISTANCE) _stuckSeconds += window;
    // The next window starts where this one ended. A window still open when the match ends or the
    // bot goes is in neither sum.
    p = BotProgress{at, now, trying};
  }
}

// Reads the live managers and `_played`, so it must run before the count goes up and the scene
// restarts.
nlohmann::json MatchDriver::Record(bool decided) const {
  game::SampleSceneManager* director = Director();
  const game::ResultData& result = Registry()->GetManager<game::GameDynamicDataContainer>()->Temp.Result;
  std::string winner;
  int playerPlace = -1;
  for (const game::PlaceData& place : result.Places) {
    if (place.Place == 0) winner = place.Name;
    if (place.IsGod) playerPlace = place.Place;
  }
  const auto* bombs = Registry()->GetManager<game::SampleSceneBombManager>();
  const auto reward = Registry()->GetManager<game::ResultManager>()->GetGodReward();
  // In a decided match the winner also has a place and is taken off. With 6 places and 3
  // explosions that is 5 deaths, of which deaths_by_falling reports 5 - 3 = 2; the clamp there
  // covers more explosions than deaths.
  const int deaths = int(result.Places.size()) - (decided ? 1 : 0);
  // A match cut off by the frame cap has no end time, so its duration runs up to now.
  const double end = _matchEndTime >= 0 ? _matchEndTime : engine::Time::time();
  return {
      {"seed", _settings.seed + std::uint64_t(_played)},
      {"level", _level},
      {"decided", decided},
      {"survivors", _survivorsAtEnd >= 0 ? _survivorsAtEnd : (director ? int(director->Characters().size()) : -1)},
      {"winner", winner},
      {"player_place", playerPlace},
      {"reward", reward ? reward->Ident : ""},
      {"duration", _matchStartTime >= 0 ? std::round((end - _matchStartTime) * 100) / 100 : 0.0},
      {"explosions", bombs->Explosions()},
      {"player_died_after", _playerDeathAfter},
      {"explosions_before_player_died", _explosionsBeforePlayerDeath},
      {"player_death_cause", _playerDeathCause},
      {"player_travel", _playerTravel},
      {"player_airborne", _playerAirborne},
      {"bomb_passes", bombs->Passes()},
      {"deaths_by_falling", std::max(0, deaths - bombs->Explosions())},
      {"cells_destroyed", bombs->CellsDestroyed()},
      {"booster_pickups", Registry()->GetManager<game::SampleSceneBoosterManager>()->Pickups()},
      {"nav_rebuilds", director ? director->NavMeshRebuilds() : 0},
      {"bot_stuck_seconds", std::round(_stuckSeconds * 100) / 100},
      {"bot_seconds", std::round(_botSeconds * 100) / 100},
  };
}

// Closes the match in a fixed order: judge it, report it, count it, then restart. `decided` is the
// caller's claim, and the checks below can only turn it to false.
void MatchDriver::FinishMatch(bool decided) {
  // Decided by the game's own rules: every place recorded, one winner. The winner may still fall
  // through a hole in the same step (survivors then reads 0); it won all the same.
  const game::ResultData& result = Registry()->GetManager<game::GameDynamicDataContainer>()->Temp.Result;
  // A match with no level or fewer than two characters was never played, whatever it reports.
  if (_level.empty() || result.PlacesCount < 2 || _matchStartTime < 0) {
    _failure = "match " + std::to_string(_played + 1) + " could not be set up (" +
               (_level.empty() ? std::string("no level") :
                _matchStartTime < 0 ? std::string("it never started") :
                                      std::to_string(result.PlacesCount) + " characters") +
               "); see the log for the game data that failed to load";
    decided = false;
  }
  // Counting the winners as well as the places refuses a result with two first places or none.
  decided = decided && int(result.Places.size()) == result.PlacesCount &&
            std::count_if(result.Places.begin(), result.Places.end(), [](const game::PlaceData& p) { return p.Place == 0; }) == 1;
  // Once false it stays false: a single undecided match makes the whole run report failure.
  _allDecided = _allDecided && decided;
  // Called before `_played` goes up, so inside the callback Played() is still this match's index.
  // RunMatches relies on that when it adds 1 for the next match's seed.
  if (OnMatchRecord) OnMatchRecord(Record(decided));
  ++_played;
  if (!Done()) Restart();
  // A match that could not be set up does not lead back to WaitScene; the failure text is left for
  // the caller to report.
  if (!_failure.empty()) return;
  _phase = Phase::WaitScene;
  _phaseStart = engine::Time::time();
}

void MatchDriver::Restart() {
  // `_played` has already gone up, so with seed 100 the third match starts from 102, the same
  // number its record shows. Seeding before the load makes that match independent of how many
  // draws the earlier ones made.
  if (_settings.reseed) engine::Random::InitState(_settings.seed + std::uint64_t(_played));
  _awaitingLoad = true;
  auto* ui = Registry()->GetManager<core::UiManager>();
  // With no result window open, the director is asked directly, so the run goes on either way.
  if (auto* result = ui->GetWindow<game::ResultWindow>())
    result->OnNextLevelButtonClick();  // next, as the player would
  else if (game::SampleSceneManager* director = Director())
    director->RestartScene();
}

// Words for the log when a run stops early. The checks follow the order in which the arena comes
// up, so the text names the first step still open.
std::string MatchDriver::Waiting() const {
  switch (_phase) {
    case Phase::WaitScene:
      if (!Director()) return "waiting for the arena to load";
      if (!Director()->IsInited()) return "waiting for the arena to start (a window may be open)";
      return "waiting to start a match";
    case Phase::Playing: return "in a match";
    case Phase::Result: return "on the result";
  }
  return "";
}
