#pragma once
// The horde dungeon's ranking (popup layer, kept between openings), with a Ranking and a Reward
// tab. Opened without a parameter it loads the running week from the server ("/infinityRanking/
// getRank", live mode); opened with a HordePrevRankingInfo it shows that finished season without
// a call (previous-season mode).
//
// Ranking tab: the top three in the showcase panels; a one-column recycled grid with one header
// per reward grade of the view tier (the grade's first and last rank and the score it needs) and
// the players under the header their rank falls in; the player's own row with tier emblem, tier
// name and promotion hint ("stage_luck_rankup_desc" with the tier's promotion count 50, 50, 50,
// 20, 20, 20, 0, 5); the daily-score tooltip button; the countdown to the weekly Friday reset
// ("horde_countdown_format": whole hours, minutes, seconds), refreshed each second.
// Reward tab: one button per tier (button i for tier i) and the four grade bands of the selected
// tier, the player's own band highlighted.
//
// The view tier is the previous season's tier in previous-season mode, else the ranking
// service's CurrentTier. A reply belongs to its opening (a late one is dropped); a failed or
// empty reply shows "horde_ranking_failed" in the list's status line, visibly. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/modes/horde/ETierType.h"
#include "game/server/records/ServerResponse.h"
#include "game/social/rankings/HordeRankingPopupBase.h"
#include "game/social/rankings/HordeRankingSlots.h"

namespace game {

class HordeTierImage;
class HordeTierSelectButton;
class LoopGridView;
class LoopGridViewItem;

class HordeRankingInfoPopup : public HordeRankingPopupBase {
 public:
  static constexpr const char* RANKING_SLOT_PREFAB = "HordeRankingDisplaySlot";
  static constexpr const char* HEADER_SLOT_PREFAB = "HordeRankingHeaderSlot";
  static constexpr const char* MYTIER = "stage_luck_mytier";
  static constexpr const char* TIER_DESC = "stage_luck_rankup_desc";
  static constexpr int32_t GRADE_COUNT = 4;

  engine::Ref<engine::GameObject> _remainTimeGO;
  engine::Ref<engine::Text> _remainTimeText;
  engine::Ref<engine::Text> _rankingTabText;
  engine::Ref<engine::Text> _rewardTabText;
  engine::Ref<HordeTierImage> _myTierImage;
  engine::Ref<engine::Text> _myTierText;
  engine::Ref<engine::Text> _promotionInfoText;
  engine::Ref<LoopGridView> _loopGridView;
  std::vector<engine::Ref<HordeTierSelectButton>> _tierSelectButtons;
  std::vector<engine::Ref<HordeRankRewardSlot>> _gradeSlots;
  engine::Color activated{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color inActivated{1.0f, 1.0f, 1.0f, 59.0f / 255.0f};

  // The live ranking call; ServerManager.GetHordeRankAsync unless set (tools, tests).
  std::function<engine::Task<std::optional<ServerResponse<HordeRankResponse>>>()> RankCall;

  static int32_t GetPromotionGradeCount(ETierType tier);

  void SwitchTab(TabType tab) override;
  void OnTierButtonSelected(HordeTierSelectButton* button);

  const std::vector<HordeRankingScrollItem>& RankingScrollItems() const { return _rankingScrollItems; }
  const std::vector<HordeRankingHeaderInfo>& HeaderInfos() const { return _rankingHeaderInfoList; }
  int32_t MyGrade() const { return _myGrade; }
  HordeTierSelectButton* SelectedTierButton() const;
  // Builds the grid's entries from ranking rows under the current headers (what a reply does).
  void BuildScrollItems(const std::vector<HordeRankingItem>& ranking);
  // The countdown's three numbers for a number of seconds.
  static void CountdownParts(int32_t seconds, int32_t& hours, int32_t& minutes, int32_t& secs);

 protected:
  const char* LogTag() const override { return "[HordeRankingInfoPopup] "; }
  const SharedLogTexts& SharedTexts() const override;
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void CleanupOwnUI() override;
  void OnDestroy() override;

 private:
  engine::Task<> LoadLiveAsync(int32_t generation) override;
  void ApplyLiveReply(const HordeRankResponse& data);
  void ApplyPreviousSeason() override;
  void BuildHeaderList();
  void BeforeFlow() override { BuildHeaderList(); }
  void InitGrid();
  LoopGridViewItem* OnGetItem(LoopGridView& grid, int32_t index);
  void SetLiveOwnRow(int32_t myRank, int32_t myScore, const std::vector<HordeDailyScore>& dailyScores);
  void SetPreviousOwnRow();
  void ShowTier(ETierType tier);
  void ShowPromotionHint(ETierType tier);
  void FillRewardTab() override;
  void FillGradeBands(ETierType tier);
  ETierType ViewTier() const;
  int32_t OwnGrade() const;
  void StartCountdown();
  void StopCountdown();
  engine::Task<> CountdownLoopAsync(engine::CancellationToken token);
  void ShowRemainTime();
  void SetTabLabels(TabType tab);

  std::vector<HordeRankingScrollItem> _rankingScrollItems;
  std::vector<HordeRankingHeaderInfo> _rankingHeaderInfoList;
  engine::Ref<HordeTierSelectButton> _currentSelectedTierButton;
  int32_t _myGrade = 0;
  std::optional<engine::CancellationTokenSource> _countdownCts;
};

}  // namespace game
