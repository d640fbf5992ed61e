/*
 * Turns JSON term tables into the text that labels show, with one process-wide State behind the
 * static methods. Table parts pass through ReadTable and AddPart into per-language maps;
 * ChooseLanguage then settles the current code and LocalizeAll has the registered texts rewrite
 * themselves. A lookup goes the other way: current language, fallback language, then the term
 * itself, with parameters filled in last. Public queries call EnsureLoaded first, so the first one
 * may load the default directory and re-localise texts as a side effect. Nothing here locks, so
 * calls must stay on one thread.
 */
#include "engine/localization/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "engine/localization/LocalizationParamsManager.h"
#include "engine/localization/Localize.h"
#include "engine/object/Ref.h"
#include "engine/platform/BoundedJson.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

struct State {
  // The map keeps codes sorted, and its entries stay put when others are added, so references into
  // it survive a merge; clearing it ends them.
  std::map<std::string, LanguageData> languages;  // by code
  // Empty means no language. That cannot clash with a real table, because AddPart rejects an empty
  // code.
  std::string current;                            // code
  bool loaded = false;                            // tables loaded or added since Clear
  bool followLocale = true;                       // no language chosen explicitly
  std::optional<std::string> locale;              // the system locale, read once
  std::vector<Ref<LocalizationParamsManager>> params;
  std::vector<Ref<Localize>> texts;
  std::set<std::string> reportedMissing;  // "<code>/<term>", one log line each
};
// Built on first call, so it does not depend on the initialisation order of other static objects.
State& S() {
  static State s;
  return s;
}

std::string Lower(std::string s) {
  // The cast matters: std::tolower is undefined for negative values, which a plain char may hold
  // for non-ASCII bytes.
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const LanguageData* Find(const std::string& code) {
  auto it = S().languages.find(code);
  return it == S().languages.end() ? nullptr : &it->second;
}

// An empty text counts as missing, so a term left blank in a table still reaches the fallback
// language. `out` is written on success only.
bool Lookup(const LanguageData* lang, const std::string& term, std::string& out) {
  if (!lang) return false;
  auto it = lang->Terms.find(term);
  if (it == lang->Terms.end() || it->second.empty()) return false;
  out = it->second;
  return true;
}

// Follows the system locale until a language is set explicitly; an explicit language that is
// no longer loaded hands the choice back to the locale.
void ChooseLanguage() {
  auto& s = S();
  if (s.languages.empty()) {
    s.current.clear();
    return;
  }
  // An explicit choice survives a reload as long as its code is still loaded.
  if (!s.followLocale && s.languages.count(s.current)) return;
  s.followLocale = true;
  // Read once: the language must not flip because a variable changed between two loads.
  if (!s.locale) s.locale = Localization::SystemLocale();
  std::string code = Localization::LanguageForLocale(*s.locale, Localization::LanguageCodes());
  // LanguageForLocale may answer the fallback code without a table for it, so the result has to be
  // checked here.
  if (s.languages.count(code)) {
    s.current = code;
  } else if (!s.languages.count(s.current)) {
    // No table for the locale and none for English (a broken en.json): the built-in English
    // texts stand, never another language the player did not choose.
    s.current.clear();
  }
}

template <class T>
void Prune(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

// Gives nullopt after logging, so the caller can skip one bad file and go on with the rest.
std::optional<nlohmann::json> ReadTable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Localization: " + file.string() + ": cannot be read");
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  nlohmann::json table = BoundedJson::Parse(text, &why);
  if (!table.is_discarded()) return table;
  Log::Error("Localization: " + file.string() + ": " + why);
  return std::nullopt;
}

// Merges one table part; false (one log line) when it is not a table at all.
bool AddPart(const nlohmann::json& table, const std::string& source) {
  auto& s = S();
  // Set before validation: even a rejected table counts as loading, and a later EnsureLoaded will
  // not read the default directory.
  s.loaded = true;
  // The order of these tests matters: `table` is const, and operator[] on a const JSON object
  // requires that the key exists.
  if (!table.is_object() || !table.contains("code") || !table["code"].is_string() ||
      table["code"].get<std::string>().empty()) {
    Log::Error("Localization: " + source + ": expected an object with a \"code\"");
    return false;
  }
  if (table.contains("terms") && !table["terms"].is_object()) {
    Log::Error("Localization: " + source + ": \"terms\" must be an object");
    return false;
  }
  const std::string code = table["code"].get<std::string>();
  auto [it, added] = s.languages.try_emplace(code);
  LanguageData& lang = it->second;
  if (added) lang.Code = lang.Name = code;
  // The name still equals the code until a part supplies one, so the first part to name the
  // language wins and later names are ignored.
  if (table.contains("language") && table["language"].is_string() && lang.Name == code)
    lang.Name = table["language"].get<std::string>();

  std::vector<std::string> notText, twice;
  if (table.contains("terms")) {
    for (auto term = table["terms"].begin(); term != table["terms"].end(); ++term) {
      // Tested before the source is recorded, so a non-text value does not claim the term and a
      // later part can still define it.
      if (!term.value().is_string()) {
        notText.push_back(term.key());
        continue;
      }
      auto [src, fresh] = lang.Sources.try_emplace(term.key(), source);
      // Only a different source is a conflict. Adding a table again under the same source name
      // passes this test and overwrites its earlier texts.
      if (!fresh && src->second != source) {
        twice.push_back(term.key() + " (kept from " + src->second + ")");
        continue;
      }
      lang.Terms[term.key()] = term.value().get<std::string>();
    }
  }
  auto join = [](const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
  };
  if (!notText.empty()) Log::Error("Localization: " + source + ": terms that are not text: " + join(notText));
  if (!twice.empty()) Log::Warning("Localization: " + source + ": terms defined twice: " + join(twice));
  return true;
}

}  // namespace

int Localization::LoadDirectory(const std::string& dir) {
  auto& s = S();
  s.languages.clear();
  // Must be set before LocalizeAll, whose labels may ask for text and so call EnsureLoaded;
  // otherwise loading would start again from within itself.
  s.loaded = true;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
  // An iteration error ends the walk, but files found up to then are still loaded.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  if (ec) Log::Error("Localization: cannot read " + dir + ": " + ec.message());
  // Directory order is unspecified. Sorting makes it repeatable which file keeps a term defined
  // twice: a.json wins over b.json.
  std::sort(files.begin(), files.end());
  for (auto& f : files)
    if (auto table = ReadTable(f)) AddPart(*table, f.string());
  ChooseLanguage();
  LocalizeAll();
  return int(s.languages.size());
}

bool Localization::AddLanguage(const nlohmann::json& table, const std::string& source) {
  if (!AddPart(table, source)) return false;
  ChooseLanguage();
  LocalizeAll();
  return true;
}

void Localization::EnsureLoaded() {
  if (S().loaded) return;
  LoadDirectory(Resources::Root() + "/Localization");
}

// Also drops every registration and resets the loaded flag, so the next query that calls
// EnsureLoaded reads the default directory again.
void Localization::Clear() { S() = State(); }

// Does not call EnsureLoaded; ChooseLanguage uses it in the middle of a load.
std::vector<std::string> Localization::LanguageCodes() {
  std::vector<std::string> out;
  for (auto& [code, lang] : S().languages) out.push_back(code);
  return out;
}

bool Localization::HasLanguage(const std::string& code) {
  EnsureLoaded();
  return Find(code) != nullptr;
}

std::string Localization::CurrentLanguage() {
  EnsureLoaded();
  auto* lang = Find(S().current);
  return lang ? lang->Name : std::string();
}

std::string Localization::CurrentLanguageCode() {
  EnsureLoaded();
  return S().current;
}

bool Localization::SetCurrentLanguage(const std::string& codeOrName) {
  EnsureLoaded();
  auto& s = S();
  std::string code;
  if (s.languages.count(codeOrName)) code = codeOrName;
  // A code match takes precedence over names; if two languages share a name, the lowest code wins.
  for (auto& [c, lang] : s.languages)
    if (code.empty() && lang.Name == codeOrName) code = c;
  if (code.empty()) {
    Log::Warning("Localization: unknown language " + codeOrName);
    return false;
  }
  // Done even when the code is already current: choosing the language in use pins it against later
  // locale-based changes.
  s.followLocale = false;
  if (code != s.current) {
    s.current = code;
    LocalizeAll();
  }
  return true;
}

std::string Localization::SystemLocale() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && v[0] != '\0') return v;
  }
  return "";
}

std::string Localization::LanguageForLocale(const std::string& locale, const std::vector<std::string>& available) {
  // language[_territory][.codeset][@modifier]
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  // For "ru_RU.UTF-8" the name is "ru_RU", so language and territory are both "ru"; "ru-ru" is
  // tried first, then "ru". Matching ignores case, but the answer keeps the table's own spelling.
  std::string language = Lower(name.substr(0, name.find('_')));
  std::string territory = name.find('_') == std::string::npos ? "" : Lower(name.substr(name.find('_') + 1));
  auto pick = [&](const std::string& wanted) -> std::string {
    for (auto& code : available)
      if (Lower(code) == wanted) return code;
    return "";
  };
  if (!language.empty() && language != "c" && language != "posix") {
    if (!territory.empty())
      if (auto code = pick(language + "-" + territory); !code.empty()) return code;
    if (auto code = pick(language); !code.empty()) return code;
  }
  return FALLBACK_LANGUAGE;
}

bool Localization::GetTranslation(const std::string& term, std::string& out, bool fixForRTL, bool useFallback) {
  EnsureLoaded();
  std::string text;
  if (!Lookup(Find(S().current), term, text) && !(useFallback && Lookup(Find(FALLBACK_LANGUAGE), term, text)))
    return false;
  out = fixForRTL ? ApplyRTLFix(text) : text;
  return true;
}

std::string Localization::GetLocalizedText(const std::string& term) {
  EnsureLoaded();
  auto& s = S();
  std::string text;
  if (!Lookup(Find(s.current), term, text) && !Lookup(Find(FALLBACK_LANGUAGE), term, text)) {
    // The key includes the language, so a term missing in two languages is logged once for each.
    if (s.reportedMissing.insert(s.current + "/" + term).second)
      Log::Warning("Localization: no text for " + term + " in " + (s.current.empty() ? "any language" : s.current));
    text = term;
  }
  return ApplyRTLFix(ApplyParameters(text));
}

// In "Hi {[name]}!" the open is at 3 and the close at 9, so the name is the 4 characters from 5,
// and scanning resumes at 11. Values go to `out`, never back into `text`, which is why they are
// not expanded again.
std::string Localization::ApplyParameters(const std::string& text) {
  static constexpr std::string_view OPEN = "{[", CLOSE = "]}";
  std::string out;
  size_t pos = 0;
  for (;;) {
    size_t open = text.find(OPEN, pos);
    if (open == std::string::npos) break;
    size_t close = text.find(CLOSE, open + OPEN.size());
    if (close == std::string::npos) break;
    std::string value;
    // A second "{[" before the close means the first one was plain text.
    size_t inner = text.find(OPEN, open + OPEN.size());
    if (inner != std::string::npos && inner < close) {
      out.append(text, pos, inner - pos);
      // For "{[a {[b]}" this emits "{[a " and restarts at 4, where "b" is then looked up. `pos`
      // moves forward on each pass, so the loop ends.
      pos = inner;
      continue;
    }
    out.append(text, pos, open - pos);
    if (GetParameterValue(text.substr(open + OPEN.size(), close - open - OPEN.size()), value))
      out += value;
    else
      out.append(text, open, close + CLOSE.size() - open);
    pos = close + CLOSE.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

// The first manager that knows the name wins, in registration order; references whose object is
// gone are skipped.
bool Localization::GetParameterValue(const std::string& name, std::string& out) {
  for (auto& m : S().params)
    if (m && m->GetParameterValue(name, out)) return true;
  return false;
}

void Localization::RegisterParamsManager(LocalizationParamsManager* manager) {
  auto& list = S().params;
  Prune(list);
  // Registering twice has no effect and keeps the original place, and with it the manager's
  // precedence.
  if (manager && std::find(list.begin(), list.end(), manager) == list.end()) list.emplace_back(manager);
}

void Localization::UnregisterParamsManager(LocalizationParamsManager* manager) {
  auto& list = S().params;
  std::erase_if(list, [manager](const Ref<LocalizationParamsManager>& r) { return !r || r.Get() == manager; });
}

void Localization::LocalizeAll() {
  // A copy: a label's text change may enable or disable other texts.
  auto texts = S().texts;
  for (auto& t : texts)
    if (t && t->isActiveAndEnabled()) t->OnLocalize();
  // Prunes the live list, not the copy, since callbacks may have registered or removed texts
  // meanwhile. Texts registered during the loop are not visited by it.
  Prune(S().texts);
}

void Localization::RegisterLocalize(Localize* localize) {
  auto& list = S().texts;
  if (localize && std::find(list.begin(), list.end(), localize) == list.end()) list.emplace_back(localize);
}

void Localization::UnregisterLocalize(Localize* localize) {
  // Removes dead references along with the given one.
  std::erase_if(S().texts, [localize](const Ref<Localize>& r) { return !r || r.Get() == localize; });
}

}  // namespace engine
