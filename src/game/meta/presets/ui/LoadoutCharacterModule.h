#pragma once
// The loadout panel of the character: the six equipment slots (read-only: a touch opens the item's
// read-only detail) with what is equipped now, and a button that takes every chip off after a
// confirmation. Its shortcut button closes the loadout popup and opens the character screen when
// it is not open.

#include <array>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/meta/equipment/ui/EquipmentSlot.h"
#include "game/meta/presets/ui/LoadoutModuleBase.h"

namespace game {

class ChipManager;
class EquipmentManager;
class EquipmentSlot;

class LoadoutCharacterModule : public LoadoutModuleBase {
 public:
  static constexpr int32_t MaxEquipmentSlots = 6;
  std::array<engine::Ref<EquipmentSlot>, MaxEquipmentSlots> _equipmentSlots;
  engine::Ref<engine::Button> _unequipChipsButton;

  void Initialize(int32_t slotIndex) override;
  void UpdateDisplay() override;
  bool IsUnlocked() override { return true; }
  engine::Task<> UnequipAllChipsAsync();

 protected:
  void SetupButtons() override;
  void OnShortcutButtonClicked() override;
  void OnDestroy() override;

 private:
  void OnUnequipChipsClicked();

  EquipmentManager* _equipmentManager = nullptr;
  ChipManager* _chipManager = nullptr;
};

}  // namespace game
