/*
 * Keeps the enhancement level and refinement locks of each slot and prices the next enhancement.
 * Costs and attack bonuses are read from the upgrade row of a level, supplied by the bound manager
 * or else the one found by lookup. Each slot caches its two costs on first request, and a level-up
 * refreshes them. Slots are found by a linear search that adds a missing entry, so even a lookup
 * can grow the list.
 */
#include "game/meta/equipment/EquipmentEnhancementData.h"

#include <algorithm>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyUtils.h"
#include "game/meta/equipment/EquipmentManager.h"

namespace game {

namespace {

// Folds a missing manager and a missing row into one null result, so callers need a single test.
const EquipmentUpgradeData* UpgradeRowOf(const EquipmentManager* manager, int32_t level) {
  return manager != nullptr ? manager->GetEquipmentUpgradeData(level) : nullptr;
}

const EquipmentManager* LocatedEquipmentManager() { return FindManagerQuietly<EquipmentManager>(); }

}  // namespace

EquipmentEnhancement::EquipmentEnhancement(EquipmentType type, int32_t level)
    : equipmentType(type), enhancementLevel(std::clamp(level, 0, 99)) {}

bool EquipmentEnhancement::LevelUp(int32_t maxLevel, const EquipmentManager* manager) {
  if (enhancementLevel >= maxLevel) return false;
  ++enhancementLevel;
  // Must follow the increment: going from level 3 to 4 caches the costs of row 4, which pay for
  // the step to 5.
  UpdateCost(manager);
  return true;
}

void EquipmentEnhancement::UpdateCost(const EquipmentManager* manager) {
  const EquipmentUpgradeData* row = UpgradeRowOf(manager, enhancementLevel);
  if (row == nullptr) return;
  enhancementCost[ECurrencyType::Gold] = row->goldCost;
  // The kit currency depends on the slot: a Helmet entry stores its kit cost under HelmetKit.
  enhancementCost[CurrencyUtils::MapEquipmentToCurrency(equipmentType)] = row->kitCost;
}

float EquipmentEnhancement::GetEnhancementAttackBonus(const EquipmentManager* manager) const {
  const EquipmentUpgradeData* row = UpgradeRowOf(manager, enhancementLevel);
  return row != nullptr ? static_cast<float>(row->attackValue) : 0.0f;
}

// Answers from the cache when it can, without asking the manager. A miss fills gold and kit
// together, so asking for one also prepares the other.
int32_t EquipmentEnhancement::CachedCost(ECurrencyType currency, const EquipmentManager* manager) {
  if (auto found = enhancementCost.find(currency); found != enhancementCost.end()) return found->second;
  const EquipmentUpgradeData* row = UpgradeRowOf(manager, enhancementLevel);
  // Nothing is cached in this case, so a later call tries again once a row is available.
  if (row == nullptr) return 0;
  enhancementCost[ECurrencyType::Gold] = row->goldCost;
  enhancementCost[CurrencyUtils::MapEquipmentToCurrency(equipmentType)] = row->kitCost;
  return enhancementCost[currency];
}

int32_t EquipmentEnhancement::GetGoldCost(const EquipmentManager* manager) {
  return CachedCost(ECurrencyType::Gold, manager);
}

int32_t EquipmentEnhancement::GetKitCost(const EquipmentManager* manager) {
  return CachedCost(CurrencyUtils::MapEquipmentToCurrency(equipmentType), manager);
}

// Rebuilds the list with one level-0 entry for each slot type; references handed out earlier
// become invalid.
void EquipmentEnhancementData::InitializeEnhancements() {
  enhancements.clear();
  for (EquipmentType type : engine::EnumValues<EquipmentType>()) enhancements.emplace_back(type, 0);
}

EquipmentEnhancement& EquipmentEnhancementData::GetEnhancement(EquipmentType type) {
  for (auto& entry : enhancements)
    if (entry.equipmentType == type) return entry;
  // Growing the vector may move its entries, so a reference from an earlier call should not be
  // held across a lookup that can add one.
  return enhancements.emplace_back(type, 0);
}

// Needs no slot, because the upgrade rows are looked up by level alone.
float EquipmentEnhancementData::GetEnhancementAttackBonus(int32_t enhancementLevel) const {
  const EquipmentUpgradeData* row = UpgradeRowOf(Manager(), enhancementLevel);
  return row != nullptr ? static_cast<float>(row->attackValue) : 0.0f;
}

void EquipmentEnhancementData::SetEnhancementLevel(EquipmentType type, int32_t level) {
  GetEnhancement(type).enhancementLevel = std::clamp(level, 0, 100);
}

// Looked up on each call while nothing is bound, so a manager registered later is still found.
const EquipmentManager* EquipmentEnhancementData::Manager() const {
  return _manager != nullptr ? _manager : LocatedEquipmentManager();
}

void EquipmentRefinementData::InitializeRefinements() {
  refinements.clear();
  for (EquipmentType type : engine::EnumValues<EquipmentType>()) refinements.emplace_back(type, false, false);
}

// Same find-or-add as for enhancements; an added entry starts with both stats unlocked, and adding
// it can invalidate earlier references.
EquipmentRefinement& EquipmentRefinementData::GetRefinement(EquipmentType type) {
  for (auto& entry : refinements)
    if (entry.equipmentType == type) return entry;
  return refinements.emplace_back(type, false, false);
}

}  // namespace game
