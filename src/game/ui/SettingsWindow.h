#pragma once
#include <string>

#include "core/ui/BaseWindow.h"

namespace game {

// The player's switches over the main menu: sound effects, music, haptics and the language, and
// the privacy policy. Each switch lives in its own service (sound manager, haptics manager,
// localization manager), which keeps it in the player's settings; this window only shows and
// flips them.
class SettingsWindow : public core::BaseWindow {
 public:
  struct LanguageButton {
    const char* button;
    const char* code;
  };
  static constexpr LanguageButton LANGUAGES[] = {{"EnglishButton", "en"}, {"RussianButton", "ru"}};

  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("SettingsWindow")); }

  void Init() override;
  void Destroy() override {}
  void CheckSoundIcons();
  void CheckMusicIcons();
  void CheckHapticsIcons();
  // Marks the button of the language shown.
  void CheckLanguageButtons();
  void OnSoundButtonClick();
  void OnMusicButtonClick();
  void OnHapticsButtonClick();
  void OnLanguageButtonClick(const std::string& code);
  void OnPrivacyPolicyButtonClick();

 private:
  // Shows the button's "EnabledIcon" when on and its "DisabledIcon" when off.
  void ShowSwitch(const std::string& button, bool on);
  // The services' switches; each reads as on without its service.
  bool SoundMuted() const;
  bool MusicMuted() const;
  bool HapticsEnabled() const;
};

}  // namespace game
