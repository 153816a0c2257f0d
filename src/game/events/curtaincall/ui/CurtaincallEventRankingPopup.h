#pragma once
// The curtain-call point ranking (Popup layer) with two tabs: the ranking board and the reward
// table. Opened without arguments it shows the current season, fetched through the ranking
// service once the popup is active; opened with a season's CurtainCallRankData (from the
// previous-season reward popup) it shows that data and fetches nothing. The mode follows each
// opening's argument. The player's own row is completed from the player's data (current season)
// or from the list entry of the same rank (previous season). The ranking tab is selected on every
// opening; the remaining time of the running season is written at each tab switch. A failed load
// is logged and closes the popup; a fetch that answers after the popup closed or reopened is
// ignored.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/server/records/CurtainCallRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class CurtainCallManager;
class CurtaincallEventRankingBoardPanel;
class CurtaincallEventRankingRewardPanel;

class CurtaincallEventRankingPopup : public UIBase {
 public:
  // Frames an opening waits for the screen manager to activate the popup before it loads.
  static constexpr int32_t ACTIVATION_WAIT_FRAMES = 10;

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _rankingTabButton;
  engine::Ref<engine::Button> _rewardTabButton;
  engine::Ref<engine::Text> _rankingListStatusText;
  engine::Ref<engine::GameObject> _loadingRankBackGround;
  engine::Ref<engine::Image> _rankingBtnBackground;
  engine::Ref<engine::Image> _rewardsPreviewBG;
  engine::Ref<CurtaincallEventRankingBoardPanel> _rankingPanel;
  engine::Ref<CurtaincallEventRankingRewardPanel> _rewardPanel;
  engine::Ref<engine::Text> _remainingTime;

  void SetOverridePrevRankingInfo(const std::optional<CurtainCallRankData>& data);
  engine::Task<> UpdateRankingUI(int32_t opening);
  engine::Task<> LoadRankingData(int32_t opening);
  void SwitchTab(bool ranking);
  void SetRemainTimeText();
  void ClosePopup();
  void ApplyOverrideMyRankInfo();
  static void ApplyLocalMyRankInfo(CurtainCallManager* manager, std::optional<CurtainCallRankEntry>& entry);

  bool UsesOverrideRankingData() const { return _useOverrideRankingData; }
  const std::vector<CurtainCallRankEntry>& RankingItems() const { return _rankingItems; }
  const std::optional<CurtainCallRankEntry>& MyRankInfo() const { return _myRankInfo; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;

 private:
  std::vector<CurtainCallRankEntry> _rankingItems;
  std::optional<CurtainCallRankEntry> _myRankInfo;
  bool _useOverrideRankingData = false;
  int32_t _opening = 0;
  engine::Color _activeAlpha{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _inactiveAlpha{1.0f, 1.0f, 1.0f, 0.0f};
};

}  // namespace game
