/*
 * Keeps the list of enabled renderers and gives each one copy-on-write use of its material:
 * sharing drops ownership, and the next mutable access clones.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<MeshRenderer*>& Enabled() {
  static std::vector<MeshRenderer*> renderers;
  return renderers;
}
}  // namespace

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

const std::vector<MeshRenderer*>& MeshRenderer::allEnabled() { return Enabled(); }

void MeshRenderer::OnEnable() { Enabled().push_back(this); }
void MeshRenderer::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
