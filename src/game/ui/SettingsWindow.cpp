/*
 * Shows and flips the player's settings without keeping a copy of them. Each click changes the
 * value in its service, then the matching Check method reads it back and redraws the icons or
 * language marks. Init wires the buttons and runs the same Check methods once for the first
 * drawing. Sound, music, haptics and language tolerate a missing service: the click then changes
 * nothing.
 */
#include "game/ui/SettingsWindow.h"

#include "core/managers/LocalizationManager.h"
#include "core/managers/PrivacyManager.h"
#include "core/sound/SoundManager.h"
#include "core/vibro/VibroManager.h"
#include "game/ui/GameWindowServices.h"

namespace game {

using namespace windows;

namespace {
// A service of the registry, or none (a window shown by itself in a test or a tool).
template <class Manager>
Manager* Optional() {
  // HasManager is asked first, so a missing service comes back as null and each caller chooses its
  // own fallback.
  core::GameManager& registry = Registry();
  return registry.HasManager<Manager>() ? registry.GetManager<Manager>() : nullptr;
}
}  // namespace

void SettingsWindow::Init() {
  AddClick("SoundButton", [this] { OnSoundButtonClick(); });
  AddClick("MusicButton", [this] { OnMusicButtonClick(); });
  AddClick("HapticsButton", [this] { OnHapticsButtonClick(); });
  for (const LanguageButton& language : LANGUAGES) {
    // The handler captures its own copy of the code, as it runs long after this loop has ended.
    const std::string code = language.code;
    AddClick(language.button, [this, code] { OnLanguageButtonClick(code); });
  }
  // The icons must be set here once, since after this they are redrawn only by clicks.
  CheckSoundIcons();
  CheckMusicIcons();
  CheckHapticsIcons();
  CheckLanguageButtons();
  SetPartActive("PrivacyPolicyButton", true);
  AddClick("PrivacyPolicyButton", [this] { OnPrivacyPolicyButtonClick(); });
}

// Both icons are set on every call, so exactly one is meant to show: "SoundButton" with on = false
// hides "SoundButton.EnabledIcon" and shows "SoundButton.DisabledIcon".
void SettingsWindow::ShowSwitch(const std::string& button, bool on) {
  SetPartActive(button + ".EnabledIcon", on);
  SetPartActive(button + ".DisabledIcon", !on);
}

// Sound and music are stored as muted and so are inverted here; haptics is stored as enabled and
// passes straight through.
void SettingsWindow::CheckSoundIcons() { ShowSwitch("SoundButton", !SoundMuted()); }
void SettingsWindow::CheckMusicIcons() { ShowSwitch("MusicButton", !MusicMuted()); }
void SettingsWindow::CheckHapticsIcons() { ShowSwitch("HapticsButton", HapticsEnabled()); }

void SettingsWindow::CheckLanguageButtons() {
  const auto* localization = Optional<core::LocalizationManager>();
  const std::string shown = localization ? localization->GetLanguage() : "";
  // Every button is written, not just the chosen one, so the old mark goes away: with "ru" shown,
  // RussianButton is marked and EnglishButton is cleared.
  for (const LanguageButton& language : LANGUAGES)
    SetPartActive(std::string(language.button) + ".Selected", shown == language.code);
}

void SettingsWindow::OnSoundButtonClick() {
  // Music has its own switch; the sound manager keeps both in the player's settings.
  if (core::SoundManager* sounds = core::SoundManager::Find()) sounds->SetSoundMuted(!sounds->GetSoundMuted());
  // Redrawn from the service's value, not from an assumed flip, so the icon stays as it was when
  // there is no sound manager.
  CheckSoundIcons();
}

void SettingsWindow::OnMusicButtonClick() {
  if (core::SoundManager* sounds = core::SoundManager::Find()) sounds->SetMusicMuted(!sounds->GetMusicMuted());
  CheckMusicIcons();
}

void SettingsWindow::OnHapticsButtonClick() {
  if (auto* haptics = Optional<core::VibroManager>()) haptics->SetEnabled(!haptics->Enabled());
  CheckHapticsIcons();
}

void SettingsWindow::OnLanguageButtonClick(const std::string& code) {
  // Every localised text on screen, this window's and those beneath it, changes at once.
  if (auto* localization = Optional<core::LocalizationManager>()) localization->SetLanguage(code);
  CheckLanguageButtons();
}

bool SettingsWindow::SoundMuted() const {
  core::SoundManager* sounds = core::SoundManager::Find();
  // No manager gives false, meaning not muted, which ShowSwitch then draws as on.
  return sounds && sounds->GetSoundMuted();
}

bool SettingsWindow::MusicMuted() const {
  core::SoundManager* sounds = core::SoundManager::Find();
  return sounds && sounds->GetMusicMuted();
}

bool SettingsWindow::HapticsEnabled() const {
  const auto* haptics = Optional<core::VibroManager>();
  // The test is the reverse of the muted ones because the value is: a missing service has to give
  // true to read as on.
  return !haptics || haptics->Enabled();
}

void SettingsWindow::OnPrivacyPolicyButtonClick() {
  Registry().GetManager<core::PrivacyManager>()->OpenPrivacyPolicy();
}

}  // namespace game
