/*
 * Plays skin clips on an animator, either once on request or from a coroutine that loops by
 * itself. A currency type is resolved through the skin manager to the first row of its group, and
 * that row's clip goes to ApplyHeroSkin, which the loop calls as well. Starting, retargeting,
 * disabling and destroying all go through StopRandomCycle, so an old loop is cancelled before a
 * new one begins. The loop and the stop both write the transform's scale and rely on the resting
 * value that Awake stores.
 */
#include "game/ui/widgets/items/UIHeroSkinDisplay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Random.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/LinqExtension.h"
#include "game/meta/skins/SkinManager.h"

namespace game {

namespace {

// A stopped cycle's source is let go one frame after it was cancelled.
engine::Task<> DisposeHeroSkinCycleSourceLater(engine::CancellationTokenSource source) {
  co_await engine::NextFrame();
  source.Dispose();
}

}  // namespace

engine::Animator* UIHeroSkinDisplay::FindAnimator() {
  // The search includes inactive children, and it is repeated on later calls for as long as it
  // finds nothing.
  if (_animator.Get() == nullptr) _animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  return _animator.Get();
}

SkinManager* UIHeroSkinDisplay::Skins() {
  if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
  return _skinManager;
}

void UIHeroSkinDisplay::TurnOffSkinVfx(engine::GameObject& root, const std::vector<std::string>& tokens) {
  // An empty token is found in every name, so using one would turn off the whole tree, figure
  // included. With only empty tokens the walk is skipped.
  bool anyToken = false;
  for (const std::string& token : tokens) anyToken = anyToken || !token.empty();
  if (!anyToken) return;
  std::vector<engine::Transform*> pending{root.transform()};
  while (!pending.empty()) {
    engine::Transform* node = pending.back();
    pending.pop_back();
    // Children are queued whether or not this node matches, so a matching object below another
    // match is also turned off itself and stays off if its parent is activated later.
    for (int32_t i = 0; i < node->childCount(); ++i) pending.push_back(node->GetChild(i));
    const std::string& name = node->gameObject()->name();
    for (const std::string& token : tokens)
      if (!token.empty() && name.find(token) != std::string::npos) {
        node->gameObject()->SetActive(false);
        break;
      }
  }
}

void UIHeroSkinDisplay::ResetSkinVfx() { TurnOffSkinVfx(*gameObject(), _skinVfxNameTokens); }

void UIHeroSkinDisplay::RebindAnimator(engine::Animator& animator) {
  // The local handle keeps the controller while the animator has none. The effects are turned off
  // in that gap, before the controller returns, and callers start a state afterwards.
  auto controller = animator.runtimeAnimatorController();
  animator.SetRuntimeAnimatorController(nullptr);
  ResetSkinVfx();
  animator.SetRuntimeAnimatorController(std::move(controller));
}

void UIHeroSkinDisplay::ApplyHeroSkin(const std::optional<engine::AnimationClip>& clip) {
  engine::Animator* animator = FindAnimator();
  if (animator == nullptr) return;
  RebindAnimator(*animator);
  if (clip) animator->Play(clip->name, 0, 0.0f);
  else if (!_fallbackClipName.empty()) animator->Play(_fallbackClipName, 0, 0.0f);
  // A step of zero time applies the first pose now, without moving the clip forward.
  animator->Advance(0.0f);
}

void UIHeroSkinDisplay::ApplyWeaponSprite(engine::Image* image, std::shared_ptr<const engine::Sprite> sprite,
                                          std::shared_ptr<const engine::Sprite> fallback) {
  if (image == nullptr) return;
  image->SetSprite(sprite != nullptr ? std::move(sprite) : std::move(fallback));
}

void UIHeroSkinDisplay::SetTargetSkin(ECurrencyType type) {
  // Stopping first also restores the scale, so the fixed skin does not appear half shrunk from a
  // running transition.
  StopRandomCycle();
  _targetSkinType = type;
  if (static_cast<int>(type) != -1) ApplyTargetSkin();
}

void UIHeroSkinDisplay::ApplyTargetSkin() {
  SkinManager* skins = Skins();
  if (skins == nullptr) return;
  auto group = skins->GetSkinGroupByCurrencyType(_targetSkinType);
  // An unknown type or an empty group leaves the figure as it is.
  if (!group || group->empty() || group->front() == nullptr) return;
  ApplyHeroSkin(group->front()->SkinAnimationClip());
}

void UIHeroSkinDisplay::SetSkinPool(const std::vector<ECurrencyType>& pool) {
  StopRandomCycle();
  _skinPool = pool;
  if (_useRandomCycle && !_skinPool.empty()) StartRandomCycle(ResolveSkinPool());
}

std::vector<SkinRow> UIHeroSkinDisplay::ResolveSkinPool() {
  std::vector<SkinRow> resolved;
  SkinManager* skins = Skins();
  if (skins == nullptr) return resolved;
  for (ECurrencyType type : _skinPool) {
    if (static_cast<int>(type) == -1) continue;
    auto group = skins->GetSkinGroupByCurrencyType(type);
    // Only the first row of a group is looked at: if that is not a hero skin, the whole group is
    // left out, whatever follows it.
    if (!group || group->empty() || group->front() == nullptr || !group->front()->IsHeroSkin()) continue;
    resolved.push_back(group->front());
  }
  // The order is drawn once per call; a cycle then repeats that same order on every round.
  LinqExtension::ShuffleEx(resolved, _random != nullptr ? *_random : engine::Random::Shared());
  return resolved;
}

void UIHeroSkinDisplay::StartRandomCycle(std::vector<SkinRow> skins) {
  StopRandomCycle();
  if (skins.empty()) return;
  _cycleCts.emplace();
  // An interval of 0.1 becomes 0.5. The loop gets the value as a copy, so a later change of
  // _cycleInterval counts only from the next start.
  const float interval = std::max(_cycleInterval, MIN_CYCLE_INTERVAL);
  RunRandomCycleAsync(std::move(skins), interval, _cycleCts->Token()).Forget();
}

engine::Task<> UIHeroSkinDisplay::RunRandomCycleAsync(std::vector<SkinRow> skins, float interval,
                                                      engine::CancellationToken token) {
  // The coroutine can outlive the component, so self is tested after each transition before a
  // member is touched again.
  engine::Ref<UIHeroSkinDisplay> self(this);
  // Both transitions end with the figure.
  const auto alive = [self] { return static_cast<bool>(self); };
  const auto pauseMs = static_cast<int32_t>(std::lround(static_cast<double>(interval) * 1000.0));
  size_t index = 0;
  while (self && !token.IsCancellationRequested()) {
    SkinRow skin = skins[index];
    engine::TweenPtr shrink = engine::Tweens::Scale(transform(), 0.0f, SKIN_TRANSITION_DURATION);
    shrink->SetEase(engine::Ease::InBack).SetLink(alive);
    co_await engine::Tweens::WaitForCompletion(shrink);
    // Without this check, a cycle stopped during the shrink could still replace the skin that
    // SetTargetSkin has just applied.
    if (!self || token.IsCancellationRequested()) co_return;
    // The swap happens at scale zero, where it cannot be seen. A null row plays the fallback clip.
    ApplyHeroSkin(skin != nullptr ? skin->SkinAnimationClip() : std::optional<engine::AnimationClip>{});
    engine::TweenPtr grow = engine::Tweens::Scale(transform(), _originalScale, SKIN_TRANSITION_DURATION);
    grow->SetEase(engine::Ease::OutBack).SetLink(alive);
    co_await engine::Tweens::WaitForCompletion(grow);
    if (!self || token.IsCancellationRequested()) co_return;
    // Three skins run 0, 1, 2, 0. A single skin stays at index 0 and still shrinks and grows each
    // round.
    index = (index + 1) % skins.size();
    // Cancelling the pause comes back as true instead of an exception, so a stop ends the loop
    // quietly.
    const bool canceled = co_await engine::SuppressCancellationThrow(engine::Delay(pauseMs, engine::DelayType::Scaled, token));
    if (canceled) co_return;
  }
}

void UIHeroSkinDisplay::StopRandomCycle() {
  if (_cycleCts) {
    // The member is emptied before Cancel, so code that the cancellation wakes at once already
    // finds IsCycling false. The copy goes on to the delayed disposal.
    engine::CancellationTokenSource source = *_cycleCts;
    _cycleCts.reset();
    source.Cancel();
    DisposeHeroSkinCycleSourceLater(std::move(source)).Forget();
  }
  // Runs even when no cycle is active. The tweens must be killed before the scale is written, or
  // one still running would overwrite it.
  engine::Tweens::Kill(transform());
  transform()->SetLocalScale(_originalScale);
}

// Taken once: a scale given to this transform later is replaced by this one at the next stop.
void UIHeroSkinDisplay::Awake() { _originalScale = transform()->localScale(); }

void UIHeroSkinDisplay::OnEnable() {
  engine::Animator* animator = FindAnimator();
  ResetSkinVfx();
  if (animator != nullptr) {
    RebindAnimator(*animator);
    if (!_fallbackClipName.empty()) animator->Play(_fallbackClipName, 0, 0.0f);
    animator->Advance(0.0f);
  }
  // A fixed skin takes precedence over the pool. Otherwise the pool is resolved again, so each
  // showing gets a fresh shuffle.
  if (static_cast<int>(_targetSkinType) != -1) ApplyTargetSkin();
  else if (_useRandomCycle && !_skinPool.empty()) StartRandomCycle(ResolveSkinPool());
}

void UIHeroSkinDisplay::OnDisable() { StopRandomCycle(); }

void UIHeroSkinDisplay::OnDestroy() {
  StopRandomCycle();
  _skinManager = nullptr;
}

}  // namespace game
