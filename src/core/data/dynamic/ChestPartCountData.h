#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace core {

class JsonFieldReader;

// How often one part was drawn from one chest. Ident is the part's type name, "_" and its
// identifier ("Resource_coins").
class ChestPartCountData {
 public:
  std::string Ident;
  int Count = 0;

  // {"Ident": string, "Count": number}
  nlohmann::ordered_json ToJson() const;
  // Missing members keep their values; wrong types are added to the reader's errors.
  void ReadJson(JsonFieldReader& reader);

  friend bool operator==(const ChestPartCountData&, const ChestPartCountData&) = default;
};

}  // namespace core
