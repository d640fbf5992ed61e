#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Event.h"

namespace engine::ui {
class Button;
}

namespace core {

// The root component of every window template. A window is built from "Prefabs/Windows/<Class>",
// initialised while it is being instantiated (Init, then the "CloseButton" wiring), opened and
// closed through UiManager by its class, and torn down by Close().
class BaseWindow : public engine::Component {
 public:
  using Template = std::shared_ptr<const nlohmann::json>;
  static constexpr const char* TEMPLATES_PATH = "Prefabs/Windows/";

  engine::Event<> OnClosed;

  static Template GetTemplate() { return GetLinkFromTemplateName(PathOf("BaseWindow")); }
  // The template at a resource path; none (and one log line) when there is none.
  static Template GetLinkFromTemplateName(const std::string& path);
  static std::string PathOf(std::string_view className) { return TEMPLATES_PATH + std::string(className); }

  virtual bool GetNeedUpdateShield() const { return true; }
  // Raises OnClosed, tears the window down, then has the manager close its class.
  virtual void Close();
  virtual void Init() {}
  virtual void Destroy() {}
  // The click sound of the close button.
  void OnButtonClick();

  // The class name the manager logs and keys the window by ("ShopWindow").
  std::string ClassName() const;

 protected:
  void Awake() override;

  // Named parts of the template. A required part that is missing is one log line naming the
  // template and the part; an optional one is simply none.
  engine::GameObject* Part(std::string_view path) const;
  engine::GameObject* OptionalPart(std::string_view path) const;
  template <class T>
  T* PartComponent(std::string_view path) const {
    engine::GameObject* go = Part(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* OptionalPartComponent(std::string_view path) const {
    engine::GameObject* go = OptionalPart(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Adds a click listener bound to this window to the button on a part; none when either is missing.
  engine::ui::Button* AddClick(std::string_view path, std::function<void()> fn, bool required = true);
  void SetPartActive(std::string_view path, bool active, bool required = true) const;
};

}  // namespace core
