#include "game/battle/heroes/dragoon/DragoonController.h"

#include <algorithm>

namespace game {

void DragoonController::ReadHeroData(const DragoonDataSO& data) {
  _card.lineDuration = data.duration;
  _card.baseDuration = data.duration;
  _card.baseCooldownForKillBoost = data.cooldown;
}

void DragoonController::IncreaseLaserDuration(float percentage) {
  const float factor = 1.0f + percentage / 100.0f;
  _card.lineDuration *= factor;
  _card.baseDuration *= factor;
}

void DragoonController::DecreaseLaserCooldown(float percentage) {
  const float factor = 1.0f - percentage / 100.0f;
  BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown * factor);
  _card.baseCooldownForKillBoost = std::max(MIN_COOLDOWN, _card.baseCooldownForKillBoost * factor);
}

void DragoonController::DecreaseLaserInterval(float percentage) {
  _card.chainDelay = std::max(MIN_CHAIN_DELAY, _card.chainDelay * (1.0f - percentage / 100.0f));
}

void DragoonController::EnableSameTargetDamageStack(float maxMultiplier) {
  _card.damageStackEnabled = true;
  _card.maxDamageMultiplier = maxMultiplier / 100.0f;
}

void DragoonController::EnableTargetSwitchDamageStack(float value) {
  (void)value;
  _card.targetSwitchDamageStackEnabled = true;
}

void DragoonController::EnableAuxiliaryLaser(int32_t count) {
  (void)count;
  _card.auxiliaryLaserEnabled = true;
}

void DragoonController::EnableStatsBoostOnKill(int32_t maxStacks) {
  _card.killStatsBoostMaxStacks = maxStacks;
  _card.killStatsBoostEnabled = true;
}

void DragoonController::EnableExplosionOnDamage(float value) {
  (void)value;
  _card.explosionOnDamageEnabled = true;
}

void DragoonController::EnableMiniBlizzardOnTarget(float value) {
  (void)value;
  _card.miniBlizzardEnabled = true;
}

void DragoonController::EnableVulnerabilityOnHit(float durationMultiplier) {
  _card.vulnerabilityDurationMultiplier = durationMultiplier;
  _card.vulnerabilityOnHitEnabled = true;
}

void DragoonController::EnableRefractionPull(float pullForce) {
  _card.refractionPullForce = pullForce;
  _card.refractionPullEnabled = true;
}

void DragoonController::EnableRefractionExplosion(float rangeMultiplier) {
  _card.refractionExplosionRangeMultiplier = rangeMultiplier;
  _card.refractionExplosionEnabled = true;
}

void DragoonController::EnableMiniLightningOnMainHit(float chance) {
  _card.miniLightningChance = chance;
  _card.miniLightningOnMainHitEnabled = true;
}

void DragoonController::EnableElectricMatrixOnHit(float expansionRatePerSecond) {
  _card.electricMatrixOnHitEnabled = true;
  if (expansionRatePerSecond > 0.0f) _card.electricMatrixExpansionRate = expansionRatePerSecond;
}

}  // namespace game
