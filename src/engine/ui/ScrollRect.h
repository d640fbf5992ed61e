#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/UiEvents.h"

namespace engine::ui {

class RectTransform;

// Scrolls `content` inside `viewport` (its own rectangle when none) by dragging: the content
// follows the pointer, keeps moving with decaying speed after release (inertia), and is kept
// inside the view, either springing back after overshooting (Elastic) or stopped at the edges
// (Clamped). Positions are normalized: 0 shows the content's left (bottom) edge, 1 its right
// (top) edge. Motion runs on real time, so slow motion does not slow the UI. The content's
// parent must be the viewport.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;       // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // speed kept after one second
  Event<Vector2> onValueChanged;    // normalized position, when the content moved

  Vector2 velocity() const { return _velocity; }
  void StopMovement() { _velocity = Vector2{0}; }
  bool dragging() const { return _dragging; }

  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  // The rectangle the content scrolls in.
  RectTransform* viewRect() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vector2 viewMin, viewMax, contentMin, contentMax;
  };
  Bounds GetBounds() const;
  // How far the content must move to be back in bounds after moving by `delta`.
  Vector2 Offset(const Bounds& b, Vector2 delta) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  void Coast(float dt);
  void Report();
  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }

  Vector2 _velocity{0};
  bool _dragging = false;
  Vector2 _pointerStart{0};
  Vector2 _contentStart{0};
  Vector2 _previous{0};
  Vector2 _reported{-1};
};

}  // namespace engine::ui
