/*
 * Finds, creates and counts chest entries by identifier, and converts the whole list to and from
 * JSON. The count getters use the const lookup and treat a missing entry as 0, while the Increase
 * methods create what is missing, change it and then raise the event. Loading builds a new list
 * and puts it in place of the old one, so pointers to entries taken before a load must not be used
 * after it.
 */
#include "core/data/dynamic/ChestsDataContainer.h"

#include <utility>

#include "core/data/JsonFieldReader.h"
#include "core/data/static/ChestStaticData.h"
#include "core/data/static/ItemData.h"
#include "core/utils/TimeUtils.h"

namespace core {

ChestData* ChestsDataContainer::GetChestData(const ChestStaticData& chest, bool create) {
  // A linear scan in which the first entry with the identifier wins; the const overload has to
  // match in the same way, or reads and increments could land on different entries.
  for (ChestData& data : _chests)
    if (data.Ident == chest.Ident) return &data;
  if (!create) return nullptr;
  ChestData& added = _chests.emplace_back();
  added.Ident = chest.Ident;
  return &added;
}

const ChestData* ChestsDataContainer::GetChestData(const ChestStaticData& chest) const {
  for (const ChestData& data : _chests)
    if (data.Ident == chest.Ident) return &data;
  return nullptr;
}

ChestPartCountData* ChestsDataContainer::GetChestPartData(const ChestStaticData& chest, const ItemData& part,
                                                          bool create) {
  // Passes create on, so asking for a part of an unknown chest adds the chest entry too, with
  // Tries and Count still 0.
  ChestData* data = GetChestData(chest, create);
  if (!data) return nullptr;
  // Built once before the loop, since each call concatenates a new string.
  const std::string ident = GetChestPartDataIdent(part);
  for (ChestPartCountData& count : data->partsCounts)
    if (count.Ident == ident) return &count;
  if (!create) return nullptr;
  ChestPartCountData& added = data->partsCounts.emplace_back();
  added.Ident = ident;
  return &added;
}

std::string ChestsDataContainer::GetChestPartDataIdent(const ItemData& part) {
  return ToString(part.Type) + "_" + part.Ident;
}

int ChestsDataContainer::GetChestCounts(const ChestStaticData& chest) const {
  const ChestData* data = GetChestData(chest);
  return data ? data->Count : 0;
}

int ChestsDataContainer::GetChestTries(const ChestStaticData& chest) const {
  const ChestData* data = GetChestData(chest);
  return data ? data->Tries : 0;
}

std::uint32_t ChestsDataContainer::GetChestLastUpdateTime(const ChestStaticData& chest) const {
  const ChestData* data = GetChestData(chest);
  return data ? data->LastUpdateTime : 0;
}

int ChestsDataContainer::GetChestPartCounts(const ChestStaticData& chest, const ItemData& part) const {
  const ChestData* data = GetChestData(chest);
  if (!data) return 0;
  const std::string ident = GetChestPartDataIdent(part);
  for (const ChestPartCountData& count : data->partsCounts)
    if (count.Ident == ident) return count.Count;
  return 0;
}

void ChestsDataContainer::IncreaseChest(const ChestStaticData& chest) {
  ChestData* data = GetChestData(chest, true);
  ++data->Tries;
  ++data->Count;
  data->LastUpdateTime = TimeUtils::EpochNow();
  // Raised last, so that a listener sees both counters and the time already updated.
  ChestsDataChangedEvent.Invoke();
}

void ChestsDataContainer::IncreaseChestPartCount(const ChestStaticData& chest, const ItemData& part) {
  // With create set to true the lookup cannot return null, so the result is used unchecked. Only
  // the part's own counter moves; the chest's Tries and Count are left to IncreaseChest.
  ++GetChestPartData(chest, part, true)->Count;
  ChestsDataChangedEvent.Invoke();
}

nlohmann::ordered_json ChestsDataContainer::ToJson() const {
  nlohmann::ordered_json chests = nlohmann::ordered_json::array();
  for (const ChestData& data : _chests) chests.push_back(data.ToJson());
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["_chests"] = std::move(chests);
  return j;
}

void ChestsDataContainer::ReadJson(JsonFieldReader& reader) {
  const nlohmann::json* chests = reader.Find("_chests");
  if (!chests) return;
  if (!chests->is_array()) {
    reader.Error("_chests", "expected an array");
    return;
  }
  std::vector<ChestData> loaded;
  for (size_t i = 0; i < chests->size(); ++i) {
    const nlohmann::json& item = (*chests)[i];
    JsonFieldReader entry(item, JsonListItemName(reader.MemberPath("_chests"), i, item), reader.Errors());
    if (!entry.Valid()) continue;
    // A fresh record for each entry, so a missing member gets its default and not the previous
    // entry's value.
    ChestData data;
    data.ReadJson(entry);
    loaded.push_back(std::move(data));
  }
  _chests = std::move(loaded);
}

std::string ChestsDataContainer::FromJson(const nlohmann::json& json, std::string_view record) {
  std::vector<std::string> errors;
  JsonFieldReader reader(json, std::string(record), errors);
  // A non-object has already been reported by the reader's constructor, and the current list then
  // stays untouched.
  if (reader.Valid()) ReadJson(reader);
  return JoinJsonErrors(errors);
}

}  // namespace core
