#pragma once
// The weekly punch-king ranking (popup layer, destroyed on hide) in two tabs: the ranking (the top
// three on a podium, the rows in the server's order, the player's own row) and the rewards of each
// rank band. Opened without parameters it loads "/punchKing/getRank"; opened with a
// PunchKingPrevRankingInfo (the rank reward popup) it shows that previous-week ranking and calls
// nothing. Every row is a PunchKingRankingSlot, which opens the ranking user detail popup on a tap
// while the remote switch allows it. Main thread only; a late reply after closing changes nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/server/records/PunchKingRecords.h"
#include "game/server/records/RankingRecords.h"
#include "game/ui/core/UIBase.h"

namespace game {

class BaseTopRankSlot;

class PunchKingRankingSlot : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Image> _profileIconImage;
  engine::Ref<engine::Image> _profileFrameImage;
  engine::Ref<engine::Image> _topRankingImage;
  std::vector<std::shared_ptr<const engine::Sprite>> _topRankingSprites;
  engine::Ref<engine::Text> _playerNameText;
  engine::Ref<engine::Text> _damageText;
  engine::Ref<engine::Text> _rankText;

  void Setup(const std::optional<PunchKingRankingResult>& data);
  void OnPointerClick(engine::PointerEventData& e) override;
  const std::optional<PunchKingRankingResult>& CurrentData() const { return _currentData; }

 private:
  void SetTopRankingImage(int32_t rank);
  engine::Task<> LoadProfileImageAsync(bool frame, int32_t index);
  void OpenUserDetailPopup();

  std::optional<PunchKingRankingResult> _currentData;
};

class PunchKingRankingPopup : public UIBase {
 public:
  enum class TabType { Ranking = 0, Reward = 1 };
  static constexpr float TAB_ANIMATION_DURATION = 0.2f;

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _rulesButton;
  engine::Ref<engine::GameObject> _rulesPanel;
  engine::Ref<engine::Button> _rulesPanelCloseButton;
  engine::Ref<engine::Button> _rulesPanelBackground;
  engine::Ref<engine::Button> _rankingTabButton;
  engine::Ref<engine::Button> _rewardTabButton;
  engine::Ref<engine::Image> _tabIndicatorImage;
  engine::Ref<engine::GameObject> _rankingTabContent;
  engine::Ref<engine::GameObject> _rewardTabContent;
  engine::Ref<engine::Text> _rankingStatusText;
  std::vector<engine::Ref<BaseTopRankSlot>> _topRankSlots;
  engine::Ref<engine::Transform> _rankingScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _rankingSlotPrefab;
  engine::Ref<engine::Transform> _myRankingTransform;
  std::shared_ptr<const engine::GameObjectTemplate> _myPunchKingRankDisplaySlotPrefab;
  engine::Ref<engine::Text> _myRankingStatusText;
  engine::Ref<engine::Transform> _rewardScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _rewardSlotPrefab;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;
  void SwitchTab(TabType tab);
  void ShowRulesPanel();
  void HideRulesPanel();
  void OnCloseButtonClicked();

  TabType CurrentTab() const { return _currentTab; }
  size_t RankingRowCount() const { return _createdRankingSlots.size(); }
  size_t RewardRowCount() const { return _createdRewardSlots.size(); }
  // A ranking row as the shared ranking widgets take it (the skin ids read from their texts).
  static RankingItem ToRankingItem(const PunchKingRankingResult& row);

 protected:
  void OnCreate() override;

 private:
  engine::Task<> OpenAsync();
  engine::Task<> LoadRankingDataAsync();
  void BuildRankingUI(const std::optional<std::vector<PunchKingRankingResult>>& rows);
  void CreateRankingSlot(const PunchKingRankingResult& row);
  void SetTopRanker(const PunchKingRankingResult& row);
  void SetMyRankingSlot(const std::optional<PunchKingMyRankInfo>& info);
  static std::vector<PunchKingRankingData> GetRankingRewardData();
  void LoadRewardTabData();
  void ShowRankingError();
  void AnimateTabIndicator(TabType tab);
  // Closes the panel up around the shown tab's rows; the hidden tab's list gets its full room back.
  void FitToShownTab();
  void BindButtons(bool bind);
  void CleanUp();

  TabType _currentTab = TabType::Ranking;
  std::optional<PunchKingGetRankResponse> _rankingResponse;
  std::vector<engine::Ref<engine::GameObject>> _createdRankingSlots;
  std::vector<engine::Ref<engine::GameObject>> _createdRewardSlots;
  // The lists' heights as built, before a fit.
  float _fullRankingListHeight = 0.0f;
  float _fullRewardListHeight = 0.0f;
  engine::TweenPtr _tabIndicatorTween;
  bool _useOverrideRankingData = false;
  std::optional<std::vector<PunchKingRankingResult>> _overrideRankingResult;
  std::optional<PunchKingMyRankInfo> _overrideMyRankInfo;
};

}  // namespace game
