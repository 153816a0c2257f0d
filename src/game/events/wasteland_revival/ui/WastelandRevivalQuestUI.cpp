/*
 * Lists the season's quests as rows and lets the player claim their water. Opening the popup
 * builds the list and subscribes to the manager's progress and claim events, each of which
 * rebuilds all rows from the manager's current state. A row's claim goes straight to the manager,
 * and the row then shows what it paid. Closing or destroying the popup ends the subscription,
 * since the handlers hold a pointer to it.
 */
#include "game/events/wasteland_revival/ui/WastelandRevivalQuestUI.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/kit/ui/QuestLadderPicks.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

// ---------------------------------------------------------------- a row

void WastelandRevivalQuestItemUI::Setup(WastelandRevivalManager* manager, const WastelandRevivalQuestController::Row& row,
                                        const std::optional<WREventQuestProgress>& progress) {
  _manager = manager;
  // A null row leaves the other fields at their earlier values, and the claim button is not wired.
  if (!row) return;
  _questId = row->eventquestID;
  _requiredValue = row->requiredValue;
  if (_titleText) _titleText->SetText(LocalizationManager::GetLocalizedText(row->questName));
  if (_descText) _descText->SetText("");
  _rewardAmount = std::max(0, row->rewardAmount);
  if (_rewardAmountText) _rewardAmountText->SetText(std::to_string(_rewardAmount));
  if (_rewardItemDisplay) _rewardItemDisplay->SetupItem(_rewardCurrency, _rewardAmount);
  if (_claimButton) {
    // Earlier handlers are cleared first, so setting a row up twice does not make one tap claim
    // twice.
    _claimButton->onClick.Clear();
    _claimButton->onClick.Add(this, [this] { OnClickClaim(); });
  }
  RefreshProgress(progress);
}

void WastelandRevivalQuestItemUI::RefreshProgress(const std::optional<WREventQuestProgress>& progress) {
  const int32_t current = progress ? progress->current : 0;
  // The requirement is at least 1, so the slider has a real range even for a quest asking for 0.
  // With no progress and a required value of 5 the row reads "0/5".
  const int32_t required = std::max(1, progress ? progress->required : _requiredValue);
  if (_progressText) _progressText->SetText(engine::Format("{0}/{1}", current, required));
  if (_progressSlider) {
    _progressSlider->SetMinValue(0.0f);
    _progressSlider->SetMaxValue(static_cast<float>(required));
    _progressSlider->SetValueWithoutNotify(static_cast<float>(current));
  }
  const bool claimed = progress && progress->claimed;
  // Without a progress record the quest is neither claimed nor claimable. With 7 of 5 and no claim
  // yet the button shows; once claimed, the badge replaces it.
  const bool claimable = progress && !claimed && current >= required;
  if (_claimButton) _claimButton->gameObject()->SetActive(claimable);
  if (_claimedBadge) _claimedBadge->SetActive(claimed);
}

void WastelandRevivalQuestItemUI::OnClickClaim() {
  // The popup appears only after the manager accepts the claim, so a refused tap shows no reward.
  if (_manager != nullptr && _manager->ClaimQuest(_questId)) ShowRewardPopup();
}

void WastelandRevivalQuestItemUI::ShowRewardPopup() {
  // A quest that pays nothing, including a negative amount clamped to 0 in Setup, opens no reward
  // popup.
  if (_rewardAmount < 1) return;
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards({{_rewardCurrency, _rewardAmount}}, LocalizationManager::GetLocalizedText("reward_obtained"));
}

void WastelandRevivalQuestItemUI::OnDestroy() {
  if (_claimButton) _claimButton->onClick.RemoveAll(this);
}

// ---------------------------------------------------------------- the popup

void WastelandRevivalQuestUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  for (const auto* button : {&_closeButton, &_backgroundCloseButton})
    if (*button) (*button)->onClick.Add(this, [this] { OnClickClose(); });
}

void WastelandRevivalQuestUI::OnDestroy() {
  // The handlers added in OnCreate capture this popup, so they are removed before it goes away.
  for (const auto* button : {&_closeButton, &_backgroundCloseButton})
    if (*button) (*button)->onClick.RemoveAll(this);
  Unsubscribe();
  UIBase::OnDestroy();
}

void WastelandRevivalQuestUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  WastelandRevivalManager* manager = FindManagerQuietly<WastelandRevivalManager>();
  if (manager == nullptr || !manager->IsInitialized()) return;
  if (_titleText) _titleText->SetText(LocalizationManager::GetLocalizedText("event_mission_title"));
  BuildList();
  // Dropping any earlier subscription first keeps one pair of handlers when the popup is opened
  // again without having been closed.
  Unsubscribe();
  _subscribed = manager;
  manager->OnQuestProgressChanged.Add(this, [this](int32_t, const WREventQuestProgress&) { BuildList(); });
  manager->OnQuestClaimed.Add(this, [this](int32_t) { BuildList(); });
}

void WastelandRevivalQuestUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  Unsubscribe();
  ClearList();
}

// Removes the handlers from the manager they were added to, not from a freshly looked-up one.
// Clearing the pointer makes a second call harmless, as when Closed is followed by OnDestroy.
void WastelandRevivalQuestUI::Unsubscribe() {
  if (_subscribed != nullptr) {
    _subscribed->OnQuestProgressChanged.RemoveAll(this);
    _subscribed->OnQuestClaimed.RemoveAll(this);
  }
  _subscribed = nullptr;
}

void WastelandRevivalQuestUI::ClearList() {
  for (const auto& item : _items)
    if (item) engine::Object::Destroy(item->gameObject());
  _items.clear();
  // The second sweep removes children that are not in the item list, such as an instance that
  // BuildList skipped because it lacked the row component. Counting down keeps the remaining
  // indexes valid whether or not a child leaves the root at once.
  if (engine::Transform* root = _contentRoot.Get())
    for (int32_t i = root->childCount() - 1; i >= 0; --i) engine::Object::Destroy(root->GetChild(i)->gameObject());
}

void WastelandRevivalQuestUI::BuildList() {
  // The old rows go before the checks, so a missing manager or an empty quest list leaves an empty
  // popup rather than outdated rows.
  ClearList();
  WastelandRevivalManager* manager = FindManagerQuietly<WastelandRevivalManager>();
  if (manager == nullptr || !_contentRoot || _itemPrefab == nullptr) return;
  const auto ordered = manager->GetOrderedQuestList();
  if (ordered.empty()) return;
  // Both callbacks dereference the row, so the ordered list must not contain null rows.
  const auto picks = PickQuestLadderSteps<WREventQuestProgress>(
      ordered, [](const WastelandRevivalQuestController::Row& row) { return row->condition; },
      [manager](const WastelandRevivalQuestController::Row& row) { return manager->GetQuestProgressById(row->eventquestID); });
  for (const auto& pick : picks) {
    engine::GameObject* created = engine::Object::Instantiate(*_itemPrefab, _contentRoot.Get());
    auto* item = created != nullptr ? created->GetComponent<WastelandRevivalQuestItemUI>() : nullptr;
    if (item == nullptr) continue;
    created->SetName("WastelandRevivalQuestItemUI_" + std::to_string(pick.row->eventquestID));
    item->Setup(manager, pick.row, pick.progress);
    _items.emplace_back(item);
  }
  // Runs on every rebuild, so a progress change while the popup is open also resets the player's
  // scroll position.
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1.0f);
}

void WastelandRevivalQuestUI::OnClickClose() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<WastelandRevivalQuestUI>();
}

}  // namespace game
