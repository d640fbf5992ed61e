#pragma once
#include <string>

#include "core/data/static/ChestStaticData.h"

namespace core {

// General parameters. The first-start bundles are granted on every start to a player who has not
// opened them yet; the iOS entries are kept for the data format and read by nothing here.
class BaseParamsStaticData {
 public:
  std::string Credits;
  ChestList UserFirstInitChests;
  ChestList IosUserFirstInitChests;
  ChestList AndroidUserFirstInitChests;
  std::string IosAppId;
};

}  // namespace core
