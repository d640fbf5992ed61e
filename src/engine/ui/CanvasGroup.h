#pragma once
#include <vector>

#include "engine/object/Component.h"

namespace engine::ui {

// Alpha and input switches for a whole subtree, combined with the groups above it: alphas
// multiply, interactable and blocksRaycasts hold only where every group allows them. A group
// with ignoreParentGroups starts the combination afresh.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  // Selectables below react to the pointer (they still block it when off).
  bool interactable = true;
  // Graphics below take the pointer; off lets it through to what lies beneath.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // This state with `group` below it.
    State Under(const CanvasGroup& group) const;
  };
  // What the enabled groups on `go` and above it add up to.
  static State Resolve(const GameObject* go);
  // The groups on `go` and above it, nearest object first, each object's closed by a null: the
  // same answer as Resolve(go) for as long as the objects and their components stay.
  static std::vector<CanvasGroup*> Chain(const GameObject* go);
  static State Resolve(const std::vector<CanvasGroup*>& chain);
};

}  // namespace engine::ui
