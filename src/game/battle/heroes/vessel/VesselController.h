#pragma once
// The Vessel (the moving-vessel hero), in its least form: its identity, its start from
// VesselDataSO (base cooldown, range and vessel lifetime) and the card state its applier
// changes, each setter keeping its floor. The setters that concern the main vessel refresh its
// stats; this form has no vessel yet, so the refresh has nothing to reach. No attack of its own.

#include <cstdint>

#include "game/battle/heroes/kit/HeroDataController.h"

namespace game {

struct VesselCardState {
  float vesselDamagePercentageModifier = 0.0f;
  float vesselLifetime = 0.0f;
  bool speedIncreaseWhenNotAttacking = false;
  float speedIncreaseMultiplier = 0.0f;
  bool smallVesselSpawnEnabled = false;
  int32_t smallVesselCount = 0;
  float smallVesselSpawnInterval = 0.0f;
  bool vesselSpawnOnKillEnabled = false;
  int32_t vesselPerKill = 0;
  bool radiationTrailEnabled = false;
  float radiationTrailDuration = 0.0f;
  float trailDamageMultiplier = 1.0f;
  float cooldownReductionPerKill = 0.0f;
  float maxCooldownReduction = 0.0f;
  bool damageStackOnHitEnabled = false;
  int32_t hitCountForDamageStack = 0;
  float damageStackPercent = 0.0f;
  float maxDamageStack = 0.0f;
  bool shockwaveOnHitEnabled = false;
  int32_t hitCountForShockwave = 0;
  float movingVesselSizeMultiplier = 1.0f;
  float stationaryTime = 0.0f;
  float igniteChance = 0.0f;
  float smallVesselDamageMultiplier = 1.0f;
  float smallVesselLifetimeMultiplier = 1.0f;
  float additionalTrailDuration = 0.0f;
  bool penetratingShotsEnabled = false;
  int32_t penetratingShotsCount = 0;
  bool pullEnemiesAroundEnabled = false;
  bool pulseReleaseEnabled = false;
  float pulseReleaseInterval = 0.0f;
};

class VesselController : public HeroDataController<VesselDataSO> {
 public:
  static constexpr float MIN_COOLDOWN = 0.1f;

  EUnitType UnitType() const override { return EUnitType::Vessel; }
  EAttackType AttackType() const override { return EAttackType::Area; }
  bool CanDetectStealth() const override { return true; }
  const VesselCardState& CardState() const { return _card; }

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier);  // the vessel damage modifier, as ModifyVesselDamage
  void ModifyCooldown(float amount);              // seconds, >= 0.1 s
  void ModifyVesselDamage(float multiplier);
  void ModifyVesselLifetime(float multiplier);
  void EnableSpeedIncreaseWhenNotAttacking(float multiplier);
  void EnableSmallVesselSpawn(int32_t count, float interval);
  void EnableVesselSpawnOnKill(int32_t vesselPerKill);
  void EnableRadiationTrail(float duration);
  void ModifyTrailDamage(float multiplier) { _card.trailDamageMultiplier *= 1.0f + multiplier; }
  void EnableCooldownReductionOnKill(float reductionPerKill, float maxReduction);
  void EnableDamageStackOnHit(int32_t hitCount, float stackPercent, float maxStack);
  void EnableShockwaveOnHit(int32_t hitCount);
  void ModifyMovingVesselSize(float multiplier);  // adds m / 100
  void SetStationaryTime(float stationaryTime);
  void SetIgniteChance(float igniteChance);  // percent
  void ModifySmallVesselDamage(float multiplier) { _card.smallVesselDamageMultiplier *= 1.0f + multiplier / 100.0f; }
  void ModifySmallVesselLifetime(float multiplier) { _card.smallVesselLifetimeMultiplier *= 1.0f + multiplier / 100.0f; }
  void IncreaseTrailDuration(float additionalDuration);
  void EnablePenetratingShots(int32_t shotCount);
  void EnablePullEnemiesAround();
  void EnablePulseRelease(float interval);

 protected:
  void ReadHeroData(const VesselDataSO& data) override;

 private:
  // Hands the card state to the main vessel (none in this form).
  void RefreshMainVesselStats() {}

  VesselCardState _card;
};

}  // namespace game
