/*
 * Turns the box colliders under an object into axis-aligned world boxes for the navigation mesh,
 * while a static list of enabled surfaces decides which one answers queries. OnEnable appends to
 * that list and OnDisable removes from it, so Active can take the last entry. BuildNavMesh
 * collects the boxes afresh each time and leaves it to the mesh to work out what changed.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

namespace {
// Enabled surfaces, newest last.
std::vector<Ref<NavMeshSurface>>& Surfaces() {
  static std::vector<Ref<NavMeshSurface>> surfaces;
  return surfaces;
}
}  // namespace

NavMeshSurface* NavMeshSurface::Active() {
  auto& surfaces = Surfaces();
  std::erase_if(surfaces, [](const Ref<NavMeshSurface>& s) { return !s; });
  return surfaces.empty() ? nullptr : surfaces.back().Get();
}

void NavMeshSurface::OnEnable() { Surfaces().push_back(this); }

void NavMeshSurface::OnDisable() {
  std::erase_if(Surfaces(), [this](const Ref<NavMeshSurface>& s) { return !s || s.Get() == this; });
}

// The first build replaces the mesh object, so a reference taken from navMesh() before it is left
// dangling.
NavBuildStats NavMeshSurface::BuildNavMesh() {
  // Settings come from data after construction; the first build takes them.
  if (_builds == 0) _mesh = std::make_unique<NavMesh>(Settings);
  NavGeometry geometry;
  CollectGeometry(geometry);
  ++_builds;
  return _mesh->Empty() ? _mesh->Bake(geometry) : _mesh->Update(geometry);
}

void NavMeshSurface::CollectGeometry(NavGeometry& out) const {
  for (BoxCollider* box : gameObject()->GetComponentsInChildren<BoxCollider>()) {
    if (box->isTrigger() || !box->enabled() || !(LayerMask & (1 << box->gameObject()->layer()))) continue;
    const Transform& t = box->transform();
    const Vector3 half = box->size() * 0.5f;
    // Corner 0 seeds the bounds; bits 0, 1 and 2 of the counter pick the signs of x, y and z for
    // the rest. A unit cube turned 45 degrees about y becomes a box about 1.41 wide.
    NavBounds bounds{t.TransformPoint(box->center() - half), t.TransformPoint(box->center() - half)};
    for (int corner = 1; corner < 8; ++corner) {
      const Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
      bounds.Encapsulate(t.TransformPoint(box->center() + local));
    }
    out.AddBox(bounds.Min, bounds.Max);
  }
}

}  // namespace engine
