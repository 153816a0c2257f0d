#pragma once
// One reward slot of a pyramid floor: the reward's icon on its rarity frame, "x<amount>" from an
// amount of 2 (nothing below), the target and skin-box badges on a skin-box slot, the promotion
// badge on the floor's first slot, and the scan and win effects the roulette panel plays over it.
// A tap opens the reward's details (the skin-box contents for a skin box).

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class BurgerPyramidSlotItemUI : public engine::Component {
 public:
  engine::Ref<engine::Button> _itemButton;
  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::Image> _rarityBackground;
  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::GameObject> _scanVFX;
  engine::Ref<engine::GameObject> _highlightVFX;
  engine::Ref<engine::GameObject> _targetBadge;
  engine::Ref<engine::GameObject> _skinBoxBadge;
  engine::Ref<engine::GameObject> _promotionBadge;

  void Setup(int32_t slotIndex, ECurrencyType rewardType, int32_t rewardAmount, bool isSkinBox, int32_t rewardBoxId);
  void UpdateVisuals();
  void ShowScanVFX();
  void HideScanVFX();
  void ShowHighlight();
  void HideHighlight();
  void SetPromotion(bool shown);
  void OnItemClicked();

  int32_t SlotIndex() const { return _slotIndex; }
  bool IsSkinBox() const { return _isSkinBox; }
  ECurrencyType RewardType() const { return _rewardType; }
  int32_t RewardAmount() const { return _rewardAmount; }
  bool IsScanShown() const;
  bool IsHighlightShown() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int32_t _slotIndex = 0;
  ECurrencyType _rewardType = ECurrencyType::None;
  int32_t _rewardAmount = 0;
  bool _isSkinBox = false;
  int32_t _rewardBoxId = 0;
};

}  // namespace game
