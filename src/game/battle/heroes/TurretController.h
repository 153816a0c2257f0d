#pragma once
// The Turret (the missile hero), in its least form: its identity, its start from TurretDataSO
// (base cooldown, range, damage and missile count) and the card state its applier changes, each
// setter keeping its floor or clamp. It has no attack of its own yet.

#include <cstdint>

#include "game/battle/heroes/kit/HeroDataController.h"

namespace game {

struct TurretCardState {
  float directDamageMultiplier = 1.0f;
  float explosionDamageMultiplier = 1.0f;
  int32_t missileCount = 1;
  float explosionRangeMultiplier = 1.0f;
  int32_t smallMissileCount = 0;
  float smallMissileExplosionChance = 0.0f;
  bool hasIgniteEffect = false;
  float igniteDamageMultiplier = 1.0f;
  bool explosionOnHit = false;
  float damagePercentageModifier = 1.0f;
  float burnDuration = 0.0f;
  bool hasBurnAfterExplosion = false;
  float smallMissileChainChance = 0.0f;
  bool hasIgniteOnPath = false;
  bool hasLightningOnKill = false;
  bool hasDamageOnPath = false;
  bool hasWhirlpoolOnExplosion = false;
  bool hasExplosionOnIgniteDeath = false;
};

class TurretController : public HeroDataController<TurretDataSO> {
 public:
  static constexpr float MIN_COOLDOWN = 0.1f;

  EUnitType UnitType() const override { return EUnitType::Turret; }
  EAttackType AttackType() const override { return EAttackType::Missile; }
  bool CanDetectStealth() const override { return false; }
  const TurretCardState& CardState() const { return _card; }

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier);      // direct and explosion, each >= 0.01
  void ModifyCooldown(float amount);                  // seconds, >= 0.1 s
  void ModifyMissileCount(int32_t amount);            // >= 1
  void ModifyExplosionRadius(float amount) { _card.explosionRangeMultiplier += amount; }
  void ModifySmallMissileCount(int32_t amount);       // >= 0
  void SetSmallMissileExplosionChance(float chance);  // percent, clamped to 0-1
  void AddIgniteEffect() { _card.hasIgniteEffect = true; }
  void ModifyIgniteDamageMultiplier(float multiplier);  // >= 0.1
  void ModifyDirectDamageMultiplier(float multiplier);  // >= 0.1
  void EnableExplosionOnHit() { _card.explosionOnHit = true; }
  void ModifyDamagePercentage(float modifier);  // sets, >= 0.1
  void EnableBurnAfterExplosion(float duration);
  void SetSmallMissileChainChance(float chance);  // clamped to 0-1
  void EnableIgniteOnPath() { _card.hasIgniteOnPath = true; }
  void EnableLightningOnKill() { _card.hasLightningOnKill = true; }
  void EnableDamageOnPath() { _card.hasDamageOnPath = true; }
  void EnableWhirlpoolOnExplosion() { _card.hasWhirlpoolOnExplosion = true; }
  void EnableExplosionOnIgniteDeath() { _card.hasExplosionOnIgniteDeath = true; }

 protected:
  void ReadHeroData(const TurretDataSO& data) override;

 private:
  TurretCardState _card;
};

}  // namespace game
