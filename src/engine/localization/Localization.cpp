#include "engine/localization/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/localization/LocalizationParamsManager.h"
#include "engine/localization/Localize.h"
#include "engine/object/Ref.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

struct State {
  std::map<std::string, LanguageData> languages;  // by code
  std::string current;                            // code
  bool loaded = false;                            // tables loaded or added since Clear
  std::vector<Ref<LocalizationParamsManager>> params;
  std::vector<Ref<Localize>> texts;
  std::set<std::string> reportedMissing;  // "<code>/<term>", one log line each
};
State& S() {
  static State s;
  return s;
}

std::string Lower(std::string s) {
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const LanguageData* Find(const std::string& code) {
  auto it = S().languages.find(code);
  return it == S().languages.end() ? nullptr : &it->second;
}

bool Lookup(const LanguageData* lang, const std::string& term, std::string& out) {
  if (!lang) return false;
  auto it = lang->Terms.find(term);
  if (it == lang->Terms.end() || it->second.empty()) return false;
  out = it->second;
  return true;
}

// Keeps the current language if it is still loaded, else picks one from the system locale.
void ChooseLanguage() {
  auto& s = S();
  if (s.languages.empty()) {
    s.current.clear();
    return;
  }
  if (s.languages.count(s.current)) return;
  std::string code = Localization::LanguageForLocale(Localization::SystemLocale(), Localization::LanguageCodes());
  // With no English table either, any language beats showing raw terms.
  s.current = s.languages.count(code) ? code : s.languages.begin()->first;
}

template <class T>
void Prune(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace

int Localization::LoadDirectory(const std::string& dir) {
  auto& s = S();
  s.languages.clear();
  s.loaded = true;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (ec) Log::Error("Localization: cannot read " + dir + ": " + ec.message());
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      Log::Error("Localization: " + f.string() + ": malformed JSON");
      continue;
    }
    AddLanguage(j, f.string());
  }
  ChooseLanguage();
  return int(s.languages.size());
}

bool Localization::AddLanguage(const nlohmann::json& table, const std::string& source) {
  auto& s = S();
  s.loaded = true;
  if (!table.is_object() || !table.contains("code") || !table["code"].is_string() ||
      table["code"].get<std::string>().empty()) {
    Log::Error("Localization: " + source + ": expected an object with a \"code\"");
    return false;
  }
  LanguageData lang;
  lang.Code = table["code"].get<std::string>();
  lang.Name = table.contains("language") && table["language"].is_string() ? table["language"].get<std::string>()
                                                                           : lang.Code;
  if (table.contains("terms")) {
    const auto& terms = table["terms"];
    if (!terms.is_object()) {
      Log::Error("Localization: " + source + ": \"terms\" must be an object");
      return false;
    }
    for (auto it = terms.begin(); it != terms.end(); ++it) {
      if (!it.value().is_string()) {
        Log::Error("Localization: " + source + ": term " + it.key() + " is not a string");
        continue;
      }
      lang.Terms[it.key()] = it.value().get<std::string>();
    }
  }
  s.languages[lang.Code] = std::move(lang);
  ChooseLanguage();
  return true;
}

void Localization::EnsureLoaded() {
  if (S().loaded) return;
  LoadDirectory(Resources::Root() + "/Localization");
}

void Localization::Clear() {
  auto& s = S();
  s.languages.clear();
  s.current.clear();
  s.loaded = false;
  s.params.clear();
  s.texts.clear();
  s.reportedMissing.clear();
}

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
  for (auto& [c, lang] : s.languages)
    if (c == codeOrName || lang.Name == codeOrName) code = c;
  if (code.empty()) {
    Log::Warning("Localization: unknown language " + codeOrName);
    return false;
  }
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

bool Localization::GetTranslation(const std::string& term, std::string& out, bool fixForRTL) {
  EnsureLoaded();
  std::string text;
  if (!Lookup(Find(S().current), term, text)) return false;
  out = fixForRTL ? ApplyRTLFix(text) : text;
  return true;
}

std::string Localization::GetLocalizedText(const std::string& term) {
  EnsureLoaded();
  auto& s = S();
  std::string text;
  if (!Lookup(Find(s.current), term, text) && !Lookup(Find(FALLBACK_LANGUAGE), term, text)) {
    if (s.reportedMissing.insert(s.current + "/" + term).second)
      Log::Warning("Localization: no text for " + term + " in " + (s.current.empty() ? "any language" : s.current));
    text = term;
  }
  return ApplyRTLFix(ApplyParameters(text));
}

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

bool Localization::GetParameterValue(const std::string& name, std::string& out) {
  for (auto& m : S().params)
    if (m && m->GetParameterValue(name, out)) return true;
  return false;
}

void Localization::RegisterParamsManager(LocalizationParamsManager* manager) {
  auto& list = S().params;
  Prune(list);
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
  Prune(S().texts);
}

void Localization::RegisterLocalize(Localize* localize) {
  auto& list = S().texts;
  if (localize && std::find(list.begin(), list.end(), localize) == list.end()) list.emplace_back(localize);
}

void Localization::UnregisterLocalize(Localize* localize) {
  std::erase_if(S().texts, [localize](const Ref<Localize>& r) { return !r || r.Get() == localize; });
}

}  // namespace engine
