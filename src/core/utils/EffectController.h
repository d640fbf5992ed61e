#pragma once
#include "engine/object/Component.h"

namespace core {

// A one-shot effect: on its first frame it plays its particle system and destroys its object
// once the system's duration has passed.
class EffectController : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace core
