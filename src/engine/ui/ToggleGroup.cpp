/*
 * Keeps a list of toggles and enforces the group's rule through their own setters. Those setters
 * call back into the group, so NotifyToggleOn relies on the caller being on already: the others
 * may then go off without being refused.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

// OnEnable and SetGroup can both register the same toggle, so a duplicate is ignored.
void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // A copy: handlers may register or drop toggles.
  const std::vector<Ref<Toggle>> toggles = _toggles;
  for (const Ref<Toggle>& t : toggles) {
    Toggle* other = t.Get();
    if (!other || other == toggle) continue;
    if (notify) other->SetIsOn(false);
    else other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& t : _toggles)
    if (t && t->isOn()) on.push_back(t.Get());
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff;
  // Allowed for the length of the loop, otherwise the last toggle would turn itself back on; the
  // old setting returns afterwards.
  allowSwitchOff = true;
  const std::vector<Ref<Toggle>> toggles = _toggles;
  for (const Ref<Toggle>& t : toggles)
    if (Toggle* toggle = t.Get()) notify ? toggle->SetIsOn(false) : toggle->SetIsOnWithoutNotify(false);
  allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
  // Empty references go first, because front() is dereferenced below.
  std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
  const std::vector<Toggle*> on = ActiveToggles();
  if (on.empty() && !allowSwitchOff && !_toggles.empty()) {
    // Raises onValueChanged, unlike the silent switching off of surplus toggles below.
    _toggles.front()->SetIsOn(true);
    return;
  }
  // Several on (as authored): keep the first.
  for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOnWithoutNotify(false);
}

}  // namespace engine::ui
