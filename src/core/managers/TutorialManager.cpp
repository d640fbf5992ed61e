#include "core/managers/TutorialManager.h"

#include <utility>

namespace core {

void TutorialManager::AddStep(std::unique_ptr<BaseTutorialStep> step) {
  if (step) _steps.push_back(std::move(step));
}

void TutorialManager::StartTutorial() { StartRoutine(RunTutorial()); }

engine::Routine TutorialManager::RunTutorial() {
  StartNextStep();
  co_await engine::NextFrame{};
}

void TutorialManager::StartNextStep() {
  // A second start while a step runs would listen twice and skip the step after it.
  if (_steps.empty() || _currentStep) return;
  _currentStep = _steps.front().get();
  _completedToken = _currentStep->CompletedEvent.Subscribe(this, [this] { OnStepCompleted(); });
  _currentStep->Start();
}

void TutorialManager::OnStepCompleted() {
  // The step is still firing its event, and a next step may complete within its own Start:
  // finished steps are kept until the manager goes.
  _finished.push_back(std::move(_steps.front()));
  _steps.pop_front();
  _finished.back()->CompletedEvent.Unsubscribe(*_completedToken);
  _completedToken.reset();
  _currentStep = nullptr;
  StartNextStep();
}

}  // namespace core
