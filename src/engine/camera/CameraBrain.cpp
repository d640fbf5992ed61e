#include "engine/camera/CameraBrain.h"

#include "engine/camera/ImpulseListener.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Enough for listeners that hand the choice back and forth a few times; a loop beyond that is
// cut short rather than hanging the frame.
constexpr int MAX_CHOICE_ROUNDS = 8;
}  // namespace

void CameraBrain::OnEnable() {
  _world = World::Current();
  _systemId = _world->AddSystem(FramePhase::LateUpdate, [this] { ManualUpdate(); });
}

void CameraBrain::OnDisable() {
  if (_world) _world->RemoveSystem(_systemId);
  _world = nullptr;
}

void CameraBrain::ManualUpdate() {
  // A second update in the same frame re-chooses and re-shows without moving time on.
  const long frame = Time::frameCount();
  const float dt = frame == _lastUpdateFrame ? 0.f : (IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
  _lastUpdateFrame = frame;
  UpdateCameras(dt);
}

VirtualCamera* CameraBrain::HighestPriority() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : VirtualCamera::allEnabled())
    if (!best || c->Priority > best->Priority ||
        (c->Priority == best->Priority && c->ActivationOrder() > best->ActivationOrder()))
      best = c;
  return best;
}

void CameraBrain::UpdateCameras(float dt) {
  if (_blend) {
    _blend->Advance(dt);
    if (_blend->IsComplete()) _blend.reset();
  }
  VirtualCamera* shownBefore = nullptr;
  if (ChooseLive(shownBefore)) StartBlend(shownBefore);

  VirtualCamera* live = _live.Get();
  if (!live) return;  // nothing to show: the real camera keeps the last view
  live->UpdateCameraState(dt);
  CameraState state = live->State();
  if (_blend) {
    _blend->UpdateSource(dt, live);
    state = _blend->Evaluate(state);
  }
  Show(state);
}

bool CameraBrain::ChooseLive(VirtualCamera*& shownBefore) {
  shownBefore = _live.Get();
  for (int round = 0; round < MAX_CHOICE_ROUNDS; ++round) {
    VirtualCamera* best = HighestPriority();
    if (best == _live.Get()) break;
    VirtualCamera* outgoing = _live.Get();
    _live = best;
    CameraActivated.Invoke(best, outgoing);
  }
  return _live.Get() != shownBefore;
}

void CameraBrain::StartBlend(VirtualCamera* from) {
  const bool interrupted = _blend.has_value();
  _blend.reset();
  if (!_live || !_hasShown || DefaultBlend.IsCut()) return;
  // An interrupted glide, or a camera that is gone, blends on from the last view shown.
  if (interrupted || !from)
    _blend.emplace(_shown, DefaultBlend);
  else
    _blend.emplace(from, DefaultBlend);
}

void CameraBrain::Show(const CameraState& state) {
  _shown = state;
  _hasShown = true;
  CameraState out = state;
  if (auto* listener = GetComponent<ImpulseListener>(); listener && listener->isActiveAndEnabled())
    listener->Apply(out);
  transform().SetPositionAndRotation(out.position, out.rotation);
  if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = out.fieldOfView;
}

}  // namespace engine
