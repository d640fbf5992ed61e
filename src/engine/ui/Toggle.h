#pragma once
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

// An on/off control. A click flips it; in a group, turning one on turns the others off first
// (their onValueChanged fires before this one's), and a group that does not allow switching off
// keeps its last toggle on. `graphic` (the check mark) is shown exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  Ref<GameObject> graphic;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  ToggleGroup* group() const { return _group.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;

  // ---- template fields, applied when the toggle wakes
  bool isOnAtStart = false;
  Ref<ToggleGroup> groupAtStart;

 protected:
  void Awake() override;
  void OnEnable() override;
  // A check mark assigned after the toggle woke follows it from its first frame.
  void Start() override { ShowGraphic(); }
  void OnDisable() override;

 private:
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool _isOn = false;
  Ref<ToggleGroup> _group;
};

}  // namespace engine::ui
