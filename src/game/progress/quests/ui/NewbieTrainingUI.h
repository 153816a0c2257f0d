#pragma once
// The newbie training screen (a popup the screen manager keeps for reuse): a row of day tabs
// (one per quest day; a day that has not begun is shown but not selectable), the selected day's
// quest rows (claimable first, claimed last), the milestone track of NewbieTrainingRewardComponent
// steps (built once per instance: the container lists the highest step first), the premium
// button (its price from the store, "---" before the store is ready) and the close button.
// While open it follows the training's quest, progress and milestone messages and the daily
// reset; closing publishes NewbieTrainingUIClosedMessage. Without the training manager an
// opening logs and leaves the screen as it was.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/ui/core/UIBase.h"

namespace game {

class NewbieTrainingManager;
class NewbieTrainingQuestItemUI;
class NewbieTrainingRewardComponent;
class RedDotComponent;
struct DailyResetMessage;
struct NewbieTrainingMilestoneEventData;
struct NewbieTrainingProgressUpdatedMessage;
struct NewbieTrainingQuestEventData;

struct TabItem {
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> onObj;
  engine::Ref<engine::GameObject> offObj;
  engine::Ref<engine::Text> text;
  engine::Ref<RedDotComponent> redDotComponent;
};

class NewbieTrainingUI : public UIBase {
 public:
  static constexpr const char* DAY_KEY = "NewbieTraining_Day_{0}";
  static constexpr const char* DAY_RED_DOT_NODE = "Lobby.NewbieTraining.Day{0}";
  static constexpr const char* NO_PRICE = "---";

  engine::Ref<engine::Transform> _milestoneContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _milestonePrefab;
  std::vector<TabItem> _dayTabs;
  engine::Ref<engine::Transform> _missionListParent;
  std::shared_ptr<const engine::GameObjectTemplate> _missionPrefab;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _premiumButton;
  engine::Ref<engine::Text> _premiumBtnTitleText;
  engine::Ref<engine::Text> _premiumBtnPriceText;
  engine::Ref<engine::Text> _premiumBtnCompletedText;

  engine::Task<> OpenedAsync(UIParams param) override;
  engine::Task<> ClosedAsync(UIParams param) override;

  void RefreshAllUI();
  void InitializeDayTabs();
  void RefreshTabStates();
  void OnDayTabClicked(int32_t day);
  void RefreshMissionList();
  void RefreshPremiumButton();
  void OnPremiumButtonClicked();
  void OnCloseClicked();
  void InitializeMilestones();
  void RefreshMilestones();
  void ClearMissionList();

  int32_t SelectedDay() const { return _selectedDay; }
  const std::vector<engine::Ref<NewbieTrainingQuestItemUI>>& ActiveMissionItems() const { return _activeMissionItems; }
  const std::vector<engine::Ref<NewbieTrainingRewardComponent>>& RewardComponents() const { return _rewardComponents; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void OnProgressUpdated(const NewbieTrainingProgressUpdatedMessage&) { RefreshAllUI(); }
  void OnQuestEvent(const NewbieTrainingQuestEventData&) { RefreshMissionList(); }
  void OnMilestoneEvent(const NewbieTrainingMilestoneEventData&) { RefreshMilestones(); }
  void OnDailyReset(const DailyResetMessage&);

  engine::Ref<NewbieTrainingManager> _manager;
  int32_t _selectedDay = 1;
  std::vector<engine::Ref<NewbieTrainingQuestItemUI>> _activeMissionItems;
  std::vector<engine::Ref<NewbieTrainingRewardComponent>> _rewardComponents;
  bool _subscribed = false;
};

}  // namespace game
