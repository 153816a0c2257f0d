#include "game/battle/heroes/vessel/VesselController.h"

#include <algorithm>

namespace game {

void VesselController::ReadHeroData(const VesselDataSO& data) { _card.vesselLifetime = data.duration; }

void VesselController::ModifyDamageMultiplier(float multiplier) { ModifyVesselDamage(multiplier); }

void VesselController::ModifyCooldown(float amount) { BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown + amount); }

void VesselController::ModifyVesselDamage(float multiplier) {
  _card.vesselDamagePercentageModifier += multiplier;
  RefreshMainVesselStats();
}

void VesselController::ModifyVesselLifetime(float multiplier) {
  _card.vesselLifetime += multiplier;
  RefreshMainVesselStats();
}

void VesselController::EnableSpeedIncreaseWhenNotAttacking(float multiplier) {
  _card.speedIncreaseMultiplier = multiplier;
  _card.speedIncreaseWhenNotAttacking = true;
}

void VesselController::EnableSmallVesselSpawn(int32_t count, float interval) {
  _card.smallVesselCount = count;
  _card.smallVesselSpawnInterval = interval;
  _card.smallVesselSpawnEnabled = true;
}

void VesselController::EnableVesselSpawnOnKill(int32_t vesselPerKill) {
  _card.vesselPerKill = vesselPerKill;
  _card.vesselSpawnOnKillEnabled = true;
}

void VesselController::EnableRadiationTrail(float duration) {
  _card.radiationTrailDuration = duration;
  _card.radiationTrailEnabled = true;
}

void VesselController::EnableCooldownReductionOnKill(float reductionPerKill, float maxReduction) {
  _card.cooldownReductionPerKill = reductionPerKill;
  _card.maxCooldownReduction = maxReduction;
}

void VesselController::EnableDamageStackOnHit(int32_t hitCount, float stackPercent, float maxStack) {
  _card.hitCountForDamageStack = hitCount;
  _card.damageStackPercent = stackPercent;
  _card.maxDamageStack = maxStack;
  _card.damageStackOnHitEnabled = true;
}

void VesselController::EnableShockwaveOnHit(int32_t hitCount) {
  _card.hitCountForShockwave = hitCount;
  _card.shockwaveOnHitEnabled = true;
}

void VesselController::ModifyMovingVesselSize(float multiplier) {
  _card.movingVesselSizeMultiplier += multiplier / 100.0f;
  RefreshMainVesselStats();
}

void VesselController::SetStationaryTime(float stationaryTime) {
  _card.stationaryTime = stationaryTime;
  RefreshMainVesselStats();
}

void VesselController::SetIgniteChance(float igniteChance) {
  _card.igniteChance = igniteChance / 100.0f;
  RefreshMainVesselStats();
}

void VesselController::IncreaseTrailDuration(float additionalDuration) {
  _card.additionalTrailDuration += additionalDuration;
  RefreshMainVesselStats();
}

void VesselController::EnablePenetratingShots(int32_t shotCount) {
  _card.penetratingShotsCount = shotCount;
  _card.penetratingShotsEnabled = true;
  RefreshMainVesselStats();
}

void VesselController::EnablePullEnemiesAround() {
  _card.pullEnemiesAroundEnabled = true;
  RefreshMainVesselStats();
}

void VesselController::EnablePulseRelease(float interval) {
  _card.pulseReleaseInterval = interval;
  _card.pulseReleaseEnabled = true;
  RefreshMainVesselStats();
}

}  // namespace game
