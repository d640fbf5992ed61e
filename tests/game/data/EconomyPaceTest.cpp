// Plays the shipped economy: a player earns place rewards match after match and buys a random
// item of the cheapest category they can afford. The bundles are opened by a small model of the
// chest rules (fixed parts, one weighted part with TRIES and GOODS, nested bundles), enough to
// judge the pace the prices give.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/utils/ExpressionParser.h"
#include "engine/math/Random.h"
#include "engine/scene/Resources.h"
#include "game/data/GameStaticDataContainer.h"

using core::ChestPartItem;
using core::ChestPartItemType;
using core::ChestStaticData;
using game::GameStaticDataContainer;
using game::SkinType;

namespace {

// Two counters feed the weight formulas: _tries holds the paid openings of a bundle, _goods the
// random parts drawn from it. Open is the entry point; Expand and Give call each other to follow
// nested bundles, so a bundle must not contain itself. The draws come from the shared
// engine::Random, so the caller seeds it first. The model keeps a reference to the data and
// pointers to its parts, so the data must outlive it.
class ChestModel {
 public:
  explicit ChestModel(const GameStaticDataContainer& data) : _data(data) {}

  // One opening paid for by the player: the coins it gives.
  int Open(const ChestStaticData& chest) {
    int coins = Expand(chest);
    // Counted after the expansion, so TRIES in a formula is the number of earlier openings, 0
    // during the first one. Nested bundles go straight to Expand and leave this counter alone.
    ++_tries[chest.Ident];
    return coins;
  }
  int Draws(const ChestStaticData& chest, const ChestPartItem& part) const {
    auto it = _goods.find(Key(chest, part));
    return it == _goods.end() ? 0 : it->second;
  }

 private:
  static std::string Key(const ChestStaticData& chest, const ChestPartItem& part) {
    return chest.Ident + "/" + core::ToString(part.Type) + "_" + part.Ident;
  }

  double Weight(const ChestStaticData& chest, const ChestPartItem& part) {
    if (part.IsConstantWeight()) return 1;
    auto it = _formulas.find(&part);
    // The formula is parsed once per part and cached under the part's address, which holds as long
    // as the data's part lists are not changed.
    if (it == _formulas.end()) it = _formulas.emplace(&part, _parser.EvaluateExpression(part.WeightFormula)).first;
    core::Expression& e = it->second;
    // Both parameters are set again on each call, because the cached expression was last used with
    // the counters of an earlier draw. A formula may use either, both or neither.
    if (e.HasParameter("TRIES")) e.SetParameter("TRIES", _tries[chest.Ident]);
    if (e.HasParameter("GOODS")) e.SetParameter("GOODS", Draws(chest, part));
    return e.Value();
  }

  int Give(const ChestPartItem& part) {
    int amount = engine::Random::Range(part.MinAmount, part.MaxAmount);
    if (part.Type == ChestPartItemType::Resource) return part.Ident == "Coins" ? amount : 0;
    int coins = 0;
    if (auto nested = _data.GetChestByIdent(part.Ident))
      for (int i = 0; i < amount; ++i) coins += Expand(*nested);
    return coins;
  }

  int Expand(const ChestStaticData& chest) {
    int coins = 0;
    for (const ChestPartItem* part : chest.ConstantReward()) coins += Give(*part);
    std::vector<std::pair<const ChestPartItem*, double>> certain, weighted;
    double certainSum = 0, weightedSum = 0;
    for (const ChestPartItem* part : chest.RandomReward()) {
      double w = Weight(chest, *part);
      // A formula that reaches exactly 1 makes its part certain. A constant weight, which Weight
      // also reports as 1, is kept out by the first test and stays in the ordinary pool.
      if (!part->IsConstantWeight() && w == 1.0) {
        certain.emplace_back(part, w);
        certainSum += w;
      } else {
        weighted.emplace_back(part, w);
        if (w >= 0) weightedSum += w;
      }
    }
    // A single certain part shuts out all the others. Several certain parts weigh 1 each, so they
    // are equally likely.
    auto& pool = certain.empty() ? weighted : certain;
    float r = engine::Random::Range(0.f, static_cast<float>(certain.empty() ? weightedSum : certainSum));
    // Subtracts weights until r is used up. With weights 1 and 0.25 the draw lies between 0 and
    // 1.25: r = 1.1 leaves 0.1 after the first part and -0.15 after the second, which is picked.
    for (auto& [part, w] : pool) {
      if (w >= 0) r -= static_cast<float>(w);
      if (r <= 0) {
        ++_goods[Key(chest, *part)];
        coins += Give(*part);
        break;
      }
    }
    return coins;
  }

  const GameStaticDataContainer& _data;
  core::ExpressionParser _parser;
  std::map<const ChestPartItem*, core::Expression> _formulas;
  std::map<std::string, int> _tries;
  std::map<std::string, int> _goods;
};

struct PaceResult {
  int matches = 0;        // until every priced item was owned
  int unlocks = 0;
  int longestWait = 0;    // matches between two unlocks
  int firstUnlock = 0;    // match of the first unlock
};

class EconomyPace : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Resources::SetRoot("");
    data = GameStaticDataContainer::LoadAsset<GameStaticDataContainer>().release();
  }
  static void TearDownTestSuite() { delete data; }

  // Places are drawn uniformly: an average player among ten.
  static PaceResult Play(std::uint64_t seed) {
    engine::Random::InitState(seed);
    ChestModel chests(*data);
    int coins = 0;
    std::set<std::string> owned;
    for (const auto& chest : data->BaseParams.UserFirstInitChests) {
      coins += chests.Open(*chest);
      for (const ChestPartItem& part : chest->Items) owned.insert(part.Ident);
    }
    PaceResult result;
    int lastUnlock = 0;
    for (int match = 1; match <= 1000; ++match) {
      int place = engine::Random::Range(0, data->GameParams.BotsCount + 1);
      coins += chests.Open(*data->GameParams.RatingRewards[place]);
      bool lockedLeft = false;
      // Buys until nothing is affordable. lockedLeft starts over on each pass, so the last pass,
      // which buys nothing, leaves it telling whether a priced item is still unowned.
      for (;;) {
        std::optional<SkinType> cheapest;
        lockedLeft = false;
        for (int t = 0; t < game::SKIN_TYPE_COUNT; ++t) {
          auto type = static_cast<SkinType>(t);
          auto priced = *data->ShopData.GetSkins(type, true);
          if (std::all_of(priced.begin(), priced.end(), [&](const auto& i) { return owned.count(i->Ident); })) continue;
          lockedLeft = true;
          int price = data->ShopData.GetPrice(type);
          if (price <= coins && (!cheapest || price < data->ShopData.GetPrice(*cheapest))) cheapest = type;
        }
        if (!cheapest) break;
        coins -= data->ShopData.GetPrice(*cheapest);
        const core::ResourceList priced = *data->ShopData.GetSkins(*cheapest, true);
        for (const auto& item : priced) {
          // insert reports true for a new ident, so this takes the first unowned item in list
          // order. The price belongs to the category, so the choice within it does not change the
          // pace.
          if (owned.insert(item->Ident).second) break;
        }
        ++result.unlocks;
        if (result.firstUnlock == 0) result.firstUnlock = match;
        // lastUnlock starts at 0, so the wait for the first unlock counts too; a second purchase
        // in the same match adds a wait of 0.
        result.longestWait = std::max(result.longestWait, match - lastUnlock);
        lastUnlock = match;
      }
      if (!lockedLeft) {
        result.matches = match;
        break;
      }
    }
    return result;
  }

  static inline GameStaticDataContainer* data = nullptr;
};

TEST_F(EconomyPace, AnAveragePlayerUnlocksSomethingEveryTwoOrThreeMatches) {
  int matches = 0, unlocks = 0, longestWait = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    PaceResult r = Play(seed);
    ASSERT_GT(r.matches, 0) << "seed " << seed << ": the collection was never completed";
    EXPECT_LE(r.firstUnlock, 2) << "seed " << seed;
    matches += r.matches;
    unlocks += r.unlocks;
    longestWait = std::max(longestWait, r.longestWait);
  }
  const double pace = static_cast<double>(matches) / unlocks;
  std::cout << "[ economy  ] " << unlocks / 20 << " priced items, " << pace << " matches per unlock, longest wait "
            << longestWait << " matches\n";
  EXPECT_GE(pace, 2.0);
  EXPECT_LE(pace, 3.0);
  EXPECT_LE(longestWait, 5);
}

// The jackpot's weight follows how far the player is behind one jackpot per eight openings of
// that place's bundle, and is certain once a whole jackpot behind: luck evens out both ways.
TEST_F(EconomyPace, TheJackpotKeepsToOneInEightOpeningsAndIsNeverAJackpotBehind) {
  engine::Random::InitState(7);
  ChestModel chests(*data);
  for (const auto& place : {data->GameParams.RatingRewards.front(), data->GameParams.RatingRewards.back()}) {
    SCOPED_TRACE(place->Ident);
    const ChestPartItem* jackpot = nullptr;
    for (const ChestPartItem& part : place->Items)
      if (part.WeightFormula.find("TRIES") != std::string::npos) jackpot = &part;
    ASSERT_TRUE(jackpot);
    const int openings = 800;
    for (int tries = 0; tries < openings; ++tries) {
      // Checked before the opening, when tries openings are done. With no jackpot drawn, 8 passes
      // and 9 fails, so the first must come within nine openings; one drawn jackpot moves the
      // limit to 16.
      ASSERT_LE(tries - 8 * chests.Draws(*place, *jackpot), 8) << "opening " << tries;
      chests.Open(*place);
    }
    const int draws = chests.Draws(*place, *jackpot);
    EXPECT_GE(draws, openings / 8);
    EXPECT_LE(draws, openings / 5) << "the jackpot should stay a surprise";
  }
}

}  // namespace
