#pragma once
#include <string>

namespace core {

class ChestStaticData;

// Texts about reward bundles for offers.
class ChestUtils {
 public:
  // The amount of the bundle's first constant part ("50" or "10-20") followed directly by the
  // display name of the resource it gives: "50Coins". "" for a bundle without a constant part;
  // an unknown resource shows its identifier.
  static std::string GetFirstItemDescription(const ChestStaticData& chest);
  // The player-facing name of the resource record `ident`; its identifier when it is unknown.
  static std::string GetDisplayName(const std::string& ident);
};

}  // namespace core
