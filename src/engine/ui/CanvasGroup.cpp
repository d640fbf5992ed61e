/*
 * Folds nested groups into one alpha and a pair of input switches, walking from an object to its
 * ancestors. The walk runs directly, or over a list from Chain that can be kept and folded again.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/object/GameObject.h"

namespace engine::ui {

CanvasGroup::State CanvasGroup::State::Under(const CanvasGroup& g) const {
  // Works downwards, so a group that ignores its parents replaces the state; otherwise 0.5 under
  // 0.5 gives 0.25.
  if (g.ignoreParentGroups) return {g.alpha, g.interactable, g.blocksRaycasts};
  return {alpha * g.alpha, interactable && g.interactable, blocksRaycasts && g.blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject* go) {
  // Products and conjunctions do not care about order, so the walk up can fold as it goes.
  State s;
  for (; go; go = go->parent()) {
    bool stop = false;
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      s = {s.alpha * g->alpha, s.interactable && g->interactable, s.blocksRaycasts && g->blocksRaycasts};
      stop = stop || g->ignoreParentGroups;
    }
    // Tested only after the whole object, so its other groups count in any order.
    if (stop) break;
  }
  return s;
}

std::vector<CanvasGroup*> CanvasGroup::Chain(const GameObject* go) {
  std::vector<CanvasGroup*> chain;
  for (; go; go = go->parent()) {
    // Disabled groups are listed too, as enabled() is read at each fold.
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) chain.push_back(g);
    chain.push_back(nullptr);
  }
  return chain;
}

CanvasGroup::State CanvasGroup::Resolve(const std::vector<CanvasGroup*>& chain) {
  State s;
  bool stop = false;
  for (const CanvasGroup* g : chain) {
    if (!g) {
      if (stop) break;
      continue;
    }
    if (!g->enabled()) continue;
    s = {s.alpha * g->alpha, s.interactable && g->interactable, s.blocksRaycasts && g->blocksRaycasts};
    stop = stop || g->ignoreParentGroups;
  }
  return s;
}

}  // namespace engine::ui
