#pragma once
// The Marauder (the explosives hero), in its least form: its identity, its start from
// MarauderDataSO (base cooldown, range, damage, explosion radius and knockback) and the card
// state its applier changes, each setter keeping its floor. Its attack speed cards work through
// the battle's cooldown acceleration, not through this class. It has no attack of its own yet.

#include <cstdint>

#include "game/battle/heroes/kit/HeroDataController.h"

namespace game {

struct MarauderCardState {
  float directHitDamageMultiplier = 1.0f;
  float explosionDamageMultiplier = 1.0f;
  float knockbackForce = 1.0f;
  float explosionRadius = 1.0f;
  bool hasHighEnergyExplosion = false;
  int32_t floatingLightningCount = 0;
  float lightningDamageMultiplier = 1.0f;
  float lightningKnockbackMultiplier = 1.0f;
  float hitCountDamageBonus = 0.0f;
  float maxHitCountDamage = 0.0f;
  bool hasDelayedExplosion = false;
  bool hasVesselSpawn = false;
  int32_t additionalShockCount = 0;
  int32_t penetratingBuckshotCount = 0;
  float rangeMultiplier = 1.0f;
  int32_t shockPenetrationCount = 0;
  float buckshotDamageMultiplier = 1.0f;
  float buckshotRangeMultiplier = 1.0f;
  bool createRuptureLasersOnShockHit = false;
  int32_t ruptureLasersPerShockHit = 0;
};

class MarauderController : public HeroDataController<MarauderDataSO> {
 public:
  EUnitType UnitType() const override { return EUnitType::Marauder; }
  EAttackType AttackType() const override { return EAttackType::Explosive; }
  bool CanDetectStealth() const override { return false; }
  const MarauderCardState& CardState() const { return _card; }

  // Written directly by the card applier.
  int32_t maxBuckshotOnKill = 0;
  float explosionPullForce = 0.0f;

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier);       // direct hit and explosion, each >= 0.01
  void ModifyKnockbackPower(float multiplier);         // x (1 + m)
  void ModifyShockDamageMultiplier(float multiplier);  // direct hit, >= 0.01
  void ModifyExplosionRadius(float multiplier) { _card.explosionRadius += multiplier; }
  void AddHighEnergyExplosion() { _card.hasHighEnergyExplosion = true; }
  void AddFloatingLightning(int32_t count) { _card.floatingLightningCount += count; }
  void ModifyLightningDamageMultiplier(float multiplier);     // x (1 + m)
  void ModifyLightningKnockbackMultiplier(float multiplier);  // x (1 + m)
  void EnableHitCountBasedDamage(float bonusPerHit, float maxBonus);
  void EnableDelayedExplosionOnHit() { _card.hasDelayedExplosion = true; }
  void EnableSpawnVesselOnExplosion() { _card.hasVesselSpawn = true; }
  void AddShockCount(int32_t count) { _card.additionalShockCount += count; }
  void AddPenetratingBuckshot(int32_t count) { _card.penetratingBuckshotCount += count; }
  void ModifyRange(float multiplier);  // x (1 + m / 100)
  void AddShockPenetration(int32_t count) { _card.shockPenetrationCount += count; }
  void ModifyBuckshotDamage(float multiplier);  // x (1 + m / 100)
  void ModifyBuckshotRange(float multiplier);   // x (1 + m / 100)
  void EnableRuptureLasersOnShockHit(int32_t laserCount);  // >= 1

 protected:
  void ReadHeroData(const MarauderDataSO& data) override;

 private:
  MarauderCardState _card;
};

}  // namespace game
