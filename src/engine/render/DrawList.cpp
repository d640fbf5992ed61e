/*
 * Turns a list of renderers into batches plus one flat instance array, where each batch owns a
 * contiguous range. Collect makes two passes: the first assigns every drawable renderer to a batch
 * and counts it, the second orders the batches and copies the instances into place. Until the
 * ranges are known, instances wait in the pending list with their batch index. The vectors are
 * members, so their capacity carries over between calls.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "engine/object/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

struct Key {
  const Mesh* geometry;
  const Texture* texture;
  bool transparent;
  bool arc;
  friend bool operator==(const Key&, const Key&) = default;
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    // Multiplying by 4 frees the two low bits for the flags.
    return (std::hash<const void*>{}(k.geometry) * 31 ^ std::hash<const void*>{}(k.texture)) * 4 + k.transparent * 2 + k.arc;
  }
};

}  // namespace

InstanceData DrawList::MakeInstance(const Matrix4& model, const Color& color, const Mesh& mesh, Vector2 texOffset,
                                    Vector2 texScale) {
  InstanceData d;
  std::memcpy(d.model, glm::value_ptr(model), sizeof d.model);
  // The inverse transpose keeps normals perpendicular to their surface under non-uniform scale.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  std::memcpy(d.normal, glm::value_ptr(normal), sizeof d.normal);
  d.color[0] = color.r;
  d.color[1] = color.g;
  d.color[2] = color.b;
  d.color[3] = color.a;
  const auto& uniform = mesh.uniformUv();
  d.uv[0] = uniform ? uniform->x : 0.f;
  d.uv[1] = uniform ? uniform->y : 0.f;
  d.uv[2] = uniform ? 1.f : 0.f;
  d.uv[3] = 0;
  d.texture[0] = texOffset.x;
  d.texture[1] = texOffset.y;
  d.texture[2] = texScale.x;
  d.texture[3] = texScale.y;
  return d;
}

void DrawList::Collect(const std::vector<MeshRenderer*>& renderers) {
  _batches.clear();
  _instances.clear();
  _pending.clear();
  _triangles = 0;
  std::unordered_map<Key, std::uint32_t, KeyHash> index;
  for (MeshRenderer* r : renderers) {
    MeshFilter* filter = r->GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->drawMesh() : nullptr;
    if (!mesh || mesh->triangles().empty()) continue;
    // Grouping goes by the source geometry while the uniform UV still comes from the mesh itself,
    // so meshes that share geometry can share a batch and differ in UV.
    const Mesh* geometry = mesh->GeometrySource();
    const Material& m = *r->sharedMaterial();
    const Texture* texture = m.mainTexture.get();
    const bool transparent = m.transparent();
    const bool arc = m.shader == Material::Shader::Arc;
    // The current batch count is the index a new key's batch gets when it is pushed on the next
    // line.
    auto [it, added] = index.try_emplace(Key{geometry, texture, transparent, arc}, std::uint32_t(_batches.size()));
    if (added) _batches.push_back(DrawBatch{geometry, texture, transparent, arc});
    ++_batches[it->second].count;
    _triangles += geometry->triangles().size() / 3;
    InstanceData d = MakeInstance(r->transform().localToWorldMatrix(), m.color, *mesh,
                                  m.GetTextureOffset(Material::MAIN_TEX), m.GetTextureScale(Material::MAIN_TEX));
    if (arc) d.uv[3] = m.arcFraction();
    _pending.push_back({it->second, d});
  }
  // Opaque batches first, then lay the batches out one after another.
  std::vector<std::uint32_t> order(_batches.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stable, so batches keep their first-seen order within each group.
  std::stable_partition(order.begin(), order.end(), [&](std::uint32_t i) { return !_batches[i].transparent; });
  std::vector<std::uint32_t> slot(order.size());
  std::vector<DrawBatch> sorted;
  sorted.reserve(order.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) {
    // The inverse of `order`: with batch 0 transparent and 1 and 2 opaque, order is {1, 2, 0} and
    // slot is {2, 0, 1}.
    slot[order[i]] = i;
    sorted.push_back(_batches[order[i]]);
  }
  _batches.swap(sorted);
  for (Pending& p : _pending) p.batch = slot[p.batch];
  std::uint32_t next = 0;
  for (DrawBatch& b : _batches) {
    b.first = next;
    next += b.count;
    // The count restarts as a write cursor and is back at its full value after the copy below.
    b.count = 0;
  }
  _instances.resize(next);
  for (const Pending& p : _pending) {
    DrawBatch& b = _batches[p.batch];
    _instances[b.first + b.count++] = p.data;
  }
}

}  // namespace engine
