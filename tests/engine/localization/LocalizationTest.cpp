/*
 * Exercises the static Localization store: choosing a language from the POSIX locale, looking
 * terms up with and without the English fallback, filling {[name]} parameters, merging table
 * parts, and finally the tables and templates shipped as assets. Tables, current language and
 * remembered locale are process-wide, so tests start from Localization::Clear() and set LC_ALL
 * through an EnvScope before the first table is loaded, because that load is when the locale is
 * read. LocalizationTest does this in SetUp with a small English and Russian pair; the plain TESTs
 * do it by hand and clear again at the end. Log sinks count the messages, since how often a
 * problem is reported is part of what is tested.
 */
#include "engine/localization/Localization.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/localization/LocalizationParamsManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/TempDir.h"
#include "engine/scene/Resources.h"
#include "support/LogCapture.h"

using engine::Localization;
using nlohmann::json;

namespace {

// Sets environment variables for one scope and puts the old values back.
class EnvScope {
 public:
  // A null value unsets the variable. The old value is copied into a std::string before setenv or
  // unsetenv runs, because the pointer from getenv may not survive a change to the environment.
  void Set(const char* name, const char* value) {
    const char* old = getenv(name);
    _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvScope() {
    // Restores newest first, so a name set twice in one scope ends at its oldest value. With
    // LC_ALL set to ru_RU.UTF-8 and then en_US.UTF-8, the first step back gives ru_RU.UTF-8 and
    // the second gives what the process started with.
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  // Name and previous value in order of the Set calls; nullopt means the variable did not exist,
  // which is different from existing with an empty value.
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// Builds a table in the shape AddLanguage takes. A braced list of string-and-value pairs passed as
// terms becomes a JSON object, so callers can write {{"Play", "Play"}}; a table with no terms
// needs json::object() spelled out.
json Table(const std::string& code, const std::string& name, json terms) {
  return json{{"language", name}, {"code", code}, {"terms", std::move(terms)}};
}

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing first drops the locale remembered from an earlier test, so the LC_ALL set next is
    // the one the first AddLanguage sees and English becomes current whatever the machine's own
    // locale is.
    Localization::Clear();
    env.Set("LC_ALL", "en_US.UTF-8");
    ASSERT_TRUE(Localization::AddLanguage(Table("en", "English",
                                                {{"DefaultPlayerName", "Player"},
                                                 {"Result", "Place {[result_place]}"},
                                                 {"OnlyEnglish", "Hello"},
                                                 {"Blank", "English blank"}}),
                                          "en"));
    // Russian differs from English in two ways the fallback tests rely on: OnlyEnglish is absent,
    // and Blank is present without text. The source names "en" and "ru" matter too, as
    // TablePartsMergeByLanguage loads again under "ru".
    ASSERT_TRUE(Localization::AddLanguage(
        Table("ru", "Russian", {{"DefaultPlayerName", "Игрок"}, {"Result", "Место {[result_place]}"}, {"Blank", ""}}),
        "ru"));
  }
  // Runs before the fixture's members are destroyed, so the store is emptied while the world and
  // the environment override still exist.
  void TearDown() override { Localization::Clear(); }

  // A global parameters manager, the way the game's localization manager sets one up.
  engine::LocalizationParamsManager* GlobalParams() {
    // Each call makes a new object and manager, so calling this twice in a test gives two managers
    // in registration order. The returned pointer belongs to its game object and dies with it.
    auto* go = engine::GameObject::Create("Localization");
    auto* p = go->AddComponent<engine::LocalizationParamsManager>();
    p->IsGlobal = true;
    Localization::RegisterParamsManager(p);
    return p;
  }

  // Declared before world and so destroyed after it: the environment is put back last.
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
  // Codeset, modifier and letter case are ignored. A region counts when a table exists for it:
  // pt_BR.UTF-8 becomes pt-BR and matches exactly, while pt_PT.UTF-8 finds no pt-PT and drops to
  // pt. A locale without a language part, such as _RU, or with an unknown one, such as de_DE,
  // gives en.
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
  // The order is LC_ALL, then LC_MESSAGES, then LANG. A nullptr here unsets the variable, so in
  // the second row LC_MESSAGES decides and de_DE wins over fr_FR.
  const Case cases[] = {
      {"ru_RU.UTF-8", "de_DE", "fr_FR", "ru_RU.UTF-8"},
      {nullptr, "de_DE", "fr_FR", "de_DE"},
      {"", "de_DE", "fr_FR", "de_DE"},
      {"", "", "fr_FR", "fr_FR"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (auto& c : cases) {
    // Made inside the loop so that the variables are restored after each row and no row inherits
    // values from the one before.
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
    bool englishFirst;
    const char* expected;
  };
  // Both load orders have to end in the same language. For ru_RU.UTF-8 with English first, English
  // can stand only until the Russian table arrives; for de_DE with Russian first, the later
  // English table has to take over.
  const Case cases[] = {
      {"ru_RU.UTF-8", true, "ru"}, {"ru_RU.UTF-8", false, "ru"}, {"de_DE", true, "en"},
      {"de_DE", false, "en"},      {"C", false, "en"},           {"", true, "en"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + (c.englishFirst ? ", English first" : ", Russian first"));
    EnvScope env;
    env.Set("LC_ALL", c.locale);
    // Without this the second row would keep the locale and tables of the first, as the locale is
    // read once per Clear.
    Localization::Clear();
    const json en = Table("en", "English", json::object()), ru = Table("ru", "Russian", json::object());
    Localization::AddLanguage(c.englishFirst ? en : ru, "first");
    Localization::AddLanguage(c.englishFirst ? ru : en, "second");
    EXPECT_EQ(Localization::CurrentLanguageCode(), c.expected);
  }
  // A plain TEST has no TearDown, so the last row's tables are dropped here before another test
  // runs.
  Localization::Clear();
}

TEST(LocaleTest, LocaleIsReadOnceAndAnExplicitChoiceSticks) {
  EnvScope env;
  env.Set("LC_ALL", "ru_RU.UTF-8");
  Localization::Clear();
  Localization::AddLanguage(Table("en", "English", json::object()), "en");
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en") << "no Russian table yet";

  // A changed variable does not flip the language on the next load.
  env.Set("LC_ALL", "en_US.UTF-8");
  // The remembered ru_RU.UTF-8 still decides, although LC_ALL now says en_US.UTF-8: the Russian
  // table that was missing at the first load is picked up as soon as it exists.
  Localization::AddLanguage(Table("ru", "Russian", json::object()), "ru");
  EXPECT_EQ(Localization::CurrentLanguageCode(), "ru");

  ASSERT_TRUE(Localization::SetCurrentLanguage("en"));
  // Loads Russian again under a new source name. The remembered locale would favour ru at this
  // point, so the check below shows that SetCurrentLanguage outranks it.
  Localization::AddLanguage(Table("ru", "Russian", {{"Play", "Играть"}}), "ru-more");
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en") << "the player's choice outlives later tables";
  Localization::Clear();
}

// A broken en.json must not hand the player a language nobody chose: the game's built-in English
// texts stand until an English table arrives.
TEST(LocaleTest, WithoutAnEnglishTableNoOtherLanguageIsChosen) {
  EnvScope env;
  env.Set("LC_ALL", "de_DE");
  Localization::Clear();
  Localization::AddLanguage(Table("ru", "Russian", {{"Play", "Играть"}}), "ru");
  EXPECT_EQ(Localization::CurrentLanguageCode(), "");
  std::string text;
  // The Russian table does hold Play, but with no current language the lookup must fail and not
  // borrow from whichever table happens to be loaded.
  EXPECT_FALSE(Localization::GetTranslation("Play", text)) << text;
  Localization::AddLanguage(Table("en", "English", {{"Play", "Play"}}), "en");
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en") << "English is the fallback once it arrives";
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
  // A marker value: a failed lookup must return false and leave the output string as it was, so
  // callers can preset a default. It is checked after three failures in a row.
  out = "untouched";
  EXPECT_FALSE(Localization::GetTranslation("OnlyEnglish", out));
  EXPECT_FALSE(Localization::GetTranslation("Blank", out)) << "an empty text is no translation";
  EXPECT_FALSE(Localization::GetTranslation("NoSuchTerm", out));
  EXPECT_EQ(out, "untouched");

  // Asked for, English fills the gaps of the current language.
  ASSERT_TRUE(Localization::GetTranslation("OnlyEnglish", out, true, /*useFallback=*/true));
  EXPECT_EQ(out, "Hello");
  ASSERT_TRUE(Localization::GetTranslation("Blank", out, true, true));
  EXPECT_EQ(out, "English blank");
  // The fallback must not override a term the current language has, hence the Russian text here.
  ASSERT_TRUE(Localization::GetTranslation("DefaultPlayerName", out, true, true));
  EXPECT_EQ(out, "Игрок");
  out = "untouched";
  EXPECT_FALSE(Localization::GetTranslation("NoSuchTerm", out, true, true));
  EXPECT_EQ(out, "untouched");
}

TEST_F(LocalizationTest, TranslationLeavesParametersUnfilled) {
  GlobalParams()->SetParameter("result_place", "3");
  std::string out;
  // GetTranslation hands back the raw template even though a registered manager knows the
  // parameter; substitution belongs to GetLocalizedText.
  ASSERT_TRUE(Localization::GetTranslation("Result", out));
  EXPECT_EQ(out, "Place {[result_place]}");
  EXPECT_EQ(Localization::GetLocalizedText("Result"), "Place 3");
}

TEST_F(LocalizationTest, LanguageIsSetByCodeOrName) {
  EXPECT_TRUE(Localization::SetCurrentLanguage("Russian"));
  EXPECT_EQ(Localization::CurrentLanguageCode(), "ru");
  EXPECT_TRUE(Localization::SetCurrentLanguage("en"));
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  // A refused language must leave the current one in place, which the next line checks.
  EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
  EXPECT_EQ(Localization::LanguageCodes(), (std::vector<std::string>{"en", "ru"}));
}

TEST_F(LocalizationTest, ShownTextFallsBackToEnglishThenToTheTerm) {
  Localization::SetCurrentLanguage("ru");
  std::vector<std::string> lines;
  // The sink captures a local vector by reference, so it has to be removed before the test
  // returns; otherwise later log lines would write into a dead object.
  int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  EXPECT_EQ(Localization::GetLocalizedText("DefaultPlayerName"), "Игрок");
  EXPECT_EQ(Localization::GetLocalizedText("OnlyEnglish"), "Hello");
  EXPECT_EQ(Localization::GetLocalizedText("Blank"), "English blank");
  EXPECT_EQ(Localization::GetLocalizedText("NoSuchTerm"), "NoSuchTerm");
  EXPECT_EQ(Localization::GetLocalizedText("NoSuchTerm"), "NoSuchTerm");
  engine::Log::RemoveSink(sink);
  // Five lookups produce one line: the repeated NoSuchTerm adds no second message, and falling
  // back to English for OnlyEnglish and Blank is not reported at all.
  EXPECT_EQ(lines.size(), 1u) << "a missing term is reported once";
}

TEST_F(LocalizationTest, ParametersAreSubstituted) {
  auto* params = GlobalParams();
  params->SetParameter("result_place", "3");
  params->SetParameter("result_reward_multiplier", "x2");
  // A value that itself looks like a parameter. The text it yields must stay {[result_place]},
  // since inserted values are not scanned again; this also keeps a parameter that names itself
  // from expanding forever.
  params->SetParameter("loop", "{[result_place]}");
  params->SetParameter("", "empty-name");
  struct Case {
    const char* text;
    const char* expected;
  };
  // Unknown and unclosed markers stay as written. In the nested row the closing mark pairs with
  // the nearest opening one, so {[result_place]} becomes 3 and the outer "{[a " remains plain
  // text. A closing mark that comes before any opening one pairs with nothing.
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

  // This manager is neither marked global nor registered, so its parameter b must stay unfilled.
  auto* localGo = engine::GameObject::Create("Local");
  auto* local = localGo->AddComponent<engine::LocalizationParamsManager>();
  local->SetParameter("b", "local");
  EXPECT_EQ(Localization::ApplyParameters("{[a]} {[b]}"), "global {[b]}");

  // The first registered manager that knows a parameter wins.
  auto* second = GlobalParams();
  second->SetParameter("a", "second");
  second->SetParameter("c", "from second");
  // Both managers know a, and the earlier one answers; c is unknown to the first, so the search
  // goes on to the second.
  EXPECT_EQ(Localization::ApplyParameters("{[a]} {[c]}"), "global from second");

  // Disabling takes the manager out of the search and enabling appends it again, so it loses its
  // first place: a stays "second" even after global is back.
  global->SetEnabled(false);
  EXPECT_EQ(Localization::ApplyParameters("{[a]}"), "second");
  global->SetEnabled(true);  // back at the end of the list
  EXPECT_EQ(Localization::ApplyParameters("{[a]}"), "second");

  // Destroyed at once, because this test never ticks the world. With second gone, a comes from
  // global again and c has no provider left.
  engine::Object::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Localization::ApplyParameters("{[a]} {[c]}"), "global {[c]}");
}

TEST_F(LocalizationTest, MalformedTablesAreReportedAndSkipped) {
  std::vector<std::string> lines;
  int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  // Three tables are refused whole: one is not an object, one has no code, one has an array for
  // its terms. The fourth is accepted with Play kept and its three non-string terms dropped.
  EXPECT_FALSE(Localization::AddLanguage(json::array(), "a.json"));
  EXPECT_FALSE(Localization::AddLanguage(json{{"language", "NoCode"}}, "b.json"));
  EXPECT_FALSE(Localization::AddLanguage(json{{"code", "de"}, {"terms", json::array()}}, "c.json"));
  EXPECT_TRUE(Localization::AddLanguage(
      json{{"code", "fr"}, {"terms", {{"Play", "Jouer"}, {"Bad", 3}, {"Worse", nullptr}, {"Worst", {{"a", "b"}}}}}},
      "d.json"));
  engine::Log::RemoveSink(sink);
  // Three refusals plus a single line for d.json, so its three bad terms share one message; the
  // last check looks for Worst in it.
  EXPECT_EQ(lines.size(), 4u);
  for (auto* file : {"a.json", "b.json", "c.json", "d.json"})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(file) != std::string::npos; }))
        << file;
  EXPECT_FALSE(Localization::HasLanguage("de"));
  ASSERT_TRUE(Localization::SetCurrentLanguage("fr"));
  EXPECT_EQ(Localization::CurrentLanguage(), "fr") << "a table without a name is named by its code";
  std::string out;
  EXPECT_TRUE(Localization::GetTranslation("Play", out));
  for (auto* bad : {"Bad", "Worse", "Worst"}) EXPECT_FALSE(Localization::GetTranslation(bad, out)) << bad;
  EXPECT_NE(lines.back().find("Worst"), std::string::npos) << lines.back();
}

TEST_F(LocalizationTest, TablePartsMergeByLanguage) {
  // The item names arrive in their own part, written by other hands.
  std::vector<std::string> lines;
  // Added after SetUp has loaded its tables, so the count below covers just the two parts loaded
  // here.
  int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  ASSERT_TRUE(Localization::AddLanguage(
      json{{"code", "ru"}, {"terms", {{"Resources.Coins.Name", "Монеты"}, {"DefaultPlayerName", "Другой"}}}},
      "items/ru.json"));
  // Uses the source name "ru" from SetUp, so this counts as the same source loading again and
  // replaces Blank without a message. The part from items/ru.json is another source, so its second
  // DefaultPlayerName is refused and logged.
  ASSERT_TRUE(Localization::AddLanguage(json{{"code", "ru"}, {"terms", {{"Blank", "Пусто"}}}}, "ru"));
  engine::Log::RemoveSink(sink);

  ASSERT_TRUE(Localization::SetCurrentLanguage("Russian")) << "the part without a name keeps the language's name";
  std::string out;
  ASSERT_TRUE(Localization::GetTranslation("Resources.Coins.Name", out));
  EXPECT_EQ(out, "Монеты");
  ASSERT_TRUE(Localization::GetTranslation("Result", out)) << "earlier terms stay";
  EXPECT_EQ(out, "Место {[result_place]}");
  ASSERT_TRUE(Localization::GetTranslation("DefaultPlayerName", out));
  EXPECT_EQ(out, "Игрок") << "a term defined twice keeps the first text";
  ASSERT_TRUE(Localization::GetTranslation("Blank", out)) << "the same source may fill its own term again";
  EXPECT_EQ(out, "Пусто");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("DefaultPlayerName"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("items/ru.json"), std::string::npos) << lines[0];
}

TEST_F(LocalizationTest, DirectoryLoadReadsEveryPartAndSkipsBrokenFiles) {
  testutil::TempDir dir;
  std::filesystem::create_directories(dir.File("Items"));
  testutil::WriteFile(dir.File("en.json"), Table("en", "English", {{"Play", "Play"}}).dump());
  testutil::WriteFile(dir.File("ru.json"), Table("ru", "Russian", {{"Play", "Играть"}}).dump());
  testutil::WriteFile(dir.File("Items/en.json"),
                      json{{"code", "en"}, {"terms", {{"Resources.Coins.Name", "Coins"}}}}.dump());
  testutil::WriteFile(dir.File("Items/ru.json"),
                      json{{"code", "ru"}, {"terms", {{"Resources.Coins.Name", "Монеты"}}}}.dump());
  testutil::WriteFile(dir.File("de.json"), "{\"code\": \"de\",\n \"terms\": {\"Play\": }}");
  testutil::WriteFile(dir.File("notes.txt"), "not a table");
  std::vector<std::string> lines;
  int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  // Counts languages and not files: four good files make two languages. The broken de.json adds
  // none and logs the single line, and notes.txt is passed over silently.
  EXPECT_EQ(Localization::LoadDirectory(dir.path()), 2);
  engine::Log::RemoveSink(sink);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("de.json"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("line 2"), std::string::npos) << lines[0];
  EXPECT_EQ(Localization::LanguageCodes(), (std::vector<std::string>{"en", "ru"}));
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  std::string out;
  EXPECT_FALSE(Localization::GetTranslation("DefaultPlayerName", out)) << "a load replaces the old tables";
  ASSERT_TRUE(Localization::SetCurrentLanguage("ru"));
  ASSERT_TRUE(Localization::GetTranslation("Resources.Coins.Name", out)) << "parts in sub-folders merge";
  EXPECT_EQ(out, "Монеты");
  ASSERT_TRUE(Localization::GetTranslation("Play", out));
  EXPECT_EQ(out, "Играть");
}

TEST_F(LocalizationTest, UnicodeTextPassesThroughUnchanged) {
  testutil::TempDir dir;
  // Written to disk and read back, so the file path is covered too.
  const std::string zh = "你好，{[player]}！第{[result_place]}名", ja = "ようこそ、{[player]}さん";
  testutil::WriteFile(dir.File("zh.json"), Table("zh", "中文", {{"Greeting", zh}, {"名字", "名字"}}).dump());
  testutil::WriteFile(dir.File("ja.json"), Table("ja", "日本語", {{"Greeting", ja}}).dump());
  testutil::WriteFile(dir.File("ru.json"), Table("ru", "Русский", {{"Greeting", "Привет, {[player]}! Ёж"}}).dump());
  // Three files, three languages. The fixture's English table is gone after this load, so the
  // cases below have no English text to fall back on.
  ASSERT_EQ(Localization::LoadDirectory(dir.path()), 3);
  auto* params = GlobalParams();
  params->SetParameter("player", "Безумный Ангел");
  // A full-width digit, which must come out in the Chinese greeting as it went in, not normalised
  // to an ASCII 3.
  params->SetParameter("result_place", "３");

  struct Case {
    const char* language;
    const char* term;
    const char* expected;
  };
  const Case cases[] = {
      {"中文", "Greeting", "你好，Безумный Ангел！第３名"},
      {"zh", "名字", "名字"},
      {"日本語", "Greeting", "ようこそ、Безумный Ангелさん"},
      {"ru", "Greeting", "Привет, Безумный Ангел! Ёж"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.language);
    ASSERT_TRUE(Localization::SetCurrentLanguage(c.language));
    EXPECT_EQ(Localization::GetLocalizedText(c.term), c.expected);
  }
  std::string out;
  ASSERT_TRUE(Localization::SetCurrentLanguage("zh"));
  ASSERT_TRUE(Localization::GetTranslation("Greeting", out));
  // The stored text is compared with the original, parameters unfilled, to show that writing,
  // parsing and lookup left its bytes alone.
  EXPECT_EQ(out, zh);
  EXPECT_EQ(Localization::CurrentLanguage(), "中文");
}

// The parameters a text embeds, e.g. {"result_place"}.
std::set<std::string> Placeholders(const std::string& text) {
  // A set, so a translation may reorder or repeat parameters and still match English. "Place
  // {[result_place]}" gives one entry, result_place, taken from the capture group without its
  // marks.
  std::set<std::string> out;
  static const std::regex placeholder(R"(\{\[([^\]]*)\]\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    out.insert((*it)[1].str());
  return out;
}

std::string AssetsDir(const std::string& sub) { return engine::Resources::Root() + "/" + sub; }

std::vector<std::filesystem::path> JsonFilesUnder(const std::string& dir) {
  std::vector<std::filesystem::path> out;
  // The error_code overloads keep a missing or unreadable folder from throwing: the walk ends and
  // the files found so far are returned, none if the folder could not be opened.
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json") out.push_back(it->path());
  // Directory order is unspecified; sorting makes failures show up in the same order on each run.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(LocalizationAssetsTest, ShippedTablesLoadAndAgree) {
  Localization::Clear();
  EnvScope env;
  env.Set("LC_ALL", "C");
  const std::string dir = AssetsDir("Localization");
  // Created before the load so that it catches what the load logs; shipped tables must produce no
  // message.
  testsupport::LogCapture log;
  ASSERT_GE(Localization::LoadDirectory(dir), 2);
  EXPECT_EQ(log.lines, std::vector<std::string>{});
  std::string out;
  ASSERT_TRUE(Localization::GetTranslation("DefaultPlayerName", out));
  EXPECT_EQ(out, "Player");
  ASSERT_TRUE(Localization::SetCurrentLanguage("ru"));
  ASSERT_TRUE(Localization::GetTranslation("DefaultPlayerName", out));
  EXPECT_EQ(out, "Игрок");

  // Every part has a sibling per language with the same terms, each translated with the same
  // parameters as English, and keeps its keys sorted so that additions merge cleanly.
  std::set<std::string> embedded;
  for (auto& file : JsonFilesUnder(dir)) {
    SCOPED_TRACE(file.string());
    // Each file is compared with the en.json beside it, not with one at the top. For en.json
    // itself this is a self-comparison, and what remains of the check is the sort order and the
    // empty texts.
    const auto english = file.parent_path() / "en.json";
    ASSERT_TRUE(std::filesystem::exists(english)) << "each folder of parts has an English one";
    // ordered_json keeps the keys as the file has them. Plain json would sort them while parsing
    // and the sort check below could never fail.
    const auto table = nlohmann::ordered_json::parse(testutil::ReadFile(file.string()));
    const auto en = nlohmann::ordered_json::parse(testutil::ReadFile(english.string()));
    std::vector<std::string> keys, enKeys;
    for (auto& [k, v] : en["terms"].items()) enKeys.push_back(k);
    for (auto& [k, v] : table["terms"].items()) {
      keys.push_back(k);
      const std::string text = v.get<std::string>();
      EXPECT_FALSE(text.empty()) << k;
      // Reading an absent key from a const JSON object is not allowed, hence the guard. A term
      // English lacks is still caught, by the key comparison after the loop.
      if (en["terms"].contains(k)) {
        EXPECT_EQ(Placeholders(text), Placeholders(en["terms"][k].get<std::string>())) << k;
      }
      for (auto& p : Placeholders(text)) embedded.insert(p);
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // English is sorted here so that the comparison is about which keys exist; a wrong order in
    // en.json is reported when the loop reaches that file.
    std::sort(enKeys.begin(), enKeys.end());
    EXPECT_EQ(keys, enKeys);
  }

  // Russian is still current from the check above, and GetTranslation without fallback answers for
  // the current language alone.
  ASSERT_TRUE(Localization::SetCurrentLanguage("en"));
  for (auto* term : {"DefaultPlayerName", "TarvoCore.Chests.Maintenance", "TarvoCore.Gif.Share.Wait", "Play"})
    EXPECT_TRUE(Localization::GetTranslation(term, out)) << term;
  // The windows set these; some text has to show them.
  for (auto* param : {"result_place", "result_reward_multiplier", "privacy_policy_link", "terms_of_service_link"})
    EXPECT_TRUE(embedded.count(param)) << param;
  Localization::Clear();
}

// Collects the terms a template names: Localize "Term" and RandomLocalization "Terms".
void CollectTerms(const nlohmann::json& j, std::vector<std::string>& out) {
  // Walks the template depth first and appends to out, which is not cleared and may receive the
  // same term twice. Values that are neither array nor object end the recursion.
  if (j.is_array()) {
    for (auto& e : j) CollectTerms(e, out);
    return;
  }
  if (!j.is_object()) return;
  // A missing or non-string type counts as no type, so the object yields no term itself but its
  // children are still searched.
  const std::string type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
  if (type == "Localize" && j.contains("Term") && j["Term"].is_string()) out.push_back(j["Term"]);
  if (type == "RandomLocalization" && j.contains("Terms") && j["Terms"].is_array())
    for (auto& t : j["Terms"])
      if (t.is_string()) out.push_back(t);
  // Runs for matched objects too, so components nested inside a Localize or RandomLocalization
  // object are found as well.
  for (auto& [k, v] : j.items()) CollectTerms(v, out);
}

TEST(LocalizationAssetsTest, TemplatesNameOnlyKnownTerms) {
  Localization::Clear();
  ASSERT_GE(Localization::LoadDirectory(AssetsDir("Localization")), 1);
  ASSERT_TRUE(Localization::SetCurrentLanguage("en"));
  for (auto* sub : {"Prefabs", "Scenes"}) {
    for (auto& file : JsonFilesUnder(AssetsDir(sub))) {
      // The last argument turns parse exceptions off: a file that does not parse gives a discarded
      // value, from which CollectTerms gathers nothing.
      const auto j = nlohmann::json::parse(testutil::ReadFile(file.string()), nullptr, false);
      std::vector<std::string> terms;
      CollectTerms(j, terms);
      std::string out;
      // EXPECT and not ASSERT, so one run lists all unknown terms with the file that names them.
      for (auto& term : terms) EXPECT_TRUE(Localization::GetTranslation(term, out)) << file.string() << ": " << term;
    }
  }
  Localization::Clear();
}

}  // namespace
