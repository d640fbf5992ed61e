/*
 * Steps through the build list by index; with TOTAL_SCENES at 1, index 0 leads back to 0.
 */
#include "core/constants/Scenes.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Scene.h"

namespace core {

int Scenes::nextSceneIndex() {
  const int index = engine::World::Current()->ActiveScene()->buildIndex();
  return index == TOTAL_SCENES - 1 ? 0 : index + 1;
}

}  // namespace core
