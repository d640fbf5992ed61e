#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/MeshFilter.h"

namespace core {

// Colours a mesh from a palette texture of `Count` columns: on its first frame every texture
// coordinate moves to the centre of column `Index`.
class UVChanged : public engine::Component {
 public:
  int Index = 0;
  int Count = 7;
  // The mesh holder; its own object's MeshFilter when not set.
  engine::Ref<engine::MeshFilter> MeshFilter;

  // Every texture coordinate of the mesh becomes (x, y).
  void SetUv(float x, float y);
  // The coordinate for column `index` of `count`; none for a count below 1.
  static bool ColumnUv(int index, int count, engine::Vector2& out);

 protected:
  void Start() override;
};

}  // namespace core
