/*
 * Turns JSON objects into chest records. ReadChestStaticData reads the base members first, then
 * price and parts through ReadValueList, which gives each array entry a reader of its own that
 * reports into the parent's error list.
 */
#include "core/data/static/StaticDataJson.h"

namespace core {

void ReadBaseStaticData(JsonFieldReader& reader, BaseStaticData& record) {
  reader.Read("Ident", record.Ident);
  reader.Read("Type", record.Type);
}

void ReadChestPartItem(JsonFieldReader& reader, ChestPartItem& part) {
  reader.ReadEnum("Type", part.Type, CHEST_PART_ITEM_TYPE_COUNT);
  reader.Read("Ident", part.Ident);
  reader.Read("MinAmount", part.MinAmount);
  reader.Read("MaxAmount", part.MaxAmount);
  reader.Read("WeightFormula", part.WeightFormula);
}

namespace {

// Price and parts are plain records held by value.
template <class T>
void ReadValueList(JsonFieldReader& parent, std::string_view member, std::vector<T>& list,
                   const std::function<void(JsonFieldReader&, T&)>& read) {
  const nlohmann::json* j = parent.Find(member);
  if (!j) return;
  if (!j->is_array()) {
    parent.Error(member, "expected an array");
    return;
  }
  // Filled aside and moved in at the end, so the old list is replaced as a whole; an empty array
  // clears it.
  std::vector<T> values;
  for (size_t i = 0; i < j->size(); ++i) {
    // The path keeps the index from the asset: when entry 1 is left out, the one after it is still
    // reported as [2].
    JsonFieldReader item((*j)[i], parent.MemberPath(member) + "[" + std::to_string(i) + "]", parent.Errors());
    if (!item.Valid()) continue;
    T value;
    read(item, value);
    values.push_back(std::move(value));
  }
  list = std::move(values);
}

}  // namespace

void ReadChestStaticData(JsonFieldReader& reader, ChestStaticData& chest) {
  ReadBaseStaticData(reader, chest);
  reader.Read("PeriodForCollect", chest.PeriodForCollect);
  ReadValueList<UserItemData>(reader, "Price", chest.Price,
                              [](JsonFieldReader& r, UserItemData& item) { item.ReadJson(r); });
  ReadValueList<ChestPartItem>(reader, "Items", chest.Items, ReadChestPartItem);
  // Runs after the reads, so it works on the final Price and Items.
  chest.Prepare();
}

}  // namespace core
