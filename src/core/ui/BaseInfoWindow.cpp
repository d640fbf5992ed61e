/*
 * Fills the optional labels of a yes/no window and runs the caller's callbacks. Each text is held
 * in a string beside its label, so the setters work before Init has found the labels, and the
 * getters fall back to the string when there is no label.
 */
#include "core/ui/BaseInfoWindow.h"

#include "engine/ui/Text.h"

namespace core {

std::string BaseInfoWindow::TitleText() const { return _title ? _title->text() : _titleText; }

void BaseInfoWindow::SetTitleText(const std::string& value) {
  if (value == _titleText) return;
  _titleText = value;
  UpdateTitle();
}

std::string BaseInfoWindow::DescriptionText() const { return _description ? _description->text() : _descriptionText; }

void BaseInfoWindow::SetDescriptionText(const std::string& value) {
  if (value == _descriptionText) return;
  _descriptionText = value;
  UpdateDescription();
}

void BaseInfoWindow::Init() {
  AddClick("YesButton", [this] { OnYesButtonClick(); }, false);
  AddClick("NoButton", [this] { OnNoButtonClick(); }, false);
  _description = OptionalPartComponent<engine::ui::Text>("Description");
  // Replaces the template's description at once, so an unassigned one shows "...".
  UpdateDescription();
  // The title keeps the template's text until a caller assigns one.
  _title = OptionalPartComponent<engine::ui::Text>("Title");
}

void BaseInfoWindow::OnYesButtonClick() {
  // The callback runs before the window starts closing; without one the button just closes.
  if (_yesCallback) _yesCallback();
  Close();
}

void BaseInfoWindow::OnNoButtonClick() {
  if (_noCallback) _noCallback();
  Close();
}

void BaseInfoWindow::UpdateTitle() {
  if (_title) _title->set_text(_titleText);
}

void BaseInfoWindow::UpdateDescription() {
  if (_description) _description->set_text(_descriptionText);
}

}  // namespace core
