/*
 * Tests a parsed expression as an object of its own: how its named parameters are found, set and
 * read, what moving it does, and how non-finite results are told apart. The fixture's parser only
 * supplies expressions. Parameter values belong to the expression and persist between evaluations,
 * so the order of the set and read calls matters within each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/utils/Expression.h"
#include "core/utils/ExpressionParser.h"

namespace formulatest {

using core::Expression;
using core::ExpressionParser;
using core::Parameter;

class ExpressionTest : public ::testing::Test {
 protected:
  Expression Parse(const char* formula) { return parser.EvaluateExpression(formula); }

  ExpressionParser parser{3};
};

TEST_F(ExpressionTest, ParametersStartAtZeroAndAreSharedByEveryMention) {
  // Three mentions give two parameters, and one call sets both uses of TRIES: 3 * 3 + 0 = 9.
  Expression e = Parse("TRIES*TRIES+GOODS");
  ASSERT_EQ(e.Parameters().size(), 2u);
  EXPECT_EQ(e.Value(), 0);
  EXPECT_EQ(e.GetParameterValue("TRIES"), 0);

  e.SetParameter("TRIES", 3);
  EXPECT_EQ(e.Value(), 9);
  e.SetParameter("GOODS", 0.5);
  EXPECT_EQ(e.Value(), 9.5);
  // Values stay until set again.
  EXPECT_EQ(e.Value(), 9.5);
  EXPECT_EQ(e.GetParameterValue("GOODS"), 0.5);
}

TEST_F(ExpressionTest, ParameterNamesAreCaseSensitiveAndMayUseDollarAndSection) {
  Expression e = Parse("tries+10*TRIES+100*$cost§");
  EXPECT_EQ(e.Parameters().size(), 3u);
  e.SetParameter("TRIES", 1);
  EXPECT_EQ(e.Value(), 10);
  e.SetParameter("tries", 2);
  e.SetParameter("$cost§", 1);
  // Each name has its own decimal place, so a mix-up would show in the digits: 2 + 10 * 1 + 100 *
  // 1 = 112.
  EXPECT_EQ(e.Value(), 112);

  // Words that some number parsers read ("NaN", "inf") are names here, so no NaN sneaks in.
  Expression words = Parse("NaN+inf+Infinity");
  EXPECT_EQ(words.Value(), 0);
  EXPECT_TRUE(words.HasParameter("NaN"));
}

TEST_F(ExpressionTest, UnknownParametersThrowParameterException) {
  Expression e = Parse("max(2,10-TRIES)");
  EXPECT_TRUE(e.HasParameter("TRIES"));
  EXPECT_FALSE(e.HasParameter("GOODS"));
  // Looking up a missing name gives null, while setting or reading its value throws.
  EXPECT_EQ(e.FindParameter("GOODS"), nullptr);
  EXPECT_EQ(e.FindParameter("tries"), nullptr);
  try {
    e.SetParameter("GOODS", 1);
    FAIL() << "no exception";
  } catch (const Expression::ParameterException& ex) {
    EXPECT_STREQ(ex.what(), "Parameter not found: GOODS");
  }
  EXPECT_THROW(e.GetParameterValue("max"), Expression::ParameterException);
  // A formula without parameters has none; a constant is not one.
  EXPECT_TRUE(Parse("2*PI").Parameters().empty());
  // The failed calls changed nothing: TRIES is still 0, so the result is max(2,10) = 10.
  EXPECT_EQ(e.Value(), 10);
}

TEST_F(ExpressionTest, ParameterHandlesSurviveMoves) {
  Expression first = Parse("1/TRIES");
  // The pointer must stay valid when the expression is moved, so a caller can look a parameter up
  // once and keep it. Setting it after each move has to change the result of the expression's new
  // owner.
  Parameter* tries = first.FindParameter("TRIES");
  ASSERT_NE(tries, nullptr);
  EXPECT_EQ(tries->Name, "TRIES");

  Expression moved = std::move(first);
  tries->SetValue(4);
  EXPECT_EQ(moved.Value(), 0.25);

  std::vector<Expression> list;
  list.push_back(std::move(moved));
  for (int i = 0; i < 20; ++i) list.push_back(Parse("1"));  // reallocates the vector
  tries->SetValue(2);
  EXPECT_EQ(list.front().Value(), 0.5);

  // A moved-from expression is empty and reads 0.
  EXPECT_EQ(first.Value(), 0);  // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(first.Parameters().empty());
  EXPECT_EQ(first.ExpressionTree(), nullptr);
}

TEST_F(ExpressionTest, FiniteValueRejectsInfinityAndNan) {
  // TRIES starts at 0, so the untouched formula divides by zero.
  Expression weight = Parse("1/TRIES");
  EXPECT_EQ(weight.Value(), std::numeric_limits<double>::infinity());
  EXPECT_FALSE(weight.FiniteValue().has_value());
  weight.SetParameter("TRIES", 4);
  EXPECT_EQ(weight.FiniteValue(), 0.25);

  Expression root = Parse("sqrt(GOODS)");
  root.SetParameter("GOODS", -1);
  EXPECT_TRUE(std::isnan(root.Value()));
  EXPECT_FALSE(root.FiniteValue().has_value());
  EXPECT_EQ(Parse("-1/0").FiniteValue(), std::nullopt);
  EXPECT_EQ(Parse("0-5").FiniteValue(), -5);
  EXPECT_EQ(Parse("1e308").FiniteValue(), 1e308);
  // Each term is finite, but their sum passes the largest double, about 1.8e308, so the check has
  // to apply to the final result.
  EXPECT_EQ(Parse("1e308+1e308").FiniteValue(), std::nullopt);
}

}  // namespace formulatest
