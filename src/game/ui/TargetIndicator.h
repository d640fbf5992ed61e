#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}

namespace game {

// An arrow at the screen edge pointing at a target that is off screen (or behind the camera).
class TargetIndicator : public engine::Component {
 public:
  static constexpr float RAD_TO_DEG = 57.29578f;

  engine::Ref<engine::GameObject> Target;
  engine::Ref<engine::ui::RectTransform> Indicator;
  float EdgeBuffer = 50;

  void UpdateTargetIconPosition();

 protected:
  void Start() override;
  void Update() override;

 private:
  float EdgeMargin(const engine::ui::RectTransform& arrow, const engine::ui::RectTransform* parent) const;

  engine::Ref<engine::Camera> _mainCamera;
};

}  // namespace game
