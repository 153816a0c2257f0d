/*
 * Draws one belt box from a row: reward tiles, free or paid label, price and the open or closed
 * box. Bind redraws everything, while SetClaimed and SetActionSlot change a single aspect of a
 * bound box. `_data`, `_isClaimed` and `_isAction` decide what is visible, and `_lastBoxState`
 * remembers the last state asked of the animator.
 */
#include "game/events/infinity_craft/ui/InfinityCraftSlotItemUI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/shops/IAPManager.h"

namespace game {

namespace {

void SetBoxPartShown(const engine::Ref<engine::GameObject>& element, bool shown) {
  if (element) element->SetActive(shown);
}

}  // namespace

engine::RectTransform* InfinityCraftSlotItemUI::Rect() {
  if (!_rect) _rect = dynamic_cast<engine::RectTransform*>(transform());
  return _rect.Get();
}

// Falls back to the product id when there is no store or it has no price text, so the label is not
// left blank.
std::string InfinityCraftSlotItemUI::PriceText(const std::string& productId) {
  const IAPManager* store = FindManagerQuietly<IAPManager>();
  const std::string price = store != nullptr ? store->GetProductPrice(productId) : std::string();
  return price.empty() ? productId : price;
}

void InfinityCraftSlotItemUI::Bind(Row data, bool isClaimed) {
  _data = std::move(data);
  _isClaimed = isClaimed;
  // A null row hides the whole object and leaves its parts as they were; the next Bind with a row
  // redraws them.
  if (_data == nullptr) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  SetBoxState();
  SetMarks();
  FillGroup(_itemDisplaysNormal);
  FillGroup(_itemDisplaysAction);
  SetGroups();
}

void InfinityCraftSlotItemUI::BindDummy(bool isClaimed) {
  _data = nullptr;
  _isClaimed = isClaimed;
  gameObject()->SetActive(true);
  SetBoxState();
  SetBoxPartShown(_freeLabel, !isClaimed);
  SetBoxPartShown(_paidLabel, false);
  SetItemDisplaysActive(false);
  SetGroups();
}

// Changes the labels only. The box stays closed until PlayClaimAnimationAsync opens it.
void InfinityCraftSlotItemUI::SetClaimed(bool claimed) {
  _isClaimed = claimed;
  if (_data != nullptr) {
    SetMarks();
  } else {
    SetBoxPartShown(_freeLabel, !claimed);
    SetBoxPartShown(_paidLabel, false);
  }
}

void InfinityCraftSlotItemUI::SetActionSlot(bool isAction) {
  if (_isAction == isAction) return;
  _isAction = isAction;
  SetGroups();
}

void InfinityCraftSlotItemUI::SetBoxState() {
  engine::Animator* animator = _conveyorBoxAnimator.Get();
  if (animator == nullptr) return;
  // A box without a row is shown in the end state, just like a claimed one.
  const std::string wanted = _data == nullptr || _isClaimed ? ANIM_END_STATE : ANIM_IDLE_STATE;
  // Playing the same state again would restart it from its first frame.
  if (_lastBoxState == wanted) return;
  animator->Play(wanted, 0, 0.0f);
  _lastBoxState = wanted;
}

void InfinityCraftSlotItemUI::SetMarks() {
  if (_data == nullptr) return;
  if (_isClaimed) {
    SetBoxPartShown(_freeLabel, false);
    SetBoxPartShown(_paidLabel, false);
    return;
  }
  SetBoxPartShown(_freeLabel, _data->isFree);
  SetBoxPartShown(_paidLabel, !_data->isFree);
  if (!_data->isFree && _paidAmountText) _paidAmountText->SetText(PriceText(_data->LinkPID));
}

void InfinityCraftSlotItemUI::SetGroups() {
  const bool empty = _data == nullptr || _isClaimed;
  SetBoxPartShown(_labelsNormal, !empty && !_isAction);
  SetBoxPartShown(_labelsAction, !empty && _isAction);
}

void InfinityCraftSlotItemUI::FillGroup(const std::vector<engine::Ref<ItemDisplayComponent>>& group) {
  // Unequal lists are cut to the shorter: three currencies with two amounts fill two tiles and
  // hide the third.
  const size_t pairs = _data != nullptr ? std::min(_data->currencyType.size(), _data->amount.size()) : 0;
  for (size_t i = 0; i < group.size(); ++i) {
    ItemDisplayComponent* widget = group[i].Get();
    if (widget == nullptr) continue;
    const bool shown = i < pairs && _data->currencyType[i] != ECurrencyType::None && _data->amount[i] >= 1;
    if (shown) widget->SetupItem(_data->currencyType[i], _data->amount[i]);
    widget->gameObject()->SetActive(shown);
  }
  // The shown tiles side by side, centred on the box, whatever the number of rewards.
  std::vector<engine::RectTransform*> shown;
  for (const engine::Ref<ItemDisplayComponent>& widget : group)
    if (widget && widget->gameObject()->activeSelf())
      if (auto* rect = widget->GetComponent<engine::RectTransform>()) shown.push_back(rect);
  // Three tiles land at minus one step, 0 and plus one step; two land half a step either side of
  // the centre. The empty case is split off because size() - 1 would wrap around on an unsigned
  // zero.
  const float first = -REWARD_STEP * static_cast<float>(shown.empty() ? 0 : shown.size() - 1) / 2.0f;
  for (size_t i = 0; i < shown.size(); ++i)
    shown[i]->SetAnchoredPosition({first + REWARD_STEP * static_cast<float>(i), shown[i]->anchoredPosition().y});
}

void InfinityCraftSlotItemUI::RefreshItemDisplays() {
  if (_data == nullptr) return;
  FillGroup(_itemDisplaysNormal);
  FillGroup(_itemDisplaysAction);
}

void InfinityCraftSlotItemUI::SetItemDisplaysActive(bool active) {
  for (const auto* group : {&_itemDisplaysNormal, &_itemDisplaysAction})
    for (const auto& widget : *group)
      if (widget) widget->gameObject()->SetActive(active);
}

// Expects SetClaimed(true) beforehand, since the closing SetGroups hides the label groups only for
// a claimed or empty box.
engine::Task<> InfinityCraftSlotItemUI::PlayClaimAnimationAsync(bool skipAnimation, engine::CancellationToken token) {
  auto pin = PinForCoroutine();
  engine::Animator* animator = _conveyorBoxAnimator.Get();
  if (animator == nullptr) co_return;
  if (skipAnimation) {
    animator->Play(ANIM_END_STATE, 0, 0.0f);
    _lastBoxState = ANIM_END_STATE;
  } else {
    animator->SetTrigger(ANIM_OPEN_TRIGGER);
    // The trigger moves the animator on by itself, so the remembered state no longer holds;
    // clearing it makes the next SetBoxState play its state afresh.
    _lastBoxState.reset();
    // One frame, read after the animators' update, so the trigger has taken the box on.
    co_await engine::NextFrame(engine::FrameTiming::EndOfFrame, token);
    if (IsDestroyed() || !_conveyorBoxAnimator) co_return;
    animator = _conveyorBoxAnimator.Get();
    // During a transition the current state is still the one being left, so the length is taken
    // from the next one.
    const engine::AnimatorStateInfo state =
        animator->IsInTransition(0) ? animator->GetNextAnimatorStateInfo(0) : animator->GetCurrentAnimatorStateInfo(0);
    // The floor keeps the division off zero. A clip of 1.2 s at speed 2 gives 0.6 s, a wait of 600
    // ms.
    const float speed = std::max(state.speed * animator->speed(), 0.0001f);
    const float seconds = state.length / speed;
    if (seconds > 0.0f)
      co_await engine::Delay(static_cast<int32_t>(std::lround(seconds * 1000.0f)), engine::DelayType::Unscaled, token);
    if (IsDestroyed()) co_return;
  }
  // The tiles stay visible until the box has opened. A cancellation thrown by either await skips
  // this and leaves them as they are.
  SetItemDisplaysActive(false);
  SetGroups();
}

}  // namespace game
