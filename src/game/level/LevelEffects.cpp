/*
 * Creates an effect object from a template path, checking first that the template exists.
 */
#include "game/level/LevelEffects.h"

#include <set>

#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"

namespace game {

engine::GameObject* LevelEffects::Spawn(const std::string& path, const engine::Vector3& position) {
  if (!engine::Resources::Exists(path)) {
    static std::set<std::string> reported;
    // insert() reports true only for a path not seen before, and the static set is shared by all
    // callers.
    if (reported.insert(path).second) engine::Log::Warning("Effect template not found: " + path);
    return nullptr;
  }
  engine::GameObject* effect = engine::Instantiate(path);
  if (!effect) return nullptr;
  // Placed before activation, so code run by the activation sees the final position.
  effect->transform().SetPosition(position);
  effect->SetActive(true);
  return effect;
}

}  // namespace game
