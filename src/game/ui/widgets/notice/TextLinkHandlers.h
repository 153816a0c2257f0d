#pragma once
// The tap behaviours of texts that carry links (<link="ID">…</link>):
// - NoticeContentLinkHandler: a tap on a link of notice content opens its target with the
//   device's link opener, but only an https address with a host; every other target is logged
//   and ignored (IsBlockedScheme names the schemes that are refused in any case).
// - RichTextLinkHandler: a tap on a link opens the keyword tooltip of the keyword it names.
// - NonLinkClickToParentButton: a tap on the plain words of a text presses a target button.
// The two link handlers take the click (marked used, no longer a click) so buttons behind the
// text do not react; each time one becomes visible it waits one frame and lets its text catch
// touches only when the text holds a link. Main thread only.

#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

// The link state shared by the two link handlers: the text, the press flag and the touch refresh.
class LinkTextHandlerBase : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Text> _text;
  bool _linkClickedThisFrame = false;

  void OnPointerDown(engine::PointerEventData& e) override;
  // Lets the text catch touches exactly when it holds at least one link (now).
  void RefreshTouchState();
  // The same after one frame (the text's layout then reflects its latest content).
  void RefreshTouchStateNextFrame();

 protected:
  void Awake() override;
  void OnEnable() override;
  // The id of the link under the point; empty when there is none (or no text).
  std::string LinkIdAt(engine::Vector2 screen) const;

 private:
  engine::Task<> RefreshAfterFrameAsync();
};

class NoticeContentLinkHandler : public LinkTextHandlerBase {
 public:
  // "javascript:", "file:", "data:" and "vbscript:" targets, in any letter case.
  static bool IsBlockedScheme(std::string_view target);
  // Every target but an empty one, a blocked scheme, or one holding a space or control character.
  static bool IsOpenableTarget(std::string_view target);
  // Opens the target when it may be opened (the click sound first, unless the caller's own tap
  // already played it); ignores it otherwise. Answers whether it was opened.
  static bool OpenLinkTarget(const std::string& target, std::string_view owner, bool playClick = true);

  void OnPointerClick(engine::PointerEventData& e) override;
};

class RichTextLinkHandler : public LinkTextHandlerBase {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
};

class NonLinkClickToParentButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Button> _targetButton;

  void OnPointerClick(engine::PointerEventData& e) override;

 protected:
  void Awake() override;
};

}  // namespace game
