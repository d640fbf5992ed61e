/*
 * Holds editable mesh data, where each setter raises the version, and caches shared primitives by
 * lowercase name. Clones link to the mesh whose buffers they can share; setters that change
 * per-vertex data cut that link, while SetAllUvs keeps it.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cctype>
#include <map>

namespace engine {

std::uint64_t Mesh::NewId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

std::shared_ptr<Mesh> Mesh::Primitive(std::string_view name) {
  static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
  std::string key(name);
  for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto mesh = CreatePrimitive(key);
  // Unknown names are not cached, so each request for one tries again and returns null.
  if (mesh) cache.emplace(std::move(key), mesh);
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Clone() const {
  auto copy = std::make_shared<Mesh>(_name);
  copy->_vertices = _vertices;
  copy->_normals = _normals;
  copy->_uvs = _uvs;
  copy->_triangles = _triangles;
  copy->_uniformUv = _uniformUv;
  // Link the copy to whatever buffers this mesh draws with.
  if (const Mesh* geometry = GeometrySource(); geometry != this) {
    copy->_source = _source;
    copy->_sourceVersion = _sourceVersion;
  } else if (auto self = weak_from_this().lock()) {
    copy->_source = self;
    copy->_sourceVersion = _version;
  }
  return copy;
}

const Mesh* Mesh::GeometrySource() const {
  // A source cloned at version 4 and edited since has version 5, so the clone falls back to its
  // own data.
  if (_source && _source->version() == _sourceVersion) return _source.get();
  return this;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  _vertices = std::move(v);
  _source.reset();
  Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
  _normals = std::move(n);
  _source.reset();
  Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> t) {
  _triangles = std::move(t);
  _source.reset();
  Touch();
}

void Mesh::SetUvs(std::vector<Vector2> uv) {
  _uvs = std::move(uv);
  _uniformUv.reset();
  _source.reset();
  Touch();
}

void Mesh::SetAllUvs(Vector2 uv) {
  _uvs.assign(_vertices.size(), uv);
  _uniformUv = uv;
  Touch();
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(_vertices.size(), Vector3{0});
  for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
    const auto a = _triangles[i], b = _triangles[i + 1], c = _triangles[i + 2];
    if (a >= _vertices.size() || b >= _vertices.size() || c >= _vertices.size()) continue;
    // The cross product's length is twice the triangle's area, so larger faces weigh more in the
    // shared normals.
    const Vector3 f = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
    n[a] += f;
    n[b] += f;
    n[c] += f;
  }
  for (auto& v : n) v = math::Normalized(v);
  SetNormals(std::move(n));
}

Vector3 Mesh::boundsMin() const {
  if (_vertices.empty()) return Vector3{0};
  Vector3 m = _vertices[0];
  for (const auto& v : _vertices) m = glm::min(m, v);
  return m;
}

Vector3 Mesh::boundsMax() const {
  if (_vertices.empty()) return Vector3{0};
  Vector3 m = _vertices[0];
  for (const auto& v : _vertices) m = glm::max(m, v);
  return m;
}

}  // namespace engine
