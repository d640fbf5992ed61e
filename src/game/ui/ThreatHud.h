#pragma once
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
}

namespace game {

class Character;
class TargetIndicator;

// Keeps the threat readable: the edge pointers aim at the carrier (never at the player) and at
// the player while the view follows someone else, and the screen edge pulses with a haptic tick
// when the bomb comes to the player.
class ThreatHud : public engine::Component {
 public:
  static constexpr float PULSE_ALPHA = 0.85f;
  static constexpr float PULSE_SECONDS = 0.2f;  // real seconds in, the same out

  engine::Ref<TargetIndicator> CarrierPointer;
  engine::Ref<TargetIndicator> PlayerPointer;
  engine::Ref<engine::ui::CanvasGroup> Pulse;

  // What each pointer aims at now; none hides it.
  static engine::GameObject* CarrierTarget();
  static engine::GameObject* PlayerTarget();
  int Pulses() const { return _pulses; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnCarrierChanged(Character* carrier);

  engine::Tween _pulse;
  engine::EventToken _carrierToken = 0;
  int _pulses = 0;
  engine::Ref<engine::GameObject> _reportedCarrier;
};

}  // namespace game
