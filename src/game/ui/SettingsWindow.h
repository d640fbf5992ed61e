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
  // The sound manager's switch; sound is on without one.
  bool SoundMuted() const;
};

}  // namespace game
