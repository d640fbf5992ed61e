#pragma once
#include "core/vibro/VibroType.h"
#include "engine/object/Component.h"

namespace game {

// Haptic feedback for the button or toggle on its object: a click, or any change of the toggle,
// plays VibroType (when the player's haptics are on).
class VibrationButton : public engine::Component {
 public:
  core::VibroType VibroType = core::VibroType::NotificationSuccess;

  void OnButtonClick() { Vibrate(); }
  void OnToggleClick(bool /*value*/) { Vibrate(); }
  void Vibrate();

 protected:
  void Start() override;
};

}  // namespace game
