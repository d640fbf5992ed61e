#include "engine/ui/CanvasGroup.h"

#include "engine/object/GameObject.h"

namespace engine::ui {

CanvasGroup::State CanvasGroup::State::Under(const CanvasGroup& g) const {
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
    if (stop) break;
  }
  return s;
}

}  // namespace engine::ui
