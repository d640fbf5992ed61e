/*
 * Finds a booster's threshold by object identity, pairing two parallel lists by position and
 * tolerating a shorter threshold list.
 */
#include "game/data/GameParamsStaticData.h"

namespace game {

int GameParamsStaticData::GetAttemptsToStartShowBooster(const BoosterStaticData* booster) const {
  for (size_t i = 0; i < Boosters.size(); ++i) {
    if (Boosters[i].get() != booster) continue;
    return i < AttemptsToStartShowBooster.size() ? AttemptsToStartShowBooster[i] : NEVER;
  }
  return NEVER;
}

}  // namespace game
