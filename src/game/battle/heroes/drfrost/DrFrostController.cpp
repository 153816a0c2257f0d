#include "game/battle/heroes/drfrost/DrFrostController.h"

#include <algorithm>

namespace game {

void DrFrostController::ReadHeroData(const DrFrostDataSO& data) {
  _card.currentDuration = data.duration;
  _card.currentWidth = data.width;
  _card.currentDamageInterval = data.damageInterval;
}

void DrFrostController::ModifyDamageMultiplier(float multiplier) {
  _card.damageMultiplier = std::max(0.01f, _card.damageMultiplier + multiplier);
}

void DrFrostController::ModifyAttackSpeed(float multiplier) {
  BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown * (1.0f - multiplier));
}

void DrFrostController::ModifyCooldown(float multiplier) {
  BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown * (1.0f - multiplier));
}

void DrFrostController::AddKnockbackEffect() {
  _card.knockbackToStartEnabled = true;
  _card.knockbackToStartChance = KNOCKBACK_CARD_CHANCE;
}

void DrFrostController::ModifyBlizzardDuration(float multiplier) {
  _card.currentDuration = std::max(0.1f, _card.currentDuration * (1.0f + multiplier));
}

void DrFrostController::ModifyBlizzardWidth(float multiplier) {
  _card.currentWidth = std::max(1.0f, _card.currentWidth * (1.0f + multiplier));
}

void DrFrostController::ModifyBlizzardInterval(float multiplier) {
  _card.currentDamageInterval = std::max(0.1f, _card.currentDamageInterval * (1.0f - multiplier));
}

void DrFrostController::SetDisruptExplosionCount(int32_t count) {
  count = std::max(1, count);
  if (_card.explosionOnDisruptEnabled) {
    _card.disruptExplosionCount += count;
  } else {
    _card.explosionOnDisruptEnabled = true;
    _card.disruptExplosionCount = count;
  }
}

void DrFrostController::SetKnockbackToStartChance(float chance) {
  _card.knockbackToStartChance = chance;
  _card.knockbackToStartEnabled = true;
}

void DrFrostController::SetKnockbackToOriginChance(float chance) {
  _card.knockbackToOriginChance = chance;
  _card.knockbackToOriginEnabled = true;
}

void DrFrostController::SetFreezeEffectChance(float chance) {
  _card.freezeChance = chance;
  _card.freezeEffectEnabled = true;
}

void DrFrostController::EnableSlowBasedDamage(float maxPercent) {
  _card.speedBasedDamageMax = maxPercent;
  _card.speedBasedDamageEnabled = true;
}

void DrFrostController::SetKnockbackMaxHealthDamage(float percent) {
  _card.knockbackMaxHealthDamageEnabled = true;
  _card.knockbackMaxHealthDamagePercent = percent / 100.0f;
}

void DrFrostController::SetPullToCenter(float strength) {
  _card.pullToCenterStrength = strength;
  _card.pullToCenterEnabled = true;
}

void DrFrostController::SetAdditionalBlizzard(float yPosition) {
  _card.additionalBlizzardYPosition = yPosition;
  _card.additionalBlizzardEnabled = true;
}

void DrFrostController::SetDisruptMaxStack(int32_t maxStack) { _card.disruptMaxStack = std::max(1, maxStack); }

}  // namespace game
