#pragma once
// One step of an infinity-craft progress track: the reward's icon and rarity frame, its amount,
// the required ticket count, a progress line and one overlay per state. Nothing in the event
// counts tickets or claims a step: a step is available exactly when it needs no ticket, and
// nothing makes it claimed. Touching an available step raises OnRewardClicked; any other step
// opens the reward's detail popup (the skin box's own for a skin box).

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/util/Event.h"
#include "game/data/events/InfinityCraftProgressDataSO.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class InfinityProgressRewardItemUI : public engine::Component {
 public:
  enum class RewardState { Unavailable = 0, Available = 1, Claimed = 2 };

  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<engine::Image> _rarityBackground;
  engine::Ref<engine::Text> _rewardAmountText;
  engine::Ref<engine::Text> _requiredTicketsText;
  engine::Ref<engine::GameObject> _unavailableOverlay;
  engine::Ref<engine::GameObject> _availableOverlay;
  engine::Ref<engine::GameObject> _claimedOverlay;
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<engine::Button> _touchButton;

  engine::Event<InfinityProgressRewardItemUI*> OnRewardClicked;

  int32_t RewardIndex() const { return _rewardIndex; }
  int32_t RequiredTickets() const { return _requiredTickets; }
  ECurrencyType RewardType() const { return _rewardType; }
  int32_t RewardAmount() const { return _rewardAmount; }
  RewardState CurrentState() const { return _currentState; }
  bool IsLoop() const { return _isLoop; }

  void Setup(int32_t rewardIndex, int32_t requiredTickets, ECurrencyType rewardType, int32_t rewardAmount, bool isLoop);
  void Setup(const InfinityCraftProgressDataSO& data);
  void UpdateRewardState();
  void OnTouchButtonClicked();
  // The progress line's value for a required count (empty up to the largest count, full below 0).
  static float ProgressValue(int32_t requiredTickets);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RefreshDisplay();

  int32_t _rewardIndex = 0;
  int32_t _requiredTickets = 0;
  ECurrencyType _rewardType = ECurrencyType::None;
  int32_t _rewardAmount = 0;
  bool _isLoop = false;
  RewardState _currentState = RewardState::Unavailable;
};

}  // namespace game
