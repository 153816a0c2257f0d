/*
 * Shows the result of the previous season, claims its reward, and builds the tiles of one rank
 * band row for the ranking popup. The popup keeps a copy of the enter reply and a reward map
 * worked out from the rank in it; the view, the claim and the ranking button work from these two.
 * A claim asks the server first, and a good reply leads to the wallet being credited, this popup
 * closing and a second popup showing what was granted. ShowRankRewardPopup has to run before
 * Start, because Start closes a popup that has no reply yet. The band row shares nothing with the
 * popup and gets its data through Init.
 */
#include "game/modes/punch_king/ui/PunchKingRankRewardPopupUI.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/util/DateTime.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/punch_king/ui/PunchKingRankingPopup.h"
#include "game/modes/punch_king/ui/PunchKingScreenHelpers.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/ServerManager.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/ItemDisplayExtensions.h"
#include "game/ui/widgets/RankingUIHelper.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

constexpr const char* PK_REWARD_LOG = "[PunchKingRankRewardPopupUI] ";


// Keeps the picture already on the image when the catalogue is absent, has no entry for the index,
// or the entry holds no sprite yet. Nothing is loaded here, unlike in PunchKingRankingSlot, which
// goes on to the entry's path.
void SetProfileSpriteOf(const engine::Ref<engine::Image>& image, const ProfileCatalogue* catalogue, int32_t index) {
  engine::Image* target = image.Get();
  if (target == nullptr || catalogue == nullptr) return;
  const ProfileCatalogueEntry* entry = catalogue->Find(index);
  if (entry != nullptr && entry->sprite) target->SetSprite(entry->sprite);
}

}  // namespace

void PunchKingRankRewardPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = true;
}

// The parameter is ignored because the data arrives through ShowRankRewardPopup.
void PunchKingRankRewardPopupUI::Opened(const UIParams& /*param*/) {}

// No base close hook: closing this popup is no reward popup's close.
void PunchKingRankRewardPopupUI::Closed(const UIParams& /*param*/) { DestroyRewardItems(); }

void PunchKingRankRewardPopupUI::Start() {
  // Keeps a repeated Start from registering the handlers again.
  if (_bound) return;
  _bound = true;
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, [this] { OnCloseButtonClicked(); });
  if (engine::Button* b = _claimRewardButton.Get()) b->onClick.Add(this, [this] { OnClaimRewardButtonClicked(); });
  if (engine::Button* b = _rankingButton.Get()) b->onClick.Add(this, [this] { OnRankingButtonClicked(); });
  punch_king_ui::SetText(_titleText, LocalizationManager::GetLocalizedText("previous_season_ranking_reward"));
  // The lobby hands the enter reply over before the first frame. A popup shown without one has no
  // season to show (empty stands, no rank, no reward) and leaves, as it does for a reply without
  // a previous-season reward.
  if (!_enterResponse) CloseUI();
}

void PunchKingRankRewardPopupUI::OnDestroy() {
  // The handlers capture this and are registered under it, so they have to come off before the
  // object is gone.
  for (engine::Button* b : {_closeButton.Get(), _claimRewardButton.Get(), _rankingButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
  // Covers a popup that is destroyed without Closed having run.
  DestroyRewardItems();
}

// Hiding also ends the popup's life (isDestroyOnHide), so code that continues after this call
// should work on copies, as ClaimAsync does.
void PunchKingRankRewardPopupUI::CloseUI() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void PunchKingRankRewardPopupUI::ShowRankRewardPopup(const PunchKingEnterResponse& reply,
                                                     std::function<void()> onRewardClaimed) {
  // Nothing is stored on this path and onRewardClaimed is not called.
  if (!reply.HasPreviousSeasonReward()) {
    CloseUI();
    return;
  }
  // Fill and the ranking button read this copy, so the caller's reply need not outlive the call.
  _enterResponse = reply;
  _onRewardClaimed = std::move(onRewardClaimed);
  const PunchKingDungeonManager* dungeon = FindManagerQuietly<PunchKingDungeonManager>();
  if (dungeon == nullptr) {
    RLog::LogError(std::string(PK_REWARD_LOG) + "PunchKingDungeonManager를 찾을 수 없습니다!");
    CloseUI();
    return;
  }
  // The reward follows from the final rank alone. The tiles and the claim use this same map, which
  // keeps the amounts shown and the amounts granted equal.
  _rewardData = dungeon->GetRankingRewardAsDictionary(reply.prevMyRank);
  Fill();
}

// A season from 4 to 10 March reads "03/04 - 03/10". One unreadable end is enough to give none, so
// half a period is not shown.
std::optional<std::string> PunchKingRankRewardPopupUI::SeasonPeriodText(const std::string& start,
                                                                        const std::string& end) {
  const std::optional<engine::DateTime> from = engine::DateTime::TryParseIso(start);
  const std::optional<engine::DateTime> to = engine::DateTime::TryParseIso(end);
  if (!from || !to) return std::nullopt;
  const std::optional<std::string> a = from->ToString("MM/dd");
  const std::optional<std::string> b = to->ToString("MM/dd");
  if (!a || !b) return std::nullopt;
  return *a + " - " + *b;
}

RankingItem PunchKingRankRewardPopupUI::ToRankingItem(const PunchKingRankingResult& row) {
  RankingItem item = PunchKingRankingPopup::ToRankingItem(row);
  // Replaces the nickname the shared conversion copied unchanged. A row with an empty nickname and
  // the id "g42" shows "g42"; with both empty it shows "Unknown".
  item.nick_name = !row.nick_name.empty() ? row.nick_name : !row.gamerId.empty() ? row.gamerId : "Unknown";
  return item;
}

void PunchKingRankRewardPopupUI::Fill() {
  if (!_enterResponse) return;
  const PunchKingEnterResponse& reply = *_enterResponse;
  punch_king_ui::SetText(_rankingText, std::to_string(reply.prevMyRank));
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  const std::string nickname = player != nullptr ? player->UserNickname() : std::string();
  // "Player" stands in both for an empty nickname and for an absent player data manager.
  punch_king_ui::SetText(_playerNicknameText, nickname.empty() ? "Player" : nickname);
  // N0 groups the digits and drops decimals: 1234567 becomes 1,234,567.
  punch_king_ui::SetText(_totalDamageText, engine::Format("{0:N0}", reply.prevMyDamage()));

  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  // One manager holds the catalogues, the other the equipped indices; without both, the layout's
  // own pictures stay.
  if (unlocks != nullptr && player != nullptr) {
    SetProfileSpriteOf(_profileImage, unlocks->GetProfileIconData(), player->EquippedIconIndex());
    SetProfileSpriteOf(_profileFrameImage, unlocks->GetProfileFrameData(), player->EquippedFrameIndex());
  }

  // There are two fallbacks: dates absent from the reply use "previous_season_text", while dates
  // that are present but unreadable use "previous_season".
  if (reply.prevSeasonStartTime.empty() || reply.prevSeasonEndTime.empty()) {
    punch_king_ui::SetText(_seasonPeriodText, LocalizationManager::GetLocalizedText("previous_season_text"));
  } else {
    const std::optional<std::string> period = SeasonPeriodText(reply.prevSeasonStartTime, reply.prevSeasonEndTime);
    punch_king_ui::SetText(_seasonPeriodText, period ? *period : LocalizationManager::GetLocalizedText("previous_season"));
  }

  // Old tiles go first, so filling again does not double them.
  DestroyRewardItems();
  engine::Transform* parent = _rewardItemsContainer.Get();
  // A layout without the prefab or container is only logged, and the top three below are still
  // filled.
  if (!_rewardItemPrefab || parent == nullptr) {
    RLog::LogError(std::string(PK_REWARD_LOG) + "보상 아이템 프리팹, 컨테이너 또는 보상 데이터가 null입니다!");
  } else {
    for (const auto& [type, amount] : _rewardData) {
      // An amount below 1 gets no tile, just as GiveRewardsToPlayer credits nothing for it.
      if (amount < 1) continue;
      engine::GameObject* item = engine::Object::Instantiate(*_rewardItemPrefab, parent);
      if (item == nullptr) continue;
      _rewardItemInstances.emplace_back(item);
      ItemDisplayExtensions::SetupRewardTile(*item, type, amount);
    }
  }

  // Every stand is hidden first and only those with a row come back, so a season with two ranked
  // players leaves the third stand hidden.
  for (engine::Ref<BaseTopRankSlot>& panel : _topRankPanel)
    if (BaseTopRankSlot* slot = panel.Get()) slot->gameObject()->SetActive(false);
  if (reply.prevRankingInfo && reply.prevRankingInfo->rankingResult) {
    for (const PunchKingRankingResult& row : *reply.prevRankingInfo->rankingResult) {
      // Ranks start at 1 and stands at 0, so rank 2 fills _topRankPanel[1]. The test for ranks
      // below 1 is needed beside the size test: rank 0 would pass the latter and index with a
      // wrapped -1.
      if (row.rank < 1 || row.rank > 3 || static_cast<size_t>(row.rank) > _topRankPanel.size()) continue;
      BaseTopRankSlot* slot = _topRankPanel[static_cast<size_t>(row.rank - 1)].Get();
      if (slot == nullptr) continue;
      slot->gameObject()->SetActive(true);
      slot->Init(ToRankingItem(row));
    }
  }
}

void PunchKingRankRewardPopupUI::DestroyRewardItems() {
  punch_king_ui::DestroyAll(_rewardItemInstances);
}

void PunchKingRankRewardPopupUI::OnClaimRewardButtonClicked() { ClaimAsync().Forget(); }

engine::Task<> PunchKingRankRewardPopupUI::ClaimAsync() {
  // Tells after the wait whether the popup still exists.
  engine::Ref<PunchKingRankRewardPopupUI> self(this);
  // Stops a second tap from sending another claim while this one is under way.
  if (engine::Button* b = _claimRewardButton.Get()) b->SetInteractable(false);
  // Reward and callback are copied before the wait, since the popup may be destroyed during the
  // request and its members can't be read then.
  const std::map<ECurrencyType, int32_t> rewards = _rewardData;
  const std::function<void()> onClaimed = _onRewardClaimed;
  try {
    ServerManager* server = FindManagerQuietly<ServerManager>();
    if (server == nullptr) {
      RLog::LogError(std::string(PK_REWARD_LOG) + "ServerManager를 찾을 수 없습니다!");
    } else {
      engine::Task<std::optional<ServerObjectResponse>> reset = server->ResetPunchKingLastSeasonDataAsync();
      std::optional<ServerObjectResponse> reply = co_await reset;
      if (reply && !reply->hasError) {
        // The server has closed the season for the player: only now is its reward the player's,
        // also when the popup went away while the request ran.
        GiveRewardsToPlayer(rewards);
        // Closing before the next popup opens is fine, because ShowClaimedRewards is static and
        // uses only the copies.
        if (self) self.Get()->CloseUI();
        ShowClaimedRewards(rewards, onClaimed);
      } else {
        // A missing reply and a refused one are treated alike; the popup stays open.
        RLog::LogError(std::string(PK_REWARD_LOG) + "보상 수령 실패: " + (reply ? reply->message : std::string()));
        ToastManager::ShowToast(LocalizationManager::GetLocalizedText("reward_claim_failed"));
      }
    }
  } catch (...) {
    RLog::LogError(std::string(PK_REWARD_LOG) + "보상 수령 오류: " + RLog::MessageOf(std::current_exception()));
  }
  // A missing server, a refusal and an exception all arrive here, so the player can try again if
  // the popup is still there.
  if (self) {
    if (engine::Button* b = self.Get()->_claimRewardButton.Get()) b->SetInteractable(true);
  }
}

void PunchKingRankRewardPopupUI::GiveRewardsToPlayer(const std::map<ECurrencyType, int32_t>& rewards) {
  // The reward map is always there once the popup is filled; an empty one (a row that pays
  // nothing) grants nothing without a word.
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) {
    RLog::LogError(std::string(PK_REWARD_LOG) + "CurrencyManager 또는 보상 데이터를 찾을 수 없습니다!");
    return;
  }
  // Each currency is credited by its own call. A map with 50 of one currency and 0 of another
  // makes a single ModifyCurrency call.
  for (const auto& [type, amount] : rewards)
    if (amount >= 1) wallet->ModifyCurrency(type, amount, false, true, "GiveRewardsToPlayer");
}

// Display only: the wallet has been dealt with before this runs. The callback is either handed to
// the reward popup or called at the end, so a failure to show the popup does not swallow it.
void PunchKingRankRewardPopupUI::ShowClaimedRewards(const std::map<ECurrencyType, int32_t>& rewards,
                                                    const std::function<void()>& onClaimed) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  RewardClaimPopupUI* popup = nullptr;
  try {
    if (ui == nullptr) {
      RLog::LogError(std::string(PK_REWARD_LOG) + "UIManager를 찾을 수 없습니다!");
    } else if ((popup = ui->Show<RewardClaimPopupUI>()) == nullptr) {
      RLog::LogError(std::string(PK_REWARD_LOG) + "RewardClaimPopupUI 생성 실패!");
      popup = nullptr;
    } else {
      popup->ShowAlreadyClaimedRewards(RewardMap(rewards), LocalizationManager::GetLocalizedText("ranking_reward_title"),
                                       {}, [onClaimed] {
                                         // The lambda owns a copy of the callback and so does not
                                         // depend on the ranking reward popup, which may be gone
                                         // by now.
                                         if (onClaimed) onClaimed();
                                       });
    }
  } catch (...) {
    RLog::LogError(std::string(PK_REWARD_LOG) + "보상 획득 팝업 표시 오류: " + RLog::MessageOf(std::current_exception()));
    // An exception can come after Show has returned a popup; clearing the pointer makes the direct
    // call below run in that case too.
    popup = nullptr;
  }
  if (popup == nullptr && onClaimed) onClaimed();
}

void PunchKingRankRewardPopupUI::OnRankingButtonClicked() {
  if (!_enterResponse || !_enterResponse->prevRankingInfo) return;
  // The past ranking travels as the screen's first parameter. PunchKingRankingPopup::Opened
  // recognises its type and shows these rows instead of asking the server.
  ScreenTypeRegistry::Show(ScreenNames::PUNCH_KING_RANKING_POPUP, {*_enterResponse->prevRankingInfo});
}

// ---------------------------------------------------------------- a rank band row

void PunchKingRankRewardSlot::Init(const PunchKingRankingData* rewardData, int32_t nextCutline) {
  if (rewardData == nullptr) {
    RLog::LogError("[PunchKingRankRewardSlot] rewardData가 null입니다.");
    return;
  }
  // The range needs the next band's cutline as well as this one's; the caller passes 0 for the
  // last band. It is set before the container check, so a row that cannot hold tiles still shows
  // its range.
  if (engine::Text* text = _rankRangeText.Get())
    text->SetText(RankingUIHelper::GetRankRangeText(rewardData->rankingCutline, nextCutline));
  engine::Transform* parent = _rewardItemsContainer.Get();
  if (parent == nullptr || !_itemDisplayPrefab) {
    RLog::LogError("[PunchKingRankRewardSlot] _rewardItemsContainer 또는 _itemDisplayPrefab이 설정되지 않았습니다.");
    return;
  }
  // Lets Init run again on the same row without leaving the earlier tiles behind.
  DestroyItems();
  const std::pair<ECurrencyType, int32_t> pairs[] = {{rewardData->currency1Type, rewardData->rank1Count},
                                                     {rewardData->currency2Type, rewardData->rank2Count},
                                                     {rewardData->currency3Type, rewardData->rank3Count}};
  for (const auto& [type, count] : pairs) {
    // A currency type of -1 or a count of 0 or less marks a column that pays nothing; a band with
    // only its first column filled gets one tile.
    if (static_cast<int32_t>(type) == -1 || count <= 0) continue;
    engine::GameObject* item = engine::Object::Instantiate(*_itemDisplayPrefab, parent);
    if (item == nullptr) continue;
    // Recorded before the component check, so a tile without ItemDisplayComponent is destroyed
    // with the others.
    _createdItems.emplace_back(item);
    if (auto* display = item->GetComponent<ItemDisplayComponent>()) {
      display->SetupItem(type, count);
      display->SetInteractable(true);
      display->SetShowDetailPopup(true);
      display->SetShowCountText(true);
    } else {
      RLog::LogError("[PunchKingRankRewardSlot] ItemDisplayComponent를 찾을 수 없습니다.");
    }
  }
}

void PunchKingRankRewardSlot::DestroyItems() {
  punch_king_ui::DestroyAll(_createdItems);
}

void PunchKingRankRewardSlot::OnDestroy() { DestroyItems(); }

}  // namespace game
