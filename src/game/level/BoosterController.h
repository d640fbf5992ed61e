#pragma once
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "game/level/Character.h"

namespace game {

class BoosterStaticData;

// Applies one booster at a time to its character and takes it off again: speed and
// invisibility go back to the values captured when the character was set.
class BoosterController : public engine::Component {
 public:
  std::shared_ptr<BoosterStaticData> CurrentBoosterStaticData;
  float BaseSpeed = 0;
  bool BaseInvisible = false;

  Character* GetCharacter() const { return _character.Get(); }
  // A different character: store it and capture its base values.
  void SetCharacter(Character* character);
  void UpdateBaseParams();
  bool IsActivated() const { return CurrentBoosterStaticData != nullptr; }
  // Before the match starts the duration waits for the release.
  void ActivateBooster(std::shared_ptr<BoosterStaticData> booster, float duration, bool showPresentation);
  void OnMatchStarted();
  void StopBooster();

 protected:
  void OnDestroy() override;

 private:
  static constexpr float PRESENTATION_TIME = 1.f;
  static constexpr float PRESENTATION_TURNS = 1440.f;

  void ScheduleStop();
  void ShowPresentation();

  float _currentDuration = 0;
  engine::Ref<Character> _character;
  engine::EventToken _matchStartedToken = 0;
};

}  // namespace game
