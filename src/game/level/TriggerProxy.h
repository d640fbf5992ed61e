#pragma once
#include "engine/object/Component.h"
#include "engine/object/Event.h"

namespace engine {
class Collider;
}

namespace game {

// Re-raises its object's trigger callbacks as events, so a manager can listen to a scene object.
class TriggerProxy : public engine::Component {
 public:
  engine::Event<engine::Collider*> TriggerEnter;
  engine::Event<engine::Collider*> TriggerExit;

  void OnTriggerEnter(engine::Collider* other) override { TriggerEnter.Invoke(other); }
  void OnTriggerExit(engine::Collider* other) override { TriggerExit.Invoke(other); }
};

}  // namespace game
