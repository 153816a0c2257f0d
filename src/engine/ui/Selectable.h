#pragma once
// Interactive widgets. A selectable reacts to the pointer only while it is interactable, its
// own flag and every canvas group above it allowing; a non-interactable one still takes (and so
// blocks) the pointer. Its visual state (normal, highlighted, pressed, disabled) is a tint a
// backend may apply to the target graphic; the graphic's own colour is left alone.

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
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable() const { return _interactable; }
  void SetInteractable(bool value) { _interactable = value; }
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

  RectTransform* rectTransform() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  bool _interactable = true;
  bool _pressed = false;
  bool _hovered = false;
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
