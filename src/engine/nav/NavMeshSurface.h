#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/nav/NavBuildStats.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSettings.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class BoxCollider;

// Bakes the walkable mesh of the box colliders below its object (on the layers of LayerMask) and
// serves it as the scene's navigation: the last enabled surface is the one path queries use.
// The first build bakes everything; later builds rebuild only the tiles that changed. While the
// boxes are fixed geometry that only went away since the last walk, a build drops them from the
// boxes it keeps instead of walking every collider again, so the cost of a blast stays with it.
class NavMeshSurface : public Component {
 public:
  int LayerMask = 1 << 8;  // level cells
  NavSettings Settings;

  // Brings the mesh in line with the colliders below this object now.
  NavBuildStats BuildNavMesh();
  NavMesh& navMesh() { return *_mesh; }
  int BuildCount() const { return _builds; }

  // The surface queries go to, or none.
  static NavMeshSurface* Active();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void CollectGeometry(NavGeometry& out);
  // Drops the kept boxes whose colliders no longer count; false when a walk is needed instead.
  bool DropGoneBoxes(NavGeometry& out);
  bool Counts(const BoxCollider& box) const;

  // What the last walk found: a box per collider, in the walk's order.
  std::vector<Ref<BoxCollider>> _sources;
  NavGeometry _kept;
  std::uint64_t _placementRevision = 0;
  bool _sourcesFixed = false;  // none has a rigidbody: fixed geometry tells of its own moves

  std::unique_ptr<NavMesh> _mesh = std::make_unique<NavMesh>();
  int _builds = 0;
};

}  // namespace engine
