/*
 * Computes one palette coordinate and writes it to the whole mesh, logging an error and changing
 * nothing when the count or the mesh is unusable.
 */
#include "core/utils/UVChanged.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"

namespace core {

bool UVChanged::ColumnUv(int index, int count, engine::Vector2& out) {
  if (count < 1) return false;
  // Half a column is added to the column's left edge to reach its centre: index 2 of 7 gives 0.286
  // + 0.071 = 0.357.
  out = {float(index) / float(count) + 0.5f / float(count), 0.f};
  return true;
}

void UVChanged::Start() {
  engine::Vector2 uv{0};
  if (!ColumnUv(Index, Count, uv)) {
    engine::Log::Error("UVChanged: Count must be at least 1 on " + name() + ", got " + std::to_string(Count));
    return;
  }
  SetUv(uv.x, uv.y);
}

void UVChanged::SetUv(float x, float y) {
  engine::MeshFilter* filter = MeshFilter ? MeshFilter.Get() : GetComponent<engine::MeshFilter>();
  auto mesh = filter ? filter->mesh() : nullptr;
  if (!mesh) {
    engine::Log::Error("UVChanged: no mesh to colour on " + name());
    return;
  }
  mesh->SetAllUvs({x, y});
}

}  // namespace core
