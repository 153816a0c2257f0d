/*
 * Turns presses and drags on an enabled, interactable widget into UpdateFromPointer calls, which
 * the subclass maps to its value. Subclasses read Vertical and Reversed to pick the axis and its
 * sense.
 */
#pragma once
// Base of the widgets whose value follows a press and drag along one axis (slider, scroll bar).

#include "engine/ui/Selectable.h"

namespace engine {

class AxisSelectable : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction() const { return _direction; }
  // Redraws at once, even for an unchanged direction. It calls a pure virtual, so a base
  // constructor must not use it.
  void SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
  }

  void OnPointerDown(PointerEventData& e) override {
    // The base handles the press first, whether or not the widget may change its value.
    Selectable::OnPointerDown(e);
    if (isActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e.position);
  }
  void OnDrag(PointerEventData& e) override {
    if (isActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e.position);
  }
  void OnInitializePotentialDrag(PointerEventData&) override {}

 protected:
  bool Vertical() const { return _direction == Direction::BottomToTop || _direction == Direction::TopToBottom; }
  bool Reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
  virtual void UpdateVisuals() = 0;
  virtual void UpdateFromPointer(Vector2 screen) = 0;

 private:
  Direction _direction = Direction::LeftToRight;
};

}  // namespace engine
