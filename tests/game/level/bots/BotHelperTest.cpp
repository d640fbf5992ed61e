/*
 * Tests the bots' enemy search from one seeker on an open floor of 24 by 12 cells. Spawned
 * characters are also entered in a list of everyone, and the helper asks each question twice from
 * one random seed, with that list and without it, so both routes must agree even where chance
 * decides. The first tests pin single rules: nearest sphere, random ties, ineligible characters,
 * reach. The last compares the search with a plain reference that tries radius after radius on
 * random layouts, again from a shared seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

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
    // Goes through this class's own SpawnCharacter, so the seeker becomes entry 0 of _everyone.
    // The random-layout test relies on that when it cuts the list back to one entry.
    _seeker = SpawnCharacter("Seeker", {6.5f, 0, 6.5f});
  }
  // Asks both ways, with and without the list of everyone, and expects the same answer.
  GameObject* Find(float maxSeekRadius = 100.f, const BotHelper::CooldownQuery& cooldown = NoCooldown) {
    // The seed comes from the running generator, so repeated calls can break ties differently, yet
    // both queries restart from it. Without the second InitState a tie could fall one way with the
    // list and the other way without, and the comparison would fail for no reason.
    const uint64_t seed = engine::Random::NextUInt();
    engine::Random::InitState(seed);
    GameObject* withList = BotHelper::FindEnemyForPursuit(&_seeker->transform(), maxSeekRadius, cooldown, &_everyone);
    engine::Random::InitState(seed);
    GameObject* withoutList = BotHelper::FindEnemyForPursuit(&_seeker->transform(), maxSeekRadius, cooldown, nullptr);
    EXPECT_EQ(withList, withoutList);
    return withList;
  }
  static bool NoCooldown(const Character&) { return false; }
  // Hides the fixture's version to enter the character in _everyone as well. A character spawned
  // around it would be found by one query and not by the other.
  Character* SpawnCharacter(const std::string& name, Vector3 feet) {
    Character* c = BotFixture::SpawnCharacter(name, feet);
    _everyone.emplace_back(c);
    return c;
  }

  BotHelper::CharacterList _everyone;
  Character* _seeker;
};

TEST_F(BotHelperTest, TheSmallestOverlappingSphereWinsWhateverTheOrderOfHits) {
  // Created far first, then near, and the other way round.
  for (bool nearFirst : {false, true}) {
    // Distances are 2.5 and 7 on opposite sides. With a capsule reaching about 0.3 from its axis,
    // the near one is first touched by the sphere of radius 3 and the far one by that of radius 7.
    Character* a = SpawnCharacter("A", {6.5f + (nearFirst ? 2.5f : 7.f), 0, 6.5f});
    Character* b = SpawnCharacter("B", {6.5f - (nearFirst ? 7.f : 2.5f), 0, 6.5f});
    Character* nearOne = nearFirst ? a : b;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Find(), nearOne->gameObject());
    // Only the objects go; their entries stay in _everyone, so the second pass also runs the list
    // search over characters that were destroyed.
    engine::Object::DestroyImmediate(a->gameObject());
    engine::Object::DestroyImmediate(b->gameObject());
  }
}

TEST_F(BotHelperTest, TiesWithinOneSphereAreBrokenAtRandom) {
  // Axes 2.4 and 2.7 away put the surfaces at roughly 2.1 and 2.4: the sphere of radius 2 touches
  // neither and that of radius 3 touches both, so the smaller distance gives no advantage.
  Character* a = SpawnCharacter("A", {6.5f + 2.4f, 0, 6.5f});
  Character* b = SpawnCharacter("B", {6.5f, 0, 6.5f - 2.7f});
  std::set<GameObject*> chosen;
  // With an even draw, the chance that 40 picks all name the same character is 2 in 2^40, so
  // seeing both is as good as certain.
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
  // Five units off, farther than the bomb and invisibility cases at 1.5. Those two would win on
  // distance, so getting this one proves that they were skipped.
  Character* eligible = SpawnCharacter("Eligible", {6.5f, 0, 6.5f + 5.f});
  for (const Case& c : cases) {
    Character* other = SpawnCharacter("Other", Vector3{6.5f, 0, 6.5f} + c.offset);
    other->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);  // stays where it is put
    if (c.invisible) other->SetInvisible(true);
    engine::Physics::SyncTransforms();
    // Null when the case has no cooldown. The address of a reference never equals null, so the
    // query then answers false for everybody.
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
  // A surface 7.7 away lies outside the sphere of radius 7 and inside that of radius 8.
  EXPECT_EQ(Find(7.f), nullptr);
  EXPECT_NE(Find(8.f), nullptr);
  EXPECT_EQ(BotHelper::FindEnemyForPursuit(nullptr, 100.f), nullptr);
}

// The search as first written: every radius from 1 up, one sphere each.
GameObject* EveryRadius(engine::Transform* seeker, float maxSeekRadius,
                        const std::function<bool(const Character&)>& eligible) {
  std::array<engine::RaycastHit, BotHelper::HIT_BUFFER_SIZE> hits;
  // Whole radii only: a limit of 6.5 tries 1 to 6 and never 6.5 itself, so somebody first touched
  // between 6 and 6.5 is not found.
  for (float radius = 1; radius <= maxSeekRadius; radius += 1) {
    const int n =
        engine::Physics::SphereCastNonAlloc(seeker->position(), radius, seeker->forward(), hits, 0.f,
                                            BotHelper::CHARACTER_MASK, engine::QueryTriggerInteraction::Ignore);
    std::vector<engine::Transform*> candidates;
    for (int i = 0; i < n; ++i) {
      engine::Transform* t = hits[size_t(i)].transform();
      // A transform hit more than once would otherwise take several places in the list and a
      // larger share of the draw.
      if (t == seeker || std::find(candidates.begin(), candidates.end(), t) != candidates.end()) continue;
      if (eligible(*t->gameObject()->GetComponent<Character>())) candidates.push_back(t);
    }
    // The pick depends on the order of the candidates as well as on the seed, so the tested search
    // must line them up in the same order to give the same answer.
    if (!candidates.empty()) return candidates[size_t(engine::Random::Range(0, int(candidates.size())))]->gameObject();
  }
  return nullptr;
}

TEST_F(BotHelperTest, AnswersAsTryingEveryRadiusWouldOnRandomLayouts) {
  // A fixed seed makes the 40 layouts the same on each run, so a failing layout number can be
  // reproduced.
  engine::Random::InitState(5);
  for (int layout = 0; layout < 40; ++layout) {
    std::vector<Character*> others;
    std::set<const Character*> cooling;
    for (int i = 0; i < 9; ++i) {
      Character* c =
          SpawnCharacter("Other", {engine::Random::Range(0.5f, 23.5f), 0, engine::Random::Range(0.5f, 11.5f)});
      // One in four is invisible and, by a separate draw, one in four is cooling down, so a
      // character can be both.
      c->SetInvisible(engine::Random::Range(0, 4) == 0);
      if (engine::Random::Range(0, 4) == 0) cooling.insert(c);
      others.push_back(c);
    }
    engine::Physics::SyncTransforms();
    auto cooldown = [&cooling](const Character& c) { return cooling.count(&c) > 0; };
    // Layouts 0, 4, 8 and so on, ten in all, use the short fractional reach; the others can reach
    // the whole floor.
    const float maxSeekRadius = layout % 4 == 0 ? 6.5f : 100.f;
    const uint64_t seed = engine::Random::NextUInt();
    engine::Random::InitState(seed);
    GameObject* expected = EveryRadius(&_seeker->transform(), maxSeekRadius,
                                       [&](const Character& c) { return !c.Invisible() && !cooldown(c); });
    const BotHelper::CharacterList* lists[] = {&_everyone, nullptr};
    for (const BotHelper::CharacterList* everyone : lists) {
      engine::Random::InitState(seed);
      EXPECT_EQ(BotHelper::FindEnemyForPursuit(&_seeker->transform(), maxSeekRadius, cooldown, everyone), expected)
          << "layout " << layout << (everyone ? " with the list" : " without");
    }
    for (Character* c : others) engine::Object::DestroyImmediate(c->gameObject());
    // Drops the nine destroyed characters and keeps the seeker at entry 0.
    _everyone.resize(1);
  }
}

}  // namespace bothelpertest
