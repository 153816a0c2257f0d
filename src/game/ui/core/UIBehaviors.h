#pragma once
// Data-driven screen effects: a behaviour (fade, move or scale) made from a behaviour definition
// asset and played on a target over a duration. UIAnimation chains them per occasion.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

using BehaviorCallback = std::shared_ptr<const std::function<void()>>;

inline BehaviorCallback MakeBehaviorCallback(std::function<void()> fn) {
  return std::make_shared<const std::function<void()>>(std::move(fn));
}

class BehaviorBase : public std::enable_shared_from_this<BehaviorBase> {
 public:
  virtual ~BehaviorBase() = default;

  // The completion handlers of the current play. A new play supersedes the handlers of an
  // earlier one that has not completed, and each handler runs once, so a completed effect
  // advances only the chain of the play that registered it.
  std::vector<BehaviorCallback> Action;

  virtual BehaviorBase& BehaviorExecute(engine::Transform* target, float duration) = 0;
  // Removes an equal handler, then adds callback.
  BehaviorBase& OnComplete(const BehaviorCallback& callback);

 protected:
  // Called by BehaviorExecute before it starts the new play.
  void BeginPlay() { Action.clear(); }
  void RunCompletion();
  // The tween's completion: the handlers, then the target's object is deactivated (turnOff)
  // and destroyed (destroy). Holds the behaviour weakly.
  std::function<void()> CompletionFor(engine::GameObject* target, bool turnOff, bool destroy);
};

class FadeTo final : public BehaviorBase {
 public:
  float startAlpha = 0.0f;
  float endAlpha = 1.0f;
  engine::Ease ease = engine::Ease::Linear;
  engine::TweenPtr tween;
  bool ignoreStartValue = false;
  bool turnOff = false;
  bool destroy = false;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> image;

  BehaviorBase& BehaviorExecute(engine::Transform* target, float duration) override;
};

// What the move and the scale share: the ease, the axes held at their current value, whether
// the start is taken from the target, and whether the target turns off at the end.
class TransformBehavior : public BehaviorBase {
 public:
  engine::Ease ease = engine::Ease::Linear;
  bool freezeX = false;
  bool freezeY = false;
  bool ignoreStartValue = false;
  bool turnOff = false;
  engine::TweenPtr tween;

 protected:
  // The start and end of a play from the configured values, with a frozen axis held at current.
  std::pair<engine::Vector2, engine::Vector2> Range(engine::Vector2 current, engine::Vector2 start,
                                                    engine::Vector2 end) const;
  // Kills the previous play's tween and starts the new one with its ease and completion.
  void Play(engine::TweenPtr next, engine::Transform* target);
};

class MoveTo final : public TransformBehavior {
 public:
  engine::Vector2 startPos{};
  engine::Vector2 endPos{};
  std::optional<engine::Vector2> originalPosition;

  BehaviorBase& BehaviorExecute(engine::Transform* target, float duration) override;
};

class ScaleTo final : public TransformBehavior {
 public:
  engine::Vector2 startScale = engine::Vector2::one();
  engine::Vector2 endScale = engine::Vector2::one();

  BehaviorBase& BehaviorExecute(engine::Transform* target, float duration) override;
};

// Behaviour definition assets: each call makes a new behaviour.
class BehaviorFactory {
 public:
  virtual ~BehaviorFactory() = default;
  virtual std::shared_ptr<BehaviorBase> CreateBehaviorEffects() const = 0;
};

class FadeToFactory final : public BehaviorFactory {
 public:
  float startAlpha = 0.0f;
  float endAlpha = 1.0f;
  engine::Ease ease = engine::Ease::Linear;
  bool ignoreStartValue = false;
  bool turnOffOnEnd = false;
  bool turnOffOnDestroy = false;
  std::shared_ptr<BehaviorBase> CreateBehaviorEffects() const override;
};

class TransformBehaviorFactory : public BehaviorFactory {
 public:
  engine::Ease Ease = engine::Ease::Linear;
  bool FreezeX = false;
  bool FreezeY = false;
  bool IgnoreStartValue = false;
  bool turnOffOnEnd = false;

 protected:
  void CopyTo(TransformBehavior& behavior) const;
};

class MoveToFactory final : public TransformBehaviorFactory {
 public:
  engine::Vector2 StartPos{};
  engine::Vector2 EndPos{};
  std::shared_ptr<BehaviorBase> CreateBehaviorEffects() const override;
};

class ScaleToFactory final : public TransformBehaviorFactory {
 public:
  engine::Vector2 StartScale = engine::Vector2::one();
  engine::Vector2 EndScale = engine::Vector2::one();
  std::shared_ptr<BehaviorBase> CreateBehaviorEffects() const override;
};

// A serialised entry of an effect list, as a template sets it.
struct BehaviorFactoryData {
  float animationDuration = 1.0f;
  std::shared_ptr<const game::BehaviorFactory> BehaviorFactory;
  engine::Ref<engine::GameObject> target;  // none: the animation's own object
};

// The runtime entry built from it on first use.
struct BehaviorData {
  float AnimationDuration = 1.0f;
  std::shared_ptr<BehaviorBase> Behavior;
  engine::Ref<engine::GameObject> Target;
};

}  // namespace game
