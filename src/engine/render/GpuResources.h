#pragma once
#include <cstdint>
#include <unordered_map>

namespace engine {

class Mesh;
class Texture;

// GPU copies of meshes and textures, uploaded on first use and again when their version
// changes; copies nobody drew for a while are released. Needs the GL context that created it.
class GpuResources {
 public:
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    std::uint32_t version = 0;
    long lastUsed = 0;
  };

  // Vertex attribute slots: the mesh's own, then the per-instance ones (see InstanceData).
  static constexpr unsigned ATTR_POSITION = 0, ATTR_NORMAL = 1, ATTR_UV = 2;
  static constexpr unsigned ATTR_MODEL = 3, ATTR_NORMAL_MATRIX = 7, ATTR_COLOR = 10, ATTR_INSTANCE_UV = 11,
                            ATTR_TEXTURE = 12;

  GpuResources();
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  const MeshBuffers& MeshFor(const Mesh& mesh);
  // The GL texture for `texture`; a white 1x1 texture for null.
  unsigned TextureFor(const Texture* texture);
  // Per-instance data of the whole frame lives in this buffer.
  unsigned instanceBuffer() const { return _instanceBuffer; }
  // Points the instance attributes of the bound vertex array at `byteOffset` of the instance buffer.
  void BindInstances(std::size_t byteOffset) const;

  // Call once per frame: releases copies unused for a while.
  void EndFrame();

 private:
  struct TextureEntry {
    unsigned id = 0;
    std::uint32_t version = 0;
    long lastUsed = 0;
  };
  void Upload(const Mesh& mesh, MeshBuffers& b);

  std::unordered_map<std::uint64_t, MeshBuffers> _meshes;
  std::unordered_map<std::uint64_t, TextureEntry> _textures;
  unsigned _white = 0;
  unsigned _instanceBuffer = 0;
  long _frame = 0;
};

}  // namespace engine
