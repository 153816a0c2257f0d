/*
 * Drives two self-running effects: a looping scale sequence, and a coroutine that swaps sprites on
 * an image. Both can start on enable and stop on disable. The pulse is controlled through its
 * sequence handle, the flipbook through a cancellation token that is replaced on each Play and
 * ends the coroutine at its next wait.
 */
#include "game/ui/widgets/animation/PulseAndFlipbook.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"

namespace game {

// ---- pulse ----

engine::Transform* PulseAnimationComponent::Target() const { return target ? target.Get() : transform(); }

void PulseAnimationComponent::Stop() {
  if (_seq && _seq->IsActive()) _seq->Kill();
  _seq.reset();
}

void PulseAnimationComponent::Play() {
  engine::Transform* t = Target();
  if (t == nullptr) return;
  Stop();
  _restingScale = t->localScale();
  _hasRestingScale = true;
  const engine::Vector2 rest = _restingScale;
  _seq = engine::Tweens::Sequence();
  // With a resting scale of 2 and the default multiplier of 1.05, the target grows to 2.1 and then
  // returns to 2.
  _seq->Append(engine::Tweens::Scale(t, rest * scaleUpMultiplier, upDuration)->SetEase(upEase));
  _seq->Append(engine::Tweens::Scale(t, rest, downDuration)->SetEase(downEase));
  // The tween library takes -1 as endless, so a loopCount of 0 or less is mapped to it.
  _seq->SetLoops(loopCount < 1 ? -1 : loopCount, engine::LoopType::Restart);
  _seq->SetUpdate(useUnscaledTime ? engine::TweenTime::Unscaled : engine::TweenTime::Scaled);
  engine::Tweens::Link(*_seq, this);
}

void PulseAnimationComponent::StopAndReset() {
  Stop();
  // Until Play has recorded a scale there is nothing to restore, and the target keeps the scale it
  // has.
  if (engine::Transform* t = Target(); t != nullptr && _hasRestingScale) t->SetLocalScale(_restingScale);
}

void PulseAnimationComponent::OnEnable() {
  if (playOnEnable) Play();
}

void PulseAnimationComponent::OnDisable() {
  Stop();
  if (resetScaleOnDisable) {
    if (engine::Transform* t = Target(); t != nullptr && _hasRestingScale) t->SetLocalScale(_restingScale);
  }
}

void PulseAnimationComponent::OnDestroy() {
  Stop();
  if (engine::Transform* t = Target()) engine::Tweens::Kill(t);
}

// ---- flipbook ----

std::vector<int32_t> UISpriteFlipbook::SetOrder(PlayPattern pattern, int32_t count, bool repeatEdges) {
  std::vector<int32_t> order;
  for (int32_t i = 0; i < count; ++i) order.push_back(i);
  if (pattern == PlayPattern::PingPongSets) {
    // A negative index marks a pause; RunAsync tests for it before using the index on the sprite
    // list.
    order.push_back(-1);  // the pause between the halves
    if (repeatEdges) {
      for (int32_t i = count - 1; i >= 0; --i) order.push_back(i);
    } else {
      // Leaves out both end frames so they are not shown twice in a row. For three frames this
      // gives 0, 1, 2, pause, 1, while repeating the edges gives 0, 1, 2, pause, 2, 1, 0.
      for (int32_t i = count - 2; i >= 1; --i) order.push_back(i);
    }
  }
  return order;
}

void UISpriteFlipbook::Awake() {
  if (!target) target.Reset(GetComponent<engine::Image>());
}

void UISpriteFlipbook::OnEnable() {
  if (playOnEnable) Play();
}

void UISpriteFlipbook::OnDisable() { Stop(); }

void UISpriteFlipbook::Play() {
  // RunAsync relies on this check: it takes the first frame at once, and an empty order would make
  // its loop spin without ever waiting.
  if (!target || frames.empty()) return;
  Stop();
  _cts = std::make_unique<engine::CancellationTokenSource>();
  RunAsync(_cts->Token()).Forget();
}

void UISpriteFlipbook::Stop() {
  if (!_cts) return;
  _cts->Cancel();
  _cts.reset();
}

engine::Task<> UISpriteFlipbook::RunAsync(engine::CancellationToken token) {
  // At 12 fps a frame lasts 83 ms. The floor of 1 fps also covers a value written straight to the
  // public field, and keeps the division away from zero.
  const int32_t frameMs = static_cast<int32_t>(std::lround(1000.0 / std::max(1.0f, fps)));
  const int32_t pauseMs = delayAfterSetSeconds > 0.0f ? static_cast<int32_t>(std::lround(delayAfterSetSeconds * 1000.0f)) : 0;
  const engine::DelayType clock = useUnscaledTime ? engine::DelayType::Unscaled : engine::DelayType::Scaled;
  // Frames, order and timings are fixed here for the whole run, so the indices stay valid if
  // SetFrames is called during a wait.
  const std::vector<std::shared_ptr<const engine::Sprite>> shown = frames;
  const std::vector<int32_t> order = SetOrder(pattern, static_cast<int32_t>(shown.size()), pingPongRepeatEdges);
  if (engine::Image* image = target.Get()) image->SetSprite(shown.front());
  while (!token.IsCancellationRequested()) {
    for (int32_t index : order) {
      if (index < 0) {
        // The wrapped delay yields true when it was cancelled, which ends the run without an
        // exception.
        if (pauseMs > 0 && co_await engine::SuppressCancellationThrow(engine::Delay(pauseMs, clock, token))) co_return;
        continue;
      }
      // Fetched again for each frame, as the image may have been destroyed during the last delay.
      engine::Image* image = target.Get();
      if (image == nullptr) co_return;
      image->SetSprite(shown[static_cast<size_t>(index)]);
      if (co_await engine::SuppressCancellationThrow(engine::Delay(frameMs, clock, token))) co_return;
    }
    if (pauseMs > 0 && co_await engine::SuppressCancellationThrow(engine::Delay(pauseMs, clock, token))) co_return;
  }
}

}  // namespace game
