#pragma once
// The per-slot state of the equipment: the enhancement level of each of the six slots (with a
// lazy cache of the next level's price) and the two refinement stat locks of each slot. The
// enhancement rows come from the equipment manager; a record bound to none asks the manager
// registered in the locator, and reads 0 without one.
//
// The price of going from level L to L+1 is row L's `goldCost` and `kitCost`.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/equipment/EquipmentType.h"

namespace game {

class EquipmentManager;
struct EquipmentUpgradeData;

class EquipmentEnhancement {
 public:
  EquipmentEnhancement() = default;
  // The level is held within 0..99.
  EquipmentEnhancement(EquipmentType type, int32_t level);

  EquipmentType equipmentType = EquipmentType::Helmet;
  int32_t enhancementLevel = 0;
  std::map<ECurrencyType, int32_t> enhancementCost;  // Gold and the slot's kit, of the next level

  // Below `maxLevel`: one level up and the cost cache refreshed; otherwise false.
  bool LevelUp(int32_t maxLevel, const EquipmentManager* manager);
  // Refills the cache from the current level's row; leaves it as it was without one.
  void UpdateCost(const EquipmentManager* manager);
  // The whole attack bonus of the current level; 0 without a row.
  float GetEnhancementAttackBonus(const EquipmentManager* manager) const;
  int32_t GetGoldCost(const EquipmentManager* manager);
  int32_t GetKitCost(const EquipmentManager* manager);

 private:
  int32_t CachedCost(ECurrencyType currency, const EquipmentManager* manager);
};

class EquipmentEnhancementData {
 public:
  EquipmentEnhancementData() { InitializeEnhancements(); }

  std::vector<EquipmentEnhancement> enhancements;

  void InitializeEnhancements();
  // The rows come from `manager` (null: the one in the locator).
  void BindManager(const EquipmentManager* manager) { _manager = manager; }

  // The slot's entry; a type without one gets a new level-0 entry.
  EquipmentEnhancement& GetEnhancement(EquipmentType type);
  int32_t GetEnhancementLevel(EquipmentType type) { return GetEnhancement(type).enhancementLevel; }
  int32_t GetEnhancementGoldCost(EquipmentType type) { return GetEnhancement(type).GetGoldCost(Manager()); }
  int32_t GetEnhancementKitCost(EquipmentType type) { return GetEnhancement(type).GetKitCost(Manager()); }
  float GetEnhancementAttackBonus(EquipmentType type) { return GetEnhancement(type).GetEnhancementAttackBonus(Manager()); }
  // The bonus a given level would have (screens preview the next level).
  float GetEnhancementAttackBonus(int32_t enhancementLevel) const;
  bool EnhanceEquipment(EquipmentType type, int32_t maxLevel) { return GetEnhancement(type).LevelUp(maxLevel, Manager()); }
  // Stores the level (held within 0..100) without touching the cost cache; the loader uses it on fresh data.
  void SetEnhancementLevel(EquipmentType type, int32_t level);

 private:
  const EquipmentManager* Manager() const;
  const EquipmentManager* _manager = nullptr;
};

class EquipmentRefinement {
 public:
  EquipmentRefinement() = default;
  EquipmentRefinement(EquipmentType type, bool firstLocked, bool secondLocked)
      : equipmentType(type), isFirstStatLocked(firstLocked), isSecondStatLocked(secondLocked) {}

  EquipmentType equipmentType = EquipmentType::Helmet;
  bool isFirstStatLocked = false;
  bool isSecondStatLocked = false;

  void SetLockState(bool lockFirst, bool lockSecond) {
    isFirstStatLocked = lockFirst;
    isSecondStatLocked = lockSecond;
  }
  std::pair<bool, bool> GetLockState() const { return {isFirstStatLocked, isSecondStatLocked}; }
};

// The refinement locks live in memory only: every launch starts unlocked.
class EquipmentRefinementData {
 public:
  EquipmentRefinementData() { InitializeRefinements(); }

  std::vector<EquipmentRefinement> refinements;

  void InitializeRefinements();
  EquipmentRefinement& GetRefinement(EquipmentType type);
  std::pair<bool, bool> GetLockState(EquipmentType type) { return GetRefinement(type).GetLockState(); }
  void SetLockState(EquipmentType type, bool lockFirst, bool lockSecond) {
    GetRefinement(type).SetLockState(lockFirst, lockSecond);
  }
};

}  // namespace game
