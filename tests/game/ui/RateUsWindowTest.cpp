/*
 * Checks the rating prompt from the first tap to what it leaves behind: the lit stars, the stored
 * time for asking again, the analytics report and the store link. Tapping stars only changes the
 * pending rating. The rate button or the close button then writes the record and sends one report,
 * which the tests read back from the analytics journal.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsManager.h"
#include "core/analytics/AppmetricaAnalyticsManager.h"
#include "engine/platform/Os.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/ui/Toggle.h"
#include "game/data/RateUsShowTimeConstants.h"
#include "game/ui/RateUsWindow.h"
#include "support/UrlRecorder.h"
#include "support/WindowFixture.h"

namespace rateuswindowtest {

using game::RateUsShowTimeConstants;
using game::RateUsWindow;

// The publisher's journal is kept in memory from the boot on.
struct InMemoryReports {
  InMemoryReports() {
    engine::Prefs::DeleteAll();  // a new player, never asked
    engine::AnalyticsJournal::Bind("");
  }
};

// Bases are constructed from left to right, so the preferences are wiped and the journal is bound
// before the window fixture boots the game. With the bases swapped, the boot would run with
// whatever was stored earlier.
class RateUsWindowTest : public InMemoryReports, public testsupport::WindowFixture {
 protected:
  // The package identifier is static and outlives the test, so the old value is kept and the
  // destructor puts it back. The value set here is the one expected in the store link.
  RateUsWindowTest() {
    previousPackage = engine::Os::PackageIdentifier();
    engine::Os::SetPackageIdentifier("com.hotfuse.arena");
  }
  ~RateUsWindowTest() override { engine::Os::SetPackageIdentifier(previousPackage); }

  engine::GameObject* Open() {
    Ui().OpenWindow<RateUsWindow>();
    Frames(2);
    return Ui().GetWindow<RateUsWindow>()->gameObject();
  }
  // A click, then a frame to lay out what it showed.
  void Tap(engine::GameObject* window, std::string_view path) {
    ClickOn(window, path);
    Frames(1);
  }
  // Gives null once the window is closed, which lets the tests check closing without asking for a
  // window that is not there.
  RateUsWindow* Window() { return Ui().HasWindow<RateUsWindow>() ? Ui().GetWindow<RateUsWindow>() : nullptr; }
  // Which stars are lit, star 1 first ("11100").
  std::string Lit(engine::GameObject* window) {
    // Each call also checks that a star's lit picture agrees with its toggle, so comparing the
    // string covers both.
    std::string lit;
    for (int i = 1; i <= RateUsWindow::STARS; ++i) {
      auto* toggle = Part(window, "Star" + std::to_string(i))->GetComponent<engine::ui::Toggle>();
      lit += toggle->isOn() ? '1' : '0';
      EXPECT_EQ(Shown(window, "Star" + std::to_string(i) + ".On"), toggle->isOn()) << i;
    }
    return lit;
  }
  // "show_reason rate_result" of every rate-us report so far.
  std::vector<std::string> Reports() {
    // Goes through the journal's JSON lines in order and keeps the event reports that carry a
    // rating. A report with reason first_open and result 5 becomes "first_open 5".
    std::vector<std::string> out;
    auto* analytics = core::GameManager::instance()->GetManager<core::AnalyticsManager>();
    for (const std::string& line : analytics->GetComponent<core::AppmetricaAnalyticsManager>()->Sdk().Journal().Lines()) {
      const auto json = nlohmann::ordered_json::parse(line);
      const auto& p = json["parameters"];
      if (json["call"] == "report_event" && p.contains("rate_result"))
        out.push_back(p["show_reason"].get<std::string>() + " " + std::to_string(p["rate_result"].get<int>()));
    }
    return out;
  }

  std::string previousPackage;
};

TEST_F(RateUsWindowTest, StarsLightUpToTheTappedOneAndALitStarStaysLit) {
  engine::GameObject* w = Open();
  EXPECT_EQ(Lit(w), "00000");
  EXPECT_FALSE(Shown(w, "RateUsButtonContainerAnimation"));

  Tap(w, "Star3");
  EXPECT_EQ(Window()->CurrentRating(), 3);
  EXPECT_EQ(Lit(w), "11100");
  EXPECT_TRUE(Shown(w, "RateUsButtonContainerAnimation"));

  Tap(w, "Star3");  // the click switches it off; the window lights it again
  EXPECT_EQ(Window()->CurrentRating(), 3);
  EXPECT_EQ(Lit(w), "11100");

  Tap(w, "Star5");
  EXPECT_EQ(Lit(w), "11111");
  // Going down from five to one must darken stars 2 to 5, while star 1, switched off by the click
  // itself, is lit again.
  Tap(w, "Star1");
  EXPECT_EQ(Window()->CurrentRating(), 1);
  EXPECT_EQ(Lit(w), "10000");
  // Choosing stars alone sends nothing.
  EXPECT_TRUE(Reports().empty());
}

TEST_F(RateUsWindowTest, RatingWithoutAStarWarnsAndKeepsTheWindowAndTheRecord) {
  engine::GameObject* w = Open();
  EXPECT_FALSE(Shown(w, "Warning"));
  // The handler is called directly because the rate button's container is not shown until a star
  // is chosen.
  Window()->OnRateUsButtonClick();
  Frames(2);
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Shown(w, "Warning"));
  // The record stays at its initial 0, so the failed attempt does not count as an answer.
  EXPECT_EQ(God().RateUsShowTime(), 0);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(RateUsWindowTest, FiveStarsOpenTheStorePageAndAreNeverAskedAgain) {
  testsupport::UrlRecorder urls;
  engine::GameObject* w = Open();
  Tap(w, "Star5");
  Tap(w, "RateUsButton");
  EXPECT_EQ(urls.Recorded(), "1|market://details?id=com.hotfuse.arena");
  EXPECT_EQ(God().RateUsShowTime(), RateUsShowTimeConstants::DO_NOT_SHOW);
  // The reason is first_open because the stored show time was still 0; the next test stores a
  // moment and gets reopening instead.
  EXPECT_EQ(Reports(), std::vector<std::string>{"first_open 5"});
  Frames(2);
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(RateUsWindowTest, FewerStarsOnAReopenedPromptOpenNoStore) {
  testsupport::UrlRecorder urls;
  God().SetRateUsShowTime(1700000000);  // a moment armed by an earlier win
  engine::GameObject* w = Open();
  Tap(w, "Star4");
  Tap(w, "RateUsButton");
  // Four stars end the asking just as five do; only the store page is left out.
  EXPECT_EQ(God().RateUsShowTime(), RateUsShowTimeConstants::DO_NOT_SHOW);
  EXPECT_EQ(Reports(), std::vector<std::string>{"reopening 4"});
  Frames(2);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(urls.Recorded(), "");
}

TEST_F(RateUsWindowTest, ClosingWithoutRatingWaitsForTheNextWin) {
  engine::GameObject* w = Open();
  Tap(w, "Star2");  // a chosen star that is not sent still counts as no rating
  Tap(w, "CustomCloseButton");
  EXPECT_EQ(God().RateUsShowTime(), RateUsShowTimeConstants::WAIT_FOR_WIN_AND_UPDATE_TIME);
  // The two chosen stars are dropped and the report carries 0, and the record differs from the one
  // a sent rating leaves.
  EXPECT_EQ(Reports(), std::vector<std::string>{"first_open 0"});
  Frames(2);
  EXPECT_EQ(Window(), nullptr);
}

}  // namespace rateuswindowtest
