#pragma once
#include <string>

namespace game {

// The five cosmetic categories of the shop, in the order every category walk uses.
enum class SkinType {
  Skin = 0,       // character skin
  TextSkin = 1,   // name-text skin
  Bomb = 2,       // bomb skin
  PetSkin = 3,    // pet
  TrailSkin = 4,  // trail
};

inline constexpr int SKIN_TYPE_COUNT = 5;

// "Skin", "TextSkin", "Bomb", "PetSkin" or "TrailSkin" (the names reported to analytics).
inline std::string ToString(SkinType type) {
  switch (type) {
    case SkinType::Skin: return "Skin";
    case SkinType::TextSkin: return "TextSkin";
    case SkinType::Bomb: return "Bomb";
    case SkinType::PetSkin: return "PetSkin";
    case SkinType::TrailSkin: return "TrailSkin";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace game
