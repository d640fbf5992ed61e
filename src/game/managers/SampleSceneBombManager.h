#pragma once
#include <array>
#include <string>
#include <unordered_map>

#include "core/managers/BaseSceneManager.h"
#include "engine/math/Math.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "game/level/Character.h"

namespace engine {
class Collider;
class GameObject;
class Label;
}  // namespace engine

namespace game {


// The one bomb of a match: who carries it, passing on contact, the fuse, and the explosion that
// kills the carrier and punches a hole into the level.
class SampleSceneBombManager : public core::BaseSceneManager {
 public:
  static const int DESTROY_LAYERS;
  static constexpr int MAX_DESTROYED_COLLIDERS = 50;
  // Where the carrier's rig holds the bomb in its rest pose, in the carrier's own frame. The blast
  // is centred there rather than on the bomb as drawn: the rig is only animated while someone
  // watches, and what is destroyed must not depend on that.
  static constexpr engine::Vector3 BLAST_HOLD_POINT{0.f, 1.55f, 0.5f};

  engine::Event<> BombExploded;
  // The bomb was handed to `carrier` (roulette, pass, hand-out).
  engine::Event<Character*> CarrierChanged;
  // `carrier` touched the one who just passed it the bomb: the pass back was refused.
  engine::Event<Character*> PassRefused;
  static constexpr const char* PASS_REFUSED_EFFECT = "Prefabs/Effects/PassRefused";
  static constexpr float PASS_REFUSED_HEIGHT = 3.5f;     // above the carrier's raised name
  static constexpr double PASS_REFUSED_INTERVAL = 0.5;  // one sign per bump, not per contact

  std::string GetSceneName() const override { return "SampleScene"; }
  void Init() override;
  void Release() override;

  // Creates this match's bomb (in the player's bomb skin) sitting on the roulette arrow.
  void StartMatch();
  // A uniformly random living character that is not invisible; none when there is none.
  Character* GetRandomCharacter(bool onlyBots) const;
  void FindNextCharacter();
  void AttachToNextCharacter();
  void AttachTo(Character* character, bool tween);
  void DeattachFrom();
  void FindAndAttach(bool onlyBots, bool startNewTimer);
  // A collision between two characters began: passes the bomb when the rules allow.
  void Check(Character* characterA, Character* characterB);
  bool HasCooldown(Character* character) const;
  void AddCooldown(Character* character);
  void StartBoomTimer();
  void StopBoomTimer();
  void Boom();
  // Destroys the level cells whose origins lie within the blast radius; answers how many.
  int DestroyLevel(const engine::Vector3& point);
  float GetRemainTime() const;
  float GetRemainPercent() const;

  Character* NextCharacter() const { return _nextCharacter.Get(); }
  void SetNextCharacter(Character* character) { _nextCharacter = character; }
  Character* CurrentCharacter() const { return _currentCharacter.Get(); }
  engine::GameObject* Bomb() const { return _bomb.Get(); }
  // What the label "GameMenu.Timer" shows for `remain` seconds left ("--" when no fuse runs).
  static std::string FormatTimer(double boomTime, double now);

  // Match statistics for the headless runner: explosions, passes by contact, cells destroyed.
  int Explosions() const { return _explosions; }
  int Passes() const { return _passes; }
  int CellsDestroyed() const { return _cellsDestroyed; }

 protected:
  void Update() override;

 private:
  void OnMatchStarted();
  void OnMatchDecided();
  void OnCurrentCharacterDied(Character* character);
  void OnCurrentCharacterInvisibleChanged(Character* character);
  void UpdateTimer();
  bool CanReceive(Character* character, double now) const;
  void ShowPassRefused(Character* carrier);

  struct Cooldown {
    engine::Ref<Character> Giver;  // tells a reused address from the character that passed
    double Until = 0;
  };
  std::unordered_map<const Character*, Cooldown> _cooldowns;
  double _lastRefusedSign = -1;
  engine::Ref<Character> _nextCharacter;
  engine::Ref<Character> _currentCharacter;
  engine::Ref<engine::GameObject> _bomb;
  engine::Ref<engine::GameObject> _bombExplosion;
  engine::Ref<engine::GameObject> _bombTag;
  double _boomTime = 0;
  engine::Ref<engine::Label> _timerText;
  std::array<engine::Collider*, MAX_DESTROYED_COLLIDERS> _tempColliders{};

  engine::EventToken _matchStartedToken = 0;
  engine::EventToken _matchDecidedToken = 0;
  engine::EventToken _diedToken = 0;
  engine::EventToken _invisibleToken = 0;
  int _explosions = 0;
  int _passes = 0;
  int _cellsDestroyed = 0;
};

}  // namespace game
