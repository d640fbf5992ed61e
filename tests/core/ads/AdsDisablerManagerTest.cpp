/*
 * Checks that owning the designated resource switches interstitials and banners off, and that
 * losing it switches interstitials back on. Each test boots the registry through BootDisabler and
 * then changes the player's items, watching the flag, its change event or the banner itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AdsFixture.h"
#include "core/ads/AdsDisablerManager.h"
#include "core/data/static/ResourceStaticData.h"

namespace adstest {

using core::ChestPartItemType;

class AdsDisablerManagerTest : public AdsFixture {
 protected:
  // The designated resource "NoAds", the player owning `owned` of it at start.
  core::AdsDisablerManager* BootDisabler(int owned, bool designated = true) {
    auto noAds = std::make_shared<core::ResourceStaticData>("NoAds", "Resource");
    // The resource exists in the static data even when it is not designated, so that case differs
    // only in the AdsParams setting.
    staticData->ResourcesStatic.push_back(noAds);
    if (designated) staticData->AdsParams.AdsDisablerResource = noAds;
    Boot();
    // Set before the manager is added, so the manager meets an item already owned and gets no
    // change event for it.
    if (owned) dynamicData->God().SetItemAmount(ChestPartItemType::Resource, "NoAds", owned);
    return registry->AddManager<core::AdsDisablerManager>();
  }
};

TEST_F(AdsDisablerManagerTest, FlagFollowsOwnershipFromTheFirstFrame) {
  core::AdsDisablerManager* disabler = BootDisabler(1);
  EXPECT_FALSE(ads->InterstitialDisabled());  // nothing before its first frame
  Run(DT);
  EXPECT_EQ(disabler->AdsDisablerIdent(), "NoAds");
  EXPECT_TRUE(ads->InterstitialDisabled());

  int changes = 0;
  ads->OnInterstitialDisabledChanged.Subscribe([&] { ++changes; });
  auto& god = dynamicData->God();
  god.AddItemAmount(ChestPartItemType::Resource, "Coins", 50);  // unrelated change: no event
  // The flag keeps its value, so a change in coins must not raise the event.
  EXPECT_EQ(changes, 0);
  god.AddItemAmount(ChestPartItemType::Resource, "NoAds", -1);
  EXPECT_FALSE(ads->InterstitialDisabled());
  god.AddItemAmount(ChestPartItemType::Resource, "NoAds", 1);
  EXPECT_TRUE(ads->InterstitialDisabled());
  // One event for losing the item and one for getting it back.
  EXPECT_EQ(changes, 2);
}

TEST_F(AdsDisablerManagerTest, BannerShownBeforeThePurchaseIsHiddenByIt) {
  BootDisabler(0);
  // Waits for the rewarded ad as well, so the last check cannot fail merely because it has not
  // loaded.
  ASSERT_TRUE(RunUntil([this] { return ads->BannerLoaded() && ads->RewardedLoaded(); }));
  ASSERT_TRUE(ads->ShowBanner(core::BannerPlacementType::Bottom));
  ASSERT_TRUE(sdk->Banner("banner")->Visible);
  dynamicData->God().AddItemAmount(ChestPartItemType::Resource, "NoAds", 1);
  EXPECT_FALSE(sdk->Banner("banner")->Visible);
  EXPECT_FALSE(ads->ShowBanner(core::BannerPlacementType::Bottom));
  // Rewarded ads stay available: the item removes only the other kinds.
  EXPECT_TRUE(ads->CanShowRewarded());
}

// The player owns "NoAds" here, yet no resource is designated, so ownership alone must not set the
// flag.
TEST_F(AdsDisablerManagerTest, WithoutADesignatedResourceNothingSwitchesAdsOff) {
  BootDisabler(1, /*designated=*/false);
  Run(DT);
  EXPECT_FALSE(ads->InterstitialDisabled());
}

}  // namespace adstest
