#pragma once
// The Ark patrol (popup layer, destroyed when hidden): the time accumulated since the last check
// (at most 8 hours), the rewards waiting and the hourly rates, the claim (open from 1 hour), and
// the fast patrol that pays one fixed portion per charge (at most 4). A fast patrol needs a
// rewarded ad ("ark_patrol_fast") unless the player has ad removal; without an ad manager the ad
// fails and nothing is spent. One fast patrol runs at a time. Every amount comes from the Ark
// manager's patrol service; the screen only draws them.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/TimeSpan.h"
#include "game/ui/core/UIBase.h"

namespace game {

class InputDismissTooltip;
class ItemDisplayComponent;
struct MembershipStatusChangedMessage;

class ArkPatrolUI : public UIBase {
 public:
  static constexpr int32_t MAX_PATROL_HOURS = 8;
  static constexpr int32_t MAX_FAST_PATROL_CHARGES = 4;
  static constexpr const char* FAST_PATROL_PLACEMENT = "ark_patrol_fast";
  // How far from the row's middle each of two hourly rates stands.
  static constexpr float HOURLY_RATE_OFFSET = 200.0f;

  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Text> _accumulatedTimeText;
  engine::Ref<engine::Transform> _normalRewardsParent;
  std::shared_ptr<const engine::GameObjectTemplate> _itemDisplayPrefab;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Text> _claimButtonText;
  engine::Ref<engine::Text> _hourlyRewardType1Text;
  engine::Ref<engine::Text> _hourlyRewardType2Text;
  engine::Ref<engine::Text> _fastPatrolChargesText;
  engine::Ref<engine::Button> _nextChargeTooltipButton;
  engine::Ref<InputDismissTooltip> _chargeTooltip;
  engine::Ref<engine::Button> _fastPatrolButton;
  engine::Ref<engine::Text> _fastPatrolButtonText;
  // The popup never writes this text: with no Ark stage cleared the lock panel's _clearStageText
  // ("ARK_PATROL_NEED_CLEAR") tells the player what opens the patrol.
  engine::Ref<engine::Text> _noStageText;  // stays empty: the lock panel's text says it, a second label would repeat it
  engine::Ref<engine::GameObject> _lockPanel;
  engine::Ref<engine::Text> _clearStageText;
  engine::Ref<engine::GameObject> _noRewardPanel;
  engine::Ref<engine::GameObject> _noRewardOverlay;
  engine::Ref<engine::Text> _maxPatrolTimeDesc;
  engine::Ref<engine::GameObject> _vipBanner;
  engine::Ref<engine::Button> _vipBannerButton;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void RefreshUI();
  void OnClickClose();
  void OnClickClaimNormalPatrol();
  engine::Task<> OnClickExecuteFastPatrol();
  void ShowChargeTooltip();
  void OpenMembershipUI();

  static std::string FormatTime(engine::TimeSpan span, bool totalHours);
  bool IsExecutingFastPatrol() const { return _isExecutingFastPatrol; }
  size_t RewardIconCount() const { return _normalRewardItems.size(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void UpdateVipBanner();
  void UpdateTimeText();
  void UpdateChargesText();
  void UpdateRewards();
  void PlaceHourlyRates();
  void UpdateButtonStates();
  std::string ChargeTooltipMessage();
  void ClearRewardIcons();
  void OnMembershipStatusChanged(const MembershipStatusChangedMessage&);
  bool HasAdRemoval() const;

  std::vector<engine::Ref<ItemDisplayComponent>> _normalRewardItems;
  bool _isExecutingFastPatrol = false;
  bool _subscribed = false;
};

}  // namespace game
