/*
 * Shows race tower achievements by race tab and lets the player claim them one by one or all
 * together. Opening picks a tab and builds the rows; a row reports its claim through a callback to
 * the popup, which awaits the achievement service, refreshes the red dots, shows the rewards and
 * rebuilds the list. The rows keep no claim state of their own, so a change becomes visible only
 * through that rebuild. Both claim paths suspend, so they hold a Ref to the popup and look the
 * manager up again afterwards.
 */
#include "game/modes/race_tower/ui/RaceTowerAchievePopup.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/RewardMap.h"
#include "game/modes/race_tower/RaceTowerAchieveService.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

void RtAchieveShow(engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

// Display only: the callers run this after the service has returned the grant, so a missing UI
// manager loses just the popup.
void RtAchieveShowRewards(const std::map<ECurrencyType, int32_t>& rewards) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(RewardMap(rewards),
                                     LocalizationManager::GetLocalizedText(RaceTowerAchievePopup::KEY_ACHIEVE_REWARD_TITLE));
}

}  // namespace

// ---------------------------------------------------------------- row

void RaceTowerAchieveItemUI::Awake() {
  if (engine::Button* b = _claimButton.Get()) {
    // Handlers are keyed by owner, so removing ours first keeps a repeated setup from claiming
    // twice on one tap.
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this] { OnClickClaim(); });
  }
}

void RaceTowerAchieveItemUI::OnDestroy() {
  // The handler captures a raw this, so it must be gone before the row is.
  if (engine::Button* b = _claimButton.Get()) b->onClick.RemoveAll(this);
  _data.reset();
  _onClaim = nullptr;
}

void RaceTowerAchieveItemUI::Setup(std::shared_ptr<RaceTowerAchieveDataSO> data, int32_t currentStage, bool isClaimed,
                                   ClaimAction onClaim) {
  _data = std::move(data);
  _onClaim = std::move(onClaim);
  // The old data and callback are already replaced here, so null data leaves the old visuals but
  // makes a later click pass null, which the popup's claim ignores.
  if (!_data) return;
  if (engine::Text* t = _conditionText.Get()) t->SetText(LocalizationManager::GetLocalizedText(_data->achievementName));
  if (ItemDisplayComponent* item = _rewardItem.Get()) item->SetupItem(_data->currencyType, _data->rewardAmount);
  const int32_t target = RaceTowerUtility::GetStageNumber(_data->requireStage);
  // Capped at the goal so the bar and text never run past it. For goal 10020, a best floor of
  // 10007 shows 7/20, and 10025 is held at 20.
  const int32_t reached = std::min(RaceTowerUtility::GetStageNumber(currentStage), target);
  if (engine::Slider* slider = _progressSlider.Get()) {
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(static_cast<float>(target));
    slider->SetValueWithoutNotify(static_cast<float>(reached));
  }
  // Compares raw stage ids, not the capped floor numbers. The check mark stays on after claiming,
  // while the claim button needs the goal reached and the reward unclaimed.
  const bool done = currentStage >= _data->requireStage;
  RtAchieveShow(_checkMark.Get(), done);
  if (engine::Text* t = _progressText.Get()) {
    t->gameObject()->SetActive(!done);
    if (!done) t->SetText(engine::Format("{0}/{1}", reached, target));
  }
  if (engine::Button* b = _claimButton.Get()) b->gameObject()->SetActive(!isClaimed && done);
  RtAchieveShow(_claimedOverlay.Get(), isClaimed);
}

void RaceTowerAchieveItemUI::OnClickClaim() {
  AudioUtils::PlayButtonClick();
  if (_onClaim) _onClaim(_data);
}

// ---------------------------------------------------------------- popup

void RaceTowerAchievePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* b = _closeButton.Get()) {
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this] { OnClickClose(); });
  }
  if (engine::Button* b = _claimAllButton.Get()) {
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this] { OnClickClaimAll().Forget(); });
  }
  // A tab's position decides its race, so the buttons must follow AllRaceTypes. The double bound
  // allows for fewer or more buttons than races.
  for (size_t i = 0; i < _raceTabButtons.size() && i < RACE_COUNT; ++i) {
    engine::Button* b = _raceTabButtons[i].Get();
    if (b == nullptr) continue;
    const EUnitRaceType race = RaceTowerUtility::AllRaceTypes[i];
    b->onClick.RemoveAll(this);
    b->onClick.Add(this, [this, race] { OnRaceTabClicked(race); });
  }
}

void RaceTowerAchievePopup::OnDestroy() {
  for (const auto* button : {&_closeButton, &_claimAllButton})
    if (engine::Button* b = button->Get()) b->onClick.RemoveAll(this);
  for (const auto& button : _raceTabButtons)
    if (engine::Button* b = button.Get()) b->onClick.RemoveAll(this);
  // The rows go with the popup's own tree.
  _itemInstances.clear();
}

void RaceTowerAchievePopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (engine::Text* t = _titleText.Get()) t->SetText(LocalizationManager::GetLocalizedText(KEY_ACHIEVE_TITLE));
  RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  // Opens on the race last selected on the manager, or on Human when there is no manager or no
  // selection.
  _currentRaceType = tower != nullptr && tower->SelectedRaceType != EUnitRaceType::None ? tower->SelectedRaceType : EUnitRaceType::Human;
  // The tabs get their red dot nodes before the manager refreshes those nodes' states.
  RegisterRaceTabRedDots();
  if (tower != nullptr) tower->RefreshAchieveTabRedDots();
  RefreshRaceTabVisuals();
  BuildList();
}

void RaceTowerAchievePopup::Closed(const UIParams& param) {
  ClearList();
  UIBase::Closed(param);
}

void RaceTowerAchievePopup::RegisterRaceTabRedDots() {
  for (size_t i = 0; i < _raceTabButtons.size() && i < RACE_COUNT; ++i) {
    engine::Button* b = _raceTabButtons[i].Get();
    if (b == nullptr) continue;
    RedDotComponent* dot = RedDotComponent::OwnOrFitted(*b->gameObject());
    _raceTabRedDots[i] = dot;
    dot->SetNodeID(std::string(RaceTowerManager::RedDotKeyAchievePrefix) + engine::EnumToString(RaceTowerUtility::AllRaceTypes[i]));
    // The popup can be opened repeatedly, so a dot that is already registered is not registered
    // again.
    if (!dot->IsRegistered()) dot->RegisterToManager();
  }
}

void RaceTowerAchievePopup::RefreshRaceTabVisuals() {
  for (size_t i = 0; i < _raceTabImages.size() && i < RACE_COUNT; ++i) {
    engine::Image* image = _raceTabImages[i].Get();
    if (image == nullptr) continue;
    const auto& sprite = RaceTowerUtility::AllRaceTypes[i] == _currentRaceType ? _selectedSprite : _unselectedSprite;
    // Without a sprite for this state the image keeps the one it has.
    if (sprite) image->SetSprite(sprite);
  }
}

void RaceTowerAchievePopup::OnRaceTabClicked(EUnitRaceType raceType) {
  AudioUtils::PlayButtonClick();
  _currentRaceType = raceType;
  RefreshRaceTabVisuals();
  BuildList();
}

void RaceTowerAchievePopup::ClearList() {
  for (const auto& item : _itemInstances)
    if (RaceTowerAchieveItemUI* row = item.Get()) {
      // Deferred: the list is rebuilt from a tap on one of its own rows.
      row->gameObject()->SetActive(false);
      engine::Object::Destroy(row->gameObject());
    }
  _itemInstances.clear();
}

// Smaller comes first: 0 can be claimed now, 1 is still open, 2 is already claimed.
int32_t RaceTowerAchievePopup::GetSortPriority(const RaceTowerAchieveDataSO& achieve, const RaceTowerAchieveService& service) {
  if (service.CanClaim(&achieve)) return 0;
  return service.IsClaimed(achieve) ? 2 : 1;
}

void RaceTowerAchievePopup::BuildList() {
  ClearList();
  RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  // The list was cleared first, so without a manager or service the tab is left empty, not stale.
  if (tower == nullptr || !tower->AchieveService) return;
  const RaceTowerAchieveService& service = *tower->AchieveService;
  std::vector<std::shared_ptr<RaceTowerAchieveDataSO>> shown;
  for (const auto& achieve : service.GetAllAchieves())
    if (achieve && (achieve->raceType == EUnitRaceType::None || achieve->raceType == _currentRaceType)) shown.push_back(achieve);
  // Within one priority the lower goal comes first, and the stable sort keeps the service's order
  // for equal goals. A claimed 10005, an open 10010 and a claimable 10020 are shown as 10020,
  // 10010, 10005.
  std::stable_sort(shown.begin(), shown.end(), [&service](const auto& a, const auto& b) {
    const int32_t pa = GetSortPriority(*a, service);
    const int32_t pb = GetSortPriority(*b, service);
    return pa != pb ? pa < pb : a->requireStage < b->requireStage;
  });
  engine::Transform* root = _contentRoot.Get();
  if (root == nullptr || !_itemPrefab) return;
  for (const auto& achieve : shown) {
    engine::GameObject* go = engine::Object::Instantiate(*_itemPrefab, root);
    if (go == nullptr) continue;
    auto* row = go->GetComponent<RaceTowerAchieveItemUI>();
    if (row == nullptr) {
      // An instance without the row component never enters _itemInstances, so ClearList could not
      // remove it later.
      engine::Object::DestroyImmediate(go);
      continue;
    }
    // An every-race achievement shows the progress of the tab's own tower; its claim still asks
    // every tower (the service refuses it until then).
    const int32_t currentStage =
        tower->GetMaxClearedStage(achieve->raceType == EUnitRaceType::None ? _currentRaceType : achieve->raceType);
    row->Setup(achieve, currentStage, service.IsClaimed(*achieve),
               [this](std::shared_ptr<RaceTowerAchieveDataSO> claimed) { OnItemClaim(std::move(claimed)); });
    _itemInstances.emplace_back(row);
  }
  if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void RaceTowerAchievePopup::OnItemClaim(std::shared_ptr<RaceTowerAchieveDataSO> achieve) {
  ClaimAchieveAsync(std::move(achieve)).Forget();
}

// The achievement is taken by value: the coroutine's own copy keeps it alive across the wait, even
// if its row is destroyed.
engine::Task<> RaceTowerAchievePopup::ClaimAchieveAsync(std::shared_ptr<RaceTowerAchieveDataSO> achieve) {
  RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  if (tower == nullptr || !tower->AchieveService || !achieve) co_return;
  // The popup may be destroyed during the wait. The Ref turns false then, and this must not be
  // used after the co_await without checking it.
  engine::Ref<RaceTowerAchievePopup> self(this);
  const auto granted = co_await tower->AchieveService->ClaimAsync(achieve);
  if (!granted) co_return;
  // Looked up afresh because the pointer from before the wait may no longer be valid.
  if (RaceTowerManager* live = FindManagerQuietly<RaceTowerManager>()) {
    live->RefreshRankingTabRedDots();
    live->RefreshRedDots();
  }
  // Needs no popup members, so the rewards are shown even if this screen is gone by now.
  RtAchieveShowRewards(*granted);
  if (self) self.Get()->BuildList();
}

engine::Task<> RaceTowerAchievePopup::OnClickClaimAll() {
  RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>();
  if (tower == nullptr || !tower->AchieveService) co_return;
  engine::Ref<RaceTowerAchievePopup> self(this);
  const auto granted = co_await tower->AchieveService->ClaimAllAsync();
  // An empty map means nothing was granted, so there is nothing to show or rebuild.
  if (granted.empty()) co_return;
  if (RaceTowerManager* live = FindManagerQuietly<RaceTowerManager>()) live->RefreshRedDots();
  AudioUtils::PlayButtonClick();
  RtAchieveShowRewards(granted);
  if (self) self.Get()->BuildList();
}

void RaceTowerAchievePopup::OnClickClose() {
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
