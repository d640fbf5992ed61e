/*
 * Loads the game's own designer data from JSON after the frame's blocks, checks it for mistakes,
 * and answers two lookups on it: the level for a counter and the sound configuration for a skin.
 * ReadJson fills the public members, partly through the private readers; Validate only adds texts
 * to a list, so the lookups handle bad data themselves. Beyond the end of Levels the choice comes
 * from the shared random generator, seeded anew in each such call. GetSkinConfig fills a cache
 * even though it is const, and ReadJson empties that cache.
 */
#include "game/data/GameStaticDataContainer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/data/JsonFieldReader.h"
#include "core/data/static/StaticDataJson.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"

namespace game {

namespace {

// The list must hold no null entries, as each one is dereferenced. An empty Ident is reported and
// never enters the set, so two empty ones give two "no Ident" problems rather than a duplicate;
// for the idents a, b, a only the entry at [2] is reported.
template <class T>
void CheckIdents(const std::vector<std::shared_ptr<T>>& list, const std::string& listName,
                 std::vector<std::string>& problems) {
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string name = listName + "[" + std::to_string(i) + "]";
    if (list[i]->Ident.empty())
      problems.push_back(name + ": no Ident");
    else if (!seen.insert(list[i]->Ident).second)
      problems.push_back(name + ": Ident \"" + list[i]->Ident + "\" is used twice");
  }
}

void ReadLevel(core::JsonFieldReader& reader, LevelStaticData& level) {
  core::ReadBaseStaticData(reader, level);
  reader.Read("SkyboxMaterial", level.SkyboxMaterial);
}

void ReadBooster(core::JsonFieldReader& reader, BoosterStaticData& booster) {
  core::ReadBaseStaticData(reader, booster);
  reader.Read("CharacterEffect", booster.CharacterEffect);
  reader.Read("SpeedDelta", booster.SpeedDelta);
  reader.Read("Invisible", booster.Invisible);
}

// The reuse pool: the levels whose 1-based number is not excluded, in order.
LevelList ReusePool(const LevelList& levels, const std::vector<int>& excluded) {
  LevelList pool;
  // Positions are 0-based and exclusions 1-based, so excluding 1 drops levels[0]; a number that
  // matches no level drops nothing.
  for (size_t i = 0; i < levels.size(); ++i)
    if (std::find(excluded.begin(), excluded.end(), static_cast<int>(i) + 1) == excluded.end())
      pool.push_back(levels[i]);
  return pool;
}

}  // namespace

std::shared_ptr<LevelStaticData> GameStaticDataContainer::GetLevelByIndex(int index) const {
  const int count = static_cast<int>(Levels.size());
  if (index < 0 || count == 0) return nullptr;
  if (index < count) return Levels[index];

  LevelList pool = ReusePool(Levels, ExcludedLevelIndexesFromReuse);
  // The pool is never smaller than the cycle: a repeated or out-of-range exclusion shortens the
  // cycle but removes no further level. The loop below removes at most cycle - 1 entries, so one
  // is left to draw.
  int cycle = count - static_cast<int>(ExcludedLevelIndexesFromReuse.size());
  // Exclusions that leave nothing (or are listed twice) would divide by zero or index an empty
  // pool; replay every level instead.
  if (pool.empty() || cycle <= 0) {
    engine::Log::Error("StaticData: ExcludedLevelIndexesFromReuse leaves no level to replay; replaying all levels");
    pool = Levels;
    cycle = count;
  }
  // With 5 levels and level 1 excluded, the pool holds 4 levels and a cycle is 4 long. Index 11
  // gives k = 6, so the seed is 6 / 4 rounded down to 1 and step starts at 6 % 4 = 2: two picks
  // are drawn and removed, and the third draw is the answer.
  const int k = index - count;
  // Single precision, as the shipped sequence was computed; the value is the cycle number.
  const int seed = static_cast<int>(std::floor(static_cast<float>(k) / static_cast<float>(cycle)));
  // One seed for the whole cycle makes each call replay the same draws from the start, so no
  // played order has to be stored.
  engine::Random::InitState(static_cast<std::uint64_t>(seed));

  int r = engine::Random::Range(0, static_cast<int>(pool.size()));
  // Picks of earlier positions in this cycle are removed before the next draw, so a pool entry
  // cannot come twice within one cycle. An extra draw here would change the sequence of levels.
  for (int step = k % cycle; step > 0; --step) {
    pool.erase(pool.begin() + r);
    r = engine::Random::Range(0, static_cast<int>(pool.size()));
  }
  return pool[r];
}

std::shared_ptr<SkinConfig> GameStaticDataContainer::GetSkinConfig(
    const std::shared_ptr<core::ResourceStaticData>& skin) const {
  // The key is the shared pointer, so the lookup goes by object, not by Ident.
  if (auto it = _skinConfigsDict.find(skin); it != _skinConfigsDict.end()) return it->second;
  for (const auto& config : SkinConfigs) {
    if (std::find(config->Skins.begin(), config->Skins.end(), skin) == config->Skins.end()) continue;
    _skinConfigsDict.emplace(skin, config);
    return config;
  }
  // The fallback is not remembered, so a configuration added for the skin later is still found.
  return SkinConfigs.empty() ? nullptr : SkinConfigs.front();
}

void GameStaticDataContainer::ReadJson(core::JsonFieldReader& reader) {
  StaticDataContainer::ReadJson(reader);
  ReadGameParams(reader);
  ReadShopData(reader);
  core::ReadRecordList<LevelStaticData>(reader, "Levels", Levels, ReadLevel);
  reader.Read("ExcludedLevelIndexesFromReuse", ExcludedLevelIndexesFromReuse);
  core::ReadRecordList<SkinConfig>(reader, "SkinConfigs", SkinConfigs,
                                   [this](core::JsonFieldReader& r, SkinConfig& c) { ReadSkinConfig(r, c); });
  // Cached pairs refer to configurations from before this read; keeping them would let
  // GetSkinConfig answer with old objects.
  _skinConfigsDict.clear();
}

void GameStaticDataContainer::ReadGameParams(core::JsonFieldReader& reader) {
  core::ReadRecord<GameParamsStaticData>(reader, "GameParams", GameParams, [this](core::JsonFieldReader& r,
                                                                                  GameParamsStaticData& p) {
    r.Read("NameLengthLimit", p.NameLengthLimit);
    r.Read("BotsCount", p.BotsCount);
    r.Read("BotSkinsCount", p.BotSkinsCount);
    r.Read("ArrowRotateTime", p.ArrowRotateTime);
    r.Read("CountDownDelay", p.CountDownDelay);
    r.Read("CountDownTime", p.CountDownTime);
    r.Read("BombCollisionCooldown", p.BombCollisionCooldown);
    r.Read("BombDestoryRadius", p.BombDestoryRadius);
    r.Read("BombTime", p.BombTime);
    r.Read("RatingSize", p.RatingSize);
    ReadChestReferences(r, "RatingRewards", p.RatingRewards);
    r.Read("ExtraRatingRewardCount", p.ExtraRatingRewardCount);
    r.Read("MinAttemptsCountToShowAds", p.MinAttemptsCountToShowAds);
    r.Read("InterstialFirstSessionDelay", p.InterstialFirstSessionDelay);
    r.Read("InterstialInMatchAfterStartMatchDelay", p.InterstialInMatchAfterStartMatchDelay);
    r.Read("InterstitialInMatchAfterExplosionDelay", p.InterstitialInMatchAfterExplosionDelay);
    r.Read("MinAttemptsCountToShowRateUs", p.MinAttemptsCountToShowRateUs);
    r.Read("RateUsDelay", p.RateUsDelay);
    // Entries of the next list pair with boosters by position, so reordering one list in the data
    // means reordering the other.
    core::ReadRecordList<BoosterStaticData>(r, "Boosters", p.Boosters, ReadBooster);
    r.Read("AttemptsToStartShowBooster", p.AttemptsToStartShowBooster);
    r.Read("MatchBoostersStartShowDelay", p.MatchBoostersStartShowDelay);
    r.Read("MatchBoostersBetweenShowDelay", p.MatchBoostersBetweenShowDelay);
    r.Read("MatchBoosterDuration", p.MatchBoosterDuration);
    r.Read("RewardedBoosterDuration", p.RewardedBoosterDuration);
  });
}

void GameStaticDataContainer::ReadShopData(core::JsonFieldReader& reader) {
  // The type is written game::ShopData because inside this class the plain name means the member.
  core::ReadRecord<game::ShopData>(reader, "ShopData", ShopData, [this](core::JsonFieldReader& r, game::ShopData& s) {
    ReadChestReference(r, "FreeMoneyChest", s.FreeMoneyChest);
    ReadResourceReferences(r, "PlayerSkins", s.PlayerSkins);
    ReadChestReference(r, "PlayerSkinUnlockRandomChest", s.PlayerSkinUnlockRandomChest);
    ReadResourceReferences(r, "PlayerTextSkins", s.PlayerTextSkins);
    ReadChestReference(r, "PlayerTextSkinUnlockRandomChest", s.PlayerTextSkinUnlockRandomChest);
    ReadResourceReferences(r, "BombSkins", s.BombSkins);
    ReadChestReference(r, "BombSkinUnlockRandomChest", s.BombSkinUnlockRandomChest);
    ReadResourceReferences(r, "PlayerPetSkins", s.PlayerPetSkins);
    ReadChestReference(r, "PlayerPetSkinUnlockRandomChest", s.PlayerPetSkinUnlockRandomChest);
    ReadResourceReferences(r, "PlayerTrailSkins", s.PlayerTrailSkins);
    ReadChestReference(r, "PlayerTrailSkinUnlockRandomChest", s.PlayerTrailSkinUnlockRandomChest);
    ReadResourceReferences(r, "RewardedSkins", s.RewardedSkins);
  });
}

void GameStaticDataContainer::ReadSkinConfig(core::JsonFieldReader& reader, SkinConfig& config) const {
  core::ReadBaseStaticData(reader, config);
  ReadResourceReferences(reader, "Skins", config.Skins);
  reader.Read("SoundPitchJump", config.SoundPitchJump);
  reader.Read("SoundJumpIndexes", config.SoundJumpIndexes);
  reader.Read("SoundPitchFall", config.SoundPitchFall);
  reader.Read("SoundFallIndexes", config.SoundFallIndexes);
}

void GameStaticDataContainer::Validate(std::vector<std::string>& problems) const {
  StaticDataContainer::Validate(problems);
  CheckIdents(Levels, "Levels", problems);
  CheckIdents(SkinConfigs, "SkinConfigs", problems);
  CheckIdents(GameParams.Boosters, "GameParams.Boosters", problems);

  // Holds only distinct numbers in range, so its size can be compared with the level count: with 3
  // levels, the exclusions 1, 2, 2, 7 give size 2 and one level remains.
  std::set<int> excluded;
  for (int number : ExcludedLevelIndexesFromReuse) {
    if (number < 1 || number > static_cast<int>(Levels.size()))
      problems.push_back("ExcludedLevelIndexesFromReuse: " + std::to_string(number) + " is not a level number");
    else if (!excluded.insert(number).second)
      problems.push_back("ExcludedLevelIndexesFromReuse: " + std::to_string(number) + " is listed twice");
  }
  if (!Levels.empty() && excluded.size() >= Levels.size())
    problems.push_back("ExcludedLevelIndexesFromReuse: every level is excluded, nothing can be replayed");

  if (GameParams.AttemptsToStartShowBooster.size() != GameParams.Boosters.size())
    problems.push_back("GameParams.AttemptsToStartShowBooster: " +
                       std::to_string(GameParams.AttemptsToStartShowBooster.size()) + " entries for " +
                       std::to_string(GameParams.Boosters.size()) + " boosters");
  // BotsCount 9 makes 10 places, so 8 bundles are reported, while an empty list is accepted. A
  // negative count is raised to 0 before the conversion to an unsigned type, where -2 would become
  // a huge number.
  const size_t places = static_cast<size_t>(std::max(GameParams.BotsCount, 0)) + 1;
  if (!GameParams.RatingRewards.empty() && GameParams.RatingRewards.size() < places)
    problems.push_back("GameParams.RatingRewards: " + std::to_string(GameParams.RatingRewards.size()) +
                       " bundles for " + std::to_string(places) + " places");
}

}  // namespace game
