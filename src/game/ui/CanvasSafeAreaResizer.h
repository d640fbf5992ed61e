#pragma once
#include "engine/math/Rect.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

// Keeps its panel's anchors on the screen's safe area (clear of notches and rounded corners),
// re-anchoring on the first frame the safe area changes.
class CanvasSafeAreaResizer : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> Panel;
  engine::Rect LastSafeArea{0, 0, 0, 0};

  void Refresh();
  static engine::Rect GetSafeArea();
  void ApplySafeArea(const engine::Rect& r);

 protected:
  void Awake() override;
  void Update() override { Refresh(); }
};

}  // namespace game
