#include "game/battle/heroes/marauder/MarauderController.h"

#include <algorithm>

namespace game {

void MarauderController::ReadHeroData(const MarauderDataSO& data) {
  _card.explosionRadius = data.explosionRadius;
  _card.knockbackForce = data.knockBack;
}

void MarauderController::ModifyDamageMultiplier(float multiplier) {
  _card.directHitDamageMultiplier = std::max(0.01f, _card.directHitDamageMultiplier + multiplier);
  _card.explosionDamageMultiplier = std::max(0.01f, _card.explosionDamageMultiplier + multiplier);
}

void MarauderController::ModifyKnockbackPower(float multiplier) { _card.knockbackForce *= 1.0f + multiplier; }

void MarauderController::ModifyShockDamageMultiplier(float multiplier) {
  _card.directHitDamageMultiplier = std::max(0.01f, _card.directHitDamageMultiplier + multiplier);
}

void MarauderController::ModifyLightningDamageMultiplier(float multiplier) {
  _card.lightningDamageMultiplier *= 1.0f + multiplier;
}

void MarauderController::ModifyLightningKnockbackMultiplier(float multiplier) {
  _card.lightningKnockbackMultiplier *= 1.0f + multiplier;
}

void MarauderController::EnableHitCountBasedDamage(float bonusPerHit, float maxBonus) {
  _card.hitCountDamageBonus = bonusPerHit;
  _card.maxHitCountDamage = maxBonus;
}

void MarauderController::ModifyRange(float multiplier) { _card.rangeMultiplier *= 1.0f + multiplier / 100.0f; }

void MarauderController::ModifyBuckshotDamage(float multiplier) {
  _card.buckshotDamageMultiplier *= 1.0f + multiplier / 100.0f;
}

void MarauderController::ModifyBuckshotRange(float multiplier) { _card.buckshotRangeMultiplier *= 1.0f + multiplier / 100.0f; }

void MarauderController::EnableRuptureLasersOnShockHit(int32_t laserCount) {
  _card.createRuptureLasersOnShockHit = true;
  _card.ruptureLasersPerShockHit = std::max(1, laserCount);
}

}  // namespace game
