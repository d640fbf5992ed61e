#pragma once
#include "core/vibro/VibroType.h"
#include "engine/object/Component.h"

namespace core {

// Plays one kind of haptic feedback, by default on its first frame.
class Vibration : public engine::Component {
 public:
  core::VibroType VibroType = core::VibroType::NotificationSuccess;
  bool VibrateOnStart = true;

  void Vibrate();

 protected:
  void Start() override;
};

}  // namespace core
