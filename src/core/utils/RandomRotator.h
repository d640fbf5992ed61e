#pragma once
#include "engine/object/Component.h"

namespace core {

// Gives its object one of the 64 axis-aligned orientations at random (multiples of 90 degrees
// about each axis), so repeated props do not look stamped.
class RandomRotator : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace core
