#include "game/ui/SettingsWindow.h"

namespace game {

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
  // PrivacyManager.OpenPrivacyPolicy() comes with the services.
}

}  // namespace game
