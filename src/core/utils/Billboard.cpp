#include "core/utils/Billboard.h"

#include "engine/object/Transform.h"

namespace core {

void Billboard::Awake() { _camera = engine::Camera::main(); }

void Billboard::LateUpdate() {
  // A camera made after this object, or one that replaced a destroyed camera, is picked up here.
  if (!_camera) _camera = engine::Camera::main();
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  const engine::Transform& view = camera->transform();
  transform().SetRotation(engine::math::LookRotation(view.forward(), view.up()));
}

}  // namespace core
