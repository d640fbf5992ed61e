#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

namespace {
// Disabling leaves a gap, closed up in order before the list is next read (or once gaps make up
// half of it), so taking a cell or a character out of a large level costs no walk over the rest.
struct EnabledList {
  std::vector<MeshRenderer*> renderers;
  size_t gaps = 0;
};
EnabledList& Enabled() {
  static EnabledList list;
  return list;
}
}  // namespace

void MeshRenderer::CloseGaps() {
  EnabledList& list = Enabled();
  if (list.gaps == 0) return;
  size_t kept = 0;
  for (MeshRenderer* r : list.renderers) {
    if (!r) continue;
    r->_enabledIndex = kept;
    list.renderers[kept++] = r;
  }
  list.renderers.resize(kept);
  list.gaps = 0;
}

MeshRenderer::MeshRenderer() : _material(std::make_shared<Material>()) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  // Null becomes a fresh Material, so color() and material() can dereference without a check.
  _material = material ? std::move(material) : std::make_shared<Material>();
  _ownMaterial = false;
}

Material& MeshRenderer::material() {
  if (!_ownMaterial) {
    _material = _material->Clone();
    _ownMaterial = true;
  }
  return *_material;
}

const std::vector<MeshRenderer*>& MeshRenderer::allEnabled() {
  CloseGaps();
  return Enabled().renderers;
}

void MeshRenderer::OnEnable() {
  EnabledList& list = Enabled();
  _enabledIndex = list.renderers.size();
  list.renderers.push_back(this);
}

void MeshRenderer::OnDisable() {
  EnabledList& list = Enabled();
  if (_enabledIndex >= list.renderers.size() || list.renderers[_enabledIndex] != this) return;
  list.renderers[_enabledIndex] = nullptr;
  ++list.gaps;
  if (list.gaps * 2 > list.renderers.size()) CloseGaps();
}

}  // namespace engine
