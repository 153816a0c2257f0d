/*
 * Turns card upgrades into changes of the Turret's card state and cooldown, limiting most results
 * as they are written, so the next change starts from the limited value.
 */
#include "game/battle/heroes/TurretController.h"

#include <algorithm>

namespace game {

// Replaces the count instead of adding to it, so it has to run before card changes; a data value
// of 0 still gives one missile.
void TurretController::ReadHeroData(const TurretDataSO& data) { _card.missileCount = std::max(1, data.maxMissileCount); }

void TurretController::ModifyDamageMultiplier(float multiplier) {
  // With -1.5 a multiplier of 1.0 stops at 0.01, and a later +0.5 then gives 0.51.
  _card.directDamageMultiplier = std::max(0.01f, _card.directDamageMultiplier + multiplier);
  _card.explosionDamageMultiplier = std::max(0.01f, _card.explosionDamageMultiplier + multiplier);
}

void TurretController::ModifyCooldown(float amount) { BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown + amount); }

void TurretController::ModifyMissileCount(int32_t amount) { _card.missileCount = std::max(1, _card.missileCount + amount); }

void TurretController::ModifySmallMissileCount(int32_t amount) {
  _card.smallMissileCount = std::max(0, _card.smallMissileCount + amount);
}

void TurretController::SetSmallMissileExplosionChance(float chance) {
  // Percent becomes a fraction: 25 is stored as 0.25, 150 as 1.
  _card.smallMissileExplosionChance = std::clamp(chance / 100.0f, 0.0f, 1.0f);
}

void TurretController::ModifyIgniteDamageMultiplier(float multiplier) {
  _card.igniteDamageMultiplier = std::max(0.1f, _card.igniteDamageMultiplier + multiplier);
}

void TurretController::ModifyDirectDamageMultiplier(float multiplier) {
  _card.directDamageMultiplier = std::max(0.1f, _card.directDamageMultiplier + multiplier);
}

// Replaces the earlier modifier: 1.2 followed by 1.5 leaves 1.5.
void TurretController::ModifyDamagePercentage(float modifier) { _card.damagePercentageModifier = std::max(0.1f, modifier); }

void TurretController::EnableBurnAfterExplosion(float duration) {
  _card.burnDuration = duration;
  _card.hasBurnAfterExplosion = true;
}

void TurretController::SetSmallMissileChainChance(float chance) {
  _card.smallMissileChainChance = std::clamp(chance, 0.0f, 1.0f);
}

}  // namespace game
