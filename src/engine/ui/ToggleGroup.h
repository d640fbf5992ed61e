#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine::ui {

class Toggle;

// Makes its toggles exclusive: at most one is on, and unless allowSwitchOff exactly one once
// the group has started (the first registered one is switched on when none is).
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns every other toggle off, each raising its own onValueChanged when `notify`.
  void NotifyToggleOn(Toggle* toggle, bool notify);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  // One toggle on (unless switching off is allowed), never more than one.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine::ui
