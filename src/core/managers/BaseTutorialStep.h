#pragma once
#include "engine/object/Event.h"

namespace core {

// One step of a tutorial: it starts, does its work and reports completion through Stop().
class BaseTutorialStep {
 public:
  virtual ~BaseTutorialStep() = default;

  engine::Event<> CompletedEvent;

  virtual void Start() {}
  virtual void Stop() { CompletedEvent.Invoke(); }
  virtual void Destroy() {}
};

}  // namespace core
