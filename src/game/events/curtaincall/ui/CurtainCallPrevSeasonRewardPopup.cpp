/*
 * Shows the player's result of the previous curtain-call season and lets them claim the reward for
 * their rank. Opened copies the rank data from its first parameter and then fills the screen in a
 * fixed order: the player's row settles _myInfo, its rank selects the reward row, and the items
 * and the frame are drawn from that. What is drawn is only a preview; the claim runs through the
 * manager, and the currencies it returns are what the follow-up reward popup lists. A blocker
 * screen is raised for the claim, and every way out of it has to lower it again.
 */
#include "game/events/curtaincall/ui/CurtainCallPrevSeasonRewardPopup.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/ui/CurtainCallUiHelpers.h"
#include "game/events/curtaincall/ui/CurtaincallEventRankingPopup.h"
#include "game/progress/tutorial/TutorialBlockerUI.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/ServerManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/social/profile/ProfileImages.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

void CurtainCallPrevSeasonRewardPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  // Removing this popup's own handlers first keeps a repeated call from making one click run
  // twice. Missing buttons are skipped.
  const auto bind = [this](const engine::Ref<engine::Button>& button, auto handler) {
    if (!button) return;
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, handler);
  };
  bind(_closeButton, [this] { OnClickClose(); });
  bind(_claimRewardButton, [this] { OnClickClaim(); });
  bind(_rankingButton, [this] { OnClickRanking(); });
}

void CurtainCallPrevSeasonRewardPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _manager = FindManagerQuietly<CurtainCallManager>();
  if (!param.empty()) {
    // The pointer form of any_cast gives null for a foreign type instead of throwing, so a wrong
    // parameter leaves the popup without ranking data. It then shows dashes and no top ranks.
    const auto* data = std::any_cast<CurtainCallRankData>(&param.front());
    _prevRankingInfo = data != nullptr ? std::optional<CurtainCallRankData>(*data) : std::nullopt;
  }
  ccui::SetText(_titleText, LocalizationManager::GetLocalizedText("reward_obtained"));
  if (_rankingButton) {
    const bool hasList = _prevRankingInfo && !_prevRankingInfo->rankingResult.empty();
    _rankingButton->gameObject()->SetActive(hasList);
    _rankingButton->SetInteractable(hasList);
  }
  // Must come before BuildRewardData, which reads the rank from _myInfo.
  FillPlayerRow();
  ccui::SetText(_seasonPeriodText, LocalizationManager::GetLocalizedText("previous_season_text"));
  FillTopRanks();
  // Must come before the two calls below, which draw _rewardData and _rewardFrameId.
  BuildRewardData();
  ShowRewardItems();
  ShowFrameReward();
  UpdateClaimButton();
}

void CurtainCallPrevSeasonRewardPopup::Closed(const UIParams& param) {
  // Also covers a popup that is closed while a claim is still waiting.
  HideBlocker();
  UIBase::Closed(param);
  _prevRankingInfo.reset();
  _myInfo.reset();
  _rewardData.reset();
  DestroyTemplateItems();
}

// ---------------------------------------------------------------- the player's row

void CurtainCallPrevSeasonRewardPopup::FillPlayerRow() {
  // Works on a copy, so the gaps filled in below do not change the ranking data that
  // OnClickRanking passes on.
  _myInfo = _prevRankingInfo ? _prevRankingInfo->myRankInfo : std::nullopt;
  if (_myInfo) {
    CurtainCallRankEntry& my = *_myInfo;
    const auto& list = _prevRankingInfo->rankingResult;
    // The player's own entry may be incomplete. The list row with the same rank supplies whatever
    // is missing, and values already present are kept.
    if (my.rank > 0 && !list.empty()) {
      const auto same = std::find_if(list.begin(), list.end(), [&](const CurtainCallRankEntry& e) { return e.rank == my.rank; });
      if (same != list.end()) {
        if (my.gamerId.empty()) my.gamerId = same->gamerId;
        if (my.nick_name.empty()) my.nick_name = same->nick_name;
        if (my.minigame_point < 1) my.minigame_point = same->minigame_point;
      }
    }
    // Next choice after the list is the local nickname, then the localized default name.
    if (my.nick_name.empty()) {
      const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
      my.nick_name = player != nullptr && !player->UserNickname().empty()
                         ? player->UserNickname()
                         : LocalizationManager::GetLocalizedText("profile_default_nickname");
    }
    if (my.gamerId.empty()) {
      if (const ServerManager* server = FindManagerQuietly<ServerManager>()) my.gamerId = server->CurrentGamerId();
    }
    // Last resort for the points is the event record, with a negative value shown as 0. Without a
    // manager or a record the score is 0 as well.
    if (my.minigame_point <= 0) {
      const auto record = _manager != nullptr ? _manager->GetSaveData() : nullptr;
      my.minigame_point = record != nullptr ? std::max<int32_t>(0, static_cast<int32_t>(record->ccCurrentPoint)) : 0;
    }
  }
  ccui::SetText(_rankingText, _myInfo && _myInfo->rank >= 1 ? std::to_string(_myInfo->rank) : std::string("-"));
  std::string name = "-";
  if (_myInfo) {
    if (!_myInfo->nick_name.empty()) name = _myInfo->nick_name;
    else if (!_myInfo->gamerId.empty()) name = _myInfo->gamerId;
  }
  ccui::SetText(_playerIdText, name);
  ccui::SetText(_totalScoreText, std::to_string(_myInfo ? _myInfo->minigame_point : 0));
}

void CurtainCallPrevSeasonRewardPopup::FillTopRanks() {
  // All panels are hidden first, so that a shorter list does not leave places from an earlier
  // opening visible.
  for (const auto& panel : _topRankPanels) ccui::SetShown(panel, false);
  if (!_prevRankingInfo) return;
  // Holds pointers into _prevRankingInfo, which must not change while this method runs.
  std::vector<const CurtainCallRankEntry*> ranked;
  for (const CurtainCallRankEntry& entry : _prevRankingInfo->rankingResult)
    if (entry.rank > 0) ranked.push_back(&entry);
  // The sort is stable, so entries of equal rank keep their list order. Ranks 3, 0, 1, 1 lose the
  // 0 above and fill the three panels as 1, 1, 3.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto* a, const auto* b) { return a->rank < b->rank; });
  const size_t count = std::min<size_t>({ranked.size(), size_t{3}, _topRankPanels.size()});
  for (size_t i = 0; i < count; ++i) {
    BaseTopRankSlot* panel = _topRankPanels[i].Get();
    // A missing panel drops its entry; the entry does not move on to the next panel.
    if (panel == nullptr) continue;
    panel->gameObject()->SetActive(true);
    panel->Init(ConvertToRankingItem(*ranked[i]));
  }
}

std::optional<RankingItem> CurtainCallPrevSeasonRewardPopup::ConvertToRankingItem(
    const std::optional<CurtainCallRankEntry>& entry) {
  if (!entry) return std::nullopt;
  RankingItem item;
  item.gamerId = entry->gamerId;
  item.profile_border = entry->profile_border;
  item.profile_icon = entry->profile_icon;
  item.applied_pass_type = entry->applied_pass_type;
  item.rank = entry->rank;
  // The name falls back to the gamer id and then to a fixed word, so the slot does not get an
  // empty name.
  item.nick_name = !entry->nick_name.empty() ? entry->nick_name : !entry->gamerId.empty() ? entry->gamerId : "Unknown";
  return item;
}

// ---------------------------------------------------------------- the reward

std::shared_ptr<const CurtainCallRankingDataSO> CurtainCallPrevSeasonRewardPopup::GetRewardDataForRank(int32_t rank) const {
  // A rank of 0 or less means unranked and has no reward row.
  if (rank <= 0 || _manager == nullptr) return nullptr;
  return _manager->GetRankingRewardDataForRank(rank);
}

// Turns the row's three currency slots into a list with one pair per currency. Slots without a
// currency or with a count of 0 or less are dropped, and a repeated currency is added to its first
// pair with a saturating sum. Slots of 100 A, 5 None and 50 A give the single pair 150 A.
std::vector<std::pair<ECurrencyType, int32_t>> CurtainCallPrevSeasonRewardPopup::RewardPairsOf(const CurtainCallRankingData& row) {
  std::vector<std::pair<ECurrencyType, int32_t>> pairs;
  const std::pair<ECurrencyType, int32_t> raw[] = {
      {row.currency1Type, row.rank1Count}, {row.currency2Type, row.rank2Count}, {row.currency3Type, row.rank3Count}};
  for (const auto& [type, count] : raw) {
    if (type == ECurrencyType::None || count <= 0) continue;
    const ECurrencyType wanted = type;
    auto it = std::find_if(pairs.begin(), pairs.end(), [wanted](const auto& p) { return p.first == wanted; });
    if (it != pairs.end()) engine::AddSaturated(it->second, count);
    else pairs.emplace_back(type, count);
  }
  return pairs;
}

void CurtainCallPrevSeasonRewardPopup::BuildRewardData() {
  // Begins with a present but empty list, which is what remains when the player is unranked or no
  // reward row is found. The frame id is reset too, because Closed does not clear it.
  _rewardData.emplace();
  _rewardFrameId = 0;
  if (!_prevRankingInfo || !_myInfo || _myInfo->rank < 1) return;
  const auto row = GetRewardDataForRank(_myInfo->rank);
  if (row == nullptr) return;
  _rewardFrameId = row->rewardFrameId;
  *_rewardData = RewardPairsOf(*row);
  // Only a row that offers neither currency nor frame drops the list altogether. A row with just a
  // frame keeps it, empty.
  if (_rewardData->empty() && _rewardFrameId == 0) _rewardData.reset();
}

void CurtainCallPrevSeasonRewardPopup::ShowRewardItems() {
  if (!_rewardData) {
    ccui::SetActive(_rewardItemsContainer, false);
    return;
  }
  // Items already placed on the screen take precedence. The template is used only when the list
  // holds no live item.
  const bool prepared = std::any_of(_rewardItemList.begin(), _rewardItemList.end(), [](const auto& i) { return bool(i); });
  if (!prepared) {
    BuildItemsFromTemplate();
    return;
  }
  for (const auto& item : _rewardItemList) ccui::SetShown(item, false);
  if (_rewardData->empty()) {
    ccui::SetActive(_rewardItemsContainer, false);
    return;
  }
  ccui::SetActive(_rewardItemsContainer, true);
  // The shorter of the two lists sets the limit: with three rewards and two prepared items, two
  // are drawn. Prepared items left over stay hidden from the loop above.
  for (size_t i = 0; i < _rewardData->size() && i < _rewardItemList.size(); ++i) {
    ItemDisplayComponent* item = _rewardItemList[i].Get();
    if (item == nullptr) continue;
    item->gameObject()->SetActive(true);
    item->SetupItem((*_rewardData)[i].first, (*_rewardData)[i].second);
    item->SetShowDetailPopup(false);
    item->SetInteractable(false);
    item->SetShowCountText(true);
  }
}

void CurtainCallPrevSeasonRewardPopup::DestroyTemplateItems() {
  // Destroys only what BuildItemsFromTemplate created; the prepared items belong to the screen. An
  // instance that is already gone is skipped.
  for (const auto& instance : _rewardItemInstances)
    if (instance) engine::Object::Destroy(instance.Get());
  _rewardItemInstances.clear();
}

void CurtainCallPrevSeasonRewardPopup::BuildItemsFromTemplate() {
  // Old instances go first, so building again does not stack a second set in the container.
  DestroyTemplateItems();
  const auto itemTemplate = _rewardItemPrefab.empty() ? nullptr : engine::Templates::Find(_rewardItemPrefab);
  if (itemTemplate == nullptr || !_rewardItemsContainer || !_rewardData) return;
  for (const auto& [type, amount] : *_rewardData) {
    engine::GameObject* go = engine::Object::Instantiate(*itemTemplate, _rewardItemsContainer->transform());
    if (go == nullptr) continue;
    // Recorded before its components are examined, so that an instance with neither an item
    // display nor a text is still destroyed later.
    _rewardItemInstances.emplace_back(go);
    if (auto* item = go->GetComponent<ItemDisplayComponent>()) {
      item->SetupItem(type, amount);
      item->SetShowDetailPopup(false);
      item->SetInteractable(false);
      item->SetShowCountText(true);
    } else if (auto* text = go->GetComponentInChildren<engine::Text>(true)) {
      text->SetText(engine::Format("{0}: {1:N0}", engine::EnumToString(type), amount));
    }
  }
  _rewardItemsContainer->SetActive(!_rewardItemInstances.empty());
}

void CurtainCallPrevSeasonRewardPopup::ShowFrameReward() {
  if (!_rewardFrameImage) return;
  // Hides the root and the image together, since the image's object is switched separately from
  // the root.
  const auto hide = [this] {
    ccui::SetActive(_rewardFrameRoot, false);
    _rewardFrameImage->gameObject()->SetActive(false);
  };
  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  const ProfileFrameRuntimeDataSO* catalogue = unlocks != nullptr ? unlocks->GetProfileFrameData() : nullptr;
  // Frame id 0 means no frame. Any other id must also exist in the catalogue, otherwise the frame
  // area is hidden.
  const ProfileCatalogueEntry* frame =
      _rewardFrameId != 0 && catalogue != nullptr ? catalogue->GetFrameByIndex(_rewardFrameId) : nullptr;
  if (frame == nullptr) {
    hide();
    return;
  }
  _rewardFrameImage->gameObject()->SetActive(true);
  ccui::SetActive(_rewardFrameRoot, true);
  // Static because the image request below is not awaited and may still be running after this
  // method has returned.
  static const ProfileImages::LogTexts quiet;
  ProfileImages::ShowFrameAsync(_rewardFrameImage, _rewardFrameId, quiet).Forget();
}

void CurtainCallPrevSeasonRewardPopup::UpdateClaimButton() {
  // Depends on the manager's own record of an unclaimed reward, not on the preview built above.
  if (_claimRewardButton)
    _claimRewardButton->SetInteractable(_manager != nullptr && _manager->HasUnclaimedPreviousSeasonReward());
}

// ---------------------------------------------------------------- buttons

void CurtainCallPrevSeasonRewardPopup::HideBlocker() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<TutorialBlockerUI>();
}

void CurtainCallPrevSeasonRewardPopup::OnClickClaim() {
  // _claiming turns away a second click while the first claim is still waiting for its answer.
  if (_manager == nullptr || _claiming || !_manager->HasUnclaimedPreviousSeasonReward()) return;
  ClaimAsync().Forget();
}

// A given claim function takes the place of the manager's claim, and the flow then works without a
// manager too. An exception ends up as an empty result and is handled like a refused claim.
engine::Task<> CurtainCallPrevSeasonRewardPopup::ClaimAsync(ClaimFunction claim) {
  if (!claim && _manager == nullptr) co_return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui != nullptr) ui->Show<TutorialBlockerUI>();
  _claiming = true;
  std::optional<CurtainCallPrevSeasonClaimResult> result;
  try {
    if (claim) result = co_await claim();
    else result = co_await _manager->ClaimPreviousSeasonRewardAsync();
  } catch (...) {
    // The blocker comes down below whatever happened, so the popup can still be closed.
    RLog::LogException(std::current_exception());
    result.reset();
  }
  // The popup may have been destroyed during the await. From here to the return only the blocker
  // is touched, no member.
  if (IsDestroyed()) {
    HideBlocker();
    co_return;
  }
  // Released before the result is examined, so that after a failure the popup stays open and the
  // player can try again.
  _claiming = false;
  if (!result || !result->Success) {
    HideBlocker();
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("server_error_100"), 0.1f, ToastType::Default);
    co_return;
  }
  UpdateClaimButton();
  const std::map<ECurrencyType, int32_t> rewards = result->TotalRewards;
  // Looked up again, because the pointer from before the await may no longer be valid.
  ui = FindManagerQuietly<UIManager>();
  // After hiding itself the method uses only locals and the static blocker helper, so it does not
  // depend on the popup's state any more.
  if (ui != nullptr) ui->Hide(this);
  // A claim that brought no currency opens no reward popup, so the blocker has to come down here.
  if (rewards.empty() || ui == nullptr) {
    HideBlocker();
    co_return;
  }
  RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>();
  if (popup == nullptr) {
    HideBlocker();
    co_return;
  }
  // The callback captures nothing, so it can run after this popup has gone.
  popup->ShowAlreadyClaimedRewards(rewards, LocalizationManager::GetLocalizedText("reward_obtained"), {},
                                   [] { HideBlocker(); });
}

void CurtainCallPrevSeasonRewardPopup::OnClickRanking() {
  // Without ranking data there is no list to open, and the click makes no sound either.
  if (!_prevRankingInfo) return;
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<CurtaincallEventRankingPopup>(UIParams{*_prevRankingInfo});
}

void CurtainCallPrevSeasonRewardPopup::OnClickClose() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
