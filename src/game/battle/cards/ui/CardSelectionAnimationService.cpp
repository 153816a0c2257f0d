/*
 * Puts the screen, title, card views and unit strip into a start state, then brings them in with
 * tweens and timed waits. A setup call has to come first, once the wanted views are active,
 * because inactive views are skipped. The Play coroutines are separate tasks, and several of them
 * finish while their last tweens are still running, so awaiting one does not mean its objects have
 * reached their final look. After a wait, objects are fetched again through their Ref, since they
 * may be gone by then.
 */
#include "game/battle/cards/ui/CardSelectionAnimationService.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/battle/cards/ui/CardSelectionRefreshService.h"
#include "game/core/util/RLog.h"
#include "game/battle/cards/ui/CardChoiceUI.h"

namespace game {

namespace {
using engine::DelayType;
using engine::Ease;
using engine::TweenTime;
using engine::Tweens;

engine::Task<> AnimationWait(int32_t ms) { co_await engine::Delay(ms, DelayType::Unscaled); }
}  // namespace

CardSelectionAnimationService::CardSelectionAnimationService(
    engine::Ref<engine::CanvasGroup> mainCanvasGroup, engine::Ref<engine::Text> titleText,
    engine::Ref<engine::GameObject> titleContainer, engine::Ref<engine::GameObject> unitSlotsContainer,
    std::vector<engine::Ref<CardChoiceUI>> cardChoiceUIs, float cardAnimationDelay,
    std::shared_ptr<CardSelectionRefreshService> refreshService)
    : _mainCanvasGroup(mainCanvasGroup),
      _titleText(titleText),
      _titleContainer(titleContainer),
      _unitSlotsContainer(unitSlotsContainer),
      _cardChoiceUIs(std::move(cardChoiceUIs)),
      _cardAnimationDelay(cardAnimationDelay),
      _refreshService(std::move(refreshService)) {}

// A null result means the object has no usable group, and callers then leave out its fade.
// Exceptions are logged and stopped here, so one bad object does not break off a whole entrance
// coroutine.
engine::CanvasGroup* CardSelectionAnimationService::GetOrAddCanvasGroup(engine::GameObject* target) {
  if (target == nullptr) return nullptr;
  try {
    if (auto* group = target->GetComponent<engine::CanvasGroup>()) return group;
    return target->AddComponent<engine::CanvasGroup>();
  } catch (...) {
    RLog::LogError("[CardSelectionAnimationService] CanvasGroup 확보 실패: " + target->name() +
                   ", 오류: " + RLog::MessageOf(std::current_exception()));
    return nullptr;
  }
}

// Callers pass indexes from ranges that may reach past the list, so the bounds are checked here:
// with three views, -1 and 3 both give null. A view that is gone or switched off by its own flag
// also gives null, which the loops treat as "skip this card".
CardChoiceUI* CardSelectionAnimationService::ActiveView(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(_cardChoiceUIs.size())) return nullptr;
  CardChoiceUI* view = _cardChoiceUIs[static_cast<size_t>(index)].Get();
  return view != nullptr && view->gameObject()->activeSelf() ? view : nullptr;
}

void CardSelectionAnimationService::HideScreenAndTitle() {
  if (engine::CanvasGroup* screen = _mainCanvasGroup.Get()) screen->SetAlpha(0.0f);
  if (engine::Text* title = _titleText.Get()) title->transform()->SetLocalScale({0.0f, 0.0f});
  if (engine::GameObject* container = _titleContainer.Get()) {
    container->transform()->SetLocalScale({0.0f, 0.0f});
    if (engine::CanvasGroup* group = GetOrAddCanvasGroup(container)) group->SetAlpha(0.0f);
  }
}

void CardSelectionAnimationService::SetupInitialAnimationState(bool isEliteSelection, int32_t normalStart,
                                                               int32_t normalEnd, int32_t eliteStart, int32_t eliteEnd) {
  HideScreenAndTitle();
  for (int32_t i = 0; i < static_cast<int32_t>(_cardChoiceUIs.size()); ++i) {
    CardChoiceUI* view = ActiveView(i);
    if (view == nullptr) continue;
    // The transform is restored first so that UpdateOriginalPosition, at the end of this pass,
    // works from the restored place and not from one left by an earlier animation.
    view->RestoreTransformForAnimation();
    engine::CanvasGroup* group = GetOrAddCanvasGroup(view->gameObject());
    // Both ranges include their end. The elite range counts only for an elite selection, while the
    // normal range counts in either case; an active view outside them keeps its alpha.
    const bool inElite = isEliteSelection && i >= eliteStart && i <= eliteEnd;
    const bool inNormal = i >= normalStart && i <= normalEnd;
    if (group != nullptr && (inElite || inNormal)) {
      group->SetAlpha(0.0f);
      // A transparent card would still take taps. The completion callbacks of the card entrances
      // switch raycasts back on.
      group->SetBlocksRaycasts(false);
    }
    view->UpdateOriginalPosition();
  }
  if (engine::GameObject* strip = _unitSlotsContainer.Get()) {
    // Made transparent before it is activated, so the strip is not visible ahead of its fade.
    if (engine::CanvasGroup* group = GetOrAddCanvasGroup(strip)) group->SetAlpha(0.0f);
    strip->SetActive(true);
  }
}

void CardSelectionAnimationService::SetupInitialAnimationStateForLuckyMode() {
  HideScreenAndTitle();
  for (int32_t i = 0; i < static_cast<int32_t>(_cardChoiceUIs.size()); ++i) {
    CardChoiceUI* view = ActiveView(i);
    if (view == nullptr) continue;
    // The qualified name switches off virtual dispatch: an override in a derived view does not run
    // here.
    view->CardChoiceUI::RestoreTransformForAnimation();
    // The result is dropped on purpose. The call makes sure a group exists, because
    // PlayEliteCardEntranceAnimation only looks for one and does not add it.
    GetOrAddCanvasGroup(view->gameObject());
    view->UpdateOriginalPosition();
  }
  if (engine::GameObject* strip = _unitSlotsContainer.Get()) strip->SetActive(true);
}

engine::Task<> CardSelectionAnimationService::PlayEliteCardEntranceAnimationForLucky() {
  // An empty list gives the range 0 to -1, which the loop passes over.
  co_await PlayEliteCardEntranceAnimation(0, static_cast<int32_t>(_cardChoiceUIs.size()) - 1);
}

engine::Task<> CardSelectionAnimationService::PlayMainCanvasGroupFadeIn() {
  // Holds the service alive while the coroutine is suspended, here and in the other entrances. It
  // requires the service to be owned by a shared_ptr; otherwise shared_from_this throws.
  auto self = shared_from_this();
  engine::CanvasGroup* screen = _mainCanvasGroup.Get();
  if (screen == nullptr) co_return;
  screen->SetAlpha(0.0f);
  auto fade = Tweens::Fade(screen, 1.0f, 0.2f);
  fade->SetEase(Ease::OutQuad).SetUpdate(TweenTime::Unscaled);
  co_await Tweens::WaitForCompletion(fade);
}

engine::Task<> CardSelectionAnimationService::PlayTitleEntranceAnimation() {
  auto self = shared_from_this();
  if (!_titleText) co_return;
  co_await AnimationWait(100);
  // Fetched again because the title may have been destroyed during the 100 ms wait; the check
  // above only saves the wait when there was no title to begin with.
  engine::Text* title = _titleText.Get();
  if (title == nullptr) co_return;
  title->transform()->SetLocalScale({0.0f, 0.0f});
  engine::GameObject* container = _titleContainer.Get();
  engine::CanvasGroup* containerGroup = nullptr;
  if (container != nullptr) {
    container->transform()->SetLocalScale({0.0f, 0.0f});
    containerGroup = GetOrAddCanvasGroup(container);
    if (containerGroup != nullptr) containerGroup->SetAlpha(0.0f);
  }
  auto pop = Tweens::Sequence();
  pop->Append(Tweens::Scale(title->transform(), 1.2f, 0.3f)->SetEase(Ease::OutBack));
  // Join runs these beside the title's scale, so the pop lasts 0.3 s in total and not 0.9 s.
  if (container != nullptr && containerGroup != nullptr) {
    pop->Join(Tweens::Scale(container->transform(), 1.2f, 0.3f)->SetEase(Ease::OutBack));
    pop->Join(Tweens::Fade(containerGroup, 1.0f, 0.3f)->SetEase(Ease::OutQuad));
  }
  pop->SetUpdate(TweenTime::Unscaled);
  co_await Tweens::WaitForCompletion(pop);
  // The settling tweens from 1.2 back to 1.0 are started but not awaited: the task ends about 400
  // ms after the call, and the title comes to rest 200 ms later.
  if (engine::Text* settled = _titleText.Get()) {
    Tweens::Scale(settled->transform(), 1.0f, 0.2f)->SetEase(Ease::InOutQuad).SetUpdate(TweenTime::Unscaled);
  }
  if (engine::GameObject* settled = _titleContainer.Get()) {
    Tweens::Scale(settled->transform(), 1.0f, 0.2f)->SetEase(Ease::InOutQuad).SetUpdate(TweenTime::Unscaled);
  }
}

engine::Task<> CardSelectionAnimationService::PlayCardBacksideEntranceAnimation(int32_t normalStart, int32_t normalEnd) {
  auto self = shared_from_this();
  for (int32_t i = normalStart; i <= normalEnd; ++i) {
    CardChoiceUI* view = ActiveView(i);
    if (view == nullptr) continue;
    engine::Transform* t = view->transform();
    // Ends any tween still running on this transform, which would otherwise keep writing the scale
    // against the new entrance.
    Tweens::Complete(t);
    Tweens::Kill(t);
    t->SetLocalScale({0.3f, 0.3f});
    engine::CanvasGroup* group = GetOrAddCanvasGroup(view->gameObject());
    auto entrance = Tweens::Sequence();
    entrance->Append(Tweens::Scale(t, 1.0f, 0.4f)->SetEase(Ease::OutBack));
    if (group != nullptr) {
      group->SetAlpha(0.0f);
      group->SetBlocksRaycasts(false);
      entrance->Join(Tweens::Fade(group, 1.0f, 0.3f)->SetEase(Ease::OutQuad));
      // The callback holds a Ref and not the raw pointer, because the card can be destroyed before
      // the sequence completes.
      engine::Ref<engine::CanvasGroup> held(group);
      // Completion belongs to the whole sequence, so taps are accepted after the 0.4 s scale and
      // not already after the 0.3 s fade.
      entrance->OnComplete([held] {
        if (engine::CanvasGroup* g = held.Get()) g->SetBlocksRaycasts(true);
      });
    }
    entrance->SetUpdate(TweenTime::Unscaled);
    // The gap also follows the last card, while skipped views cost no time. With three cards and a
    // 70 ms gap the task ends at 210 + 200 = 410 ms, though the third card, started at 140 ms,
    // reaches full size at 540 ms.
    if (CardGapMs() > 0) co_await AnimationWait(CardGapMs());
  }
  co_await AnimationWait(200);
}

engine::Task<> CardSelectionAnimationService::PlayCardFlipAndUnitSlotAnimation(int32_t normalStart, int32_t normalEnd) {
  auto self = shared_from_this();
  engine::CanvasGroup* stripGroup = nullptr;
  if (engine::GameObject* strip = _unitSlotsContainer.Get()) {
    stripGroup = GetOrAddCanvasGroup(strip);
    if (stripGroup != nullptr) stripGroup->SetAlpha(0.0f);
  }
  std::vector<engine::Task<>> flips;
  for (int32_t i = normalStart; i <= normalEnd; ++i) {
    if (CardChoiceUI* view = ActiveView(i)) flips.push_back(view->ExecuteAutoFlipAnimation());
  }
  if (stripGroup != nullptr) {
    // Started before the flips are awaited so that both overlap. The fade itself is not awaited:
    // the task ends with the last flip, or at once when no card is active.
    Tweens::Fade(stripGroup, 1.0f, 0.8f)->SetEase(Ease::OutQuad).SetUpdate(TweenTime::Unscaled);
  }
  if (!flips.empty()) co_await engine::WhenAll(flips);
}

engine::Task<> CardSelectionAnimationService::PlayRefreshButtonWithDelay(bool isEliteSelection) {
  auto self = shared_from_this();
  co_await AnimationWait(300);
  // An elite selection also spends the 300 ms and then ends without a button.
  if (!isEliteSelection && _refreshService) co_await _refreshService->PlayRefreshButtonEntranceAnimation();
}

engine::Task<> CardSelectionAnimationService::PlayEliteCardEntranceAnimation(int32_t eliteStart, int32_t eliteEnd) {
  auto self = shared_from_this();
  for (int32_t i = eliteStart; i <= eliteEnd; ++i) {
    CardChoiceUI* view = ActiveView(i);
    if (view == nullptr) continue;
    // The fade starts from the group's current alpha, so the setup must have made the card
    // transparent for it to be seen. A view without a group gets no fade but still takes its gap.
    if (auto* group = view->gameObject()->GetComponent<engine::CanvasGroup>()) {
      engine::Ref<engine::CanvasGroup> held(group);
      auto fade = Tweens::Fade(group, 1.0f, 0.3f);
      fade->SetEase(Ease::OutQuad).SetUpdate(TweenTime::Unscaled).OnComplete([held] {
        if (engine::CanvasGroup* g = held.Get()) g->SetBlocksRaycasts(true);
      });
    }
    if (CardGapMs() > 0) co_await AnimationWait(CardGapMs());
  }
}

engine::Task<> CardSelectionAnimationService::PlayEliteUnitSlotWithDelay() {
  auto self = shared_from_this();
  if (!_unitSlotsContainer) co_return;
  co_await AnimationWait(300);
  engine::GameObject* strip = _unitSlotsContainer.Get();
  // The strip may have gone during the wait. Otherwise it is opaque about 600 ms after the call:
  // 300 ms of waiting and 300 ms of fade, which is awaited here.
  if (strip == nullptr) co_return;
  engine::CanvasGroup* group = GetOrAddCanvasGroup(strip);
  if (group == nullptr) co_return;
  auto fade = Tweens::Fade(group, 1.0f, 0.3f);
  fade->SetEase(Ease::OutQuad).SetUpdate(TweenTime::Unscaled);
  co_await Tweens::WaitForCompletion(fade);
}

}  // namespace game
