/*
 * Offsets a view by the shakes felt where it stands, scaled by Gain; only the position moves, not
 * the rotation or field of view.
 */
#include "engine/camera/ImpulseListener.h"

#include "engine/camera/CameraState.h"
#include "engine/camera/ImpulseManager.h"
#include "engine/time/Time.h"

namespace engine {

void ImpulseListener::Apply(CameraState& state) const {
  const ImpulseManager* manager = ImpulseManager::Current();
  if (!manager || manager->Events().empty() || Gain == 0) return;
  state.position += manager->DisplacementAt(state.position, Time::time()) * Gain;
}

}  // namespace engine
