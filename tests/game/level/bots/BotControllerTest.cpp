/*
 * Runs BotController on small levels and checks which state its machine is in and how the
 * character moves as a result. The usual cycle is a wander leg to a random point, a pause in Idle,
 * and the next leg; holding the bomb with a visible character about leads to Pursuit, and losing
 * either leads back to wandering. Bot() lets the character settle before the brain is switched on,
 * since activation already plans the first leg. Tests that need one state alone disable the brain
 * and call OnEnter, Tick or Completed on a state object of their own.
 */
#include <gtest/gtest.h>

#include <set>

#include "BotFixture.h"
#include "engine/object/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/level/bots/Idle.h"
#include "game/level/bots/MoveToRandomPoint.h"
#include "game/level/bots/Pursuit.h"
#include "game/level/bots/StateMachine.h"
#include "support/LogCapture.h"

namespace botcontrollertest {

using engine::GameObject;
using engine::Vector3;
using game::BotController;
using game::Character;

class BotControllerTest : public hf_test::BotFixture {
 protected:
  BotControllerTest() { BuildLevel(navtest::Rows(10, std::string(14, '.'))); }

  BotController* Bot(Vector3 feet = {3.5f, 0, 3.5f}) {
    BotController* bot = SpawnBot("Bot", feet);
    Steps(2);  // settled on the floor
    // No step follows, so the caller sees the brain right after activation, with its first leg
    // chosen and the character still standing.
    bot->SetEnabled(true);
    return bot;
  }
  static Character* CharacterOf(BotController* bot) { return bot->GetComponent<Character>(); }
  void GiveBomb(BotController* bot) {
    GameObject* bomb = GameObject::Create("Bomb");
    CharacterOf(bot)->AttachObject(bomb, false);
  }
  // Needs a bot with a Character: without one States() is null, as the Statue test shows.
  static game::IState* State(BotController* bot) { return bot->States()->CurrentState(); }
  static bool Standing(const Character* c) { return glm::dot(c->moveDirection, c->moveDirection) < 1e-10f; }
};

TEST_F(BotControllerTest, EnablingStartsAFreshWanderAndDisablingStops) {
  BotController* bot = Bot();
  Character* character = CharacterOf(bot);
  ASSERT_EQ(State(bot), bot->MoveToRandomPointState());
  EXPECT_TRUE(Standing(character)) << "the brain starts from a standing character";
  EXPECT_GE(bot->MoveToRandomPointState()->Path().Corners.size(), 2u);
  Steps(3);
  EXPECT_FALSE(Standing(character));

  bot->SetEnabled(false);
  EXPECT_TRUE(Standing(character));
  Steps(5);
  EXPECT_TRUE(Standing(character)) << "a disabled brain writes nothing";

  const game::MoveToRandomPoint* oldWander = bot->MoveToRandomPointState();
  // Copied out because enabling replaces the state objects; after that oldWander is compared by
  // address and not read.
  const Vector3 oldPoint = oldWander->RandomPoint();
  bot->SetEnabled(true);
  EXPECT_NE(bot->MoveToRandomPointState(), oldWander) << "every activation builds new states";
  EXPECT_EQ(State(bot), bot->MoveToRandomPointState());
  EXPECT_NE(bot->MoveToRandomPointState()->RandomPoint(), oldPoint);
}

TEST_F(BotControllerTest, AWanderingBotWalksItsPathPausesAndGoesOn) {
  BotController* bot = Bot();
  Character* character = CharacterOf(bot);
  std::set<game::IState*> seen;
  Vector3 start = character->transform().position();
  float farthest = 0;
  for (int i = 0; i < 500; ++i) {
    Steps(1);
    seen.insert(State(bot));
    // Keeps the greatest distance reached, so a bot that wanders back near its start by the end
    // still counts as having walked.
    farthest = std::max(farthest, Flat(start, character->transform().position()));
  }
  EXPECT_TRUE(seen.count(bot->IdleState())) << "some leg ended within 10 s";
  EXPECT_TRUE(seen.count(bot->MoveToRandomPointState()));
  EXPECT_FALSE(seen.count(bot->PursuitState())) << "nobody holds the bomb";
  EXPECT_GT(farthest, 2.f);
  EXPECT_GT(character->transform().position().y, -0.1f) << "still on the level";
  EXPECT_LT(bot->GetStuckTime(), 1.f) << "open floor: nothing to get stuck on";
}

TEST_F(BotControllerTest, AWanderingBotDoesNotCircleCornersOnSmallBlocks) {
  // Single raised cells make corners on tops barely larger than the bot: it must not orbit them.
  engine::Object::DestroyImmediate(engine::NavMeshSurface::Active()->gameObject());
  BuildLevel({
      "....................",
      "...... .............",
      "..........2.........",
      ".....  .....   .....",
      ".....  .....   .....",
      "........22..........",
      "...... .............",
      ".....2.........2....",
      "....................",
      "...  ....   ........",
      ".........2..........",
  });
  // Held through a Ref because a bot that falls off may be destroyed during the 90 seconds; the
  // Ref would then read as empty where a raw pointer would dangle.
  engine::Ref<BotController> bot = Bot({1.5f, 0, 0.5f});
  StepSeconds(90);
  ASSERT_TRUE(bot) << "it stayed on the level";
  // Enough trying time to make the next check mean something: 20 s of trying allows less than 1 s
  // of being stuck.
  EXPECT_GT(bot->GetTryingTime(), 20.f);
  EXPECT_LT(bot->GetStuckTime(), 0.05f * bot->GetTryingTime());
}

TEST_F(BotControllerTest, ABotThatGetsNowhereGivesUpTheLegInTime) {
  BotController* bot = Bot({0.5f, 0, 0.5f});
  Character* character = CharacterOf(bot);
  character->speed = 0;  // pushes without moving, like a bot wedged against another
  game::MoveToRandomPoint* wander = bot->MoveToRandomPointState();
  ASSERT_EQ(State(bot), wander);
  const auto& corners = wander->Path().Corners;
  ASSERT_GE(corners.size(), 2u);
  const float far = Flat(character->transform().position(), corners[1]);
  ASSERT_GT(far, 1.f) << "pick another seed: the leg is too short to show anything";
  StepSeconds(1.5f);
  EXPECT_EQ(State(bot), wander) << "still trying";
  EXPECT_EQ(wander->Index(), 1);
  // Corner 1 had GIVE_UP_BASE plus twice its running time at speed 1 (the slowest counted).
  const Vector3 firstPoint = wander->RandomPoint();
  // At the lowest counted speed of 1 the running time equals the distance, so a corner 3 units
  // away is given up after GIVE_UP_BASE + 6 seconds.
  const float giveUp = game::MoveToRandomPoint::GIVE_UP_BASE + 2 * far;
  bool paused = false;
  float t = 1.5f;
  for (; t < giveUp + 0.1f && !paused; t += DT) {
    Steps(1);
    // Idle may last zero seconds, so the pause could pass between two looks at the state; a
    // changed random point shows that the leg was given up as well.
    paused = State(bot) == bot->IdleState() || wander->RandomPoint() != firstPoint;
  }
  EXPECT_TRUE(paused);
  EXPECT_GT(t, giveUp - 0.1f) << "not before its time";
}

TEST_F(BotControllerTest, AnUnreachablePointCompletesAtOnce) {
  engine::Object::DestroyImmediate(engine::NavMeshSurface::Active()->gameObject());
  Floor(0, 8, 0, 8);  // ground without a mesh: every search fails
  BotController* bot = Bot();
  // The search runs on activation, so the failed leg is complete before a step is taken; the next
  // step moves on to Idle.
  EXPECT_TRUE(bot->MoveToRandomPointState()->Completed());
  Steps(1);
  EXPECT_EQ(State(bot), bot->IdleState());
}

TEST_F(BotControllerTest, IdleLastsZeroOrOneWholeSecond) {
  BotController* bot = Bot();
  bot->SetEnabled(false);  // drive the state by hand
  game::Idle idle(CharacterOf(bot), bot);
  std::set<int> lengths;
  for (int i = 0; i < 20; ++i) {
    // Entering the same object again has to restart the wait and choose a length anew; twenty
    // rounds are there to see both lengths.
    idle.OnEnter();
    const double start = engine::Time::time();
    int steps = 0;
    while (!idle.Completed()) {
      Steps(1);
      ++steps;
    }
    const double lasted = engine::Time::time() - start;
    // The end of the wait is noticed on a step, so it may overrun by up to one: 1.02 s passes and
    // rounds to 1.
    EXPECT_TRUE(std::abs(lasted) < 1e-6 || std::abs(lasted - 1.0) < DT + 1e-6) << lasted;
    lengths.insert(int(std::lround(lasted)));
  }
  EXPECT_EQ(lengths, (std::set<int>{0, 1}));
}

TEST_F(BotControllerTest, ACornerAboveOrBelowHoldsTheBotUntilItIsLevelWithIt) {
  BotController* bot = Bot();
  bot->SetEnabled(false);
  Character* character = CharacterOf(bot);
  character->rigidbody()->SetIsKinematic(true);  // hangs where it is put
  character->transform().SetPosition({3.5f, 1.f, 3.5f});
  game::MoveToRandomPoint wander(character, bot);
  wander.OnEnter();  // corner 0 is the mesh right under the bot
  ASSERT_GE(wander.Path().Corners.size(), 2u);
  ASSERT_NEAR(wander.Path().Corners[0].y, 0, 0.1f);
  // Preset so that Tick has something to clear: the zero seen next comes from the state holding
  // the bot.
  character->moveDirection = {1, 0, 0};
  wander.Tick();
  EXPECT_TRUE(Standing(character));
  EXPECT_EQ(wander.Index(), 0);

  // 0.2 above the corner counts as level, 1.0 did not, with the same x and z both times.
  character->transform().SetPosition({3.5f, 0.2f, 3.5f});
  wander.Tick();
  EXPECT_EQ(wander.Index(), 1);
}

TEST_F(BotControllerTest, TheBombSendsABotAfterSomebodyFromAnyStateAndPassingItSendsItWandering) {
  Character* target = SpawnCharacter("Target", {9.5f, 0, 3.5f});
  for (bool fromIdle : {false, true}) {
    BotController* bot = Bot();
    if (fromIdle) bot->States()->SetState(bot->IdleState());
    // Idle may already be over after this step, which is why the check is for not pursuing and
    // names no other state.
    Steps(1);
    ASSERT_NE(State(bot), bot->PursuitState());
    GiveBomb(bot);
    Steps(1);
    ASSERT_EQ(State(bot), bot->PursuitState()) << (fromIdle ? "from Idle" : "from wander");
    EXPECT_EQ(bot->PursuitState()->TargetCharacter(), target->gameObject());

    const Vector3 oldPoint = bot->MoveToRandomPointState()->RandomPoint();
    CharacterOf(bot)->DeattachObject();
    Steps(1);
    EXPECT_EQ(State(bot), bot->MoveToRandomPointState());
    EXPECT_NE(bot->MoveToRandomPointState()->RandomPoint(), oldPoint) << "a new wander leg";
    EXPECT_EQ(bot->PursuitState()->TargetCharacter(), nullptr);
    // Removed so that in the second pass Target is again the one character to chase.
    engine::Object::DestroyImmediate(bot->gameObject());
  }
}

TEST_F(BotControllerTest, APursuerRunsUpToItsTargetAndStandsByIt) {
  Character* target = SpawnCharacter("Target", {10.5f, 0, 6.5f});
  BotController* bot = Bot({2.5f, 0, 2.5f});
  GiveBomb(bot);
  float closest = 100;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    closest = std::min(closest, Flat(CharacterOf(bot)->transform().position(), target->transform().position()));
  }
  EXPECT_EQ(State(bot), bot->PursuitState());
  EXPECT_LT(closest, 1.25f) << "came within the skipping distance";
  EXPECT_TRUE(Standing(CharacterOf(bot))) << "stops by a target that stands still";
}

TEST_F(BotControllerTest, AnAirbornePursuerKeepsChasing) {
  SpawnCharacter("Target", {10.5f, 0, 3.5f});
  BotController* bot = Bot();
  GiveBomb(bot);
  Steps(1);
  ASSERT_EQ(State(bot), bot->PursuitState());
  CharacterOf(bot)->transform().SetPosition({3.5f, 2.f, 3.5f});  // thrown up, e.g. by a jump
  // Brings physics up to date with the transform set by hand, so the ground checks in the next
  // steps use the raised position.
  engine::Physics::SyncTransforms();
  Steps(2);
  ASSERT_FALSE(CharacterOf(bot)->GetLasIsGrounded());
  EXPECT_FALSE(bot->PursuitState()->CanPerform());
  EXPECT_EQ(State(bot), bot->PursuitState()) << "only losing the bomb or everybody ends the chase";
}

TEST_F(BotControllerTest, ATargetThatTurnsInvisibleIsDropped) {
  Character* target = SpawnCharacter("Target", {8.5f, 0, 3.5f});
  BotController* bot = Bot();
  GiveBomb(bot);
  Steps(2);
  ASSERT_EQ(bot->PursuitState()->TargetCharacter(), target->gameObject());
  // Target was the one character to chase, so the brain goes back to wandering though the bot
  // still holds the bomb.
  target->SetInvisible(true);
  Steps(1);
  EXPECT_EQ(State(bot), bot->MoveToRandomPointState()) << "nobody left to chase";
}

TEST_F(BotControllerTest, ABrainWithoutACharacterSaysSoAndDoesNothing) {
  testsupport::LogCapture log;
  GameObject* go = GameObject::Create("Statue");
  auto* bot = go->AddComponent<BotController>();
  Steps(3);
  EXPECT_TRUE(log.Contains("BotController: no Character on Statue"));
  EXPECT_EQ(bot->States(), nullptr);
}

TEST_F(BotControllerTest, TheBotTemplateCarriesABrainThatWanders) {
  game::RegisterGameComponents();
  engine::Resources::SetRoot("");
  GameObject* go = engine::Instantiate("Prefabs/Characters/BotCharacter");
  ASSERT_TRUE(go);
  go->transform().SetPosition({6.5f, 0, 4.5f});
  auto* bot = go->GetComponent<BotController>();
  ASSERT_TRUE(bot);
  EXPECT_EQ(bot->MaxSeekRadius, 100.f);
  EXPECT_EQ(bot->Difficult, game::BotDifficult::Easy);
  // The brain is enabled by the template itself here; Bot() and its SetEnabled call are not used.
  StepSeconds(2);
  EXPECT_GT(Flat(go->transform().position(), {6.5f, 0, 4.5f}), 1.f);
}

}  // namespace botcontrollertest
