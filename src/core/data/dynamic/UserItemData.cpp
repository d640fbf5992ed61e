/*
 * Links a plain item to its static record and moves it to and from JSON. The item holds just an
 * identifier, so each lookup goes back to the container it is handed.
 */
#include "core/data/dynamic/UserItemData.h"

#include "core/data/JsonFieldReader.h"
#include "core/data/static/StaticDataContainer.h"

namespace core {

std::shared_ptr<BaseStaticData> UserItemData::GetBaseStaticData(const StaticDataContainer& data) const {
  switch (Type) {
    case ChestPartItemType::Resource: return data.GetResourceByIdent(Ident);
    case ChestPartItemType::Chest: return data.GetChestByIdent(Ident);
    case ChestPartItemType::Social: return nullptr;
  }
  return nullptr;
}

nlohmann::ordered_json UserItemData::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // The number is what gets stored, so renumbering the enumeration would change the kind of items
  // already saved.
  j["Type"] = static_cast<int>(Type);
  j["Ident"] = Ident;
  j["Amount"] = Amount;
  return j;
}

void UserItemData::ReadJson(JsonFieldReader& reader) {
  reader.ReadEnum("Type", Type, CHEST_PART_ITEM_TYPE_COUNT);
  reader.Read("Ident", Ident);
  reader.Read("Amount", Amount);
}

}  // namespace core
