// The match flow half of the director: start, roulette, count-down, eliminations, end, restart.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/analytics/VelmoIntegrationManager.h"
#include "core/managers/ChestsManager.h"
#include "core/managers/GameManager.h"
#include "core/managers/GifManager.h"
#include "core/managers/SlowMotionManager.h"
#include "core/managers/ScenesManager.h"
#include "core/sound/MusicType.h"
#include "core/utils/SceneObjectUtils.h"
#include "core/utils/TimeUtils.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/data/RateUsPolicy.h"
#include "game/level/Character.h"
#include "game/level/UserController.h"
#include "game/level/bots/BotController.h"
#include "game/managers/ResultManager.h"
#include "game/managers/SampleSceneBombManager.h"
#include "game/managers/SampleSceneCameraManager.h"
#include "game/managers/SampleSceneManager.h"
#include "core/ui/UiManager.h"
#include "game/ui/NoInternetWindow.h"
#include "game/ui/ResultWindow.h"
#include "game/ui/StartWindow.h"
#include "game/managers/SampleSceneSoundManager.h"

namespace game {

using core::GameManager;
using engine::GameObject;
using engine::Vector3;

namespace {
constexpr float GROW_TIME = 0.25f;
constexpr float CAMERA_TARGET_DELAY = 1.f;

// These accessors dereference the lookup straight away, so the managers behind them must be
// registered before the match flow runs. Optional managers are asked for with HasManager instead,
// as in Publisher().
GameStaticDataContainer& Static() { return *GameManager::instance()->GetManager<GameStaticDataContainer>(); }
GameDynamicDataContainer& Dynamic() { return *GameManager::instance()->GetManager<GameDynamicDataContainer>(); }
SampleSceneBombManager& BombManager() { return *GameManager::instance()->GetManager<SampleSceneBombManager>(); }
SampleSceneCameraManager& Cameras() { return *GameManager::instance()->GetManager<SampleSceneCameraManager>(); }
core::UiManager& Windows() { return *GameManager::instance()->GetManager<core::UiManager>(); }

// A root that cannot be found is skipped silently, so a scene without that object still starts its
// match.
void SetRootActive(const char* name, bool active) {
  if (GameObject* go = core::SceneObjectUtils::FindByRootPath(name)) go->SetActive(active);
}
}  // namespace

// Entry to the match. From ChooseBombCharacter on, the steps chain themselves: the roulette's end
// attaches the bomb and schedules StartCountDown, which schedules StartLevel, which releases the
// characters. With no network the method leaves before anything is counted or shown, so a refused
// start costs no attempt.
void SampleSceneManager::StartMatch() {
  if (engine::Network::Reachability() == engine::NetworkReachability::NotReachable) {
    Windows().OpenWindow<NoInternetWindow>();
    return;
  }
  SetRootActive("GameMenu", true);
  SetRootActive("Joystick", true);
  PlayMusic(core::MusicType::Match);
  GameUserData& god = Dynamic().God();
  // The attempt is added before SendLevelStart because the report reads AttemptsCount; swapped,
  // the report would be one attempt behind.
  god.AddAttempt();
  SendLevelStart();
  BombManager().StartMatch();
  if (GameObject* bomb = BombManager().Bomb()) Cameras().SetPreGameCameraTarget(&bomb->transform());
  Cameras().ActivatePreGameCamera();
  ShowArrow();
  StartGenerateBots();
}

void SampleSceneManager::ShowArrow() {
  GameObject* arrow = _levelArrow.Get();
  if (!arrow) return;
  // The full scale has to be read before it is set to zero, since it is the value the tween grows
  // back to.
  const Vector3 scale = arrow->transform().localScale();
  arrow->SetActive(true);
  arrow->transform().SetLocalScale(Vector3{0});
  engine::Tweens::Scale(arrow->transform(), scale, GROW_TIME);
}

void SampleSceneManager::HideArrow() {
  if (_levelArrow) _levelArrow->SetActive(false);
  if (_levelArrowTarget) _levelArrowTarget->SetActive(false);
}

// Worked values: (0, 0, 1) gives 0, (1, 0, 0) gives 90, and (-1, 0, 0) gives -90 from atan2, which
// becomes 270.
float SampleSceneManager::GetCharacterAngle(const Vector3& position) {
  if (glm::length(position) < 1e-15f) return 0.f;
  // Measured about the vertical axis: the height of the character plays no part.
  float angle = glm::degrees(std::atan2(position.x, position.z));
  if (angle < 0) angle += 360.f;
  // A tiny negative angle such as -0.000001 rounds to exactly 360 in float once 360 is added; it
  // is folded to 0 to keep the result below 360.
  return angle >= 360.f ? 0.f : angle;
}

float SampleSceneManager::GetCharacterAngle(const Character* character) const {
  return GetCharacterAngle(character->transform().position());
}

// Finds the character whose sector holds the angle; the bounds themselves are excluded. Where two
// sectors overlap, the earlier one in _characters wins. Null means that the angle lies in no
// sector.
Character* SampleSceneManager::GetCharacterByAngle(float angle) const {
  angle = std::fmod(angle, 360.f);
  // Integer arithmetic gives half a sector in whole degrees. With 9 bots: 360 / 10 = 36, (36 + 1)
  // / 2 = 18, so a character at 36 owns the angles between 18 and 54. With 7 bots: 45, then 46 / 2
  // = 23, so neighbours overlap by a degree.
  const int half = (360 / (GetBotsCount() + 1) + 1) / 2;
  for (const auto& c : _characters) {
    if (!c) continue;
    const float d = GetCharacterAngle(c.Get());
    if (d - float(half) < angle && angle < d + float(half)) return c.Get();
  }
  return nullptr;
}

// The bomb's holder is picked before the arrow moves, so the spin only plays out a result that is
// already settled. Without a candidate or an arrow the spin is skipped, but OnArrowRotateComplete
// still runs, or the match would never reach the count-down.
void SampleSceneManager::ChooseBombCharacter() {
  SampleSceneBombManager& bombs = BombManager();
  bombs.SetNextCharacter(bombs.GetRandomCharacter(true));
  GameObject* arrow = _levelArrow.Get();
  if (!bombs.NextCharacter() || !arrow) {
    OnArrowRotateComplete();
    return;
  }
  const float angle = GetCharacterAngle(bombs.NextCharacter());
  const int turns = engine::Random::Range(2, 4);
  // Whole turns add length to the spin without changing where it stops. From a yaw of 0, an angle
  // of 90 with 2 turns ends at 810, which faces the same way as 90.
  const Vector3 end = arrow->transform().localEulerAngles() + Vector3{0, angle + float(turns) * 360.f, 0};
  engine::Tweens::LocalRotate(arrow->transform(), end, Static().GameParams.ArrowRotateTime,
                              engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::OutSine)
      .OnStart([this] {
        if (_levelArrowTarget) _levelArrowTarget->SetActive(true);
      })
      .OnUpdate([this] { OnArrowStep(); })
      .OnComplete([this] { OnArrowRotateComplete(); });
}

void SampleSceneManager::OnArrowStep() {
  GameObject* arrow = _levelArrow.Get();
  if (!arrow) return;
  // The yaw read off the arrow's facing, the way character angles are measured.
  Character* c = GetCharacterByAngle(GetCharacterAngle(arrow->transform().forward()));
  // Runs on every tween update, so the marker and the sound react only when the arrow reaches a
  // different character. Between sectors the last highlight stays.
  if (!c || c == _highlightedCharacter.Get()) return;
  if (_levelArrowTarget) _levelArrowTarget->transform().SetPosition(c->transform().position());
  if (auto* sounds = SampleSceneSoundManager::Find()) sounds->PlayArrowRotate();
  _highlightedCharacter = c;
}

void SampleSceneManager::OnArrowRotateComplete() {
  if (GameObject* arrow = _levelArrow.Get()) engine::Tweens::PunchScale(arrow->transform(), Vector3{0.25f}, 1.f, 5, 1.f);
  SampleSceneBombManager& bombs = BombManager();
  // AttachTo needs the pending character, so it comes before the line that clears it.
  bombs.AttachTo(bombs.NextCharacter(), true);
  bombs.SetNextCharacter(nullptr);
  Invoke("StartCountDown", Static().GameParams.CountDownDelay, [this] { StartCountDown(); });
}

// The roulette view gives way to the game view here. StartWindow stays open for the count-down and
// is closed by StartLevel, which also unlocks movement.
void SampleSceneManager::StartCountDown() {
  HideArrow();
  Cameras().ActivateGameCamera();
  UpdateGameCameraTargetInternal();
  Windows().OpenWindow<StartWindow>();
  Invoke("StartLevel", Static().GameParams.CountDownTime, [this] { StartLevel(); });
}

void SampleSceneManager::StartLevel() {
  // The release time and the player's position are kept for OnUserDead, which logs how long after
  // the release, and how far from that spot, the player died.
  _releasedAt = engine::Time::time();
  if (Character* user = UserCharacter()) {
    user->Moveable = true;
    _userReleasedAt = user->transform().position();
  }
  for (const auto& bot : _bots) {
    if (!bot) continue;
    bot->Moveable = true;
    if (auto* brain = bot->GetComponent<BotController>()) brain->SetEnabled(true);
  }
  // Set before MatchStarted is raised, so listeners already see IsMatchStarted() as true and the
  // characters movable. It also lets LateUpdate start watching for falling camera targets.
  _matchStarted = true;
  // The count-down banner covers the player: it is gone once the fuse runs.
  Windows().CloseWindow<StartWindow>();
  char line[96];
  std::snprintf(line, sizeof line, "SampleSceneManager: the characters are released at game time %.2f", _releasedAt);
  engine::Log::Info(line);
  MatchStarted.Invoke();
}

// The delay leaves the view where it is for a moment after a death before it moves to another
// character. The target is chosen when the delay ends, not now, so eliminations in between are
// taken into account.
void SampleSceneManager::UpdateCameraTarget() {
  Invoke("UpdateGameCameraTargetInternal", CAMERA_TARGET_DELAY, [this] { UpdateGameCameraTargetInternal(); });
}

void SampleSceneManager::UpdateGameCameraTargetInternal() {
  if (Character* user = UserCharacter()) {
    Cameras().SetCameraTarget(user->gameObject());
    return;
  }
  // With the player gone, the highest living bot is followed, as it is the least likely to be
  // dropping out of view. On equal heights the earlier bot in the list stays chosen, and with no
  // bots the target is cleared.
  Character* highest = nullptr;
  for (const auto& bot : _bots)
    if (bot && (!highest || bot->transform().position().y > highest->transform().position().y)) highest = bot.Get();
  Cameras().SetCameraTarget(highest ? highest->gameObject() : nullptr);
}

void SampleSceneManager::UpdateCharactersCount() {
  // The size and the front of _bots are used below without a null check, so entries that no longer
  // hold a character have to go first.
  Remove(_bots, nullptr);
  // The player counts while alive: its object outlives the death notice by a moment, and
  // counting it then would show one too many and keep the last bot from its dance.
  Character* user = UserCharacter();
  const bool userAlive = user && std::find(_characters.begin(), _characters.end(), user) != _characters.end();
  const int count = int(_bots.size()) + (userAlive ? 1 : 0);
  if (!_charactersCountLabel) _charactersCountLabel = core::SceneObjectUtils::FindByRootPath("GameMenu.CharactersCount");
  if (GameObject* label = _charactersCountLabel.Get())
    if (auto* text = label->GetComponent<engine::Label>()) text->set_text(std::to_string(count));
  // Exactly one survivor triggers the dance. Both death handlers skip this method once the match
  // is decided, so the winner's own later fall does not lower the shown count.
  if (count != 1) return;
  if (userAlive) {
    user->StartDancing();
  } else if (!_bots.empty()) {
    _bots.front()->StartDancing();
    // The controller was switched on in StartLevel; it is turned off so that the winning bot stops
    // being steered while it dances.
    if (auto* brain = _bots.front()->GetComponent<BotController>()) brain->SetEnabled(false);
  }
}

// Callers must pass a live character, as its name is read here. They record places in order of
// elimination, with the survivor added after the last one out.
void SampleSceneManager::UpdatePlaceData(Character* character, bool isGod) {
  PlaceData place;
  place.IsGod = isGod;
  place.Name = character->Name();
  Dynamic().Temp.Result.AddPlace(std::move(place));
}

void SampleSceneManager::Decide() {
  if (_matchOver) return;
  // The flag is set before the event is raised, so a listener sees IsMatchOver() as true and a
  // nested call returns at once. This is what keeps MatchDecided to one raise per scene.
  _matchOver = true;
  MatchDecided.Invoke();
}

void SampleSceneManager::OnUserDead(Character* character) {
  // Remembered on entry because Decide() may set the flag further down, while the count must
  // depend on the state before this death.
  const bool decidedBefore = _matchOver;
  const Vector3 at = character->transform().position();
  // Unscaled time, because the death beat slows game time and LogResultView measures real seconds
  // from this moment.
  _userDiedAt = engine::Time::unscaledTime();
  // Falling and the bomb are the only ways out; which one it was tells an early death's cause.
  const char* cause = character->Fell() ? "fell below the dead line" : "its bomb went off";
  char line[320];
  std::snprintf(line, sizeof line,
                "SampleSceneManager: the player died (%s) at (%.2f, %.2f, %.2f), %d explosions into the match, "
                "%.2f s after the release, %.2f from where it stood then, airborne for %.2f s",
                cause, at.x, at.y, at.z, BombManager().Explosions(), _releasedAt >= 0 ? engine::Time::time() - _releasedAt : -1.0,
                double(glm::length(Vector3{at.x - _userReleasedAt.x, 0, at.z - _userReleasedAt.z})),
                character->AirborneSeconds());
  engine::Log::Info(line);
  if (!_bots.empty()) HoldGameCameraOn(character->transform().position());
  // Must come before UpdateCharactersCount, which decides whether the player is alive by looking
  // for it in this list.
  Remove(_characters, character);
  // The winner falling after the decision leaves the count at its one survivor.
  if (!decidedBefore) UpdateCharactersCount();
  if (_bots.empty()) return;  // already won
  UpdatePlaceData(character, true);
  UpdateCameraTarget();
  // With one bot left the player came second: the bot takes the last place and the match is
  // decided. With more bots left the player still loses now, and OnBotDead decides the match
  // later.
  if (_bots.size() == 1) {
    UpdatePlaceData(_bots.front().Get(), false);
    Decide();
  }
  Loose();
}

// While other bots remain, a dead bot is just given its place. If the player is already out and
// one bot remains, that bot is recorded as the survivor and the match is decided, with no win or
// loss since Loose() has already run. If the last bot dies while the player lives, the player
// takes the final place and Win() follows.
void SampleSceneManager::OnBotDead(Character* character) {
  const bool decidedBefore = _matchOver;
  Remove(_characters, character);
  Remove(_bots, character);
  if (!decidedBefore) UpdateCharactersCount();
  if (Cameras().CurrentCameraTarget() == character->gameObject()) UpdateCameraTarget();
  const bool userAlive = bool(_userCharacterObject);
  if (!_bots.empty()) {
    UpdatePlaceData(character, false);
    if (_bots.size() == 1 && !userAlive) {
      UpdatePlaceData(_bots.front().Get(), false);
      Decide();
    }
  } else if (userAlive) {
    UpdatePlaceData(character, false);
    UpdatePlaceData(UserCharacter(), true);
    Decide();
    Win();
  }
}

void SampleSceneManager::Win() {
  OpenResult();
  // Sent before AdvanceLevel and SetPreviousAttemptWin, because the report reads the level index
  // and the previous result from the same user data. Later, it would describe the next level.
  SendLevelComplete();
  GameUserData& god = Dynamic().God();
  god.AdvanceLevel();
  god.SetPreviousAttemptWin(true);
  GameManager::instance()->GetManager<ResultManager>()->GrantGodReward();
  RateUsPolicy::MatchWon(god, core::TimeUtils::EpochNow(), Static().GameParams.RateUsDelay);
  Cameras().ActivateObserverCamera();
  if (Character* user = UserCharacter())
    if (auto* input = user->GetComponent<UserController>()) input->SetEnabled(false);
}

void SampleSceneManager::Loose() {
  GameUserData& god = Dynamic().God();
  GameManager::instance()->GetManager<ResultManager>()->GrantGodReward();
  // Reported before the previous-attempt flag is cleared, so the report still carries the result
  // of the attempt before this one.
  SendLevelFail();
  god.SetPreviousAttemptWin(false);
  StartRoutine(DeathBeat());
}

engine::Routine SampleSceneManager::DeathBeat() {
  _deathBeat = true;
  if (GameManager::instance()->HasManager<core::SlowMotionManager>())
    GameManager::instance()->GetManager<core::SlowMotionManager>()->TweenTime(DEATH_TIME_SCALE, DEATH_SLOW_TWEEN);
  // Waits in real seconds: at a time scale of 0.3, a wait of 1.2 game seconds would last about 4
  // real ones.
  co_await engine::RealSeconds{DEATH_BEAT};
  EndDeathBeat();
  OpenResult();
  Cameras().ActivateObserverCamera();
}

void SampleSceneManager::EndDeathBeat() {
  // Makes a repeated call harmless: slow motion is lifted only if a death beat is actually
  // running.
  if (!_deathBeat) return;
  _deathBeat = false;
  if (GameManager::instance()->HasManager<core::SlowMotionManager>())
    GameManager::instance()->GetManager<core::SlowMotionManager>()->DisableSlowMotion(DEATH_RESTORE_TWEEN);
}

// Shared end of both outcomes: Win() calls it at once, while a loss reaches it through DeathBeat.
void SampleSceneManager::OpenResult() {
  // The replay ends with the player's match, not with whatever the result window shows later.
  if (GameObject* holder = core::SceneObjectUtils::FindByRootPath("GifManager"))
    if (auto* gif = holder->GetComponent<core::GifManager>()) gif->StopGif();
  Windows().OpenWindow<ResultWindow>();
  LogResultView();
}

// For whoever checks the moment from outside: how long after the death, and where the view is.
void SampleSceneManager::LogResultView() const {
  std::string line = "SampleSceneManager: the result opens";
  // The start value of -1 means the player has not died, so a win logs no delay.
  if (_userDiedAt >= 0) line += " " + std::to_string(engine::Time::unscaledTime() - _userDiedAt) + " s after the death";
  if (const engine::Camera* camera = Cameras().MainCamera()) {
    const Vector3 p = camera->transform().position();
    const Vector3 f = camera->transform().forward();
    // The facing's vertical part is negated: 1 means looking straight down, 0 level.
    line += "; camera at height " + std::to_string(p.y) + ", looking down " + std::to_string(-f.y);
  }
  engine::Log::Info(line);
}

// The player is gone; the game view keeps looking at where it died, from above the floor even
// when it fell through or off the arena.
void SampleSceneManager::HoldGameCameraOn(const Vector3& position) {
  // One marker object is created on first use and then moved, as the camera needs an object to
  // follow once the player's own is gone.
  GameObject* spot = _deathSpot.Get();
  if (!spot) {
    spot = GameObject::Create("PlayerDeathSpot");
    _deathSpot = spot;
  }
  Vector3 at{position.x, std::max(position.y, 0.f), position.z};
  // Off the arena the spot alone is sky: the view holds between it and the arena's centre.
  if (position.y < FALLING_OUT_Y && _levelCenter) {
    const Vector3 center = _levelCenter->transform().position();
    // Halfway horizontally, at the centre's height: a death at (10, -2, 4) with the centre at (0,
    // 0, 0) puts the spot at (5, 0, 2).
    at = {(at.x + center.x) / 2, center.y, (at.z + center.z) / 2};
  }
  spot->transform().SetPosition(at);
  Cameras().SetCameraTarget(spot);
}

void SampleSceneManager::LateUpdate() {
  if (_matchStarted) LeaveFallingTarget();
}

// Following a character down a hole would show the arena from below; the highest one left is
// followed instead.
void SampleSceneManager::LeaveFallingTarget() {
  GameObject* target = Cameras().CurrentCameraTarget();
  // The death spot is exempt because the view is held there on purpose.
  if (!target || target == _deathSpot.Get() || target->transform().position().y > FALLING_OUT_Y) return;
  if (target == _userCharacterObject.Get()) return;  // the player's own fall is followed to its end
  Character* highest = nullptr;
  for (const auto& bot : _bots)
    if (bot && bot->gameObject() != target &&
        (!highest || bot->transform().position().y > highest->transform().position().y))
      highest = bot.Get();
  // Switches only to a bot that is itself above the limit; if the others are falling too, the view
  // stays where it is.
  if (highest && highest->transform().position().y > FALLING_OUT_Y) Cameras().SetCameraTarget(highest->gameObject());
}

namespace {
// The level of the counter as the reports see it; for a counter past the level list this
// reseeds the shared generator, as every lookup of such a level does.
struct LevelReport {
  int Index;
  int Attempts;
  std::string Name;
  bool IsRandom;
  bool PreviousAttemptWin;
};
LevelReport CurrentLevelReport() {
  const GameUserData& god = Dynamic().God();
  const int index = god.CurrentLevelIndex();
  const auto level = Static().GetLevelByIndex(index);
  // Indices count from 0, so with 20 levels in the list, 19 is the last listed one and 20 is
  // reported as random. A failed lookup gives an empty name.
  return {index, god.AttemptsCount(), level ? level->Ident : "", index >= int(Static().Levels.size()),
          god.PreviousAttemptWin()};
}
core::VelmoIntegrationManager* Publisher() {
  GameManager* registry = GameManager::instance();
  return registry->HasManager<core::VelmoIntegrationManager>() ? registry->GetManager<core::VelmoIntegrationManager>()
                                                                : nullptr;
}
}  // namespace

void SampleSceneManager::SendLevelStart() const {
  // The publisher is checked before the report is built, so without one the level lookup, and the
  // reseeding it can cause, does not happen.
  if (core::VelmoIntegrationManager* publisher = Publisher()) {
    const LevelReport r = CurrentLevelReport();
    publisher->LevelStart(r.Index, r.Attempts, r.Name, r.IsRandom, 0, r.PreviousAttemptWin);
  }
}

void SampleSceneManager::SendLevelComplete() const {
  if (core::VelmoIntegrationManager* publisher = Publisher()) {
    const LevelReport r = CurrentLevelReport();
    publisher->LevelComplete(r.Index, r.Attempts, r.Name, r.IsRandom, 0, r.PreviousAttemptWin);
  }
}

void SampleSceneManager::SendLevelFail() const {
  if (core::VelmoIntegrationManager* publisher = Publisher()) {
    const LevelReport r = CurrentLevelReport();
    publisher->LevelFail(r.Index, r.Attempts, r.Name, r.IsRandom, 0, r.PreviousAttemptWin,
                         GetLevelFailProgress(int(_bots.size()), GetBotsCount()));
  }
}

// With 7 bots and 3 living, the share out is 0.571, giving 57. Halves go to the even number: 7 of
// 8 living is 12.5 and gives 12, 5 of 8 is 37.5 and gives 38. No bots gives 0 and avoids a
// division by zero.
int SampleSceneManager::GetLevelFailProgress(int livingBots, int botsCount) {
  if (botsCount <= 0) return 0;
  const float share = float(livingBots) / float(botsCount);
  return int(std::nearbyint((1.f - share) * 100.f));  // the default rounding: half to even
}

// A check that returns true has taken over the restart, so this method must not reload the scene
// as well.
void SampleSceneManager::RestartScene() {
  if (CheckRateUs()) return;
  if (CheckInterstitial()) return;
  RestartSceneForce();
}

// Switches to this same scene by name, without the checks RestartScene makes first.
void SampleSceneManager::RestartSceneForce() {
  GameManager::instance()->GetManager<core::ScenesManager>()->SwitchToScene("SampleScene", true);
}

}  // namespace game
