// Reward formulas: parsed once per chest part, re-evaluated on every opening.
#include <benchmark/benchmark.h>

#include <string>

#include "core/utils/Expression.h"
#include "core/utils/ExpressionParser.h"

using core::Expression;
using core::ExpressionParser;
using core::Parameter;

namespace {

// Typical designer formulas: escalating odds, pity weight, and a longer one with most features.
const char* const FORMULAS[] = {
    "max(2,10-TRIES)",
    "5*min(GOODS,1)",
    "max(0,round(3*sqrt(TRIES+1)-GOODS^2/2)+floor(TRIES/10)*(1+abs(2-GOODS)))",
};

void BM_ParseRewardFormula(benchmark::State& state) {
  ExpressionParser parser;
  const char* formula = FORMULAS[state.range(0)];
  for (auto _ : state) {
    Expression e = parser.EvaluateExpression(formula);
    benchmark::DoNotOptimize(e.ExpressionTree());
  }
  state.SetLabel(formula);
}
BENCHMARK(BM_ParseRewardFormula)->DenseRange(0, 2);

// What one weighted part costs per opening: set both parameters, read the finite value.
void BM_EvaluateRewardFormula(benchmark::State& state) {
  ExpressionParser parser;
  const char* formula = FORMULAS[state.range(0)];
  const Expression e = parser.EvaluateExpression(formula);
  Parameter* tries = e.FindParameter("TRIES");
  Parameter* goods = e.FindParameter("GOODS");
  double n = 0;
  for (auto _ : state) {
    if (tries) tries->SetValue(n);
    if (goods) goods->SetValue(n * 0.5);
    benchmark::DoNotOptimize(e.FiniteValue());
    n = n < 100 ? n + 1 : 0;
  }
  state.SetLabel(formula);
}
BENCHMARK(BM_EvaluateRewardFormula)->DenseRange(0, 2);

// Parsing stays linear in the length of the formula.
void BM_ParseLongSum(benchmark::State& state) {
  std::string formula = "1";
  for (int i = 1; i < state.range(0); ++i) formula += "+(TRIES*2)";
  ExpressionParser parser;
  for (auto _ : state) {
    Expression e = parser.EvaluateExpression(formula);
    benchmark::DoNotOptimize(e.ExpressionTree());
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(formula.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseLongSum)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

}  // namespace
BENCHMARK_MAIN();
