#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/render/TextLayout.h"

namespace engine::ui {

class RectTransform;

// Lines its active children up along one axis, in child order: left to right, or top to bottom.
// Along the axis it drives each child's anchors (pinned to the start edge) and position, keeping
// the child's size there; across, children keep their own placement unless childForceExpand
// stretches them between the paddings. childAlignment places the line when it is shorter than
// the group. With fitContent the group's own size along the axis becomes the line's length plus
// the paddings (for a scroll view's content; the group's anchors must be pinned on that axis).
class LayoutGroup : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Axis axis = Axis::Vertical;
  Vector4 padding{0};  // left, right, top, bottom
  float spacing = 0;
  TextAlignment childAlignment = TextAlignment::TopLeft;
  bool childForceExpand = false;
  bool fitContent = false;

  // Line length without the paddings.
  float ContentLength() const;
  // ---- used by the layout pass, before and after the group's own rectangle is known
  void FitSize(RectTransform& self) const;
  void PlaceChildren(const RectTransform& self) const;
};

}  // namespace engine::ui
