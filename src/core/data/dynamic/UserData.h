#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/dynamic/UserItemData.h"
#include "core/data/dynamic/UserStatisticData.h"
#include "engine/object/Event.h"

namespace core {

class JsonFieldReader;
class ResourceStaticData;
class StaticDataContainer;

// The player's own record: owned items and name. Every change raises UserDataChangedEvent, on
// which the record is saved; loading (ReadJson/FromJson) raises nothing.
//
// Amount rules: adding never takes an amount below 0; a removal that reaches or passes 0 removes
// the entry. Owning an item means holding at least 1.
class UserData {
 public:
  UserData() = default;
  UserData(const UserData&) = delete;
  UserData& operator=(const UserData&) = delete;
  virtual ~UserData() = default;

  engine::Event<> UserDataChangedEvent;
  // Raised with the new name when it changes, before UserDataChangedEvent.
  engine::Event<const std::string&> UserNameChangedEvent;

  UserStatisticData& Statistics() { return _statistics; }
  const UserStatisticData& Statistics() const { return _statistics; }

  // The static data that identifiers resolve against (set by the owning container); none until
  // then, and every resolver answers none.
  void SetStaticData(const StaticDataContainer* data) { _staticData = data; }
  const StaticDataContainer* StaticData() const { return _staticData; }

  const std::vector<UserItemData>& Items() const { return _items; }
  int GetItemAmount(ChestPartItemType type, std::string_view ident) const;
  int GetResourceAmount(std::string_view resourceIdent) const;
  bool HasItem(ChestPartItemType type, std::string_view ident, unsigned amount) const;
  bool HasItem(const UserItemData& item) const;
  bool HasItem(const ResourceStaticData& resource, unsigned amount) const;
  // Entries of `type` whose static record's Type is `subType`; entries that resolve to no record
  // (or all of them, without static data) are left out.
  std::vector<UserItemData> GetItems(ChestPartItemType type, std::string_view subType) const;

  // See the amount rules above. Always raises UserDataChangedEvent, even for a delta of 0 on an
  // item not held (which leaves an entry of amount 0).
  void AddItemAmount(ChestPartItemType type, const std::string& ident, int deltaAmount);
  void AddItemAmount(const ResourceStaticData& resource, int deltaAmount);
  // Raises the event when the stored amount changes or an entry is created (even at 0). A
  // negative amount is stored as 0.
  void SetItemAmount(ChestPartItemType type, const std::string& ident, int amount);
  void SetResourceAmount(const std::string& resourceIdent, int amount);
  // One AddItemAmount per item, in order (one event each).
  void AddItems(const std::vector<UserItemData>& items);
  void RemoveItems(const std::vector<UserItemData>& items);
  // The shortfall per item that is not owned in its amount; empty when everything is owned.
  std::vector<UserItemData> NeedItems(const std::vector<UserItemData>& items) const;
  bool HasItems(const std::vector<UserItemData>& items) const;

  const std::string& Name() const { return _name; }
  // A different name is stored, announced with UserNameChangedEvent, then UserDataChangedEvent.
  void SetName(const std::string& name);

  // The stored form: {"_items": [...], "_name": ...}; subclasses append their members.
  virtual nlohmann::ordered_json ToJson() const;
  // Overwrites the stored fields present in the reader's object.
  virtual void ReadJson(JsonFieldReader& reader);
  // The same from a JSON value; answers "" or the problems found (fields with a problem keep
  // their values). Unknown members are ignored.
  std::string FromJson(const nlohmann::json& json, std::string_view record = "god");

 protected:
  virtual void OnUserNameChangedEvent(const std::string& newName);

 private:
  static std::vector<UserItemData> ReadItems(const nlohmann::json& items, JsonFieldReader& reader);
  UserItemData* Find(ChestPartItemType type, std::string_view ident);
  const UserItemData* Find(ChestPartItemType type, std::string_view ident) const;

  UserStatisticData _statistics;
  std::vector<UserItemData> _items;
  std::string _name;
  const StaticDataContainer* _staticData = nullptr;
};

}  // namespace core
