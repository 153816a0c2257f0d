#pragma once
// Relay of the engine's pointer notifications for one object to handlers set by code
// (UIBase::BindEvent) and to the click list bound in a template.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/EventSystem.h"

namespace game {

enum class UIEvent : int32_t {
  None = 0,
  Click = 1,
  Drag = 2,
  BeginDrag = 3,
  EndDrag = 4,
  Enter = 5,
  Exit = 6,
  Down = 7,
  Up = 8,
};

using PointerEventData = engine::PointerEventData;
using UIEventCallback = std::function<void(const PointerEventData&)>;
// A handler with an identity: two actions are equal when they are the same shared callback, so
// binding one action twice leaves it attached once and unbinding finds it.
using UIEventAction = std::shared_ptr<const UIEventCallback>;

inline UIEventAction MakeUIEventAction(UIEventCallback callback) {
  return std::make_shared<const UIEventCallback>(std::move(callback));
}

// A list of attached actions, run in attachment order.
class UIEventSlot {
 public:
  void Add(const UIEventAction& action);
  // Removes an equal action; false when none was attached.
  bool Remove(const UIEventAction& action);
  bool Contains(const UIEventAction& action) const;
  bool Empty() const { return _actions.empty(); }
  size_t Count() const { return _actions.size(); }
  void Clear() { _actions.clear(); }
  void Invoke(const PointerEventData& data) const;

 private:
  std::vector<UIEventAction> _actions;
};

class UIEventHandler : public engine::Component,
                       public engine::IPointerClickHandler,
                       public engine::IDragHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerDownHandler,
                       public engine::IBeginDragHandler,
                       public engine::IEndDragHandler {
 public:
  UIEventSlot OnClickEvent;
  UIEventSlot OnDragEvent;
  UIEventSlot OnBeginDragEvent;
  UIEventSlot OnEndDragEvent;
  UIEventSlot OnEnterEvent;
  UIEventSlot OnExitEvent;
  UIEventSlot OnDownEvent;
  UIEventSlot OnUpEvent;
  // Bound in the template; runs after OnClickEvent on every click.
  std::vector<std::function<void()>> OnClick;

  // The slot that an event type binds to (Click, None and unknown values: OnClickEvent).
  UIEventSlot& SlotOf(UIEvent type);

  void OnPointerClick(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
};

}  // namespace game
