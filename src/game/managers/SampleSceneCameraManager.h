#pragma once
#include <string>

#include "core/managers/BaseSceneManager.h"
#include "engine/math/Math.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"

namespace engine {
class Camera;
class CameraBrain;
class GameObject;
class ImpulseSource;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

// The arena's views: picks one of the five virtual cameras by priority, tells the game and
// observer views whom to follow, and shakes the camera at explosions.
class SampleSceneCameraManager : public core::BaseSceneManager {
 public:
  static constexpr const char* PREGAME_CAMERA = "PreGameVirtualCamera";
  static constexpr int MIN_PRIORITY = 0;
  static constexpr int MAX_PRIORITY = 100;

  static constexpr const char* MAIN_MENU_CAMERA = "MainMenuVirtualCamera";
  static constexpr const char* SHOP_CAMERA = "ShopVirtualCamera";
  static constexpr const char* GAME_CAMERA = "GameVirtualCamera";
  static constexpr const char* OBSERVER_CAMERA = "ObserverVirtualCamera";
  static constexpr const char* IMPULSE_SOURCE = "ImpulseSource";

  std::string GetSceneName() const override { return "SampleScene"; }
  void Init() override;
  void Release() override;

  // Selects the view at root path `name`. Until the brain has shown a view the name is only
  // remembered (unless `force`); the brain's first activation applies it.
  void ActivateCamera(const std::string& name, bool force);
  void ActivateMainMenuCamera() { ActivateCamera(MAIN_MENU_CAMERA, false); }
  void ActivateShopCamera() { ActivateCamera(SHOP_CAMERA, false); }
  void ActivatePreGameCamera() { ActivateCamera(PREGAME_CAMERA, false); }
  void ActivateGameCamera() { ActivateCamera(GAME_CAMERA, false); }
  void ActivateObserverCamera() { ActivateCamera(OBSERVER_CAMERA, false); }

  // The game and observer views follow and face `target`; none only clears CurrentCameraTarget.
  void SetCameraTarget(engine::GameObject* target);
  void SetPreGameCameraTarget(engine::Transform* target);
  // One downward push at `position` (an explosion).
  void Shake(const engine::Vector3& position);

  engine::GameObject* CurrentCameraTarget() const { return _currentCameraTarget.Get(); }
  engine::Camera* MainCamera() const { return _mainCamera.Get(); }
  const std::string& CurrentVirtualCameraName() const { return _currentVirtualCameraName; }

 private:
  void OnCameraActivated(engine::VirtualCamera* incoming, engine::VirtualCamera* outgoing);
  static engine::VirtualCamera* FindCamera(const std::string& rootPath);

  engine::Ref<engine::GameObject> _currentCameraTarget;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::CameraBrain> _cameraBrain;
  std::string _currentVirtualCameraName;
  engine::Ref<engine::ImpulseSource> _impulseSource;
  engine::EventToken _activatedToken = 0;
};

}  // namespace game
