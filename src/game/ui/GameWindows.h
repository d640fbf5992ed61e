#pragma once
#include <string>
#include <vector>

namespace game {

class GameWindows {
 public:
  // Opens a window of the game by its class name ("ShopWindow") on top of the stack; false for a
  // name that is no window or a game that has not booted.
  static bool Open(const std::string& className);
  // Closes every open window at once, then opens that one alone (for checks of one window).
  static bool OpenAlone(const std::string& className);
  // Every class name Open knows, sorted.
  static std::vector<std::string> Names();
};

}  // namespace game
