#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Label;
}

namespace core {

// The smoothed frame time and rate, in dark blue at the top of the screen, for testers.
class FPSDisplay : public engine::Component {
 public:
  // Smoothed real frame time, seconds.
  float deltaTime = 0;

  // "16.7 ms (60 fps)".
  static std::string Format(float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  engine::Label* label() const;

 private:
  void Layout();

  engine::Ref<engine::GameObject> _labelObject;
};

}  // namespace core
