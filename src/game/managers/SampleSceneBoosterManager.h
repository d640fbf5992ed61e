#pragma once
#include <memory>
#include <string>

#include "core/managers/BaseSceneManager.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class BoosterStaticData;
class TriggerProxy;

// The arena's booster pickup: appears some time after the release at a random point of the
// level, gives its booster to the first character that runs into it, and comes back later.
class SampleSceneBoosterManager : public core::BaseSceneManager {
 public:
  std::string GetSceneName() const override { return "SampleScene"; }
  void Init() override;
  void Release() override;

  void StartMatch();
  void GenerateRandomBooster();
  void HideBooster();
  void OnBoosterTriggerEnter(engine::Collider* collider);
  // The player's rewarded booster, taken in the menu.
  void ActivateBooster(std::shared_ptr<BoosterStaticData> booster);
  bool IsBoosterActivated() const;

  engine::GameObject* BoosterContainer() const { return _boosterContainer.Get(); }
  const std::shared_ptr<BoosterStaticData>& CurrentBooster() const { return _currentBooster; }
  // Pickups taken by anyone since the match started.
  int Pickups() const { return _pickups; }

 private:
  int _pickups = 0;
  engine::Ref<engine::GameObject> _boosterContainer;
  engine::Ref<TriggerProxy> _boosterContainerTriggerProxy;
  std::shared_ptr<BoosterStaticData> _currentBooster;
  engine::EventToken _triggerToken = 0;
  engine::EventToken _matchStartedToken = 0;
};

}  // namespace game
