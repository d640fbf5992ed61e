/*
 * Wires the sound and privacy buttons and keeps the two sound icons in step with the mute switch.
 * The window holds no copy of that switch: the icons are set from it on opening and after each
 * press.
 */
#include "game/ui/SettingsWindow.h"

#include "core/managers/PrivacyManager.h"
#include "core/sound/SoundManager.h"
#include "game/ui/GameWindowServices.h"

namespace game {

using namespace windows;

void SettingsWindow::Init() {
  AddClick("SoundButton", [this] { OnSoundButtonClick(); });
  CheckSoundIcons();
  SetPartActive("PrivacyPolicyButton", true);
  AddClick("PrivacyPolicyButton", [this] { OnPrivacyPolicyButtonClick(); });
}

void SettingsWindow::CheckSoundIcons() {
  SetPartActive("SoundButton.EnabledIcon", !SoundMuted());
  SetPartActive("SoundButton.DisabledIcon", SoundMuted());
}

void SettingsWindow::OnSoundButtonClick() {
  // Music is not touched; the sound manager keeps the switch in the player's settings.
  if (core::SoundManager* sounds = core::SoundManager::Find()) sounds->SetSoundMuted(!sounds->GetSoundMuted());
  // Read back instead of assumed: without a sound manager the press changes nothing and the
  // enabled icon stays.
  CheckSoundIcons();
}

bool SettingsWindow::SoundMuted() const {
  core::SoundManager* sounds = core::SoundManager::Find();
  return sounds && sounds->GetSoundMuted();
}

void SettingsWindow::OnPrivacyPolicyButtonClick() {
  Registry().GetManager<core::PrivacyManager>()->OpenPrivacyPolicy();
}

}  // namespace game
