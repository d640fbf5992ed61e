#pragma once
#include <string>
#include <unordered_map>

namespace engine {

// One language's term table. Several files may hold parts of one language's table (the fixed
// interface texts in one, the item names in another); they merge by `code`:
//   {"language": "English", "code": "en", "terms": {"DefaultPlayerName": "Player", ...}}
struct LanguageData {
  std::string Code;  // "en", "ru"; matched against the system locale's language
  std::string Name;  // "English"; the code when no file names the language
  std::unordered_map<std::string, std::string> Terms;
  // Which file each term came from, so a term defined twice can name both files.
  std::unordered_map<std::string, std::string> Sources;
};

}  // namespace engine
