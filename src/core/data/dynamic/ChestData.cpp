/*
 * Converts one chest's counters to and from JSON, its nested part counters included. Plain members
 * are read straight into their fields, while the part list is built aside and then replaces the
 * old one whole, never merged with it.
 */
#include "core/data/dynamic/ChestData.h"

#include <utility>

#include "core/data/JsonFieldReader.h"

namespace core {

nlohmann::ordered_json ChestData::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["Ident"] = Ident;
  j["Tries"] = Tries;
  j["Count"] = Count;
  j["LastUpdateTime"] = LastUpdateTime;
  nlohmann::ordered_json parts = nlohmann::ordered_json::array();
  for (const ChestPartCountData& part : partsCounts) parts.push_back(part.ToJson());
  j["partsCounts"] = std::move(parts);
  return j;
}

void ChestData::ReadJson(JsonFieldReader& reader) {
  reader.Read("Ident", Ident);
  reader.Read("Tries", Tries);
  reader.Read("Count", Count);
  reader.Read("LastUpdateTime", LastUpdateTime);
  const nlohmann::json* parts = reader.Find("partsCounts");
  // A missing list keeps the current counters, whereas an empty array clears them.
  if (!parts) return;
  if (!parts->is_array()) {
    reader.Error("partsCounts", "expected an array");
    return;
  }
  std::vector<ChestPartCountData> loaded;
  for (size_t i = 0; i < parts->size(); ++i) {
    JsonFieldReader entry((*parts)[i], JsonListItemName(reader.MemberPath("partsCounts"), i, (*parts)[i]),
                          reader.Errors());
    // The entry's constructor has already reported the non-object, so it is only skipped here: one
    // good object followed by the number 5 loads one part.
    if (!entry.Valid()) continue;
    ChestPartCountData part;
    part.ReadJson(entry);
    loaded.push_back(std::move(part));
  }
  partsCounts = std::move(loaded);
}

}  // namespace core
