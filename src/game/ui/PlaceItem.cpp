/*
 * Fills one row of the finishing table from its PlaceData and keeps the player's row current.
 * UpdateInternal writes the whole row, while UpdateReward also runs alone when the shared result
 * data reports a change. Those subscriptions are made for the player's row and returned in
 * OnDestroy.
 */
#include "game/ui/PlaceItem.h"

#include "core/data/static/ChestStaticData.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/data/PlaceData.h"
#include "game/ui/GameWindowServices.h"

namespace game {

using namespace windows;

namespace {

// Null when either the object or its Text is absent, so callers simply skip that part of the row.
engine::ui::Text* TextAt(engine::GameObject* root, std::string_view path) {
  engine::GameObject* go = core::SceneObjectUtils::FindDescendantByPath(root, path);
  return go ? go->GetComponent<engine::ui::Text>() : nullptr;
}

// Two hex digits per channel, scaled to 0..1: "#FFAF32" gives 255, 175, 50, so about 1, 0.69, 0.2,
// with full alpha.
engine::Color Html(const char* hex) {
  unsigned r = 0, g = 0, b = 0;
  std::sscanf(hex, "#%02x%02x%02x", &r, &g, &b);
  return {r / 255.f, g / 255.f, b / 255.f, 1};
}

}  // namespace

void PlaceItem::UpdateInternal() {
  const PlaceData* place = Data.As<PlaceData>();
  if (!place) return;
  if (auto* name = TextAt(gameObject(), "Name")) name->set_text(place->Name);
  UpdateReward();
  if (auto* text = TextAt(gameObject(), "Place")) {
    static const char* PODIUM[] = {"#F5F672", "#969696", "#FFAF32"};
    // Place counts from 0: 0 reads "#1" in the first podium colour, while 3 reads a plain "4" and
    // keeps its colour.
    if (place->Place >= 0 && place->Place < 3) {
      text->set_text("#" + std::to_string(place->Place + 1));
      text->color = Html(PODIUM[place->Place]);
    } else {
      text->set_text(std::to_string(place->Place + 1));
    }
  }
  if (!place->IsGod) return;
  if (auto* name = TextAt(gameObject(), "Name")) name->color = Html(GOD_NAME_COLOR);
  _pulse = engine::Tweens::Scale(transform(), engine::Vector3{0.1f}, 1.f)
               .SetRelative()
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetEase(engine::Ease::OutQuad);
  // UpdateInternal can run again on the same row; the flag keeps it from subscribing twice and
  // losing the first tokens.
  if (!_subscribed) {
    ResultData& result = DynamicData().Temp.Result;
    _extraRewarded = result.OnExtraRewardedChanged.Subscribe(this, [this] { OnExtraRewardedChanged(); });
    _givenChanged = result.OnGivenRewardChanged.Subscribe(this, [this] { UpdateReward(); });
  }
  _subscribed = true;
}

void PlaceItem::UpdateReward() {
  const PlaceData* place = Data.As<PlaceData>();
  if (!place) return;
  const auto& rewards = Params().RatingRewards;
  int amount = 0;
  if (place->Place >= 0 && size_t(place->Place) < rewards.size() && rewards[size_t(place->Place)] &&
      !rewards[size_t(place->Place)]->Items.empty())
    amount = rewards[size_t(place->Place)]->Items.front().MinAmount;
  const ResultData& result = DynamicData().Temp.Result;
  // A negative GivenReward means no granted total to show yet, so the table amount stands,
  // multiplied once the extra was taken: 50 with an extra count of 2 shows 150.
  if (place->IsGod && result.GivenReward() >= 0)
    amount = result.GivenReward();  // what the wallet got, bonus draws included
  else if (place->IsGod && result.ExtraRewarded())
    amount *= Params().ExtraRatingRewardCount + 1;
  if (auto* text = TextAt(gameObject(), "Reward.Amount")) text->set_text(std::to_string(amount));
}

void PlaceItem::OnDestroy() {
  if (!_subscribed || !core::GameManager::instance()) return;
  DynamicData().Temp.Result.OnExtraRewardedChanged.Unsubscribe(_extraRewarded);
  DynamicData().Temp.Result.OnGivenRewardChanged.Unsubscribe(_givenChanged);
}

}  // namespace game
