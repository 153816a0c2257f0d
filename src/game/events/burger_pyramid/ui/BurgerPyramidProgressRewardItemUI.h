#pragma once
// One stop of the event tab's progress track: the reward (icon on its rarity frame, amount), the
// season spins that reach it, its state (not reached, claimable, claimed) and a bar that fills
// from this stop towards the next. A tap on a claimable stop raises OnRewardClicked (the tab
// claims it); a tap on any other stop opens the reward's details. The last stop's bar is full
// once the season's spins reach it (there is no further stop to fill towards).

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/util/Event.h"
#include "game/events/burger_pyramid/BurgerPyramidRouletteService.h"

namespace game {

class BurgerPyramidManager;

class BurgerPyramidProgressRewardItemUI : public engine::Component {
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

  engine::Event<BurgerPyramidProgressRewardItemUI*> OnRewardClicked;

  void Setup(BurgerPyramidManager* manager, const BurgerPyramidProgressReward& row);
  void Setup(BurgerPyramidManager* manager, int32_t rewardIndex, int32_t requiredTickets, ECurrencyType rewardType,
             int32_t rewardAmount, bool isLoop);
  void UpdateRewardState();
  void OnTouchButtonClicked();

  int32_t RewardIndex() const { return _rewardIndex; }
  int32_t RequiredTickets() const { return _requiredTickets; }
  ECurrencyType RewardType() const { return _rewardType; }
  int32_t RewardAmount() const { return _rewardAmount; }
  bool IsLoop() const { return _isLoop; }
  RewardState CurrentState() const { return _currentState; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateRewardDisplay();
  void UpdateProgressLine(int32_t total);

  BurgerPyramidManager* _manager = nullptr;
  int32_t _rewardIndex = 0;
  int32_t _requiredTickets = 0;
  ECurrencyType _rewardType = ECurrencyType::None;
  int32_t _rewardAmount = 0;
  bool _isLoop = false;
  RewardState _currentState = RewardState::Unavailable;
};

}  // namespace game
