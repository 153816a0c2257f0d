#pragma once
// The loadout panel of the Vordan-skin skills. The Vordan skins have no manager in this build,
// so the panel counts as locked and stays hidden.

#include "game/meta/presets/ui/LoadoutModuleBase.h"

namespace game {

class LoadoutVordanSkinModule : public LoadoutModuleBase {
 public:
  static constexpr int32_t MaxSkillSlots = 3;

  void Initialize(int32_t slotIndex) override;
  void UpdateDisplay() override;
  bool IsUnlocked() override { return false; }
};

}  // namespace game
