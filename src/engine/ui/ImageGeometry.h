#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace engine::ui {

// Triangles of an image in its own space, with sprite coordinates (0..1, v up).
struct ImageMesh {
  std::vector<Vector2> positions;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;

  void Clear();
  void AddQuad(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi);
  // Area the triangles cover (they never overlap).
  float Area() const;
};

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// Geometry of the image kinds, pure maths so it is tested without drawing.
class ImageGeometry {
 public:
  static void Simple(const Rect& r, ImageMesh& out);
  // Nine slices: corners keep `border` (left, bottom, right, top, canvas units) and take
  // `uvBorder` of the sprite; edges and centre stretch. Borders wider than the rectangle shrink in
  // proportion so opposite corners meet.
  static void Sliced(const Rect& r, Vector4 border, Vector4 uvBorder, ImageMesh& out);
  // The part `amount` (0..1) of the rectangle shown by a gauge. Origins: horizontal 0 left,
  // 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left, sweeping from
  // that edge's middle about the centre, clockwise unless `clockwise` is false.
  static void Filled(const Rect& r, FillMethod method, int origin, float amount, bool clockwise, ImageMesh& out);

 private:
  static void Radial(const Rect& r, int origin, float amount, bool clockwise, ImageMesh& out);
};

}  // namespace engine::ui
