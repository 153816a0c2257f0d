/*
 * Shows the player what a finished Ark season earned, then closes that season on the server and
 * pays the reward on the device. OpenPanel stores the season's figures, and Setup turns them into
 * a band row and a list of stage rows, which are kept as members, fills the widgets and leaves the
 * panel invisible for PlayOpenAnimation to bring in. The claim pays from those same two members,
 * so the player gets the rows that were looked up for display. ClaimRewardAsync copies what it
 * needs before its first wait, because the panel may be destroyed during the request. Managers are
 * looked up afresh at each use and may be absent, in which case the step that needs them is
 * skipped.
 */
#include "game/modes/ark/ui/ArkResultPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <exception>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkTime.h"
#include "game/modes/ark/ui/ArkRankingInfoPopup.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/social/profile/ProfileCatalogue.h"
#include "game/social/profile/ProfileImages.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

// Switches the whole game object that carries the part; null is accepted so an unassigned widget
// reference can be passed straight in.
void ArkResultShow(engine::Component* part, bool shown) {
  if (part != nullptr) part->gameObject()->SetActive(shown);
}

// Lists the row's four currency slots in a fixed order, zero counts included, so that index i
// matches tile i in SetupRewardDisplay. The claim walks the same list, and both callers drop the
// counts below 1 themselves.
std::vector<std::pair<ECurrencyType, int32_t>> BandRewards(const ArkRankingDataSO& row) {
  return {{row.currency1Type, row.rank1Count},
          {row.currency2Type, row.rank2Count},
          {row.currency3Type, row.rank3Count},
          {row.currency4Type, row.rank4Count}};
}

}  // namespace

// The members must be set before Setup, which reads them all. Setup ends with alpha and scale at
// 0, the state the opening animation starts from, so the animation comes last. Clearing
// _isClaiming lets a panel that has already paid one claim be used again.
void ArkResultPanel::OpenPanel(int32_t previousRank, int32_t prevMaxClearedStage, std::function<void()> onClaimCallback,
                               std::optional<ArkRankingResponse> prevRankingInfo) {
  _previousRank = previousRank;
  _prevMaxClearedStage = prevMaxClearedStage;
  _onClaimCallback = std::move(onClaimCallback);
  _prevRankingInfo = std::move(prevRankingInfo);
  _isClaiming = false;
  Setup();
  PlayOpenAnimation().Forget();
}

// Finds the last row whose starting rank is not above the given one, by checking each row against
// the next row's start. With rows starting at 1, 2, 4 and 11, rank 5 passes over the first two,
// since 5 is not below 2 or 4, and stops at the row of 4 because 5 < 11. Rank 40 gets the row of
// 11, which has no successor. A null row is skipped.
std::shared_ptr<ArkRankingDataSO> ArkResultPanel::GetRewardDataForRank(
    const std::vector<std::shared_ptr<ArkRankingDataSO>>& rows, int32_t rank) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] == nullptr || rank < rows[i]->rank) continue;
    const bool last = i + 1 == rows.size();
    if (last || (rows[i + 1] != nullptr && rank < rows[i + 1]->rank)) return rows[i];
  }
  return nullptr;
}

std::shared_ptr<ArkRankingDataSO> ArkResultPanel::GetRewardDataForRank(int32_t rank) const {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return nullptr;
  return GetRewardDataForRank(ark->GetArkRankingRewardList(), rank);
}

void ArkResultPanel::Setup() {
  gameObject()->SetActive(true);
  if (engine::Button* claim = _claimButton.Get()) {
    // The panel can be opened more than once; without the removal each opening would add another
    // handler and one tap would run them all.
    claim->onClick.RemoveAll(this);
    claim->onClick.Add(this, [this] { OnClickClaimButton(); });
    claim->SetInteractable(true);
  }
  if (engine::Button* ranking = _rankingButton.Get()) {
    ranking->onClick.RemoveAll(this);
    // The button shows only when the ranking has at least one entry to list; a missing response, a
    // missing list and an empty list all hide it.
    const bool hasRows = _prevRankingInfo && _prevRankingInfo->rankingResult && !_prevRankingInfo->rankingResult->empty();
    ranking->gameObject()->SetActive(hasRows);
    ranking->SetInteractable(hasRows);
    if (hasRows) ranking->onClick.Add(this, [this] { OnClickRankingButton(); });
  }
  if (engine::Text* label = _claimButtonText.Get()) label->SetText(LocalizationManager::GetLocalizedText("claim_button"));
  _rewardData = GetRewardDataForRank(_previousRank);
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  _stageRewardDataList = ark != nullptr ? ark->GetStageRewardsUpTo(_prevMaxClearedStage)
                                        : std::vector<std::shared_ptr<ArkStageRewardDataSO>>{};
  SetupUserAndStageDisplay();
  // A rank below 1 means no band reward is shown, and neither is one when the lookup found no row;
  // the whole ranking block is hidden then, while the stage rewards are still shown.
  const bool band = _previousRank >= 1 && _rewardData != nullptr;
  if (engine::GameObject* root = _rankingRewardRoot.Get()) root->SetActive(band);
  if (band) {
    SetupRankDisplay();
    SetupRewardDisplay();
  }
  if (!_stageRewardDataList.empty()) SetupStageRewardDisplay();
  // Starting values for PlayOpenAnimation, which brings both up to 1.
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
  if (engine::RectTransform* content = _contentRectTransform.Get()) content->SetLocalScale({0.0f, 0.0f});
}

void ArkResultPanel::SetupUserAndStageDisplay() {
  if (engine::Text* name = _userNameText.Get()) {
    std::string text;
    if (PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>()) text = player->NickName();
    // The gamer id stands in for a missing nickname, and a dash for a missing id, so the line is
    // never blank.
    if (text.empty()) {
      if (ServerManager* server = FindManagerQuietly<ServerManager>()) text = server->CurrentGamerId();
    }
    name->SetText(text.empty() ? "-" : text);
  }
  UpdateProfileIconAsync().Forget();
  if (engine::Text* stage = _maxClearedStageText.Get())
    stage->SetText(_prevMaxClearedStage < 1 ? std::string("-") : std::to_string(_prevMaxClearedStage));
  SetupMainStageGauge();
}

// Counts the stage rewards reached and makes the bar that many steps long. With rewards at stages
// 5, 10 and 15 and a best stage of 12, the count is 2, the bar is 2 * 54 = 108 wide and the figure
// reads "2/3".
void ArkResultPanel::SetupMainStageGauge() {
  engine::RectTransform* gauge = _mainStageGaugeImage.Get();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (gauge == nullptr || ark == nullptr) return;
  const int32_t reached = std::max(0, _prevMaxClearedStage);
  const auto& rows = ark->GetArkStageRewardList();
  int32_t count = 0;
  for (const auto& row : rows) {
    // Stopping at the first reward out of reach relies on the rows being in ascending order of
    // reqStage.
    if (row->reqStage > reached) break;
    ++count;
  }
  gauge->SetSizeDelta({GAUGE_WIDTH_PER_REWARD * static_cast<float>(count), gauge->sizeDelta().y});
  FitGaugeTrack(*gauge, static_cast<int32_t>(rows.size()));
  if (engine::Text* figure = _stageRewardCountText.Get())
    figure->SetText(std::to_string(count) + "/" + std::to_string(rows.size()));
}

// Works in the track's own space, whose middle is x = 0. For 5 rewards the track is 5 * 54 = 270
// wide, the gauge is placed at -135, mark 2 stands at -135 + 108 = -27, and marks 1 to 4 are
// shown.
void ArkResultPanel::FitGaugeTrack(engine::RectTransform& gauge, int32_t rewards) {
  // The track is as long as the table's stage rewards, one mark between two rewards, so a season
  // that reached every reward fills it and one that reached none leaves it empty.
  auto* track = dynamic_cast<engine::RectTransform*>(gauge.parent());
  if (track == nullptr) return;
  // At least one step is kept, so an empty table does not shrink the track to zero width.
  const float width = GAUGE_WIDTH_PER_REWARD * static_cast<float>(std::max(1, rewards));
  track->SetSizeDelta({width, track->sizeDelta().y});
  gauge.SetAnchoredPosition({-width / 2.0f, gauge.anchoredPosition().y});
  for (int32_t i = 0; i < track->childCount(); ++i) {
    engine::Transform* child = track->GetChild(i);
    const std::string& name = child->gameObject()->name();
    // The gauge itself and the count label are children of the track too; only the marks may be
    // moved or hidden here.
    if (name.rfind(GAUGE_MARK_PREFIX, 0) != 0) continue;
    // The number after the prefix is the mark's place: "StageMark_3" gives 3. A name without a
    // number gives 0, which the next line hides.
    const int32_t mark = std::atoi(name.c_str() + std::char_traits<char>::length(GAUGE_MARK_PREFIX));
    child->gameObject()->SetActive(mark >= 1 && mark < rewards);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(child))
      rect->SetAnchoredPosition({-width / 2.0f + GAUGE_WIDTH_PER_REWARD * static_cast<float>(mark), 0.0f});
  }
}

// Shows either the medal or the number, never both. Rank 2 takes sprite index 1; a rank past 3,
// too few sprites or no image widget falls back to the number.
void ArkResultPanel::SetupRankDisplay() {
  const bool medal = _previousRank >= 1 && _previousRank <= 3 &&
                     static_cast<int32_t>(_topRankSprites.size()) >= _previousRank && _rankImage.Get() != nullptr;
  if (engine::Image* image = _rankImage.Get()) {
    if (medal) image->SetSprite(_topRankSprites[static_cast<size_t>(_previousRank - 1)]);
    image->gameObject()->SetActive(medal);
  }
  if (engine::Text* rank = _rankText.Get()) {
    rank->gameObject()->SetActive(!medal);
    if (!medal) rank->SetText(std::to_string(_previousRank));
  }
}

void ArkResultPanel::SetupRewardDisplay() {
  // The tiles are reused from one opening to the next, so all are hidden first and only the slots
  // that pay something come back.
  for (const auto& item : _rewardItemList) ArkResultShow(item.Get(), false);
  ArkResultShow(_rewardFrameImage.Get(), false);
  if (_rewardData == nullptr) return;
  const auto rewards = BandRewards(*_rewardData);
  for (size_t i = 0; i < rewards.size() && i < _rewardItemList.size(); ++i) {
    ItemDisplayComponent* item = _rewardItemList[i].Get();
    if (item == nullptr || rewards[i].second < 1) continue;
    item->gameObject()->SetActive(true);
    item->SetupItem(rewards[i].first, rewards[i].second);
  }
  SetupFrameReward(_rewardData->rewardFrameId);
}

void ArkResultPanel::SetupFrameReward(int32_t frameId) {
  if (frameId == 0 || _rewardFrameImage.Get() == nullptr) {
    if (engine::GameObject* root = _rewardFrameRoot.Get()) root->SetActive(false);
    return;
  }
  // Only a frame the catalogue knows is shown; its sprite comes loaded or from its path.
  const ProfileCatalogue* frames = ProfileCatalogueOf(FindManagerQuietly<ContentUnlockManager>(), false);
  // The caller has hidden the frame image already, so returning here leaves it hidden.
  if (frames == nullptr || frames->Find(frameId) == nullptr) return;
  if (engine::GameObject* root = _rewardFrameRoot.Get()) root->SetActive(true);
  ArkResultShow(_rewardFrameImage.Get(), true);
  // Being static, the texts outlive this call, while the task started below may still be running.
  static const ProfileImages::LogTexts quiet;
  ProfileImages::ShowFrameAsync(_rewardFrameImage, frameId, quiet).Forget();
}

engine::Task<> ArkResultPanel::UpdateProfileIconAsync() {
  PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  if (player == nullptr || !_profileImage) co_return;
  static const ProfileImages::LogTexts quiet;
  engine::Task<> show = ProfileImages::ShowIconAsync(_profileImage, player->EquippedIconIndex(), quiet);
  co_await show;
}

void ArkResultPanel::SetupStageRewardDisplay() {
  engine::Transform* container = _stageRewardContainer.Get();
  if (container == nullptr || _itemDisplayPrefab == nullptr) return;
  // Going from the last child to the first keeps the remaining indices valid even if a destroyed
  // child leaves the list at once.
  for (int32_t i = container->childCount() - 1; i >= 0; --i)
    engine::Object::Destroy(container->GetChild(i)->gameObject());
  for (const auto& row : _stageRewardDataList) {
    if (row->amount < 1) continue;
    engine::GameObject* made = engine::Object::Instantiate(*_itemDisplayPrefab, container);
    if (made == nullptr) continue;
    if (auto* item = made->GetComponent<ItemDisplayComponent>()) item->SetupItem(row->currencyType, row->amount);
    // These tiles only display the reward, so their own button is switched off.
    if (auto* button = made->GetComponent<engine::Button>()) button->SetInteractable(false);
  }
}

engine::Task<> ArkResultPanel::PlayOpenAnimation() {
  // The fade and the scale run together; nothing waits for them and the claim works at once.
  engine::CanvasGroup* group = _canvasGroup.Get();
  engine::RectTransform* content = _contentRectTransform.Get();
  if (group == nullptr && content == nullptr) {
    // With nothing to animate, the task still takes the fade's time: 0.3 seconds becomes 300 ms.
    co_await engine::Delay(static_cast<int32_t>(std::lround(_fadeInDuration * 1000.0f)));
    co_return;
  }
  engine::SequencePtr open = engine::Tweens::Sequence();
  if (group != nullptr) open->Join(engine::Tweens::Fade(group, 1.0f, _fadeInDuration));
  if (content != nullptr)
    open->Join(engine::Tweens::Scale(content, 1.0f, _scaleInDuration)->SetEase(engine::Ease::OutBack));
  engine::Tweens::Link(*open, this);
  co_await engine::Tweens::WaitForCompletion(open);
}

// Merges rewards by currency: 100 from the band and 50 from a stage in the same currency become
// one entry of 150. Amounts of 0 or less, the None type and negative type values are dropped, so
// they never create an entry.
void ArkResultPanel::AddRewardIfValid(RewardMap& rewards, ECurrencyType currencyType, int32_t amount) {
  if (amount <= 0 || currencyType == ECurrencyType::None || static_cast<int32_t>(currencyType) < 0) return;
  engine::AddSaturated(rewards[currencyType], amount);
}

void ArkResultPanel::OnClickClaimButton() {
  // The flag is set before the request goes out, so a second tap during the wait cannot start
  // another claim.
  if (_isClaiming) return;
  ClaimRewardAsync().Forget();
}

engine::Task<> ArkResultPanel::ClaimRewardAsync() {
  // A reference that tests false once the panel is gone. After the first wait, members may be
  // touched only behind this check; the rest of the method uses locals.
  engine::Ref<ArkResultPanel> self(this);
  _isClaiming = true;
  if (engine::Button* claim = _claimButton.Get()) claim->SetInteractable(false);
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  const ArkEnterResponse* entry = ark != nullptr ? ark->LastEnterResponse() : nullptr;
  // Copied as a string, since the entry response belongs to the manager and may change during the
  // wait.
  const std::string cachedEnd = entry != nullptr ? entry->prevSeasonEndTime : std::string();
  // What the claim pays is taken now: the panel may go away while the server answers, and a
  // closed season's reward is the player's all the same.
  const std::shared_ptr<ArkRankingDataSO> band = _rewardData;
  const std::vector<std::shared_ptr<ArkStageRewardDataSO>> stageRows = _stageRewardDataList;
  const std::function<void()> onClaimed = _onClaimCallback;
  // A record from an older build may still hold a season granted before its close was sent:
  // that season is only closed, never granted again.
  const bool grantedEarlier = ark != nullptr && ark->IsPreviousSeasonClaimSent();

  bool closed = false;
  if (ark != nullptr) {
    engine::Task<bool> close = ark->ClaimPreviousSeasonRewardAsync();
    closed = co_await close;
  }
  if (!closed) {
    RLog::LogError("[ArkResultPanel] Failed to claim previous season reward");
    // Only a failed claim gives the button back. After a success the flag stays set until the next
    // OpenPanel, so the same opening cannot pay twice.
    if (self) {
      _isClaiming = false;
      if (engine::Button* claim = _claimButton.Get()) claim->SetInteractable(true);
    }
    co_return;
  }

  // Refreshed after the close succeeds, so the lobby's badge and Ark button reflect the season
  // being closed.
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckArkLobbyEntryAvailability();
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    if (auto* lobby = dynamic_cast<LobbyMainUI*>(ui->IsOpened<LobbyMainUI>())) lobby->UpdateArkLobbyButtonVisibility();

  // The server has closed the season for the player: only now is its reward granted.
  RewardMap granted;
  bool frameDue = false;
  if (!grantedEarlier) {
    RewardMap rewards;
    if (band != nullptr)
      for (const auto& [type, amount] : BandRewards(*band)) AddRewardIfValid(rewards, type, amount);
    for (const auto& row : stageRows) AddRewardIfValid(rewards, row->currencyType, row->amount);
    if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>(); wallet != nullptr && !rewards.empty()) {
      bool any = false;
      for (const auto& [type, amount] : rewards) {
        if (amount < 1) continue;
        CurrencyManager::CurrencyMap obtained;
        // A currency the wallet refuses is left out of the popup, and the others are still paid.
        if (!wallet->ModifyCurrency(type, amount, obtained, false, false, "ClaimRewardAsync")) continue;
        any = true;
        // An Ark code is credited to the Ark mode and reported by no kit: it is shown as given.
        if (obtained.empty()) engine::AddSaturated(granted[type], amount);
        // The popup lists what the wallet reports as obtained, which may be other currencies than
        // the one requested; equal ones are added up.
        for (const auto& [gotType, gotAmount] : obtained)
          if (gotAmount >= 1) engine::AddSaturated(granted[gotType], gotAmount);
      }
      // One save after the loop covers all the currencies, and none is made when nothing changed.
      if (any) wallet->SaveCurrencyDataAsync().Forget();
    }
    if (band != nullptr && band->rewardFrameId >= 1) {
      // Lets the popup open for a band that pays a frame but no currency.
      frameDue = true;
      engine::Task<> frame = ProcessTimedFrameRewardAsync(band->rewardFrameId, cachedEnd);
      co_await frame;
    }
  }

  if (!granted.empty() || frameDue) {
    if (UIManager* ui = FindManagerQuietly<UIManager>())
      if (auto* popup = ui->Show<RewardClaimPopupUI>())
        popup->ShowAlreadyClaimedRewards(granted, LocalizationManager::GetLocalizedText("ark_previous_season_reward_title"));
  }
  // Runs after every successful close, even when nothing was granted and no popup was shown. The
  // local copy is called because the panel may no longer exist.
  if (onClaimed) onClaimed();
}

// Unlocks the frame until seven days after the season's end, not after the claim: a season that
// ended on 1 March gives a frame until 8 March however late it is claimed. It is static and takes
// the text by value, so it depends on neither the panel nor the caller's string while it waits.
engine::Task<> ArkResultPanel::ProcessTimedFrameRewardAsync(int32_t frameId, std::string cachedPrevSeasonEndTime) {
  ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) {
    RLog::LogError("[ArkResultPanel] ContentUnlockManager를 찾을 수 없습니다");
    co_return;
  }
  if (FindManagerQuietly<ServerTimeManager>() == nullptr) {
    RLog::LogError("[ArkResultPanel] ServerTimeManager를 찾을 수 없습니다");
    co_return;
  }
  std::string text = cachedPrevSeasonEndTime;
  // The live entry response is only a fallback for a caller that had no end time; if that is empty
  // too, no frame is unlocked.
  if (text.empty()) {
    ArkManager* ark = FindManagerQuietly<ArkManager>();
    const ArkEnterResponse* entry = ark != nullptr ? ark->LastEnterResponse() : nullptr;
    if (entry != nullptr) text = entry->prevSeasonEndTime;
  }
  if (text.empty()) co_return;
  std::optional<engine::DateTime> end = ParseArkDateTime(text);
  if (!end) {
    RLog::LogError("[ArkResultPanel] 이전 시즌 종료 시간 파싱 실패: " + text);
    co_return;
  }
  engine::Task<bool> unlock = unlocks->UnlockTimedProfileFrame(frameId, end->AddDays(7));
  co_await unlock;
}

void ArkResultPanel::OnClickRankingButton() {
  // The stored ranking is optional and is dereferenced below, so a call without one must stop
  // here.
  if (!_prevRankingInfo) return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkRankingInfoPopup>({*_prevRankingInfo});
}

}  // namespace game
