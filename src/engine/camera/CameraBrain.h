#pragma once
#include <optional>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CameraState.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"

namespace engine {

class VirtualCamera;
class World;

// Sits on the real camera and shows the live virtual camera: the enabled one with the highest
// Priority, ties going to the one enabled last. When the live camera changes it glides there by
// DefaultBlend (or cuts); the first view it ever shows is a cut. While enabled it updates after
// every LateUpdate; ManualUpdate brings it up to date at once, enabled or not.
class CameraBrain : public Component {
 public:
  CameraBlendDefinition DefaultBlend;
  bool IgnoreTimeScale = false;  // blends and damping on real time

  // (incoming, outgoing) each time the live camera changes; the outgoing one may be none.
  // Listeners may change priorities: the brain chooses again before it shows anything.
  Event<VirtualCamera*, VirtualCamera*> CameraActivated;

  VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
  const CameraBlend* ActiveBlend() const { return _blend ? &*_blend : nullptr; }
  bool IsBlending() const { return _blend.has_value(); }
  // What the brain showed last, before the shake of its own ImpulseListener.
  const CameraState& CurrentCameraState() const { return _shown; }

  void ManualUpdate();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateCameras(float dt);
  // Re-chooses until the choice holds; answers the camera shown before, if the choice changed.
  bool ChooseLive(VirtualCamera*& shownBefore);
  void StartBlend(VirtualCamera* from);
  void Show(const CameraState& state);
  static VirtualCamera* HighestPriority();

  Ref<VirtualCamera> _live;
  std::optional<CameraBlend> _blend;
  CameraState _shown;
  bool _hasShown = false;
  long _lastUpdateFrame = -1;
  World* _world = nullptr;
  int _systemId = 0;
};

}  // namespace engine
