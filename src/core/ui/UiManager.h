#pragma once
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/managers/IBaseManager.h"
#include "core/ui/BaseWindow.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace core {

// The window stack. Windows are opened and closed by class, at most one per class; each gets a
// draw order by its place in the stack (500, 600, 700...), fades in and out on real time, and the
// dimming shield sits just below the topmost window that wants it.
//
// Opening a class that is already open does not build a second window: the open one is returned
// as it is (and a second instance handed to OpenWindow by object is destroyed), with one log line.
class UiManager : public engine::Component, public IBaseManager {
 public:
  static constexpr float ANIMATE_TIME = 0.15f;
  static constexpr int DEPTH_TO_START_FROM = 500;
  static constexpr int DEPTH_DELTA = 100;

  // index -1 (or past the top) puts the window on top, 0 at the bottom. None when the class has
  // no template.
  template <class T>
  engine::GameObject* OpenWindow(int index = -1, bool useTween = true) {
    return OpenWindow(typeid(T), T::GetTemplate(), index, useTween);
  }
  engine::GameObject* OpenWindow(std::type_index windowClass, const BaseWindow::Template& windowTemplate, int index,
                                 bool useTween);
  // Registers and shows an instantiated window.
  engine::GameObject* OpenWindow(engine::GameObject* window, int index, bool useTween);

  template <class T>
  void CloseWindow(bool useTween = true) {
    CloseWindow(typeid(T), useTween);
  }
  void CloseWindow(std::type_index windowClass, bool useTween);
  void CloseWindow(engine::GameObject* window, bool destroyOnComplete, bool useTween);

  template <class T>
  bool HasWindow() const {
    return HasWindow(typeid(T));
  }
  bool HasWindow(std::type_index windowClass) const;
  // The open window's component of class T; none when it is not open.
  template <class T>
  T* GetWindow() const {
    engine::GameObject* go = Find(typeid(T));
    return go ? go->GetComponent<T>() : nullptr;
  }

  // Fades the window's "Canvas" group from startAlpha to endAlpha on real time; a group made
  // transparent stops taking input at once. Without a group onComplete runs now and the result is
  // an inactive handle.
  engine::Tween Animate(engine::GameObject* window, float startAlpha, float endAlpha, float tweenTime, float delay,
                        std::function<void()> onComplete);
  void UpdateDepth();
  void SetDepth(engine::GameObject* window, int index, int depthOffset);

  engine::GameObject* Shield() const { return _shield.Get(); }
  // Open windows, bottom first.
  std::vector<engine::GameObject*> Windows() const;

 protected:
  void Awake() override;

 private:
  static BaseWindow* WindowOf(engine::GameObject* window);
  engine::GameObject* Find(std::type_index windowClass) const;
  // A window destroyed behind the manager's back is no longer open.
  void Prune();
  bool AnyWantsShield() const;
  void ShowShield(float tweenTime);
  void HideShield(float tweenTime);

  engine::Ref<engine::GameObject> _shield;
  engine::Tween _shieldTweener;
  std::unordered_map<std::type_index, engine::Ref<engine::GameObject>> _windowsHash;
  std::vector<engine::Ref<engine::GameObject>> _windows;
  int _depthToStartFrom = DEPTH_TO_START_FROM;
  int _depthDelta = DEPTH_DELTA;
};

}  // namespace core
