#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace core {

// Remembers the body's velocity from before the latest physics step, for code that runs after
// the solver has already changed it (a landing or a bump has zeroed it by then).
class RigidBodyVelocityHelper : public engine::Component {
 public:
  const engine::Vector3& PrevVelocity() const { return _prevVelocity; }

 protected:
  void Awake() override;
  // Runs before the step, so the stored value is what the previous step left.
  void FixedUpdate() override;

 private:
  engine::Ref<engine::Rigidbody> _body;
  engine::Vector3 _prevVelocity{0.f};
};

}  // namespace core
