#pragma once
#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/platform/KeyCode.h"

namespace core {

class FPSDisplay;
class QualityManager;

// Keeps the game fluid on weak devices: sets the target frame rate and starts the quality
// adaptation on its first frame; shows or hides the frame-rate display for testers.
class PerformanceManager : public engine::Component, public IBaseManager {
 public:
  static constexpr int TARGET_FRAME_RATE = 60;
  static constexpr engine::KeyCode SWITCH_FPS_KEY = engine::KeyCode::F3;

  // Adds a QualityManager to this object when it has none.
  void StartFPSControl();
  // Toggles the frame-rate display, adding one the first time.
  void SwitchFPS();

  void Start() override;
  // F3 in the window switches the frame-rate display, for testers.
  void Update() override;

  FPSDisplay* fpsDisplay() const;
  QualityManager* qualityManager() const;

 private:
  engine::Ref<FPSDisplay> _fpsDisplay;
  engine::Ref<QualityManager> _qualityManager;
};

}  // namespace core
