/*
 * Recolours a set of texts and images to match the button's state, taking red, green and blue from
 * the tint and alpha from the colour found at Awake. Awake gathers the graphics and their colours
 * into lists that share an index. State transitions and SetSelectedVisual both go through
 * ApplyColors, which either sets the colour at once or queues a fade that LateUpdate advances and
 * removes.
 */
#include "game/ui/widgets/buttons/DimButton.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"

namespace game {

using State = engine::Selectable::State;

void DimButton::Awake() {
  BaseButton::Awake();
  // Texts are gathered once, so a text added to the button later is not tinted.
  for (engine::Text* text : gameObject()->GetComponentsInChildren<engine::Text>(true)) {
    _texts.emplace_back(text);
    _originalTextColors.push_back(text->color());
  }
  for (const auto& image : dimImages) {
    if (engine::Image* graphic = image.Get()) {
      _additionalGraphics.emplace_back(graphic);
      _originalGraphicsColors.push_back(graphic->color());
    }
  }
  normalColor = NormalDimColor;
  highlightedColor = HighlightedColor;
  pressedColor = PressedColor;
  selectedColor = SelectedBright;
  disabledColor = DisabledColor;
  SetSelectedVisual(_isOn, true);
}

engine::Color DimButton::TintFor(State state) const {
  // The forced look also hides hover and press changes: Pressed gives 1.0 here instead of 0.9,
  // while Disabled still gives 0.6.
  if (_forceSelectedVisual && state != State::Disabled) return SelectedBright;
  switch (state) {
    case State::Highlighted: return HighlightedColor;
    case State::Pressed: return PressedColor;
    case State::Selected: return SelectedBright;
    case State::Disabled: return DisabledColor;
    default: return NormalDimColor;
  }
}

void DimButton::SetSelectedVisual(bool selected, bool instant) {
  _forceSelectedVisual = selected;
  ApplyColors(selected ? SelectedBright : NormalDimColor, instant || colorFadeDuration <= 0.0f);
}

void DimButton::OnPointerClick(engine::PointerEventData& e) {
  // Read before the base call, because a click listener may disable, hide or destroy the button. A
  // click accepted while it was interactable still flips the state, unless the button is
  // destroyed.
  const bool wasInteractable = IsInteractable() && gameObject()->activeInHierarchy();
  BaseButton::OnPointerClick(e);
  if (!wasInteractable || IsDestroyed()) return;
  _isOn = !_isOn;
  SetSelectedVisual(_isOn, false);
}

void DimButton::ApplyColors(engine::Color tint, bool instant) {
  auto apply = [&](engine::Graphic* graphic, const engine::Color& original) {
    // For example, the normal tint of 0.4 on a text with alpha 0.5 gives 0.4, 0.4, 0.4, 0.5.
    const engine::Color target{tint.r, tint.g, tint.b, original.a};
    if (instant) {
      graphic->SetColor(target);
    } else {
      // Starts from the colour shown now, so a change in mid-fade does not jump. An older fade of
      // the same graphic stays queued, but the newer one comes later in the list and its colour is
      // written last in the frame.
      _fades.push_back({graphic, graphic->color(), target, 0.0f});
    }
  };
  for (size_t i = 0; i < _texts.size(); ++i) {
    if (engine::Text* text = _texts[i].Get()) apply(text, _originalTextColors[i]);
  }
  for (size_t i = 0; i < _additionalGraphics.size(); ++i) {
    if (engine::Graphic* graphic = _additionalGraphics[i].Get()) apply(graphic, _originalGraphicsColors[i]);
  }
}

void DimButton::DoStateTransition(State state, bool instant) {
  BaseButton::DoStateTransition(state, instant);
  ApplyColors(TintFor(state), instant || colorFadeDuration <= 0.0f);
}

void DimButton::LateUpdate() {
  if (_fades.empty()) return;
  const float dt = engine::Time::unscaledDeltaTime();
  for (auto& fade : _fades) {
    engine::Graphic* graphic = fade.graphic.Get();
    if (graphic == nullptr) continue;
    fade.elapsed += dt;
    if (fade.elapsed >= colorFadeDuration) {
      graphic->SetColor(fade.to);
      continue;
    }
    // The check above has already ended the fade if the duration is zero or less, so the divisor
    // is positive. With 0.03 of 0.12 seconds elapsed t is 0.25, and a channel going from 1.0 to
    // 0.4 shows 0.85.
    const float t = std::clamp(fade.elapsed / colorFadeDuration, 0.0f, 1.0f);
    graphic->SetColor(fade.from + (fade.to - fade.from) * t);
  }
  _fades.erase(std::remove_if(_fades.begin(), _fades.end(),
                              [this](const Fade& f) { return !f.graphic || f.elapsed >= colorFadeDuration; }),
               _fades.end());
}

}  // namespace game
