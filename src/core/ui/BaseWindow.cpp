/*
 * Wires a window template to its behaviour and takes the window down again. Awake runs the
 * subclass's Init and then hooks the optional close button to Close, which notifies listeners,
 * lets the subclass clean up and hands the object to UiManager. The part helpers look children up
 * by name or path, and the optional and required variants differ in whether a miss is logged.
 */
#include "core/ui/BaseWindow.h"

#include "core/managers/GameManager.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundType.h"
#include "core/ui/UiManager.h"
#include "core/utils/SceneObjectUtils.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"

namespace core {

BaseWindow::Template BaseWindow::GetLinkFromTemplateName(const std::string& path) {
  return engine::Resources::LoadJson(path);
}

// Takes the dynamic type, so a base-class call still yields the concrete class: "core::ShopWindow"
// has its last "::" at 4, and the text from 6 on is "ShopWindow".
std::string BaseWindow::ClassName() const {
  const std::string full = GameManager::TypeName(typeid(*this));
  const size_t colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

void BaseWindow::Awake() {
  Init();
  if (engine::GameObject* close = OptionalPart("CloseButton"))
    if (auto* button = close->GetComponent<engine::ui::Button>())
      button->onClick.Subscribe(this, [this] { Close(); });  // the tap sound comes with every click
}

// Closing its own object rather than its class: a window still fading out never closes the
// newer window of its class.
void BaseWindow::Close() {
  // Listeners run before Destroy, so they still see the window as it was before its own teardown.
  OnClosed.Invoke();
  Destroy();
  if (GameManager* gm = GameManager::instance(); gm && gm->HasManager<UiManager>())
    gm->GetManager<UiManager>()->CloseWindow(gameObject(), true, true);
}

void BaseWindow::OnButtonClick() {
  if (SoundManager* sounds = SoundManager::Find()) sounds->PlaySoundUI(SoundType::ButtonClick);
}

engine::GameObject* BaseWindow::OptionalPart(std::string_view path) const {
  // A dot in the name selects the path lookup; a plain name is searched among the descendants.
  return path.find('.') == std::string_view::npos ? SceneObjectUtils::FindDescendant(gameObject(), path)
                                                  : SceneObjectUtils::FindDescendantByPath(gameObject(), path);
}

engine::GameObject* BaseWindow::Part(std::string_view path) const {
  engine::GameObject* go = OptionalPart(path);
  if (!go) engine::Log::Warning(PathOf(ClassName()) + ": missing part " + std::string(path));
  return go;
}

engine::ui::Button* BaseWindow::AddClick(std::string_view path, std::function<void()> fn, bool required) {
  engine::GameObject* go = required ? Part(path) : OptionalPart(path);
  auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr;
  if (button) button->onClick.Subscribe(this, std::move(fn));
  return button;
}

void BaseWindow::SetPartActive(std::string_view path, bool active, bool required) const {
  if (engine::GameObject* go = required ? Part(path) : OptionalPart(path)) go->SetActive(active);
}

}  // namespace core
