#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "core/data/static/ChestPartItemType.h"

namespace core {

class BaseStaticData;
class JsonFieldReader;
class StaticDataContainer;

// One owned item, or one item of a price or a bundle: kind, identifier and count.
class UserItemData {
 public:
  UserItemData() = default;
  UserItemData(ChestPartItemType type, std::string ident, int amount)
      : Type(type), Ident(std::move(ident)), Amount(amount) {}

  ChestPartItemType Type = ChestPartItemType::Resource;
  std::string Ident;
  int Amount = 0;

  std::string StringAmount() const { return std::to_string(Amount); }
  // The static resource (Resource) or bundle (Chest) with this identifier; none for Social and
  // for an unknown identifier.
  std::shared_ptr<BaseStaticData> GetBaseStaticData(const StaticDataContainer& data) const;

  // {"Type": number, "Ident": string, "Amount": number}
  nlohmann::ordered_json ToJson() const;
  // Missing members keep their values; wrong types are added to the reader's errors.
  void ReadJson(JsonFieldReader& reader);

  friend bool operator==(const UserItemData&, const UserItemData&) = default;
};

}  // namespace core
