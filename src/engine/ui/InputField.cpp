/*
 * Edits a line of text held as codepoints, with a UTF-8 copy for callers and the view. Every
 * change of the text goes through SetText, which cuts it to the limit, keeps the caret in range,
 * refreshes the view and raises onValueChanged when asked. Focus follows the event system's
 * selection: OnSelect starts the editing, OnUpdateSelected applies the frame's keys, and
 * OnDeselect ends it.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/TouchKeyboard.h"
#include "engine/render/Utf8.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Counts codepoints, not bytes; a limit of 0 leaves the text whole.
std::u32string Cut(std::u32string s, int limit) {
  if (limit > 0 && s.size() > size_t(limit)) s.resize(size_t(limit));
  return s;
}

// Typed text for a one-line field: no line breaks or other control characters.
std::u32string Printable(const std::u32string& typed) {
  std::u32string out;
  for (char32_t c : typed)
    if (c >= 0x20 && c != 0x7F && c != 0x2028 && c != 0x2029) out.push_back(c);
  return out;
}

}  // namespace

// Values set in code before the field woke (a window's Init runs before its children wake) win
// over the template's.
void InputField::Awake() {
  if (!_limitSet) _characterLimit = std::max(0, characterLimitAtStart);
  // The usual layout: children "Text" and "Placeholder".
  if (!textComponent)
    if (Transform* child = transform().Find("Text")) textComponent = child->gameObject()->GetComponent<Text>();
  if (!placeholder)
    if (Transform* child = transform().Find("Placeholder")) placeholder = child->gameObject();
  // With no value set yet, the text component's own string becomes the text. Otherwise the kept
  // value is set again, so that the limit and the children found above apply to it.
  if (Text* t = textComponent.Get(); t && !_textSet) SetText(Utf8::Decode(t->text()), false);
  else SetText(_codepoints, false);
}

void InputField::set_text(const std::string& value) { SetText(Utf8::Decode(value), true); }
void InputField::SetTextWithoutNotify(const std::string& value) { SetText(Utf8::Decode(value), false); }

void InputField::set_characterLimit(int limit) {
  _limitSet = true;
  _characterLimit = std::max(0, limit);
  SetText(_codepoints, true);
}

void InputField::SetText(std::u32string value, bool notify) {
  _textSet = true;
  value = Cut(std::move(value), _characterLimit);
  const bool changed = value != _codepoints;
  _codepoints = std::move(value);
  _text = Utf8::Encode(_codepoints);
  // A focused caret is only clamped: at 8, it drops to 5 when the text shrinks to 5 codepoints. An
  // unfocused one goes to the end.
  _caret = std::min(_caret, int(_codepoints.size()));
  if (!_focused) _caret = int(_codepoints.size());
  UpdateView();
  // Raised last, so handlers find the text, caret and view already up to date.
  if (changed && notify) onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
  if (EventSystem* es = EventSystem::current()) es->SetSelected(gameObject());
}

void InputField::DeactivateInputField() {
  EventSystem* es = EventSystem::current();
  if (es && es->selected() == gameObject()) es->SetSelected(nullptr);
}

// Nothing is left to do here, as the press has already selected the field.
void InputField::OnPointerClick(PointerEventData&) {}

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  _focused = true;
  _caret = int(_codepoints.size());
  _caretBlinkStart = Time::unscaledTime();
  UpdateView();
  TouchKeyboard::Open();
  onSelect.Invoke(_text);
}

void InputField::OnDeselect() {
  // OnDisable can bring a second call after the event system's own; this check keeps onEndEdit and
  // onDeselect to one each per editing. It also skips a field that OnSelect refused because it was
  // not interactable.
  if (!_focused) return;
  _focused = false;
  TouchKeyboard::Close();
  UpdateView();
  onEndEdit.Invoke(_text);
  onDeselect.Invoke(_text);
}

void InputField::OnUpdateSelected() {
  if (!_focused) return;
  if (Input::GetKeyDown(KeyCode::Enter) || Input::GetKeyDown(KeyCode::Escape)) {
    DeactivateInputField();
    return;
  }
  const size_t before = _codepoints.size();
  const int caretBefore = _caret;
  // With "abc" and the caret at 2, Backspace removes "b" and leaves the caret at 1, while Delete
  // removes "c" and leaves it at 2.
  if (Input::GetKeyDown(KeyCode::Backspace) && _caret > 0) Erase(size_t(_caret - 1));
  if (Input::GetKeyDown(KeyCode::Delete) && size_t(_caret) < _codepoints.size()) Erase(size_t(_caret));
  if (Input::GetKeyDown(KeyCode::Left)) _caret = std::max(0, _caret - 1);
  if (Input::GetKeyDown(KeyCode::Right)) _caret = std::min(int(_codepoints.size()), _caret + 1);
  if (Input::GetKeyDown(KeyCode::Home)) _caret = 0;
  if (Input::GetKeyDown(KeyCode::End)) _caret = int(_codepoints.size());
  Insert(Printable(Input::inputString()));
  // Restarting the blink keeps the caret lit while typing. Delete shortens the text without moving
  // the caret, so both are compared.
  if (_caret != caretBefore || _codepoints.size() != before) _caretBlinkStart = Time::unscaledTime();
}

void InputField::Erase(size_t at) {
  std::u32string next = _codepoints;
  next.erase(at, 1);
  _caret = int(at);
  SetText(std::move(next), true);
}

// Characters past the limit are dropped; each accepted keystroke is its own change.
void InputField::Insert(const std::u32string& typed) {
  for (char32_t c : typed) {
    // Checked for each character, since an onValueChanged handler may have changed the text or the
    // limit in between.
    if (_characterLimit > 0 && _codepoints.size() >= size_t(_characterLimit)) return;
    std::u32string next = _codepoints;
    next.insert(size_t(_caret), 1, c);
    // Moved before SetText, which draws the caret and calls the handlers: "x" typed into "abc" at
    // 1 gives "axbc" with the caret at 2.
    ++_caret;
    SetText(std::move(next), true);
  }
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
  // The event system sends nothing to an inactive object, so the editing ends here.
  OnDeselect();
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  UpdateView();
}

Text* InputField::TextView() const { return textComponent.Get(); }

void InputField::UpdateView() {
  if (Text* t = TextView()) {
    t->richText = false;  // typed "<b>" is text
    if (t->text() != _text) t->set_text(_text);
    // One blink lasts 1.06 seconds, lit for the first half: 0.6 seconds after the last key the
    // caret is dark.
    const double phase = std::fmod(Time::unscaledTime() - _caretBlinkStart, 2.0 * CARET_BLINK_SECONDS);
    const bool lit = _focused && phase < CARET_BLINK_SECONDS;
    t->SetCaret(lit ? _caret : -1, caretColor);
  }
  if (GameObject* p = placeholder.Get(); p && p->activeSelf() != _codepoints.empty()) p->SetActive(_codepoints.empty());
}

}  // namespace engine::ui
