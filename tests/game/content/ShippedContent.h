#pragma once
// The shipped assets with every game component registered, as the content tests read them.
#include <memory>

#include "engine/scene/Resources.h"
#include "game/GameComponents.h"
#include "game/data/GameStaticDataContainer.h"

namespace contenttest {

inline std::unique_ptr<game::GameStaticDataContainer> LoadShippedContent() {
  engine::Resources::SetRoot("");
  engine::Resources::ClearCache();
  game::RegisterGameComponents();
  return game::GameStaticDataContainer::LoadAsset<game::GameStaticDataContainer>();
}

}  // namespace contenttest
