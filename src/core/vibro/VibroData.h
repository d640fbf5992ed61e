#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace core {

// The haptics switch the player keeps, stored as {"Enabled":true} under "vibro".
class VibroData {
 public:
  bool Enabled = true;

  nlohmann::ordered_json ToJson() const;
  // Overwrites the fields the JSON holds; a missing member keeps its value, one of the wrong
  // type too. "" or the problems found.
  std::string FromJson(const nlohmann::json& json, std::string_view record = "vibro");
};

}  // namespace core
