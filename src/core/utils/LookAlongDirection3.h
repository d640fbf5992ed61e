#pragma once
#include "core/utils/BaseLookAlongDirection.h"

namespace core {

// Points its object's forward axis along its motion.
class LookAlongDirection3 : public BaseLookAlongDirection {
 protected:
  void UpdateVelocity() override;
};

}  // namespace core
