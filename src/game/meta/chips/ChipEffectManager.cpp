/*
 * Read side of the active chip effects: unit-specific and global effects are stored apart, merged
 * on request, and the totals add up the merged entries of one effect type. While the Ark flag is
 * set the queries come back empty, so totals are 0.
 */
#include "game/meta/chips/ChipEffectManager.h"

#include "game/core/managers/ManagerCatalog.h"

namespace game {

REGISTER_MANAGER(ChipEffectManager);

const std::vector<AppliedChipEffect>& ChipEffectManager::GlobalChipEffects() const {
  // A static empty list outlives the call, so the returned reference stays valid.
  static const std::vector<AppliedChipEffect> none;
  return _arkMode ? none : _globalEffects;
}

std::vector<AppliedChipEffect> ChipEffectManager::GetAppliedEffects(EUnitType unitType) const {
  if (_arkMode) return {};
  std::vector<AppliedChipEffect> applied;
  // A unit without its own list still gets the global effects.
  if (auto found = _unitEffects.find(unitType); found != _unitEffects.end()) applied = found->second;
  applied.insert(applied.end(), _globalEffects.begin(), _globalEffects.end());
  return applied;
}

float ChipEffectManager::GetTotalEffectValue(EUnitType unitType, EChipEffectType effectType) const {
  float total = 0.0f;
  for (const auto& effect : GetAppliedEffects(unitType)) {
    if (effect.effectType == effectType) total += effect.effectValue;
  }
  return total;
}

float ChipEffectManager::GetTotalSubEffectValue(EUnitType unitType, EChipEffectType effectType) const {
  float total = 0.0f;
  for (const auto& effect : GetAppliedEffects(unitType)) {
    if (effect.effectType == effectType) total += effect.subEffectValue;
  }
  return total;
}

}  // namespace game
