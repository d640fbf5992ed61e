#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BotFixture.h"
#include "engine/physics/Physics.h"
#include "game/level/bots/BotHelper.h"

namespace bothelpertest {

using engine::GameObject;
using engine::Vector3;
using game::BotHelper;
using game::Character;

class BotHelperTest : public hf_test::BotFixture {
 protected:
  BotHelperTest() {
    BuildLevel(navtest::Rows(12, std::string(24, '.')));
    _seeker = SpawnCharacter("Seeker", {6.5f, 0, 6.5f});
  }
  GameObject* Find(float maxSeekRadius = 100.f, const BotHelper::CooldownQuery& cooldown = NoCooldown) {
    return BotHelper::FindEnemyForPursuit(&_seeker->transform(), maxSeekRadius, cooldown);
  }
  static bool NoCooldown(const Character&) { return false; }

  Character* _seeker;
};

TEST_F(BotHelperTest, TheSmallestOverlappingSphereWinsWhateverTheOrderOfHits) {
  // Created far first, then near, and the other way round.
  for (bool nearFirst : {false, true}) {
    Character* a = SpawnCharacter("A", {6.5f + (nearFirst ? 2.5f : 7.f), 0, 6.5f});
    Character* b = SpawnCharacter("B", {6.5f - (nearFirst ? 7.f : 2.5f), 0, 6.5f});
    Character* nearOne = nearFirst ? a : b;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Find(), nearOne->gameObject());
    engine::Object::DestroyImmediate(a->gameObject());
    engine::Object::DestroyImmediate(b->gameObject());
  }
}

TEST_F(BotHelperTest, TiesWithinOneSphereAreBrokenAtRandom) {
  Character* a = SpawnCharacter("A", {6.5f + 2.4f, 0, 6.5f});
  Character* b = SpawnCharacter("B", {6.5f, 0, 6.5f - 2.7f});
  std::set<GameObject*> chosen;
  for (int i = 0; i < 40; ++i) chosen.insert(Find());
  EXPECT_EQ(chosen, (std::set<GameObject*>{a->gameObject(), b->gameObject()}));
}

TEST_F(BotHelperTest, IneligibleCharactersAreSkippedForTheNextEligibleOne) {
  struct Case {
    const char* what;
    Vector3 offset;  // of the ineligible character from the seeker
    bool invisible;
    bool cooldown;
  };
  const Case cases[] = {
      {"bomb cooldown running", {1.5f, 0, 0}, false, true},
      {"invisible", {1.5f, 0, 0}, true, false},
      {"fallen to the lost height", {1.5f, -5.f, 0}, false, false},  // y = -5 is already lost
      {"far below the level", {0.f, -20.f, 0}, false, false},
  };
  Character* eligible = SpawnCharacter("Eligible", {6.5f, 0, 6.5f + 5.f});
  for (const Case& c : cases) {
    Character* other = SpawnCharacter("Other", Vector3{6.5f, 0, 6.5f} + c.offset);
    other->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);  // stays where it is put
    if (c.invisible) other->SetInvisible(true);
    engine::Physics::SyncTransforms();
    const Character* cooling = c.cooldown ? other : nullptr;
    auto cooldown = [cooling](const Character& ch) { return &ch == cooling; };
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Find(100.f, cooldown), eligible->gameObject()) << c.what;
    engine::Object::DestroyImmediate(other->gameObject());
  }
}

TEST_F(BotHelperTest, NobodyInReachIsNone) {
  EXPECT_EQ(Find(), nullptr) << "the seeker itself does not count";
  SpawnCharacter("Far", {6.5f + 8.f, 0, 6.5f});  // its capsule is 7.7 away
  engine::Physics::SyncTransforms();
  EXPECT_EQ(Find(7.f), nullptr);
  EXPECT_NE(Find(8.f), nullptr);
  EXPECT_EQ(BotHelper::FindEnemyForPursuit(nullptr, 100.f), nullptr);
}

}  // namespace bothelpertest
