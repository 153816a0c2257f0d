#pragma once
// The loadout panel of the unit-skin skills: shown once a unit skin is owned; its count reads the
// unit-skin skills placed now over the three slots.

#include "game/meta/presets/ui/LoadoutModuleBase.h"

namespace game {

class UnitSkinManager;

class LoadoutUnitSkillModule : public LoadoutModuleBase {
 public:
  static constexpr int32_t MaxSkillSlots = 3;

  void Initialize(int32_t slotIndex) override;
  void UpdateDisplay() override;
  bool IsUnlocked() override;

 private:
  UnitSkinManager* _unitSkinManager = nullptr;
};

}  // namespace game
