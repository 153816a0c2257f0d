/*
 * Scales the finger picture in answer to animation events, with at most one tween held at a time.
 */
#include "game/progress/tutorial/TutorialFingerTap.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void TutorialFingerTap::Awake() {
  BindAnimationEvent(PRESS_EVENT, [this](const engine::AnimationEvent&) { ScaleTo(PRESSED_SCALE); });
  BindAnimationEvent(RELEASE_EVENT, [this](const engine::AnimationEvent&) { ScaleTo(1.0f); });
}

void TutorialFingerTap::ScaleTo(float scale) {
  // A release can arrive before the press has finished; without this, two tweens would pull the
  // scale in different directions.
  if (_press) _press->Kill();
  _press = engine::Tweens::Scale(transform(), scale, PRESS_DURATION);
  _press->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
  engine::Tweens::Link(*_press, this);
}

void TutorialFingerTap::OnDisable() {
  if (_press) _press->Kill();
  _press.reset();
  transform()->SetLocalScale({1.0f, 1.0f});
}

}  // namespace game
