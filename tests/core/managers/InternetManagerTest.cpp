// Reachability is read every physics step; a change is announced once.
#include "core/managers/InternetManager.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Network.h"

namespace {

using engine::NetworkReachability;

// Replaces the platform's reachability with an override, so that a test chooses the network state
// and counts the change events. The override is static and outlives the fixture, so the destructor
// clears it.
class InternetManagerTest : public ::testing::Test {
 protected:
  InternetManagerTest() {
    engine::Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    internet = engine::GameObject::Create("Internet")->AddComponent<core::InternetManager>();
    internet->InternetAvailableChanged.Subscribe([this] { ++changes; });
  }
  ~InternetManagerTest() override { engine::Network::SetReachabilityOverride(std::nullopt); }

  // One physics step (0.02 s) per tick.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Tick(0.02f);
  }

  engine::World world;
  core::InternetManager* internet = nullptr;
  int changes = 0;
};

TEST_F(InternetManagerTest, LosingAndRegainingTheNetworkIsAnnouncedOnceEachAtTheNextStep) {
  Steps(1);
  EXPECT_TRUE(internet->InternetAvailable());
  // The stored value begins as false, so the first step that finds the local network is itself a
  // change.
  EXPECT_EQ(changes, 1) << "starts as unavailable";
  Steps(5);
  EXPECT_EQ(changes, 1) << "no change, no notice";

  engine::Network::SetReachabilityOverride(NetworkReachability::NotReachable);
  // The getter returns what the last step stored and does not ask the network, so the new override
  // is still unseen here.
  EXPECT_TRUE(internet->InternetAvailable()) << "not before the next step";
  Steps(1);
  EXPECT_FALSE(internet->InternetAvailable());
  EXPECT_EQ(changes, 2);
  Steps(5);
  EXPECT_EQ(changes, 2);

  engine::Network::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  Steps(1);
  EXPECT_TRUE(internet->InternetAvailable()) << "carrier data counts";
  EXPECT_EQ(changes, 3);
}

// No step runs here, so the local network override cannot touch the value. Setting false matches
// the initial state and adds nothing; of the two true calls only the first counts.
TEST_F(InternetManagerTest, SettingTheSameValueFiresNothing) {
  internet->SetInternetAvailable(false);
  EXPECT_EQ(changes, 0);
  internet->SetInternetAvailable(true);
  internet->SetInternetAvailable(true);
  EXPECT_EQ(changes, 1);
}

}  // namespace
