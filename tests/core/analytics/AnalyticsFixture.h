/*
 * Boots the analytics manager the way a scene does and gives tests access to what each backend
 * told its SDK. Boot stores the wanted setup in static members, because the registry is created as
 * a component and cannot be handed arguments; loading the scene then runs its Instantiate, which
 * reads them. Afterwards tests advance frames by hand and read the journals, either as parsed
 * lines or as short call strings.
 */
#pragma once
// A registry holding what analytics needs (static data, optionally an ads manager that finishes
// initialising on demand) and the analytics manager, in boot order, in a world of its own. The
// services' journals stay in memory.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsEvent.h"
#include "core/analytics/AnalyticsManager.h"
#include "core/analytics/AppmetricaAnalyticsManager.h"
#include "core/analytics/AppsflyerAnalyticsManager.h"
#include "core/analytics/FacebookAnalyticsManager.h"
#include "core/analytics/IAdsInitializationSource.h"
#include "core/data/static/StaticDataContainer.h"
#include "core/managers/GameManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/AnalyticsSdkSettings.h"
#include "support/CodeSceneSource.h"

namespace analyticstest {

class FakeAdsManager : public engine::Component, public core::IBaseManager, public core::IAdsInitializationSource {
 public:
  bool Initialized() const override { return _initialized; }
  engine::Event<>& InitializedEvent() override { return OnInitialized; }
  // The flag rises before the event, so a listener that asks Initialized() from its handler
  // already gets true.
  void FinishInitialization() {
    _initialized = true;
    OnInitialized.Invoke();
  }
  engine::Event<> OnInitialized;
  bool _initialized = false;
};

// By default an ads manager is present but not ready, and nothing waits for it.
struct AnalyticsSetup {
  bool withAds = true;
  bool adsInitialized = false;
  bool waitForAds = false;
  float appEventsInitDelay = 0.f;
  std::string devKey = "hotfuse-attribution-key";
};

// Extra managers a test registers after analytics, in order.
using ExtraManagers = std::function<void(core::GameManager&)>;

class AnalyticsRegistry : public core::GameManager {
 public:
  static inline AnalyticsSetup setup;
  // Has to be set before Boot, since Instantiate calls it only once while the managers are being
  // added.
  static inline ExtraManagers extra;

  engine::Routine Instantiate() override {
    auto data = std::make_unique<core::StaticDataContainer>();
    data->AnalyticsParams.Appsflyer.DevKey = setup.devKey;
    data->AnalyticsParams.Appsflyer.AndroidWaitForAdsInitialization = setup.waitForAds;
    AddManager(std::move(data));
    // The flag is set directly, without the event, and before analytics is added, so analytics
    // finds the ads manager already in its final starting state.
    if (setup.withAds) AddManager<FakeAdsManager>()->_initialized = setup.adsInitialized;
    AddManager<core::AnalyticsManager>();
    if (extra) extra(*this);
    // The await makes this body a coroutine. It comes last, so all managers are added before the
    // first suspension.
    co_await engine::NextFrame{};
  }
};

class AnalyticsFixture : public ::testing::Test {
 protected:
  ~AnalyticsFixture() override {
    // The world goes first, while the static state its objects were built from is still there.
    // Then extra is cleared, as it may hold references to a finished test's locals, and the SDK
    // settings return to their defaults.
    world.reset();
    AnalyticsRegistry::extra = nullptr;
    engine::AnalyticsSdkSettings::SetOverride(engine::AnalyticsSdkSettings{});
  }

  void Boot(const AnalyticsSetup& setup = {}) {
    AnalyticsRegistry::setup = setup;
    engine::AnalyticsSdkSettings::SetOverride(engine::AnalyticsSdkSettings{setup.appEventsInitDelay});
    engine::AnalyticsJournal::Bind("");
    // Assigning the new world alone would construct it while the old one is still alive.
    world.reset();  // one world at a time
    world = std::make_unique<engine::World>();
    auto source = std::make_shared<testsupport::CodeSceneSource>();
    source->Add("Preloader", [] { engine::GameObject::Create("GameManager")->AddComponent<AnalyticsRegistry>(); });
    world->SetSceneSource(source);
    world->LoadSceneNow("Preloader");
  }

  void Frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) world->Tick(dt);
  }

  template <class T>
  T& Get() {
    // There is no null check, so T must be registered. The reference belongs to the current world
    // and must not be used after another Boot.
    return *core::GameManager::instance()->GetManager<T>();
  }
  template <class T>
  T& Backend() {
    // Backends are not managers in the registry; they are components on the analytics manager's
    // own object.
    return *Get<core::AnalyticsManager>().gameObject()->GetComponent<T>();
  }

  const engine::AnalyticsJournal& AppEvents() { return Backend<core::FacebookAnalyticsManager>().Sdk().Journal(); }
  const engine::AnalyticsJournal& Attribution() { return Backend<core::AppsflyerAnalyticsManager>().Sdk().Journal(); }
  const engine::AnalyticsJournal& Mobile() { return Backend<core::AppmetricaAnalyticsManager>().Sdk().Journal(); }

  // The ordered type keeps keys as written, so a test can compare a dumped line as text.
  static std::vector<nlohmann::ordered_json> Lines(const engine::AnalyticsJournal& journal) {
    std::vector<nlohmann::ordered_json> lines;
    for (const std::string& line : journal.Lines()) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }
  // "call" or "call name" per line.
  static std::vector<std::string> Calls(const engine::AnalyticsJournal& journal) {
    // A line with a null name gives just "init"; one with a name gives "log_app_event
    // level_finish".
    std::vector<std::string> calls;
    for (const auto& line : Lines(journal))
      calls.push_back(line["call"].get<std::string>() + (line["name"].is_null() ? "" : " " + line["name"].get<std::string>()));
    return calls;
  }

  std::unique_ptr<engine::World> world;
};

}  // namespace analyticstest
