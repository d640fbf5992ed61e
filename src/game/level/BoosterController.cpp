/*
 * Adds a booster's speed, invisibility and effect to one character and reverts them when a named
 * timer fires. SetCharacter has to come first: activation does nothing without a character, and
 * the revert writes back the base values captured there. The timer starts at once when the match
 * is running or there is no director; otherwise a one-shot subscription to MatchStarted starts it
 * later. A non-null CurrentBoosterStaticData is what marks a booster as active.
 */
#include "game/level/BoosterController.h"

#include <cmath>

#include "core/managers/GameManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/data/BoosterStaticData.h"
#include "game/level/Character.h"
#include "game/managers/SampleSceneManager.h"
#include "game/managers/SampleSceneSoundManager.h"

namespace game {

namespace {
constexpr const char* STOP_BOOSTER = "StopBooster";
}

void BoosterController::SetCharacter(Character* character) {
  if (character == _character.Get()) return;
  _character = character;
  UpdateBaseParams();
}

// Call this while no booster is active, otherwise the boosted speed and invisibility become the
// values that StopBooster restores.
void BoosterController::UpdateBaseParams() {
  if (Character* c = _character.Get()) {
    BaseSpeed = c->speed;
    BaseInvisible = c->Invisible();
  }
}

void BoosterController::ActivateBooster(std::shared_ptr<BoosterStaticData> booster, float duration,
                                        bool showPresentation) {
  Character* c = _character.Get();
  if (!c || !booster) return;
  // The running booster comes off first, so deltas do not add up: base 5 with +2 and then +3 gives
  // 8, not 10.
  if (IsActivated()) StopBooster();
  CurrentBoosterStaticData = std::move(booster);
  _currentDuration = duration;
  c->speed += CurrentBoosterStaticData->SpeedDelta;
  c->SetInvisible(CurrentBoosterStaticData->Invisible);
  if (auto* sounds = SampleSceneSoundManager::Find()) sounds->PlayBooster(c);
  if (!CurrentBoosterStaticData->CharacterEffect.empty())
    if (engine::Transform* effects = c->effectsContainer())
      engine::Instantiate(CurrentBoosterStaticData->CharacterEffect, effects);
  if (showPresentation) ShowPresentation();
  // Whether the match runs is asked of the director, not read from Moveable: a character is
  // also immobile while it climbs, and a booster taken then would never end.
  auto* registry = core::GameManager::instance();
  SampleSceneManager* director = registry && registry->HasManager<SampleSceneManager>()
                                     ? registry->GetManager<SampleSceneManager>()
                                     : nullptr;
  if (!director || director->IsMatchStarted()) {
    ScheduleStop();
  } else {
    // Drops the subscription of an earlier activation, so two boosters taken before the start
    // leave one pending callback.
    director->MatchStarted.Unsubscribe(_matchStartedToken);
    _matchStartedToken = director->MatchStarted.SubscribeOnce(this, [this] { OnMatchStarted(); });
  }
}

void BoosterController::ShowPresentation() {
  engine::Transform& t = _character->transform();
  // Brings the yaw into 0 to 360 before the turns are added: -90 becomes 270 and the target 1710,
  // four full turns on.
  float yaw = std::fmod(t.localEulerAngles().y, 360.f);
  if (yaw < 0) yaw += 360.f;
  const engine::Vector3 euler = t.localEulerAngles();
  engine::Tweens::LocalRotate(t, {euler.x, yaw + PRESENTATION_TURNS, euler.z}, PRESENTATION_TIME,
                              engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::InOutCubic);
}

void BoosterController::OnMatchStarted() {
  _matchStartedToken = 0;
  if (IsActivated()) ScheduleStop();
}

void BoosterController::ScheduleStop() {
  CancelInvoke(STOP_BOOSTER);
  Invoke(STOP_BOOSTER, _currentDuration, [this] { StopBooster(); });
}

void BoosterController::StopBooster() {
  if (Character* c = _character.Get()) {
    c->speed = BaseSpeed;
    c->SetInvisible(BaseInvisible);
    if (engine::Transform* effects = c->effectsContainer()) core::SceneObjectUtils::Clear(effects->gameObject());
  }
  CurrentBoosterStaticData.reset();
  CancelInvoke(STOP_BOOSTER);
}

void BoosterController::OnDestroy() { CancelInvoke(STOP_BOOSTER); }

}  // namespace game
