#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "core/vibro/VibroType.h"

namespace core {

// A haptic kind as designer data writes it: its number, 0 to 6.
class VibroTypeField {
 public:
  static bool Read(const nlohmann::json& j, VibroType& out, std::string& error) {
    if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() > 6)
      return error = "expected a number from 0 to 6", false;
    out = static_cast<VibroType>(j.get<int>());
    return true;
  }
};

}  // namespace core
