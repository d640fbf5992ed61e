#include "core/data/dynamic/ChestsDataContainer.h"

#include <utility>

#include "core/data/JsonFieldReader.h"
#include "core/data/static/ChestStaticData.h"
#include "core/utils/TimeUtils.h"

namespace core {

namespace {

const ChestPartCountData* FindPart(const ChestData& entry, std::string_view ident) {
  for (const ChestPartCountData& part : entry.partsCounts)
    if (part.Ident == ident) return &part;
  return nullptr;
}

void ReadPartsCounts(JsonFieldReader& reader, ChestData& entry) {
  const nlohmann::json* list = reader.Find("partsCounts");
  if (!list) return;
  if (!list->is_array()) {
    reader.Error("partsCounts", "expected an array");
    return;
  }
  std::vector<ChestPartCountData> parts;
  for (size_t i = 0; i < list->size(); ++i) {
    JsonFieldReader item((*list)[i], reader.MemberPath("partsCounts") + "[" + std::to_string(i) + "]",
                         reader.Errors());
    if (!item.Valid()) continue;
    ChestPartCountData part;
    item.Read("Ident", part.Ident);
    item.Read("Count", part.Count);
    parts.push_back(std::move(part));
  }
  entry.partsCounts = std::move(parts);
}

}  // namespace

ChestData* ChestsDataContainer::Find(std::string_view ident) {
  for (ChestData& entry : _chests)
    if (entry.Ident == ident) return &entry;
  return nullptr;
}

const ChestData* ChestsDataContainer::Find(std::string_view ident) const {
  for (const ChestData& entry : _chests)
    if (entry.Ident == ident) return &entry;
  return nullptr;
}

ChestData* ChestsDataContainer::GetChestData(const ChestStaticData& chest, bool create) {
  if (ChestData* entry = Find(chest.Ident)) return entry;
  if (!create) return nullptr;
  ChestData& entry = _chests.emplace_back();
  entry.Ident = chest.Ident;
  return &entry;
}

const ChestData* ChestsDataContainer::GetChestData(const ChestStaticData& chest) const { return Find(chest.Ident); }

ChestPartCountData* ChestsDataContainer::GetChestPartData(const ChestStaticData& chest, const ItemData& part,
                                                          bool create) {
  ChestData* entry = GetChestData(chest, create);
  if (!entry) return nullptr;
  const std::string ident = GetChestPartDataIdent(part);
  for (ChestPartCountData& counter : entry->partsCounts)
    if (counter.Ident == ident) return &counter;
  if (!create) return nullptr;
  ChestPartCountData& counter = entry->partsCounts.emplace_back();
  counter.Ident = ident;
  return &counter;
}

const ChestPartCountData* ChestsDataContainer::GetChestPartData(const ChestStaticData& chest,
                                                                const ItemData& part) const {
  const ChestData* entry = Find(chest.Ident);
  return entry ? FindPart(*entry, GetChestPartDataIdent(part)) : nullptr;
}

std::string ChestsDataContainer::GetChestPartDataIdent(const ItemData& part) {
  return ToString(part.Type) + "_" + part.Ident;
}

int ChestsDataContainer::GetChestCounts(const ChestStaticData& chest) const {
  const ChestData* entry = Find(chest.Ident);
  return entry ? entry->Count : 0;
}

int ChestsDataContainer::GetChestTries(const ChestStaticData& chest) const {
  const ChestData* entry = Find(chest.Ident);
  return entry ? entry->Tries : 0;
}

std::uint32_t ChestsDataContainer::GetChestLastUpdateTime(const ChestStaticData& chest) const {
  const ChestData* entry = Find(chest.Ident);
  return entry ? entry->LastUpdateTime : 0;
}

int ChestsDataContainer::GetChestPartCounts(const ChestStaticData& chest, const ItemData& part) const {
  const ChestPartCountData* counter = GetChestPartData(chest, part);
  return counter ? counter->Count : 0;
}

void ChestsDataContainer::IncreaseChest(const ChestStaticData& chest) {
  ChestData* entry = GetChestData(chest, true);
  ++entry->Tries;
  ++entry->Count;
  entry->LastUpdateTime = TimeUtils::EpochNow();
  ChestsDataChangedEvent.Invoke();
}

void ChestsDataContainer::IncreaseChestPartCount(const ChestStaticData& chest, const ItemData& part) {
  ++GetChestPartData(chest, part, true)->Count;
  ChestsDataChangedEvent.Invoke();
}

nlohmann::ordered_json ChestsDataContainer::ToJson() const {
  nlohmann::ordered_json chests = nlohmann::ordered_json::array();
  for (const ChestData& entry : _chests) {
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (const ChestPartCountData& part : entry.partsCounts) {
      nlohmann::ordered_json p = nlohmann::ordered_json::object();
      p["Ident"] = part.Ident;
      p["Count"] = part.Count;
      parts.push_back(std::move(p));
    }
    nlohmann::ordered_json c = nlohmann::ordered_json::object();
    c["Ident"] = entry.Ident;
    c["Tries"] = entry.Tries;
    c["Count"] = entry.Count;
    c["LastUpdateTime"] = entry.LastUpdateTime;
    c["partsCounts"] = std::move(parts);
    chests.push_back(std::move(c));
  }
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["_chests"] = std::move(chests);
  return j;
}

void ChestsDataContainer::ReadJson(JsonFieldReader& reader) {
  const nlohmann::json* list = reader.Find("_chests");
  if (!list) return;
  if (!list->is_array()) {
    reader.Error("_chests", "expected an array");
    return;
  }
  std::vector<ChestData> chests;
  for (size_t i = 0; i < list->size(); ++i) {
    JsonFieldReader item((*list)[i], reader.MemberPath("_chests") + "[" + std::to_string(i) + "]", reader.Errors());
    if (!item.Valid()) continue;
    ChestData entry;
    item.Read("Ident", entry.Ident);
    item.Read("Tries", entry.Tries);
    item.Read("Count", entry.Count);
    item.Read("LastUpdateTime", entry.LastUpdateTime);
    ReadPartsCounts(item, entry);
    chests.push_back(std::move(entry));
  }
  _chests = std::move(chests);
}

std::string ChestsDataContainer::FromJson(const nlohmann::json& json, std::string_view record) {
  std::vector<std::string> errors;
  JsonFieldReader reader(json, std::string(record), errors);
  if (reader.Valid()) ReadJson(reader);
  return JoinJsonErrors(errors);
}

}  // namespace core
