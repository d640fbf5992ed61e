#pragma once
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws its object's MeshFilter mesh, lit, with its material. Renderers that draw the same mesh
// with the same texture are drawn together in one instanced call whatever their colours.
class MeshRenderer : public Component {
 public:
  MeshRenderer();

  // The material as it may be shared with other renderers.
  const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: copied from the shared one on first use, so edits stay here.
  Material& material();

  Color color() const { return _material->color; }
  void SetColor(Color c) { material().color = c; }

  // In the order they were enabled.
  static const std::vector<MeshRenderer*>& allEnabled();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void CloseGaps();
  std::shared_ptr<Material> _material;
  bool _ownMaterial = true;  // a fresh renderer owns the material it starts with
  size_t _enabledIndex = 0;  // its place in the enabled list while enabled
};

}  // namespace engine
