/*
 * Keeps an on/off state and shows a check mark with it. Clicks and both setters go through Set,
 * which lets an active group override the value before the mark and the event follow; Awake must
 * copy the template fields before OnEnable registers with the group.
 */
#include "engine/ui/Toggle.h"

#include "engine/object/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::Awake() {
  _isOn = isOnAtStart;
  _group = groupAtStart;
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = _group.Get()) g->RegisterToggle(this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
  _group = group;
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (_isOn) group->NotifyToggleOn(this, true);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
  AnyTapped().Invoke();
}

void Toggle::Set(bool value, bool notify) {
  const bool was = _isOn;
  _isOn = value;
  ToggleGroup* g = _group.Get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // Switching the group's last toggle off is refused unless the group allows it.
    if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      _isOn = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  // A refused switch-off ends here: the state went true, false, true, so no event is raised.
  if (_isOn == was) return;
  ShowGraphic();
  if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic() {
  GameObject* g = graphic.Get();
  // The toggle's own object is left alone, since deactivating it would take the control away with
  // its mark.
  if (g && g != gameObject() && g->activeSelf() != _isOn) g->SetActive(_isOn);
}

}  // namespace engine::ui
