/*
 * Runs the booster pickup as a cycle driven by one named timer. The match start schedules
 * GenerateRandomBooster, which places the container in the level; a character entering its trigger
 * gets the booster, the container is hidden, and the next appearance is scheduled. The same
 * container object is reused for each pickup, with only its contents and position replaced. The
 * player's rewarded booster goes straight to the character and leaves this cycle alone.
 */
#include "game/managers/SampleSceneBoosterManager.h"

#include <vector>

#include "core/constants/Layers.h"
#include "core/managers/GameManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "game/data/BoosterStaticData.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/level/Character.h"
#include "game/level/TriggerProxy.h"
#include "game/level/bots/RaceBotHelper.h"
#include "game/managers/SampleSceneManager.h"

namespace game {

using core::GameManager;
using engine::GameObject;

namespace {
constexpr const char* GENERATE = "GenerateRandomBooster";

const GameParamsStaticData& Params() { return GameManager::instance()->GetManager<GameStaticDataContainer>()->GameParams; }
SampleSceneManager* Director() { return GameManager::instance()->GetManager<SampleSceneManager>(); }

}  // namespace

void SampleSceneBoosterManager::Init() {
  _boosterContainer = core::SceneObjectUtils::FindByRootPath("BoosterContainer");
  if (GameObject* container = _boosterContainer.Get()) {
    container->SetActive(false);
    // The proxy forwards the container's trigger events to this manager, which does not sit on
    // that object itself.
    auto* proxy = container->AddComponent<TriggerProxy>();
    _boosterContainerTriggerProxy = proxy;
    _triggerToken = proxy->TriggerEnter.Subscribe(this, [this](engine::Collider* c) { OnBoosterTriggerEnter(c); });
  }
  _matchStartedToken = Director()->MatchStarted.Subscribe(this, [this] { StartMatch(); });
}

void SampleSceneBoosterManager::Release() {
  // The container may already be destroyed, in which case its proxy and the subscription went with
  // it.
  if (TriggerProxy* proxy = _boosterContainerTriggerProxy.Get()) proxy->TriggerEnter.Unsubscribe(_triggerToken);
  Director()->MatchStarted.Unsubscribe(_matchStartedToken);
  CancelInvoke(GENERATE);
  _currentBooster.reset();
}

void SampleSceneBoosterManager::StartMatch() {
  _pickups = 0;
  Invoke(GENERATE, Params().MatchBoostersStartShowDelay, [this] { GenerateRandomBooster(); });
}

// Returning early schedules nothing, so without a candidate or a container the cycle rests until
// the next match start. An untouched pickup also stays put, as the next one is scheduled from the
// trigger.
void SampleSceneBoosterManager::GenerateRandomBooster() {
  const GameParamsStaticData& params = Params();
  const int attempts = GameManager::instance()->GetManager<GameDynamicDataContainer>()->God().AttemptsCount();
  std::vector<std::shared_ptr<BoosterStaticData>> candidates;
  // The comparison is strict: a booster with threshold 3 first appears at 4 attempts.
  for (const auto& booster : params.Boosters)
    if (booster && params.GetAttemptsToStartShowBooster(booster.get()) < attempts) candidates.push_back(booster);
  GameObject* container = _boosterContainer.Get();
  if (candidates.empty() || !container) return;
  _currentBooster = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
  if (GameObject* body = core::SceneObjectUtils::FindDescendant(container, "Body")) {
    // The previous booster's model is removed first, otherwise the models would pile up under
    // Body.
    core::SceneObjectUtils::Clear(body);
    engine::Instantiate(_currentBooster->Path(), &body->transform());
  }
  const engine::Vector3 point = RaceBotHelper::GetRandomLocation();
  // Only x and z come from the random location; the container is placed at height 0.
  container->transform().SetPosition({point.x, 0.f, point.z});
  container->SetActive(true);
}

void SampleSceneBoosterManager::HideBooster() {
  if (_boosterContainer) _boosterContainer->SetActive(false);
}

void SampleSceneBoosterManager::OnBoosterTriggerEnter(engine::Collider* collider) {
  GameObject* other = collider ? collider->gameObject() : nullptr;
  // Other layers are ignored, so level cells or other objects touching the trigger do not use up
  // the booster.
  if (!other || other->layer() != core::Layers::CHARACTER || !_currentBooster) return;
  // The character's capsule may sit on a child object of the character.
  Character* character = other->GetComponentInParent<Character>();
  if (!character) return;
  const GameParamsStaticData& params = Params();
  character->ActivateBooster(_currentBooster, params.MatchBoosterDuration, false);
  ++_pickups;
  HideBooster();
  // The wait covers the booster's own duration plus the pause: with 5 s and 3 s the next one
  // appears 8 s after the pickup, when this effect has run out.
  Invoke(GENERATE, params.MatchBoosterDuration + params.MatchBoostersBetweenShowDelay, [this] { GenerateRandomBooster(); });
}

// Uses the rewarded duration instead of the pickup's and does not count towards _pickups. Without
// a player character the call has no effect.
void SampleSceneBoosterManager::ActivateBooster(std::shared_ptr<BoosterStaticData> booster) {
  if (Character* user = Director()->UserCharacter())
    user->ActivateBooster(std::move(booster), Params().RewardedBoosterDuration, true);
}

bool SampleSceneBoosterManager::IsBoosterActivated() const {
  const Character* user = Director()->UserCharacter();
  return user && user->IsBoosterActivated();
}

}  // namespace game
