#pragma once
#include "core/data/dynamic/ChestsDataContainer.h"
#include "core/managers/IBaseManager.h"

namespace core {

// The player's data of a game built on this frame; lives for the whole run.
class DynamicDataContainer : public IBaseManager {
 public:
  ~DynamicDataContainer() override = default;

  ChestsDataContainer Chests;
};

}  // namespace core
