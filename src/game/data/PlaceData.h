#pragma once
#include <string>

namespace game {

// One finishing place of a match.
class PlaceData {
 public:
  int Place = 0;       // 0-based: 0 = winner, PlacesCount - 1 = first eliminated
  bool IsGod = false;  // this is the player
  std::string Name;    // the character's displayed name

  friend bool operator==(const PlaceData&, const PlaceData&) = default;
};

}  // namespace game
