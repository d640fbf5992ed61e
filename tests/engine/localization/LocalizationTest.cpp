#include "engine/localization/Localization.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/localization/LocalizationParamsManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/TempDir.h"
#include "engine/scene/Resources.h"

using engine::Localization;
using nlohmann::json;

namespace {

// Sets environment variables for one scope and puts the old values back.
class EnvScope {
 public:
  void Set(const char* name, const char* value) {
    const char* old = getenv(name);
    _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvScope() {
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

json Table(const std::string& code, const std::string& name, json terms) {
  return json{{"language", name}, {"code", code}, {"terms", std::move(terms)}};
}

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::Clear();
    env.Set("LC_ALL", "en_US.UTF-8");
    ASSERT_TRUE(Localization::AddLanguage(
        Table("en", "English",
              {{"DefaultPlayerName", "Player"}, {"Result", "Place {[result_place]}"}, {"OnlyEnglish", "Hello"},
               {"Blank", "English blank"}}),
        "en"));
    ASSERT_TRUE(Localization::AddLanguage(
        Table("ru", "Russian", {{"DefaultPlayerName", "Игрок"}, {"Result", "Место {[result_place]}"}, {"Blank", ""}}),
        "ru"));
  }
  void TearDown() override { Localization::Clear(); }

  // A global parameters manager, the way the game's localization manager sets one up.
  engine::LocalizationParamsManager* GlobalParams() {
    auto* go = engine::GameObject::Create("Localization");
    auto* p = go->AddComponent<engine::LocalizationParamsManager>();
    p->IsGlobal = true;
    Localization::RegisterParamsManager(p);
    return p;
  }

  EnvScope env;
  engine::World world;
};

TEST(LocaleTest, PicksTheLocaleLanguageOrFallsBackToEnglish) {
  const std::vector<std::string> ours = {"en", "ru"};
  const std::vector<std::string> withRegions = {"en", "pt", "pt-BR"};
  struct Case {
    const char* locale;
    const std::vector<std::string>* available;
    const char* expected;
  };
  const Case cases[] = {
      {"ru_RU.UTF-8", &ours, "ru"},
      {"ru_UA.KOI8-U", &ours, "ru"},
      {"ru", &ours, "ru"},
      {"RU_ru.utf8", &ours, "ru"},
      {"ru_RU@latin", &ours, "ru"},
      {"de_DE", &ours, "en"},
      {"de_DE.UTF-8", &ours, "en"},
      {"en_GB.UTF-8", &ours, "en"},
      {"C", &ours, "en"},
      {"C.UTF-8", &ours, "en"},
      {"POSIX", &ours, "en"},
      {"", &ours, "en"},
      {"_RU", &ours, "en"},
      {"pt_BR.UTF-8", &withRegions, "pt-BR"},
      {"pt_PT.UTF-8", &withRegions, "pt"},
  };
  for (auto& c : cases)
    EXPECT_EQ(Localization::LanguageForLocale(c.locale, *c.available), c.expected) << "locale '" << c.locale << "'";
}

TEST(LocaleTest, SystemLocaleFollowsPosixPrecedence) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {"ru_RU.UTF-8", "de_DE", "fr_FR", "ru_RU.UTF-8"},
      {nullptr, "de_DE", "fr_FR", "de_DE"},
      {"", "de_DE", "fr_FR", "de_DE"},
      {"", "", "fr_FR", "fr_FR"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (auto& c : cases) {
    EnvScope env;
    env.Set("LC_ALL", c.lcAll);
    env.Set("LC_MESSAGES", c.lcMessages);
    env.Set("LANG", c.lang);
    EXPECT_EQ(Localization::SystemLocale(), c.expected);
  }
}

TEST(LocaleTest, FirstTablesLoadedChooseTheSystemLanguage) {
  struct Case {
    const char* locale;
    const char* expected;
  };
  for (auto c : {Case{"ru_RU.UTF-8", "ru"}, Case{"de_DE", "en"}, Case{"C", "en"}, Case{"", "en"}}) {
    EnvScope env;
    env.Set("LC_ALL", c.locale);
    Localization::Clear();
    Localization::AddLanguage(Table("en", "English", json::object()), "en");
    Localization::AddLanguage(Table("ru", "Russian", json::object()), "ru");
    EXPECT_EQ(Localization::CurrentLanguageCode(), c.expected) << c.locale;
  }
  Localization::Clear();
}

TEST(LocaleTest, WithoutAnEnglishTableAnyLoadedLanguageIsUsed) {
  EnvScope env;
  env.Set("LC_ALL", "de_DE");
  Localization::Clear();
  Localization::AddLanguage(Table("ru", "Russian", {{"Play", "Играть"}}), "ru");
  EXPECT_EQ(Localization::CurrentLanguageCode(), "ru");
  EXPECT_EQ(Localization::GetLocalizedText("Play"), "Играть");
  Localization::Clear();
}

TEST_F(LocalizationTest, TranslationIsTheCurrentLanguageOnly) {
  std::string out;
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  ASSERT_TRUE(Localization::GetTranslation("DefaultPlayerName", out));
  EXPECT_EQ(out, "Player");

  ASSERT_TRUE(Localization::SetCurrentLanguage("ru"));
  ASSERT_TRUE(Localization::GetTranslation("DefaultPlayerName", out));
  EXPECT_EQ(out, "Игрок");
  out = "untouched";
  EXPECT_FALSE(Localization::GetTranslation("OnlyEnglish", out));
  EXPECT_FALSE(Localization::GetTranslation("Blank", out)) << "an empty text is no translation";
  EXPECT_FALSE(Localization::GetTranslation("NoSuchTerm", out));
  EXPECT_EQ(out, "untouched");
}

TEST_F(LocalizationTest, TranslationLeavesParametersUnfilled) {
  GlobalParams()->SetParameter("result_place", "3");
  std::string out;
  ASSERT_TRUE(Localization::GetTranslation("Result", out));
  EXPECT_EQ(out, "Place {[result_place]}");
  EXPECT_EQ(Localization::GetLocalizedText("Result"), "Place 3");
}

TEST_F(LocalizationTest, LanguageIsSetByCodeOrName) {
  EXPECT_TRUE(Localization::SetCurrentLanguage("Russian"));
  EXPECT_EQ(Localization::CurrentLanguageCode(), "ru");
  EXPECT_TRUE(Localization::SetCurrentLanguage("en"));
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
  EXPECT_EQ(Localization::LanguageCodes(), (std::vector<std::string>{"en", "ru"}));
}

TEST_F(LocalizationTest, ShownTextFallsBackToEnglishThenToTheTerm) {
  Localization::SetCurrentLanguage("ru");
  std::vector<std::string> lines;
  int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  EXPECT_EQ(Localization::GetLocalizedText("DefaultPlayerName"), "Игрок");
  EXPECT_EQ(Localization::GetLocalizedText("OnlyEnglish"), "Hello");
  EXPECT_EQ(Localization::GetLocalizedText("Blank"), "English blank");
  EXPECT_EQ(Localization::GetLocalizedText("NoSuchTerm"), "NoSuchTerm");
  EXPECT_EQ(Localization::GetLocalizedText("NoSuchTerm"), "NoSuchTerm");
  engine::Log::RemoveSink(sink);
  EXPECT_EQ(lines.size(), 1u) << "a missing term is reported once";
}

TEST_F(LocalizationTest, ParametersAreSubstituted) {
  auto* params = GlobalParams();
  params->SetParameter("result_place", "3");
  params->SetParameter("result_reward_multiplier", "x2");
  params->SetParameter("loop", "{[result_place]}");
  params->SetParameter("", "empty-name");
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"Place {[result_place]}", "Place 3"},
      {"{[result_place]}{[result_reward_multiplier]}", "3x2"},
      {"{[result_place]} and {[result_place]}", "3 and 3"},
      {"Unknown {[nope]} stays", "Unknown {[nope]} stays"},
      {"Unclosed {[result_place", "Unclosed {[result_place"},
      {"Stray ]} and {[ marks", "Stray ]} and {[ marks"},
      {"Nested {[a {[result_place]}", "Nested {[a 3"},
      {"Not again {[loop]}", "Not again {[result_place]}"},
      {"{[]}", "empty-name"},
      {"Юникод {[result_place]} место", "Юникод 3 место"},
      {"", ""},
  };
  for (auto& c : cases) EXPECT_EQ(Localization::ApplyParameters(c.text), c.expected) << c.text;
}

TEST_F(LocalizationTest, OnlyEnabledGlobalManagersProvideParameters) {
  auto* global = GlobalParams();
  global->SetParameter("a", "global");

  auto* localGo = engine::GameObject::Create("Local");
  auto* local = localGo->AddComponent<engine::LocalizationParamsManager>();
  local->SetParameter("b", "local");
  EXPECT_EQ(Localization::ApplyParameters("{[a]} {[b]}"), "global {[b]}");

  // The first registered manager that knows a parameter wins.
  auto* second = GlobalParams();
  second->SetParameter("a", "second");
  second->SetParameter("c", "from second");
  EXPECT_EQ(Localization::ApplyParameters("{[a]} {[c]}"), "global from second");

  global->SetEnabled(false);
  EXPECT_EQ(Localization::ApplyParameters("{[a]}"), "second");
  global->SetEnabled(true);  // back at the end of the list
  EXPECT_EQ(Localization::ApplyParameters("{[a]}"), "second");

  engine::Object::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Localization::ApplyParameters("{[a]} {[c]}"), "global {[c]}");
}

TEST_F(LocalizationTest, MalformedTablesAreReportedAndSkipped) {
  std::vector<std::string> lines;
  int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  EXPECT_FALSE(Localization::AddLanguage(json::array(), "a.json"));
  EXPECT_FALSE(Localization::AddLanguage(json{{"language", "NoCode"}}, "b.json"));
  EXPECT_FALSE(Localization::AddLanguage(json{{"code", "de"}, {"terms", json::array()}}, "c.json"));
  EXPECT_TRUE(Localization::AddLanguage(json{{"code", "fr"}, {"terms", {{"Play", "Jouer"}, {"Bad", 3}}}}, "d.json"));
  engine::Log::RemoveSink(sink);
  EXPECT_EQ(lines.size(), 4u);
  for (auto* file : {"a.json", "b.json", "c.json", "d.json"})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(file) != std::string::npos; }))
        << file;
  EXPECT_FALSE(Localization::HasLanguage("de"));
  ASSERT_TRUE(Localization::SetCurrentLanguage("fr"));
  EXPECT_EQ(Localization::CurrentLanguage(), "fr") << "a table without a name is named by its code";
  std::string out;
  EXPECT_TRUE(Localization::GetTranslation("Play", out));
  EXPECT_FALSE(Localization::GetTranslation("Bad", out));
}

TEST_F(LocalizationTest, DirectoryLoadReadsEveryTableAndSkipsBrokenOnes) {
  testutil::TempDir dir;
  testutil::WriteFile(dir.File("en.json"), Table("en", "English", {{"Play", "Play"}}).dump());
  testutil::WriteFile(dir.File("ru.json"), Table("ru", "Russian", {{"Play", "Играть"}}).dump());
  testutil::WriteFile(dir.File("de.json"), "{\"code\": \"de\", \"terms\": {");
  testutil::WriteFile(dir.File("notes.txt"), "not a table");
  env.Set("LC_ALL", "ru_RU.UTF-8");
  std::vector<std::string> lines;
  int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  EXPECT_EQ(Localization::LoadDirectory(dir.path()), 2);
  engine::Log::RemoveSink(sink);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("de.json"), std::string::npos);
  EXPECT_EQ(Localization::LanguageCodes(), (std::vector<std::string>{"en", "ru"}));
  // The fixture's English was current and is still loaded, so the language stays.
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
  std::string out;
  EXPECT_FALSE(Localization::GetTranslation("DefaultPlayerName", out)) << "a load replaces the old tables";
}

TEST(LocalizationAssetsTest, ShippedTablesLoadAndAgree) {
  Localization::Clear();
  EnvScope env;
  env.Set("LC_ALL", "C");
  const std::string dir = engine::Resources::Root() + "/Localization";
  ASSERT_GE(Localization::LoadDirectory(dir), 2);
  std::string out;
  ASSERT_TRUE(Localization::GetTranslation("DefaultPlayerName", out));
  EXPECT_EQ(out, "Player");
  ASSERT_TRUE(Localization::SetCurrentLanguage("ru"));
  ASSERT_TRUE(Localization::GetTranslation("DefaultPlayerName", out));
  EXPECT_EQ(out, "Игрок");

  // Every table has the same terms as English, each translated, and keeps its keys sorted so
  // that additions merge cleanly.
  auto load = [&](const std::string& code) {
    return nlohmann::ordered_json::parse(testutil::ReadFile(dir + "/" + code + ".json"));
  };
  const auto en = load("en");
  for (auto& code : Localization::LanguageCodes()) {
    SCOPED_TRACE(code);
    const auto table = load(code);
    std::vector<std::string> keys, enKeys;
    for (auto& [k, v] : table["terms"].items()) {
      keys.push_back(k);
      EXPECT_FALSE(v.get<std::string>().empty()) << k;
    }
    for (auto& [k, v] : en["terms"].items()) enKeys.push_back(k);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    std::sort(enKeys.begin(), enKeys.end());
    EXPECT_EQ(keys, enKeys);
  }
  for (auto* term : {"DefaultPlayerName", "TarvoCore.Chests.Maintenance", "TarvoCore.Gif.Share.Wait", "Play",
                     "Shop", "Settings", "Next"})
    EXPECT_TRUE(en["terms"].contains(term)) << term;
  Localization::Clear();
}

}  // namespace
