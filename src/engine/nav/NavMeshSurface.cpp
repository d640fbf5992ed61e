/*
 * Gathers the box colliders below an object and keeps a navigation mesh in step with them. Enabled
 * surfaces register in a shared list whose last live entry answers Active. A build gets its boxes
 * from a full walk of the colliders, or by filtering those of the last walk, then bakes an empty
 * mesh and updates any other. Filtering relies on _sources and _kept pairing up by index.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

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

NavBuildStats NavMeshSurface::BuildNavMesh() {
  // Settings come from data after construction; the first build takes them.
  if (_builds == 0) _mesh = std::make_unique<NavMesh>(Settings);
  NavGeometry geometry;
  if (_mesh->Empty() || !DropGoneBoxes(geometry)) CollectGeometry(geometry);
  ++_builds;
  return _mesh->Empty() ? _mesh->Bake(geometry) : _mesh->Update(geometry);
}

bool NavMeshSurface::Counts(const BoxCollider& box) const {
  // LayerMask holds one bit per layer: the default 1 << 8 is 256 and lets only layer 8 through.
  return !box.isTrigger() && box.enabled() && box.gameObject()->activeInHierarchy() &&
         (LayerMask & (1 << box.gameObject()->layer()));
}

// Physics tells when solid fixed geometry on the mask's layers appeared, moved or changed layer;
// anything else a box can do to stop counting is seen on the box itself.
bool NavMeshSurface::DropGoneBoxes(NavGeometry& out) {
  if (!_sourcesFixed || Physics::StaticPlacementRevision(LayerMask) != _placementRevision) return false;
  const auto& boxes = _kept.boxes();
  size_t kept = 0;
  for (size_t i = 0; i < _sources.size(); ++i) {
    const BoxCollider* box = _sources[i].Get();
    if (box && box->attachedRigidbody()) return false;
    if (!box || !Counts(*box)) continue;
    // The stored bounds can be reused because the placement revision has not changed since they
    // were measured.
    out.AddBox(boxes[i].Bounds.Min, boxes[i].Bounds.Max, boxes[i].Area);
    // Compacts in place, in order: if B of A, B, C is gone, C moves to slot 1.
    _sources[kept++] = _sources[i];
  }
  _sources.resize(kept);
  _kept = out;
  return true;
}

void NavMeshSurface::CollectGeometry(NavGeometry& out) {
  _placementRevision = Physics::StaticPlacementRevision(LayerMask);
  _sources.clear();
  _sourcesFixed = true;
  for (BoxCollider* box : gameObject()->GetComponentsInChildren<BoxCollider>()) {
    if (!Counts(*box)) continue;
    const Transform& t = box->transform();
    const Vector3 half = box->size() * 0.5f;
    NavBounds bounds{t.TransformPoint(box->center() - half), t.TransformPoint(box->center() - half)};
    // A rotated box needs all eight corners for its world bounds. Corner 0 seeded them; the bits
    // of the others pick the sides, so 5 (binary 101) is +x, -y, +z.
    for (int corner = 1; corner < 8; ++corner) {
      const Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
      bounds.Encapsulate(t.TransformPoint(box->center() + local));
    }
    // A refused box must stay out of _sources too, or later indices would no longer match the kept
    // boxes.
    if (!out.AddBox(bounds.Min, bounds.Max)) continue;
    _sources.emplace_back(box);
    _sourcesFixed = _sourcesFixed && !box->attachedRigidbody();
  }
  _kept = out;
}

}  // namespace engine
