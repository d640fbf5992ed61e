#pragma once
#include "engine/object/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A control that raises onClick when pressed and released on it while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine::ui
