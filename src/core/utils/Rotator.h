#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace core {

// Constant spin about the object's own axes: `Rotation` degrees per `Time` seconds of game time.
class Rotator : public engine::Component {
 public:
  engine::Vector3 Rotation{0, 10, 0};
  float Time = 1;

 protected:
  void Update() override;
};

}  // namespace core
