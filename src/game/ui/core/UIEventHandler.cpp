/*
 * Passes each pointer notification to its matching slot, which runs the attached actions in order.
 * SlotOf gives binding code those same slots, and a click also runs a second list of callbacks
 * that take no event data.
 */
#include "game/ui/core/UIEventHandler.h"

#include <algorithm>

namespace game {

// Only a null pointer is refused; an action holding an empty callback is stored and counted, but
// Invoke skips it.
void UIEventSlot::Add(const UIEventAction& action) {
  if (action) _actions.push_back(action);
}

bool UIEventSlot::Remove(const UIEventAction& action) {
  auto it = std::find(_actions.begin(), _actions.end(), action);
  if (it == _actions.end()) return false;
  _actions.erase(it);
  return true;
}

bool UIEventSlot::Contains(const UIEventAction& action) const {
  return std::find(_actions.begin(), _actions.end(), action) != _actions.end();
}

void UIEventSlot::Invoke(const PointerEventData& data) const {
  // A copy, so an action may bind or unbind actions of this slot while it runs.
  const auto actions = _actions;
  // An action unbound during this pass still runs, kept alive by the copied pointer; one added
  // waits for the next Invoke.
  for (const auto& action : actions)
    if (action && *action) (*action)(data);
}

// The reference points into this component, so it must not outlive it.
UIEventSlot& UIEventHandler::SlotOf(UIEvent type) {
  switch (type) {
    case UIEvent::Drag: return OnDragEvent;
    case UIEvent::BeginDrag: return OnBeginDragEvent;
    case UIEvent::EndDrag: return OnEndDragEvent;
    case UIEvent::Enter: return OnEnterEvent;
    case UIEvent::Exit: return OnExitEvent;
    case UIEvent::Down: return OnDownEvent;
    case UIEvent::Up: return OnUpEvent;
    default: return OnClickEvent;
  }
}

void UIEventHandler::OnPointerClick(PointerEventData& data) {
  OnClickEvent.Invoke(data);
  // Copied after the slot has run, so changes its actions make to OnClick apply to this click.
  const auto list = OnClick;
  for (const auto& fn : list)
    if (fn) fn();
}

void UIEventHandler::OnDrag(PointerEventData& data) { OnDragEvent.Invoke(data); }
void UIEventHandler::OnPointerEnter(PointerEventData& data) { OnEnterEvent.Invoke(data); }
void UIEventHandler::OnPointerExit(PointerEventData& data) { OnExitEvent.Invoke(data); }
void UIEventHandler::OnPointerUp(PointerEventData& data) { OnUpEvent.Invoke(data); }
void UIEventHandler::OnPointerDown(PointerEventData& data) { OnDownEvent.Invoke(data); }
void UIEventHandler::OnBeginDrag(PointerEventData& data) { OnBeginDragEvent.Invoke(data); }
void UIEventHandler::OnEndDrag(PointerEventData& data) { OnEndDragEvent.Invoke(data); }

}  // namespace game
