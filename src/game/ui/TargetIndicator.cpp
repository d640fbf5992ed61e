#include "game/ui/TargetIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TargetIndicator::Start() { _mainCamera = engine::Camera::main(); }

void TargetIndicator::Update() {
  engine::ui::RectTransform* arrow = Indicator.Get();
  if (!arrow) return;
  if (!Target || !Target->activeInHierarchy()) {
    arrow->gameObject()->SetActive(false);
    return;
  }
  UpdateTargetIconPosition();
}

void TargetIndicator::UpdateTargetIconPosition() {
  engine::Camera* camera = _mainCamera.Get();
  engine::ui::RectTransform* arrow = Indicator.Get();
  if (!camera || !arrow || !Target) return;
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  const engine::Vector3 screen = camera->WorldToScreenPoint(Target->transform().position());
  engine::Vector3 v{screen.x / w, screen.y / h, screen.z};
  bool shown = true;
  if (v.z < 0)
    v = {1 - v.x, 1 - v.y, 0};  // behind the camera: mirrored through the centre
  else
    shown = v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1;
  arrow->gameObject()->SetActive(shown);
  if (!shown) return;

  auto* parent = arrow->gameObject()->parent();
  auto* parentRect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
  // The arrow turns to point, so its whole turned box stays inside the safe area: the margin is
  // at least its half diagonal in screen pixels, which grows with the canvas scale.
  const engine::Rect safe = engine::Screen::safeArea();
  float margin = EdgeBuffer;
  if (parentRect) {
    const engine::Vector2 c = safe.center();
    const float unitsPerPixel = glm::length(parentRect->ScreenToLocal(c + engine::Vector2{1, 0}) - parentRect->ScreenToLocal(c));
    const engine::Rect& r = arrow->rect();
    if (unitsPerPixel > 0) margin = std::max(margin, 0.5f * std::hypot(r.width, r.height) / unitsPerPixel);
  }
  const engine::Vector2 lo{safe.x + margin, safe.y + margin}, hi{safe.x + safe.width - margin, safe.y + safe.height - margin};
  const engine::Vector2 pixel{std::clamp(v.x * w, lo.x, std::max(lo.x, hi.x)), std::clamp(v.y * h, lo.y, std::max(lo.y, hi.y))};
  // Anchored at the parent's bottom-left corner, the anchored position is the point's offset from it.
  if (parentRect) {
    arrow->SetAnchors({0, 0}, {0, 0});
    arrow->anchoredPosition = parentRect->ScreenToLocal(pixel) - parentRect->rect().min();
  }
  const engine::Vector3 local = camera->transform().InverseTransformPoint(Target->transform().position());
  arrow->transform().SetLocalEulerAngles({0, 0, -std::atan2(local.x, local.y) * RAD_TO_DEG});
}

}  // namespace game
