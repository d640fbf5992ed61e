#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace core {

// Measures its object's velocity from its position each physics step and lets subclasses turn
// the object along it.
class BaseLookAlongDirection : public engine::Component {
 public:
  // Slower motion leaves the orientation alone.
  float MinVelocity = 0.01f;

  const engine::Vector3& Velocity() const { return _velocity; }

 protected:
  void OnEnable() override;
  void FixedUpdate() override;
  // Called after each measurement. The base does nothing.
  virtual void UpdateVelocity() {}

  engine::Vector3 _velocity{0.f};

 private:
  void Measure();

  engine::Vector3 _previousPosition{0.f};
};

}  // namespace core
