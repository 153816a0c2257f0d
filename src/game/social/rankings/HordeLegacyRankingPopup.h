#pragma once
// The horde dungeon's older ranking from before the tiers (popup layer, kept between openings):
// one ranking for every player, rewards by the rank bands of the legacy reward table. Opened
// without a parameter it shows the running week through RankingManager (live mode); opened with
// a HordePrevRankingInfo it shows that finished season (previous-season mode).
//
// Ranking tab: the top three in the showcase panels, one created row per ranked player (the top
// three included), the player's own row (its score the sum of the day scores, locked days left
// out) with the daily-score button, and a rules panel. Reward tab: one band per row of the legacy
// table, found by walking the ranks from 1 (each row's cut line + 1 asks for the next; at most
// 100 rows; a repeated cut line ends the walk), in cut-line order.
//
// A reload belongs to its opening (a late one is dropped), and a failed reload says so
// ("horde_ranking_failed", visibly) instead of showing an empty or stale board. Main thread only.

#include <memory>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/social/rankings/HordeRankingPopupBase.h"

namespace game {

class HordeLegacyRankingPopup : public HordeRankingPopupBase {
 public:
  static constexpr int32_t MAX_REWARD_BANDS = 100;

  engine::Ref<engine::GameObject> _popupContainer;
  engine::Ref<engine::Button> _rankingRulesButton;
  engine::Ref<engine::GameObject> _rankingRulesPanel;
  engine::Ref<engine::Button> _rankingRulesPanelCloseButton;
  engine::Ref<engine::Button> _rankingRulesPanelBackground;
  engine::Ref<engine::Transform> _rankingScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _hordeRankDisplaySlotPrefab;
  engine::Ref<engine::Transform> _rewardScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _hordeRankRewardSlotPrefab;

  void SwitchTab(TabType tab) override;
  void OpenRankingRulesPanel();
  void CloseRankingRulesPanel();

  // The legacy reward rows as the reward tab walks them, in cut-line order.
  static std::vector<std::shared_ptr<const HordeRankRewardData>> CollectRewardRows();

  size_t ListRowCount() const;
  size_t RewardBandCount() const;

 protected:
  const char* LogTag() const override { return "[HordeLegacyRankingPopup] "; }
  const SharedLogTexts& SharedTexts() const override;
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void RegisterOwnEvents() override;
  void UnregisterOwnEvents() override;
  void CleanupOwnUI() override;

 private:
  engine::Task<> LoadLiveAsync(int32_t generation) override;
  void SetLiveOwnRow();
  void ApplyPreviousSeason() override;
  void CreateListRow(const HordeRankingItem& entry);
  void FillRewardTab() override;

  std::shared_ptr<std::vector<HordeRankingItem>> _hordeRankingItems;
  std::vector<engine::Ref<engine::GameObject>> _createdSlots;
  std::vector<engine::Ref<engine::GameObject>> _createdRewardSlots;
  std::vector<std::shared_ptr<const HordeRankRewardData>> _rewardDataList;
};

}  // namespace game
