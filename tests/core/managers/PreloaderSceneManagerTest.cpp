/*
 * Runs the start-up preloader against one fake ad adapter and checks when it asks for the arena
 * scene. Two waits follow each other: for the adapter to report initialisation, bounded by
 * INITIALIZATION_TIME_LIMIT, and then for the banner, interstitial and rewarded ads, bounded by
 * WaitingTime. An open consent window holds the switch back. Tests change the adapter's flags and
 * watch the scenes manager's target state, which names the arena before that scene is loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/managers/PreloaderSceneManager.h"
#include "core/managers/PrivacyManager.h"
#include "core/managers/ScenesManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"
#include "support/CodeSceneSource.h"
#include "support/FakeAds.h"

namespace preloadertest {

using core::PreloaderSceneManager;
using testsupport::FakeAdapter;
using testsupport::FakeAdsManager;

// The start-up scene with the managers the preloader talks to, over one fake ad adapter.
class PreloaderTest : public ::testing::Test {
 protected:
  static constexpr float DT = 0.1f;
  static constexpr float WAITING_TIME = 5.f;

  PreloaderTest() {
    // A static count shared with other tests, so it is set before the ads manager is added and put
    // back to 2 in the destructor.
    FakeAdsManager::ADAPTERS = 1;
    source->Add("Preloader").Add("SampleScene");
    world.SetSceneSource(source);
    world.LoadSceneNow("Preloader");

    auto staticData = std::make_unique<core::StaticDataContainer>();
    // Must be set before the container is moved into the registry, which leaves this pointer null.
    staticData->PreloaderParams.WaitingTime = WAITING_TIME;
    registry = engine::GameObject::Create("GameManager")->AddComponent<core::GameManager>();
    registry->AddManager(std::move(staticData));
    ads = registry->AddManager<FakeAdsManager>();
    registry->AddManager(std::make_unique<core::DynamicDataContainer>());
    registry->AddManager<core::ScenesManager>();
    privacy = registry->AddManager<core::PrivacyManager>();
    privacy->SetConsentWindowOpener([] { return true; });
    preloader = registry->AddManager<PreloaderSceneManager>();
    Run(DT);  // the preloader's first frame: it finds its scene and starts waiting
  }
  ~PreloaderTest() override { FakeAdsManager::ADAPTERS = 2; }

  FakeAdapter& Adapter() const { return ads->At(0); }
  void Run(double seconds) {
    // The small margin absorbs rounding in the running sum, so that Run(1) gives ten ticks and not
    // eleven.
    for (double t = 0; t < seconds - 1e-6; t += DT) world.Tick(DT);
  }
  // Seconds of frames until the arena is being loaded (or `limit` passed).
  double SecondsUntilSwitch(double limit = 60) {
    // Tests the state before ticking, so a switch already under way returns 0. The check after the
    // loop catches one made by the very last tick; -1 means there was none within the limit.
    for (double t = 0; t < limit; t += DT) {
      if (Switching()) return t;
      world.Tick(DT);
    }
    return Switching() ? limit : -1;
  }
  bool Switching() const {
    return registry->GetManager<core::ScenesManager>()->GetNextOrCurrentState() == "SampleScene";
  }
  void LoadAll() {
    Adapter().SetBannerLoaded(true);
    Adapter().SetInterstitialLoaded(true);
    Adapter().SetRewardedLoaded(true);
  }

  engine::World world;
  std::shared_ptr<testsupport::CodeSceneSource> source = std::make_shared<testsupport::CodeSceneSource>();
  core::GameManager* registry = nullptr;
  FakeAdsManager* ads = nullptr;
  core::PrivacyManager* privacy = nullptr;
  PreloaderSceneManager* preloader = nullptr;
};

TEST_F(PreloaderTest, SwitchesAtOnceWhenEverythingIsLoadedByTheTimeInitialisationIsReported) {
  LoadAll();
  EXPECT_FALSE(Switching());
  Adapter().SetInitialized(true);
  // No frame runs in between: the switch is requested inside the adapter's own report.
  EXPECT_TRUE(Switching());
}

TEST_F(PreloaderTest, SwitchesOnTheLastLoadOrAfterTheWaitingTime) {
  Adapter().SetInitialized(true);
  Adapter().SetBannerLoaded(true);
  Adapter().SetInterstitialLoaded(true);
  // One second is well within the five allowed, so only the missing rewarded ad holds the switch
  // back.
  Run(1);
  EXPECT_FALSE(Switching());
  Adapter().SetRewardedLoaded(true);
  EXPECT_TRUE(Switching());
}

TEST_F(PreloaderTest, WithoutARewardedAdItSwitchesWaitingTimeAfterInitialisation) {
  Run(3);  // initialisation takes a while: the waiting time starts only once it is reported
  Adapter().SetInitialized(true);
  Adapter().SetBannerLoaded(true);
  Adapter().SetInterstitialLoaded(true);
  // A clock running since the scene began would leave only about 2 s here; the full 5 s show that
  // it starts at the report. Two ticks of tolerance cover the frame steps.
  EXPECT_NEAR(SecondsUntilSwitch(), WAITING_TIME, 2 * DT);
}

TEST_F(PreloaderTest, AnSdkThatNeverInitialisesStillLetsThePlayerIn) {
  EXPECT_NEAR(SecondsUntilSwitch(), PreloaderSceneManager::INITIALIZATION_TIME_LIMIT, 2 * DT);
}

TEST_F(PreloaderTest, AnOpenConsentWindowHoldsThePreloaderUntilThePlayerAnswers) {
  privacy->Check();  // the adapter asks for consent: the window opens
  ASSERT_TRUE(privacy->IsAsking());
  // Even three times the initialisation limit brings no switch while the question is open.
  EXPECT_EQ(SecondsUntilSwitch(3 * PreloaderSceneManager::INITIALIZATION_TIME_LIMIT), -1);

  privacy->Accept();
  Adapter().SetInitialized(true);
  LoadAll();
  EXPECT_TRUE(Switching());
}

TEST_F(PreloaderTest, ALoadReportedAfterTheTimeOutLoadsTheArenaOnce) {
  Adapter().SetInitialized(true);
  // One tick more than the waiting time, so that the time-out has certainly fired.
  Run(WAITING_TIME + DT);
  ASSERT_TRUE(Switching());
  // Read while the arena is requested but not yet built, so the single build expected below is the
  // arena's.
  const int builds = source->builds;
  LoadAll();  // arrives while the fade is still running
  Run(3);
  EXPECT_EQ(world.ActiveScene()->name(), "SampleScene");
  EXPECT_EQ(source->builds, builds + 1);
}

TEST_F(PreloaderTest, LeavingThePreloaderDropsItsListenersAndTimeOuts) {
  Adapter().SetInitialized(true);
  // Called directly, as no scene change takes place here. Neither the loads nor ten seconds of
  // frames may cause a switch afterwards.
  preloader->ReleaseInternal();
  LoadAll();
  Run(2 * WAITING_TIME);
  EXPECT_FALSE(Switching());
  EXPECT_EQ(ads->OnRewardedLoaded.ListenerCount(), 0u);
}

}  // namespace preloadertest
