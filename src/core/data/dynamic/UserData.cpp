/*
 * Keeps the player's name and a flat list of items keyed by type and identifier, and converts both
 * to and from JSON. Amount queries go through Find and count a missing entry as 0. The add, remove
 * and set methods end in AddItemAmount or SetItemAmount, which raise UserDataChangedEvent once the
 * list is up to date. Loading cleans the items into a separate list first and raises no event.
 */
#include "core/data/dynamic/UserData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/data/JsonFieldReader.h"
#include "core/data/static/StaticDataContainer.h"

namespace core {

UserItemData* UserData::Find(ChestPartItemType type, std::string_view ident) {
  for (UserItemData& item : _items)
    if (item.Type == type && item.Ident == ident) return &item;
  return nullptr;
}

const UserItemData* UserData::Find(ChestPartItemType type, std::string_view ident) const {
  for (const UserItemData& item : _items)
    if (item.Type == type && item.Ident == ident) return &item;
  return nullptr;
}

int UserData::GetItemAmount(ChestPartItemType type, std::string_view ident) const {
  const UserItemData* item = Find(type, ident);
  return item ? item->Amount : 0;
}

int UserData::GetResourceAmount(std::string_view resourceIdent) const {
  return GetItemAmount(ChestPartItemType::Resource, resourceIdent);
}

bool UserData::HasItem(ChestPartItemType type, std::string_view ident, unsigned amount) const {
  // Signed against unsigned: a negative amount (only from hand-edited data) owns nothing.
  return std::cmp_greater_equal(GetItemAmount(type, ident), amount);
}

// A missing entry counts as 0, so a requirement of 0 is met even by a player who has no such
// entry.
bool UserData::HasItem(const UserItemData& item) const {
  return GetItemAmount(item.Type, item.Ident) >= item.Amount;
}

bool UserData::HasItem(const ResourceStaticData& resource, unsigned amount) const {
  return HasItem(ChestPartItemType::Resource, resource.Ident, amount);
}

std::vector<UserItemData> UserData::GetItems(ChestPartItemType type, std::string_view subType) const {
  std::vector<UserItemData> result;
  // An item's subtype is known only from its static record, so without static data the result is
  // empty. Items whose record is not found are left out.
  if (!_staticData) return result;
  for (const UserItemData& item : _items) {
    if (item.Type != type) continue;
    std::shared_ptr<BaseStaticData> record = item.GetBaseStaticData(*_staticData);
    if (record && record->Type == subType) result.push_back(item);
  }
  return result;
}

void UserData::AddItemAmount(ChestPartItemType type, const std::string& ident, int deltaAmount) {
  UserItemData* item = Find(type, ident);
  if (!item) {
    // Starts at 0 so that new and existing items share the arithmetic below. A negative delta on
    // an unknown item therefore adds an entry and erases it again, and still raises the event.
    _items.emplace_back(type, ident, 0);
    item = &_items.back();
  }
  // 64-bit so that neither -INT_MIN nor a large sum overflows.
  const std::int64_t current = item->Amount;
  const std::int64_t delta = deltaAmount;
  // True while something is left or the delta is not negative. Owning 5, a delta of -3 leaves 2,
  // while -5 fails the test (5 < 5) and erases the entry. A delta of 0 keeps an entry, even one at
  // 0.
  if (delta >= 0 || -delta < current) {
    // Gains stop at INT_MAX instead of wrapping: 2147483000 plus 1000 is stored as 2147483647.
    item->Amount = static_cast<int>(std::min<std::int64_t>(current + delta, std::numeric_limits<int>::max()));
  } else {
    // Turns the pointer into an index, because erase needs an iterator; item must not be used
    // after this.
    const auto index = static_cast<std::ptrdiff_t>(item - _items.data());
    _items.erase(_items.begin() + index);
  }
  UserDataChangedEvent.Invoke();
}

void UserData::AddItemAmount(const ResourceStaticData& resource, int deltaAmount) {
  AddItemAmount(ChestPartItemType::Resource, resource.Ident, deltaAmount);
}

void UserData::SetItemAmount(ChestPartItemType type, const std::string& ident, int amount) {
  // Negative amounts become 0. Unlike AddItemAmount, setting 0 keeps the entry in the list, or
  // adds one for an unknown item.
  amount = std::max(amount, 0);
  if (UserItemData* item = Find(type, ident)) {
    // An unchanged amount raises no event.
    if (item->Amount == amount) return;
    item->Amount = amount;
  } else {
    _items.emplace_back(type, ident, amount);
  }
  UserDataChangedEvent.Invoke();
}

void UserData::SetResourceAmount(const std::string& resourceIdent, int amount) {
  SetItemAmount(ChestPartItemType::Resource, resourceIdent, amount);
}

void UserData::AddItems(const std::vector<UserItemData>& items) {
  // Each item raises its own event, so a listener can see the list with only some of the items
  // added.
  for (const UserItemData& item : items) AddItemAmount(item.Type, item.Ident, item.Amount);
}

// Nothing here checks ownership: removing 10 of an owned 7 erases the entry, so a caller that
// needs the full price paid has to ask HasItems first.
void UserData::RemoveItems(const std::vector<UserItemData>& items) {
  for (const UserItemData& item : items) {
    // -INT_MIN does not fit an int; INT_MAX is the nearest.
    const int delta = item.Amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -item.Amount;
    AddItemAmount(item.Type, item.Ident, delta);
  }
}

std::vector<UserItemData> UserData::NeedItems(const std::vector<UserItemData>& items) const {
  std::vector<UserItemData> need;
  for (const UserItemData& item : items) {
    const int owned = GetItemAmount(item.Type, item.Ident);
    // Only the shortfall is listed: 10 required and 7 owned gives 3, and an item owned in full is
    // left out.
    if (owned < item.Amount) need.emplace_back(item.Type, item.Ident, item.Amount - owned);
  }
  return need;
}

bool UserData::HasItems(const std::vector<UserItemData>& items) const {
  // An empty list counts as owned.
  return std::all_of(items.begin(), items.end(), [this](const UserItemData& item) { return HasItem(item); });
}

void UserData::SetName(const std::string& name) {
  if (name == _name) return;
  _name = name;
  // The name event comes before the general one, and both see _name already changed.
  OnUserNameChangedEvent(_name);
  UserDataChangedEvent.Invoke();
}

void UserData::OnUserNameChangedEvent(const std::string& newName) {
  if (!UserNameChangedEvent.Empty()) UserNameChangedEvent.Invoke(newName);
}

nlohmann::ordered_json UserData::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (const UserItemData& item : _items) items.push_back(item.ToJson());
  j["_items"] = std::move(items);
  j["_name"] = _name;
  return j;
}

void UserData::ReadJson(JsonFieldReader& reader) {
  if (const nlohmann::json* items = reader.Find("_items")) {
    if (!items->is_array()) {
      reader.Error("_items", "expected an array");
    } else {
      // Replaces the whole list, so items missing from the JSON are gone afterwards; a missing or
      // wrongly typed _items keeps the old list.
      _items = ReadItems(*items, reader);
    }
  }
  reader.Read("_name", _name);
}

std::vector<UserItemData> UserData::ReadItems(const nlohmann::json& items, JsonFieldReader& reader) {
  std::vector<UserItemData> loaded;
  for (size_t i = 0; i < items.size(); ++i) {
    JsonFieldReader entry(items[i], JsonListItemName(reader.MemberPath("_items"), i, items[i]), reader.Errors());
    if (!entry.Valid()) continue;
    UserItemData item;
    item.ReadJson(entry);
    // Amounts never go negative, whatever the file says.
    if (item.Amount < 0) {
      // The problem is reported but the entry stays: an amount of -4 loads as 0.
      entry.Error("Amount", "negative, read as 0");
      item.Amount = 0;
    }
    // Lookups see only the first entry of a (type, identifier); a second one would be dead weight.
    auto same = [&](const UserItemData& other) { return other.Type == item.Type && other.Ident == item.Ident; };
    // The first entry wins and amounts are not summed: the same item stored with 5 and then 9
    // loads as 5.
    if (std::any_of(loaded.begin(), loaded.end(), same)) {
      entry.Error("Ident", "a second entry of this item, left out");
      continue;
    }
    loaded.push_back(std::move(item));
  }
  return loaded;
}

std::string UserData::FromJson(const nlohmann::json& json, std::string_view record) {
  std::vector<std::string> errors;
  JsonFieldReader reader(json, std::string(record), errors);
  // A non-object leaves both the name and the items as they were, and the returned text holds the
  // reader's one error.
  if (reader.Valid()) ReadJson(reader);
  return JoinJsonErrors(errors);
}

}  // namespace core
