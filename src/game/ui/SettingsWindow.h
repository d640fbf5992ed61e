#pragma once
#include "core/ui/BaseWindow.h"

namespace game {

// Sound switch and the privacy policy, over the main menu.
class SettingsWindow : public core::BaseWindow {
 public:
  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("SettingsWindow")); }

  void Init() override;
  void Destroy() override {}
  void CheckSoundIcons();
  void OnSoundButtonClick();
  void OnPrivacyPolicyButtonClick();

 private:
  // SoundManager.GetSoundMuted() with the audio issue; until then sound is on.
  bool SoundMuted() const { return false; }
};

}  // namespace game
