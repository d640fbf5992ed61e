/*
 * Gives the ad tests a small game whose time moves only when they ask. The constructor fills in
 * settings, a test may adjust them, Boot builds the registry from them, and Run or RunUntil then
 * ticks the world. Boot hands the static data over to the registry, so changes to staticData,
 * privacyStatus and similar settings belong before it.
 */
#pragma once
// A registry with what advertising needs (static data, player data, ads, privacy), the house-ad
// network on the world's real time and a hand-set wall clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/ads/AdsManager.h"
#include "core/ads/MaxApplovinAdsManager.h"
#include "core/data/dynamic/DynamicDataContainer.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "core/managers/PrivacyManager.h"
#include "core/utils/TimeUtils.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/sdk/AdMediation.h"

namespace adstest {

class AdsFixture : public ::testing::Test {
 protected:
  // Exactly representable in binary, so adding it up in RunUntil gathers no rounding error.
  static constexpr float DT = 0.25f;

  AdsFixture() {
    // The clock reads wall on every call, so a test moves the date by assigning to it. It captures
    // this fixture, which is why the destructor has to reset it.
    core::TimeUtils::SetClock([this] { return std::chrono::system_clock::time_point(std::chrono::seconds(wall)); });
    auto& mediation = staticData->AdsParams.MaxApplovin;
    mediation.SdkKey = "house-key";
    mediation.AndroidInterstitialAdUnitId = "inter";
    mediation.AndroidRewardedAdUnitId = "reward";
    mediation.AndroidBannerAdUnitId = "banner";
    mediation.BannerBackgroundColor = engine::Color(0.2f, 0.3f, 0.4f, 1.f);
    // In frames of DT, the 0.5 second start takes two ticks and the 1 second load takes four.
    network.InitDelay = 0.5;
    network.LoadDelay = 1;
    network.InterstitialDuration = 5;
    network.RewardedDuration = 10;
  }
  ~AdsFixture() override { core::TimeUtils::ResetClock(); }

  // The registry in boot order: static data, player data, ads (AdsManagerType), then privacy.
  template <class AdsManagerType = core::AdsManager>
  AdsManagerType* Boot() {
    // Built here and not in the constructor, so that a test can change network first.
    sdk.emplace(network);
    registry = engine::GameObject::Create("GameManager")->AddComponent<core::GameManager>();
    // The fixture's staticData is null from here on, so Boot can run only once per test.
    registry->AddManager(std::move(staticData));
    dynamicData = registry->AddManager(std::make_unique<core::DynamicDataContainer>());
    // Set before the ads and privacy managers are added, so both find the status in place when
    // they start.
    dynamicData->Privacy.SetStatus(privacyStatus);
    auto* manager = registry->AddManager<AdsManagerType>();
    ads = manager;
    privacy = registry->AddManager<core::PrivacyManager>();
    // The opener counts its calls and returns true, since the count is at least 1 after the
    // increment.
    privacy->SetConsentWindowOpener([this] { return ++consentWindowsOpened > 0; });
    return manager;
  }
  // Valid only after Boot. It throws if there are no ad managers and returns null if the first is
  // of another type.
  core::MaxApplovinAdsManager* Adapter() const {
    return dynamic_cast<core::MaxApplovinAdsManager*>(ads->Managers().at(0));
  }

  // Frames of the current world (a test may make its own).
  void Run(double seconds) {
    // Rounds to whole frames: 1 second is four ticks, while 0.1 second is none.
    for (int i = 0, n = int(std::lround(seconds / DT)); i < n; ++i) engine::World::Current()->Tick(DT);
  }
  template <class Pred>
  bool RunUntil(Pred done, double limit = 300) {
    // The condition is tested before each tick, so one that already holds costs no time. The
    // default limit of 300 seconds allows 1200 ticks.
    for (double t = 0; t < limit; t += DT) {
      if (done()) return true;
      engine::World::Current()->Tick(DT);
    }
    // Tests once more, as the last tick may have met the condition.
    return done();
  }

  std::uint32_t wall = 1'000'000;
  std::unique_ptr<core::StaticDataContainer> staticData = std::make_unique<core::StaticDataContainer>();
  engine::sdk::AdNetworkSettings network;
  core::PrivacyStatus privacyStatus = core::PrivacyStatus::NotChecked;

  // Members are destroyed in reverse order: sdk goes before world, and world before the network
  // settings that sdk was built from.
  engine::World world;
  std::optional<engine::sdk::AdMediation> sdk;
  // These pointers are null until Boot fills them, and the fixture does not own what they point
  // to.
  core::GameManager* registry = nullptr;
  core::DynamicDataContainer* dynamicData = nullptr;
  core::AdsManager* ads = nullptr;
  core::PrivacyManager* privacy = nullptr;
  int consentWindowsOpened = 0;
};

}  // namespace adstest
