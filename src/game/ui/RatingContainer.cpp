/*
 * Rebuilds the list from the result manager's rating when enabled, and again on each change of
 * places until disabled.
 */
#include "game/ui/RatingContainer.h"

#include "core/ui/SimpleList.h"
#include "core/utils/SceneObjectUtils.h"
#include "game/managers/ResultManager.h"
#include "game/ui/GameWindowServices.h"

namespace game {

using namespace windows;

void RatingContainer::OnEnable() {
  _placesChanged = DynamicData().Temp.Result.OnPlacesChanged.Subscribe(this, [this] { UpdateRating(); });
  // The subscription covers later changes only; this call shows the rating that is already there.
  UpdateRating();
}

void RatingContainer::OnDisable() {
  // DynamicData goes through the game manager, which may already be gone by now.
  if (core::GameManager::instance()) DynamicData().Temp.Result.OnPlacesChanged.Unsubscribe(_placesChanged);
}

void RatingContainer::UpdateRating() {
  engine::GameObject* list = core::SceneObjectUtils::FindDescendantByPath(gameObject(), "List");
  if (auto* simple = list ? list->GetComponent<core::SimpleList>() : nullptr)
    simple->SetData(core::MakeListData(Registry().GetManager<ResultManager>()->GetRating()));
}

}  // namespace game
