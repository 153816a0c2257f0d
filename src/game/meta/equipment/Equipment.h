#pragma once
// An owned piece of equipment (the fields its inventory entry keeps).

#include <cstdint>
#include <string>

#include "game/meta/equipment/EquipmentRarity.h"
#include "game/meta/equipment/EquipmentType.h"

namespace game {

struct Equipment {
  std::string equipmentId;
  EquipmentRarity rarity = EquipmentRarity::Common;
  EquipmentType equipmentType = EquipmentType::Shield;
  int32_t tier = 1;
  float attackPower = 0.0f;
  int32_t quantity = 1;
  bool isLocked = false;
};

}  // namespace game
