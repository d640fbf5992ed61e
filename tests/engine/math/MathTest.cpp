#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Random.h"

using namespace engine;

namespace {

TEST(RandomTest, SameSeedSameSequence) {
  Random::InitState(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);
}

// What only shows or sounds draws from its own sequence; the game's picks up where it was, and a
// state taken and put back continues the same sequence.
TEST(RandomTest, CosmeticDrawsAndStateRestoreLeaveTheGameSequenceAlone) {
  Random::InitState(42);
  std::vector<int> plain;
  for (int i = 0; i < 20; ++i) plain.push_back(Random::Range(0, 1000));
  Random::InitState(42);
  std::vector<int> cosmetic, mixed;
  for (int i = 0; i < 20; ++i) {
    cosmetic.push_back(Random::CosmeticRange(0, 1000));
    mixed.push_back(Random::Range(0, 1000));
  }
  EXPECT_EQ(mixed, plain);
  EXPECT_NE(cosmetic, plain);
  Random::InitState(42);
  for (int i = 0; i < 5; ++i) Random::Range(0, 1000);
  const auto state = Random::State();
  Random::InitState(99);
  Random::SetState(state);
  for (int i = 5; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), plain[size_t(i)]);
}

TEST(RandomTest, PinnedSequenceIsTheSameOnEveryBuild) {
  // Level reuse and bot names depend on this exact stream (PCG32, values from a reference
  // implementation): it must never change between compilers or releases.
  Random::InitState(7);
  EXPECT_EQ(Random::NextUInt(), 1273465047u);
  EXPECT_EQ(Random::NextUInt(), 4201302492u);
  EXPECT_EQ(Random::NextUInt(), 1760530922u);
}

TEST(RandomTest, IntegersUpperExclusiveFloatsInclusive) {
  Random::InitState(1);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    // Integer arguments pick the overload that leaves out the upper end, so only 3, 4 and 5 may
    // appear; the float overload below may return both ends.
    int v = Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawLow |= v == 3;
    float f = Random::Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
  }
  EXPECT_TRUE(sawLow);
  // An empty range returns its bound, although 5 is also the excluded upper end.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(MathTest, EulerRoundTripAndAxisConvention) {
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{350, 45, 5}, Vector3{0, 0, 90}}) {
    Vector3 back = math::ToEuler(math::Euler(e));
    // Compares rotations, not angles, because different Euler triples can describe the same
    // rotation, such as 350 and -10 degrees.
    EXPECT_LT(math::Angle(math::Euler(back), math::Euler(e)), 0.01f) << e.x << " " << e.y << " " << e.z;
  }
  // Turning 90 degrees about Y brings forward (+Z) onto right (+X).
  Vector3 f = math::Euler(0, 90, 0) * math::kForward;
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
  // Pitching 90 degrees about X brings forward down (-Y).
  Vector3 down = math::Euler(90, 0, 0) * math::kForward;
  EXPECT_NEAR(down.y, -1, 1e-5);
}

TEST(MathTest, LookRotationFacesTheDirection) {
  Vector3 dir = math::Normalized(Vector3{1, 0.5f, -2});
  Vector3 f = math::LookRotation(dir) * math::kForward;
  EXPECT_NEAR(glm::dot(f, dir), 1, 1e-5);
  // The short way round counts: 350 to 10 is +20 through 360, not -340.
  EXPECT_NEAR(math::DeltaAngle(350, 10), 20, 1e-5);
  EXPECT_NEAR(math::DeltaAngle(10, 350), -20, 1e-5);
}

}  // namespace

TEST(MathTest, Repeat360StaysBelow360) {
  // The case -1e-6 is the delicate one: adding 360 to it in float rounds to exactly 360, which
  // must come out as 0.
  struct Case {
    float in, out;
  } cases[] = {{0, 0}, {360, 0}, {-90, 270}, {725, 5}, {-1e-6f, 0}, {-720, 0}};
  for (const Case& c : cases) {
    const float r = engine::math::Repeat360(c.in);
    EXPECT_NEAR(r, c.out, 1e-3f) << c.in;
    EXPECT_LT(r, 360.f) << c.in;
  }
}
