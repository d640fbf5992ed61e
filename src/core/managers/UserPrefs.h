#pragma once
#include <string>

namespace core {

// Preference-store keys of the player's records.
class UserPrefs {
 public:
  static inline const std::string God = "god";
  static inline const std::string Chests = "chests";
  static inline const std::string Tutorial = "tutorial";  // reserved; nothing reads or writes it
  static inline const std::string Privacy = "privacy";
  static inline const std::string Vibro = "vibro";
  static inline const std::string Language = "language";  // code of the language the player chose
};

}  // namespace core
