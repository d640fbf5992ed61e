#include "game/ui/SettingsWindow.h"

#include "core/managers/PrivacyManager.h"
#include "game/ui/GameWindowServices.h"

namespace game {

using namespace windows;

void SettingsWindow::Init() {
  OnClick("SoundButton", [this] { OnSoundButtonClick(); });
  CheckSoundIcons();
  SetPartActive("PrivacyPolicyButton", true);
  OnClick("PrivacyPolicyButton", [this] { OnPrivacyPolicyButtonClick(); });
}

void SettingsWindow::CheckSoundIcons() {
  SetPartActive("SoundButton.EnabledIcon", !SoundMuted());
  SetPartActive("SoundButton.DisabledIcon", SoundMuted());
}

void SettingsWindow::OnSoundButtonClick() {
  // SoundManager.SetSoundMuted(!GetSoundMuted()) comes with the audio issue.
  CheckSoundIcons();
}

void SettingsWindow::OnPrivacyPolicyButtonClick() {
  Registry().GetManager<core::PrivacyManager>()->OpenPrivacyPolicy();
}

}  // namespace game
