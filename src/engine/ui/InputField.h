#pragma once
#include <string>

#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

// A one-line text box. A press on it selects it (it takes the keyboard and shows a blinking
// caret); a press anywhere else, Enter or Escape ends the editing. Typed characters go in at the
// caret, Backspace and Delete remove one character (one codepoint, so UTF-8 stays whole), Left,
// Right, Home and End move the caret. characterLimit (codepoints, 0 = none) cuts typed, set and
// existing text alike. The text shows in `textComponent` without rich-text tags, and
// `placeholder` is shown while the text is empty.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IUpdateSelectedHandler {
 public:
  static constexpr float CARET_BLINK_SECONDS = 0.53f;

  Ref<Text> textComponent;
  Ref<GameObject> placeholder;
  Color caretColor{0.1f, 0.1f, 0.1f, 1};

  Event<const std::string&> onValueChanged;  // every change of the text
  Event<const std::string&> onEndEdit;       // the editing ended (before onDeselect)
  Event<const std::string&> onSelect;
  Event<const std::string&> onDeselect;

  const std::string& text() const { return _text; }
  // Raises onValueChanged when the (cut) text differs.
  void set_text(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  int characterLimit() const { return _characterLimit; }
  void set_characterLimit(int limit);
  bool isFocused() const { return _focused; }
  // Caret position in codepoints.
  int caretPosition() const { return _caret; }

  // Selects it through the event system, as a press on it would.
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnUpdateSelected() override;

  // ---- template field
  int characterLimitAtStart = 0;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void SetText(std::u32string value, bool notify);
  void Insert(const std::u32string& typed);
  void Erase(size_t at);
  void UpdateView();
  Text* TextView() const;

  std::string _text;
  std::u32string _codepoints;
  int _characterLimit = 0;
  bool _limitSet = false, _textSet = false;
  int _caret = 0;
  bool _focused = false;
  double _caretBlinkStart = 0;
};

}  // namespace engine::ui
