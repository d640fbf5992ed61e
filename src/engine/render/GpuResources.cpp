/*
 * Keeps GL copies of meshes and textures, created on first request and uploaded again when the
 * source's version changes. MeshFor and TextureFor stamp each entry with the current frame, and
 * EndFrame advances that frame and periodically deletes entries left unused. BindInstances points
 * the per-instance attributes of the bound vertex array at the shared instance buffer.
 * Construction, destruction and these calls need a current GL context.
 */
#include "engine/render/GpuResources.h"

#include "engine/render/Gl.h"

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Compared at each sweep, every 120 frames, so an entry goes 600 to 719 frames after its last use.
// One last used in frame 50 survives the sweep at 600 (age 550) and goes at 720 (age 670).
constexpr long RELEASE_AFTER_FRAMES = 600;

// Interleaved layout of the vertex buffer: 32 bytes, with the normal at byte 12 and uv at 24. The
// attribute pointers in MeshFor are derived from it.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
};

}  // namespace

GpuResources::GpuResources() {
  glGenBuffers(1, &_instanceBuffer);
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; without this the one-level texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuResources::~GpuResources() {
  for (auto& [id, b] : _meshes) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ibo);
  }
  for (auto& [id, t] : _textures) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &_white);
  glDeleteBuffers(1, &_instanceBuffer);
}

// Ask again each frame instead of keeping the result: the call refreshes lastUsed, and EndFrame
// may delete buffers that were not requested.
const GpuResources::MeshBuffers& GpuResources::MeshFor(const Mesh& mesh) {
  MeshBuffers& b = _meshes[mesh.id()];
  if (!b.vao) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glEnableVertexAttribArray(ATTR_POSITION);
    glVertexAttribPointer(ATTR_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(ATTR_NORMAL);
    glVertexAttribPointer(ATTR_NORMAL, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(ATTR_UV);
    glVertexAttribPointer(ATTR_UV, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    // The vertex array remembers this binding, which is why Upload can fill the index buffer after
    // binding just the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    // A divisor of 1 advances these attributes once per instance rather than per vertex. Their
    // pointers are left to BindInstances.
    for (unsigned a = ATTR_MODEL; a <= ATTR_TEXTURE; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
  }
  if (b.version != mesh.version()) Upload(mesh, b);
  b.lastUsed = _frame;
  return b;
}

void GpuResources::Upload(const Mesh& mesh, MeshBuffers& b) {
  const auto& pos = mesh.vertices();
  const auto& nrm = mesh.normals();
  const auto& uv = mesh.uvs();
  std::vector<Vertex> vertices(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) {
    // A mesh may have fewer normals or uvs than positions; the gaps get an upward normal and uv
    // (0, 0).
    const Vector3 n = i < nrm.size() ? nrm[i] : Vector3{0, 1, 0};
    const Vector2 t = i < uv.size() ? uv[i] : Vector2{0};
    vertices[i] = Vertex{{pos[i].x, pos[i].y, pos[i].z}, {n.x, n.y, n.z}, {t.x, t.y}};
  }
  // Indices past the vertex list would read outside the buffer: such triangles are dropped.
  std::vector<std::uint32_t> indices;
  const auto& tris = mesh.triangles();
  indices.reserve(tris.size());
  // An incomplete last triangle is ignored: with 7 indices, the loop runs for i = 0 and 3.
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    if (tris[i] < pos.size() && tris[i + 1] < pos.size() && tris[i + 2] < pos.size())
      indices.insert(indices.end(), {tris[i], tris[i + 1], tris[i + 2]});
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  // Counts the indices that were kept, which can be fewer than the mesh lists.
  b.indexCount = int(indices.size());
  b.version = mesh.version();
}

// `base` is the byte offset of a batch's first instance. GL 3.3 and WebGL 2 have no base-instance
// draw, so the pointers are moved instead. An instance is 37 floats, or 148 bytes, so a batch
// starting at instance 10 needs base 1480. The mesh's vertex array must be bound, as it records
// the pointers.
void GpuResources::BindInstances(std::size_t base) const {
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  const GLsizei stride = sizeof(InstanceData);
  auto at = [base](std::size_t field) { return (const void*)(base + field); };
  for (unsigned c = 0; c < 4; ++c)
    glVertexAttribPointer(ATTR_MODEL + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, model) + c * 16));
  for (unsigned c = 0; c < 3; ++c)
    glVertexAttribPointer(ATTR_NORMAL_MATRIX + c, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(InstanceData, normal) + c * 12));
  glVertexAttribPointer(ATTR_COLOR, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, color)));
  glVertexAttribPointer(ATTR_INSTANCE_UV, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, uv)));
  glVertexAttribPointer(ATTR_TEXTURE, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, texture)));
}

// A null or empty texture gives the white pixel. The returned name is not necessarily bound, since
// an up-to-date entry returns before any bind.
unsigned GpuResources::TextureFor(const Texture* texture) {
  if (!texture || texture->image().empty()) return _white;
  TextureEntry& t = _textures[texture->id()];
  t.lastUsed = _frame;
  if (t.id && t.version == texture->version()) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->image().pixels().data());
  const bool point = texture->filter() == FilterMode::Point;
  // Built from the level just uploaded, so it must follow glTexImage2D; the mipmapped filter below
  // needs the full chain.
  if (!point) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = texture->wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  t.version = texture->version();
  return t.id;
}

void GpuResources::EndFrame() {
  ++_frame;
  if (_frame % 120 != 0) return;
  // GL objects are deleted inside the predicate, because erasing the map entry would lose their
  // names.
  std::erase_if(_meshes, [&](const auto& kv) {
    const MeshBuffers& b = kv.second;
    if (_frame - b.lastUsed < RELEASE_AFTER_FRAMES) return false;
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ibo);
    return true;
  });
  std::erase_if(_textures, [&](const auto& kv) {
    if (_frame - kv.second.lastUsed < RELEASE_AFTER_FRAMES) return false;
    glDeleteTextures(1, &kv.second.id);
    return true;
  });
}

}  // namespace engine
