#include "game/battle/heroes/templer/TemplerController.h"

#include <algorithm>

#include "game/battle/heroes/kit/CooldownAccelerationManager.h"

namespace game {

void TemplerController::ReadHeroData(const TemplerDataSO& data) { _card.currentStormSpeed = data.projectileSpeed; }

void TemplerController::ModifyDamageMultiplier(float multiplier) {
  _card.damageMultiplier = std::max(0.01f, _card.damageMultiplier + multiplier);
}

void TemplerController::ModifyDamageDecreaseMultiplier(float multiplier) {
  _card.damageMultiplier = std::max(0.01f, _card.damageMultiplier - multiplier);
}

bool TemplerController::ModifyCooldown(float accelerationMultiplier) {
  if (!(accelerationMultiplier > 0.0f) || accelerationMultiplier == 1.0f) return false;
  BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown / accelerationMultiplier);
  return true;
}

void TemplerController::DecreaseCooldown(float decreasePercent) {
  BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown * (1.0f - decreasePercent / 100.0f));
}

void TemplerController::ModifyStormSpeed(float multiplier) { _card.currentStormSpeed *= 1.0f + multiplier; }

void TemplerController::ModifyParalysisDuration(float multiplier) { _card.paralysisDurationMultiplier *= 1.0f + multiplier; }

void TemplerController::ModifyAncientUnitAttackSpeed(float multiplier) {
  _card.ancientUnitSpeedMultiplier *= 1.0f + multiplier;
  if (CooldownAccelerationManager* cooldowns = GetCooldownAccelerationManager()) {
    cooldowns->SetRaceAcceleration(EUnitRaceType::Ancient, _card.ancientUnitSpeedMultiplier);
  }
}

void TemplerController::EnableMiniLightningOnHit(int32_t triggerCount) {
  _card.miniLightningTriggerCount = triggerCount;
  _card.miniLightningOnHitEnabled = true;
}

void TemplerController::EnableMiniLightningOnDamage(float duration) {
  _card.miniLightningDamageTrackingDuration = duration;
  _card.miniLightningOnDamageEnabled = true;
}

void TemplerController::EnableRadiationTrailOnPath(float duration) {
  _card.radiationTrailDuration = duration;
  _card.radiationTrailEnabled = true;
}

void TemplerController::EnableParalysisToMiniLightning(float durationMultiplier) {
  _card.miniLightningParalysisDuration = durationMultiplier;
  _card.paralysisOnMiniLightningEnabled = true;
}

void TemplerController::EnableKnockbackToAllLightning(float knockbackForce) {
  _card.knockbackForce = knockbackForce;
  _card.knockbackOnAllLightningEnabled = true;
}

void TemplerController::EnableMiniLightningSplit(float chance) {
  _card.miniLightningSplitChance = chance;
  _card.miniLightningSplitEnabled = true;
}

}  // namespace game
