#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/MeshRenderer.h"


namespace game {

// The ring under the carrier: shows the remaining fuse as an arc in degrees ("_Arc2").
class BombTag : public engine::Component {
 public:
  static constexpr const char* ARC_PROPERTY = "_Arc2";

  engine::Ref<engine::MeshRenderer> Renderer;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
