/*
 * Records a match's places and rewards, raising the matching event after each is stored.
 */
#include "game/data/ResultData.h"

#include <utility>

namespace game {

void ResultData::AddPlace(PlaceData place) {
  // With PlacesCount 10 the first entry gets 9 and the tenth 0; the caller's Place is overwritten.
  place.Place = PlacesCount - static_cast<int>(Places.size()) - 1;
  Places.push_back(std::move(place));
  OnPlacesChanged.Invoke();
}

void ResultData::SetExtraRewarded(bool value) {
  if (value == _extraRewarded) return;
  _extraRewarded = value;
  OnExtraRewardedChanged.Invoke();
}

void ResultData::AddGivenReward(int amount) {
  // From -1, adding 50 gives 50, not 49.
  _givenReward = (_givenReward < 0 ? 0 : _givenReward) + amount;
  OnGivenRewardChanged.Invoke();
}

}  // namespace game
