#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/dynamic/UserItemData.h"
#include "core/data/static/BaseStaticData.h"
#include "core/data/static/ChestPartItem.h"

namespace core {

// A reward bundle: what opening costs (Price) and what it gives (Items). A bundle made only of
// prices is a charge. Opening is the chest manager's business; this is the designer record.
class ChestStaticData : public BaseStaticData {
 public:
  using BaseStaticData::BaseStaticData;
  ChestStaticData(const ChestStaticData& other);
  ChestStaticData& operator=(const ChestStaticData& other);

  float PeriodForCollect = 0;  // seconds between openings; 0 = no cooldown
  std::vector<UserItemData> Price;
  std::vector<ChestPartItem> Items;

  std::string GetTemplateSubFolderName() const override { return "Chests"; }
  // Each price item's amount followed directly by its resource's display name: "100Coins".
  std::string GetStringPrice() const;

  // The parts of Items that are always given / drawn by weight, in Items order. Derived on first
  // use and kept; they point into Items, so call Prepare() again after editing Items.
  const std::vector<const ChestPartItem*>& ConstantReward() const;
  const std::vector<const ChestPartItem*>& RandomReward() const;
  void Prepare() const;

 private:
  mutable std::optional<std::vector<const ChestPartItem*>> _constantReward;
  mutable std::optional<std::vector<const ChestPartItem*>> _randomReward;
};

using ChestList = std::vector<std::shared_ptr<ChestStaticData>>;

}  // namespace core
