#pragma once
// Currency tests shared by the shop, reward and inventory code, and the equipment-to-kit mapping.

#include "game/meta/ECurrencyType.h"
#include "game/meta/EquipmentType.h"

namespace game {

class CurrencyUtils {
 public:
  // The enhancement-kit currency of an equipment slot; throws std::out_of_range naming
  // "equipmentType" for a value that is no slot.
  static ECurrencyType MapEquipmentToCurrency(EquipmentType equipmentType);

  // The random chip boxes: member names beginning with "RandomChip".
  static bool IsRandomChip(ECurrencyType currencyType);
  // The random equipment boxes: member names beginning with "RandomEquipment", except the kit box
  // RandomEquipmentKit.
  static bool IsRandomEquipment(ECurrencyType currencyType);
};

}  // namespace game
