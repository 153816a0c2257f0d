/*
 * Decides which chips and equipment pass the ticked options. Within one set a single match is
 * enough, but all non-empty sets have to match; an empty set restricts nothing. The Apply methods
 * do no filtering themselves: they wrap the list's address, the shared options and the matching
 * Keeps function, so the list has to outlive the sequence.
 */
#include "game/ui/widgets/filters/FilterService.h"

#include <algorithm>

#include "engine/util/Enum.h"

namespace game {

bool FilterService::KeepsChip(const Chip& chip, const ChipFilterOptions& options) {
  if (!options.EquipmentTypes.empty() && !options.EquipmentTypes.contains(chip.slotType)) return false;
  if (options.UnitTypes.empty()) return true;
  // One ticked unit among the chip's targets is enough; a chip with no targets is dropped here.
  return std::any_of(chip.targetUnits.begin(), chip.targetUnits.end(),
                     [&](EUnitType unit) { return options.UnitTypes.contains(unit); });
}

bool FilterService::KeepsEquipment(const Equipment& equipment, const EquipmentFilterOptions& options) {
  if (!options.EquipmentRarities.empty() && !options.EquipmentRarities.contains(equipment.rarity)) return false;
  if (!options.EquipmentTiers.empty() && !options.EquipmentTiers.contains(equipment.tier)) return false;
  return options.EquipmentTypes.empty() || options.EquipmentTypes.contains(equipment.equipmentType);
}

ChipSequence FilterService::ApplyChipFilter(const std::vector<std::shared_ptr<Chip>>& chips,
                                            std::shared_ptr<const ChipFilterOptions> options) {
  // Null options mark this sequence as unfiltered for good, even if the shared record is filled in
  // later.
  if (!options || options->IsEmpty()) return ChipSequence(&chips, nullptr, &KeepsChip);
  return ChipSequence(&chips, std::move(options), &KeepsChip);
}

EquipmentSequence FilterService::ApplyEquipmentFilter(const std::vector<std::shared_ptr<Equipment>>& equipments,
                                                      std::shared_ptr<const EquipmentFilterOptions> options) {
  if (!options || options->IsEmpty()) return EquipmentSequence(&equipments, nullptr, &KeepsEquipment);
  return EquipmentSequence(&equipments, std::move(options), &KeepsEquipment);
}

std::string EquipmentTypeExtensions::GetEquipmentTypeName(EquipmentType equipmentType) {
  // The named types have their keys ("equipment_type_*"); any other value reads as its number.
  if (engine::EnumIsDefined(equipmentType)) return EquipmentTypeDisplayText(equipmentType);
  return engine::EnumToString(equipmentType);
}

}  // namespace game
