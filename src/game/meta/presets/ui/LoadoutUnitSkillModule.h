#pragma once
// The loadout panel of the unit-skin skills: the three skill slots as UnitSkinManager holds them;
// shown once a unit skin is owned. Its edit button opens the unit-skin skill equip panel.

#include <array>

#include "engine/object/Ref.h"
#include "game/meta/presets/ui/LoadoutModuleBase.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillSlotUI.h"

namespace game {

class UnitSkinManager;

class LoadoutUnitSkillModule : public LoadoutModuleBase {
 public:
  static constexpr int32_t MaxSkillSlots = 3;
  std::array<engine::Ref<UnitSkinSkillSlotUI>, MaxSkillSlots> _skillSlots;

  void Initialize(int32_t slotIndex) override;
  void UpdateDisplay() override;
  bool IsUnlocked() override;
  // Opens the unit-skin skill equip panel.
  void OnEditButtonClicked() override;

 private:
  UnitSkinManager* _unitSkinManager = nullptr;
};

}  // namespace game
