#pragma once
#include <string>

namespace core {

// Kind of an owned item, a price item or a bundle part; stored as its number.
enum class ChestPartItemType {
  Resource = 0,  // a resource or cosmetic item of the static data
  Chest = 1,     // another bundle, expanded in place
  Social = 2,    // an entry with no static record
};

inline constexpr int CHEST_PART_ITEM_TYPE_COUNT = 3;

// "Resource", "Chest" or "Social".
inline std::string ToString(ChestPartItemType type) {
  switch (type) {
    case ChestPartItemType::Resource: return "Resource";
    case ChestPartItemType::Chest: return "Chest";
    case ChestPartItemType::Social: return "Social";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace core
