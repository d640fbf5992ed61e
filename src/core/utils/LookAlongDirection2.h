#pragma once
#include "core/utils/BaseLookAlongDirection.h"

namespace core {

// For flat, screen-plane motion: eases the z rotation halfway toward the direction of motion each
// physics step (0 degrees = moving along +y, counter-clockwise positive).
class LookAlongDirection2 : public BaseLookAlongDirection {
 public:
  float NextAngle() const { return _nextAngle; }

 protected:
  void UpdateVelocity() override;

 private:
  float _nextAngle = 0;
};

}  // namespace core
