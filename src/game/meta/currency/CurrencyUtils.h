#pragma once
// Currency tests shared by the shop, reward and inventory code, and the equipment-to-kit mapping.

#include <string_view>

#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/equipment/EquipmentType.h"

namespace game {

class CurrencyUtils {
 public:
  // The enhancement-kit currency of an equipment slot; throws std::out_of_range naming
  // "equipmentType" for a value that is no slot.
  static ECurrencyType MapEquipmentToCurrency(EquipmentType equipmentType);

  // True when the member name of the value begins with `prefix` (ordinal, case-sensitive); a value
  // that is no member has no name and matches nothing.
  static bool NameBeginsWith(ECurrencyType currencyType, std::string_view prefix);
  // The random chip boxes: member names beginning with "RandomChip".
  static bool IsRandomChip(ECurrencyType currencyType);
  // The random equipment boxes: member names beginning with "RandomEquipment", except the kit box
  // RandomEquipmentKit.
  static bool IsRandomEquipment(ECurrencyType currencyType);
};

}  // namespace game
