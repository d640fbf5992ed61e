/*
 * Checks that label text follows the current language, the global parameters and tables loaded
 * later. Localization keeps static state, so the fixture clears it before and after every test,
 * then loads an English and a Russian table, selects English and registers one global parameter
 * manager. Tests build labels, change the language, a parameter or the tables, and read the result
 * back with Shown().
 */
#include "engine/localization/Localize.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/localization/Localization.h"
#include "engine/localization/LocalizationParamsManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/TempDir.h"
#include "engine/render/Label.h"
#include "support/LogCapture.h"

using engine::Label;
using engine::Localization;
using engine::Localize;
using nlohmann::json;

namespace {

json Table(const std::string& code, json terms) { return json{{"code", code}, {"terms", std::move(terms)}}; }

class LocalizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::Clear();
    Localization::AddLanguage(Table("en", {{"Play", "Play"}, {"Result", "Place {[result_place]}"}, {"Shop", "Shop"}}),
                              "en");
    // Shop is left out on purpose, so that switching to Russian exercises the fallback to English.
    Localization::AddLanguage(Table("ru", {{"Play", "Играть"}, {"Result", "Место {[result_place]}"}}), "ru");
    ASSERT_TRUE(Localization::SetCurrentLanguage("en"));
    auto* go = engine::GameObject::Create("Params");
    params = go->AddComponent<engine::LocalizationParamsManager>();
    params->IsGlobal = true;
    Localization::RegisterParamsManager(params);
  }
  void TearDown() override { Localization::Clear(); }

  // A label whose text follows `term`, the way templates build one.
  Localize* Text(const std::string& term) {
    // The Label goes on before the Localize, so SetTerm already has a label to fill and tests can
    // read the text without a frame passing.
    auto* go = engine::GameObject::Create("Text");
    go->AddComponent<Label>();
    auto* l = go->AddComponent<Localize>();
    l->SetTerm(term);
    return l;
  }
  static std::string Shown(Localize* l) { return l->GetComponent<Label>()->text(); }

  // As a member it is built before SetUp creates the first object and outlives TearDown.
  engine::World world;
  engine::LocalizationParamsManager* params = nullptr;
};

TEST_F(LocalizeTest, LabelsFollowTheLanguageAndGlobalParameters) {
  auto* play = Text("Play");
  auto* result = Text("Result");
  auto* shop = Text("Shop");
  auto* hidden = Text("Play");
  // Destroyed before any change below, so the later updates have to cope with a label that no
  // longer exists.
  auto* gone = Text("Play");
  hidden->gameObject()->SetActive(false);
  engine::Object::DestroyImmediate(gone->gameObject());

  // No language switch happens here: setting the parameter alone must turn "Place
  // {[result_place]}" into "Place 2".
  params->SetParameter("result_place", "2");
  EXPECT_EQ(Shown(result), "Place 2");

  ASSERT_TRUE(Localization::SetCurrentLanguage("ru"));
  EXPECT_EQ(Shown(play), "Играть");
  EXPECT_EQ(Shown(result), "Место 2");
  EXPECT_EQ(Shown(shop), "Shop") << "a term Russian lacks shows the English text";
  EXPECT_EQ(Shown(hidden), "Play") << "inactive texts are left until they show again";
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(hidden), "Играть");

  params->SetParameter("result_place", "10");
  EXPECT_EQ(Shown(result), "Место 10");
  ASSERT_TRUE(Localization::SetCurrentLanguage("en"));
  EXPECT_EQ(Shown(result), "Place 10");
  EXPECT_EQ(result->LocalizedText(), "Place 10");
}

TEST_F(LocalizeTest, TablesLoadedLaterRelocaliseTheLabels) {
  // Drops the tables SetUp loaded, so these labels start with nothing to look up.
  Localization::Clear();
  auto* greeting = Text("Greeting");
  auto* coins = Text("Resources.Coins.Name");
  EXPECT_EQ(Shown(greeting), "Greeting") << "no table: the term itself";

  testutil::TempDir dir;
  testutil::WriteFile(dir.File("en.json"), Table("en", {{"Greeting", "Hello"}}).dump());
  ASSERT_EQ(Localization::LoadDirectory(dir.path()), 1);
  EXPECT_EQ(Shown(greeting), "Hello");
  EXPECT_EQ(Shown(coins), "Resources.Coins.Name");
  // A second table with the same code adds its term to English, and the waiting label picks it up
  // without SetCurrentLanguage being called.
  Localization::AddLanguage(Table("en", {{"Resources.Coins.Name", "Coins"}}), "items");
  EXPECT_EQ(Shown(coins), "Coins");
}

TEST_F(LocalizeTest, ALabelAddedAfterwardsIsFilledOnTheFirstFrame) {
  testsupport::LogCapture log;
  auto* go = engine::GameObject::Create("Late");
  auto* late = go->AddComponent<Localize>();
  late->SetTerm("Play");
  // Added after SetTerm, which therefore had no label to write to; the text arrives with the Tick
  // below.
  go->AddComponent<Label>();
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<Localize>();
  bare->SetTerm("Play");
  auto* untouched = Text("");
  untouched->GetComponent<Label>()->set_text("authored");

  world.Tick(0.016f);
  EXPECT_EQ(Shown(late), "Play");
  EXPECT_EQ(Shown(untouched), "authored") << "an empty term leaves the label alone";
  // One line in total: only the object without a Label is reported, not the late or the empty-term
  // one.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Bare"), std::string::npos) << log.lines[0];
}

}  // namespace
