#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// Triangle mesh: positions, unit normals, texture coordinates and indices. Front faces wind
// clockwise seen from outside (the designer-data convention), so cross(b - a, c - a) points out.
//
// A copy made with Clone() remembers its source while its geometry is untouched: when only its
// texture coordinates were set to one value (SetAllUvs, the palette colouring of level cells),
// the renderer draws the source's buffers with that value per instance, so hundreds of coloured
// copies still batch into one draw.
class Mesh : public std::enable_shared_from_this<Mesh> {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : _name(std::move(name)) {}

  // Shared primitive by name: "box" (1 x 1 x 1), "sphere" (diameter 1), "capsule" (height 2,
  // radius 0.5, along Y), "cylinder" (height 2, radius 0.5), "cone" (height 1, base radius 0.5,
  // apex up), "ring" (a flat band round Y, radii 0.4 to 0.5, 0.05 thick), "quad" (1 x 1 facing
  // -Z), "plane" (10 x 10 facing +Y). All centred on the origin.
  // Names are case-insensitive ("Box" too). Nullptr for an unknown name. Do not modify a shared
  // primitive: Clone() it.
  static std::shared_ptr<Mesh> Primitive(std::string_view name);
  static std::shared_ptr<Mesh> CreatePrimitive(std::string_view name);  // a fresh, unshared one
  static const std::vector<std::string>& PrimitiveNames();
  // Sized shapes, centred on the origin, round ones along Y. A capsule shorter than its
  // diameter is a sphere.
  static std::shared_ptr<Mesh> CreateBox(Vector3 size);
  static std::shared_ptr<Mesh> CreateSphere(float radius);
  static std::shared_ptr<Mesh> CreateCapsule(float radius, float height);
  static std::shared_ptr<Mesh> CreateCylinder(float radius, float height);
  static std::shared_ptr<Mesh> CreateCone(float radius, float height);
  static std::shared_ptr<Mesh> CreateRing(float innerRadius, float outerRadius, float height);
  static std::shared_ptr<Mesh> CreateQuad(Vector2 size);
  static std::shared_ptr<Mesh> CreatePlane(Vector2 size);

  std::shared_ptr<Mesh> Clone() const;

  const std::string& name() const { return _name; }
  const std::vector<Vector3>& vertices() const { return _vertices; }
  const std::vector<Vector3>& normals() const { return _normals; }
  const std::vector<Vector2>& uvs() const { return _uvs; }
  const std::vector<std::uint32_t>& triangles() const { return _triangles; }

  // Geometry changes drop the link to a clone's source.
  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetTriangles(std::vector<std::uint32_t> t);
  void SetUvs(std::vector<Vector2> uv);
  // Every texture coordinate becomes `uv`.
  void SetAllUvs(Vector2 uv);
  // Normals from the faces, averaged over shared vertices.
  void RecalculateNormals();

  Vector3 boundsMin() const;
  Vector3 boundsMax() const;

  // Changes with every edit, so GPU copies know when to upload again.
  std::uint64_t id() const { return _id; }
  std::uint32_t version() const { return _version; }
  // What the renderer should bind: the source's buffers when this is an untouched copy (or a
  // copy with one uniform texture coordinate), else this mesh's own.
  const Mesh* GeometrySource() const;
  // The single texture coordinate every vertex has, when SetAllUvs made it so.
  const std::optional<Vector2>& uniformUv() const { return _uniformUv; }

 private:
  void Touch() { ++_version; }

  std::string _name;
  std::vector<Vector3> _vertices, _normals;
  std::vector<Vector2> _uvs;
  std::vector<std::uint32_t> _triangles;
  std::uint64_t _id = NewId();
  std::uint32_t _version = 1;
  // Set on clones until their geometry or their per-vertex uvs change; ignored once the
  // source itself was edited after the copy.
  std::shared_ptr<const Mesh> _source;
  std::uint32_t _sourceVersion = 0;
  std::optional<Vector2> _uniformUv;
  static std::uint64_t NewId();
};

}  // namespace engine
