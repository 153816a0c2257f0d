#pragma once
// Interactive widgets. A selectable reacts to the pointer only while it is interactable, its
// own flag and every canvas group above it allowing; a non-interactable one still takes (and so
// blocks) the pointer. Its visual state (normal, highlighted, pressed, selected, disabled) is a
// tint a backend may apply to the target graphic; the graphic's own colour is left alone. A
// pressed interactable selectable becomes the event system's selected object until a press
// elsewhere. Each change of the visual state calls DoStateTransition once, in the frame it
// happens (instant when the element is enabled or disabled).

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Event.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable() const { return _interactable; }
  void SetInteractable(bool value);
  // Own flag and the canvas groups above.
  bool IsInteractable() const;

  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};  // the colour block's entry for a selected control
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  State CurrentState() const;
  Color CurrentTint() const;
  // Whether this element is the event system's selected object (it stops being so when it is
  // disabled).
  bool IsSelected() const { return _selected; }
  // Re-evaluates the visual state and runs the transition when it changed (the event system
  // and the canvas groups call it when what the state depends on changes).
  void RefreshState(bool instant = false);

  RectTransform* rectTransform() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Called after each change of the visual state; the base does nothing.
  virtual void DoStateTransition(State state, bool instant);

 private:
  bool _interactable = true;
  bool _pressed = false;
  bool _hovered = false;
  bool _selected = false;  // set by the event system
  friend class EventSystem;
  State _shownState = State::Normal;
  Ref<Graphic> _targetGraphic;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  // A click as a tap would make it: runs the listeners when the button is active and
  // interactable; returns whether it did.
  bool Click();

  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
