/*
 * Plays the draw effect for the best grade among the results, then replaces itself with the reward
 * popup. Opened starts two things that meet in _animationDone: a tween sequence that completes it
 * at the end, and a coroutine that waits for it. Closing early cancels the wait, and the coroutine
 * then ends without showing rewards.
 */
#include "game/meta/relics/ui/RelicGachaPopup.h"

#include <map>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/RewardMap.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

// Returns null for an unlisted grade or an unset effect, so callers check the result before using
// it.
engine::GameObject* RelicGachaPopup::StartEffect(ERelicGrade grade) const {
  switch (grade) {
    case ERelicGrade::Rare: return _rareStartEffect.Get();
    case ERelicGrade::Epic: return _epicStartEffect.Get();
    case ERelicGrade::Legendary: return _legendaryStartEffect.Get();
    case ERelicGrade::Mythic: return _mythicStartEffect.Get();
  }
  return nullptr;
}

engine::GameObject* RelicGachaPopup::RevealEffect(ERelicGrade grade) const {
  switch (grade) {
    case ERelicGrade::Rare: return _rareRevealEffect.Get();
    case ERelicGrade::Epic: return _epicRevealEffect.Get();
    case ERelicGrade::Legendary: return _legendaryRevealEffect.Get();
    case ERelicGrade::Mythic: return _mythicRevealEffect.Get();
  }
  return nullptr;
}

void RelicGachaPopup::DeactivateAllVFX() {
  for (ERelicGrade grade : {ERelicGrade::Rare, ERelicGrade::Epic, ERelicGrade::Legendary, ERelicGrade::Mythic}) {
    if (engine::GameObject* go = StartEffect(grade)) go->SetActive(false);
    if (engine::GameObject* go = RevealEffect(grade)) go->SetActive(false);
  }
}

void RelicGachaPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  const auto* results = param.empty() ? nullptr : std::any_cast<std::vector<RelicGachaResult>>(&param[0]);
  if (results == nullptr || results->empty()) {
    // Without results there is nothing to play, so the popup hides itself before any effect, wait
    // or sequence begins.
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
    return;
  }
  _results = *results;
  _highestGrade.reset();
  // Grades are compared by enum value, and on a tie the first one stays. The list is not empty
  // here, so _highestGrade is set when it is dereferenced below.
  for (const RelicGachaResult& result : _results)
    if (!_highestGrade || static_cast<int32_t>(result.grade) > static_cast<int32_t>(*_highestGrade)) _highestGrade = result.grade;
  DeactivateAllVFX();
  if (engine::GameObject* start = StartEffect(*_highestGrade)) start->SetActive(true);
  // The wait comes first because it creates _animationDone; OnAnimationComplete does nothing when
  // that is missing.
  WaitForAnimationAsync().Forget();
  PlayAnimation();
}

void RelicGachaPopup::PlayAnimation() {
  StopAnimation();
  // The callbacks hold a Ref and not a raw pointer, so one that fires after the popup is gone
  // finds null and does nothing.
  engine::Ref<RelicGachaPopup> self(this);
  _animation = engine::Tweens::Sequence();
  _animation->InsertCallback(_revealSeconds, [self] {
    if (RelicGachaPopup* popup = self.Get()) popup->OnGradeReveal();
  });
  _animation->InsertCallback(_animationSeconds, [self] {
    if (RelicGachaPopup* popup = self.Get()) popup->OnAnimationComplete();
  });
}

void RelicGachaPopup::StopAnimation() {
  if (_animation) {
    _animation->Kill();
    _animation.reset();
  }
}

void RelicGachaPopup::OnGradeReveal() {
  for (ERelicGrade grade : {ERelicGrade::Rare, ERelicGrade::Epic, ERelicGrade::Legendary, ERelicGrade::Mythic})
    if (engine::GameObject* go = StartEffect(grade)) go->SetActive(false);
  if (_highestGrade)
    if (engine::GameObject* reveal = RevealEffect(*_highestGrade)) reveal->SetActive(true);
}

void RelicGachaPopup::OnAnimationComplete() {
  if (_animationDone) _animationDone->TrySetResult();
}

engine::Task<> RelicGachaPopup::WaitForAnimationAsync() {
  _animationDone.emplace();
  // The coroutine waits on its own copy, because Closed resets the member while the wait may still
  // be pending.
  engine::TaskCompletionSource<> done = *_animationDone;
  try {
    co_await done.GetTask();
  } catch (const engine::OperationCanceled&) {
    co_return;
  }
  if (IsDestroyed()) co_return;
  // The totals must be built before Hide, since Closed clears _results. Equal currencies are added
  // together, with saturation instead of overflow.
  std::map<ECurrencyType, int32_t> sums;
  for (const RelicGachaResult& result : _results) engine::AddSaturated(sums[result.currencyType], result.amount);
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) co_return;
  ui->Hide(this);
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(RewardMap(sums), LocalizationManager::GetLocalizedText("congratulations"));
}

void RelicGachaPopup::Closed(const UIParams& param) {
  // Cancelling comes before the reset so that a pending wait is ended and not left hanging. After
  // a normal finish the source is already completed, and the attempt has no effect.
  if (_animationDone) _animationDone->TrySetCanceled();
  _animationDone.reset();
  StopAnimation();
  _results.clear();
  DeactivateAllVFX();
  UIBase::Closed(param);
}

void RelicGachaPopup::OnDestroy() {
  // Closing ended a pending wait; destroyed without closing, the wait is let go.
  _animationDone.reset();
  StopAnimation();
}

}  // namespace game
