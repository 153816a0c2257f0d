#include "game/battle/heroes/carrier/CarrierController.h"

#include <algorithm>

namespace game {

void CarrierController::ReadHeroData(const CarrierDataSO& data) {
  _card.currentInterceptorCount = std::max(1, data.droneNumber);
  _card.currentInterceptorAttacks = std::max(1, data.droneAttackCount);
  _card.currentPulseRadius = data.pulseRadius;
}

void CarrierController::ModifyCooldown(float amount) { BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown + amount); }

void CarrierController::ModifyInterceptorCount(int32_t value) {
  _card.currentInterceptorCount = std::max(1, _card.currentInterceptorCount + value);
}

void CarrierController::ModifyInterceptorAttacks(int32_t value) {
  _card.currentInterceptorAttacks = std::max(1, _card.currentInterceptorAttacks + value);
}

void CarrierController::EnableAddInterceptorOnReturn(float chance) {
  _card.addInterceptorOnReturn = true;
  _card.returnAddChance = chance / 100.0f;
}

void CarrierController::EnableStage3PeriodicLaunch(float chance) {
  _card.stage3PeriodicLaunch = true;
  _card.stage3LaunchChance = chance / 100.0f;
}

void CarrierController::EnableInterceptorSplitOnKill(int32_t targetStage) {
  _card.splitOnKillEnabled = true;
  _card.splitTargetStage = std::clamp(targetStage, 1, 3);
}

void CarrierController::EnableInterceptorDamageStack(float stackPercentPerAttack) {
  _card.damageStackPerAttack = stackPercentPerAttack;
  _card.damageStackEnabled = true;
}

void CarrierController::EnableInterceptorWrathLightning(float attackChance) {
  _card.wrathLightningAttackChance = attackChance;
  _card.wrathLightningOnAttackEnabled = true;
}

void CarrierController::EnableSplitProjectilesOnHit(float chance, int32_t splitCount) {
  _card.splitProjectilesCount = std::max(1, splitCount);
  _card.splitProjectilesOnHitChance = std::clamp(chance, 0.0f, 1.0f);
}

}  // namespace game
