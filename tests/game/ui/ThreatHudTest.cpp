/*
 * Runs a real match and checks whom the threat HUD points at and when it flashes the screen edge.
 * The fixture wires two pointers and a canvas group into the HUD, then starts the match. The tests
 * pass the bomb, move the camera's target or kill the player, and read the pointers' targets after
 * a short step of time. A null target means that the pointer has nobody to show.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/ui/TargetIndicator.h"
#include "game/ui/ThreatHud.h"
#include "support/MatchFixture.h"

namespace threathudtest {

using game::Character;
using game::ThreatHud;

// The arena's match with the threat HUD: two pointers and the pulse's group, no graphics.
class ThreatHudTest : public ::testing::Test, public testsupport::MatchWorld {
 protected:
  ThreatHudTest() : MatchWorld(3) {
    LoadArena();
    engine::GameObject* root = engine::GameObject::Create("Threat");
    carrierPointer = engine::GameObject::Create("CarrierPointer", &root->transform())->AddComponent<game::TargetIndicator>();
    playerPointer = engine::GameObject::Create("PlayerPointer", &root->transform())->AddComponent<game::TargetIndicator>();
    pulse = engine::GameObject::Create("BombPulse", &root->transform())->AddComponent<engine::ui::CanvasGroup>();
    hud = root->AddComponent<ThreatHud>();
    // The HUD gets its parts before the match starts, so they are already in place when the first
    // bomb is handed out.
    hud->CarrierPointer = carrierPointer;
    hud->PlayerPointer = playerPointer;
    hud->Pulse = pulse;
    StartAndRelease();
    Freeze();
    // Read only after the match has been started, when the director can name the player's
    // character.
    user = director->UserCharacter();
  }

  ThreatHud* hud = nullptr;
  game::TargetIndicator* carrierPointer = nullptr;
  game::TargetIndicator* playerPointer = nullptr;
  engine::ui::CanvasGroup* pulse = nullptr;
  Character* user = nullptr;
};

TEST_F(ThreatHudTest, ThePointersAimAtABotCarrierAndAtThePlayerOnlyWhileTheViewFollowsSomeoneElse) {
  Character* carrier = bombs->CurrentCharacter();
  // The test needs a bot as the first carrier, because no pointer is expected at a player who
  // holds the bomb.
  ASSERT_NE(carrier, user);
  StepSeconds(0.05);
  EXPECT_EQ(carrierPointer->Target.Get(), carrier->gameObject());
  EXPECT_EQ(playerPointer->Target.Get(), nullptr) << "the view follows the player";

  cameras->SetCameraTarget(carrier->gameObject());
  StepSeconds(0.05);
  EXPECT_EQ(playerPointer->Target.Get(), user->gameObject());

  bombs->Check(carrier, user);  // the player carries now: no pointer at itself
  StepSeconds(0.05);
  EXPECT_EQ(carrierPointer->Target.Get(), nullptr);
}

TEST_F(ThreatHudTest, NoPointerAtTheCarrierOnceThePlayerIsOut) {
  Character* carrier = bombs->CurrentCharacter();
  ASSERT_NE(carrier, user);
  StepSeconds(0.05);
  // Makes sure the pointer was aimed before the kill; otherwise the null at the end would prove
  // nothing.
  ASSERT_EQ(carrierPointer->Target.Get(), carrier->gameObject());
  user->Kill(false);  // the bots play on behind the result window
  StepSeconds(0.05);
  EXPECT_EQ(carrierPointer->Target.Get(), nullptr);
}

TEST_F(ThreatHudTest, TheEdgePulsesOnlyWhenTheBombComesToThePlayer) {
  Character* carrier = bombs->CurrentCharacter();
  Character* other = nullptr;
  // Looks for a second bot, so that the bomb can change hands once without touching the player. At
  // least one must be alive besides the carrier.
  for (Character* c : Living())
    if (c != carrier && c != user) other = c;
  EXPECT_EQ(hud->Pulses(), 0);  // the roulette gave it to a bot
  bombs->Check(carrier, other);
  EXPECT_EQ(hud->Pulses(), 0);

  bombs->Check(other, user);
  EXPECT_EQ(hud->Pulses(), 1);
  // The pulse is still strong one PULSE_SECONDS after the bomb arrives and has faded after two,
  // with 0.1 s to spare.
  StepSeconds(ThreatHud::PULSE_SECONDS);
  EXPECT_GT(pulse->alpha, 0.5f);
  StepSeconds(ThreatHud::PULSE_SECONDS + 0.1);
  EXPECT_NEAR(pulse->alpha, 0.f, 0.05f) << "a pulse, not a lasting tint";
}

}  // namespace threathudtest
