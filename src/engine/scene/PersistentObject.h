#pragma once
#include "engine/object/Component.h"

namespace engine {

// Marks a scene object that outlives scene loads: on waking it moves its root out of the scene
// it was loaded with.
class PersistentObject : public Component {
 protected:
  void Awake() override;
};

}  // namespace engine
