/*
 * Keeps the pressed, hovered and selected flags of a widget and derives one visual state from
 * them. The pointer handlers change a flag and then call RefreshState, which runs
 * DoStateTransition when the derived state differs from the last one shown or an instant refresh
 * is asked for. Button adds a click that goes through only while the element is active and
 * interactable.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
  RequireRectTransform(gameObject());
  if (!_targetGraphic) _targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() { RefreshState(true); }

void Selectable::OnDisable() {
  _pressed = false;
  _hovered = false;
  _selected = false;
  _shownState = State::Normal;
  // Called directly, because RefreshState does nothing for a component that is inactive or
  // disabled.
  DoStateTransition(State::Normal, true);
}

void Selectable::SetInteractable(bool value) {
  _interactable = value;
  RefreshState();
}

void Selectable::RefreshState(bool instant) {
  if (!isActiveAndEnabled()) return;
  const State state = CurrentState();
  if (state == _shownState && !instant) return;
  _shownState = state;
  DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(State, bool) {}

Graphic* Selectable::targetGraphic() const { return _targetGraphic.Get(); }
void Selectable::SetTargetGraphic(Graphic* g) { _targetGraphic = Ref<Graphic>(g); }

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::EffectiveInteractable(gameObject()); }

RectTransform* Selectable::rectTransform() const { return RequireRectTransform(gameObject()); }

// The order of the tests is the priority: an element both selected and hovered shows Selected, and
// Pressed while it is held down.
Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (_pressed) return State::Pressed;
  if (IsSelected()) return State::Selected;
  if (_hovered) return State::Highlighted;
  return State::Normal;
}

Color Selectable::CurrentTint() const {
  switch (CurrentState()) {
    case State::Normal:
      return normalColor;
    case State::Highlighted:
      return highlightedColor;
    case State::Pressed:
      return pressedColor;
    case State::Selected:
      return selectedColor;
    case State::Disabled:
      return disabledColor;
  }
  return normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  // Set before the selection changes, so that a refresh made during it already finds Pressed ahead
  // of Selected.
  _pressed = true;
  EventSystem::Current().SetSelectedGameObject(gameObject());
  RefreshState();
}
void Selectable::OnPointerUp(PointerEventData&) {
  // Cleared without asking for interactability, so an element made non-interactable during a press
  // does not stay pressed.
  _pressed = false;
  RefreshState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  _hovered = true;
  RefreshState();
}
void Selectable::OnPointerExit(PointerEventData&) {
  _hovered = false;
  RefreshState();
}

bool Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

}  // namespace engine
