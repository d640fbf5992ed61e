#pragma once
#include <functional>
#include <string>

#include "core/ui/BaseWindow.h"
#include "engine/object/Ref.h"

namespace engine::ui {
class Text;
}

namespace core {

// A window with a title, a description and yes/no buttons, each optional in the template.
class BaseInfoWindow : public BaseWindow {
 public:
  using Callback = std::function<void()>;

  // The label's current text (the template's until assigned).
  std::string TitleText() const;
  void SetTitleText(const std::string& value);
  std::string DescriptionText() const;
  void SetDescriptionText(const std::string& value);
  const Callback& YesCallback() const { return _yesCallback; }
  void SetYesCallback(Callback fn) { _yesCallback = std::move(fn); }
  const Callback& NoCallback() const { return _noCallback; }
  void SetNoCallback(Callback fn) { _noCallback = std::move(fn); }

  void Init() override;
  void OnYesButtonClick();
  void OnNoButtonClick();

 private:
  void UpdateTitle();
  void UpdateDescription();

  engine::Ref<engine::ui::Text> _title;
  std::string _titleText = "...";
  engine::Ref<engine::ui::Text> _description;
  std::string _descriptionText = "...";
  Callback _yesCallback;
  Callback _noCallback;
};

}  // namespace core
