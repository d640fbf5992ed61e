/*
 * Keeps the open windows in two structures that change together: a map from class to window, which
 * enforces one window per class, and a bottom-to-top list, which decides draw order. Opening
 * instantiates a template, registers the object, starts its fade-in and renumbers the canvases;
 * closing unregisters first and destroys once the fade ends. One shared shield is shown, hidden
 * and re-sorted along with the stack. References are weak, so dead entries are pruned before the
 * stack is relied on.
 */
#include "core/ui/UiManager.h"

#include <algorithm>

#include "core/sound/SoundManager.h"
#include "core/sound/SoundType.h"
#include "engine/ui/Selectable.h"
#include "core/ui/WindowsShield.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace core {

using engine::GameObject;

namespace {

engine::ui::CanvasGroup* GroupOf(GameObject* window) {
  GameObject* canvas = SceneObjectUtils::FindDescendant(window, "Canvas");
  return canvas ? canvas->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

}  // namespace

void UiManager::Awake() {
  // Every accepted tap of every window and HUD control clicks, whoever handles it.
  engine::ui::Selectable::AnyTapped().Subscribe(this, [] {
    if (SoundManager* sounds = SoundManager::Find()) sounds->PlaySoundUI(SoundType::ButtonClick);
  });
  BaseWindow::Template shieldTemplate = WindowsShield::GetTemplate();
  if (!shieldTemplate) return;  // no shield: windows are never dimmed
  GameObject* shield = engine::Instantiate(shieldTemplate, &transform(), BaseWindow::PathOf("WindowsShield"));
  if (!shield) return;
  shield->SetActive(false);
  // Set last, so a non-empty _shield means a usable shield; elsewhere an empty one skips the
  // shield steps.
  _shield = shield;
}

BaseWindow* UiManager::WindowOf(GameObject* window) { return window ? window->GetComponent<BaseWindow>() : nullptr; }

GameObject* UiManager::OpenWindow(std::type_index windowClass, const BaseWindow::Template& windowTemplate, int index,
                                  bool useTween) {
  // Without this, a window destroyed elsewhere would leave a dead entry in the list and shift the
  // position that index refers to.
  Prune();
  if (GameObject* open = Find(windowClass)) {
    engine::Log::Warning("UiManager: OpenWindow " + WindowOf(open)->ClassName() + " is already open");
    return open;
  }
  if (!windowTemplate) {
    engine::Log::Error(std::string("UiManager: no template for window ") + windowClass.name());
    return nullptr;
  }
  GameObject* window = engine::Instantiate(windowTemplate, &transform(), "window template");
  if (!window) return nullptr;
  // The class key and the shield choice both come from the BaseWindow component, so an object
  // without one cannot be registered.
  if (!WindowOf(window)) {
    engine::Log::Error("UiManager: template " + window->name() + " has no window component");
    engine::Object::DestroyImmediate(window);
    return nullptr;
  }
  return OpenWindow(window, index, useTween);
}

GameObject* UiManager::OpenWindow(GameObject* window, int index, bool useTween) {
  BaseWindow* component = WindowOf(window);
  if (!component) return nullptr;
  Prune();
  // The key is the component's dynamic type, the same one CloseWindow computes, so both find the
  // same map entry.
  const std::type_index windowClass(typeid(*component));
  if (GameObject* open = Find(windowClass); open && open != window) {
    engine::Log::Warning("UiManager: OpenWindow " + component->ClassName() + " is already open");
    engine::Object::DestroyImmediate(window);
    return open;
  } else if (open) {
    // This very object is already registered: no second list entry and no new fade.
    return window;
  }

  const float tweenTime = useTween ? ANIMATE_TIME : 0.f;
  bool shieldAnimated = false;
  if (component->GetNeedUpdateShield()) {
    // A hide still in progress would deactivate the shield when it completes, right under the
    // window now opening.
    _shieldTweener.Kill();
    _shieldTweener = {};
    if (_shield) {
      ShowShield(tweenTime);
      shieldAnimated = true;
    }
  }
  // With the shield animated, the window waits for it: alpha stays 0 for 0.15 s, then rises over
  // another 0.15 s, so it is fully shown at about 0.3 s.
  Animate(window, 0, 1, tweenTime, shieldAnimated && useTween ? ANIMATE_TIME : 0.f, nullptr);

  _windowsHash[windowClass] = window;
  // With three windows open, index 1 inserts above the bottom one, while 3, -1 or any other
  // negative value appends on top.
  if (index == -1 || index >= int(_windows.size()) || index < 0)
    _windows.emplace_back(window);
  else
    _windows.insert(_windows.begin() + index, engine::Ref<GameObject>(window));
  UpdateDepth();
  engine::Log::Info("UiManager: OpenWindow " + component->ClassName());
  return window;
}

void UiManager::CloseWindow(std::type_index windowClass, bool useTween) {
  if (GameObject* window = Find(windowClass)) CloseWindow(window, true, useTween);
}

void UiManager::CloseWindow(GameObject* window, bool destroyOnComplete, bool useTween) {
  BaseWindow* component = WindowOf(window);
  if (!component) return;
  const std::type_index windowClass(typeid(*component));
  // Unregistering happens at the start of a close, so a second call during the fade stops here and
  // starts no second animation.
  if (Find(windowClass) != window) return;

  engine::Log::Info("UiManager: CloseWindow " + component->ClassName());
  _windowsHash.erase(windowClass);
  std::erase_if(_windows, [window](const engine::Ref<GameObject>& w) { return w.Get() == window; });

  const float tweenTime = useTween ? ANIMATE_TIME : 0.f;
  // The window may be destroyed by other code during the fade; the reference then reads as empty
  // and the callback does nothing.
  engine::Ref<GameObject> closing(window);
  Animate(window, 1, 0, tweenTime, 0, [closing, destroyOnComplete] {
    if (destroyOnComplete && closing) engine::Object::Destroy(closing.Get());
  });
  UpdateDepth();

  // The closing window has already left the list, so it doesn't count here; the shield stays while
  // another open window wants it.
  if (!_shield || AnyWantsShield()) return;
  _shieldTweener.Kill();
  HideShield(tweenTime);
}

bool UiManager::HasWindow(std::type_index windowClass) const { return Find(windowClass) != nullptr; }

GameObject* UiManager::Find(std::type_index windowClass) const {
  auto it = _windowsHash.find(windowClass);
  return it == _windowsHash.end() ? nullptr : it->second.Get();
}

std::vector<GameObject*> UiManager::Windows() const {
  std::vector<GameObject*> out;
  for (const auto& w : _windows)
    if (w) out.push_back(w.Get());
  return out;
}

void UiManager::Prune() {
  std::erase_if(_windows, [](const engine::Ref<GameObject>& w) { return !w; });
  std::erase_if(_windowsHash, [](const auto& entry) { return !entry.second; });
}

bool UiManager::AnyWantsShield() const {
  return std::any_of(_windows.begin(), _windows.end(), [](const engine::Ref<GameObject>& w) {
    const BaseWindow* c = WindowOf(w.Get());
    return c && c->GetNeedUpdateShield();
  });
}

void UiManager::ShowShield(float tweenTime) {
  _shield->SetActive(true);
  _shieldTweener = Animate(_shield.Get(), 0, 1, tweenTime, 0, nullptr);
}

void UiManager::HideShield(float tweenTime) {
  // The shield follows the window out: it starts fading once the window has.
  _shieldTweener = Animate(_shield.Get(), 1, 0, tweenTime, tweenTime, [this] {
    if (_shield) _shield->SetActive(false);
    _shieldTweener = {};
  });
}

engine::Tween UiManager::Animate(GameObject* window, float startAlpha, float endAlpha, float tweenTime, float delay,
                                 std::function<void()> onComplete) {
  // Looked up on each call, so a template without a "Canvas" group still opens and closes, just
  // without a fade.
  engine::ui::CanvasGroup* group = window ? GroupOf(window) : nullptr;
  if (!group) {
    if (onComplete) onComplete();
    return {};
  }
  // Applied at once rather than when the tween starts, so a delayed fade-in keeps the window
  // invisible while it waits.
  group->alpha = startAlpha;
  if (endAlpha == 0) group->interactable = false;
  // Both tween callbacks hold a reference instead of the raw pointer, since the group can be
  // destroyed while the tween runs.
  engine::Ref<engine::ui::CanvasGroup> target(group);
  engine::Tween tween = engine::Tweens::To([target] { return target ? target->alpha : 0.f; },
                                           [target](float a) {
                                             if (target) target->alpha = a;
                                           },
                                           endAlpha, tweenTime);
  tween.SetDelay(delay).SetUpdate(true).SetTarget(static_cast<const engine::Object*>(group));
  if (onComplete) tween.OnComplete(std::move(onComplete));
  return tween;
}

void UiManager::UpdateDepth() {
  // Leaves live windows without gaps, so the pointers below can be used unchecked and list
  // position equals depth index.
  Prune();
  int shieldIndex = -1;
  for (size_t i = 0; i < _windows.size(); ++i) {
    GameObject* window = _windows[i].Get();
    SetDepth(window, int(i), 0);
    // The last match wins, which is the topmost window wanting the shield. If windows 0 and 1 of
    // three want it, shieldIndex is 1 and the shield sorts at 500 + 100 - 1 = 599, between the
    // windows at 500 and 600.
    if (_shield && WindowOf(window)->GetNeedUpdateShield()) shieldIndex = int(i);
  }
  if (shieldIndex >= 0) SetDepth(_shield.Get(), shieldIndex, -1);
}

void UiManager::SetDepth(GameObject* window, int index, int depthOffset) {
  GameObject* canvas = SceneObjectUtils::FindDescendantByPath(window, "Canvas");
  if (auto* c = canvas ? canvas->GetComponent<engine::ui::Canvas>() : nullptr)
    c->sortingOrder = _depthToStartFrom + index * _depthDelta + depthOffset;
}

}  // namespace core
