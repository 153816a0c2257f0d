/*
 * Classifies currencies by the text of their enum member names and maps each equipment slot to its
 * kit currency. Both random-box tests go through the same prefix check, so renaming an enum member
 * can change how it is classified.
 */
#include "game/meta/currency/CurrencyUtils.h"

#include <stdexcept>
#include <string>

#include "engine/util/Enum.h"

namespace game {

bool CurrencyUtils::NameBeginsWith(ECurrencyType currencyType, std::string_view prefix) {
  const auto name = engine::EnumName(currencyType);
  // The name is tested first because a value outside the enum has none to compare.
  return name && name->starts_with(prefix);
}

ECurrencyType CurrencyUtils::MapEquipmentToCurrency(EquipmentType equipmentType) {
  switch (equipmentType) {
    case EquipmentType::Shield: return ECurrencyType::ShieldKit;
    case EquipmentType::Helmet: return ECurrencyType::HelmetKit;
    case EquipmentType::Armor: return ECurrencyType::ArmorKit;
    case EquipmentType::Weapon: return ECurrencyType::WeaponKit;
    case EquipmentType::EnergyCore: return ECurrencyType::CoreKit;
    case EquipmentType::Boots: return ECurrencyType::ShoesKit;
  }
  // Reached only by a value outside the six cases, since each of them returns.
  throw std::out_of_range("equipmentType: " + engine::EnumToString(equipmentType) + " has no enhancement kit");
}

bool CurrencyUtils::IsRandomChip(ECurrencyType currencyType) { return NameBeginsWith(currencyType, "RandomChip"); }

bool CurrencyUtils::IsRandomEquipment(ECurrencyType currencyType) {
  // "RandomEquipmentKit" also begins with "RandomEquipment", so the prefix alone would let the kit
  // box through.
  return currencyType != ECurrencyType::RandomEquipmentKit && NameBeginsWith(currencyType, "RandomEquipment");
}

}  // namespace game
