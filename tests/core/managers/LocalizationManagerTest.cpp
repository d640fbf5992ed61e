/*
 * Runs the localization manager against a small English and a small Russian table built in memory,
 * and checks the order of lookups, the filling of parameters and the random choice of a term. The
 * tables are static state shared by the whole process, so the fixture clears them before and after
 * each test, while the world and the manager are new each time. Tests change the language or a
 * parameter, or tick the world, then read the text back from labels that follow a term. The first
 * tick matters: the global parameters component and the random draw are expected from it. The last
 * test loads its tables from files instead.
 */
#include "core/managers/LocalizationManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/utils/RandomLocalization.h"
#include "engine/localization/Localization.h"
#include "engine/localization/LocalizationParamsManager.h"
#include "engine/localization/Localize.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/TempDir.h"
#include "engine/render/Label.h"
#include "support/LogCapture.h"

using engine::Localization;
using nlohmann::json;

namespace {

class LocalizationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::Clear();
    // The gaps in the two tables matter: English has no "DefaultPlayerName", which leaves room for
    // the built-in text, and Russian has no "Privacy", which forces the step back to English.
    // Filling either gap would empty a case of the fallback test.
    Localization::AddLanguage(
        json{{"code", "en"},
             {"language", "English"},
             {"terms",
              {{"Play", "Play"}, {"Result", "Place {[result_place]}"}, {"Privacy", "Read {[privacy_policy_link]}"}}}},
        "en");
    Localization::AddLanguage(
        json{{"code", "ru"},
             {"language", "Russian"},
             {"terms", {{"Play", "Играть"}, {"DefaultPlayerName", "Игрок"}, {"Result", "Место {[result_place]}"}}}},
        "ru");
    // Tests that never choose a language rely on this English start.
    Localization::SetCurrentLanguage("en");
    manager = engine::GameObject::Create("GM")->AddComponent<core::LocalizationManager>();
  }
  void TearDown() override { Localization::Clear(); }

  // A label whose text follows `term`.
  engine::Localize* LocalizedLabel(const std::string& term) {
    auto* go = engine::GameObject::Create("Text");
    // The label goes on before the term is set, so there is a text to write to. Tests read it
    // right after this helper returns, with no tick in between.
    go->AddComponent<engine::Label>();
    auto* l = go->AddComponent<engine::Localize>();
    l->SetTerm(term);
    return l;
  }
  // The Localize must sit on the same object as a Label, since the result of the lookup is used
  // unchecked.
  static std::string TextOf(engine::Localize* l) { return l->GetComponent<engine::Label>()->text(); }

  // As a member it exists before SetUp creates the manager, and it is destroyed after TearDown,
  // when the tables are already cleared.
  engine::World world;
  core::LocalizationManager* manager = nullptr;
};

TEST_F(LocalizationManagerTest, TranslationFallsBackToBuiltInTextThenToTheKey) {
  struct Case {
    const char* language;
    const char* key;
    // Null where only the presence of a built-in text is checked and not its wording.
    const char* expected;
  };
  const Case cases[] = {
      {"en", "Play", "Play"},                             // from the package
      {"ru", "Play", "Играть"},                           // from the package, current language
      {"ru", "DefaultPlayerName", "Игрок"},               // the package wins over the built-in text
      {"ru", "Privacy", "Read {[privacy_policy_link]}"},  // Russian lacks it: the English text
      {"en", "DefaultPlayerName", "Player"},              // the package lacks it: built-in text
      {"en", "TarvoCore.Gif.Share.Wait", nullptr},
      {"en", "TarvoCore.Chests.Maintenance", nullptr},
      {"ru", "Shop.Skins.Ninja.Name", "Shop.Skins.Ninja.Name"},  // known nowhere: the key
      {"en", "", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.key);
    Localization::SetCurrentLanguage(c.language);
    const std::string text = manager->GetTranslation(c.key);
    if (c.expected)
      EXPECT_EQ(text, c.expected);
    else
      EXPECT_FALSE(text.empty() || text == c.key) << "built-in text expected, got '" << text << "'";
  }
}

TEST_F(LocalizationManagerTest, AKeyKnownNowhereIsReportedOnce) {
  testsupport::LogCapture log;
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(manager->GetTranslation("Levels.Arena1.Description"), "Levels.Arena1.Description");
  EXPECT_EQ(manager->GetTranslation("Play"), "Play");
  // Three misses of one key and one hit give a single line. The check is fatal because the next
  // one indexes the vector.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Levels.Arena1.Description"), std::string::npos) << log.lines[0];
}

TEST_F(LocalizationManagerTest, TranslationDoesNotFillParameters) {
  world.Tick(0.016f);
  manager->SetParameter("result_place", "2");
  // The manager hands out the raw template even though a value is set. Placeholders are filled on
  // the way to a label.
  EXPECT_EQ(manager->GetTranslation("Result"), "Place {[result_place]}");
}

TEST_F(LocalizationManagerTest, FirstFrameAddsOneGlobalParametersComponent) {
  EXPECT_EQ(manager->ParamsManager(), nullptr);
  world.Tick(0.016f);
  auto* params = manager->ParamsManager();
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->gameObject(), manager->gameObject());
  EXPECT_TRUE(params->IsGlobal);
  // A second frame shows that the component is added once and not on each tick.
  world.Tick(0.016f);
  EXPECT_EQ(manager->gameObject()->GetComponents<engine::LocalizationParamsManager>().size(), 1u);

  manager->SetParameter("result_place", "4");
  std::string value;
  // The value is set through the manager but read through the static lookup, which finds it only
  // if the component is registered there.
  ASSERT_TRUE(Localization::GetParameterValue("result_place", value)) << "registered with the package";
  EXPECT_EQ(value, "4");
}

TEST_F(LocalizationManagerTest, SetParameterRelocalisesTextsOnScreen) {
  world.Tick(0.016f);
  auto* result = LocalizedLabel("Result");
  auto* privacy = LocalizedLabel("Privacy");
  auto* play = LocalizedLabel("Play");
  // A placeholder without a value stays in the text as written.
  EXPECT_EQ(TextOf(result), "Place {[result_place]}");

  manager->SetParameter("result_place", "1");
  EXPECT_EQ(TextOf(result), "Place 1");
  manager->SetParameter("privacy_policy_link", "https://example.com/privacy");
  EXPECT_EQ(TextOf(privacy), "Read https://example.com/privacy");
  // "Place 1" holds no placeholder any more, so "Place 7" can appear only if the text is built
  // again from the term's template.
  manager->SetParameter("result_place", "7");
  EXPECT_EQ(TextOf(result), "Place 7");
  EXPECT_EQ(TextOf(play), "Play");

  // Parameter values are independent of the language: the 7 set under English fills the Russian
  // template.
  Localization::SetCurrentLanguage("ru");
  EXPECT_EQ(TextOf(result), "Место 7");
  EXPECT_EQ(TextOf(play), "Играть");
}

TEST_F(LocalizationManagerTest, ParameterSetBeforeTheFirstFrameIsKept) {
  auto* result = LocalizedLabel("Result");
  manager->SetParameter("result_place", "5");
  EXPECT_EQ(TextOf(result), "Place 5");
  world.Tick(0.016f);
  // Setting a parameter early must not leave the first frame adding a second component beside the
  // one that holds the value.
  EXPECT_EQ(manager->gameObject()->GetComponents<engine::LocalizationParamsManager>().size(), 1u);
  std::string value;
  ASSERT_TRUE(Localization::GetParameterValue("result_place", value));
  EXPECT_EQ(value, "5");
}

TEST_F(LocalizationManagerTest, RandomLocalizationPicksEachTermUniformly) {
  // A fixed seed makes the draws, and so the counts below, the same on each run.
  engine::Random::InitState(7);
  const std::vector<std::string> terms = {"Play", "Result", "Privacy"};
  std::map<std::string, int> counts;
  std::vector<engine::Localize*> texts;
  for (int i = 0; i < 300; ++i) {
    // The empty term marks a label for which nothing has been drawn yet.
    auto* l = LocalizedLabel("");
    // The terms are set before the tick below, which is when the draw happens.
    l->gameObject()->AddComponent<core::RandomLocalization>()->Terms = terms;
    texts.push_back(l);
  }
  for (auto* l : texts) EXPECT_EQ(l->Term, "") << "nothing is drawn before the first frame";
  world.Tick(0.016f);
  for (auto* l : texts) {
    ++counts[l->Term];
    EXPECT_EQ(TextOf(l), Localization::GetLocalizedText(l->Term));
  }
  // A label left without a draw would add the empty term as a fourth key and fail here.
  ASSERT_EQ(counts.size(), terms.size());
  // With 300 draws at one in three the standard deviation is about 8, so 60 lies almost five
  // deviations below the mean: wide enough for chance, narrow enough to catch a neglected term.
  for (auto& t : terms) EXPECT_GT(counts[t], 60) << t;  // 100 expected each

  // Drawn once: later frames keep the term.
  const std::string first = texts[0]->Term;
  for (int i = 0; i < 5; ++i) world.Tick(0.016f);
  EXPECT_EQ(texts[0]->Term, first);
}

TEST_F(LocalizationManagerTest, RandomLocalizationWithoutTermsOrTextIsReported) {
  std::vector<std::string> lines;
  // Each line is copied, as the view may not outlive the call. The sink refers to a local vector,
  // so it has to be removed before this test returns.
  int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
  auto* empty = LocalizedLabel("Play");
  empty->gameObject()->AddComponent<core::RandomLocalization>();
  engine::GameObject::Create("Bare")->AddComponent<core::RandomLocalization>()->Terms = {"Play"};
  world.Tick(0.016f);
  engine::Log::RemoveSink(sink);
  // Two faulty objects, two lines: one has a text but no terms, the other has terms but no text to
  // put them in.
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(empty->Term, "Play");
}

}  // namespace

TEST_F(LocalizationManagerTest, ABrokenEnglishTableLeavesTheBuiltInEnglishNotAnotherLanguage) {
  struct Case {
    const char* name;
    const char* english;  // the text of en.json
  };
  // No text at all, JSON cut off in the middle, and valid JSON of the wrong kind.
  const Case cases[] = {{"empty", ""}, {"truncated", "{\"code\": \"en\", \"terms\": {\"Play\": "}, {"not a table", "[]"}};
  const char* saved = std::getenv("LC_ALL");
  // Copied because setenv may change the memory that getenv pointed to. Afterwards the pointer
  // serves only to tell an unset variable from an empty one.
  const std::string savedLocale = saved ? saved : "";
  ::setenv("LC_ALL", "en_US.UTF-8", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testutil::TempDir dir;
    testutil::WriteFile(dir.File("en.json"), c.english);
    testutil::WriteFile(
        dir.File("ru.json"),
        json{{"code", "ru"}, {"language", "Russian"}, {"terms", {{"DefaultPlayerName", "Игрок"}}}}.dump());
    // Drops the tables from SetUp, so that only what the files provide is left.
    Localization::Clear();
    testsupport::LogCapture log;  // the broken table is logged, not shown
    // Only the Russian file counts as loaded.
    ASSERT_EQ(Localization::LoadDirectory(dir.path()), 1);
    // Russian is the one table present and has this key, yet the answer must be the built-in
    // English text.
    EXPECT_EQ(manager->GetTranslation("DefaultPlayerName"), "Player");
  }
  if (saved)
    ::setenv("LC_ALL", savedLocale.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
}
