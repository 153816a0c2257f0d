#pragma once
// The Carrier (the interceptor hero), in its least form: its identity, its start from
// CarrierDataSO (base cooldown, range, damage, interceptor count and attacks, pulse radius) and
// the card state its applier changes, each setter keeping its floor or clamp. No attack of its
// own yet.

#include <cstdint>

#include "game/battle/heroes/kit/HeroDataController.h"

namespace game {

struct CarrierCardState {
  float commonDamagePercentageModifier = 0.0f;
  int32_t currentInterceptorCount = 1;
  int32_t currentInterceptorAttacks = 1;
  bool pulseWaveOnFirstAttack = false;
  float currentPulseRadius = 1.0f;
  bool pulseSlowEffectEnabled = false;
  bool stage2PeriodicLaunch = false;
  bool pulseWaveOnLastAttack = false;
  bool addInterceptorOnReturn = false;
  float returnAddChance = 0.0f;
  bool stage3PeriodicLaunch = false;
  float stage3LaunchChance = 0.0f;
  bool splitOnKillEnabled = false;
  int32_t splitTargetStage = 1;
  int32_t additionalProjectiles = 0;
  bool damageStackEnabled = false;
  float damageStackPerAttack = 0.0f;
  bool wrathLightningOnAttackEnabled = false;
  float wrathLightningAttackChance = 0.0f;
  int32_t splitProjectilesCount = 1;
  float splitProjectilesOnHitChance = 0.0f;
};

class CarrierController : public HeroDataController<CarrierDataSO> {
 public:
  static constexpr float MIN_COOLDOWN = 0.1f;

  EUnitType UnitType() const override { return EUnitType::Carrier; }
  EAttackType AttackType() const override { return EAttackType::Projectile; }
  bool CanDetectStealth() const override { return false; }
  const CarrierCardState& CardState() const { return _card; }

  // Written directly by the card applier.
  int32_t evolveToStage2After = 0;
  int32_t evolveToStage3After = 0;

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier) { _card.commonDamagePercentageModifier += multiplier; }
  void ModifyCooldown(float amount);               // seconds, >= 0.1 s
  void ModifyInterceptorCount(int32_t value);      // >= 1
  void ModifyInterceptorAttacks(int32_t value);    // >= 1
  void EnablePulseWaveOnFirstAttack() { _card.pulseWaveOnFirstAttack = true; }
  void ModifyPulseRadius(float value) { _card.currentPulseRadius *= 1.0f + value; }
  void EnablePulseSlowEffect() { _card.pulseSlowEffectEnabled = true; }
  void EnableStage2PeriodicLaunch() { _card.stage2PeriodicLaunch = true; }
  void EnablePulseWaveOnLastAttack() { _card.pulseWaveOnLastAttack = true; }
  void EnableAddInterceptorOnReturn(float chance);  // percent
  void EnableStage3PeriodicLaunch(float chance);    // percent
  void EnableInterceptorSplitOnKill(int32_t targetStage);  // clamped to 1-3
  void IncreaseInterceptorProjectiles(int32_t additionalProjectiles) { _card.additionalProjectiles += additionalProjectiles; }
  void EnableInterceptorDamageStack(float stackPercentPerAttack);
  void EnableInterceptorWrathLightning(float attackChance);
  void EnableSplitProjectilesOnHit(float chance, int32_t splitCount);  // count >= 1, chance 0-1

 protected:
  void ReadHeroData(const CarrierDataSO& data) override;

 private:
  CarrierCardState _card;
};

}  // namespace game
