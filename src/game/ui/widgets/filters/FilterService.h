#pragma once
// Narrows a list of chips or of equipment to what the player ticked in the filter popups. Empty
// options give back the input itself; otherwise the result is a view that is evaluated each time
// it is walked, against the input and the option sets as they are then (the emptiness test is
// made once, at the call). The option records are shared between the popup that edits them and
// the screen that applies them.

#include <memory>
#include <ranges>
#include <set>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/equipment/Equipment.h"

namespace game {

struct ChipFilterOptions {
  std::set<EquipmentType> EquipmentTypes;
  std::set<EUnitType> UnitTypes;
  bool IsEmpty() const { return EquipmentTypes.empty() && UnitTypes.empty(); }
};

struct EquipmentFilterOptions {
  std::set<EquipmentRarity> EquipmentRarities;
  std::set<EquipmentTier> EquipmentTiers;
  std::set<EquipmentType> EquipmentTypes;
  bool IsEmpty() const { return EquipmentRarities.empty() && EquipmentTiers.empty() && EquipmentTypes.empty(); }
};

// A walkable result: the input itself, or the items the options keep at the moment of the walk.
template <class T, class Options>
class FilteredSequence {
 public:
  using Items = std::vector<std::shared_ptr<T>>;
  using Keep = bool (*)(const T&, const Options&);

  FilteredSequence(const Items* input, std::shared_ptr<const Options> options, Keep keep)
      : _input(input), _options(std::move(options)), _keep(keep) {}

  // True when the input is handed back unfiltered.
  bool IsInput() const { return _options == nullptr; }
  const Items* Input() const { return _input; }
  // The items, as the options select them now.
  Items ToList() const {
    Items out;
    if (_input == nullptr) return out;
    for (const auto& item : *_input)
      if (item && (IsInput() || _keep(*item, *_options))) out.push_back(item);
    return out;
  }
  // The items the walk yields now, by identity: for a screen that shows exactly the kept cells.
  std::unordered_set<const T*> ToSet() const {
    std::unordered_set<const T*> out;
    for (const auto& item : ToList()) out.insert(item.get());
    return out;
  }

 private:
  const Items* _input;
  std::shared_ptr<const Options> _options;  // none: unfiltered
  Keep _keep;
};

using ChipSequence = FilteredSequence<Chip, ChipFilterOptions>;
using EquipmentSequence = FilteredSequence<Equipment, EquipmentFilterOptions>;

struct FilterService {
  static ChipSequence ApplyChipFilter(const std::vector<std::shared_ptr<Chip>>& chips,
                                      std::shared_ptr<const ChipFilterOptions> options);
  static EquipmentSequence ApplyEquipmentFilter(const std::vector<std::shared_ptr<Equipment>>& equipments,
                                                std::shared_ptr<const EquipmentFilterOptions> options);
  static bool KeepsChip(const Chip& chip, const ChipFilterOptions& options);
  static bool KeepsEquipment(const Equipment& equipment, const EquipmentFilterOptions& options);
};

struct EquipmentTypeExtensions {
  // The localised name of the type's key; a value outside the table gives its number as text.
  static std::string GetEquipmentTypeName(EquipmentType equipmentType);
};

}  // namespace game
