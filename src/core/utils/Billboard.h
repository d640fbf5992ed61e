#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

namespace core {

// Keeps its object seen face-on: after all updates it looks along the main camera's forward axis
// with the camera's up as up (name labels over characters).
class Billboard : public engine::Component {
 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Camera> _camera;
};

}  // namespace core
