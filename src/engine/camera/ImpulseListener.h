#pragma once
#include "engine/object/Component.h"

namespace engine {

struct CameraState;

// Adds the running shakes to a view: on a virtual camera it shakes that view, on the brain's
// object it shakes whatever the brain shows. The shake never reaches the transforms it reads.
class ImpulseListener : public Component {
 public:
  float Gain = 1;

  void Apply(CameraState& state) const;
};

}  // namespace engine
