#pragma once
// The Dragoon (the chain-laser hero), in its least form: its identity, its start from
// DragoonDataSO (base cooldown, range, damage and laser duration) and the card state its applier
// changes, each setter keeping its floor. It has no attack of its own yet.

#include <cstdint>

#include "game/battle/heroes/kit/HeroDataController.h"

namespace game {

struct DragoonCardState {
  float lineDuration = 1.0f;
  float baseDuration = 1.0f;
  float baseCooldownForKillBoost = 0.0f;
  float chainDelay = 0.1f;
  bool damageStackEnabled = false;
  float maxDamageMultiplier = 0.0f;
  bool targetSwitchDamageStackEnabled = false;
  int32_t branchLimit = 0;
  bool auxiliaryLaserEnabled = false;
  bool killStatsBoostEnabled = false;
  int32_t killStatsBoostMaxStacks = 0;
  bool explosionOnDamageEnabled = false;
  bool miniBlizzardEnabled = false;
  float additionalDamageMultiplier = 0.0f;
  bool vulnerabilityOnHitEnabled = false;
  float vulnerabilityDurationMultiplier = 0.0f;
  bool refractionPullEnabled = false;
  float refractionPullForce = 0.0f;
  bool refractionExplosionEnabled = false;
  float refractionExplosionRangeMultiplier = 0.0f;
  bool miniLightningOnMainHitEnabled = false;
  float miniLightningChance = 0.0f;
  bool electricMatrixOnHitEnabled = false;
  float electricMatrixExpansionRate = 0.0f;
};

class DragoonController : public HeroDataController<DragoonDataSO> {
 public:
  static constexpr float MIN_COOLDOWN = 0.1f;
  static constexpr float MIN_CHAIN_DELAY = 0.01f;

  EUnitType UnitType() const override { return EUnitType::Dragoon; }
  EAttackType AttackType() const override { return EAttackType::Lightning; }
  bool CanDetectStealth() const override { return true; }
  const DragoonCardState& CardState() const { return _card; }

  // --- card setters ---
  void IncreaseLaserDuration(float percentage);  // both durations x (1 + p / 100)
  void DecreaseLaserCooldown(float percentage);  // both cooldowns x (1 - p / 100), each >= 0.1 s
  void DecreaseLaserInterval(float percentage);  // x (1 - p / 100), >= 0.01 s
  void EnableSameTargetDamageStack(float maxMultiplier);
  void EnableTargetSwitchDamageStack(float value);  // the value is not used
  void IncreaseRefractionCount(int32_t count) { _card.branchLimit += count; }
  void EnableAuxiliaryLaser(int32_t count);  // the count is not used
  void EnableStatsBoostOnKill(int32_t maxStacks);
  void EnableExplosionOnDamage(float value);     // the value is not used
  void EnableMiniBlizzardOnTarget(float value);  // the value is not used
  void IncreaseLaserDamage(float percentage) { _card.additionalDamageMultiplier += percentage / 100.0f; }
  void EnableVulnerabilityOnHit(float durationMultiplier);
  void EnableRefractionPull(float pullForce);
  void EnableRefractionExplosion(float rangeMultiplier);
  void EnableMiniLightningOnMainHit(float chance);
  void EnableElectricMatrixOnHit(float expansionRatePerSecond);  // a rate above 0 replaces the rate

 protected:
  void ReadHeroData(const DragoonDataSO& data) override;

 private:
  DragoonCardState _card;
};

}  // namespace game
