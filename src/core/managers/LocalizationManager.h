#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class LocalizationParamsManager;
}

namespace core {

// The game's access point to translated texts: term lookup with a fallback, global parameters
// that localised texts embed, and the player's language. Until the player chooses one the game
// follows the system locale; a choice is kept in the player's settings and restored at start.
class LocalizationManager : public engine::Component, public IBaseManager {
 public:
  LocalizationManager();

  // The package's text in the current language, else in English (right-to-left fixed,
  // parameters left as written); else the built-in text; else `key` itself (reported once).
  std::string GetTranslation(const std::string& key) const;
  // Sets a global parameter and re-localises every text on screen.
  void SetParameter(const std::string& key, const std::string& value);

  // Switches every text on screen to `code` at once and keeps the choice (debounced flush, like
  // the sound settings). False, and nothing changed or stored, for a language without a table.
  bool SetLanguage(const std::string& code);
  // The code of the language shown ("en", "ru").
  std::string GetLanguage() const;

  engine::LocalizationParamsManager* ParamsManager() const { return _paramsManager.Get(); }

  void Start() override;

 protected:
  // Restores the stored language before any window shows a text.
  void Awake() override;

 private:
  void EnsureParamsManager();

  engine::Ref<engine::LocalizationParamsManager> _paramsManager;
  // Texts the code relies on, for when the term tables lack them.
  std::unordered_map<std::string, std::string> _baseTranslations;
  mutable std::unordered_set<std::string> _reportedMissing;
};

}  // namespace core
