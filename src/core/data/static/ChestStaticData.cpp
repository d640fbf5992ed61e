/*
 * Splits a bundle's parts into given and drawn ones and builds its price text. The split holds
 * pointers into Items, is made on first request and is dropped on assignment; any other edit that
 * reallocates Items leaves those pointers dangling until Prepare runs again.
 */
#include "core/data/static/ChestStaticData.h"

#include "core/utils/ChestUtils.h"

namespace core {

// The derived lists point into the source's Items, so a copy derives its own.
ChestStaticData::ChestStaticData(const ChestStaticData& other)
    : BaseStaticData(other), PeriodForCollect(other.PeriodForCollect), Price(other.Price), Items(other.Items) {}

// Move assignment lands here as well, because a declared copy assignment suppresses the implicit
// move.
ChestStaticData& ChestStaticData::operator=(const ChestStaticData& other) {
  if (this == &other) return *this;
  BaseStaticData::operator=(other);
  PeriodForCollect = other.PeriodForCollect;
  Price = other.Price;
  Items = other.Items;
  _constantReward.reset();
  _randomReward.reset();
  return *this;
}

const std::vector<const ChestPartItem*>& ChestStaticData::ConstantReward() const {
  if (!_constantReward) Prepare();
  return *_constantReward;
}

const std::vector<const ChestPartItem*>& ChestStaticData::RandomReward() const {
  if (!_randomReward) Prepare();
  return *_randomReward;
}

void ChestStaticData::Prepare() const {
  // Both lists start empty again, so a repeated call replaces the old pointers instead of adding
  // to them.
  _constantReward.emplace();
  _randomReward.emplace();
  for (const ChestPartItem& part : Items) (part.IsConstantReward() ? *_constantReward : *_randomReward).push_back(&part);
}

std::string ChestStaticData::GetStringPrice() const {
  std::string text;
  for (const UserItemData& item : Price) text += item.StringAmount() + ChestUtils::GetDisplayName(item.Ident);
  return text;
}

}  // namespace core
