/*
 * Turns pointer events into scale tweens on the element. Awake records the resting scale; a press
 * plays towards a fraction of it and a release plays back to it, so repeated taps do not drift.
 * One sequence is held at a time, and _isPressed pairs a release with its press.
 */
#include "game/ui/widgets/buttons/TouchButtonScale.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void TouchButtonScale::Awake() {
  _originalScale = transform()->localScale();
  if (!_button) _button = gameObject()->GetComponent<engine::Button>();
}

void TouchButtonScale::SetAnimationSettings(float pressedScale, float duration, engine::Ease pressEase,
                                            engine::Ease releaseEase) {
  _pressedScale = pressedScale;
  _animationDuration = duration;
  _pressEase = pressEase;
  _releaseEase = releaseEase;
}

void TouchButtonScale::Play(engine::Vector2 scale, float duration, engine::Ease ease) {
  // The running tween is stopped first, or two would write the scale at once.
  if (_scaleSequence) _scaleSequence->Kill(false);
  _scaleSequence = engine::Tweens::Sequence();
  auto tween = engine::Tweens::Scale(transform(), scale, duration);
  tween->SetEase(ease);
  _scaleSequence->Append(tween);
  _scaleSequence->SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*_scaleSequence, this);
}

void TouchButtonScale::OnPointerDown(engine::PointerEventData&) {
  engine::Button* button = _button.Get();
  if (button == nullptr || !button->IsInteractable() || !button->isActiveAndEnabled()) return;
  _isPressed = true;
  Play(_originalScale * _pressedScale, _animationDuration, _pressEase);
}

void TouchButtonScale::Release() {
  // Up and exit can both follow one press; the second finds the flag cleared.
  if (!_isPressed) return;
  _isPressed = false;
  // Slower than the press: a duration of 0.1 gives 0.15.
  Play(_originalScale, _animationDuration * 1.5f, _releaseEase);
}

void TouchButtonScale::OnPointerUp(engine::PointerEventData&) { Release(); }
void TouchButtonScale::OnPointerExit(engine::PointerEventData&) { Release(); }

void TouchButtonScale::ResetScale() {
  if (_scaleSequence) _scaleSequence->Kill(false);
  _scaleSequence.reset();
  transform()->SetLocalScale(_originalScale);
  _isPressed = false;
}

void TouchButtonScale::OnDestroy() {
  if (_scaleSequence) _scaleSequence->Kill(false);
  _scaleSequence.reset();
}

}  // namespace game
