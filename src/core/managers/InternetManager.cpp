/*
 * Polls reachability and raises the event on a change. The flag starts false, so a first reachable
 * reading raises it too.
 */
#include "core/managers/InternetManager.h"

#include "engine/platform/Network.h"

namespace core {

void InternetManager::SetInternetAvailable(bool value) {
  if (value == _internetAvailable) return;
  _internetAvailable = value;
  InternetAvailableChanged.Invoke();
}

void InternetManager::FixedUpdate() {
  SetInternetAvailable(engine::Network::Reachability() != engine::NetworkReachability::NotReachable);
}

}  // namespace core
