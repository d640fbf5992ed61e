/*
 * Sends the configured kind to the VibroManager, on start if asked; without a GameManager the
 * request is dropped.
 */
#include "core/vibro/Vibration.h"

#include "core/managers/GameManager.h"
#include "core/vibro/VibroManager.h"

namespace core {

void Vibration::Start() {
  if (VibrateOnStart) Vibrate();
}

void Vibration::Vibrate() {
  if (GameManager* registry = GameManager::instance()) registry->GetManager<VibroManager>()->Vibrate(VibroType);
}

}  // namespace core
