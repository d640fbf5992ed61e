#pragma once
#include <string>

#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"

namespace core {

// Opens this application's page in the device's app store, where the player rates the game.
class RateUsManager : public engine::Component, public IBaseManager {
 public:
  static constexpr const char* STORE_URL = "market://details?id={0}";
  static constexpr const char* HUAWEI_STORE_URL = "appmarket://details?id={0}";

  void Show();

  // The store page of a package: the Huawei store's scheme for Huawei builds.
  static std::string StoreUrl(const std::string& packageIdentifier);
};

}  // namespace core
