// Tutorial steps run one after another, each once the one before it has completed.
#include "core/managers/TutorialManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace {

// Records its moments; completes at once when asked to.
class RecordingStep : public core::BaseTutorialStep {
 public:
  // The log is held by reference, so all steps of a test write to one list and their order can be
  // compared as a whole.
  RecordingStep(std::string name, std::vector<std::string>& log, bool completesAtStart = false)
      : _name(std::move(name)), _log(log), _completesAtStart(completesAtStart) {}
  void Start() override {
    _log.push_back("start " + _name);
    // Completes from inside Start, before the manager's call to it has returned.
    if (_completesAtStart) Stop();
  }
  void Stop() override {
    _log.push_back("stop " + _name);
    // Must follow the log entry: the next step starts within this call, so the reverse order would
    // log "start b" ahead of "stop a".
    BaseTutorialStep::Stop();
  }

 private:
  std::string _name;
  std::vector<std::string>& _log;
  bool _completesAtStart;
};

class TutorialManagerTest : public ::testing::Test {
 protected:
  // The body runs after all members are initialised, so world already exists when the object is
  // created.
  TutorialManagerTest() { tutorial = engine::GameObject::Create("Tutorial")->AddComponent<core::TutorialManager>(); }
  RecordingStep* Add(const std::string& name, bool completesAtStart = false) {
    auto step = std::make_unique<RecordingStep>(name, log, completesAtStart);
    // Taken before the move, which hands ownership to the manager and leaves step empty.
    RecordingStep* raw = step.get();
    tutorial->AddStep(std::move(step));
    return raw;
  }

  engine::World world;
  core::TutorialManager* tutorial = nullptr;
  std::vector<std::string> log;
};

TEST_F(TutorialManagerTest, EachStepStartsWhenTheOneBeforeCompletes) {
  RecordingStep* first = Add("a");
  Add("b");
  tutorial->StartTutorial();
  EXPECT_EQ(log, (std::vector<std::string>{"start a"}));
  EXPECT_EQ(tutorial->CurrentStep(), first);

  first->Stop();
  EXPECT_EQ(log, (std::vector<std::string>{"start a", "stop a", "start b"}));
  // The running step counts as left: a is done and b has started, which gives 1.
  EXPECT_EQ(tutorial->StepsLeft(), 1u);
  first->Stop();  // no longer listened to
  // The fourth entry is the step's own "stop a"; the manager does not react, so b stays current.
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(tutorial->StepsLeft(), 1u);

  tutorial->CurrentStep()->Stop();
  EXPECT_EQ(tutorial->CurrentStep(), nullptr);
  EXPECT_EQ(tutorial->StepsLeft(), 0u);
}

TEST_F(TutorialManagerTest, StepsThatCompleteAsTheyStartRunThroughInOrder) {
  Add("a", true);
  Add("b", true);
  Add("c");
  tutorial->StartTutorial();
  EXPECT_EQ(log, (std::vector<std::string>{"start a", "stop a", "start b", "stop b", "start c"}));
}

TEST_F(TutorialManagerTest, AStartWhileAStepRunsSkipsNothing) {
  Add("a");
  Add("b");
  tutorial->StartTutorial();
  tutorial->StartTutorial();
  // Had the second start moved on, b would be current here and the log would end in "stop b".
  tutorial->CurrentStep()->Stop();
  EXPECT_EQ(log, (std::vector<std::string>{"start a", "stop a", "start b"}));
  EXPECT_EQ(tutorial->StepsLeft(), 1u);
}

TEST_F(TutorialManagerTest, AnEmptyQueueStartsNothing) {
  tutorial->StartTutorial();
  world.Tick(0.02f);
  world.Tick(0.02f);
  EXPECT_EQ(tutorial->CurrentStep(), nullptr);
}

}  // namespace
