/*
 * Plays an element's show and hide as tween sequences and keeps the running one in _sequence. The
 * animated entry points go through NewSequence, which resolves the targets, kills the previous
 * sequence and stores the new one, while the immediate variants kill and then write the end values
 * directly. After its await, each coroutine checks that the component still exists and clears
 * _sequence only if no newer animation has replaced it. Activation and animation are linked both
 * ways: enabling the element starts a show, and a show may itself activate the element, with
 * _activating breaking that circle.
 */
#include "game/ui/widgets/animation/PopupAnimationBTTComponent.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void PopupAnimationBTTComponent::Awake() { Resolve(); }

// Also run by every operation, since one may be called before the element was ever active.
void PopupAnimationBTTComponent::Resolve() {
  if (!_canvasGroup.Get()) {
    engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
    // A missing CanvasGroup is added, but a missing RectTransform below is not, so the scale steps
    // test rect for null.
    _canvasGroup = group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
  }
  if (!_rectTransform.Get()) _rectTransform = gameObject()->GetComponent<engine::RectTransform>();
}

void PopupAnimationBTTComponent::OnEnable() {
  // OnEnable cannot await, so the task is detached with Forget. When ShowAsync or ShowImmediate is
  // what activated the element, the flag is set and the show already under way is left alone.
  if (!_activating) ShowAsync().Forget();
}

void PopupAnimationBTTComponent::OnDestroy() {
  KillAnimation();
  if (engine::CanvasGroup* group = _canvasGroup.Get()) engine::Tweens::Kill(group);
  if (engine::RectTransform* rect = _rectTransform.Get()) engine::Tweens::Kill(rect);
}

void PopupAnimationBTTComponent::KillAnimation() {
  // The handle is moved out before Kill, so anything that runs during Kill already finds _sequence
  // empty.
  engine::SequencePtr sequence = std::move(_sequence);
  _sequence.reset();
  if (sequence) sequence->Kill();
}

engine::SequencePtr PopupAnimationBTTComponent::NewSequence() {
  Resolve();
  KillAnimation();
  _sequence = engine::Tweens::Sequence();
  if (useUnscaledTime) _sequence->SetUpdate(engine::TweenTime::Unscaled);
  return _sequence;
}

void PopupAnimationBTTComponent::ForgetIfCurrent(const engine::SequencePtr& sequence) {
  // If show A was replaced by hide B, A's coroutine resumes here with A while _sequence holds B,
  // and B must stay tracked so it can still be killed.
  if (_sequence == sequence) _sequence.reset();
}

engine::Task<> PopupAnimationBTTComponent::ShowAsync() {
  engine::SequencePtr sequence = NewSequence();
  if (setActiveOnShow) {
    // The flag must surround SetActive: without it, OnEnable would start a second ShowAsync, whose
    // NewSequence would kill the sequence created above.
    _activating = true;
    gameObject()->SetActive(true);
    _activating = false;
  }
  engine::CanvasGroup* group = _canvasGroup.Get();
  engine::RectTransform* rect = _rectTransform.Get();
  const bool scale = rect != nullptr && animateScaleOnShow;
  // The start values are written before the tweens are added, so both the fade and the scale begin
  // from the hidden look.
  if (group) group->SetAlpha(0.0f);
  if (scale) rect->SetLocalScale(showFromScale);
  if (group) sequence->Append(engine::Tweens::Fade(group, 1.0f, showDuration)->SetEase(showEase));
  if (scale) sequence->Join(engine::Tweens::Scale(rect, showToScale, showDuration)->SetEase(showEase));
  co_await engine::Tweens::WaitForCompletion(sequence);
  // The component may have been destroyed during the wait, so this check has to come before any
  // member is touched.
  if (IsDestroyed()) co_return;
  ForgetIfCurrent(sequence);
}

bool PopupAnimationBTTComponent::CountsAsHidden() {
  Resolve();
  const engine::CanvasGroup* group = _canvasGroup.Get();
  if (group && group->alpha() > 0.0f) return false;
  const engine::RectTransform* rect = _rectTransform.Get();
  if (!animateScaleOnHide || rect == nullptr) return true;
  // Compares squared distance: 1e-10 means within 0.00001 units of hideToScale. An offset of
  // 0.000001 on one axis gives 1e-12 and passes, while 0.001 gives 1e-6 and does not.
  return (rect->localScale() - hideToScale).sqrMagnitude() < 1e-10f;
}

engine::Task<> PopupAnimationBTTComponent::HideAsync() {
  if (CountsAsHidden()) {
    if (setInactiveOnHide) gameObject()->SetActive(false);
    co_return;
  }
  engine::SequencePtr sequence = NewSequence();
  engine::CanvasGroup* group = _canvasGroup.Get();
  engine::RectTransform* rect = _rectTransform.Get();
  if (group) {
    sequence->Append(engine::Tweens::Fade(group, 0.0f, hideDuration)->SetEase(hideEase));
  } else {
    // With no group to fade, an empty interval keeps the hide lasting hideDuration.
    sequence->AppendInterval(hideDuration);
  }
  if (rect && animateScaleOnHide)
    sequence->Join(engine::Tweens::Scale(rect, hideToScale, hideDuration)->SetEase(hideEase));
  co_await engine::Tweens::WaitForCompletion(sequence);
  if (IsDestroyed()) co_return;
  ForgetIfCurrent(sequence);
  // The local handle is still valid after _sequence was cleared. A hide stopped by a newer show
  // also resumes here, and the IsComplete test keeps it from deactivating the element being shown.
  if (sequence->IsComplete() && setInactiveOnHide) gameObject()->SetActive(false);
}

void PopupAnimationBTTComponent::ShowImmediate() {
  Resolve();
  // Stopping first matters, since a sequence still running would overwrite the values set below.
  KillAnimation();
  if (setActiveOnShow) {
    _activating = true;
    gameObject()->SetActive(true);
    _activating = false;
  }
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1.0f);
  if (engine::RectTransform* rect = _rectTransform.Get(); rect && animateScaleOnShow) rect->SetLocalScale(showToScale);
}

void PopupAnimationBTTComponent::HideImmediate() {
  Resolve();
  KillAnimation();
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
  if (engine::RectTransform* rect = _rectTransform.Get(); rect && animateScaleOnHide) rect->SetLocalScale(hideToScale);
  if (setInactiveOnHide) gameObject()->SetActive(false);
}

}  // namespace game
