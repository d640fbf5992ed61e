#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/dynamic/ChestData.h"
#include "engine/object/Event.h"

namespace core {

class ChestStaticData;
class ItemData;
class JsonFieldReader;

// The player's chest bookkeeping: one entry per chest that was ever opened or had a part drawn,
// in order of first use; never pruned. Every change raises ChestsDataChangedEvent (the record is
// saved on it); loading raises nothing.
class ChestsDataContainer {
 public:
  ChestsDataContainer() = default;
  ChestsDataContainer(const ChestsDataContainer&) = delete;
  ChestsDataContainer& operator=(const ChestsDataContainer&) = delete;

  engine::Event<> ChestsDataChangedEvent;

  const std::vector<ChestData>& Chests() const { return _chests; }

  // The chest's entry; with `create` a zeroed one is appended when there is none, else none.
  // Pointers stay valid until the next entry is appended.
  ChestData* GetChestData(const ChestStaticData& chest, bool create);
  const ChestData* GetChestData(const ChestStaticData& chest) const;
  // The part's counter inside the chest's entry, created likewise (with the chest's entry).
  ChestPartCountData* GetChestPartData(const ChestStaticData& chest, const ItemData& part, bool create);
  // The part's type name, "_" and its identifier: "Resource_coins".
  static std::string GetChestPartDataIdent(const ItemData& part);

  // 0 when there is no entry; none of these creates one.
  int GetChestCounts(const ChestStaticData& chest) const;
  int GetChestTries(const ChestStaticData& chest) const;
  std::uint32_t GetChestLastUpdateTime(const ChestStaticData& chest) const;
  int GetChestPartCounts(const ChestStaticData& chest, const ItemData& part) const;

  // One more opening: Tries and Count + 1, LastUpdateTime = now; raises the event.
  void IncreaseChest(const ChestStaticData& chest);
  // One more draw of the part from the chest; raises the event.
  void IncreaseChestPartCount(const ChestStaticData& chest, const ItemData& part);

  // {"_chests": [...]}
  nlohmann::ordered_json ToJson() const;
  void ReadJson(JsonFieldReader& reader);
  // "" or the problems found; see UserData::FromJson.
  std::string FromJson(const nlohmann::json& json, std::string_view record = "chests");

 private:
  std::vector<ChestData> _chests;
};

}  // namespace core
