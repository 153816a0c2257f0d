#pragma once
// One milestone of a lucky event's progress track: claimable once the season's spins reach its
// ticket count, claimed once its index is in the record. Its line fills from its own count to the
// next milestone's (the largest int when there is none). A tap on a claimable item raises
// OnRewardClicked (the event tab claims it); a tap on a locked or claimed one opens its details.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/util/Event.h"
#include "game/events/kit/LuckySpin.h"

namespace game {

class LuckyEventManager;

class LuckyRollProgressRewardItemUI : public engine::Component {
 public:
  enum class RewardState { Unavailable = 0, Available = 1, Claimed = 2 };

  engine::Ref<engine::Button> _touchButton;
  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<engine::Image> _rarityBackground;
  engine::Ref<engine::Text> _rewardAmountText;
  engine::Ref<engine::Text> _requiredText;
  engine::Ref<engine::GameObject> _unavailableOverlay;
  engine::Ref<engine::GameObject> _availableOverlay;
  engine::Ref<engine::GameObject> _claimedOverlay;
  engine::Ref<engine::Slider> _progressSlider;

  engine::Event<LuckyRollProgressRewardItemUI*> OnRewardClicked;

  void Setup(LuckyEventManager* manager, const LuckyMilestone& row);
  void UpdateRewardState();
  int32_t RewardIndex() const { return _rewardIndex; }
  int32_t RequiredTickets() const { return _requiredTickets; }
  ECurrencyType RewardType() const { return _rewardType; }
  int32_t RewardAmount() const { return _rewardAmount; }
  RewardState CurrentState() const { return _currentState; }
  void OnTouchButtonClicked();
  // The line's value for `spins` between this milestone's count and the next one's.
  static float ProgressLineValue(int32_t spins, int32_t own, int32_t next);

 protected:
  void OnDestroy() override;

 private:
  void UpdateRewardDisplay();
  void UpdateProgressLine();

  LuckyEventManager* _manager = nullptr;
  int32_t _rewardIndex = 0;
  int32_t _requiredTickets = 0;
  ECurrencyType _rewardType = ECurrencyType::None;
  int32_t _rewardAmount = 0;
  RewardState _currentState = RewardState::Unavailable;
};

}  // namespace game
