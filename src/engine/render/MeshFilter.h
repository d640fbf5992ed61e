#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Holds the mesh its object's MeshRenderer draws: a generated primitive named in designer data
// ("Box", "Sphere", "Capsule", "Cylinder", "Cone", "Ring", "Quad", "Plane"), or any mesh set by code.
// Filters with the same primitive and sizes share one mesh, so they draw in one batch. Changing
// the primitive fields later builds the new shape (dropping an own copy).
class MeshFilter : public Component {
 public:
  std::string primitive = "Box";
  Vector3 size{1};      // Box: edge lengths; Quad and Plane: x and z (y for Quad)
  float radius = 0.5f;  // Sphere, Capsule, Cylinder, Cone
  float height = 0;     // Capsule, Cylinder, Cone, Ring; 0 is the shape's own (2, 2, 1, 0.05)
  float innerRadius = -1;  // Ring (radius is the outer one); below 0: 0.8 of radius

  // The shared mesh, built from the primitive fields on first use. Nullptr (with one log line)
  // for an unknown primitive.
  std::shared_ptr<Mesh> sharedMesh();
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // This filter's own copy of the mesh, made on first call; edit it freely. A copy whose texture
  // coordinates were only set to one value still batches with its source.
  std::shared_ptr<Mesh> mesh();

  // The mesh the renderer draws this frame (never copies); may be null.
  const Mesh* drawMesh() { return sharedMesh().get(); }

 protected:
  void Awake() override;

 private:
  struct Shape {
    std::string primitive;
    Vector3 size{1};
    float radius = 0, height = 0, innerRadius = 0;
    friend bool operator==(const Shape&, const Shape&) = default;
  };
  Shape CurrentShape() const { return {primitive, size, radius, height, innerRadius}; }

  std::shared_ptr<Mesh> _mesh;
  bool _ownCopy = false;
  bool _fromCode = false;  // set by SetSharedMesh: the primitive fields no longer apply
  std::optional<Shape> _built;
};

}  // namespace engine
