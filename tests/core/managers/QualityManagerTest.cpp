// Frame-rate driven quality steps, the performance manager's start and the frame-rate display.
#include "core/managers/QualityManager.h"

#include <gtest/gtest.h>

#include "core/managers/FPSDisplay.h"
#include "core/managers/PerformanceManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Label.h"
#include "engine/time/Time.h"

namespace {

using engine::QualitySettings;

// Holds the manager through a Ref that turns false once the component is gone, which is how tests
// see that adaptation has ended. The quality level is static, so the destructor restores the
// default.
class QualityManagerTest : public ::testing::Test {
 protected:
  QualityManagerTest() {
    // Level 1 leaves room for a step in either direction.
    QualitySettings::SetQualityLevel(1);
    quality = engine::Ref<core::QualityManager>(engine::GameObject::Create("Quality")->AddComponent<core::QualityManager>());
  }
  ~QualityManagerTest() override { QualitySettings::SetQualityLevel(QualitySettings::DEFAULT_LEVEL); }

  // Frames at `fps` until the period's verdict is in (or adaptation has ended).
  void Period(float fps) {
    // The first tick is unconditional because the frame count is 0 between periods, and the loop
    // below would otherwise stop at once. It runs until the count is back at 0 or the manager is
    // gone; ten seconds at 60 fps are about 600 ticks, far below the bound.
    world.Tick(1.f / fps);
    for (int i = 0; i < 10000 && quality && quality->FramesCount() != 0; ++i) world.Tick(1.f / fps);
  }

  engine::World world;
  engine::Ref<core::QualityManager> quality;
};

TEST_F(QualityManagerTest, SlowPeriodsLowerTheLevelAndOnlyTheFirstCountsAsAReversal) {
  QualitySettings::SetQualityLevel(2);
  Period(25);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  // The first drop counts as a change of direction although nothing moved before it. The second
  // drop goes the same way, so the count stays at 1.
  EXPECT_EQ(quality->Flickering(), 1);
  EXPECT_EQ(quality->Stability(), -1);
  EXPECT_TRUE(quality->LastMovementWasDown());
  EXPECT_NEAR(engine::Time::time(), 10.0, 0.1) << "a period is ten seconds of game time";

  Period(20);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(quality->Flickering(), 1);
  Period(20);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "the lowest level holds";
  ASSERT_TRUE(quality);
}

TEST_F(QualityManagerTest, DownThenUpKeepsAdaptingAndTheNextDownEndsIt) {
  Period(25);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  // From level 1 the slow period led to 0, and this fast one leads back to 1. The direction has
  // now changed twice, yet the manager must live on until the next drop.
  Period(60);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(quality->Flickering(), 2);
  EXPECT_FALSE(quality->LastMovementWasDown());
  // One more frame runs before the Ref is read, so a removal put off to the following frame would
  // show.
  world.Tick(0.02f);
  ASSERT_TRUE(quality) << "the end test belongs to the downward step";

  Period(25);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  world.Tick(0.02f);
  EXPECT_FALSE(quality);
}

TEST_F(QualityManagerTest, SevenSteadyPeriodsEndAdaptation) {
  // 40 fps moves the level neither up nor down, so each period adds one to the stability count.
  // Six leave the manager alive and the seventh removes it.
  for (int i = 0; i < 6; ++i) Period(40);
  world.Tick(0.02f);
  ASSERT_TRUE(quality);
  EXPECT_EQ(quality->Stability(), 6);
  Period(40);
  world.Tick(0.02f);
  EXPECT_FALSE(quality);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(QualityManagerTest, ThePeriodMeanIsTheMeanOfTheFrameRatesAndFrozenFramesAreLeftOut) {
  quality->UpdateCumulativeAverageFps(10);
  quality->UpdateCumulativeAverageFps(20);
  quality->UpdateCumulativeAverageFps(60);
  // (10 + 20 + 60) / 3 = 30. Dividing the three frames by their total time would give 18 instead.
  EXPECT_FLOAT_EQ(quality->CurrentAverageFps(), 30);
  EXPECT_EQ(quality->FramesCount(), 3);

  // At time scale 0 the ticks must change neither the mean nor the count. The scale is static, so
  // it is set back to 1 straight afterwards.
  engine::Time::SetTimeScale(0);
  world.Tick(0.02f);
  world.Tick(0.02f);
  engine::Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(quality->CurrentAverageFps(), 30);
  EXPECT_EQ(quality->FramesCount(), 3);
}

// Two of the four calls change the level: 1 to 0, and 0 to the top, to which 99 is clamped.
// Stepping down at the bottom or up at the top announces nothing.
TEST(QualitySettingsTest, StepsStayWithinTheLevelsAndAnnounceOnlyChanges) {
  QualitySettings::SetQualityLevel(1);
  int changes = 0;
  const auto token = QualitySettings::Changed().Subscribe([&] { ++changes; });
  QualitySettings::SetQualityLevel(0);
  QualitySettings::DecreaseLevel();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_FALSE(QualitySettings::Current().shadows);
  EXPECT_LT(QualitySettings::Current().resolutionScale, 1.f);
  QualitySettings::SetQualityLevel(99);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), int(QualitySettings::Levels().size()) - 1);
  QualitySettings::IncreaseLevel();
  EXPECT_TRUE(QualitySettings::Current().shadows);
  // The event is static and the handler refers to a local counter, so it must be removed before
  // the test returns.
  QualitySettings::Changed().Unsubscribe(token);
  EXPECT_EQ(changes, 2);
  QualitySettings::SetQualityLevel(QualitySettings::DEFAULT_LEVEL);
}

class PerformanceManagerTest : public ::testing::Test {
 protected:
  PerformanceManagerTest() {
    // A value other than 60, so that the rate read after the first frame is known to come from the
    // manager.
    engine::Application::SetTargetFrameRate(-1);
    performance = engine::GameObject::Create("Performance")->AddComponent<core::PerformanceManager>();
  }
  ~PerformanceManagerTest() override { QualitySettings::SetQualityLevel(QualitySettings::DEFAULT_LEVEL); }

  engine::World world;
  core::PerformanceManager* performance = nullptr;
};

TEST_F(PerformanceManagerTest, TheFirstFrameSetsSixtyFpsAndStartsOneAdaptation) {
  EXPECT_EQ(performance->qualityManager(), nullptr);
  world.Tick(1.f / 60.f);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  ASSERT_NE(performance->qualityManager(), nullptr);
  // The first frame has already started an adaptation; a repeated start must not add a second
  // component.
  performance->StartFPSControl();
  EXPECT_EQ(performance->gameObject()->GetComponents<core::QualityManager>().size(), 1u);
}

TEST_F(PerformanceManagerTest, SwitchFpsAddsTheDisplayThenTogglesIt) {
  performance->SwitchFPS();
  core::FPSDisplay* display = performance->fpsDisplay();
  ASSERT_NE(display, nullptr);
  // The display exists as soon as SwitchFPS returns, but its label is read only after a frame has
  // run.
  world.Tick(1.f / 60.f);
  ASSERT_NE(display->label(), nullptr);
  EXPECT_TRUE(display->label()->isActiveAndEnabled());

  performance->SwitchFPS();
  EXPECT_FALSE(display->enabled());
  EXPECT_FALSE(display->label()->isActiveAndEnabled()) << "the label goes with it";
  performance->SwitchFPS();
  EXPECT_TRUE(display->enabled());
  EXPECT_TRUE(display->label()->isActiveAndEnabled());
  // Three calls gave add, hide and show on one and the same component.
  EXPECT_EQ(performance->gameObject()->GetComponents<core::FPSDisplay>().size(), 1u);
}

TEST(FPSDisplayTest, FrameTimeIsSmoothedAndShownAtTheTopInDarkBlue) {
  EXPECT_EQ(core::FPSDisplay::Format(1.f / 60.f), "16.7 ms (60 fps)");
  EXPECT_EQ(core::FPSDisplay::Format(0.04f), "40.0 ms (25 fps)");

  engine::World world;
  auto* display = engine::GameObject::Create("FPS")->AddComponent<core::FPSDisplay>();
  world.Tick(0.1f);
  // The smoothed value starts at 0 and moves by 0.1 * (0.1 - 0) = 0.01.
  EXPECT_NEAR(display->deltaTime, 0.01f, 1e-6) << "a tenth of the way to the frame time";
  // Each frame leaves nine tenths of the remaining gap, so after 200 frames it is far below the
  // tolerance.
  for (int i = 0; i < 200; ++i) world.Tick(0.05f);
  EXPECT_NEAR(display->deltaTime, 0.05f, 1e-4);
  EXPECT_EQ(display->label()->text(), "50.0 ms (20 fps)");

  engine::Screen::SetSize(720, 1280);
  // The style is read after another frame at the new size: 1280 / 20 = 64.
  world.Tick(0.05f);
  const engine::Label& label = *display->label();
  EXPECT_FLOAT_EQ(label.style.fontSize, 64.f) << "a twentieth of the screen height";
  EXPECT_EQ(label.style.color.b, 0.5f);
  EXPECT_EQ(label.style.color.r, 0.f);
  EXPECT_EQ(label.anchor.x, 0.5f);
  EXPECT_EQ(label.anchor.y, 1.f);
}

}  // namespace
