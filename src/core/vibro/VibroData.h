#pragma once
#include <string>

namespace core {

// The haptics switch the player keeps, stored as {"Enabled":true} under "vibro".
class VibroData {
 public:
  bool Enabled = true;

  std::string ToJson() const;
  // Overwrites the fields the text holds; a missing member keeps its value. False, with `error`,
  // for text that is not a JSON object or a member of the wrong type (which is then left alone).
  bool FromJson(const std::string& text, std::string& error);
};

}  // namespace core
