#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/render/Material.h"

namespace core {

// Scrolls the main texture of its renderer's shared material (water, conveyor belts): the
// offset moves by the speeds per second of game time and restarts at 0 on reaching -1 or 1 in
// either coordinate.
class TextureMover : public engine::Component {
 public:
  float OffsetXSpeed = 0;
  float OffsetYSpeed = 0;

  // One step: `offset` moved by the speeds times `seconds`, each coordinate that reached -1 or
  // 1 restarted at 0.
  static engine::Vector2 Advance(engine::Vector2 offset, engine::Vector2 speed, float seconds);

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<engine::Material> _material;
  engine::Vector2 _offset{0};
  double _lastTime = 0;
};

}  // namespace core
