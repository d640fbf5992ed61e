/*
 * Measures and places a group's children along one axis. FitSize can first set the group's own
 * length from ContentLength; PlaceChildren then needs the group's finished rectangle and walks the
 * same children with a running pen. Both measure through ChildLength, so the fitted size and the
 * placed line agree.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

template <class F>
void ForEachLaidOutChild(const GameObject* go, F fn) {
  const Transform& t = go->transform();
  for (size_t i = 0; i < t.childCount(); ++i) {
    GameObject* child = t.GetChild(i)->gameObject();
    // Skipped children take neither length nor spacing.
    if (!child->activeSelf()) continue;
    if (RectTransform* rt = child->GetComponent<RectTransform>()) fn(*rt);
  }
}

// A child's size along the axis: what its own anchors give it before the group pins them.
float ChildLength(const RectTransform& rt, int a) {
  return rt.anchorMin[a] == rt.anchorMax[a] ? rt.sizeDelta[a] : rt.rect().size()[a];
}

}  // namespace

float LayoutGroup::ContentLength() const {
  const int a = int(axis);
  float length = 0;
  int count = 0;
  ForEachLaidOutChild(gameObject(), [&](RectTransform& rt) {
    length += ChildLength(rt, a);
    ++count;
  });
  // Three children of 50 with spacing 10 give 170; the max keeps an empty group at 0.
  return length + spacing * float(std::max(count - 1, 0));
}

void LayoutGroup::FitSize(RectTransform& self) const {
  if (!fitContent) return;
  const int a = int(axis);
  const float pad = a == 0 ? padding.x + padding.y : padding.z + padding.w;
  self.sizeDelta[a] = ContentLength() + pad;
}

void LayoutGroup::PlaceChildren(const RectTransform& self) const {
  const int a = int(axis), cross = 1 - a;
  const Rect r = self.rect();
  const float start = a == 0 ? padding.x : padding.z;
  const float inner = (a == 0 ? r.width - padding.x - padding.y : r.height - padding.z - padding.w);
  const int align = int(childAlignment);
  // The alignment is read as row * 3 + column: 5 gives 1 (the far end) horizontally and 0.5 (the
  // middle) vertically.
  const float fraction = 0.5f * float(a == 0 ? align % 3 : align / 3);
  // A line longer than the group starts at the padding and overflows at the far end.
  float pen = start + std::max(inner - ContentLength(), 0.f) * fraction;
  ForEachLaidOutChild(gameObject(), [&](RectTransform& rt) {
    // Read before the anchors change, since a stretched child's sizeDelta is not its length.
    const float length = ChildLength(rt, a);
    if (a == 0) {
      rt.anchorMin.x = rt.anchorMax.x = 0;
      rt.anchoredPosition.x = pen + rt.pivot.x * length;
    } else {
      rt.anchorMin.y = rt.anchorMax.y = 1;
      // The pen counts down from the top while y points up: pen 10, length 50 and pivot 0.5 give
      // -35, with the top edge at -10.
      rt.anchoredPosition.y = -pen - (1 - rt.pivot.y) * length;
    }
    rt.sizeDelta[a] = length;
    if (childForceExpand) {
      // Stretched across between the paddings (left/right or bottom/top).
      const float lo = cross == 0 ? padding.x : padding.w, hi = cross == 0 ? padding.y : padding.z;
      rt.anchorMin[cross] = 0;
      rt.anchorMax[cross] = 1;
      rt.sizeDelta[cross] = -(lo + hi);
      // Paddings of 10 and 30 with pivot 0.5 give an offset of -10 and a sizeDelta of -40, so in a
      // parent of 200 the child spans 10 to 170.
      rt.anchoredPosition[cross] = lo - rt.pivot[cross] * (lo + hi);
    }
    pen += length + spacing;
  });
}

}  // namespace engine::ui
