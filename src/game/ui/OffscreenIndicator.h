#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

// A world-space pointer that stands at its owner and faces its target.
class OffscreenIndicator : public engine::Component {
 public:
  engine::GameObject* Owner() const { return _owner.Get(); }
  void SetOwner(engine::GameObject* owner) {
    _owner = owner;
    Follow();
  }
  engine::GameObject* Target() const { return _target.Get(); }
  void SetTarget(engine::GameObject* target) {
    _target = target;
    Follow();
  }

 protected:
  void FixedUpdate() override { Follow(); }

 private:
  void Follow();

  engine::Ref<engine::GameObject> _owner;
  engine::Ref<engine::GameObject> _target;
};

}  // namespace game
