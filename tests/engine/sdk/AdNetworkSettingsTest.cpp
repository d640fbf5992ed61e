/*
 * Checks how ad settings are put together from JSON, a file and command-line flags, and what is
 * said about values that do not fit. FromJson returns the settings and fills a list of problems,
 * while Load reads a file and lays the accepted flags over it. ApplyFlag stores its value in
 * static state, so flags must be applied before Load and cleared after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/TempDir.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "support/LogCapture.h"

namespace adsettingstest {

using engine::sdk::AdNetworkSettings;

class AdNetworkSettingsTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture per test, so this runs after each one; a flag left set would
  // override the file in a later test.
  ~AdNetworkSettingsTest() override { AdNetworkSettings::ClearFlags(); }
  testutil::TempDir dir;
};

TEST_F(AdNetworkSettingsTest, MembersThatDoNotFitKeepTheirDefaultsAndAreNamed) {
  std::vector<std::string> problems;
  const AdNetworkSettings s = AdNetworkSettings::FromJson(
      nlohmann::json::parse(R"({"FillRate": 0.25, "LoadFailures": 3, "ConsentApplies": true, "Seed": 9,
                                "LoadDelay": -1, "DisplayFailureRate": 1.5, "InterstitialDuration": "long",
                                "DisplayFailures": 2.5, "AutoClose": 1, "Colour": "red"})"),
      problems);
  const AdNetworkSettings defaults;
  EXPECT_DOUBLE_EQ(s.FillRate, 0.25);
  EXPECT_EQ(s.LoadFailures, 3);
  EXPECT_TRUE(s.ConsentApplies);
  EXPECT_EQ(s.Seed, 9u);
  EXPECT_DOUBLE_EQ(s.LoadDelay, defaults.LoadDelay);
  EXPECT_DOUBLE_EQ(s.DisplayFailureRate, defaults.DisplayFailureRate);
  EXPECT_DOUBLE_EQ(s.InterstitialDuration, defaults.InterstitialDuration);
  EXPECT_EQ(s.DisplayFailures, defaults.DisplayFailures);
  EXPECT_EQ(s.AutoClose, defaults.AutoClose);
  // Sorted by member name, as the JSON library keeps object keys in order: LoadDelay comes first
  // among the bad members in the text but last here.
  const std::vector<std::string> expected = {
      "AutoClose: expects true or false; default kept",     "Colour: unknown member",
      "DisplayFailureRate: out of range; default kept",     "DisplayFailures: expects a whole number; default kept",
      "InterstitialDuration: expects a number; default kept", "LoadDelay: out of range; default kept",
  };
  EXPECT_EQ(problems, expected);
}

TEST_F(AdNetworkSettingsTest, MissingOrUnreadableFileGivesTheDefaultsWithOneLine) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* logged;
  };
  // Valid JSON, but nested past what any reader recurses through (the merge did, and crashed).
  std::string deep = "{\"Seed\": ";
  for (int i = 0; i < 200000; ++i) deep += "{\"a\": ";
  deep += "1" + std::string(200001, '}');
  for (const Case& c : {Case{"missing", nullptr, "house-ad defaults"}, Case{"garbage", "{\"FillRate\": ", "not a JSON object"},
                        Case{"array", "[1, 2]", "not a JSON object"}, Case{"deep", deep.c_str(), "nests deeper than"}}) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(std::string(c.name) + ".json");
    if (c.text) testutil::WriteFile(path, c.text);
    testsupport::LogCapture log;
    const AdNetworkSettings s = AdNetworkSettings::Load(path);
    // Comparing the whole JSON form shows that no member differs from the defaults, even if part
    // of the file was readable.
    EXPECT_EQ(s.ToJson(), AdNetworkSettings().ToJson());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
  }
}

TEST_F(AdNetworkSettingsTest, FlagsWinOverTheFileAndBadValuesAreRefused) {
  const std::string path = dir.File("ads.json");
  testutil::WriteFile(path, R"({"FillRate": 0.5, "LoadDelay": 3, "ConsentApplies": true})");
  std::string error;
  // Zero is a real value and must replace the file's 0.5, not be taken for a flag that was never
  // given.
  ASSERT_TRUE(AdNetworkSettings::ApplyFlag("--ads-fill", "0", error)) << error;
  ASSERT_TRUE(AdNetworkSettings::ApplyFlag("--ads-consent", "no", error)) << error;
  ASSERT_TRUE(AdNetworkSettings::ApplyFlag("--ads-load-failures", "7", error)) << error;

  struct Bad {
    const char* flag;
    const char* value;
  };
  // The nan row matters because the usual number parsers accept that text, yet the result compares
  // false against both ends of a range.
  for (const Bad& b : {Bad{"--ads-fill", "2"}, Bad{"--ads-fill", "half"}, Bad{"--ads-load-failures", "-1"},
                       Bad{"--ads-load-failures", "1.5"}, Bad{"--ads-consent", "maybe"}, Bad{"--ads-load-delay", "nan"},
                       Bad{"--ads-nothing", "1"}}) {
    SCOPED_TRACE(std::string(b.flag) + " " + b.value);
    error.clear();
    EXPECT_FALSE(AdNetworkSettings::ApplyFlag(b.flag, b.value, error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(AdNetworkSettings::IsFlag("--ads-display-fail"));
  EXPECT_FALSE(AdNetworkSettings::IsFlag("--data-dir"));

  // The refused calls must leave earlier values alone: the fill rate stays 0 after the attempt
  // with 2, and the failures stay 7 after -1 and 1.5.
  const AdNetworkSettings s = AdNetworkSettings::Load(path);
  EXPECT_DOUBLE_EQ(s.FillRate, 0.0);
  EXPECT_FALSE(s.ConsentApplies);
  EXPECT_EQ(s.LoadFailures, 7);
  EXPECT_DOUBLE_EQ(s.LoadDelay, 3.0);  // from the file, no flag
}

}  // namespace adsettingstest
