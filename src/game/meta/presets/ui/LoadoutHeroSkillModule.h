#pragma once
// The loadout panel of the hero-skin skills: the three skill slots as SkinManager holds them;
// shown once a hero skin is owned. Its edit button opens the skill equip popup.

#include <array>

#include "engine/object/Ref.h"
#include "game/meta/presets/ui/LoadoutModuleBase.h"
#include "game/meta/skins/ui/SkillSlotUI.h"

namespace game {

class SkillSlotUI;
class SkinManager;

class LoadoutHeroSkillModule : public LoadoutModuleBase {
 public:
  static constexpr int32_t MaxSkillSlots = 3;
  std::array<engine::Ref<SkillSlotUI>, MaxSkillSlots> _skillSlots;

  void Initialize(int32_t slotIndex) override;
  void UpdateDisplay() override;
  bool IsUnlocked() override;

 protected:
  void OnEditButtonClicked() override;

 private:
  SkinManager* _skinManager = nullptr;
};

}  // namespace game
