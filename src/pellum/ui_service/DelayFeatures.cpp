/*
 * Holds a presenter's opening or closing back through a task that completes when a delay ends.
 * Each step stores a new completion source and starts RunDelayAsync, which runs the started hook,
 * waits, runs the completed hook and sets the result.
 */
#include "pellum/ui_service/DelayFeatures.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"

namespace pellum {

engine::Task<> DelayFeatureBase::OpenTransitionTask() const {
  return _openTransitionCompletion ? _openTransitionCompletion->GetTask() : engine::Task<>();
}

engine::Task<> DelayFeatureBase::CloseTransitionTask() const {
  return _closeTransitionCompletion ? _closeTransitionCompletion->GetTask() : engine::Task<>();
}

void DelayFeatureBase::OnPresenterOpened() {
  if (!HasOpenTransition()) return;
  engine::TaskCompletionSource<> completion;
  // The coroutine gets its own copy, so a later opening that replaces this member does not change
  // which source the running delay completes.
  _openTransitionCompletion = completion;
  RunDelayAsync(true, completion).Forget();
}

void DelayFeatureBase::OnPresenterClosing() {
  UiPresenter* presenter = Presenter();
  if (!HasCloseTransition() || presenter == nullptr || presenter->gameObject() == nullptr) return;
  engine::TaskCompletionSource<> completion;
  _closeTransitionCompletion = completion;
  RunDelayAsync(false, completion).Forget();
}

engine::Task<> DelayFeatureBase::RunDelayAsync(bool opening, engine::TaskCompletionSource<> completion) {
  opening ? OnOpenStarted() : OnCloseStarted();
  const float seconds = opening ? OpenDelayInSeconds() : CloseDelayInSeconds();
  // Rounded to whole milliseconds: 0.3 s waits 300.
  co_await engine::Delay(static_cast<int32_t>(std::lround(seconds * 1000.0f)), engine::DelayType::Scaled);
  if (!IsDestroyed() && gameObject() != nullptr && !gameObject()->IsDestroyed()) {
    opening ? OnOpenedCompleted() : OnClosedCompleted();
  }
  // Reached even when the object went away during the wait, so whoever awaits the task is
  // released.
  completion.TrySetResult();
}

void AnimationDelayFeature::Awake() {
  if (!_animation) _animation.Reset(GetComponent<engine::Animation>());
}

void AnimationDelayFeature::PlayClip(const std::shared_ptr<const engine::AnimationClip>& clip) {
  engine::Animation* player = _animation.Get();
  // Without a player nothing is played, yet the delay still lasts the clip's length.
  if (player == nullptr || !clip) return;
  player->SetClip(clip);
  player->Play();
}

}  // namespace pellum
