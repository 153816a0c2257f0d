/*
 * Lists the slot types; their numbers go into preset entries, so existing values must stay
 * unchanged.
 */
#pragma once
// Equipment slots.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EQUIPMENT_TYPE_MEMBERS(X) \
  X(Shield, 0) \
  X(Helmet, 1) \
  X(Armor, 2) \
  X(Weapon, 3) \
  X(EnergyCore, 4) \
  X(Boots, 5)

VORDAN_ENUM(EquipmentType, int32_t, EQUIPMENT_TYPE_MEMBERS)

}  // namespace game
