/*
 * Checks that a button or toggle with a VibrationButton asks the haptics manager for its
 * configured kind. An event goes from the control to VibrationButton, on to the manager and then,
 * while haptics are on, to a backend that writes down what reached it. Components must be
 * registered before a template naming them is instantiated, so the fixture does that first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "core/managers/GameManager.h"
#include "core/vibro/IBaseVibroManager.h"
#include "core/vibro/VibroManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/GameComponents.h"
#include "game/ui/VibrationButton.h"
#include "support/LogCapture.h"

namespace vibrationbuttontest {

using core::VibroType;
using game::VibrationButton;

// Notes the kinds that get past the manager, in order, and vibrates nothing.
struct RecordingBackend : core::IBaseVibroManager {
  std::vector<VibroType> vibrations;
  void Init() override {}
  void StopAll() override {}
  void Vibrate(VibroType type) override { vibrations.push_back(type); }
};

// Buttons and toggles as templates write them, with the haptics manager on a recording backend.
class VibrationButtonTest : public ::testing::Test {
 protected:
  VibrationButtonTest() {
    game::RegisterGameComponents();
    auto* registry = engine::GameObject::Create("GameManager")->AddComponent<core::GameManager>();
    vibro = registry->AddManager<core::VibroManager>();
    vibro->UseBackend(&backend);
  }
  // The control's type also serves as the object's name. The event is invoked after a first frame,
  // when the component has had its chance to start.
  engine::GameObject* Make(const char* control, int vibroType) {
    nlohmann::json node = {{"name", control},
                           {"components", {{{"type", control}}, {{"type", "VibrationButton"}, {"VibroType", vibroType}}}}};
    engine::GameObject* go = engine::Instantiate(node);
    world.Tick(0.02f);  // its first frame
    return go;
  }

  engine::World world;
  RecordingBackend backend;
  core::VibroManager* vibro = nullptr;
};

TEST_F(VibrationButtonTest, ClicksAndEveryToggleChangeVibrateTheirKindWhileHapticsAreOn) {
  auto* button = Make("Button", 3)->GetComponent<engine::ui::Button>();
  auto* toggle = Make("Toggle", 6)->GetComponent<engine::ui::Toggle>();
  button->onClick.Invoke();
  toggle->onValueChanged.Invoke(true);
  toggle->onValueChanged.Invoke(false);
  // Kind 3 is ImpactLight and kind 6 is Selection. The toggle adds one entry for on and one for
  // off, so three in all.
  EXPECT_EQ(backend.vibrations,
            (std::vector<VibroType>{VibroType::ImpactLight, VibroType::Selection, VibroType::Selection}));

  vibro->SetEnabled(false);
  button->onClick.Invoke();
  // Calling the handler directly skips the button's event, so the switch must also hold for
  // callers in code. The count stays at 3.
  button->GetComponent<VibrationButton>()->OnButtonClick();
  EXPECT_EQ(backend.vibrations.size(), 3u);
}

TEST_F(VibrationButtonTest, AKindOutsideTheSevenIsRefusedWhenLoaded) {
  testsupport::LogCapture log;
  // Valid kinds run from 0 to 6, so 7 is the first one outside. Make still returns, and the
  // refusal shows in the log.
  Make("Button", 7);
  EXPECT_TRUE(log.Contains("expected a number from 0 to 6"));
}

}  // namespace vibrationbuttontest
