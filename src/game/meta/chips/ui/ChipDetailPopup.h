#pragma once
// The detail of one chip, opened from a chip cell of the character screen or of the claim popup
// with [Chip]: the chip, the six slots of its equipment type and the chip's actions: equip (into
// the slot holding the same effect, else the first open empty slot, else the swap mode in which
// the player picks the socketed chip to replace) and, for Legendary and higher, refine. Slot 5
// is bought here. Only a chip the player holds (in the inventory or a slot) is acted on: a copy
// that no longer stands for an owned chip is refused before anything is paid or changed.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/chips/ui/ChipPopupAnimation.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/widgets/buttons/ActionButton.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ChipInfoDisplay;
class ChipSlotDisplay;

class ChipDetailPopup : public UIBase {
 public:
  static constexpr int32_t SLOT_COUNT = 6;
  static constexpr int32_t BETTER_CHIP_TOAST_ID = 23;
  static constexpr const char* EQUIP_SOUND = "ChipEquipment";

  engine::Ref<engine::Image> _selectedChipIcon, _selectedChipRarityBackground;
  engine::Ref<engine::Text> _selectedChipNameText, _selectedChipEffectLabel, _selectedChipEffectText;
  engine::Ref<engine::Button> _equipChipButton;
  engine::Ref<engine::Text> _equipButtonText;
  std::vector<engine::Ref<ChipSlotDisplay>> _chipSlotDisplays;
  std::vector<engine::Ref<engine::Button>> _closeButtons;
  engine::Ref<ChipInfoDisplay> _chipInfoDisplay;
  engine::Ref<engine::Button> _backPanel;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Transform> _contentTransform;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void RefreshUI();
  void UpdateChipInfoDisplay();
  engine::RectTransform* GetChipEquipButtonTransform() const;
  const std::shared_ptr<Chip>& SelectedChip() const { return _selectedChip; }
  bool IsInSwapMode() const;

  void OnEquipAction(const std::shared_ptr<IActionPayload>& payload);
  void OnRefineAction(const std::shared_ptr<IActionPayload>& payload);
  void OnSlotEquip(int32_t slotIndex);
  void OnSwapPick(int32_t slotIndex);
  void OnBackPanelClicked();
  engine::Task<> UnlockSlotAsync();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::vector<std::pair<std::string, ActionCallback>> BuildActions();
  void RefreshSlots();
  void HandleEquipResult(ChipEquipResult result);
  void SetSwapMode(bool on);
  // True when the selected chip is one the player holds; says so in the log otherwise.
  bool HoldsSelectedChip() const;
  void Hide();
  void RemoveListeners();

  std::shared_ptr<Chip> _selectedChip;
  ChipPopupAnimation _animation;
  engine::Task<> _unlockRun;
};

}  // namespace game
