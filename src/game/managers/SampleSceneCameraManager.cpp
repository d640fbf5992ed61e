/*
 * Chooses the view by priority: ActivateCamera stores the wanted name, lowers the listed cameras
 * and raises the wanted one, and the brain picks from there. A request made before the brain has
 * an active camera is only stored; the brain's CameraActivated event later replays the stored name
 * through the same method. Cameras are looked up by root path at each use, so one that is missing
 * is skipped.
 */
#include "game/managers/SampleSceneCameraManager.h"

#include "core/utils/SceneObjectUtils.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

namespace game {

using engine::VirtualCamera;

namespace {
// A view that can be activated belongs in this list: one left out would keep its priority of 100
// after the next switch and compete with the new view.
const char* const ALL_CAMERAS[] = {SampleSceneCameraManager::MAIN_MENU_CAMERA, SampleSceneCameraManager::SHOP_CAMERA,
                                   SampleSceneCameraManager::PREGAME_CAMERA, SampleSceneCameraManager::GAME_CAMERA,
                                   SampleSceneCameraManager::OBSERVER_CAMERA};
}  // namespace

void SampleSceneCameraManager::Init() {
  _mainCamera = engine::Camera::main();
  _cameraBrain = _mainCamera ? _mainCamera->GetComponent<engine::CameraBrain>() : nullptr;
  if (engine::CameraBrain* brain = _cameraBrain.Get()) {
    _activatedToken = brain->CameraActivated.Subscribe(
        this, [this](VirtualCamera* incoming, VirtualCamera* outgoing) { OnCameraActivated(incoming, outgoing); });
    // The scene opens on the menu view, without gliding in from the designer's own choice.
    brain->SetEnabled(false);
    // The subscription above has to be in place first: while the brain has no active camera this
    // call only stores the name, and the activation event applies it.
    ActivateMainMenuCamera();
    brain->SetEnabled(true);
    brain->ManualUpdate();
  } else {
    engine::Log::Warning("SampleSceneCameraManager: no camera brain on the main camera");
    // With no brain this unforced call stores the name and returns before it touches the
    // priorities.
    ActivateMainMenuCamera();
  }
  engine::GameObject* impulse = core::SceneObjectUtils::FindByRootPath(IMPULSE_SOURCE);
  _impulseSource = impulse ? impulse->GetComponent<engine::ImpulseSource>() : nullptr;
}

void SampleSceneCameraManager::Release() {
  if (engine::CameraBrain* brain = _cameraBrain.Get(); brain && _mainCamera)
    brain->CameraActivated.Unsubscribe(_activatedToken);
  _activatedToken = 0;
}

VirtualCamera* SampleSceneCameraManager::FindCamera(const std::string& rootPath) {
  engine::GameObject* go = core::SceneObjectUtils::FindByRootPath(rootPath);
  return go ? go->GetComponent<VirtualCamera>() : nullptr;
}

void SampleSceneCameraManager::ActivateCamera(const std::string& name, bool force) {
  _currentVirtualCameraName = name;
  const engine::CameraBrain* brain = _cameraBrain.Get();
  if (!force && (!brain || !brain->ActiveVirtualCamera())) return;
  // All are lowered before one is raised, so a single listed camera stands out. Going from shop to
  // game, the shop camera drops from 100 to 0 and the game camera rises from 0 to 100.
  for (const char* cameraName : ALL_CAMERAS)
    if (VirtualCamera* camera = FindCamera(cameraName)) camera->Priority = MIN_PRIORITY;
  // An empty name selects nothing and leaves the listed cameras level at the minimum.
  if (_currentVirtualCameraName.empty()) return;
  if (VirtualCamera* selected = FindCamera(_currentVirtualCameraName)) selected->Priority = MAX_PRIORITY;
}

void SampleSceneCameraManager::OnCameraActivated(VirtualCamera*, VirtualCamera*) {
  ActivateCamera(_currentVirtualCameraName, false);
}

void SampleSceneCameraManager::SetCameraTarget(engine::GameObject* target) {
  if (target) {
    VirtualCamera* observer = FindCamera(OBSERVER_CAMERA);
    // Either camera may be missing from the scene; the other still gets the target.
    for (VirtualCamera* camera : {FindCamera(GAME_CAMERA), observer})
      if (camera) {
        camera->Follow = target;
        camera->LookAt = target;
      }
    const engine::CameraBrain* brain = _cameraBrain.Get();
    const VirtualCamera* live = brain ? brain->ActiveVirtualCamera() : nullptr;
    // The observer view cuts to a new target rather than gliding across the arena.
    if (observer && live && live->name() == OBSERVER_CAMERA) observer->InvalidatePreviousState();
  }
  _currentCameraTarget = target;
}

void SampleSceneCameraManager::SetPreGameCameraTarget(engine::Transform* target) {
  if (!target) return;
  if (VirtualCamera* camera = FindCamera(PREGAME_CAMERA)) {
    camera->Follow = target->gameObject();
    camera->LookAt = target->gameObject();
  }
}

void SampleSceneCameraManager::Shake(const engine::Vector3& position) {
  if (engine::ImpulseSource* source = _impulseSource.Get()) source->GenerateImpulseAt(position, {0, -1, 0});
}

}  // namespace game
