/*
 * Keeps the stored speed factors and sums them, with chip and horde bonuses read afresh, into one
 * total per unit. Setters and multipliers enforce a floor on what is stored, while
 * GetTotalAcceleration guards the sum. Two sets remember which units had an invalid or capped
 * total until the next battle reset or Cleanup.
 */
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <cmath>

#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/modes/horde/HordeDungeonManager.h"

namespace game {

REGISTER_MANAGER(CooldownAccelerationManager);

float CooldownAccelerationManager::GetTotalAcceleration(EUnitType unitType, EUnitRaceType raceType) {
  // Bonuses add rather than multiply: global 1.5, race 1.2 and chip 1.3 give 1 + 0.5 + 0.2 + 0.3 =
  // 2.0, not 2.34.
  float total = (_globalAcceleration - 1.0f) + 1.0f;
  if (auto race = _raceAccelerations.find(raceType); race != _raceAccelerations.end()) total += race->second - 1.0f;
  if (auto unit = _unitAccelerations.find(unitType); unit != _unitAccelerations.end()) total += unit->second - 1.0f;
  total = (GetChipCooldownAcceleration(unitType) - 1.0f) + total;
  total = (GetHordeDungeonPromotionAcceleration(unitType) - 1.0f) + total;
  // The minion hero factor reaches the Marine alone, and only as a speed-up.
  if (unitType == EUnitType::Marine && _minionHeroAcceleration > 1.0f) total += _minionHeroAcceleration - 1.0f;
  // Floored factors can still sum below zero: global 0.1 and race 0.1 give 1 - 0.9 - 0.9 = -0.8.
  // The finite check comes first because NaN would pass both this comparison and the cap, and
  // infinity would otherwise be capped at 10 instead of reset to 1.
  if (!std::isfinite(total) || total <= 0.0f) {
    // The insert succeeds only the first time for a unit, which keeps a total that is read
    // repeatedly from flooding the log.
    if (_invalidAccelerationLogged.insert(unitType).second) {
      // The total in its shortest float form ("-0.8", not "-0.79999995").
      std::array<char, 32> text{};
      const auto written = std::to_chars(text.data(), text.data() + text.size(), total);
      RLog::LogError(engine::Format("[CooldownAccel] {0} 가속도가 유효하지 않음: {1} -> 1.0으로 리셋",
                                    engine::EnumToString(unitType), std::string(text.data(), written.ptr)));
    }
    return 1.0f;
  }
  if (total > MAX_ACCELERATION) {
    // Only recorded, for WasCapped; the mark stays even if the unit's total later falls below the
    // cap.
    _accelerationWarningLogged.insert(unitType);
    return MAX_ACCELERATION;
  }
  return total;
}

float CooldownAccelerationManager::GetRaceAcceleration(EUnitRaceType raceType) const {
  auto found = _raceAccelerations.find(raceType);
  return found == _raceAccelerations.end() ? 1.0f : found->second;
}

float CooldownAccelerationManager::GetUnitAcceleration(EUnitType unitType) const {
  auto found = _unitAccelerations.find(unitType);
  return found == _unitAccelerations.end() ? 1.0f : found->second;
}

void CooldownAccelerationManager::SetGlobalAcceleration(float acceleration) {
  // The floor keeps a factor recoverable: a stored 0 would stay 0 under every later multiplier.
  _globalAcceleration = std::max(acceleration, MIN_STORED_ACCELERATION);
}
void CooldownAccelerationManager::SetRaceAcceleration(EUnitRaceType raceType, float acceleration) {
  _raceAccelerations[raceType] = std::max(acceleration, MIN_STORED_ACCELERATION);
}
void CooldownAccelerationManager::SetUnitAcceleration(EUnitType unitType, float acceleration) {
  _unitAccelerations[unitType] = std::max(acceleration, MIN_STORED_ACCELERATION);
}
void CooldownAccelerationManager::MultiplyGlobalAcceleration(float multiplier) {
  SetGlobalAcceleration(_globalAcceleration * multiplier);
}
void CooldownAccelerationManager::MultiplyRaceAcceleration(EUnitRaceType raceType, float multiplier) {
  SetRaceAcceleration(raceType, GetRaceAcceleration(raceType) * multiplier);
}
void CooldownAccelerationManager::MultiplyUnitAcceleration(EUnitType unitType, float multiplier) {
  SetUnitAcceleration(unitType, GetUnitAcceleration(unitType) * multiplier);
}
void CooldownAccelerationManager::SetMinionHeroAcceleration(float acceleration) {
  _minionHeroAcceleration = std::max(acceleration, 1.0f);
}

// Touches the stored factors only; chip and horde bonuses are computed on each read and stay in
// force.
void CooldownAccelerationManager::ResetAllAccelerations() {
  _globalAcceleration = 1.0f;
  _minionHeroAcceleration = 1.0f;
  for (auto& [race, factor] : _raceAccelerations) factor = 1.0f;
  for (auto& [unit, factor] : _unitAccelerations) factor = 1.0f;
}

void CooldownAccelerationManager::ResetRuntimeStateForBattle() {
  ResetAllAccelerations();
  // Forgetting the marks lets each unit report an invalid total once more in the new battle.
  _accelerationWarningLogged.clear();
  _invalidAccelerationLogged.clear();
}

float CooldownAccelerationManager::GetChipCooldownAcceleration(EUnitType unitType) const {
  if (_chipEffectManager == nullptr) return 1.0f;
  float sum = 0.0f;
  // With a global effect of 10 and a unit effect of 5, this loop adds 10 and the total below adds
  // 15, giving 1.25.
  for (const auto& effect : _chipEffectManager->GlobalChipEffects()) {
    if (effect.effectType == EChipEffectType::UnitCooldownAcceleration) sum += effect.effectValue;
  }
  sum += _chipEffectManager->GetTotalEffectValue(unitType, EChipEffectType::UnitCooldownAcceleration);
  // These three heroes have a further effect kind of their own, added on top of the general one.
  if (unitType == EUnitType::Archon) {
    sum += _chipEffectManager->GetTotalEffectValue(unitType, EChipEffectType::ArchonCooldownAcceleration);
  } else if (unitType == EUnitType::Templer) {
    sum += _chipEffectManager->GetTotalEffectValue(unitType, EChipEffectType::TemplerCooldownAcceleration);
  } else if (unitType == EUnitType::Dragoon) {
    sum += _chipEffectManager->GetTotalEffectValue(unitType, EChipEffectType::DragoonCooldownAcceleration);
  }
  return 1.0f + sum / 100.0f;
}

float CooldownAccelerationManager::GetHordeDungeonPromotionAcceleration(EUnitType unitType) const {
  const HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  return horde != nullptr ? PromotionAccelerationFor(horde->GetPromotionCooldownReduction(unitType)) : 1.0f;
}

float CooldownAccelerationManager::PromotionAccelerationFor(int32_t reductionPercent) {
  if (reductionPercent < 1) return 1.0f;
  const float x = std::min(static_cast<float>(reductionPercent) / 100.0f, 0.99f);
  return 1.0f / (1.0f - x);
}

engine::Task<> CooldownAccelerationManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  // A manager already supplied through UseChipEffectManager is kept.
  if (_chipEffectManager == nullptr) _chipEffectManager = GetManager<ChipEffectManager>();
  for (const auto& entry : engine::EnumEntries<EUnitRaceType>()) _raceAccelerations[entry.value] = 1.0f;
  for (const auto& entry : engine::EnumEntries<EUnitType>()) _unitAccelerations[entry.value] = 1.0f;
  co_await BaseService::InitializeAsync();
}

void CooldownAccelerationManager::Cleanup() {
  if (!IsInitialized()) return;
  _globalAcceleration = 1.0f;
  // Emptied maps remain readable, because the getters and the total treat a missing entry as
  // factor 1.
  _raceAccelerations.clear();
  _unitAccelerations.clear();
  _accelerationWarningLogged.clear();
  _invalidAccelerationLogged.clear();
  BaseService::Cleanup();
}

}  // namespace game
