#pragma once
#include "engine/object/Component.h"

namespace engine::sdk {

class AdMediation;

// Pumps the SDK's callbacks on the main thread once per frame, whatever the time scale.
class AdMediationDispatcher : public Component {
 public:
  explicit AdMediationDispatcher(AdMediation* sdk) : _sdk(sdk) {}

  // The SDK goes away before this object; from now on the dispatcher does nothing.
  void Detach() { _sdk = nullptr; }

  void Update() override;

 private:
  AdMediation* _sdk;
};

}  // namespace engine::sdk
