/*
 * Drives the vibration manager from stored preference to haptic call. Each test boots a manager
 * through the GameManager registry, then watches either the static HapticFeedback record or a
 * recording backend put in place of the default one. The preference must be written before the
 * boot, because that is when the tests expect it to take effect. The haptic record, its supported
 * flag and the log level are shared by the whole process, so they are reset or put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/managers/GameManager.h"
#include "core/vibro/IOsVibroManager.h"
#include "core/vibro/Vibration.h"
#include "core/vibro/VibroManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempDir.h"
#include "engine/sdk/HapticFeedback.h"
#include "support/LogCapture.h"

namespace {

using core::VibroManager;
using core::VibroType;
using engine::HapticFeedback;
using engine::Prefs;

// Records what the manager asks of its backend.
struct RecordingBackend : core::IBaseVibroManager {
  int inits = 0, stops = 0;
  std::vector<VibroType> vibrations;
  void Init() override { ++inits; }
  void StopAll() override { ++stops; }
  void Vibrate(VibroType type) override { vibrations.push_back(type); }
};

// Gives each test its own preference file and world. The world is declared after the directory, so
// it is destroyed first, while the directory still exists.
class VibroManagerTest : public ::testing::Test {
 protected:
  VibroManagerTest() {
    Prefs::Bind(dir.File("prefs.json"));
    HapticFeedback::ResetCalls();
    HapticFeedback::SetSupported(true);
  }
  // One test turns support off, and the static flag would otherwise carry over into later tests.
  ~VibroManagerTest() override { HapticFeedback::SetSupported(true); }

  // Called by the test rather than the constructor, so that a test can store a preference first.
  VibroManager* Boot() {
    registry = engine::GameObject::Create("GameManager")->AddComponent<core::GameManager>();
    return registry->AddManager<VibroManager>();
  }

  testutil::TempDir dir;
  engine::World world;
  core::GameManager* registry = nullptr;
};

TEST_F(VibroManagerTest, ANewPlayerHasHapticsOnAndTheDesktopBackendLogsEachKind) {
  VibroManager* vibro = Boot();
  EXPECT_TRUE(vibro->Enabled());
  EXPECT_FALSE(Prefs::HasKey("vibro"));  // nothing written until it changes
  ASSERT_TRUE(dynamic_cast<core::IOsVibroManager*>(vibro->GetBackend()));
  EXPECT_EQ(vibro->gameObject()->GetComponent<core::IOsVibroManager>(), vibro->GetBackend());

  struct Case {
    VibroType type;
    const char* call;
  };
  // The haptic lines are logged at Debug level, so the level is lowered for the loop and set to
  // Info again afterwards.
  engine::Log::SetLevel(engine::LogLevel::Debug);
  testsupport::LogCapture log;
  for (Case c : {Case{VibroType::NotificationSuccess, "notification success"},
                 Case{VibroType::NotificationWarning, "notification warning"},
                 Case{VibroType::NotificationError, "notification error"}, Case{VibroType::ImpactLight, "impact light"},
                 Case{VibroType::ImpactMedium, "impact medium"}, Case{VibroType::ImpactHeavy, "impact heavy"},
                 Case{VibroType::Selection, "selection"}}) {
    vibro->Vibrate(c.type);
    EXPECT_EQ(HapticFeedback::LastCall(), c.call);
    EXPECT_EQ(log.lines.back(), std::string("Haptics: ") + c.call);
    EXPECT_EQ(log.levels.back(), engine::LogLevel::Debug);
  }
  engine::Log::SetLevel(engine::LogLevel::Info);
  EXPECT_EQ(HapticFeedback::CallCount(), 7);

  // A device that reports no haptics gets no calls.
  HapticFeedback::SetSupported(false);
  vibro->Vibrate(VibroType::ImpactHeavy);
  // Still the seven calls from the loop: the unsupported request added none.
  EXPECT_EQ(HapticFeedback::CallCount(), 7);
}

TEST_F(VibroManagerTest, AStoredSwitchOffSuppressesEveryRequest) {
  Prefs::SetString("vibro", R"({"Enabled":false})");
  VibroManager* vibro = Boot();
  EXPECT_FALSE(vibro->Enabled());
  RecordingBackend backend;
  // Handing over a backend also initialises it, even while vibration is switched off.
  vibro->UseBackend(&backend);
  EXPECT_EQ(backend.inits, 1);
  vibro->Vibrate(VibroType::ImpactLight);
  EXPECT_TRUE(backend.vibrations.empty());

  // Vibration components go through the registered manager.
  auto* button = engine::GameObject::Create("Button")->AddComponent<core::Vibration>();
  button->VibroType = VibroType::Selection;
  // Must come before the tick, since the component sends its request in its first frame and a
  // disabled manager would drop it.
  vibro->SetEnabled(true);
  world.Tick(0.02f);  // its first frame
  EXPECT_EQ(backend.vibrations, std::vector<VibroType>{VibroType::Selection});
  auto* quiet = engine::GameObject::Create("Quiet")->AddComponent<core::Vibration>();
  quiet->VibrateOnStart = false;
  world.Tick(0.02f);
  EXPECT_EQ(backend.vibrations.size(), 1u);
}

TEST_F(VibroManagerTest, SwitchingOffStopsFeedbackSavesAndTellsListenersOnce) {
  VibroManager* vibro = Boot();
  RecordingBackend backend;
  vibro->UseBackend(&backend);
  int changes = 0;
  vibro->EnabledChanged.Subscribe([&] { ++changes; });

  vibro->SetEnabled(false);
  EXPECT_EQ(backend.stops, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Prefs::GetString("vibro"), R"({"Enabled":false})");
  // Repeating the current value changes nothing, so neither the stop count nor the listener count
  // moves.
  vibro->SetEnabled(false);
  EXPECT_EQ(backend.stops, 1);
  EXPECT_EQ(changes, 1);

  vibro->SetEnabled(true);
  EXPECT_EQ(backend.stops, 1);  // switching on stops nothing
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Prefs::GetString("vibro"), R"({"Enabled":true})");
}

TEST_F(VibroManagerTest, UnreadableStoredValuesKeepHapticsOn) {
  for (const char* stored : {"not json", "[false]", R"({"Enabled":"no"})", "{}"}) {
    SCOPED_TRACE(stored);
    // A separate world for each pass, so a new manager reads each stored value.
    engine::World own;
    Prefs::SetString("vibro", stored);
    testsupport::LogCapture log;
    auto* registryObject = engine::GameObject::Create("GameManager");
    auto* vibro = registryObject->AddComponent<core::GameManager>()->AddManager<VibroManager>();
    EXPECT_TRUE(vibro->Enabled());
    // An empty object is valid and merely lacks the key, so it logs nothing. The other three
    // values are malformed or of the wrong type and log one line each.
    EXPECT_EQ(log.lines.size(), std::string(stored) == "{}" ? 0u : 1u);
  }
}

}  // namespace
