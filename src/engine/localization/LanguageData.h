#pragma once
#include <string>
#include <unordered_map>

namespace engine {

// One language's term table, read from assets/Localization/<code>.json:
//   {"language": "English", "code": "en", "terms": {"DefaultPlayerName": "Player", ...}}
struct LanguageData {
  std::string Code;  // "en", "ru"; matched against the system locale's language
  std::string Name;  // "English"
  std::unordered_map<std::string, std::string> Terms;
};

}  // namespace engine
