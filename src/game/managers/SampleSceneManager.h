#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/managers/BaseSceneManager.h"
#include "engine/math/Math.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "game/level/Character.h"
#include "engine/time/Routine.h"
#include "game/data/BotDifficult.h"

namespace core {
class ResourceStaticData;
}

namespace engine {
class GameObject;
class NavMeshSurface;
}  // namespace engine

namespace game {

class LevelStaticData;

// The arena's match director: builds the level, places the characters, generates the bots, runs
// the roulette, the count-down, eliminations, win and loss, and restarts the arena.
class SampleSceneManager : public core::BaseSceneManager {
 public:
  using CharacterList = std::vector<engine::Ref<Character>>;

  engine::Event<> MatchStarted;
  // One character is left: raised once per match, before the win or loss is handled.
  engine::Event<> MatchDecided;

  std::string GetSceneName() const override { return "SampleScene"; }
  void Init() override;
  void Release() override;

  // ---- set-up
  int GetBotsCount() const;
  std::shared_ptr<LevelStaticData> GetCurrentLevelStaticData() const;
  void InitRandomPositions();
  engine::Vector3 GetRandomStartPosition();
  // Re-bakes the level's navigation from its current cells (only the changed tiles after the first).
  void UpdateLevelNavMesh();
  void StartGenerateBots();
  BotDifficult GetBotDifficult() const { return BotDifficult::Easy; }
  void OnGodUserNameChanged(const std::string& newName);
  void OnGodSkinChanged();

  // ---- match flow
  void StartMatch();
  void ShowArrow();
  void HideArrow();
  void ChooseBombCharacter();
  // Angle of a position around the vertical axis through the origin, from +Z toward +X, [0, 360).
  static float GetCharacterAngle(const engine::Vector3& position);
  float GetCharacterAngle(const Character* character) const;
  Character* GetCharacterByAngle(float angle) const;
  void OnArrowRotateComplete();
  void StartCountDown();
  void StartLevel();
  void UpdateCameraTarget();
  void UpdateGameCameraTargetInternal();
  void UpdateCharactersCount();
  void UpdatePlaceData(Character* character, bool isGod);
  void OnUserDead(Character* character);
  void OnBotDead(Character* character);
  void Win();
  void Loose();
  // The player's death is seen before the result: time slows, the game view holds on where it
  // happened, and only after DEATH_BEAT real seconds does the result window open (the loss itself
  // is counted and reported at once).
  static constexpr double DEATH_BEAT = 1.2;
  static constexpr float DEATH_TIME_SCALE = 0.3f;
  static constexpr float DEATH_SLOW_TWEEN = 0.15f;
  static constexpr float DEATH_RESTORE_TWEEN = 0.25f;
  // A followed character this far under the floor is falling out: the views leave it.
  static constexpr float FALLING_OUT_Y = -1.5f;
  bool IsDeathBeatRunning() const { return _deathBeat; }
  void RestartScene();
  void RestartSceneForce();
  bool CheckRateUs() const { return false; }
  // ---- advertising around the match (SampleSceneManagerAds.cpp)
  static constexpr const char* PRE_LEVEL_PLACEMENT = "pre_level";
  // The game's own rule for every interstitial: enough attempts, and the first session's quiet
  // time since the player's registration over.
  bool CanShowInterstitial() const;
  // Shows the between-match interstitial when everything allows it; true when the restart now
  // waits for its close (or for its failure to display).
  bool CheckInterstitial();
  void OnInterstitialShown();
  void ShowBottomBanner();
  void SendLevelStart() const;
  void SendLevelComplete() const;
  void SendLevelFail() const;
  // Share of the bots already out, in whole percent (half to even): (1 - living / bots) x 100.
  static int GetLevelFailProgress(int livingBots, int botsCount);

  // ---- read-only
  engine::GameObject* LevelCenter() const { return _levelCenter.Get(); }
  engine::GameObject* LevelArrow() const { return _levelArrow.Get(); }
  engine::GameObject* Level() const { return _level.Get(); }
  Character* UserCharacter() const;
  const CharacterList& Bots() const { return _bots; }
  const CharacterList& Characters() const { return _characters; }
  int NavMeshRebuilds() const { return _navMeshRebuilds; }
  // The 1-based number of the level this scene plays, fixed when it loads (a win moves the
  // player's level on before the result shows); 0 before the level is set up.
  int LevelNumber() const { return _levelNumber; }
  // Whether the match was decided (one character left) since the scene loaded.
  bool IsMatchOver() const { return _matchOver; }
  // Whether the characters were released (MatchStarted raised) since the scene loaded.
  bool IsMatchStarted() const { return _matchStarted; }

 protected:
  void LateUpdate() override;

 private:
  // Starts `name` unless it is already the music playing (a level change reloads the menu).
  static void PlayMusic(const char* name);
  void InitLevel();
  void InitUser();
  engine::Routine GenerateBots();
  void GenerateBotSkins();
  std::shared_ptr<core::ResourceStaticData> GetRandomSkinForBots();
  void GenerateBot();
  void OnArrowStep();
  static void Remove(CharacterList& list, const Character* character);
  void Decide();
  engine::Routine DeathBeat();
  void EndDeathBeat();
  void OpenResult();
  void LogResultView() const;
  void HoldGameCameraOn(const engine::Vector3& position);
  void LeaveFallingTarget();

  int _levelNumber = 0;
  engine::Ref<engine::GameObject> _levelContainer;
  engine::Ref<engine::NavMeshSurface> _levelNavMeshSurface;
  engine::Ref<engine::GameObject> _levelCenter;
  engine::Ref<engine::GameObject> _levelArrow;
  engine::Ref<engine::GameObject> _levelArrowTarget;
  engine::Ref<engine::GameObject> _level;
  engine::Ref<engine::GameObject> _botCharacterTemplate;
  engine::Ref<engine::GameObject> _userCharacterObject;
  // Looked up once: the search walks every root, the level's thousands of cells included.
  engine::Ref<engine::GameObject> _charactersCountLabel;
  CharacterList _bots;
  CharacterList _characters;
  engine::Ref<Character> _highlightedCharacter;

  void DropInterstitialListeners();

  engine::EventToken _interstitialShownToken = 0;
  engine::EventToken _interstitialFailedToken = 0;
  engine::EventToken _nameToken = 0;
  engine::EventToken _skinToken = 0;
  int _navMeshRebuilds = 0;
  bool _matchOver = false;
  bool _matchStarted = false;
  bool _deathBeat = false;
  double _userDiedAt = -1;  // real seconds
  // Where the player stood and when (game seconds) at the release, for the death line.
  engine::Vector3 _userReleasedAt{0};
  double _releasedAt = -1;
  engine::Ref<engine::GameObject> _deathSpot;
};

}  // namespace game
