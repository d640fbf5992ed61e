#pragma once
#include <limits>
#include <vector>

#include "core/data/static/ChestStaticData.h"
#include "game/data/BoosterStaticData.h"

namespace game {

// Match and economy tuning. Times in seconds.
class GameParamsStaticData {
 public:
  // Answered for a booster that has no threshold: never offered.
  static constexpr int NEVER = std::numeric_limits<int>::max();

  int NameLengthLimit = 20;  // characters of the player name
  int BotsCount = 9;         // characters per match: BotsCount + 1
  int BotSkinsCount = -1;    // bot skins drawn per match; negative: BotsCount
  float ArrowRotateTime = 3.0f;
  float CountDownDelay = 1.0f;
  float CountDownTime = 1.0f;
  float BombCollisionCooldown = 2.0f;  // the giver cannot take the bomb back this long
  float BombDestoryRadius = 2.0f;      // world units
  float BombTime = 9.99f;              // the fuse
  int RatingSize = 10;
  core::ChestList RatingRewards;  // by 0-based place, 0 = winner
  int ExtraRatingRewardCount = 2;
  int MinAttemptsCountToShowAds = 2;
  int InterstialFirstSessionDelay = 40;
  int InterstialInMatchAfterStartMatchDelay = 30;
  float InterstitialInMatchAfterExplosionDelay = 2.0f;
  int MinAttemptsCountToShowRateUs = 2;
  int RateUsDelay = 86400;
  BoosterList Boosters;
  std::vector<int> AttemptsToStartShowBooster;  // parallel to Boosters
  float MatchBoostersStartShowDelay = 0;
  float MatchBoostersBetweenShowDelay = 0;
  float MatchBoosterDuration = 0;
  float RewardedBoosterDuration = 0;

  // The AttemptsToStartShowBooster entry at the booster's position in Boosters; NEVER for a
  // booster that is not in the list or has no entry.
  int GetAttemptsToStartShowBooster(const BoosterStaticData* booster) const;
};

}  // namespace game
