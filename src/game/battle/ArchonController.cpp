/*
 * Keeps the Archon's battle values in _card and the inherited BaseCooldown. ReadHeroData assigns
 * the starting laser figures, and the card setters then change them in place, so the data has to
 * be read before cards are applied. Each setter enforces its own limit at once, and later changes
 * start from the limited value.
 */
#include "game/battle/ArchonController.h"

#include <algorithm>

namespace game {

// Overwrites these three fields and leaves the rest of _card alone, so a card change to duration,
// width or reflections made earlier would be lost.
void ArchonController::ReadHeroData(const ArchonDataSO& data) {
  _card.lineDuration = data.duration;
  _card.laserWidth = data.width;
  _card.maxReflections = data.maxBounceCount;
}

void ArchonController::ModifyDamageMultiplier(float multiplier) {
  _card.damageMultiplier = std::max(0.01f, _card.damageMultiplier + multiplier);
}

// Repeated calls compound, and the floor is not undone by the inverse factor: 1.0 times 0.05 is
// held at 0.1, and a following factor of 20 gives 2.0.
void ArchonController::ModifyLaserDuration(float multiplier) {
  _card.lineDuration = std::max(0.1f, _card.lineDuration * multiplier);
}

void ArchonController::ModifyLaserWidth(float multiplier) { _card.laserWidth = std::max(0.1f, _card.laserWidth * multiplier); }

void ArchonController::ModifyReflectionCount(int32_t amount) {
  _card.maxReflections = std::max(0, _card.maxReflections + amount);
}

// Keeps the list free of duplicates, in the order the debuffs were first gained, so taking the
// same debuff card twice changes nothing.
void ArchonController::AddDebuffType(EDebuffType type) {
  auto& types = _card.activeDebuffTypes;
  if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
}

void ArchonController::ModifyDebuffDuration(float multiplier) {
  _card.debuffDurationMultiplier = std::max(0.1f, _card.debuffDurationMultiplier + multiplier);
}

void ArchonController::SetRuptureEffectChance(float chance) { _card.ruptureEffectChance = std::clamp(chance, 0.0f, 1.0f); }

// Works on the already shortened cooldown, so cards compound: from 2.0 s, 25 percent gives 1.6 s
// and another 25 percent gives 1.28 s.
void ArchonController::ModifyCooldownAcceleration(float accelerationPercent) {
  BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown / (1.0f + accelerationPercent / 100.0f));
}

// Takes percents and stores fractions, 5 and 50 becoming 0.05 and 0.5. A second call replaces both
// values instead of adding to them.
void ArchonController::EnableDebuffBasedDamageIncrease(float damagePerStack, float maxDamageIncrease) {
  _card.debuffBasedDamageEnabled = true;
  _card.debuffBasedDamagePerStack = damagePerStack / 100.0f;
  _card.debuffBasedMaxDamageIncrease = maxDamageIncrease / 100.0f;
}

void ArchonController::IncreaseAuxiliaryLaserReflection(int32_t count) {
  _card.auxiliaryLaserReflections = std::max(0, _card.auxiliaryLaserReflections + count);
}

void ArchonController::EnableIgniteExplosion(float damageMultiplier) {
  _card.igniteExplosionDamageMultiplier = damageMultiplier;
  _card.igniteExplosionEnabled = true;
}

void ArchonController::EnableRefractionLaserOnHit(float chance) {
  _card.refractionLaserOnHitEnabled = true;
  _card.refractionLaserOnHitChance = std::clamp(chance, 0.0f, 1.0f);
}

}  // namespace game
