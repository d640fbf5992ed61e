#pragma once
// A booted game (the real registry and its managers) on a portrait screen, with verbs to drive
// the windows through the pointer the way a player does.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/managers/GameManager.h"
#include "core/ui/UiManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Network.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneFader.h"
#include "engine/sdk/AdMediation.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/data/GameDynamicDataContainer.h"
#include "game/data/GameStaticDataContainer.h"
#include "game/managers/GM.h"
#include "support/CodeSceneSource.h"

namespace testsupport {

class WindowFixture : public ::testing::Test {
 protected:
  static constexpr float DT = 1.f / 60.f;

  WindowFixture() {
    game::RegisterGameComponents();
    engine::Input::Reset();
    engine::Input::AttachTo(world);
    engine::Screen::SetSize(720, 1280);
    engine::Screen::ClearSafeArea();
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // A fresh, quick ad network per test unless the test brought its own.
    if (!engine::sdk::AdMediation::HasLiveInstance()) _ads.emplace(QuickAds());
    auto source = std::make_shared<CodeSceneSource>();
    source->Add("Preloader", [] { engine::GameObject::Create("GameManager")->AddComponent<game::GM>(); });
    source->Add("SampleScene");
    world.SetSceneSource(source);
    world.LoadSceneNow("Preloader");
    // The boot hands over to the (empty) arena through a fade; the arena's managers set the
    // match data up when it loads, so the windows are opened after that.
    for (int i = 0; i < 600 && world.ActiveScene()->name() != "SampleScene"; ++i) Frames(1);
    // Each test opens the windows it is about: the arena's own main menu goes.
    for (engine::GameObject* open : Ui().Windows()) Ui().CloseWindow(open, true, false);
    Frames(3);
  }
  ~WindowFixture() override {
    engine::Network::SetReachabilityOverride(std::nullopt);
    engine::Input::Reset();
    engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
    engine::Screen::ClearSafeArea();
  }

  core::UiManager& Ui() { return *core::GameManager::instance()->GetManager<core::UiManager>(); }
  game::GameDynamicDataContainer& Dynamic() {
    return *core::GameManager::instance()->GetManager<game::GameDynamicDataContainer>();
  }
  game::GameStaticDataContainer& Static() {
    return *core::GameManager::instance()->GetManager<game::GameStaticDataContainer>();
  }
  game::GameUserData& God() { return Dynamic().God(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(DT);
  }
  void Seconds(float s) { Frames(int(s / DT + 0.5f)); }

  static engine::GameObject* Part(engine::GameObject* window, std::string_view path) {
    return core::SceneObjectUtils::FindDescendantByPath(window, path);
  }
  static bool Shown(engine::GameObject* window, std::string_view path) {
    engine::GameObject* go = Part(window, path);
    return go && go->activeInHierarchy();
  }
  static float Alpha(engine::GameObject* window) {
    return Part(window, "Canvas")->GetComponent<engine::ui::CanvasGroup>()->alpha;
  }
  static int Order(engine::GameObject* window) {
    return Part(window, "Canvas")->GetComponent<engine::ui::Canvas>()->sortingOrder;
  }

  // Press and release at a screen point, one frame each.
  void Click(engine::Vector2 p) {
    engine::Input::QueuePointerButton(true, p);
    Frames(1);
    engine::Input::QueuePointerButton(false, p);
    Frames(1);
  }
  // At the centre of a part as the last frame laid it out.
  static engine::Vector2 CentreOf(engine::GameObject* go) {
    return go->GetComponent<engine::ui::RectTransform>()->screenRect().center();
  }
  void ClickOn(engine::GameObject* window, std::string_view path) {
    engine::GameObject* go = Part(window, path);
    ASSERT_NE(go, nullptr) << path;
    Click(CentreOf(go));
  }
  void Tap(engine::KeyCode key) {
    engine::Input::QueueKey(key, true);
    Frames(1);
    engine::Input::QueueKey(key, false);
    Frames(1);
  }
  void Type(const std::u32string& text) {
    for (char32_t c : text) engine::Input::QueueChar(c);
    Frames(1);
  }

  static engine::sdk::AdNetworkSettings QuickAds() {
    engine::sdk::AdNetworkSettings s;
    s.InitDelay = 0.05;
    s.LoadDelay = 0.05;
    return s;
  }

  engine::World world;
  std::optional<engine::sdk::AdMediation> _ads;
};

}  // namespace testsupport
