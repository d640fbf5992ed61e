/*
 * Answers how the match went for the player, reading the recorded places and the rating tuning
 * afresh on each call. GetGodPlaceData finds the player's row, GetGodPlace reduces it to a number,
 * and GodWin and GetGodReward build on that number. GrantGodReward is the one method that changes
 * data; it does not remember having run, so each call opens the bundle anew.
 */
#include "game/managers/ResultManager.h"

#include <algorithm>
#include <string>

#include "core/managers/ChestsManager.h"
#include "core/managers/GameManager.h"
#include "engine/platform/Log.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"

namespace game {

const std::vector<PlaceData>& ResultManager::Places() const {
  return core::GameManager::instance()->GetManager<GameDynamicDataContainer>()->Temp.Result.Places;
}

const GameStaticDataContainer& ResultManager::StaticData() const {
  return *core::GameManager::instance()->GetManager<GameStaticDataContainer>();
}

std::optional<PlaceData> ResultManager::GetGodPlaceData() const {
  const std::vector<PlaceData>& places = Places();
  auto it = std::find_if(places.begin(), places.end(), [](const PlaceData& place) { return place.IsGod; });
  if (it == places.end()) return std::nullopt;
  return *it;
}

int ResultManager::GetGodPlace() const {
  std::optional<PlaceData> god = GetGodPlaceData();
  return god ? god->Place : -1;
}

bool ResultManager::GodWin() const { return GetGodPlace() == 0; }

std::shared_ptr<core::ChestStaticData> ResultManager::GetGodReward() const {
  const int place = GetGodPlace();
  if (place < 0) return nullptr;
  const core::ChestList& rewards = StaticData().GameParams.RatingRewards;
  // A place past the end of the list and an empty slot are treated alike. Negative places have
  // already returned, so the cast cannot wrap.
  if (static_cast<size_t>(place) >= rewards.size() || !rewards[static_cast<size_t>(place)]) {
    engine::Log::Error("ResultManager: no RatingRewards bundle for place " + std::to_string(place));
    return nullptr;
  }
  return rewards[static_cast<size_t>(place)];
}

std::vector<PlaceData> ResultManager::GetRating() const {
  const std::vector<PlaceData>& places = Places();
  // A negative RatingSize counts as 0, which leaves just the player's row once it is recorded.
  const size_t size = static_cast<size_t>(std::max(StaticData().GameParams.RatingSize, 0));
  std::vector<PlaceData> rows;
  if (places.size() < size) {
    rows = places;
  } else {
    // The best places are the ones recorded last.
    rows.assign(places.end() - static_cast<std::ptrdiff_t>(size), places.end());
    // With RatingSize 3 and places recorded as 4, 3, 2, 1, 0, the slice is 2, 1, 0. A player at 4
    // goes in front, and the reversal below gives 0, 1, 2, 4: one row more than RatingSize.
    const bool hasGod = std::any_of(rows.begin(), rows.end(), [](const PlaceData& place) { return place.IsGod; });
    if (!hasGod)
      if (std::optional<PlaceData> god = GetGodPlaceData()) rows.insert(rows.begin(), *god);
  }
  std::reverse(rows.begin(), rows.end());
  return rows;
}

void ResultManager::GrantGodReward() {
  const std::shared_ptr<core::ChestStaticData> reward = GetGodReward();
  if (!reward) return;
  core::GameManager* registry = core::GameManager::instance();
  auto* data = registry->GetManager<GameDynamicDataContainer>();
  const auto given = registry->GetManager<core::ChestsManager>()->AddChestToUser(reward.get(), data->God());
  // Without a grant there is nothing to count, and front() below needs at least one item.
  if (!given || reward->Items.empty()) return;
  // What the row shows: every part of the shown resource that was given, the drawn bonus included.
  const core::ChestPartItem& shown = reward->Items.front();
  int amount = 0;
  for (const core::UserItemData& item : *given)
    if (item.Ident == shown.Ident && int(item.Type) == int(shown.Type)) amount += item.Amount;
  data->Temp.Result.AddGivenReward(amount);
}

}  // namespace game
