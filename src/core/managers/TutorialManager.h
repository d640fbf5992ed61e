#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "core/managers/BaseTutorialStep.h"
#include "core/managers/IBaseManager.h"
#include "engine/object/Component.h"

namespace core {

// Runs a queue of tutorial steps one after another: each starts when the one before it has
// completed. This game defines no steps, so its queue stays empty.
class TutorialManager : public engine::Component, public IBaseManager {
 public:
  void AddStep(std::unique_ptr<BaseTutorialStep> step);
  void StartTutorial();
  void StopTutorial() {}

  BaseTutorialStep* CurrentStep() const { return _currentStep; }
  size_t StepsLeft() const { return _steps.size(); }

 private:
  engine::Routine RunTutorial();
  void StartNextStep();
  void OnStepCompleted();

  BaseTutorialStep* _currentStep = nullptr;
  std::optional<engine::EventToken> _completedToken;
  std::deque<std::unique_ptr<BaseTutorialStep>> _steps;
  std::vector<std::unique_ptr<BaseTutorialStep>> _finished;
};

}  // namespace core
