#pragma once
// Shared fixture of the UI toolkit tests: a world with the engine's input, a portrait screen and
// game verbs for the one pointer (press, move, release, click) and the keyboard.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;
using engine::ui::Image;  // not the pixel buffer of engine/render

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Input::AttachTo(world);
    Screen::SetSize(720, 1280);
    Screen::ClearSafeArea();
  }
  void TearDown() override {
    Input::Reset();
    Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
  }

  // A root canvas that takes the pointer, one canvas unit per pixel.
  GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    go->AddComponent<GraphicRaycaster>();
    return go;
  }

  // A child pinned at its parent's bottom-left corner, covering `r` of the parent's rectangle.
  static RectTransform* MakeRect(GameObject* parent, const std::string& name, Rect r) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = r.min();
    rt->sizeDelta = r.size();
    return rt;
  }

  static Image* MakeImage(GameObject* parent, const std::string& name, Rect r) {
    return MakeRect(parent, name, r)->gameObject()->AddComponent<Image>();
  }

  template <class T>
  static T* MakeWith(GameObject* parent, const std::string& name, Rect r) {
    GameObject* go = MakeImage(parent, name, r)->gameObject();
    return go->AddComponent<T>();
  }

  void Frame(float dt = 1.f / 60.f) { world.Tick(dt); }
  void Press(Vector2 p) {
    Input::QueuePointerButton(true, p);
    Frame();
  }
  void MoveTo(Vector2 p) {
    Input::QueuePointerMove(p);
    Frame();
  }
  void Release(Vector2 p) {
    Input::QueuePointerButton(false, p);
    Frame();
  }
  void Click(Vector2 p) {
    Press(p);
    Release(p);
  }
  void Type(const std::u32string& text) {
    for (char32_t c : text) Input::QueueChar(c);
    Frame();
  }
  void Tap(KeyCode key) {
    Input::QueueKey(key, true);
    Frame();
    Input::QueueKey(key, false);
    Frame();
  }

  // Name of the topmost object taking the pointer at `p`, "" when none.
  std::string HitAt(Vector2 p) {
    UiSystem* ui = UiSystem::Current();
    ui->ProcessInput();
    const UiElement* e = ui->frame().Raycast(p);
    return e ? e->graphic->gameObject()->name() : "";
  }

  World world;
};

}  // namespace uitest
