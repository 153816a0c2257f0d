/*
 * Drives an input field inside a canvas the way a user would: taps, queued text and queued edit
 * keys go in, and the field's text, focus, callbacks and on-screen keyboard requests are read
 * back. Queued input takes effect only when a frame runs, so each check on typed text needs a
 * RunFrame first. The fixture records what the three callbacks deliver, in order, and the tests
 * compare those lists whole or by their last entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "support/EngineFixture.h"
#include "UiTestHelpers.h"

namespace engine {
namespace {

using namespace testui;

class InputFieldTest : public support::EngineTest {
 protected:
  void SetUp() override {
    support::EngineTest::SetUp();
    // The request list is reached through the class, not through one field, so entries from an
    // earlier test would break the exact comparisons below.
    InputField::ClearKeyboardRequests();
    Canvas* canvas = MakeCanvas("Canvas", 0);
    GameObject* go = MakeElement("Field", canvas->transform(), {0, 0}, {600, 120});
    go->AddComponent<Image>();
    field = go->AddComponent<InputField>();
    shown = MakeGraphic<Text>("Text", go->transform(), {0, 0}, {600, 120});
    placeholder = MakeGraphic<Text>("Placeholder", go->transform(), {0, 0}, {600, 120});
    field->SetTextComponent(shown);
    field->SetPlaceholder(placeholder);
    field->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); });
    field->onSubmit.Add([this](const std::string& t) { submits.push_back(t); });
    field->onEndEdit.Add([this](const std::string& t) { ends.push_back(t); });
    RunFrame();
  }
  // Types as a keyboard does: queued, applied in the next frame's platform step.
  void Type(const std::string& text) {
    Input::QueueTextInput(text);
    RunFrame();
  }
  void Key(EditKey key) {
    Input::QueueEditKey(key);
    RunFrame();
  }

  InputField* field = nullptr;
  Text* shown = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> changes, submits, ends;
};

TEST_F(InputFieldTest, TypingReachesOnlyTheFocusedFieldThroughTheFrame) {
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(placeholder->gameObject()->activeSelf());

  EXPECT_NE(EventSystem::Current().Tap(EventSystem::ElementCenter(field->gameObject())), nullptr);
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(InputField::KeyboardRequests(), (std::vector<std::string>{"open"}));

  Input::QueueTextInput("ab");
  EXPECT_EQ(field->text(), "");  // nothing until the frame's platform step
  RunFrame();
  // The newline is dropped and does not submit: submits later holds only the "ab" sent by the
  // Return key.
  Type("c\n");
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(shown->text(), "abc");
  EXPECT_FALSE(placeholder->gameObject()->activeSelf());
  Key(EditKey::Backspace);
  // One entry per frame that changed the text, not per character: "ab" arrived together. The text
  // typed before focus left no entry.
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc", "ab"}));

  Key(EditKey::Return);
  EXPECT_EQ(submits, (std::vector<std::string>{"ab"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(InputField::KeyboardRequests(), (std::vector<std::string>{"open", "close"}));
}

TEST_F(InputFieldTest, LimitCountsUtf16UnitsAndNeverSplitsACharacter) {
  struct Case {
    const char* typed;
    int32_t limit;
    const char* kept;
  };
  const Case cases[] = {
      {"abcdef", 4, "abcd"},
      {"가나다라", 3, "가나다"},             // one unit each
      {"a\xF0\x9F\x98\x80" "b", 2, "a"},     // the emoji takes two units and does not fit
      {"a\xF0\x9F\x98\x80" "b", 3, "a\xF0\x9F\x98\x80"},
      {"abc", 0, "abc"},
  };
  for (const Case& c : cases) {
    // Clears the previous case's text without adding to the recorded changes.
    field->SetTextWithoutNotify("");
    field->SetCharacterLimit(c.limit);
    field->ActivateInputField();
    Type(c.typed);
    // In the third case 'a' uses one of two units and the emoji needs two, so typing stops there;
    // the 'b' after it is dropped although one unit is still free. A limit of 0 means no limit.
    EXPECT_EQ(field->text(), c.kept) << c.typed << " / " << c.limit;
  }
  EXPECT_EQ(InputField::Utf16Length("a\xF0\x9F\x98\x80가"), 4);

  // A listener that rewrites the text (as a sanitiser does) wins over the typed text.
  field->SetCharacterLimit(0);
  field->SetTextWithoutNotify("");
  field->onValueChanged.Add([this](const std::string& t) {
    // The replacement has no '-', so a notification from this SetText cannot start another
    // rewrite.
    if (t.find('-') != std::string::npos) field->SetText("clean");
  });
  Type("x-y");
  EXPECT_EQ(field->text(), "clean");
}

TEST_F(InputFieldTest, ReadOnlyAndDisabledFieldsTakeNoTyping) {
  field->readOnly = true;
  field->ActivateInputField();
  Type("abc");
  Key(EditKey::Backspace);
  EXPECT_EQ(field->text(), "");
  field->readOnly = false;

  field->SetText("keep");
  // The field still has focus here, since being read-only blocked the edits but not the
  // activation; that is why switching it off ends an edit with "keep".
  field->gameObject()->SetActive(false);  // focus leaves with the object
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.back(), "keep");
  field->ActivateInputField();
  EXPECT_FALSE(field->isFocused());
  field->gameObject()->SetActive(true);
  field->SetInteractable(false);
  field->ActivateInputField();
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace engine
