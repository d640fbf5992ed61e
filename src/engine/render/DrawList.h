#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Mesh;
class MeshRenderer;
class Texture;

// Per-instance values as the mesh shader reads them (13 vertex attributes with the mesh's own).
struct InstanceData {
  float model[16];   // object to world, column-major
  float normal[9];   // inverse transpose of the model's upper 3x3
  float color[4];
  float uv[4];       // (u, v, 1, arc): every vertex uses (u, v); (0, 0, 0, arc): the mesh's own;
                     // arc: the share of the turn an Arc batch draws
  float texture[4];  // "_MainTex" offset (x, y) and scale (z, w)
};

// Instances drawn with one call: same geometry, same texture, same shader, same queue.
struct DrawBatch {
  const Mesh* geometry = nullptr;
  const Texture* texture = nullptr;  // null: plain colour
  bool transparent = false;          // see Material::transparent: blended after the opaque batches
  bool arc = false;                  // drawn with the Arc shader
  std::uint32_t first = 0, count = 0;  // range in DrawList::instances()
};

// What the lit-mesh pass draws this frame, gathered from the enabled renderers and grouped into
// instanced batches, opaque batches first. Transparent instances are not sorted by depth: they
// suit flat see-through things (blob shadows, glows), not stacks of glass. Pure CPU work, so
// tests and benchmarks run it without a GL context.
class DrawList {
 public:
  // Renderers without a mesh (no filter, unknown primitive, empty mesh) are skipped.
  void Collect(const std::vector<MeshRenderer*>& renderers);
  const std::vector<DrawBatch>& batches() const { return _batches; }
  const std::vector<InstanceData>& instances() const { return _instances; }
  size_t triangleCount() const { return _triangles; }

  static InstanceData MakeInstance(const Matrix4& model, const Color& color, const Mesh& mesh, Vector2 texOffset,
                                   Vector2 texScale);

 private:
  struct Pending {
    std::uint32_t batch;
    InstanceData data;
  };
  std::vector<DrawBatch> _batches;
  std::vector<InstanceData> _instances;
  std::vector<Pending> _pending;
  size_t _triangles = 0;
};

}  // namespace engine
