/*
 * Forwards each frame update to the SDK until Detach clears the pointer.
 */
#include "engine/sdk/AdMediationDispatcher.h"

#include "engine/sdk/AdMediation.h"

namespace engine::sdk {

void AdMediationDispatcher::Update() {
  if (_sdk) _sdk->Update();
}

}  // namespace engine::sdk
