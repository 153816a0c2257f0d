#pragma once
// One of the ten milestone rewards of a horde stage on the horde lobby: its icon, amount and
// required level (index 9 is the clear reward, "클리어"), its state (not reached, claimable,
// claimed) from the stage's progress, and the marker of whether the next reward was reached. A
// tap on a claimable item raises OnRewardClicked (the lobby claims); on any other it opens the
// item's detail popup.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class ItemDisplayComponent;

class HordeRewardItemComponent : public engine::Component {
 public:
  enum class RewardState : int32_t { Unavailable = 0, Available = 1, Claimed = 2 };
  // The required-level label of the clear reward, Korean in every language.
  static constexpr const char* CLEAR_LABEL_TEXT = "클리어";

  engine::Ref<engine::Image> _rewardIconImage;
  // The frame the icon sits on, drawn in the reward's rarity (the shared item tile's look).
  engine::Ref<engine::Image> _rewardFrameImage;
  engine::Ref<engine::Text> _rewardAmountText;
  // The shared item tile the icon, frame and amount belong to, when the cell draws its reward as
  // one: it names the reward under its icon, as every reward tile does.
  engine::Ref<ItemDisplayComponent> _rewardTile;
  engine::Ref<engine::Text> _requiredLevelText;
  engine::Ref<engine::GameObject> _unavailableOverlay;
  engine::Ref<engine::GameObject> _availableOverlay;
  engine::Ref<engine::GameObject> _claimedOverlay;
  engine::Ref<engine::GameObject> _nextRewardActive;
  engine::Ref<engine::GameObject> _nextRewardInactive;
  engine::Ref<engine::Button> _touchButton;

  engine::Event<HordeRewardItemComponent*> OnRewardClicked;

  void SetupRewardItem(int32_t stageID, int32_t rewardIndex, ECurrencyType rewardType, int32_t rewardAmount,
                       int32_t requiredLevel);
  void UpdateRewardState();

  int32_t RewardIndex() const { return _rewardIndex; }
  int32_t StageID() const { return _stageID; }
  ECurrencyType RewardType() const { return _rewardType; }
  int32_t RewardAmount() const { return _rewardAmount; }
  int32_t RequiredLevel() const { return _requiredLevel; }
  RewardState CurrentState() const { return _currentState; }

  void OnTouchButtonClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateRewardDisplay();
  void UpdateOverlays();
  RewardState GetNextRewardState() const;

  int32_t _rewardIndex = 0;
  int32_t _stageID = 0;
  ECurrencyType _rewardType = ECurrencyType::None;
  int32_t _rewardAmount = 0;
  int32_t _requiredLevel = 0;
  RewardState _currentState = RewardState::Unavailable;
};

}  // namespace game
