#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/dynamic/ChestData.h"
#include "engine/object/Event.h"

namespace core {

class ItemData;
class ChestStaticData;
class JsonFieldReader;

// The player's bookkeeping of reward bundles: per bundle how often it was opened and when, and
// how often each of its parts was drawn. Entries are created on first use and never removed.
// ChestsDataChangedEvent follows every change (the record is saved on it); loading raises nothing.
class ChestsDataContainer {
 public:
  ChestsDataContainer() = default;
  ChestsDataContainer(const ChestsDataContainer&) = delete;
  ChestsDataContainer& operator=(const ChestsDataContainer&) = delete;

  engine::Event<> ChestsDataChangedEvent;

  const std::vector<ChestData>& Chests() const { return _chests; }

  // The chest's entry; with `create` a zeroed one is appended when absent, else none. The pointer
  // is good until the next entry is created.
  ChestData* GetChestData(const ChestStaticData& chest, bool create);
  const ChestData* GetChestData(const ChestStaticData& chest) const;
  // The part's counter within the chest's entry, created likewise (with the chest's entry).
  ChestPartCountData* GetChestPartData(const ChestStaticData& chest, const ItemData& part, bool create);
  const ChestPartCountData* GetChestPartData(const ChestStaticData& chest, const ItemData& part) const;
  // "Resource_coins": the part's type name, "_" and its identifier.
  static std::string GetChestPartDataIdent(const ItemData& part);

  // 0 when there is no entry; none of these creates one.
  int GetChestCounts(const ChestStaticData& chest) const;
  int GetChestTries(const ChestStaticData& chest) const;
  std::uint32_t GetChestLastUpdateTime(const ChestStaticData& chest) const;
  int GetChestPartCounts(const ChestStaticData& chest, const ItemData& part) const;

  // One more opening, now (TimeUtils::EpochNow).
  void IncreaseChest(const ChestStaticData& chest);
  // One more draw of `part` from `chest`.
  void IncreaseChestPartCount(const ChestStaticData& chest, const ItemData& part);

  // {"_chests": [{"Ident", "Tries", "Count", "LastUpdateTime", "partsCounts": [{"Ident", "Count"}]}]}
  nlohmann::ordered_json ToJson() const;
  // Replaces the entries when "_chests" is present. An entry that is not an object is reported and
  // skipped; a member of the wrong type is reported and keeps its default.
  void ReadJson(JsonFieldReader& reader);
  // "" or the problems found; see UserData::FromJson.
  std::string FromJson(const nlohmann::json& json, std::string_view record = "chests");

 private:
  ChestData* Find(std::string_view ident);
  const ChestData* Find(std::string_view ident) const;

  std::vector<ChestData> _chests;
};

}  // namespace core
