#pragma once
// The localization package: term tables per language, the current language, global parameters
// and re-localising every localised text.
//
// Tables: every *.json under assets/Localization (sub-folders included) is one part of one
// language's table; parts with the same code merge. A term defined by two parts keeps the text
// of the part loaded first (paths in sorted order) and is reported once.
//
// Language: until a language is chosen explicitly, the package follows the system locale, read
// once, the first time a language is needed: the locale's language when a table for it is
// loaded, else English, else any loaded language. Tables arriving later may change that choice
// (a Russian table loaded after the English one still wins on a Russian system).
//
// Global parameters: a term's text may embed "{[name]}"; Localize components replace it with the
// value of the global parameter `name` (set through a LocalizationParamsManager marked global).
// A placeholder whose parameter is not set stays as written. Values are inserted as they are:
// a value that itself contains "{[...]}" is not expanded again.
//
// Texts are UTF-8 and pass through byte for byte. Right-to-left fixing is the identity: every
// language we ship reads left to right; a right-to-left table would need its runs reordered in
// ApplyRTLFix before labels shape them.
//
// Main thread only.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/localization/LanguageData.h"

namespace engine {

class Localize;
class LocalizationParamsManager;

class Localization {
 public:
  static constexpr const char* FALLBACK_LANGUAGE = "en";

  // ---- term tables
  // Replaces the loaded tables with every <dir>/**/*.json; answers how many languages loaded.
  // A file that is not a table is one log line and is skipped.
  static int LoadDirectory(const std::string& dir);
  // Merges one table part into its language; one log line naming `source` and false when it is
  // malformed (a part whose only faults are non-string terms still loads, reported in one line).
  static bool AddLanguage(const nlohmann::json& table, const std::string& source);
  // Loads <assets>/Localization once, when nothing was loaded or added yet.
  static void EnsureLoaded();
  // Forgets tables, the current language (and the locale read), parameter managers and texts.
  static void Clear();
  static std::vector<std::string> LanguageCodes();  // sorted
  static bool HasLanguage(const std::string& code);

  // ---- current language
  // Name ("English") and code ("en"); empty when no table is loaded.
  static std::string CurrentLanguage();
  static std::string CurrentLanguageCode();
  // By code or name; stops following the system locale. Re-localises every text when the
  // language changes; false (and the language kept) for an unknown one.
  static bool SetCurrentLanguage(const std::string& codeOrName);
  // LC_ALL, then LC_MESSAGES, then LANG: the first one set and not empty ("" when none is).
  static std::string SystemLocale();
  // The table code for a POSIX locale such as "ru_RU.UTF-8": "ru-RU" or "ru" when available,
  // else the fallback language ("C", "POSIX" and "" take the fallback too).
  static std::string LanguageForLocale(const std::string& locale, const std::vector<std::string>& available);

  // ---- terms
  // The current language's text for `term`, without parameters; with `useFallback`, the
  // fallback language's text when the current language has none. False when there is none (an
  // empty text counts as none); `out` is then left alone.
  static bool GetTranslation(const std::string& term, std::string& out, bool fixForRTL = true,
                             bool useFallback = false);
  // What a Localize component shows: the current language's text, else the fallback
  // language's, else the term itself (reported once); then parameters and right-to-left fixing.
  static std::string GetLocalizedText(const std::string& term);
  static std::string ApplyRTLFix(const std::string& text) { return text; }

  // ---- global parameters
  // "{[name]}" replaced by the value of `name` in the global parameter managers (earlier
  // registered first).
  static std::string ApplyParameters(const std::string& text);
  static bool GetParameterValue(const std::string& name, std::string& out);
  static void RegisterParamsManager(LocalizationParamsManager* manager);
  static void UnregisterParamsManager(LocalizationParamsManager* manager);

  // ---- localised texts
  // Rewrites every enabled Localize component's text (disabled ones catch up when enabled).
  static void LocalizeAll();
  static void RegisterLocalize(Localize* localize);
  static void UnregisterLocalize(Localize* localize);
};

}  // namespace engine
