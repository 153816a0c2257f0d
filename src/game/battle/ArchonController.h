#pragma once
// The Archon (the laser hero), in its least form: its identity, its start from ArchonDataSO
// (base cooldown, range, laser duration, width and reflections) and the card state its applier
// changes, each setter keeping its floor or clamp. It has no attack of its own yet.

#include <cstdint>
#include <vector>

#include "game/battle/EDebuffType.h"
#include "game/battle/HeroDataController.h"

namespace game {

struct ArchonCardState {
  float damageMultiplier = 1.0f;
  float lineDuration = 1.0f;
  float laserWidth = 1.0f;
  int32_t maxReflections = 0;
  int32_t sweepingLaserCount = 0;
  int32_t auxiliaryLaserCount = 0;
  std::vector<EDebuffType> activeDebuffTypes;
  float debuffDurationMultiplier = 1.0f;
  float ruptureEffectChance = 0.0f;
  bool debuffBasedDamageEnabled = false;
  float debuffBasedDamagePerStack = 0.0f;
  float debuffBasedMaxDamageIncrease = 0.0f;
  int32_t auxiliaryLaserReflections = 0;
  float igniteExplosionDamageMultiplier = 0.0f;
  bool igniteExplosionEnabled = false;
  bool pullEnemiesNearLaserEnabled = false;
  bool refractionLaserOnHitEnabled = false;
  float refractionLaserOnHitChance = 0.0f;
};

class ArchonController : public HeroDataController<ArchonDataSO> {
 public:
  static constexpr float MIN_COOLDOWN = 0.1f;

  EUnitType UnitType() const override { return EUnitType::Archon; }
  EAttackType AttackType() const override { return EAttackType::Laser; }
  bool CanDetectStealth() const override { return false; }
  const ArchonCardState& CardState() const { return _card; }
  // The percentage modifier of every Archon hit.
  float DamageMultiplier() const { return _card.damageMultiplier; }

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier);  // adds, >= 0.01
  void ModifyLaserDuration(float multiplier);     // multiplies, >= 0.1 s
  void ModifyLaserWidth(float multiplier);        // multiplies, >= 0.1
  void ModifyReflectionCount(int32_t amount);     // >= 0
  void AddSweepingLaser(int32_t count) { _card.sweepingLaserCount += count; }
  void AddAuxiliaryLaser(int32_t count) { _card.auxiliaryLaserCount += count; }
  void EnableVulnerabilityDebuff() { AddDebuffType(EDebuffType::Vulnerable); }
  void EnableSlowDebuff() { AddDebuffType(EDebuffType::Slow); }
  void EnableParalysisDebuff() { AddDebuffType(EDebuffType::Paralysis); }
  void ModifyDebuffDuration(float multiplier);  // adds, >= 0.1
  void SetRuptureEffectChance(float chance);    // clamped to 0-1
  // Divides the base cooldown by (1 + percent / 100), >= 0.1 s.
  void ModifyCooldownAcceleration(float accelerationPercent);
  void EnableDebuffBasedDamageIncrease(float damagePerStack, float maxDamageIncrease);  // both percents
  void IncreaseAuxiliaryLaserReflection(int32_t count);                                 // >= 0
  void EnableIgniteExplosion(float damageMultiplier);
  void EnablePullEnemiesNearLaser() { _card.pullEnemiesNearLaserEnabled = true; }
  void EnableRefractionLaserOnHit(float chance);  // clamped to 0-1

 protected:
  void ReadHeroData(const ArchonDataSO& data) override;

 private:
  void AddDebuffType(EDebuffType type);

  ArchonCardState _card;
};

}  // namespace game
