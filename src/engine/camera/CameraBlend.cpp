/*
 * Supplies the outgoing view of a glide, from a camera that is still updated or from the last
 * state copied.
 */
#include "engine/camera/CameraBlend.h"

#include "engine/camera/VirtualCamera.h"

namespace engine {

CameraBlend::CameraBlend(VirtualCamera* from, const CameraBlendDefinition& definition)
    : _from(from), _fromState(from ? from->State() : CameraState{}), _definition(definition) {}

CameraBlend::CameraBlend(const CameraState& from, const CameraBlendDefinition& definition)
    : _fromState(from), _definition(definition) {}

void CameraBlend::UpdateSource(float dt, const VirtualCamera* live) {
  VirtualCamera* from = _from.Get();
  // The brain has already updated the live camera this frame; doing it here would advance it
  // twice.
  if (!from || from == live) return;
  from->UpdateCameraState(dt);
  _fromState = from->State();
}

}  // namespace engine
