/*
 * Fills the Ark ranking tab. InitPanel copies the rank bands from ArkManager and then starts
 * CachingData, which either applies a handed-in response or awaits a load; both ways read the
 * result back from RankingManager, so the steps after that are shared. BuildScrollItems merges
 * bands and players into one flat list, and the grid asks OnGetItemByRowColumn for a row by its
 * index in that list. The own row stands outside the grid and takes all but its rank from the
 * player's local managers. CleanPanel drops the loaded data and hides the status texts.
 */
#include "game/modes/ark/ui/ArkRankingBoardPanel.h"

#include <exception>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkTime.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/social/rankings/RankingManager.h"

namespace game {

namespace {

// A reference that resolves to nothing is skipped, so a row or board without this label still
// fills its other parts.
void ArkBoardSetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
  if (engine::Text* label = ref.Get()) label->SetText(text);
}

void ArkBoardShow(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(shown);
}

std::string ArkBoardShortest(float value) { return engine::Format("{0}", value); }

}  // namespace

// ---------------------------------------------------------------- a row

void ArkRankingDisplaySlot::SetRakingInfoActive(bool isActive) {
  // Exactly one of the two halves is on. A pooled row may have been a header before and a player
  // now, so every Init sets this first.
  ArkBoardShow(_rankingInfo, isActive);
  ArkBoardShow(_headerInfo, !isActive);
}

void ArkRankingDisplaySlot::LoadStageInfo(int32_t stageID) {
  // Shows the stage within the Ark range, not the raw id: 6012 % 6000 gives 12.
  ArkBoardSetText(_maxClearStage, std::to_string(DisplayStage(stageID)));
}

void ArkRankingDisplaySlot::Init(const ArkRankingHeaderInfo& headerInfo) {
  SetRakingInfoActive(false);
  // An open band leaves the part after the dash empty: start 101 with end 0 reads "101-", while
  // start 4 with end 10 reads "4-10".
  ArkBoardSetText(_headerRankingText,
                  engine::Format("{0} {1}-{2}", LocalizationManager::GetLocalizedText("ranking_board_button"),
                                 headerInfo.startRanking,
                                 headerInfo.endRanking == 0 ? std::string() : std::to_string(headerInfo.endRanking)));
  ArkBoardSetText(_headerStageClearCondition,
                  engine::Format("{0} {1}", LocalizationManager::GetLocalizedText("ark_ranking_stage_clear_condition"),
                                 headerInfo.stageClearCondition));
}

void ArkRankingDisplaySlot::Init(const ArkRankingItem& rankingItem) {
  SetRakingInfoActive(true);
  ArkBoardSetText(_userName, rankingItem.nick_name);
  TextUtility::ApplyNicknameColor(_userName.Get(), rankingItem.applied_pass_type);
  LoadStageInfo(rankingItem.stage_id);
  ArkBoardSetText(_rankingText, std::to_string(rankingItem.rank));
  SetTopRankingImage(rankingItem.rank);
  // The icon and frame load on their own and nobody awaits them, so the row's texts are set
  // without waiting for the images.
  LoadProfileIconAsync(rankingItem.profile_icon).Forget();
  LoadProfileFrameAsync(rankingItem.profile_border).Forget();
  ArkBoardSetText(_arkAttackText, std::to_string(rankingItem.atk));
  ArkBoardSetText(_cardCountText, std::to_string(rankingItem.card_count));
  SetLastClearTimeFromInfo(rankingItem.updatedAt);
}

// Only the rank comes from the server's answer. Name, colour, icon, frame, stage, attack and card
// count are read from the local managers, and a manager that is not there gives an empty name or 0
// instead of stopping the row.
void ArkRankingDisplaySlot::Init(const ArkMyRankingItem& myRankingItem) {
  SetRakingInfoActive(true);
  PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  ArkBoardSetText(_userName, player != nullptr ? player->NickName() : std::string());
  MembershipManager* membership = FindManagerQuietly<MembershipManager>();
  TextUtility::ApplyNicknameColor(_userName.Get(), membership != nullptr ? membership->GetAppliedPassType() : 0);
  ArkBoardSetText(_rankingText, std::to_string(myRankingItem.rank));
  SetTopRankingImage(myRankingItem.rank);
  LoadProfileIconAsync(player != nullptr ? player->EquippedIconIndex() : 0).Forget();
  LoadProfileFrameAsync(player != nullptr ? player->EquippedFrameIndex() : 0).Forget();
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  LoadStageInfo(ark != nullptr ? ark->GetLastClearStage() : 0);
  ArkBoardSetText(_arkAttackText, ArkBoardShortest(ark != nullptr ? ark->GetArkBaseAttackPower() : 0.0f));
  ArkBoardSetText(_cardCountText, std::to_string(ark != nullptr ? ark->GetOwnedCardCount() : 0));
}

// Shows one unit only, the largest that fits, rounded down: 90000 seconds give 1 day, 7199 give 1
// hour, 59 stay seconds. A negative span, as when the server stamp lies ahead of the clock, counts
// as 0 seconds.
std::string ArkRankingDisplaySlot::FormatCountdown(const engine::TimeSpan& timeSpan) {
  const int64_t seconds = std::max<int64_t>(0, timeSpan.Ticks() / engine::TimeSpan::TicksPerSecond);
  if (seconds >= 86400) return std::to_string(seconds / 86400) + LocalizationManager::GetLocalizedText("time_unit_day");
  if (seconds >= 3600) return std::to_string(seconds / 3600) + LocalizationManager::GetLocalizedText("time_unit_hour");
  if (seconds >= 60) return std::to_string(seconds / 60) + LocalizationManager::GetLocalizedText("time_unit_minute");
  return std::to_string(seconds) + LocalizationManager::GetLocalizedText("time_unit_second");
}

void ArkRankingDisplaySlot::SetLastClearTimeFromInfo(const std::string& createTime) {
  _createTime = ParseArkDateTime(createTime);
  if (!_createTime) return;
  ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
  // Server time is preferred because the stamp comes from the ranking data; the device's UTC clock
  // stands in when there is no time manager.
  const engine::DateTime now = clock != nullptr ? clock->NowUnscaled() : engine::DateTime::UtcNow();
  ArkBoardSetText(_lastStageClearTime,
                  FormatCountdown(now - *_createTime) + " " + LocalizationManager::GetLocalizedText("goldenzergling_announce_time"));
}

// ---------------------------------------------------------------- the board

const std::vector<ArkRankingItem>& ArkRankingBoardPanel::RankingItems() const {
  // Gives callers a valid reference while nothing is loaded, before the first load and after
  // CleanPanel.
  static const std::vector<ArkRankingItem> none;
  return _rankingItems ? *_rankingItems : none;
}

void ArkRankingBoardPanel::InitPanel() {
  // The bands must be in place before the load, since CachingData builds the scroll items from
  // them.
  SetRankingHeaderInfoList();
  CachingData().Forget();
}

void ArkRankingBoardPanel::SetRankingHeaderInfoList() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return;
  // Emptied first so that opening the board again does not list each band twice. Without an
  // ArkManager the bands of the previous call stay.
  _arkRankingHeaderInfo.clear();
  for (const auto& row : ark->GetArkRankingGroupList())
    _arkRankingHeaderInfo.push_back({row->startRanking, row->endRanking, row->minClearStage});
}

// Rows must come in ascending rank and bands in ascending start, because the position only moves
// forward. Bands 1-3 and 4-0 with ranks 1, 2, 4, 9 give header, 1, 2, header, 4, 9. A band without
// players still gets its header, and equal ranks stay together in the order given.
std::vector<ArkRankingScrollItem> ArkRankingBoardPanel::BuildScrollItems(const std::vector<ArkRankingHeaderInfo>& headers,
                                                                         const std::vector<ArkRankingItem>& rows) {
  std::vector<ArkRankingScrollItem> items;
  size_t position = 0;
  // One pass over the rows in rank order: a band takes the rows inside its range, and the first row
  // outside it waits for the next band (an open band, end 0, has no upper end).
  for (const ArkRankingHeaderInfo& band : headers) {
    ArkRankingScrollItem header;
    header.isHeader = true;
    header.headerInfo = band;
    items.push_back(header);
    while (position < rows.size() && rows[position].rank >= band.startRanking &&
           (band.endRanking == 0 || rows[position].rank <= band.endRanking)) {
      ArkRankingScrollItem row;
      row.rankingItem = rows[position++];
      items.push_back(row);
    }
  }
  return items;
}

void ArkRankingBoardPanel::ShowStatus() {
  if (engine::Text* status = _rankingStatusText.Get()) {
    status->gameObject()->SetActive(true);
    status->SetText(LocalizationManager::GetLocalizedText("ranking_data_failed"));
  }
  ArkBoardShow(_rankingStatusOverlay, true);
}

engine::Task<> ArkRankingBoardPanel::CachingData() {
  // The reference tells after the await whether the board still exists; the raw this pointer could
  // not.
  engine::Ref<ArkRankingBoardPanel> self(this);
  // Each call takes a new number, so when two loads overlap only the later one goes on to fill the
  // board after its await.
  const int32_t generation = ++_loadGeneration;
  // Set once the list is on screen. An exception from the own row after that is only logged and
  // does not cover a good list with the failure text.
  bool shown = false;
  try {
    RankingManager* ranking = FindManagerQuietly<RankingManager>();
    if (ranking == nullptr) {
      RLog::LogError("RankingManager를 찾을 수 없습니다.");
      ShowStatus();
      co_return;
    }
    if (_overrideRankingResponse) {
      // The handed-in ranking goes through RankingManager too, so the getters below return its
      // rows and own rank. It is used once: the reset makes a later CachingData load from the
      // server again.
      ranking->ApplyArkRankingResponse(_overrideRankingResponse);
      _overrideRankingResponse.reset();
    } else {
      engine::Task<> load = ranking->StartLoadArkRankingInfoAsync();
      co_await load;
      // Test self first: _loadGeneration is a member and may not be read once the board is gone.
      if (!self || generation != _loadGeneration) co_return;
      // Looked up again because the manager may have gone while the load was awaited.
      if ((ranking = FindManagerQuietly<RankingManager>()) == nullptr) co_return;
    }
    _rankingItems = ranking->GetArkRankingItems();
    _rankingScrollItems = BuildScrollItems(_arkRankingHeaderInfo, RankingItems());
    // An empty ranking shows the same text as a failed load and returns before the grid and the
    // own row are touched.
    if (RankingItems().empty()) {
      ShowStatus();
      co_return;
    }
    // Clears the message an earlier failed or empty load may have left.
    if (engine::Text* status = _rankingStatusText.Get()) status->gameObject()->SetActive(false);
    ArkBoardShow(_rankingStatusOverlay, false);
    CreateScrollView();
    shown = true;
    SetMyRankingSlot(ranking->GetArkMyRankingItem());
  } catch (const std::exception& e) {
    RLog::LogError(std::string("랭킹 데이터 로딩 중 전체 오류 발생: ") + e.what());
    if (self && !shown) ShowStatus();
  }
}

void ArkRankingBoardPanel::CreateScrollView() {
  LoopGridView* grid = _loopGridView.Get();
  if (grid == nullptr) return;
  const auto count = static_cast<int32_t>(_rankingScrollItems.size());
  // With one fixed column the item index equals the index in _rankingScrollItems, which is why the
  // callback ignores row and column.
  grid->SetGridFixedGroupCount(GridFixedType::ColumnCountFixed, 1);
  grid->ShowItems(*this, &ArkRankingBoardPanel::OnGetItemByRowColumn, count);
}

LoopGridViewItem* ArkRankingBoardPanel::OnGetItemByRowColumn(LoopGridView& grid, int32_t itemIndex, int32_t, int32_t) {
  // The index is checked against the current list, which CleanPanel may have emptied since the
  // grid was given its count.
  if (itemIndex < 0 || itemIndex >= static_cast<int32_t>(_rankingScrollItems.size())) return nullptr;
  LoopGridViewItem* item = grid.NewListViewItem(RANKING_SLOT_NAME);
  if (item == nullptr) return nullptr;
  if (auto* slot = item->GetComponent<ArkRankingDisplaySlot>()) {
    const ArkRankingScrollItem& entry = _rankingScrollItems[static_cast<size_t>(itemIndex)];
    if (entry.isHeader)
      slot->Init(entry.headerInfo);
    else
      slot->Init(entry.rankingItem);
  }
  return item;
}

void ArkRankingBoardPanel::SetMyRankingSlot(const std::optional<ArkMyRankingItem>& item) {
  ArkRankingDisplaySlot* slot = _myRankingDisplaySlot.Get();
  // A rank below 1 counts as not ranked and takes the same way as a missing own row.
  if (item && item->rank >= 1 && slot != nullptr) {
    ArkBoardShow(_myRankingStatusTransform, true);
    if (engine::Text* status = _myRankingStatusText.Get()) status->gameObject()->SetActive(false);
    slot->Init(*item);
    return;
  }
  RLog::LogError("내 랭킹 슬롯 설정 중 오류 발생: " + std::string(item ? "no slot" : "no own rank"));
  if (engine::Text* status = _myRankingStatusText.Get()) {
    ArkBoardShow(_myRankingStatusTransform, false);
    status->gameObject()->SetActive(true);
    status->SetText(LocalizationManager::GetLocalizedText("my_ranking_load_failed"));
  }
}

// Also drops a handed-in ranking that was never used, so it cannot appear at the next opening.
void ArkRankingBoardPanel::CleanPanel() {
  if (_rankingItems) _rankingItems->clear();
  _rankingItems.reset();
  _rankingScrollItems.clear();
  if (engine::Text* status = _rankingStatusText.Get()) status->gameObject()->SetActive(false);
  ArkBoardShow(_rankingStatusOverlay, false);
  if (engine::Text* status = _myRankingStatusText.Get()) status->gameObject()->SetActive(false);
  _overrideRankingResponse.reset();
}

}  // namespace game
