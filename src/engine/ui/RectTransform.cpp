/*
 * Turns anchors, pivot, size and offset into a rectangle around the pivot and a matrix from that
 * space to the screen. The root gets both from SetAsCanvasRoot, and Apply chains a child onto its
 * parent's matrix, so parents have to be laid out first. The queries read these stored results and
 * do not notice changed anchors until the next layout.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui {

namespace {

// Translation, then rotation about the screen axis, then scale: the pivot's frame in its parent.
glm::mat3 PivotFrame(Vector2 position, const Transform& t) {
  glm::mat3 m(1.f);
  m[2] = glm::vec3(position, 1.f);
  const Quaternion& q = t.localRotation();
  if (q.z != 0.f) {
    // For a turn about z alone, z and w are the sine and cosine of half the angle, hence the
    // doubling.
    const float angle = 2.f * std::atan2(q.z, q.w);
    const float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 r(1.f);
    r[0] = {c, s, 0};
    r[1] = {-s, c, 0};
    m = m * r;
  }
  const Vector3& scale = t.localScale();
  if (scale.x != 1.f || scale.y != 1.f) {
    // Scaling the columns applies the scale before the rotation, along the object's own axes.
    m[0] *= scale.x;
    m[1] *= scale.y;
  }
  return m;
}

}  // namespace

void RectTransform::Stretch() {
  anchorMin = Vector2{0};
  anchorMax = Vector2{1};
  sizeDelta = Vector2{0};
  anchoredPosition = Vector2{0};
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const { return Vector2(_toScreen * glm::vec3(local, 1.f)); }

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
  // Needs an invertible matrix, so neither scale may be zero.
  return Vector2(glm::inverse(_toScreen) * glm::vec3(screen, 1.f));
}

void RectTransform::GetScreenCorners(Vector2 (&out)[4]) const {
  const Vector2 lo = _rect.min(), hi = _rect.max();
  out[0] = LocalToScreen(lo);
  out[1] = LocalToScreen({hi.x, lo.y});
  out[2] = LocalToScreen(hi);
  out[3] = LocalToScreen({lo.x, hi.y});
}

Rect RectTransform::screenRect() const {
  Vector2 c[4];
  GetScreenCorners(c);
  // A square of side 100 turned by 45 degrees gets bounds about 141 wide.
  Vector2 lo = c[0], hi = c[0];
  for (const Vector2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::MinMax(lo, hi);
}

Rect RectTransform::canvasRect() const {
  const Rect s = screenRect();
  const float k = _scale > 0 ? 1.f / _scale : 1.f;
  return {s.x * k, s.y * k, s.width * k, s.height * k};
}

void RectTransform::ForceUpdate() { UiLayout::LayoutNow(*gameObject()); }

void RectTransform::Apply(const glm::mat3& parentToScreen, const Rect& parentRect, float scaleFactor) {
  const Vector2 parentSize = parentRect.size();
  // In a parent spanning 0 to 400, anchors 0.25 and 0.75, sizeDelta -20, pivot 0.5 and offset 10
  // give size 180 and the pivot at 210, so the object covers 120 to 300.
  const Vector2 lo = parentRect.min() + anchorMin * parentSize;
  const Vector2 hi = parentRect.min() + anchorMax * parentSize;
  const Vector2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  const Vector2 pivotPosition = lo + (hi - lo) * pivot + anchoredPosition;
  _rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  _toScreen = parentToScreen * PivotFrame(pivotPosition, transform());
  _scale = scaleFactor;
}

void RectTransform::SetAsCanvasRoot(const Rect& canvasRect, float scaleFactor) {
  _rect = canvasRect;
  _toScreen = glm::mat3(1.f);
  _toScreen[0][0] = _toScreen[1][1] = scaleFactor;
  _scale = scaleFactor;
}

}  // namespace engine::ui
