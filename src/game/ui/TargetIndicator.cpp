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

  // Anchored at the parent's bottom-left corner, the anchored position is the point's offset from it.
  auto* parent = arrow->gameObject()->parent();
  auto* parentRect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
  // Inside the safe area, so no notch or rounded corner cuts the arrow.
  const engine::Rect safe = engine::Screen::safeArea();
  const float margin = EdgeMargin(*arrow, parentRect);
  const engine::Vector2 lo{safe.x + margin, safe.y + margin};
  const engine::Vector2 hi{std::max(lo.x, safe.x + safe.width - margin), std::max(lo.y, safe.y + safe.height - margin)};
  const engine::Vector2 pixel{std::clamp(v.x * w, lo.x, hi.x), std::clamp(v.y * h, lo.y, hi.y)};
  if (parentRect) {
    arrow->SetAnchors({0, 0}, {0, 0});
    arrow->anchoredPosition = parentRect->ScreenToLocal(pixel) - parentRect->rect().min();
  }
  const engine::Vector3 local = camera->transform().InverseTransformPoint(Target->transform().position());
  arrow->transform().SetLocalEulerAngles({0, 0, -std::atan2(local.x, local.y) * RAD_TO_DEG});
}

// The edge buffer, or more where the canvas scales the arrow up: turned any way, it stays whole
// on the screen.
float TargetIndicator::EdgeMargin(const engine::ui::RectTransform& arrow, const engine::ui::RectTransform* parent) const {
  float scale = 1;
  if (parent && parent->rect().width > 0) scale = parent->screenRect().width / parent->rect().width;
  const float halfDiagonal = 0.5f * std::hypot(arrow.rect().width, arrow.rect().height) * scale;
  return std::max(EdgeBuffer, halfDiagonal);
}

}  // namespace game
