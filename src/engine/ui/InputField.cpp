/*
 * A one-line input field, with at most one field focused per runtime. Each frame InputFocus hands
 * typed text and edit keys to the focused field, whose handlers build the new text and pass it to
 * Set; Set cuts it to the limit, stores it, updates the label and placeholder, then notifies.
 * ActivateInputField and ReleaseFocus move the focus and queue "open" and "close" keyboard
 * requests, which pile up until ClearKeyboardRequests.
 */
#include "engine/ui/InputField.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RuntimeLocal.h"

namespace engine {
namespace {

// The focused field and the keyboard requests of one runtime; after Input's own frame step it
// hands the frame's typing to the focused field.
struct InputFocus {
  Ref<InputField> focused;
  std::vector<std::string> keyboard;

  void Attach(Engine& engine) {
    // The hook captures this, so the object must keep its address and live as long as the hook can
    // run.
    engine.AddFrameHook(FramePhase::PlatformEvents, [this] { Deliver(); }, -50);
  }
  void Deliver() {
    const std::vector<TypingEvent> typed = Input::typing();
    for (const TypingEvent& e : typed) {
      // Looked up again for each event, because handling one may move or drop the focus. After
      // Return releases the field, the rest of the frame's typing goes to a newly focused field or
      // is dropped.
      InputField* field = focused.Get();
      if (!field) return;
      if (e.isKey) {
        field->ProcessEditKey(e.key);
      } else {
        field->ProcessTextInput(e.text);
      }
    }
  }
};

InputFocus& Focus() { return RuntimeLocal<InputFocus>::Get(); }

// The byte length of the UTF-8 sequence starting with `lead`, and its UTF-16 units.
void SequenceOf(unsigned char lead, size_t& bytes, int32_t& units) {
  if (lead < 0x80) {
    bytes = 1, units = 1;
  } else if ((lead & 0xE0) == 0xC0) {
    bytes = 2, units = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    bytes = 3, units = 1;
  } else if ((lead & 0xF8) == 0xF0) {
    // Code points of four bytes lie above U+FFFF and take a surrogate pair in UTF-16.
    bytes = 4, units = 2;
  } else {
    // A stray continuation byte counts as one byte and one unit, so the scanning loops always
    // advance.
    bytes = 1, units = 1;
  }
}

}  // namespace

int32_t InputField::Utf16Length(const std::string& utf8) {
  int32_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    size_t bytes = 1;
    int32_t u = 1;
    SequenceOf(static_cast<unsigned char>(utf8[i]), bytes, u);
    i += bytes;
    units += u;
  }
  return units;
}

std::string InputField::CutToLimit(const std::string& utf8, int32_t limit) {
  // Zero means no limit.
  if (limit <= 0) return utf8;
  int32_t units = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t bytes = 1;
    int32_t u = 1;
    SequenceOf(static_cast<unsigned char>(utf8[i]), bytes, u);
    // A character is kept whole or not at all. With limit 3 and two four-byte emoji, the first
    // takes 2 units and the second would make 4, so one emoji remains. A sequence cut short at the
    // end of the string is dropped too.
    if (units + u > limit || i + bytes > utf8.size()) break;
    units += u;
    i += bytes;
  }
  return utf8.substr(0, i);
}

void InputField::SetCharacterLimit(int32_t limit) {
  _characterLimit = limit < 0 ? 0 : limit;
  const std::string cut = CutToLimit(_text, _characterLimit);
  // Shortening through a new limit does not raise onValueChanged.
  if (cut != _text) Set(cut, false);
}

void InputField::SetTextComponent(Text* text) {
  _textComponent = text;
  Refresh();
}
Text* InputField::textComponent() const { return _textComponent.Get(); }

void InputField::SetPlaceholder(Graphic* placeholder) {
  _placeholder = placeholder;
  Refresh();
}
Graphic* InputField::placeholder() const { return _placeholder.Get(); }

bool InputField::isFocused() const { return Focus().focused.Get() == this; }

void InputField::Select() { _selected = true; }

void InputField::ActivateInputField() {
  if (!gameObject() || !gameObject()->activeInHierarchy() || !IsInteractable()) return;
  InputFocus& focus = Focus();
  if (focus.focused.Get() == this) return;
  // The previous field is released first, so its onEndEdit runs and its "close" is queued ahead of
  // this field's "open".
  if (InputField* previous = focus.focused.Get()) previous->ReleaseFocus(true);
  _selected = true;
  focus.focused = this;
  focus.keyboard.push_back("open");
}

void InputField::DeactivateInputField() {
  if (isFocused()) ReleaseFocus(true);
}

void InputField::ReleaseFocus(bool notify) {
  InputFocus& focus = Focus();
  if (focus.focused.Get() != this) return;
  // Cleared before onEndEdit runs, so a handler that deactivates or disables this field stops at
  // the check above and the event is not raised twice.
  focus.focused = nullptr;
  _selected = false;
  focus.keyboard.push_back("close");
  if (notify) onEndEdit.Invoke(_text);
}

void InputField::ProcessTextInput(const std::string& utf8) {
  if (readOnly || !isFocused()) return;
  std::string typed;
  for (char c : utf8) {
    // A one-line field: line breaks never enter the text.
    if (c != '\n' && c != '\r') typed.push_back(c);
  }
  if (typed.empty()) return;
  Set(_text + typed, true);
}

void InputField::ProcessEditKey(EditKey key) {
  if (!isFocused()) return;
  switch (key) {
    case EditKey::Backspace: {
      if (readOnly || _text.empty()) return;
      // Steps back over continuation bytes to the lead byte, so a whole code point goes at once; a
      // three-byte character loses all three bytes.
      size_t end = _text.size() - 1;
      while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
      Set(_text.substr(0, end), true);
      return;
    }
    case EditKey::Return: {
      // A copy, so a handler that changes the field's text does not alter the string being
      // submitted. onSubmit comes before the onEndEdit raised by the release.
      const std::string submitted = _text;
      onSubmit.Invoke(submitted);
      ReleaseFocus(true);
      return;
    }
    case EditKey::Escape: ReleaseFocus(true); return;
  }
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  Select();
  ActivateInputField();
}

const std::vector<std::string>& InputField::KeyboardRequests() { return Focus().keyboard; }
void InputField::ClearKeyboardRequests() { Focus().keyboard.clear(); }
InputField* InputField::Focused() { return Focus().focused.Get(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  ReleaseFocus(true);
}

// Unlike disabling, destruction releases the focus without raising onEndEdit.
void InputField::OnDestroy() { ReleaseFocus(false); }

void InputField::Set(const std::string& text, bool notify) {
  const std::string next = CutToLimit(text, _characterLimit);
  // Typing at a full limit ends here: the cut text equals the old one, so the label is refreshed
  // but no change is reported.
  if (next == _text) {
    Refresh();
    return;
  }
  _text = next;
  // Refreshed before the event, so handlers find the label and placeholder already matching the
  // new text.
  Refresh();
  if (notify) onValueChanged.Invoke(_text);
}

void InputField::Refresh() {
  if (Text* shown = _textComponent.Get()) shown->SetText(_text);
  if (Graphic* placeholder = _placeholder.Get()) {
    // The placeholder's whole object is switched, and is active only while the text is empty.
    if (placeholder->gameObject()) placeholder->gameObject()->SetActive(_text.empty());
  }
}

}  // namespace engine
