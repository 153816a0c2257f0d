#pragma once
// A one-line text input. A tap (or ActivateInputField) focuses it and asks the platform for the
// on-screen keyboard; while focused, the text the platform commits and the edit keys (backspace,
// return, escape) reach it through Input's typing queue in step 1 of the frame, the same path in
// a window (SDL text input) and in a test (Input::QueueTextInput / QueueEditKey).
//
// Events: onValueChanged after every change of the text (typing, SetText, a listener's own
// rewrite included; SetTextWithoutNotify stays quiet); onSubmit and then onEndEdit on return;
// onEndEdit when focus leaves otherwise. A character limit counts UTF-16 units (0: none) and
// never splits a character. A read-only field takes focus but no typing. One field per runtime
// holds the focus. Keyboard requests are recorded (KeyboardRequests) so a headless run can
// tell what a phone would have shown.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/platform/Input.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;
class Graphic;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;

  const std::string& text() const { return _text; }
  // Sets the text (cut to the limit) and notifies when it changed.
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

  int32_t characterLimit() const { return _characterLimit; }
  // Also cuts the present text to the new limit (quietly).
  void SetCharacterLimit(int32_t limit);
  bool readOnly = false;

  // The text component that shows the text, and the graphic shown while the text is empty.
  void SetTextComponent(Text* text);
  Text* textComponent() const;
  void SetPlaceholder(Graphic* placeholder);
  Graphic* placeholder() const;

  bool isFocused() const;
  // Makes this the selected object of the UI (no keyboard yet).
  void Select();
  // Focuses the field for typing and requests the keyboard.
  void ActivateInputField();
  // Leaves typing: onEndEdit, keyboard closed.
  void DeactivateInputField();

  // The typing path: committed text and edit keys as the platform delivers them.
  void ProcessTextInput(const std::string& utf8);
  void ProcessEditKey(EditKey key);

  void OnPointerClick(PointerEventData& e) override;

  // The number of UTF-16 units of a UTF-8 text (an invalid byte counts as one unit).
  static int32_t Utf16Length(const std::string& utf8);
  // The longest prefix of whole characters that fits `limit` UTF-16 units (limit 0: all).
  static std::string CutToLimit(const std::string& utf8, int32_t limit);

  // Keyboard requests of this runtime, in order: "open" and "close".
  static const std::vector<std::string>& KeyboardRequests();
  static void ClearKeyboardRequests();
  // The focused field of this runtime, or none.
  static InputField* Focused();

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Set(const std::string& text, bool notify);
  void Refresh();
  void ReleaseFocus(bool notify);

  std::string _text;
  int32_t _characterLimit = 0;
  bool _selected = false;
  Ref<Text> _textComponent;
  Ref<Graphic> _placeholder;
};

}  // namespace engine
