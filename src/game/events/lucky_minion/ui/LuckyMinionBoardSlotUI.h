#pragma once
// One slot of the lucky-minion board: the reward's icon, frame, amount and name, the highlight
// that runs around the board, and the landing effect of the won slot.

#include <cstdint>
#include <optional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/events/kit/LuckySpin.h"

namespace game {

class LuckyMinionBoardSlotUI : public engine::Component {
 public:
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Button> _slotButton;
  engine::Ref<engine::GameObject> _highlightEffect;
  engine::Ref<engine::GameObject> _rewardVFX;

  engine::Event<LuckyMinionBoardSlotUI*> OnSlotClicked;

  void Setup(const LuckySlot& row);
  void SetHighlight(bool on);
  bool IsHighlighted() const { return _highlightEffect && _highlightEffect->activeSelf(); }
  void PlayRewardVFX();
  void HideRewardVFX();
  bool IsRewardVFXShown() const { return _rewardVFX && _rewardVFX->activeSelf(); }
  void ResetState();
  const std::optional<LuckySlot>& SlotData() const { return _slotData; }
  int32_t SlotIndex() const { return _slotIndex; }

 protected:
  void OnDestroy() override;

 private:
  std::optional<LuckySlot> _slotData;
  int32_t _slotIndex = -1;
};

}  // namespace game
