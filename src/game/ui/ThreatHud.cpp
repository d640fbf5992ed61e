/*
 * Drives the two edge pointers and the pulse that warns the player about the bomb. Update hands
 * each pointer a fresh target every frame, and the TargetIndicator itself decides whether its
 * arrow shows. The pulse is driven by the bomb manager's CarrierChanged event, subscribed in Start
 * and released in OnDestroy. Managers are looked up at each use, so the targets are simply null
 * while one is absent.
 */
#include "game/ui/ThreatHud.h"

#include "core/managers/GameManager.h"
#include "core/vibro/VibroManager.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Character.h"
#include "game/managers/SampleSceneBombManager.h"
#include "game/managers/SampleSceneCameraManager.h"
#include "game/managers/SampleSceneManager.h"
#include "game/ui/TargetIndicator.h"

namespace game {

namespace {
// Null without a registry or without the manager, which lets start-up and teardown code call it in
// either state.
template <class T>
T* Manager() {
  core::GameManager* registry = core::GameManager::instance();
  return registry && registry->HasManager<T>() ? registry->GetManager<T>() : nullptr;
}
Character* User() {
  const auto* director = Manager<SampleSceneManager>();
  return director ? director->UserCharacter() : nullptr;
}
}  // namespace

engine::GameObject* ThreatHud::CarrierTarget() {
  const auto* bombs = Manager<SampleSceneBombManager>();
  Character* carrier = bombs ? bombs->CurrentCharacter() : nullptr;
  // Once the player is out the threat is over for them: nothing points past the result window.
  Character* user = User();
  // Needs a carrier and a player who are two different characters. While the player holds the bomb
  // this is null, and the indicator hides its arrow.
  return carrier && user && carrier != user ? carrier->gameObject() : nullptr;
}

engine::GameObject* ThreatHud::PlayerTarget() {
  Character* user = User();
  const auto* cameras = Manager<SampleSceneCameraManager>();
  if (!user || !cameras || !cameras->CurrentCameraTarget()) return nullptr;
  // Null while the camera follows the player, who is then in view and needs no pointer.
  return cameras->CurrentCameraTarget() != user->gameObject() ? user->gameObject() : nullptr;
}

void ThreatHud::Start() {
  // The only place that subscribes, so the bomb manager has to be registered by the time Start
  // runs for the pulse to work.
  if (auto* bombs = Manager<SampleSceneBombManager>())
    _carrierToken = bombs->CarrierChanged.Subscribe(this, [this](Character* c) { OnCarrierChanged(c); });
  if (engine::ui::CanvasGroup* pulse = Pulse.Get()) pulse->alpha = 0;
}

void ThreatHud::OnDestroy() {
  if (auto* bombs = Manager<SampleSceneBombManager>()) bombs->CarrierChanged.Unsubscribe(_carrierToken);
  // The tween writes through a raw pointer to the canvas group, so it must not run on after this
  // component is gone.
  _pulse.Kill();
}

void ThreatHud::Update() {
  if (TargetIndicator* pointer = CarrierPointer.Get()) {
    pointer->Target = CarrierTarget();
    // Once per carrier, so a check from outside can see the pointer came up.
    const bool shown = pointer->Indicator && pointer->Indicator->gameObject()->activeSelf();
    // Only a different carrier is logged again. With the arrow showing, carriers A, B, A give
    // three lines, but A, the player, A give one, because a null target leaves the remembered
    // carrier in place.
    if (shown && pointer->Target && pointer->Target.Get() != _reportedCarrier.Get()) {
      _reportedCarrier = pointer->Target.Get();
      const Character* carrier = pointer->Target->GetComponent<Character>();
      engine::Log::Info("ThreatHud: pointer at the carrier " + (carrier ? carrier->Name() : std::string()) +
                        " off screen");
    }
  }
  if (TargetIndicator* pointer = PlayerPointer.Get()) pointer->Target = PlayerTarget();
}

void ThreatHud::OnCarrierChanged(Character* carrier) {
  // The null check comes first: with no carrier and no player the two would compare equal.
  if (!carrier || carrier != User()) return;
  // Counted before the overlay is looked up, so Pulses() also counts arrivals that had nothing to
  // flash.
  ++_pulses;
  engine::Log::Info("ThreatHud: the bomb came to the player");
  if (auto* vibro = Manager<core::VibroManager>()) vibro->Vibrate(core::VibroType::ImpactMedium);
  engine::ui::CanvasGroup* pulse = Pulse.Get();
  if (!pulse) return;
  // A new arrival can cut into a running pulse. Starting again from 0 matters because the yoyo
  // returns to its starting alpha: begun at 0.5, it would leave the edge tinted at 0.5. Two loops
  // make one pulse, 0 to 0.85 in 0.2 seconds and back in another 0.2.
  _pulse.Kill();
  pulse->alpha = 0;
  // Real time: the cue keeps its pace while the clock is slowed.
  _pulse = engine::Tweens::To([pulse] { return pulse->alpha; }, [pulse](float a) { pulse->alpha = a; }, PULSE_ALPHA,
                              PULSE_SECONDS)
               .SetLoops(2, engine::LoopType::Yoyo)
               .SetUpdate(true)
               .SetTarget(this);
}

}  // namespace game
