/*
 * Shows a tiered horde ranking as one scrolling list that mixes grade headers with player rows,
 * along with the own row, a promotion hint, a reward tab and a countdown. A live reply goes from
 * LoadLiveAsync to ApplyLiveReply, a finished season to ApplyPreviousSeason; both merge the
 * ranking with _rankingHeaderInfoList in BuildScrollItems and give the count to the grid in
 * InitGrid, which then pulls items by index through OnGetItem. BuildHeaderList has to run before
 * that merge, since rows are placed only under a header. The countdown is a separate loop that
 * StartCountdown begins and StopCountdown cancels.
 */
#include "game/social/rankings/HordeRankingInfoPopup.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/horde/ui/HordeRankRewardPopupUI.h"
#include "game/modes/horde/ui/HordeScreenHelpers.h"
#include "game/server/ServerManager.h"
#include "game/ui/widgets/grid/LoopGridView.h"

namespace game {

using horde_ui::Localized;
using horde_ui::SetText;

// The number goes into the text of ShowPromotionHint, where 0, the result for a tier not listed
// here, hides the hint.
int32_t HordeRankingInfoPopup::GetPromotionGradeCount(ETierType tier) {
  switch (tier) {
    case ETierType::Bronze:
    case ETierType::Silver:
    case ETierType::Gold:
      return 50;
    case ETierType::Emerald:
    case ETierType::Diamond:
    case ETierType::Master:
      return 20;
    case ETierType::Challenger:
      return 5;
    default:
      return 0;
  }
}

// Hours are not split into days, so they can pass 24: 93784 seconds become 26 hours, 3 minutes and
// 4 seconds.
void HordeRankingInfoPopup::CountdownParts(int32_t seconds, int32_t& hours, int32_t& minutes, int32_t& secs) {
  hours = seconds / 3600;
  minutes = (seconds % 3600) / 60;
  secs = seconds % 60;
}

const HordeRankingPopupBase::SharedLogTexts& HordeRankingInfoPopup::SharedTexts() const {
  // Filled by position, so the order must match the fields of SharedLogTexts; the inner braces
  // hold one text per showcase panel, first to third.
  static const SharedLogTexts texts{
      "TopRankPanel 배열이 할당되지 않았습니다. Inspector에서 설정해주세요.",
      "[HordeRankingInfoPopup] _rankingTabButton이 null입니다!",
      "[HordeRankingInfoPopup] _rewardTabButton이 null입니다!",
      "SetTopRankerPanel: topRankPanel 배열이 null입니다. Inspector에서 할당해주세요.",
      {"SetTopRankerPanel: topRankPanel[0]이 null이거나 배열이 비어있습니다.",
       "SetTopRankerPanel: topRankPanel[1]이 null이거나 배열 크기가 부족합니다.",
       "SetTopRankerPanel: topRankPanel[2]이 null이거나 배열 크기가 부족합니다."},
      "SetTopRankerPanel에서 오류 발생 ",
      "ConvertToRankingItem 변환 중 오류: ",
      "SetTopRankerPanel: RankingItem 변환에 실패했습니다.",
      "이전 시즌 랭킹 아이템 처리 중 오류 ",
      "MyHordeRankDisplaySlotPrefab이 Inspector에서 할당되지 않았습니다. Prefab을 할당해주세요.",
      "MyHordeRankDisplaySlotPrefab이 Inspector에서 할당되지 않았습니다.",
      "MyRankingTransform이 설정되지 않았습니다.",
      "HordeRankingDisplaySlot 컴포넌트를 찾을 수 없습니다.",
      "UIManager를 찾을 수 없습니다. 일별 점수 툴팁을 표시할 수 없습니다.",
      "일별 점수 툴팁 표시 중 오류 발생: ",
      "UIManager를 찾을 수 없습니다. 팝업을 닫을 수 없습니다.",
      "호드 랭킹 팝업 닫기 중 오류 발생: ",
      "호드 랭킹 UI 정리 중 오류 발생: ",
  };
  return texts;
}

void HordeRankingInfoPopup::OnCreate() {
  HordeRankingPopupBase::OnCreate();
  SetTabLabels(TabType::Ranking);
  ShowStatus(_rankingStatusText.Get(), Localized("loading_horde_ranking_data"));
  ShowStatus(_myRankingStatusText.Get(), Localized("loading_my_ranking"));
}

void HordeRankingInfoPopup::SetTabLabels(TabType tab) {
  if (engine::Text* t = _rankingTabText.Get()) t->SetColor(tab == TabType::Ranking ? activated : inActivated);
  if (engine::Text* t = _rewardTabText.Get()) t->SetColor(tab == TabType::Reward ? activated : inActivated);
  if (engine::GameObject* go = _remainTimeGO.Get()) go->SetActive(tab == TabType::Ranking);
}

void HordeRankingInfoPopup::SwitchTab(TabType tab) {
  // Runs whatever ApplyTab returns, so the label colours and the remaining time follow the tab
  // that was asked for.
  SetTabLabels(tab);
  ApplyTab(tab);
}

void HordeRankingInfoPopup::Opened(const UIParams& param) {
  HordeRankingPopupBase::Opened(param);
  // Every opening says what it is doing, and what failed, again.
  ShowStatus(_rankingStatusText.Get(), Localized("loading_horde_ranking_data"));
  ShowStatus(_myRankingStatusText.Get(), Localized("loading_my_ranking"));
  StartCountdown();
  StartFlow();
}

void HordeRankingInfoPopup::OnDestroy() {
  StopCountdown();
  HordeRankingPopupBase::OnDestroy();
}

void HordeRankingInfoPopup::CleanupOwnUI() {
  StopCountdown();
  _rankingScrollItems.clear();
  _currentSelectedTierButton = engine::Ref<HordeTierSelectButton>();
}

HordeTierSelectButton* HordeRankingInfoPopup::SelectedTierButton() const { return _currentSelectedTierButton.Get(); }

// A finished season that has the player's own entry uses the tier in that entry, which may differ
// from the current one; otherwise the ranking service's tier counts, or Bronze without the
// manager. Headers and reward tab both ask here and so agree.
ETierType HordeRankingInfoPopup::ViewTier() const {
  if (_useOverrideRankingData && _overrideMyRankInfo) return TierTypeOfWire(_overrideMyRankInfo->tier);
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  return horde != nullptr ? horde->RankingService().CurrentTier : ETierType::Bronze;
}

int32_t HordeRankingInfoPopup::OwnGrade() const {
  if (_useOverrideRankingData && _overrideMyRankInfo) return _overrideMyRankInfo->grade;
  return _myGrade;
}

void HordeRankingInfoPopup::BuildHeaderList() {
  _rankingHeaderInfoList.clear();
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  if (horde == nullptr) return;
  const ETierType tier = ViewTier();
  for (int32_t grade = 1; grade <= GRADE_COUNT; ++grade) {
    const auto row = horde->GetRankRewardData(tier, grade);
    if (!row) continue;
    HordeRankingHeaderInfo header;
    header.startRanking = row->rankingCutline;
    const auto next = grade < GRADE_COUNT ? horde->GetRankRewardData(tier, grade + 1) : nullptr;
    header.endRanking = next ? next->rankingCutline - 1 : 0;
    header.minClearPoint = row->minClearPoint;
    _rankingHeaderInfoList.push_back(header);
  }
}

engine::Task<> HordeRankingInfoPopup::LoadLiveAsync(int32_t generation) {
  engine::Ref<HordeRankingInfoPopup> self(this);
  try {
    // Copied so that changing RankCall during the wait cannot destroy the callable in use; when it
    // is empty, the server call takes its place.
    std::function<engine::Task<std::optional<ServerResponse<HordeRankResponse>>>()> call = RankCall;
    if (!call) {
      ServerManager* server = FindManagerQuietly<ServerManager>();
      if (server == nullptr) {
        RLog::LogError("ServerManager를 찾을 수 없습니다.");
        ShowStatus(_rankingStatusText.Get(), Localized("horde_ranking_failed"));
        co_return;
      }
      call = [server] { return server->GetHordeRankAsync(); };
    }
    engine::Task<std::optional<ServerResponse<HordeRankResponse>>> request = call();
    std::optional<ServerResponse<HordeRankResponse>> reply = co_await request;
    // A reply that comes after its opening closed (or the popup opened again) is not this view's.
    if (!self || !IsCurrentOpening(generation)) co_return;
    if (!reply || reply->hasError || !reply->data) {
      const std::string message = reply && !reply->message.empty() ? reply->message : "Unknown error";
      RLog::LogError(Log("getRank 요청 실패: ") + message);
      ShowStatus(_rankingStatusText.Get(), Localized("horde_ranking_failed"));
      co_return;
    }
    ApplyLiveReply(*reply->data);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("호드 랭킹 데이터 로딩 중 전체 오류 발생: ") + e.what());
    if (self) ShowStatus(_rankingStatusText.Get(), Localized("horde_ranking_failed"));
  }
}

void HordeRankingInfoPopup::ApplyLiveReply(const HordeRankResponse& data) {
  std::vector<HordeRankingItem> ranking;
  // The list and its entries may both be absent; absent entries are dropped here so that the later
  // steps deal with plain values.
  if (data.ranking)
    for (const std::optional<HordeRankingItem>& entry : *data.ranking)
      if (entry) ranking.push_back(*entry);
  if (!ranking.empty()) {
    HideStatus(_rankingStatusText.Get());
    for (const HordeRankingItem& entry : ranking) {
      if (entry.rank > 3) continue;
      try {
        SetTopRankerPanel(entry);
      } catch (const std::exception& e) {
        RLog::LogError("호드 랭킹 아이템 처리 중 오류 (Rank: " + std::to_string(entry.rank) + "): " + e.what());
      }
    }
    BuildScrollItems(ranking);
    InitGrid();
  } else {
    ShowStatus(_rankingStatusText.Get(), Localized("horde_ranking_failed"));
  }
  // Runs for an empty ranking too, since the own row does not depend on the board.
  SetLiveOwnRow(data.myRank, data.myScore, data.myDailyScores.value_or(std::vector<HordeDailyScore>{}));
  // A reply without tier information keeps the grade it had.
  if (data.tierInfo) _myGrade = data.tierInfo->grade;
}

void HordeRankingInfoPopup::BuildScrollItems(const std::vector<HordeRankingItem>& ranking) {
  _rankingScrollItems.clear();
  // One cursor walks the ranking across the bands, so entries and bands must both come in
  // ascending rank order; an entry that no band takes holds the cursor, and nothing after it is
  // listed. With bands 1 to 10, 11 to 50 and 51 upward, ranks 1 to 60 give 3 headers and 60 rows,
  // 63 items in all.
  size_t cursor = 0;
  for (const HordeRankingHeaderInfo& header : _rankingHeaderInfoList) {
    HordeRankingScrollItem head;
    head.isHeader = true;
    head.headerInfo = header;
    _rankingScrollItems.push_back(head);
    while (cursor < ranking.size()) {
      const HordeRankingItem& entry = ranking[cursor];
      if (entry.rank < header.startRanking || (header.endRanking != 0 && entry.rank > header.endRanking)) break;
      HordeRankingScrollItem row;
      row.rankingItem = entry;
      _rankingScrollItems.push_back(row);
      ++cursor;
    }
  }
}

void HordeRankingInfoPopup::InitGrid() {
  LoopGridView* grid = _loopGridView.Get();
  if (grid == nullptr) {
    RLog::LogError(Log("_loopGridView가 Inspector에서 할당되지 않았습니다."));
    return;
  }
  LoopGridViewSettingParam setting;
  setting.mGridFixedType = GridFixedType::ColumnCountFixed;
  setting.mFixedRowOrColumnCount = 1;
  // The grid gets a callback that can outlive this call, so it captures this checked reference
  // instead of the bare pointer; a destroyed popup then yields null.
  engine::Ref<HordeRankingInfoPopup> self(this);
  const auto count = static_cast<int32_t>(_rankingScrollItems.size());
  // The grid is set up once. Later fills change the count and refresh the cells on show, whose
  // entries may be different now.
  if (grid->IsInited()) {
    grid->SetListItemCount(count);
    grid->RefreshAllShownItem();
    return;
  }
  grid->InitGridView(
      count,
      [self](LoopGridView& g, int32_t index, int32_t, int32_t) -> LoopGridViewItem* {
        HordeRankingInfoPopup* popup = self.Get();
        return popup != nullptr ? popup->OnGetItem(g, index) : nullptr;
      },
      &setting);
}

LoopGridViewItem* HordeRankingInfoPopup::OnGetItem(LoopGridView& grid, int32_t index) {
  // CleanupOwnUI empties the list without telling the grid, so an index from the old count can
  // still arrive and is answered with null.
  if (index < 0 || index >= static_cast<int32_t>(_rankingScrollItems.size())) return nullptr;
  const HordeRankingScrollItem& entry = _rankingScrollItems[static_cast<size_t>(index)];
  if (entry.isHeader) {
    // The grid supplies the item by prefab name; if it is not of the expected type, the cast gives
    // null, Init is skipped and the grid gets null.
    auto* header = dynamic_cast<HordeRankingHeaderSlot*>(grid.NewListViewItem(HEADER_SLOT_PREFAB));
    if (header != nullptr) header->Init(entry.headerInfo);
    return header;
  }
  auto* row = dynamic_cast<HordeRankingDisplaySlot*>(grid.NewListViewItem(RANKING_SLOT_PREFAB));
  if (row != nullptr) row->Init(entry.rankingItem);
  return row;
}

void HordeRankingInfoPopup::SetLiveOwnRow(int32_t myRank, int32_t myScore,
                                          const std::vector<HordeDailyScore>& dailyScores) {
  if (myRank <= 0) {
    ShowStatus(_myRankingStatusText.Get(), Localized("my_ranking_not_found"));
    return;
  }
  // The tier is shown only when the own row came up; an unranked player has already left with the
  // status text.
  if (!ShowOwnRow(myRank, myScore, 0, dailyScores, "내 호드 랭킹 슬롯 생성 중 오류 발생: ", false)) return;
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  ShowTier(horde != nullptr ? horde->RankingService().CurrentTier : ETierType::Bronze);
}

void HordeRankingInfoPopup::ApplyPreviousSeason() {
  if (std::vector<HordeRankingItem>* list = PreparePreviousSeasonList()) {
    BuildScrollItems(*list);
    InitGrid();
  }
  SetPreviousOwnRow();
}

void HordeRankingInfoPopup::SetPreviousOwnRow() {
  if (!_overrideMyRankInfo) {
    ShowStatus(_myRankingStatusText.Get(), Localized("my_ranking_not_found"));
    return;
  }
  // Comes before the rank check, so the tier and its hint appear even when there is no rank to
  // show.
  ShowTier(TierTypeOfWire(_overrideMyRankInfo->tier));
  if (_overrideMyRankInfo->rank < 0) {
    ShowStatus(_myRankingStatusText.Get(), Localized("my_ranking_not_found"));
    return;
  }
  const MembershipManager* membership = FindManagerQuietly<MembershipManager>();
  ShowOwnRow(_overrideMyRankInfo->rank, _overrideMyRankInfo->score,
             membership != nullptr ? membership->GetAppliedPassType() : 0, {}, "이전 시즌 내 랭킹 슬롯 생성 중 오류 발생: ",
             true);
}

void HordeRankingInfoPopup::ShowTier(ETierType tier) {
  if (HordeTierImage* image = _myTierImage.Get()) image->Initialize(tier, nullptr);
  SetText(_myTierText, LocalizationManager::GetLocalizedTextFormat(MYTIER, TextUtility::GetTierLocalizedTierName(tier)));
  ShowPromotionHint(tier);
}

void HordeRankingInfoPopup::ShowPromotionHint(ETierType tier) {
  engine::Text* hint = _promotionInfoText.Get();
  if (hint == nullptr) return;
  const int32_t count = GetPromotionGradeCount(tier);
  hint->gameObject()->SetActive(count >= 1);
  if (count >= 1) hint->SetText(LocalizationManager::GetLocalizedTextFormat(TIER_DESC, count));
}

void HordeRankingInfoPopup::FillRewardTab() {
  try {
    if (FindManagerQuietly<HordeDungeonManager>() == nullptr) {
      RLog::LogError(Log("HordeDungeonManager를 찾을 수 없습니다."));
      return;
    }
    if (_tierSelectButtons.empty()) {
      RLog::LogError(Log("_tierSelectButtons가 설정되지 않았습니다."));
      return;
    }
    const ETierType view = ViewTier();
    engine::Ref<HordeRankingInfoPopup> self(this);
    for (size_t i = 0; i < _tierSelectButtons.size(); ++i) {
      HordeTierSelectButton* button = _tierSelectButtons[i].Get();
      if (button == nullptr) continue;
      // The position in _tierSelectButtons is taken as the tier's enum value, so the buttons must
      // be in ETierType order; the third one stands for value 2.
      const auto tier = static_cast<ETierType>(static_cast<int32_t>(i));
      button->Initialize(tier, tier == view, [self](HordeTierSelectButton* selected) {
        if (HordeRankingInfoPopup* popup = self.Get()) popup->OnTierButtonSelected(selected);
      });
      if (tier == view) _currentSelectedTierButton = button;
    }
    FillGradeBands(view);
  } catch (const std::exception& e) {
    RLog::LogError(Log("보상 탭 데이터 로드 중 오류: ") + e.what());
  }
}

void HordeRankingInfoPopup::FillGradeBands(ETierType tier) {
  if (_gradeSlots.empty()) {
    RLog::LogError(Log("_gradeSlots가 설정되지 않았습니다."));
    return;
  }
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  if (horde == nullptr) {
    RLog::LogError(Log("HordeDungeonManager를 찾을 수 없습니다."));
    return;
  }
  // The tier being browsed can differ from the player's own; a slot is marked as own only if tier
  // and grade both match.
  const ETierType ownTier = ViewTier();
  const int32_t ownGrade = OwnGrade();
  for (int32_t i = 0; i < GRADE_COUNT && i < static_cast<int32_t>(_gradeSlots.size()); ++i) {
    HordeRankRewardSlot* slot = _gradeSlots[static_cast<size_t>(i)].Get();
    const auto row = horde->GetRankRewardData(tier, i + 1);
    if (slot == nullptr || !row) continue;
    const auto next = i < GRADE_COUNT - 1 ? horde->GetRankRewardData(tier, i + 2) : nullptr;
    slot->Init(row, row->rankingCutline, next ? next->rankingCutline - 1 : 0, tier == ownTier && ownGrade == i + 1);
  }
}

void HordeRankingInfoPopup::OnTierButtonSelected(HordeTierSelectButton* button) {
  if (button == nullptr) return;
  // The old button goes off before the new one goes on, so pressing the selected button again
  // leaves it selected; the reverse order would leave it off.
  if (HordeTierSelectButton* previous = _currentSelectedTierButton.Get()) previous->SetSelected(false);
  _currentSelectedTierButton = button;
  button->SetSelected(true);
  FillGradeBands(button->Tier());
}

// ---------------------------------------------------------------- countdown

void HordeRankingInfoPopup::StartCountdown() {
  // Ends a loop that is still running, so that two never write the time side by side.
  StopCountdown();
  if (FindManagerQuietly<HordeDungeonManager>() == nullptr) return;
  // Written at once because the loop waits a second before its first update.
  ShowRemainTime();
  _countdownCts.emplace();
  CountdownLoopAsync(_countdownCts->Token()).Forget();
}

void HordeRankingInfoPopup::StopCountdown() {
  // With no source there is nothing to cancel, so its callers may come in any order and more than
  // once.
  if (!_countdownCts) return;
  _countdownCts->Cancel();
  _countdownCts->Dispose();
  _countdownCts.reset();
}

engine::Task<> HordeRankingInfoPopup::CountdownLoopAsync(engine::CancellationToken token) {
  engine::Ref<HordeRankingInfoPopup> self(this);
  // StopCountdown can end the wait with OperationCanceled, which is normal and is swallowed. Other
  // errors are logged here because StartCountdown forgets the task and would not see them.
  try {
    while (!token.IsCancellationRequested()) {
      // Unscaled time keeps the clock going while game time is paused, and the token lets the wait
      // end early.
      co_await engine::Delay(1000, engine::DelayType::Unscaled, token);
      // Both can change during the wait, so they are checked before a member is touched.
      if (!self || token.IsCancellationRequested()) co_return;
      ShowRemainTime();
    }
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& e) {
    RLog::LogError(Log("카운트다운 오류: ") + e.what());
  }
}

void HordeRankingInfoPopup::ShowRemainTime() {
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  if (horde == nullptr || !_remainTimeText) return;
  int32_t hours = 0, minutes = 0, seconds = 0;
  // Asked afresh on each tick instead of counting a local number down, so late ticks add up to no
  // error.
  CountdownParts(horde->GetSecondsUntilNextFriday(), hours, minutes, seconds);
  SetText(_remainTimeText, LocalizationManager::GetLocalizedTextFormat("horde_countdown_format", hours, minutes, seconds));
}

}  // namespace game
