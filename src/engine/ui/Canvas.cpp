/*
 * Finds which canvas is the root of a tree and what scale it draws at. Both are worked out on each
 * call by walking up the parents past disabled canvases, so no root is stored that could go stale.
 * Enabling and disabling keep the shared list current and report a hierarchy change.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

Canvas* EnabledCanvasOn(const GameObject* go) {
  Canvas* c = go->GetComponent<Canvas>();
  return c && c->enabled() ? c : nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (EnabledCanvasOn(p)) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // No early exit: each enabled canvas found higher up replaces the last, so the outermost wins.
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (Canvas* c = EnabledCanvasOn(p)) root = c;
  return root;
}

float Canvas::ScaleFactorFor(Vector2 screen) {
  Canvas* root = rootCanvas();
  return root->ScaleFactorWith(root->GetComponent<CanvasScaler>(), screen);
}

float Canvas::ScaleFactorWith(const CanvasScaler* scaler, Vector2 screen) const {
  const float f = scaler && scaler->enabled() ? scaler->ScaleFactorFor(screen) : scaleFactor;
  // Zero, negative and NaN factors become 1.
  return f > 0 ? f : 1.f;
}

const std::vector<Canvas*>& Canvas::allEnabled() { return Enabled(); }

// Which canvases are roots depends on which are enabled.
void Canvas::OnEnable() {
  GameObject::HierarchyChanged();
  Enabled().push_back(this);
  UiSystem::Current();  // the first canvas of a world starts the UI pass
}

void Canvas::OnDisable() {
  GameObject::HierarchyChanged();
  std::erase(Enabled(), this);
}

}  // namespace engine::ui
