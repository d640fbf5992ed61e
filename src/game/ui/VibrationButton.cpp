/*
 * Subscribes to the button and the toggle on its own object, whichever exist, and sends each event
 * to VibroManager as one vibration.
 */
#include "game/ui/VibrationButton.h"

#include "core/managers/GameManager.h"
#include "core/vibro/VibroManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace game {

void VibrationButton::Start() {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.Subscribe(this, [this] { OnButtonClick(); });
  if (auto* toggle = GetComponent<engine::ui::Toggle>())
    toggle->onValueChanged.Subscribe(this, [this](bool value) { OnToggleClick(value); });
}

void VibrationButton::Vibrate() {
  // Needs a running game manager with a VibroManager; neither is tested for null.
  core::GameManager::instance()->GetManager<core::VibroManager>()->Vibrate(VibroType);
}

}  // namespace game
