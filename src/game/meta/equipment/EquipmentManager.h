#pragma once
// The equipment inventory, so far only what the wallet's equipment rewards ask of it (not in the
// manager table yet): pieces made by rarity, slot and tier, the inventory, the enhancement check
// and a count of the equipment saves that were started.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/equipment/Equipment.h"

namespace game {

class EquipmentManager : public BaseService {
 public:
  // A new piece (none for a tier below 1).
  std::optional<Equipment> CreateEquipment(EquipmentRarity rarity, EquipmentType slotType, int32_t tier) {
    if (tier < 1) return std::nullopt;
    Equipment piece;
    piece.equipmentId = "eq_" + std::to_string(++_created);
    piece.rarity = rarity;
    piece.equipmentType = slotType;
    piece.tier = tier;
    return piece;
  }
  // Adds the piece (a matching owned piece gets its quantity raised).
  void AddToInventory(const Equipment& piece, bool autoSave) {
    bool merged = false;
    for (auto& owned : _inventory)
      if (owned.rarity == piece.rarity && owned.equipmentType == piece.equipmentType && owned.tier == piece.tier) {
        owned.quantity += piece.quantity;
        merged = true;
        break;
      }
    if (!merged) _inventory.push_back(piece);
    if (autoSave) ++_savesStarted;
  }
  void CheckAvailableEnhancements() { ++_enhancementChecks; }
  // Hands the inventory to the save store (counted until the equipment record exists).
  engine::Task<> SaveEquipmentDataAsync() {
    ++_savesStarted;
    co_return;
  }

  const std::vector<Equipment>& Inventory() const { return _inventory; }
  int32_t SavesStarted() const { return _savesStarted; }
  int32_t EnhancementChecks() const { return _enhancementChecks; }

 private:
  std::vector<Equipment> _inventory;
  int32_t _created = 0;
  int32_t _savesStarted = 0;
  int32_t _enhancementChecks = 0;
};

}  // namespace game
