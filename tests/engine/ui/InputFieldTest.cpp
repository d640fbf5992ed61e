/*
 * Drives a text input field through the simulated pointer and keyboard and checks the stored
 * string, the label that shows it, the placeholder and the order of the callbacks. Most tests
 * click the field first, since characters reach it only while it is selected, and queued input
 * takes effect on the next world tick. The listeners subscribed in the set-up append to two
 * vectors of the fixture, which the tests read back to see what was reported and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Utf8.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace uitest {

class InputFieldTest : public UiFixture {
 protected:
  // The field is handed no pointer to its label or placeholder, yet the tests expect it to drive
  // both, so the two children exist before the component is added.
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas();
    GameObject* go = MakeImage(canvas, "Field", {100, 100, 400, 80})->gameObject();
    text = MakeRect(go, "Text", {0, 0, 400, 80})->gameObject()->AddComponent<Text>();
    text->raycastTarget = false;
    placeholder = MakeRect(go, "Placeholder", {0, 0, 400, 80})->gameObject();
    placeholder->AddComponent<Text>()->set_text("Your name");
    field = go->AddComponent<InputField>();
    field->onValueChanged.Subscribe([this](const std::string& v) { changes.push_back(v); });
    field->onSelect.Subscribe([this](const std::string&) { log.push_back("select"); });
    field->onEndEdit.Subscribe([this](const std::string& v) { log.push_back("end " + v); });
    field->onDeselect.Subscribe([this](const std::string&) { log.push_back("deselect"); });
  }
  void TearDown() override {
    // The listeners write into this fixture's vectors: the field goes before they do.
    Object::DestroyImmediate(canvas);
    UiFixture::TearDown();
  }
  // The point lies inside the field, which spans 100 to 500 across and 100 to 180 up.
  void Focus() { Click({150, 140}); }

  GameObject* canvas = nullptr;
  Text* text = nullptr;
  GameObject* placeholder = nullptr;
  InputField* field = nullptr;
  // `changes` takes the text after each edit; `log` takes selection, end of editing and
  // deselection in the order they arrive.
  std::vector<std::string> changes, log;
};

// The end of editing, with the final text, has to be reported before the deselection.
TEST_F(InputFieldTest, PressSelectsItAndPressingElsewhereEndsTheEditing) {
  EXPECT_FALSE(field->isFocused());
  Type(U"ignored");  // the keyboard goes nowhere until the field is selected
  EXPECT_EQ(field->text(), "");
  Focus();
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(EventSystem::current()->selected(), field->gameObject());
  Type(U"Bob");
  Click({600, 900});  // nothing there
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(log, (std::vector<std::string>{"select", "end Bob", "deselect"}));
  EXPECT_EQ(text->text(), "Bob");
  EXPECT_FALSE(placeholder->activeSelf());
}

// The second pass also shows that a field closed with Enter can be selected again.
TEST_F(InputFieldTest, EnterAndEscapeEndTheEditing) {
  for (KeyCode key : {KeyCode::Enter, KeyCode::Escape}) {
    Focus();
    ASSERT_TRUE(field->isFocused());
    Tap(key);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(EventSystem::current()->selected(), nullptr);
  }
}

TEST_F(InputFieldTest, TypingStopsAtTheCharacterLimitAndEachKeystrokeIsAChange) {
  field->set_characterLimit(5);
  Focus();
  Type(U"Hot");
  Type(U"Fuse!");  // only "Fu" fits
  EXPECT_EQ(field->text(), "HotFu");
  EXPECT_EQ(changes, (std::vector<std::string>{"H", "Ho", "Hot", "HotF", "HotFu"}));
  // Set text and a lowered limit are cut as well, in codepoints, not bytes.
  field->set_text("Привет мир");
  // Five Cyrillic letters take ten bytes in UTF-8, so a limit counted in bytes would have cut the
  // third letter in half.
  EXPECT_EQ(field->text(), "Приве");
  field->set_characterLimit(2);
  EXPECT_EQ(field->text(), "Пр");
  // Lowering the limit changes the text, so it is reported like an edit.
  EXPECT_EQ(changes.back(), "Пр");
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCodepointsAndTheCaretMoves) {
  Focus();
  Type(U"a\u00e9\u4e2d\U0001F600");  // 1-, 2-, 3- and 4-byte UTF-8
  // The caret counts codepoints: 4 here, although the text is 1 + 2 + 3 + 4 = 10 bytes long.
  EXPECT_EQ(field->caretPosition(), 4);
  for (const char* expected : {"a\u00e9\u4e2d", "a\u00e9", "a", ""}) {
    Tap(KeyCode::Backspace);
    EXPECT_EQ(field->text(), expected);
    EXPECT_TRUE(Utf8::IsValid(field->text()));
  }
  Tap(KeyCode::Backspace);  // nothing left: no change
  EXPECT_EQ(changes.back(), "");
  EXPECT_TRUE(placeholder->activeSelf());

  // The caret goes from 3 to 1 with two steps left, "b" goes in behind the "a" and moves it to 2,
  // and Delete then takes the "c" that follows the caret.
  Type(U"ace");
  Tap(KeyCode::Left);
  Tap(KeyCode::Left);
  Type(U"b");  // in at the caret
  EXPECT_EQ(field->text(), "abce");
  Tap(KeyCode::Delete);
  EXPECT_EQ(field->text(), "abe");
  Tap(KeyCode::Home);
  Tap(KeyCode::Backspace);  // at the start: nothing
  Type(U"_");
  EXPECT_EQ(field->text(), "_abe");
  // Home put the caret at 0 and the typed character moved it on to 1; the label has to show the
  // same place.
  EXPECT_EQ(text->caretIndex(), 1);
}

// A caret index of -1 on the label means that no caret is shown. It is gone 0.6 s after the typing
// frame and back after 1.1 s.
TEST_F(InputFieldTest, TheCaretBlinksOnRealTimeOnlyWhileEditing) {
  Frame();
  EXPECT_EQ(text->caretIndex(), -1);
  Focus();
  Type(U"ab");
  EXPECT_EQ(text->caretIndex(), 2);
  engine::Time::SetTimeScale(0);  // a paused game still blinks
  Frame(0.3f);
  Frame(0.3f);
  EXPECT_EQ(text->caretIndex(), -1);
  Frame(0.5f);
  EXPECT_EQ(text->caretIndex(), 2);
  // The time scale is global, so it is set back before it can stop the clock for later tests.
  engine::Time::SetTimeScale(1);
  Click({600, 900});
  EXPECT_EQ(text->caretIndex(), -1);
}

TEST_F(InputFieldTest, TextIsStoredAsTypedAndShownWithoutMarkup) {
  Focus();
  // Mixes tags, right-to-left Hebrew, a letter with a combining accent and an emoji pair held by a
  // zero-width joiner; the codepoints must come back in typed order, neither merged nor read as
  // markup.
  const std::u32string typed = U"<b>x</b> \u05e9\u05dc\u05d5\u05dd e\u0301 \U0001F469\u200D\U0001F4BB";
  Type(typed);
  EXPECT_EQ(field->text(), Utf8::Encode(typed));
  EXPECT_EQ(text->text(), field->text());
  EXPECT_FALSE(text->richText);
}

TEST_F(InputFieldTest, ANonInteractableFieldCannotBeSelected) {
  field->interactable = false;
  Focus();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(EventSystem::current()->selected(), nullptr);
}

// No frame runs between the deactivation and the checks, so the deselection cannot wait for the
// next tick.
TEST_F(InputFieldTest, DisablingTheSelectedFieldEndsTheEditing) {
  Focus();
  Type(U"Al");
  field->gameObject()->SetActive(false);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(EventSystem::current()->selected(), nullptr);
  EXPECT_EQ(log.back(), "deselect");
}

}  // namespace uitest
