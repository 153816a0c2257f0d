/*
 * Draws one step of the milestone track and handles taps on its reward slots. Setup picks the
 * step's rows and builds the slots, UpdateProgress moves the bar for a new point total, and both
 * end in RefreshStatus, which sets the level box and the slots' state. A tap either claims through
 * the manager, then refreshes and shows the rewards, or opens a detail popup. Whether a step
 * counts as reached is decided by the total points against the shown row's required points.
 */
#include "game/progress/quests/ui/NewbieTrainingRewardComponent.h"

#include <algorithm>
#include <string>

#include "game/ui/widgets/WidgetSetters.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/progress/quests/ENewbieRewardType.h"
#include "game/progress/quests/NewbieTrainingManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/items/RewardItemComponent.h"

namespace game {

using widgets::Show;
using widgets::ShowOwner;

// The tween runs for half a second and could otherwise outlive this step.
void NewbieTrainingRewardComponent::OnDestroy() {
  if (_barTween) _barTween->Kill();
  _barTween.reset();
}

// The first row of each type wins; null rows and later duplicates are skipped. Rows are chosen
// before anything calls ShownRow, and the status comes last because it needs the slots to exist.
void NewbieTrainingRewardComponent::Setup(const std::vector<Row>& rows, int32_t prevTargetPoints,
                                          NewbieTrainingManager* manager, bool isFinal, bool isFirst) {
  _normalRewardData.reset();
  _premiumRewardData.reset();
  for (const Row& row : rows) {
    if (!row) continue;
    if (row->newbieRewardType == ENewbieRewardType::Normal && !_normalRewardData) _normalRewardData = row;
    if (row->newbieRewardType == ENewbieRewardType::Premium && !_premiumRewardData) _premiumRewardData = row;
  }
  _manager.Reset(manager);
  _prevTargetPoints = prevTargetPoints;
  _isFinal = isFinal;
  Show(_expImg, isFirst);
  if (engine::Text* text = targetPointText.Get())
    text->SetText(ShownRow() ? std::to_string(ShownRow()->requiredPoints) : std::string());
  CreateRewardItems(NewbieTrainingManager::FREE_TRACK, _firstRewardContainer.Get(), _freeRewardItems, _normalRewardData);
  CreateRewardItems(NewbieTrainingManager::PREMIUM_TRACK, _secondRewardContainer.Get(), _premiumRewardItems,
                    _premiumRewardData);
  RefreshStatus();
}

// Old slots are dropped before the checks, so a track without a row ends up empty instead of
// showing its former reward.
void NewbieTrainingRewardComponent::CreateRewardItems(int32_t trackIndex, engine::Transform* container,
                                                      std::vector<engine::Ref<RewardItemComponent>>& slots,
                                                      const Row& row) {
  for (auto& slot : slots)
    if (RewardItemComponent* alive = slot.Get()) engine::Object::Destroy(alive->gameObject());
  slots.clear();
  if (!row || !_rewardItemPrefab || container == nullptr) return;
  engine::GameObject* object = engine::Object::Instantiate(*_rewardItemPrefab, container);
  auto* slot = object->GetComponent<RewardItemComponent>();
  if (slot == nullptr) return;
  slot->SetupRewardItem(NewbieTrainingManager::PASS_TYPE_ID, row->index, trackIndex, 0, row->rewardType, row->rewardAmount);
  if (engine::Button* button = object->GetComponentInChildren<engine::Button>()) {
    // Clear comes after SetupRewardItem, so this step's handler is the only one left on the
    // button. The track is captured by value, as each slot must report its own.
    button->onClick.Clear();
    button->onClick.Add(this, [this, trackIndex] { OnItemClicked(trackIndex); });
  }
  slots.emplace_back(slot);
}

void NewbieTrainingRewardComponent::RefreshStatus() {
  NewbieTrainingManager* manager = _manager.Get();
  const Row& shown = ShownRow();
  if (manager == nullptr || !shown) return;
  const bool reached = manager->TotalPassExp() >= shown->requiredPoints;
  UpdateLevelBoxVisibility(reached);
  // `view` is a local copy, so the corrections below never reach the manager's data. They bring
  // the level in line with the points: for a step with index 3, a level of 4 without enough points
  // becomes 2, and a level of 1 with enough points becomes 3.
  BattlePassProgressSaveData view = manager->GetBattlePassProgressData();
  if (!reached && view.currentLevel >= shown->index) view.currentLevel = shown->index - 1;
  if (reached && view.currentLevel < shown->index) view.currentLevel = shown->index;
  for (auto* slots : {&_freeRewardItems, &_premiumRewardItems})
    for (auto& slot : *slots)
      if (RewardItemComponent* alive = slot.Get()) alive->UpdateRewardStatus(view);
}

// Exactly one of the three boxes is shown at a time; `_isFinal` matters only while the step is
// unreached.
void NewbieTrainingRewardComponent::UpdateLevelBoxVisibility(bool isReached) {
  Show(_levelBoxUnlocked, isReached);
  Show(_levelBoxLocked, !isReached && !_isFinal);
  Show(_levelBoxLockedFinal, !isReached && _isFinal);
}

// The fill is the share of this step's own stretch. From 20 to 60 points, a total of 50 gives 30 /
// 40 = 0.75; totals below 20 give 0 and above 60 give 1. A stretch shorter than one point counts
// as full, which also avoids dividing by zero.
void NewbieTrainingRewardComponent::UpdateProgress(int32_t totalPoints) {
  engine::Slider* bar = progressSlider.Get();
  const Row& shown = ShownRow();
  if (bar == nullptr || !shown) return;
  const int32_t span = shown->requiredPoints - _prevTargetPoints;
  const float fill = span < 1 ? 1.0f
                              : std::clamp(static_cast<float>(std::max(0, totalPoints - _prevTargetPoints)) /
                                               static_cast<float>(span),
                                           0.0f, 1.0f);
  // The former tween is stopped first so that two never drive the bar together. The link holds a
  // Ref instead of the raw pointer, so it can tell when the slider is gone.
  if (_barTween) _barTween->Kill();
  engine::Ref<engine::Slider> alive(bar);
  _barTween = engine::Tweens::Value(bar, fill, BAR_SECONDS);
  _barTween->SetEase(engine::Ease::OutQuad).SetLink([alive] { return static_cast<bool>(alive); });
  RefreshStatus();
}

void NewbieTrainingRewardComponent::OnItemClicked(int32_t trackIndex) {
  NewbieTrainingManager* manager = _manager.Get();
  // Copying the shared pointer keeps the row's data alive through the claim, even if Setup
  // replaces the members meanwhile.
  const Row row = trackIndex == NewbieTrainingManager::FREE_TRACK ? _normalRewardData : _premiumRewardData;
  if (manager == nullptr || !row) return;
  // Details are shown when the points fall short, the reward was already taken, or the premium
  // track isn't unlocked.
  if (manager->TotalPassExp() < row->requiredPoints || manager->IsMilestoneClaimed(row->index, trackIndex) ||
      (trackIndex == NewbieTrainingManager::PREMIUM_TRACK && !manager->IsPremiumUnlocked())) {
    ShowItemDetail(*row);
    return;
  }
  std::optional<std::map<ECurrencyType, int32_t>> rewards;
  std::vector<Chip> chips;
  engine::Ref<NewbieTrainingRewardComponent> self(this);
  // A refused claim shows nothing. The claim may also lead to this step being destroyed, so `self`
  // is checked before any member is used.
  if (!manager->ClaimMilestoneReward(row->index, trackIndex, rewards, chips) || !self) return;
  RefreshStatus();
  ShowRewardPopup(*row, rewards, chips);
}

// The CurrencyManager instance is only checked for presence; the type test itself is static. If
// either manager is missing, the tap has no visible effect.
void NewbieTrainingRewardComponent::ShowItemDetail(const NewbieTrainingRewardDataSO& row) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr || FindManagerQuietly<CurrencyManager>() == nullptr) return;
  const UIParams params{row.rewardType, row.rewardAmount};
  if (CurrencyManager::IsSkinBoxType(row.rewardType)) {
    ui->Show<SkinBoxDetailPopupUI>(params);
  } else {
    ui->Show<ItemDetailPopupUI>(params);
  }
}

void NewbieTrainingRewardComponent::ShowRewardPopup(const NewbieTrainingRewardDataSO& row,
                                                    const std::optional<std::map<ECurrencyType, int32_t>>& rewards,
                                                    const std::vector<Chip>& chips) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  auto* popup = ui != nullptr ? ui->Show<RewardClaimPopupUI>() : nullptr;
  if (popup == nullptr) return;
  RewardMap shown;
  // With chips, currencies are added only if the claim returned some, and the row's own type and
  // amount are left out. Without chips and currencies the row stands in: a row of 100 shows 100 of
  // its type. Otherwise the returned currencies are shown as they are.
  if (!chips.empty()) {
    if (rewards) shown = RewardMap(*rewards);
  } else if (!rewards || rewards->empty()) {
    shown[row.rewardType] = row.rewardAmount;
  } else {
    shown = RewardMap(*rewards);
  }
  popup->ShowAlreadyClaimedRewards(shown, chips, {}, LocalizationManager::GetLocalizedText("congratulations"));
}

// Only the width changes; the height is read back and kept.
void NewbieTrainingRewardComponent::SetSliderWidth(float width) {
  engine::Slider* bar = progressSlider.Get();
  auto* rect = bar != nullptr ? bar->GetComponent<engine::RectTransform>() : nullptr;
  if (rect != nullptr) rect->SetSizeDelta({width, rect->sizeDelta().y});
}

void NewbieTrainingRewardComponent::SetSliderAnchoredPositionX(float y) {
  engine::Slider* bar = progressSlider.Get();
  auto* rect = bar != nullptr ? bar->GetComponent<engine::RectTransform>() : nullptr;
  if (rect != nullptr) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

}  // namespace game
