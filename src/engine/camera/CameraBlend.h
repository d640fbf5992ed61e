#pragma once
#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CameraState.h"
#include "engine/object/Ref.h"

namespace engine {

class VirtualCamera;

// A glide in progress from what was shown before to the brain's live camera.
class CameraBlend {
 public:
  // From a camera that keeps tracking its targets while it fades out.
  CameraBlend(VirtualCamera* from, const CameraBlendDefinition& definition);
  // From a frozen view: an interrupted blend, or a camera that is gone.
  CameraBlend(const CameraState& from, const CameraBlendDefinition& definition);

  // The outgoing camera; none for a frozen view or once that camera is destroyed.
  VirtualCamera* From() const { return _from.Get(); }
  const CameraState& FromState() const { return _fromState; }
  const CameraBlendDefinition& Definition() const { return _definition; }
  float Duration() const { return _definition.time; }
  float Elapsed() const { return _elapsed; }
  // Share of the incoming view, 0 at the start and 1 at the end.
  float Weight() const { return _definition.Weight(_elapsed / _definition.time); }
  bool IsComplete() const { return _elapsed >= _definition.time; }

  void Advance(float dt) { _elapsed += dt; }
  // The outgoing camera moves on while it is still there (and is not the live one itself).
  void UpdateSource(float dt, const VirtualCamera* live);
  CameraState Evaluate(const CameraState& to) const { return CameraState::Lerp(_fromState, to, Weight()); }

 private:
  Ref<VirtualCamera> _from;
  CameraState _fromState;
  CameraBlendDefinition _definition;
  float _elapsed = 0;
};

}  // namespace engine
