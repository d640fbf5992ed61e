#pragma once
#include "engine/object/Event.h"

namespace core {

// What the install-attribution backend needs of the ads manager: whether the ad adapters have
// finished initialising (which includes the consent step) and a notice when they have. The ads
// manager implements it; the backend finds it through the manager registry.
class IAdsInitializationSource {
 public:
  virtual ~IAdsInitializationSource() = default;

  virtual bool Initialized() const = 0;
  virtual engine::Event<>& InitializedEvent() = 0;
};

}  // namespace core
