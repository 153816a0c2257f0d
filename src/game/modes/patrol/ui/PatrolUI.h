#pragma once
// The patrol popup (popup layer): the patrol time filled so far against its cap
// ("AccumulatedTimeText", hours:minutes:seconds), the rewards waiting, the rewards per hour, the
// stage progress that scales them, the stamina ("StaminaText") and the fast patrols left today
// ("FastPatrolCountText"). "ClaimButton" takes everything (the reward popup then closes the
// screen); "FastPatrolButton" runs one fast patrol, ten at once for members with unlimited quick
// patrol and stamina for ten plus 20, or one by rewarded ad ("reward_quickpatrol") once the
// plain ones are used up. Every logic step is the patrol manager's; the screen reads it every
// second, also while hidden, and toasts 4 (nothing to claim, too little stamina) and 5 (no fast
// patrol left, a failed fast patrol by ad).
//
// An ad pays for its fast patrol only: without the ad service the tap does nothing. Managers are
// looked up at each use; each may be missing, and then its step does nothing. Main thread only.

#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/TimeSpan.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/equipment/Equipment.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Transform;
}

namespace game {

class ItemDisplayComponent;
class TimeManager;
class TopCurrencyBoxComponent;

class PatrolUI : public UIBase {
 public:
  static constexpr const char* LOG_TAG = "[PatrolUI] ";
  static constexpr const char* AD_PLACEMENT = "reward_quickpatrol";
  static constexpr int32_t NOTHING_TO_CLAIM_TOAST_ID = 4;
  static constexpr int32_t NO_FAST_PATROL_TOAST_ID = 5;
  static constexpr int32_t BULK_COUNT = 10;
  static constexpr int32_t BULK_STAMINA_MARGIN = 20;
  static constexpr int32_t UNLIMITED_THRESHOLD = 2147482647;

  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _normalTitleText;
  engine::Ref<engine::Text> _eliteTitleText;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::Text> _patrolTimeText;
  engine::Ref<engine::Text> _maxPatrolTimeText;
  engine::Ref<engine::Text> _staminaText;
  engine::Ref<engine::Text> _stageProgressText;
  engine::Ref<engine::Text> _eliteStageProgressText;
  engine::Ref<engine::Text> _accumulatedTimeText;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<engine::Transform> _accumulatedRewardsParent;
  std::shared_ptr<const engine::GameObjectTemplate> _itemDisplayPrefab;
  engine::Ref<engine::GameObject> _noRewardsText;
  engine::Ref<engine::Text> _hourlyGoldText;
  engine::Ref<engine::Text> _hourlyKitText;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Text> _claimButtonText;
  engine::Ref<engine::Button> _fastPatrolButton;
  engine::Ref<engine::Text> _fastPatrolButtonText;
  engine::Ref<engine::Text> _fastPatrolCostText;
  engine::Ref<engine::GameObject> _fastPatrolImage;
  engine::Ref<engine::Text> _fastPatrolCountText;
  engine::Ref<engine::GameObject> _vipBanner;
  engine::Ref<engine::Button> _vipBannerButton;
  engine::Ref<engine::Button> _patrolPlusButton;

  // "{0:D2}:{1:D2}:{2:D2}" of the whole total hours, the minutes and the seconds.
  static std::string FormatTimeSpan(const engine::TimeSpan& span);

  void RefreshUI();
  void OnClaimButtonClicked();
  void OnFastPatrolButtonClicked();
  void ClosePopup();
  engine::RectTransform* GetReceiveButtonTransform() const;

  const std::vector<engine::Ref<ItemDisplayComponent>>& AccumulatedItems() const { return _accumulatedItemComponents; }
  bool IsExecutingFastPatrol() const { return _isExecutingFastPatrol; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void UpdateBasicInfo();
  void UpdateAccumulatedTimeDisplay();
  void UpdateAccumulatedRewards();
  void UpdateHourlyRewards();
  void UpdateFastPatrolInfo();
  void UpdateButtons();
  void UpdateLocalizationText();
  void UpdateMembershipStatus();
  void OpenMembershipUI();
  void OnTimeChanged(int32_t remainingSeconds);
  void ClearRewardItems();
  bool CanRunBulk(int32_t remaining, int32_t stamina, int32_t cost) const;
  void ShowRewardPopup(const RewardMap& rewards, std::vector<Chip> chips, std::vector<Equipment> equipments,
                       const std::string& title, bool isUiClose);
  engine::Task<> ExecuteFastPatrolAsync(bool useAd);
  engine::Task<> ExecuteFastPatrolBulkAsync(int32_t count);
  engine::Task<> ShowAdAndRunAsync();
  // Shows what the run granted (the screen stays open), or toast 5 for a failed run when asked.
  engine::Task<> FinishFastPatrolAsync(engine::Task<FastPatrolResult> run, const char* titleKey, bool toastOnFailure);

  bool _hasUnlimitedPatrol = false;
  bool _isExecutingFastPatrol = false;
  bool _subscribed = false;
  std::vector<engine::Ref<ItemDisplayComponent>> _accumulatedItemComponents;
  engine::Ref<TimeManager> _timeManager;
};

}  // namespace game
