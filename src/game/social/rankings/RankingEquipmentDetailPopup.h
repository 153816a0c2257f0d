#pragma once
// A read-only view of one piece of another player's equipment (Popup layer): its name, tier,
// enhancement, rarity, icon and frame, and two tabs, the chips socketed for its equipment type and
// its stats (base attack, enhancement attack, up to two bonuses). Opened with three parameters:
// the equipment (std::shared_ptr<Equipment>), the chips by slot index (std::map<int32_t, std::shared_ptr<Chip>>) and the
// enhancement level (int32_t; 0 when missing). Nothing in it can be changed.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/chips/ui/ChipSlotWidgets.h"
#include "game/meta/equipment/Equipment.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/widgets/items/RarityLabelComponent.h"

namespace game {

class RankingEquipmentDetailPopup : public UIBase {
 public:
  enum class TabType { Chip = 0, Equipment = 1 };
  using ChipsBySlot = std::map<int32_t, std::shared_ptr<Chip>>;

  engine::Ref<engine::Image> _equipmentIcon;
  engine::Ref<engine::Image> _equipmentBackground;
  engine::Ref<RarityLabelComponent> _rarityLabel;
  engine::Ref<engine::Text> _equipmentNameText;
  engine::Ref<engine::Text> _equipmentTierText;
  engine::Ref<engine::Text> _enhancementLevelText;
  engine::Ref<engine::Button> _chipStatTabButton;
  engine::Ref<engine::Button> _equipmentStatTabButton;
  engine::Ref<engine::CanvasGroup> _chipTabCanvasGroup;
  engine::Ref<engine::CanvasGroup> _equipmentTabCanvasGroup;
  float _selectedAlpha = 1.0f;
  float _fadedAlpha = 0.5f;
  engine::Ref<engine::GameObject> _chipStatContent;
  engine::Ref<engine::GameObject> _equipmentStatContent;
  std::vector<engine::Ref<ChipSlotDisplay>> _chipSlotDisplays;
  engine::Ref<engine::Text> _baseAttackPowerText;
  engine::Ref<engine::Text> _enhancementAttackPowerText;
  engine::Ref<engine::GameObject> _additionalStatsPanel;
  engine::Ref<engine::Text> _firstBonusStatText;
  engine::Ref<engine::Text> _firstBonusValueText;
  engine::Ref<engine::Text> _secondBonusStatText;
  engine::Ref<engine::Text> _secondBonusValueText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;

  void OnCloseClicked();
  void OnChipTabClicked() { SelectTab(TabType::Chip); }
  void OnEquipmentTabClicked() { SelectTab(TabType::Equipment); }
  TabType CurrentTab() const { return _currentTab; }
  const std::shared_ptr<const Equipment>& ShownEquipment() const { return _equipment; }

  static std::string GetRarityLocalizedName(EquipmentRarity rarity);
  static std::string GetEquipmentTypeLocalizedName(EquipmentType type);
  static std::string FormatBonusValue(EquipmentBonusType type, float value);
  // The base attack power as the stats tab writes it: whole, with group separators; a value past
  // the 64-bit range (another player's upload) at the range's end.
  static std::string AttackPowerText(float attackPower);

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

 private:
  void SelectTab(TabType tab);
  void RefreshDisplay();
  void UpdateTabVisuals();
  void UpdateChipSlots();
  void UpdateEquipmentInfo();
  void UpdateEquipmentStats();
  void UpdateBonusStats();

  std::shared_ptr<const Equipment> _equipment;
  ChipsBySlot _chips;
  int32_t _enhancementLevel = 0;
  TabType _currentTab = TabType::Chip;
};

}  // namespace game
