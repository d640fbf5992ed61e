/*
 * Calls EaseValue directly, without a world or a tween, and checks the numbers it returns. One
 * test holds the listed curves to exact ends, another compares chosen points with fixed values,
 * and the last samples curves finely to find how high they reach.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseValue;

namespace {

// A curve added to Ease has to be added here too, or the end-point test does not cover it.
const std::vector<Ease> kAll = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,      Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : kAll) {
    SCOPED_TRACE(int(e));
    EXPECT_EQ(EaseValue(e, 0.f), 0.f);
    EXPECT_EQ(EaseValue(e, 1.f), 1.f);
    // Outside 0..1 the curve holds its ends.
    EXPECT_EQ(EaseValue(e, -0.5f), 0.f);
    EXPECT_EQ(EaseValue(e, 1.5f), 1.f);
  }
}

TEST(EaseTest, CurvesHaveTheirShapes) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values follow from the formulas: OutCubic at 0.5 is 1 - 0.5^3 = 0.875, and InOutCubic at
  // 0.25 is 4 * 0.25^3 = 0.0625.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InSine, 0.5f, 0.29289322f}, {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InExpo, 0.5f, 0.03125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(EaseTest, BackAndElasticOvershootWhileOthersStayInRange) {
  auto peak = [](Ease e) {
    float m = 0;
    // Takes 1001 samples with both ends included. As m starts at 0, dips below 0 go unnoticed.
    for (int i = 0; i <= 1000; ++i) m = std::max(m, EaseValue(e, float(i) / 1000.f));
    return m;
  };
  EXPECT_GT(peak(Ease::OutBack), 1.05f);
  EXPECT_GT(peak(Ease::OutElastic), 1.05f);
  EXPECT_LE(peak(Ease::OutQuad), 1.f);
  EXPECT_LE(peak(Ease::OutBounce), 1.f + 1e-6f);
}

}  // namespace
