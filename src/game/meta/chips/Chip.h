#pragma once
// One owned chip: an inventory entry or a socketed chip.

#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/chips/EChipEffectType.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/equipment/EquipmentType.h"

namespace game {

struct Chip {
  std::string chipId;
  int32_t chipEffectDataId = 0;
  EChipRarityType rarity = EChipRarityType::Common;
  EquipmentType slotType = EquipmentType::Shield;
  std::vector<EUnitType> targetUnits;  // empty: every unit
  EChipEffectType effectType = EChipEffectType::None;
  float effectValue = 0.0f;
  float subEffectValue = 0.0f;
  std::string description;  // text key of the effect text, with "{value}" and "{subvalue}"
  int32_t quantity = 1;
  bool isLocked = false;
};

}  // namespace game
