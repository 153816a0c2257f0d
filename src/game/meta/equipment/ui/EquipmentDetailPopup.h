#pragma once
// The detail of one equipment slot, opened from the character screen's slot with the slot's
// EquipmentType: the item equipped there with its tier and the slot's enhancement level, and two
// tabs, the six chip slots (take a chip off, buy the sixth slot for gems) and the item's stats.
// The enhance and refine buttons open the workshop on that slot. Each opening starts on the
// chip tab; the popup redraws its chip slots after its own actions only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/util/Enum.h"
#include "game/meta/equipment/Equipment.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ChipManager;
class EquipmentManager;
class UIManager;

class ChipSlotDisplay;
class RarityLabelComponent;

class EquipmentDetailPopup : public UIBase {
 public:
  enum class PopupTabType : int32_t { Chip = 0, Equipment = 1 };
  static constexpr int32_t CHIP_SLOT_COUNT = 6;

  engine::Ref<engine::Image> _equipmentIcon, _equipmentBackground;
  engine::Ref<RarityLabelComponent> _rarityLabel;
  engine::Ref<engine::Text> _equipmentNameText, _equipmentTierText, _enhancementLevelText;
  engine::Ref<engine::Button> _chipStatTabButton, _equipmentStatTabButton;
  engine::Ref<engine::CanvasGroup> _chipTabCanvasGroup, _equipmentTabCanvasGroup;
  float _selectedAlpha = 1.0f;
  float _fadedAlpha = 0.5f;
  engine::Ref<engine::GameObject> _chipStatContent, _equipmentStatContent;
  std::vector<engine::Ref<ChipSlotDisplay>> _chipSlotDisplays;
  engine::Ref<engine::Text> _baseAttackPowerText, _enhancementAttackPowerText;
  engine::Ref<engine::GameObject> _additionalStatsPanel;
  engine::Ref<engine::Text> _firstBonusStatText, _firstBonusValueText, _secondBonusStatText, _secondBonusValueText;
  engine::Ref<engine::Button> _enhanceButton, _refineButton, _closeButton;

  void Opened(const UIParams& param) override;
  void SelectTab(PopupTabType tab);
  void RefreshDisplay();
  void OnChipTabClicked();
  void OnEquipmentTabClicked();
  void OnEnhanceButtonClicked();
  void OnRefineButtonClicked();
  void OnCloseButtonClicked();
  void OnUnlockSlotClicked(int32_t slotIndex) { _unlockRun = TryUnlockSlot(slotIndex); }
  void OnUnequipChipClicked(int32_t slotIndex) { UnequipChip(slotIndex); }
  void OnEmptySlotClicked(int32_t) {}
  void UpdateChipSlots();
  void UnequipChip(int32_t slotIndex);
  engine::Task<> TryUnlockSlot(int32_t slotIndex);
  PopupTabType CurrentTab() const { return _currentTab; }
  const std::shared_ptr<Equipment>& CurrentEquipment() const { return _currentEquipment; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void UpdateEquipmentInfo();
  void UpdateEquipmentStats();
  void UpdateAdditionalStats();
  void UpdateTabVisuals();
  void Hide();

  EquipmentType _currentEquipmentType = EquipmentType::Shield;
  std::shared_ptr<Equipment> _currentEquipment;
  PopupTabType _currentTab = PopupTabType::Chip;
  // Fetched at each opening.
  EquipmentManager* _equipmentManager = nullptr;
  ChipManager* _chipManager = nullptr;
  UIManager* _uiManager = nullptr;
  engine::Task<> _unlockRun;
};

}  // namespace game
