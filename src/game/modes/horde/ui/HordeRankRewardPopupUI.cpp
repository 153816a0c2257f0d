/*
 * A finished season's result enters through ShowRankRewardPopup, which works out its rewards once
 * and stores it as the single entry of _pending; ShowCurrent copies that entry into the display
 * fields, and UpdateUI draws the popup from them. The claim reads _pending instead of the display
 * fields and runs in a fixed order: server settlement, currency and highest tier, save, close,
 * reward notice with the callback. The popup can be gone after a wait, so the claim holds an
 * engine::Ref to it and tests that before touching members again. The small tier widgets at the
 * top pass taps upward through callbacks.
 */
#include "game/modes/horde/ui/HordeRankRewardPopupUI.h"

#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/server/records/HordeSeasonScore.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/horde/ui/HordeScreenHelpers.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/ItemDisplayExtensions.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

constexpr const char* HR_LOG = "[HordeRankRewardPopupUI] ";

using horde_ui::SetText;

// Changes the picture only when the image, the catalogue, the entry and its sprite all exist; an
// unknown index leaves the sprite that was there instead of blanking it.
void SetHordeProfileSprite(const engine::Ref<engine::Image>& image, const ProfileCatalogue* catalogue, int32_t index) {
  engine::Image* target = image.Get();
  if (target == nullptr || catalogue == nullptr) return;
  const ProfileCatalogueEntry* entry = catalogue->Find(index);
  if (entry != nullptr && entry->sprite) target->SetSprite(entry->sprite);
}

}  // namespace

// ---------------------------------------------------------------- tier widgets

void HordeTierImage::Awake() {
  if (engine::Button* button = _imageButton.Get()) {
    // Removing this owner's handlers first keeps a repeated Awake from stacking a second one,
    // which would report each tap twice.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnButtonClick(); });
  }
}

// The click handler captures a raw this, so it must be gone from the button before this component
// is.
void HordeTierImage::OnDestroy() {
  if (engine::Button* button = _imageButton.Get()) button->onClick.RemoveAll(this);
}

// Can be called again to reuse the widget: tier and callback are replaced together, and a tap
// reports whatever tier was set last. A tier without a sprite keeps the previous emblem on screen.
void HordeTierImage::Initialize(ETierType tier, std::function<void(ETierType)> onClick) {
  _tier = tier;
  _onClick = std::move(onClick);
  if (engine::Image* image = _tierImage.Get()) {
    if (auto sprite = ResourceUtility::GetTierSprite(tier)) image->SetSprite(sprite);
  }
}

void HordeTierImage::OnButtonClick() {
  if (_onClick) _onClick(_tier);
}

// The tab has no button of its own. A tap goes from the emblem's OnButtonClick through the lambda
// below to _onSelected, which receives the tab itself, so the listener can change its selection
// directly.
void HordeTierSelectButton::Initialize(ETierType tier, bool isMyTier, std::function<void(HordeTierSelectButton*)> onSelected) {
  _tier = tier;
  _onSelected = std::move(onSelected);
  if (HordeTierImage* image = _tierImage.Get()) {
    // The lambda is stored in the emblem, a separate component, so it holds a Ref to the tab and
    // does nothing once that Ref is empty.
    engine::Ref<HordeTierSelectButton> self(this);
    image->Initialize(tier, [self](ETierType) {
      if (HordeTierSelectButton* button = self.Get(); button != nullptr && button->_onSelected) button->_onSelected(button);
    });
  }
  // Marker and selection start out equal, so the player's own tier is the one preselected. Later
  // SetSelected calls move the selection without touching the marker.
  SetMyPosition(isMyTier);
  SetSelected(isMyTier);
}

void HordeTierSelectButton::SetMyPosition(bool shown) {
  if (engine::GameObject* marker = _myPositionIndicator.Get()) marker->SetActive(shown);
}

void HordeTierSelectButton::SetSelected(bool selected) {
  if (engine::GameObject* marker = _selectedIndicator.Get()) marker->SetActive(selected);
}

// Expects its object to be active already; UpdateTierPromotionPanel switches it on just before
// this call. Without an animator the toast and the hiding still follow.
void HordeTierPromotionPanel::Initialize(ETierType promotedTier) {
  tier = promotedTier;
  if (engine::Animator* animator = _animator.Get())
    animator->Play(std::string(ClipPrefix) + std::string(engine::EnumToString(promotedTier)));
  // Started without being awaited, so the caller goes on filling the popup while the delay runs.
  EnableCloseAfterDelayAsync().Forget();
}

engine::Task<> HordeTierPromotionPanel::EnableCloseAfterDelayAsync() {
  engine::Ref<HordeTierPromotionPanel> self(this);
  // Seconds to whole milliseconds: the default 2.5 gives 2500, and a fraction of a millisecond is
  // cut off.
  const auto ms = static_cast<int32_t>(_closeEnableDelay * 1000.0f);
  co_await engine::Delay(ms, engine::DelayType::Scaled);
  if (!self) co_return;
  ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat(
      "Horde_promotion_toast", {engine::FormatArg(TextUtility::GetTierLocalizedTierName(tier))}));
  gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- the popup

void HordeRankRewardPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = true;
}

void HordeRankRewardPopupUI::Start() {
  // A second Start would add each handler again, and one tap would then run it twice.
  if (_bound) return;
  _bound = true;
  if (engine::Button* b = _claimRewardButton.Get()) b->onClick.Add(this, [this] { OnClaimRewardButtonClicked(); });
  if (engine::Button* b = _rankingButton.Get()) b->onClick.Add(this, [this] { OnRankingButtonClicked(); });
  if (engine::Button* b = _closeButton.Get()) b->onClick.Add(this, [this] { OnCloseButtonClicked(); });
  SetText(_titleText, LocalizationManager::GetLocalizedText("previous_season_ranking_reward"));
}

void HordeRankRewardPopupUI::OnDestroy() {
  // The handlers captured this in Start. A button that was not set, or no longer exists, comes out
  // of Get() as null and is skipped.
  for (engine::Button* b : {_claimRewardButton.Get(), _rankingButton.Get(), _closeButton.Get()})
    if (b != nullptr) b->onClick.RemoveAll(this);
}

// Resets what was drawn, but leaves _pending and _onRewardClaimed alone; a successful claim has
// already taken both out before it closes the popup.
void HordeRankRewardPopupUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  DestroyRewardItems();
  _hordeEnterResponse.reset();
  _useNewSystemDisplay = false;
  if (HordeTierPromotionPanel* panel = _tierPromotionPanel.Get()) panel->gameObject()->SetActive(false);
}

void HordeRankRewardPopupUI::CloseUI() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

int32_t HordeRankRewardPopupUI::LegacyScoreOf(const HordeEnterResponse& data) { return PrevSeasonScoreOf(data); }

// Copies field by field between two separate record types, so a field added to both must also be
// added here to reach the rank slots. Empty ids and nicknames become "Unknown".
RankingItem HordeRankRewardPopupUI::ConvertToRankingItem(const HordeRankingItem& row) {
  RankingItem item;
  item.gamerId = row.gamerId.empty() ? "Unknown" : row.gamerId;
  item.nick_name = row.nick_name.empty() ? "Unknown" : row.nick_name;
  item.profile_border = row.profile_border;
  item.profile_icon = row.profile_icon;
  item.applied_pass_type = row.applied_pass_type;
  item.equip_weapon = row.equip_weapon;
  item.equip_body = row.equip_body;
  item.atk = row.atk;
  item.rank = row.rank;
  item.like = row.like;
  item.ranking_group = row.ranking_group;
  return item;
}

void HordeRankRewardPopupUI::ShowRankRewardPopup(const HordeEnterResponse& data, std::function<void()> onRewardClaimed,
                                                 bool legacy) {
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  if (horde == nullptr) {
    RLog::LogError(std::string(HR_LOG) + "HordeDungeonManager를 찾을 수 없습니다!");
    CloseUI();
    return;
  }
  Result result;
  result.data = data;
  result.legacy = legacy;
  // Rewards are fixed here, not at claim time, so the map that is drawn is also the map that is
  // granted. A tier result without a settlement has nothing to look up and keeps an empty map.
  if (legacy) {
    result.rewards = horde->GetRankRewards(data.prevMyRank);
  } else if (data.prevSeasonSettlement) {
    result.rewards = horde->GetRankRewards(TierTypeOfWire(data.prevSeasonSettlement->tier),
                                           data.prevSeasonSettlement->grade);
  }
  _onRewardClaimed = std::move(onRewardClaimed);
  _pending.clear();
  _pending.push_back(std::move(result));
  ShowCurrent();
}

// The copies made here serve the drawing code only; the claim goes back to _pending.
void HordeRankRewardPopupUI::ShowCurrent() {
  if (_pending.empty()) return;
  const Result& current = _pending.front();
  _hordeEnterResponse = current.data;
  _useNewSystemDisplay = !current.legacy;
  _rewardData = current.rewards;
  UpdateUI();
}

void HordeRankRewardPopupUI::UpdateUI() {
  if (!_hordeEnterResponse) return;
  const HordeEnterResponse& data = *_hordeEnterResponse;
  const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  if (engine::Text* name = _playerIdText.Get(); name != nullptr && player != nullptr) {
    const std::string nickname = player->UserNickname();
    name->SetText(nickname.empty() ? "Player" : nickname);
    const MembershipManager* membership = FindManagerQuietly<MembershipManager>();
    // Pass type 0 stands in when there is no membership manager.
    TextUtility::ApplyNicknameColor(name, membership != nullptr ? membership->GetAppliedPassType() : 0);
  }
  if (_useNewSystemDisplay) {
    // A tier result without a settlement leaves the rank and score texts as they were.
    if (data.prevSeasonSettlement) {
      SetText(_rankingText, std::to_string(data.prevSeasonSettlement->prevMyRank));
      SetText(_totalScoreText, std::to_string(data.prevSeasonSettlement->prev_season_score));
    }
  } else {
    SetText(_rankingText, std::to_string(data.prevMyRank));
    SetText(_totalScoreText, std::to_string(LegacyScoreOf(data)));
  }
  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks != nullptr && player != nullptr) {
    SetHordeProfileSprite(_profileImage, unlocks->GetProfileIconData(), player->EquippedIconIndex());
    SetHordeProfileSprite(_profileFrameImage, unlocks->GetProfileFrameData(), player->EquippedFrameIndex());
  }
  SetupTopRankPanels();
  CreateRewardItems();
  UpdateTierPromotionPanel();
}

void HordeRankRewardPopupUI::SetupTopRankPanels() {
  if (_topRankPanel.empty() || !_hordeEnterResponse) return;
  // All slots are hidden first, because the list may be missing, short, or hold rows that are
  // skipped below; a slot from an earlier filling would otherwise stay visible.
  for (engine::Ref<BaseTopRankSlot>& panel : _topRankPanel)
    if (BaseTopRankSlot* slot = panel.Get()) slot->gameObject()->SetActive(false);
  const HordeEnterResponse& data = *_hordeEnterResponse;
  // Points into _hordeEnterResponse, so that field must not be reassigned while the loop runs.
  const std::vector<HordeRankingItem>* list = nullptr;
  if (_useNewSystemDisplay) {
    if (data.prevSeasonSettlement && data.prevSeasonSettlement->prev_rank_list) list = &*data.prevSeasonSettlement->prev_rank_list;
  } else if (data.prevTotalRanking) {
    list = &*data.prevTotalRanking;
  }
  if (list == nullptr) return;
  for (size_t i = 0; i < list->size() && i < 3; ++i) {
    const HordeRankingItem& row = (*list)[i];
    // A row without a usable rank takes its place in the list: the second row (i = 1) with rank 0
    // becomes rank 2 and goes to slot index 1. A row sent with rank 5 is skipped by the next
    // check. If two rows share a rank, the later one overwrites the slot.
    const int32_t rank = row.rank >= 1 ? row.rank : static_cast<int32_t>(i) + 1;
    if (rank < 1 || rank > 3 || static_cast<size_t>(rank) > _topRankPanel.size()) continue;
    BaseTopRankSlot* slot = _topRankPanel[static_cast<size_t>(rank - 1)].Get();
    if (slot == nullptr) continue;
    RankingItem item = ConvertToRankingItem(row);
    // The conversion copied the raw rank, which may be 0, so the resolved one is written over it.
    item.rank = rank;
    slot->gameObject()->SetActive(true);
    slot->Init(item);
  }
}

void HordeRankRewardPopupUI::DestroyRewardItems() {
  for (engine::Ref<engine::GameObject>& item : _rewardItemInstances)
    if (engine::GameObject* go = item.Get()) engine::Object::Destroy(go);
  _rewardItemInstances.clear();
}

void HordeRankRewardPopupUI::CreateRewardItems() {
  // UpdateUI can run more than once per popup; without this the new tiles would be added after the
  // old ones.
  DestroyRewardItems();
  // The icon stays hidden unless the tier lookup below finds one to show, so a legacy result never
  // shows it.
  if (engine::GameObject* icon = _rewardIconGO.Get()) icon->SetActive(false);
  engine::Transform* parent = _rewardItemsContainer.Get();
  // The reward map is always there: a result without rewards (no row for its rank, tier or
  // grade) is an empty map, which still shows the unlocked icon and no item.
  if (!_rewardItemPrefab || parent == nullptr) {
    RLog::LogError(std::string(HR_LOG) + "보상 아이템 프리팹, 컨테이너 또는 보상 데이터가 null입니다!");
    return;
  }
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (_useNewSystemDisplay && _hordeEnterResponse && _hordeEnterResponse->prevSeasonSettlement && horde != nullptr &&
      unlocks != nullptr) {
    const PrevTierInfo& settlement = *_hordeEnterResponse->prevSeasonSettlement;
    const auto row = horde->GetRankRewardData(TierTypeOfWire(settlement.tier), settlement.grade);
    const ProfileCatalogue* icons = unlocks->GetProfileIconData();
    const ProfileCatalogueEntry* entry = row && icons != nullptr ? icons->Find(row->rewardIconId) : nullptr;
    // The reward row may name an icon that is unlocked in some other way; only one whose condition
    // is the horde tier is presented as unlocked by this result.
    if (entry != nullptr && entry->sprite && entry->unlockCondition == EProfileUnlockCondition::HordeTierUnlocked) {
      if (engine::Image* image = _rewardIconImage.Get()) image->SetSprite(entry->sprite);
      if (engine::GameObject* icon = _rewardIconGO.Get()) icon->SetActive(true);
    }
  }
  for (const auto& [type, amount] : _rewardData) {
    // Matches the amount > 0 test in GiveRewardsToPlayerAsync, so no tile appears for something
    // that is not granted.
    if (amount < 1) continue;
    engine::GameObject* item = engine::Object::Instantiate(*_rewardItemPrefab, parent);
    if (item == nullptr) continue;
    _rewardItemInstances.emplace_back(item);
    ItemDisplayExtensions::SetupRewardTile(*item, type, amount);
  }
}

void HordeRankRewardPopupUI::UpdateTierPromotionPanel() {
  HordeTierPromotionPanel* panel = _tierPromotionPanel.Get();
  if (panel == nullptr) return;
  if (!_hordeEnterResponse || !_hordeEnterResponse->tierInfo) {
    panel->gameObject()->SetActive(false);
    return;
  }
  const auto current = TierTypeOfWire(_hordeEnterResponse->tierInfo->tier);
  // No settlement, as with a purely legacy entry, counts as no previous tier.
  const ETierType previous = _hordeEnterResponse->prevSeasonSettlement
                                 ? TierTypeOfWire(_hordeEnterResponse->prevSeasonSettlement->tier)
                                 : ETierType::None;
  // Relies on ETierType values rising with the tier: from value 2 to 3 is a promotion, from 3 to 3
  // or 3 to 2 is not. None is tested by name on both sides, so a first tier counts as a promotion
  // and having no current tier does not.
  const bool promoted = current != ETierType::None &&
                        (previous == ETierType::None || static_cast<int32_t>(previous) < static_cast<int32_t>(current));
  panel->gameObject()->SetActive(promoted);
  if (promoted) panel->Initialize(current);
}

// ---------------------------------------------------------------- the claim

void HordeRankRewardPopupUI::OnClaimRewardButtonClicked() {
  // _claiming refuses a second tap while the reply is awaited; an empty _pending means nothing was
  // shown yet or the result was already claimed.
  if (_claiming || _pending.empty()) return;
  ClaimRewardAsync().Forget();
}

engine::Task<> HordeRankRewardPopupUI::ClaimRewardAsync() {
  engine::Ref<HordeRankRewardPopupUI> self(this);
  // Set before the first wait, since a tap arriving during that wait must already see it.
  _claiming = true;
  if (engine::Button* b = _claimRewardButton.Get()) b->SetInteractable(false);
  // Once the server has accepted, a further run of this method skips the server call and goes
  // straight to the grant.
  bool settled = _seasonSettled;
  std::string failure;
  try {
    if (!settled) {
      ServerManager* server = FindManagerQuietly<ServerManager>();
      // The server manager is required only when no ClaimCall replaces it.
      if (!ClaimCall && server == nullptr) {
        failure = "ServerManager를 찾을 수 없습니다!";
      } else {
        // Two plain awaits: with GCC 12 a conditional of two tasks inside one co_await reached the
        // server arm although a claim call was set.
        std::optional<ServerObjectResponse> reply;
        if (ClaimCall) {
          reply = co_await ClaimCall();
        } else {
          reply = co_await server->ClaimHordeSeasonRewardAsync();
        }
        if (!self) co_return;
        // No reply at all is treated like a refusal, with an empty message.
        if (!reply || reply->hasError) {
          failure = "보상 수령 실패: " + (reply ? reply->message : std::string());
        } else {
          settled = true;
          _seasonSettled = true;
        }
      }
    }
    if (settled) {
      // A copy, not a reference: GiveRewardsToPlayerAsync keeps using it across its waits, while
      // another ShowRankRewardPopup may replace _pending or the popup may be destroyed. The copy
      // lives in this coroutine until the grant is done.
      const Result result = _pending.front();
      co_await GiveRewardsToPlayerAsync(result);
      if (!self) co_return;
      // Emptied only after the grant; from here OnClaimRewardButtonClicked finds nothing left to
      // claim.
      _pending.clear();
      _claiming = false;
      // Taken out of the member before CloseUI, because hiding destroys the popup and its fields
      // with it. ShowRewardClaimPopup is static for the same reason and works from its arguments
      // alone.
      std::function<void()> onClaimed = std::move(_onRewardClaimed);
      CloseUI();
      ShowRewardClaimPopup(result.rewards, std::move(onClaimed));
      co_return;
    }
  } catch (...) {
    failure = "보상 수령 오류: " + RLog::MessageOf(std::current_exception());
  }
  // An exception can also arrive after a wait during which the popup went away, so the check is
  // needed on this path too.
  if (!self) co_return;
  // A refused or failed claim grants nothing and is only logged; the button stays off, and the
  // season's result comes back with the next lobby entry while the server still holds it.
  RLog::LogError(std::string(HR_LOG) + failure);
  _claiming = false;
}

// Uses no members of the popup, only the result, so it can finish its waits even if the popup is
// gone. A missing manager skips its own step and the others still run.
engine::Task<> HordeRankRewardPopupUI::GiveRewardsToPlayerAsync(const Result& result) {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) {
    RLog::LogError(std::string(HR_LOG) + "CurrencyManager 또는 보상 데이터를 찾을 수 없습니다!");
  } else {
    for (const auto& [type, amount] : result.rewards)
      if (amount > 0) wallet->ModifyCurrency(type, amount, false, true, "GiveRewardsToPlayerAsync");
  }
  // Only the tier result records a tier, and it is the one of the settled season, not the current
  // one in tierInfo.
  if (!result.legacy && result.data.prevSeasonSettlement) {
    const auto tier = TierTypeOfWire(result.data.prevSeasonSettlement->tier);
    if (tier != ETierType::None) {
      if (HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>())
        co_await horde->UpdateHighestAchievedTierAsync(tier);
    }
  }
  // Last, so that the save includes both the currency and the highest tier changed above.
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>()) co_await store->SaveImmediateAsync();
}

// The callback has to run even when no notice can be shown, because the caller relies on it to
// continue after the claim; hence the direct calls on the failure paths.
void HordeRankRewardPopupUI::ShowRewardClaimPopup(const Rewards& rewards, std::function<void()> onClosed) {
  try {
    UIManager* ui = FindManagerQuietly<UIManager>();
    RewardClaimPopupUI* popup = ui != nullptr ? ui->Show<RewardClaimPopupUI>() : nullptr;
    if (popup == nullptr) {
      RLog::LogError(std::string(HR_LOG) + (ui == nullptr ? "UIManager를 찾을 수 없습니다!" : "RewardClaimPopupUI 생성 실패!"));
      if (onClosed) onClosed();
      return;
    }
    popup->ShowAlreadyClaimedRewards(rewards, LocalizationManager::GetLocalizedText("ranking_reward_title"), {},
                                     [onClosed] {
                                       if (onClosed) onClosed();
                                     });
  } catch (...) {
    RLog::LogError(std::string(HR_LOG) + "보상 획득 팝업 표시 오류: " + RLog::MessageOf(std::current_exception()));
    if (onClosed) onClosed();
  }
}

void HordeRankRewardPopupUI::OnRankingButtonClicked() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // Without entry data the popup still opens, with no parameter.
  std::optional<HordePrevRankingInfo> view;
  // The same flag picks the data here and the screen below, so the parameter type always fits the
  // popup that receives it.
  if (_hordeEnterResponse)
    view = _useNewSystemDisplay ? _hordeEnterResponse->GetPrevTierRankInfo() : _hordeEnterResponse->GetPrevRankingInfo();
  UIParams params;
  if (view) params.emplace_back(*view);
  ScreenTypeRegistry::Show(*ui, _useNewSystemDisplay ? ScreenNames::HORDE_RANKING_INFO_POPUP : ScreenNames::HORDE_LEGACY_RANKING_POPUP, params);
}

}  // namespace game
