#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "game/data/PlaceData.h"

namespace core {
class ChestStaticData;
}

namespace game {

class GameDynamicDataContainer;
class GameStaticDataContainer;

// The player's outcome of the current match, read from the places the match director records in
// Temp.Result and the rating tuning. Keeps no state of its own.
class ResultManager : public engine::Component, public core::IBaseManager {
 public:
  // The player's record; none before the player's place is recorded.
  std::optional<PlaceData> GetGodPlaceData() const;
  // The player's 0-based place; -1 before it is recorded.
  int GetGodPlace() const;
  bool GodWin() const;
  // RatingRewards[the player's place]. None before the place is recorded, and (with one log
  // line) when the data has no bundle for that place.
  std::shared_ptr<core::ChestStaticData> GetGodReward() const;
  // The rating table, best first: the RatingSize best places recorded so far, and the player's
  // row last when it is not among them.
  std::vector<PlaceData> GetRating() const;
  // Opens GetGodReward() into the player's record and adds the amount of its first resource
  // actually given (the drawn bonus too) to Temp.Result's given reward.
  void GrantGodReward();

 private:
  const std::vector<PlaceData>& Places() const;
  const GameStaticDataContainer& StaticData() const;
};

}  // namespace game
