#pragma once
#include <memory>

#include "engine/nav/NavBuildStats.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSettings.h"
#include "engine/object/Component.h"

namespace engine {

// Bakes the walkable mesh of the box colliders below its object (on the layers of LayerMask) and
// serves it as the scene's navigation: the last enabled surface is the one path queries use.
// The first build bakes everything; later builds rebuild only the tiles that changed.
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
  void CollectGeometry(NavGeometry& out) const;

  std::unique_ptr<NavMesh> _mesh = std::make_unique<NavMesh>();
  int _builds = 0;
};

}  // namespace engine
