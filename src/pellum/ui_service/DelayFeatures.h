#pragma once
// Presenter features that hold an opening or a closing for a delay of game time (frozen while
// the time scale is 0): TimeDelayFeature for fixed delays (0.5 s to open, 0.3 s to close by
// default), AnimationDelayFeature for an intro and an outro clip, each waited for by its length.
// Each delay starts inside the presenter's opened / closing step, so its task exists when the
// presenter collects the transition tasks.

#include <memory>
#include <optional>

#include "engine/object/Ref.h"
#include "engine/render/Animation.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "pellum/ui_service/PresenterFeatureBase.h"

namespace pellum {

// What both delay features share: the two delays and their completion sources.
class DelayFeatureBase : public PresenterFeatureBase, public ITransitionFeature {
 public:
  virtual float OpenDelayInSeconds() const = 0;
  virtual float CloseDelayInSeconds() const = 0;

  engine::Task<> OpenTransitionTask() const override;
  engine::Task<> CloseTransitionTask() const override;

  void OnPresenterOpened() override;
  void OnPresenterClosing() override;

 protected:
  // Whether an opening / closing transition runs at all.
  virtual bool HasOpenTransition() const = 0;
  virtual bool HasCloseTransition() const = 0;
  virtual void OnOpenStarted() {}
  virtual void OnOpenedCompleted() {}
  virtual void OnCloseStarted() {}
  virtual void OnClosedCompleted() {}

 private:
  engine::Task<> RunDelayAsync(bool opening, engine::TaskCompletionSource<> completion);

  std::optional<engine::TaskCompletionSource<>> _openTransitionCompletion;
  std::optional<engine::TaskCompletionSource<>> _closeTransitionCompletion;
};

class TimeDelayFeature : public DelayFeatureBase {
 public:
  float _openDelayInSeconds = 0.5f;
  float _closeDelayInSeconds = 0.3f;

  float OpenDelayInSeconds() const override { return _openDelayInSeconds; }
  float CloseDelayInSeconds() const override { return _closeDelayInSeconds; }

 protected:
  bool HasOpenTransition() const override { return _openDelayInSeconds > 0.0f; }
  bool HasCloseTransition() const override { return _closeDelayInSeconds > 0.0f; }
};

class AnimationDelayFeature : public DelayFeatureBase {
 public:
  // The player; when unset, the one on the same object is taken at creation.
  engine::Ref<engine::Animation> _animation;
  std::shared_ptr<const engine::AnimationClip> _introAnimationClip;
  std::shared_ptr<const engine::AnimationClip> _outroAnimationClip;

  engine::Animation* AnimationComponent() const { return _animation.Get(); }
  const std::shared_ptr<const engine::AnimationClip>& IntroAnimationClip() const { return _introAnimationClip; }
  const std::shared_ptr<const engine::AnimationClip>& OutroAnimationClip() const { return _outroAnimationClip; }
  float OpenDelayInSeconds() const override { return _introAnimationClip ? _introAnimationClip->length : 0.0f; }
  float CloseDelayInSeconds() const override { return _outroAnimationClip ? _outroAnimationClip->length : 0.0f; }

 protected:
  void Awake() override;
  bool HasOpenTransition() const override { return _introAnimationClip != nullptr; }
  bool HasCloseTransition() const override { return _outroAnimationClip != nullptr; }
  void OnOpenStarted() override { PlayClip(_introAnimationClip); }
  void OnCloseStarted() override { PlayClip(_outroAnimationClip); }

 private:
  void PlayClip(const std::shared_ptr<const engine::AnimationClip>& clip);
};

}  // namespace pellum
