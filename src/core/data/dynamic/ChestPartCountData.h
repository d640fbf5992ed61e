#pragma once
#include <string>

namespace core {

// How often one part was drawn from one chest. Ident is the part's type name, "_" and its
// identifier ("Resource_coins").
class ChestPartCountData {
 public:
  std::string Ident;
  int Count = 0;

  friend bool operator==(const ChestPartCountData&, const ChestPartCountData&) = default;
};

}  // namespace core
