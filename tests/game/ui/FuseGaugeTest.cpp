/*
 * Steps a match world and reads the fill amount of the HUD's fuse image, which has to stay at zero
 * until the match is started and then follow the burnt share of the bomb time.
 */
#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "game/ui/BombTargetIndicator.h"
#include "support/MatchFixture.h"

namespace fusegaugetest {

class FuseGaugeTest : public ::testing::Test, public testsupport::MatchWorld {
 protected:
  FuseGaugeTest() {
    LoadArena();
    hud = engine::Instantiate("Prefabs/UI/Hud");
    fill = core::SceneObjectUtils::FindDescendantByPath(hud, "FuseGauge.Fill")->GetComponent<engine::ui::Image>();
  }
  engine::GameObject* hud = nullptr;
  engine::ui::Image* fill = nullptr;
};

TEST_F(FuseGaugeTest, EmptyUntilTheFuseBurnsThenFillsTowardsTheExplosion) {
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.f);  // no bomb ticking yet
  StartAndRelease();
  const float fuse = data->GameParams.BombTime;
  StepSeconds(fuse * 0.5);
  EXPECT_NEAR(fill->fillAmount, 0.5f, 0.06f);
  // Together the two steps make 0.5 + 0.45 = 95 % of the fuse, close to the end but before the
  // explosion.
  StepSeconds(fuse * 0.45);
  EXPECT_GT(fill->fillAmount, 0.9f);
  EXPECT_LE(fill->fillAmount, 1.f);
}

}  // namespace fusegaugetest
