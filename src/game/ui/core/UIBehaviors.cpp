/*
 * Turns effect definitions into tweens on a target. Factories copy their settings into fresh
 * behaviours; BehaviorExecute clears the old handlers, sets the start value and starts the tween,
 * and the caller then attaches its handler with OnComplete. When the tween ends, CompletionFor
 * runs the handlers before it turns off or destroys the target.
 */
#include "game/ui/core/UIBehaviors.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

BehaviorBase& BehaviorBase::OnComplete(const BehaviorCallback& callback) {
  // Handlers are compared as shared pointers, so two made from the same function by separate
  // MakeBehaviorCallback calls count as different.
  std::erase(Action, callback);
  if (callback) Action.push_back(callback);
  return *this;
}

void BehaviorBase::RunCompletion() {
  // The handlers are moved out before they run, because one may replay this behaviour, which
  // clears and refills Action. Handlers added that way wait for the new play.
  auto handlers = std::move(Action);
  Action.clear();
  for (const auto& handler : handlers)
    if (handler && *handler) (*handler)();
}

std::function<void()> BehaviorBase::CompletionFor(engine::GameObject* target, bool turnOff, bool destroy) {
  // The tween is held by the behaviour, so a strong pointer here would form a cycle. The behaviour
  // must be owned by a shared_ptr, or the weak pointer is empty and no handler runs. The target is
  // still switched off or destroyed when the behaviour is gone.
  std::weak_ptr<BehaviorBase> weak = weak_from_this();
  engine::Ref<engine::GameObject> targetRef(target);
  return [weak, targetRef, turnOff, destroy] {
    if (auto self = weak.lock()) self->RunCompletion();
    if (engine::GameObject* go = targetRef.Get()) {
      if (turnOff) go->SetActive(false);
      if (destroy) engine::Object::Destroy(go);
    }
  };
}


BehaviorBase& FadeTo::BehaviorExecute(engine::Transform* target, float duration) {
  BeginPlay();
  engine::GameObject* go = target != nullptr ? target->gameObject() : nullptr;
  // Components are looked up only while none is held, so a later play keeps fading the one found
  // first. A canvas group takes precedence over an image.
  if (!canvasGroup && go != nullptr) canvasGroup.Reset(go->GetComponent<engine::CanvasGroup>());
  if (!image && go != nullptr) image.Reset(go->GetComponent<engine::Image>());

  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    if (!ignoreStartValue) group->SetAlpha(startAlpha);
    if (tween) tween->Kill(false);
    tween = engine::Tweens::Fade(group, endAlpha, duration);
  } else if (engine::Image* img = image.Get()) {
    if (!ignoreStartValue) img->SetColor(img->color().WithAlpha(startAlpha));
    if (tween) tween->Kill(false);
    tween = engine::Tweens::Fade(img, endAlpha, duration);
  } else {
    // Nothing to fade: the behaviour does not complete, and its chain ends here, silently.
    return *this;
  }
  tween->SetEase(ease).OnComplete(CompletionFor(go, turnOff, destroy));
  return *this;
}

// With current (10, 20), start (0, 0), end (100, 50) and freezeY, the result is (0, 20) to (100,
// 20).
std::pair<engine::Vector2, engine::Vector2> TransformBehavior::Range(engine::Vector2 current, engine::Vector2 start,
                                                                     engine::Vector2 end) const {
  return {{freezeX ? current.x : start.x, freezeY ? current.y : start.y},
          {freezeX ? current.x : end.x, freezeY ? current.y : end.y}};
}

void TransformBehavior::Play(engine::TweenPtr next, engine::Transform* target) {
  if (tween) tween->Kill(false);
  tween = std::move(next);
  tween->SetEase(ease).OnComplete(CompletionFor(target->gameObject(), turnOff, false));
}

BehaviorBase& MoveTo::BehaviorExecute(engine::Transform* target, float duration) {
  BeginPlay();
  // Without a target no tween starts, so handlers attached to this play do not run.
  if (target == nullptr) return *this;
  const engine::Vector2 current = target->localPosition();
  auto [start, end] = Range(current, startPos, endPos);
  if (ignoreStartValue) {
    // The position of the first such play is remembered and starts every later one. A slide from
    // (0, -50) to (0, 0) therefore repeats in full instead of starting where it ended.
    if (!originalPosition) originalPosition = current;
    start = *originalPosition;
  }
  target->SetLocalPosition(start);
  auto* rect = dynamic_cast<engine::RectTransform*>(target);
  Play(rect != nullptr ? engine::Tweens::AnchorPos(rect, end, duration) : engine::Tweens::LocalMove(target, end, duration),
       target);
  return *this;
}

BehaviorBase& ScaleTo::BehaviorExecute(engine::Transform* target, float duration) {
  BeginPlay();
  if (target == nullptr) return *this;
  const engine::Vector2 current = target->localScale();
  auto [start, end] = Range(current, startScale, endScale);
  // Unlike the move, this reads the current scale at each play, so a replay continues from
  // wherever the last one left the target.
  if (ignoreStartValue) start = current;
  target->SetLocalScale(start);
  Play(engine::Tweens::Scale(target, end, duration), target);
  return *this;
}

std::shared_ptr<BehaviorBase> FadeToFactory::CreateBehaviorEffects() const {
  auto b = std::make_shared<FadeTo>();
  b->startAlpha = startAlpha;
  b->endAlpha = endAlpha;
  b->ease = ease;
  b->ignoreStartValue = ignoreStartValue;
  b->turnOff = turnOffOnEnd;
  // Despite its name, turnOffOnDestroy makes the target's object be destroyed at the end of the
  // fade.
  b->destroy = turnOffOnDestroy;
  return b;
}

void TransformBehaviorFactory::CopyTo(TransformBehavior& behavior) const {
  behavior.ease = Ease;
  behavior.freezeX = FreezeX;
  behavior.freezeY = FreezeY;
  behavior.ignoreStartValue = IgnoreStartValue;
  behavior.turnOff = turnOffOnEnd;
}

std::shared_ptr<BehaviorBase> MoveToFactory::CreateBehaviorEffects() const {
  // A new instance per call keeps the remembered position and the tween apart for screens that
  // share one asset.
  auto b = std::make_shared<MoveTo>();
  CopyTo(*b);
  b->startPos = StartPos;
  b->endPos = EndPos;
  return b;
}

// Scales left unset are one on both axes, so such an asset holds the target at normal size.
std::shared_ptr<BehaviorBase> ScaleToFactory::CreateBehaviorEffects() const {
  auto b = std::make_shared<ScaleTo>();
  CopyTo(*b);
  b->startScale = StartScale;
  b->endScale = EndScale;
  return b;
}

}  // namespace game
