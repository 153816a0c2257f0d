#pragma once
// The loadout panel of the Vordan-skin skills: the three skill slots as VordanSkinManager holds
// them and the count of equipped skills over three (none in the Ark mode); shown once a Vordan
// skin is owned. Its edit button opens the Vordan skin-skill equip panel.

#include <array>

#include "engine/object/Ref.h"
#include "game/meta/presets/ui/LoadoutModuleBase.h"
#include "game/meta/vordan/ui/VordanSkinSkillSlotUI.h"

namespace game {

class VordanSkinManager;

class LoadoutVordanSkinModule : public LoadoutModuleBase {
 public:
  static constexpr int32_t MaxSkillSlots = 3;
  std::array<engine::Ref<VordanSkinSkillSlotUI>, MaxSkillSlots> _skillSlots;

  void Initialize(int32_t slotIndex) override;
  void UpdateDisplay() override;
  bool IsUnlocked() override;
  // Opens the Vordan skin-skill equip panel.
  void OnEditButtonClicked() override;

 private:
  VordanSkinManager* _vordanSkinManager = nullptr;
};

}  // namespace game
