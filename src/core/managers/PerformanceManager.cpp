/*
 * Sets the frame-rate target and makes sure a QualityManager sits on this object, then watches for
 * the key that toggles the frame-rate display.
 */
#include "core/managers/PerformanceManager.h"

#include "core/managers/FPSDisplay.h"
#include "core/managers/QualityManager.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/time/Time.h"

namespace core {

void PerformanceManager::Start() {
  engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
  StartFPSControl();
}

void PerformanceManager::Update() {
  if (engine::Input::GetKeyDown(SWITCH_FPS_KEY)) SwitchFPS();
}

void PerformanceManager::StartFPSControl() {
  // An existing component is reused, since two of them would both move the same quality level.
  if (QualityManager* existing = GetComponent<QualityManager>()) {
    _qualityManager = engine::Ref<QualityManager>(existing);
    return;
  }
  _qualityManager = engine::Ref<QualityManager>(gameObject()->AddComponent<QualityManager>());
}

void PerformanceManager::SwitchFPS() {
  // The first press creates the display. Later presses flip its enabled state, and its OnEnable
  // and OnDisable show or hide the label.
  if (FPSDisplay* display = fpsDisplay()) {
    display->SetEnabled(!display->enabled());
    return;
  }
  _fpsDisplay = engine::Ref<FPSDisplay>(gameObject()->AddComponent<FPSDisplay>());
}

FPSDisplay* PerformanceManager::fpsDisplay() const { return _fpsDisplay.Get(); }

QualityManager* PerformanceManager::qualityManager() const { return _qualityManager.Get(); }

}  // namespace core
