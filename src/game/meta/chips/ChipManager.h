#pragma once
// The chip inventory, so far only what the wallet's chip rewards ask of it (not in the manager
// table yet): chip effect rows by rarity, chips made by id, the inventory, and a count of the
// inventory saves that were started.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/util/Random.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/chips/EChipAcquireSource.h"

namespace game {

class ChipManager : public BaseService {
 public:
  void SetChipEffects(std::vector<ChipEffectsData> rows) { _effects = std::move(rows); }
  void UseRandom(engine::Random* random) { _random = random; }

  // A new chip of the effect row with that chip id, or none.
  std::optional<Chip> CreateChipByID(int32_t chipID, int32_t quantity) const {
    for (const auto& row : _effects)
      if (row.chipID == chipID) {
        Chip chip = FromRow(row);
        chip.quantity = quantity;
        return chip;
      }
    return std::nullopt;
  }
  // One effect row of the rarity by weight (uniform when every weight is 0); null when none.
  const ChipEffectsData* SelectRandomEffect(EChipRarityType rarity) {
    std::vector<const ChipEffectsData*> rows;
    int64_t total = 0;
    for (const auto& row : _effects)
      if (row.rarityType == rarity) {
        rows.push_back(&row);
        total += row.weight > 0 ? row.weight : 0;
      }
    if (rows.empty()) return nullptr;
    engine::Random& random = _random ? *_random : engine::Random::Shared();
    if (total <= 0) return rows[static_cast<size_t>(random.Range(0, static_cast<int32_t>(rows.size())))];
    const int64_t draw = random.Range(0, static_cast<int32_t>(total));
    int64_t running = 0;
    for (const auto* row : rows) {
      running += row->weight > 0 ? row->weight : 0;
      if (running > draw) return row;
    }
    return rows.back();
  }
  static Chip FromRow(const ChipEffectsData& row) {
    Chip chip;
    chip.chipEffectDataId = row.chipID;
    chip.rarity = row.rarityType;
    chip.slotType = row.slotType;
    chip.targetUnits = row.targetUnits;
    chip.effectType = row.effectType;
    chip.effectValue = row.effectValue;
    chip.subEffectValue = row.subEffectValue;
    chip.description = row.description;
    return chip;
  }
  // Adds the chip (a matching owned chip gets its quantity raised).
  void AddToInventory(const Chip& chip, bool autoSave, bool trackAcquisition, EChipAcquireSource source) {
    (void)trackAcquisition;
    (void)source;
    bool merged = false;
    for (auto& owned : _inventory)
      if (owned.chipEffectDataId == chip.chipEffectDataId && owned.rarity == chip.rarity) {
        owned.quantity += chip.quantity;
        merged = true;
        break;
      }
    if (!merged) _inventory.push_back(chip);
    if (autoSave) SaveChipDataAsync();
  }
  void SaveChipDataAsync() { ++_savesStarted; }

  const std::vector<Chip>& Inventory() const { return _inventory; }
  int32_t SavesStarted() const { return _savesStarted; }

 private:
  std::vector<ChipEffectsData> _effects;
  std::vector<Chip> _inventory;
  int32_t _savesStarted = 0;
  engine::Random* _random = nullptr;
};

}  // namespace game
