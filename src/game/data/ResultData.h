#pragma once
#include <vector>

#include "engine/object/Event.h"
#include "game/data/PlaceData.h"

namespace game {

// The places of the current match, refilled by every match; never stored.
class ResultData {
 public:
  engine::Event<> OnPlacesChanged;
  engine::Event<> OnExtraRewardedChanged;
  engine::Event<> OnGivenRewardChanged;

  int PlacesCount = 0;  // characters in the match (bots + 1), set at match set-up
  // In the order they were recorded; the winner comes last.
  std::vector<PlaceData> Places;

  // Records the next place: Place = PlacesCount - (places so far) - 1, so the first to die gets
  // the last place and the last one recorded gets 0. Raises OnPlacesChanged.
  void AddPlace(PlaceData place);

  // Whether the player took the multiplied reward through a rewarded advertisement.
  bool ExtraRewarded() const { return _extraRewarded; }
  // Raises OnExtraRewardedChanged when the value changes.
  void SetExtraRewarded(bool value);

  // The amount of the reward's resource the player was given this match, bonus draws and the
  // rewarded repeats included; -1 before anything was given.
  int GivenReward() const { return _givenReward; }
  // Adds `amount` to what was given (from -1 it starts at `amount`); raises OnGivenRewardChanged.
  void AddGivenReward(int amount);
  void ResetGivenReward() { _givenReward = -1; }

 private:
  bool _extraRewarded = false;
  int _givenReward = -1;
};

}  // namespace game
