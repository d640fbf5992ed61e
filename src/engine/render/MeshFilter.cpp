/*
 * Turns a filter's primitive fields into a mesh and hands out either the shared one or a private
 * clone. sharedMesh() compares the fields with the shape last built and rebuilds on a difference,
 * going through a cache of weak pointers for non-default sizes. A mesh given to SetSharedMesh
 * bypasses the fields from then on.
 */
#include "engine/render/MeshFilter.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

#include "engine/platform/Log.h"

namespace engine {

namespace {

bool IsDefaultSize(const MeshFilter& f) {
  return f.size == Vector3{1} && f.radius == 0.5f && f.height == 0 && f.innerRadius < 0;
}

std::shared_ptr<Mesh> BuildSized(const std::string& name, const MeshFilter& f) {
  auto heightOr = [&](float standard) { return f.height > 0 ? f.height : standard; };
  if (name == "box") return Mesh::CreateBox(f.size);
  if (name == "sphere") return Mesh::CreateSphere(f.radius);
  if (name == "capsule") return Mesh::CreateCapsule(f.radius, heightOr(2));
  if (name == "cylinder") return Mesh::CreateCylinder(f.radius, heightOr(2));
  if (name == "cone") return Mesh::CreateCone(f.radius, heightOr(1));
  // With the default radius of 0.5 the inner radius becomes 0.4.
  if (name == "ring") return Mesh::CreateRing(f.innerRadius >= 0 ? f.innerRadius : f.radius * 0.8f, f.radius, heightOr(0.05f));
  if (name == "quad") return Mesh::CreateQuad({f.size.x, f.size.y});
  if (name == "plane") return Mesh::CreatePlane({f.size.x * 10, f.size.z * 10});
  return nullptr;
}

// Same primitive and sizes, same mesh, for as long as some filter holds it: every level brings
// its own sizes, and a level's shapes go with it.
std::shared_ptr<Mesh> SharedPrimitive(const MeshFilter& f) {
  std::string name = f.primitive;
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (IsDefaultSize(f)) return Mesh::Primitive(name);
  using Key = std::tuple<std::string, float, float, float, float, float, float>;
  static std::map<Key, std::weak_ptr<Mesh>> cache;
  static size_t pruneAt = 64;
  // Holds every size field, even those the shape ignores, so two boxes that differ only in radius
  // get separate meshes.
  Key key{name, f.size.x, f.size.y, f.size.z, f.radius, f.height, f.innerRadius};
  if (auto it = cache.find(key); it != cache.end())
    if (auto mesh = it->second.lock()) return mesh;
  auto mesh = BuildSized(name, f);
  if (!mesh) return nullptr;
  cache.insert_or_assign(std::move(key), mesh);
  if (cache.size() >= pruneAt) {
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    // Waiting for twice the survivors keeps sweeps rare: 50 live entries put the next one at 100.
    pruneAt = std::max<size_t>(64, cache.size() * 2);
  }
  return mesh;
}

}  // namespace

void MeshFilter::Awake() { sharedMesh(); }

std::shared_ptr<Mesh> MeshFilter::sharedMesh() {
  if (_fromCode || (_built && *_built == CurrentShape())) return _mesh;
  // Recorded before the build and even when it fails, so an unknown primitive is logged once per
  // change of shape, not on each call.
  _built = CurrentShape();
  _ownCopy = false;
  _mesh = primitive.empty() ? nullptr : SharedPrimitive(*this);
  if (!_mesh && !primitive.empty()) Log::Error("MeshFilter: unknown primitive \"" + primitive + "\" on " + name());
  return _mesh;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  _mesh = std::move(mesh);
  _fromCode = true;
  _ownCopy = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
  // Must run first: it may replace _mesh after a field change and clear _ownCopy, which then calls
  // for a new clone.
  sharedMesh();
  if (_mesh && !_ownCopy) {
    _mesh = _mesh->Clone();
    _ownCopy = true;
  }
  return _mesh;
}

}  // namespace engine
