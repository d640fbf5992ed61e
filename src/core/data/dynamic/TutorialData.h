#pragma once
#include "engine/object/Event.h"

namespace core {

// The player's tutorial flag. No container holds one in this game.
class TutorialData {
 public:
  engine::Event<> DataChangedEvent;

  bool IsComplete() const { return _isComplete; }
  // Raises DataChangedEvent on every assignment, changed or not.
  void SetIsComplete(bool value) {
    _isComplete = value;
    DataChangedEvent.Invoke();
  }

 private:
  bool _isComplete = false;
};

}  // namespace core
