#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "support/MatchFixture.h"

namespace bombtest {

using game::Character;
using engine::Vector3;

class BombTest : public ::testing::Test, public testsupport::MatchWorld {
 protected:
  BombTest() : MatchWorld(3) {
    LoadArena();
    StartAndRelease();
    Freeze();
    carrier = bombs->CurrentCharacter();
    // Of the three characters without the bomb, second becomes the first one; third is overwritten
    // and ends as the last, so the middle one is in neither field.
    for (Character* c : Living())
      if (c != carrier) (second ? third : second) = c;
  }

  Character* carrier = nullptr;
  Character* second = nullptr;
  Character* third = nullptr;
};

TEST_F(BombTest, TheRouletteGivesTheBombToABotAndTheFuseStartsAtTheRelease) {
  ASSERT_NE(carrier, nullptr);
  EXPECT_NE(carrier, director->UserCharacter());
  // The fuse counts from the release, not from the start of the roulette, so nearly all of it is
  // left.
  EXPECT_NEAR(bombs->GetRemainTime(), data->GameParams.BombTime, 0.05);
  // The arrow stopped pointing at the carrier, whose spot the marker shows.
  const float arrow = game::SampleSceneManager::GetCharacterAngle(director->LevelArrow()->transform().forward());
  EXPECT_NEAR(arrow, director->GetCharacterAngle(carrier), 0.5);
  const Vector3 marker = core::SceneObjectUtils::FindByRootPath("LevelContainer.ArrowTarget")->transform().position();
  EXPECT_LT(glm::distance(marker, carrier->transform().position()), 0.1f);
  EXPECT_EQ(Living().size(), 4u);
}

TEST_F(BombTest, ThePasserCannotTakeItBackWithinTheCooldownButTheReceiverPassesAtOnce) {
  bombs->Check(carrier, second);
  EXPECT_EQ(bombs->CurrentCharacter(), second);
  EXPECT_TRUE(bombs->HasCooldown(carrier));

  bombs->Check(second, carrier);  // straight back: blocked
  EXPECT_EQ(bombs->CurrentCharacter(), second);
  bombs->Check(second, third);  // on to a third: at once
  EXPECT_EQ(bombs->CurrentCharacter(), third);

  StepSeconds(1.0);
  bombs->Check(third, carrier);  // 1 s after passing: still blocked
  EXPECT_EQ(bombs->CurrentCharacter(), third);
  // Now 2.1 s after the pass: the cooldown ends somewhere between 1.0 s and here.
  StepSeconds(1.1);
  EXPECT_FALSE(bombs->HasCooldown(carrier));
  bombs->Check(third, carrier);
  EXPECT_EQ(bombs->CurrentCharacter(), carrier);
  // Three passes went through; the two blocked attempts are not counted.
  EXPECT_EQ(bombs->Passes(), 3);
}

TEST_F(BombTest, ABumpIntoTheOneWhoJustPassedShowsARefusalOnTheCarrierOncePerBump) {
  std::vector<Character*> refused;
  bombs->PassRefused.Subscribe([&](Character* c) { refused.push_back(c); });
  bombs->Check(carrier, second);
  bombs->Check(third, carrier);  // neither carries: no sign
  EXPECT_TRUE(refused.empty());
  bombs->Check(second, carrier);  // straight back: refused, from both sides of the contact
  bombs->Check(carrier, second);
  EXPECT_EQ(refused, std::vector<Character*>{second});
  StepSeconds(0.6);
  bombs->Check(carrier, second);  // the next bump within the cooldown
  EXPECT_EQ(refused, (std::vector<Character*>{second, second}));
  EXPECT_EQ(bombs->CurrentCharacter(), second);
}

TEST_F(BombTest, OneContactReportedFromBothSidesPassesOnce) {
  bombs->Check(carrier, second);
  // The same contact as seen by the other body. By now second holds the bomb, so only the cooldown
  // on carrier stops it from going straight back.
  bombs->Check(second, carrier);
  EXPECT_EQ(bombs->CurrentCharacter(), second);
  EXPECT_EQ(bombs->Passes(), 1);
  // Contacts between characters without the bomb change nothing.
  bombs->Check(carrier, third);
  EXPECT_EQ(bombs->CurrentCharacter(), second);
}

TEST_F(BombTest, TwoBodiesTouchingInThePhysicsStepPassTheBombOnce) {
  const Vector3 at = second->transform().position();
  // The distance of 0.55 is less than the two radii together, 0.6.
  carrier->rigidbody()->SetPosition(at + Vector3{0.55f, 0, 0});  // capsules of radius 0.3 overlap
  StepSeconds(0.2);
  EXPECT_EQ(bombs->CurrentCharacter(), second);
  EXPECT_EQ(bombs->Passes(), 1);
}

TEST_F(BombTest, AnInvisibleCharacterNeitherTakesNorGivesTheBomb) {
  second->SetInvisible(true);
  bombs->Check(carrier, second);
  bombs->Check(second, carrier);
  EXPECT_EQ(bombs->CurrentCharacter(), carrier);
  EXPECT_EQ(bombs->Passes(), 0);
}

TEST_F(BombTest, ACarrierTurningInvisibleHandsTheBombOnWithTheRunningFuse) {
  StepSeconds(3.0);
  const float remain = bombs->GetRemainTime();
  carrier->SetInvisible(true);
  ASSERT_NE(bombs->CurrentCharacter(), nullptr);
  EXPECT_NE(bombs->CurrentCharacter(), carrier);
  // Unlike after an explosion, the new carrier inherits the time left and gets no fresh fuse.
  EXPECT_NEAR(bombs->GetRemainTime(), remain, 1e-3);
}

TEST_F(BombTest, TheFuseKillsTheCarrierAndTheNextCarrierGetsAFreshFuseUntilOneIsLeft) {
  const float fuse = data->GameParams.BombTime;
  // Whoever hears of the carrier's death tells it from a fall and counts the blast that did it.
  int explosionsSeen = -1;
  bool fell = true;
  carrier->OnDead.Subscribe([&](Character* dead) {
    explosionsSeen = bombs->Explosions();
    fell = dead->Fell();
  });
  StepSeconds(fuse + 0.1);
  EXPECT_EQ(explosionsSeen, 1);
  EXPECT_FALSE(fell);
  EXPECT_EQ(Living().size(), 3u);
  EXPECT_EQ(bombs->Explosions(), 1);
  EXPECT_EQ(core::SceneObjectUtils::FindByRootPath("GameMenu.CharactersCount")->GetComponent<engine::Label>()->text(), "3");
  ASSERT_NE(bombs->CurrentCharacter(), nullptr);
  EXPECT_NE(bombs->CurrentCharacter(), carrier);
  EXPECT_NEAR(bombs->GetRemainTime(), fuse - 0.1, 0.05);

  Freeze();
  StepSeconds(2 * fuse);  // two more explosions: one survivor, no bomb
  EXPECT_EQ(Living().size(), 1u);
  EXPECT_EQ(bombs->CurrentCharacter(), nullptr);
  EXPECT_TRUE(director->IsMatchOver());
  EXPECT_EQ(bombs->FormatTimer(-1, engine::Time::time()), "--");
}

TEST_F(BombTest, WhenEverySurvivorIsInvisibleTheBombWaitsForTheFirstShieldToEnd) {
  for (Character* c : Living())
    if (c != carrier) c->SetInvisible(true);
  StepSeconds(data->GameParams.BombTime + 0.1);  // the carrier explodes; nobody can take the bomb
  EXPECT_EQ(Living().size(), 3u);
  EXPECT_EQ(bombs->CurrentCharacter(), nullptr);
  // -1 stands for no running fuse.
  EXPECT_EQ(bombs->GetRemainTime(), -1.f);
  StepSeconds(3);
  EXPECT_EQ(bombs->CurrentCharacter(), nullptr);

  second->SetInvisible(false);
  // The bomb may be handed over at any point in this step, hence the tolerance of 0.6 s on the
  // fresh fuse below.
  StepSeconds(0.6);
  EXPECT_EQ(bombs->CurrentCharacter(), second);
  EXPECT_NEAR(bombs->GetRemainTime(), data->GameParams.BombTime, 0.6);
}

TEST_F(BombTest, AMatchDecidedByFallsLeavesTheSurvivorWithNoBombAndNoFuse) {
  auto* count = core::SceneObjectUtils::FindByRootPath("GameMenu.CharactersCount")->GetComponent<engine::Label>();
  // Everyone but the carrier falls off the arena.
  for (Character* c : Living())
    if (c != carrier) c->Kill(true);
  ASSERT_TRUE(director->IsMatchOver());
  EXPECT_EQ(bombs->CurrentCharacter(), nullptr);
  EXPECT_EQ(bombs->GetRemainTime(), -1.f);
  EXPECT_FALSE(bombs->Bomb()->activeSelf());
  // Long past the fuse and the hand-out retries: the winner lives, nothing exploded.
  StepSeconds(data->GameParams.BombTime + 2);
  EXPECT_EQ(Living().size(), 1u);
  EXPECT_EQ(bombs->Explosions(), 0);
  EXPECT_EQ(bombs->CurrentCharacter(), nullptr);
  EXPECT_EQ(count->text(), "1");
  // The winner falling after the decision leaves the count at its survivor.
  carrier->Kill(true);
  EXPECT_EQ(count->text(), "1");
}

TEST_F(BombTest, TheBlastDestroysCellsWhoseOriginsLieWithinTheRadiusAndRebuildsTheNavigation) {
  const Vector3 blast{0, 20, 0};
  // The two cells bracket the radius: 1.9 must be inside it and 2.1 outside, measured to the
  // cell's origin.
  engine::Ref<engine::GameObject> near = AddCell(blast + Vector3{1.9f, 0, 0});
  engine::Ref<engine::GameObject> far = AddCell(blast + Vector3{0, 0, 2.1f});  // its box reaches into the sphere
  // Brings the new cells' positions into the physics world without running a step.
  engine::Physics::SyncTransforms();
  const int rebuilds = director->NavMeshRebuilds();

  EXPECT_EQ(bombs->DestroyLevel(blast), 1);
  // A Ref turns false once its object is destroyed.
  EXPECT_FALSE(near);
  EXPECT_TRUE(far);
  EXPECT_EQ(director->NavMeshRebuilds(), rebuilds + 1);

  // Nothing destroyed: no rebuild.
  EXPECT_EQ(bombs->DestroyLevel(blast + Vector3{0, 30, 0}), 0);
  EXPECT_EQ(director->NavMeshRebuilds(), rebuilds + 1);
}

TEST(BombTimerText, ShowsWholeSecondsAndHalfSizeHundredthsWhileAFuseRuns) {
  using game::SampleSceneBombManager;
  // The arguments are the fuse's end and the current time: 19.99 - 10.0 leaves 9.99.
  EXPECT_EQ(SampleSceneBombManager::FormatTimer(19.99, 10.0), "9<size=50%>.99</size>");
  EXPECT_EQ(SampleSceneBombManager::FormatTimer(10.5, 10.0), "0<size=50%>.50</size>");
  // Exactly at the end still counts as running and shows zero; the dashes begin only after it.
  EXPECT_EQ(SampleSceneBombManager::FormatTimer(10.0, 10.0), "0<size=50%>.00</size>");
  EXPECT_EQ(SampleSceneBombManager::FormatTimer(9.9, 10.0), "--");  // past its end
  EXPECT_EQ(SampleSceneBombManager::FormatTimer(-1, 10.0), "--");   // no fuse
}

}  // namespace bombtest
