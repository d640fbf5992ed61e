#pragma once
#include "core/vibro/IBaseVibroManager.h"
#include "engine/object/Component.h"

namespace core {

// A backend that accepts every call and does nothing; platforms override what they support.
class BaseVibroManager : public engine::Component, public IBaseVibroManager {
 public:
  void Init() override {}
  void StopAll() override {}
  void Vibrate(VibroType /*type*/) override {}
};

}  // namespace core
