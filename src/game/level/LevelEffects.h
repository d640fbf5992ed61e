#pragma once
#include <string>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace game {

// One-shot effects of the arena (appearance, death) spawned from their templates.
class LevelEffects {
 public:
  // A copy of the template at `path`, placed at `position` with the template's own rotation and
  // made active. A missing template is one warning per path and none, so a character whose
  // designer data names an effect not yet made keeps running quietly.
  static engine::GameObject* Spawn(const std::string& path, const engine::Vector3& position);
};

}  // namespace game
