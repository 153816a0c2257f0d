#pragma once
// DrFrost (the blizzard hero), in its least form: its identity, its start from DrFrostDataSO
// (base cooldown, range, blizzard duration, width and damage interval) and the card state its
// applier changes, each setter keeping its floor. It has no attack of its own yet.

#include <cstdint>

#include "game/battle/heroes/kit/HeroDataController.h"

namespace game {

struct DrFrostCardState {
  float damageMultiplier = 1.0f;
  bool knockbackToStartEnabled = false;
  float knockbackToStartChance = 0.0f;
  bool knockbackToOriginEnabled = false;
  float knockbackToOriginChance = 0.0f;
  float currentDuration = 1.0f;
  float currentWidth = 1.0f;
  float currentDamageInterval = 1.0f;
  bool disruptStackEnabled = false;
  bool explosionOnDisruptEnabled = false;
  int32_t disruptExplosionCount = 0;
  bool freezeEffectEnabled = false;
  float freezeChance = 0.0f;
  float slowEffectIncrement = 0.0f;
  bool speedBasedDamageEnabled = false;
  float speedBasedDamageMax = 0.0f;
  bool blizzardEndExplosionEnabled = false;
  bool archonLaserBeamEnabled = false;
  bool knockbackMaxHealthDamageEnabled = false;
  float knockbackMaxHealthDamagePercent = 0.0f;
  bool pullToCenterEnabled = false;
  float pullToCenterStrength = 0.0f;
  bool additionalBlizzardEnabled = false;
  float additionalBlizzardYPosition = 0.0f;
  bool ninjaComboDoubleExtraAttackLimitEnabled = false;
  float disruptExplosionDamageMultiplier = 1.0f;
  int32_t disruptMaxStack = 1;
};

class DrFrostController : public HeroDataController<DrFrostDataSO> {
 public:
  static constexpr float MIN_COOLDOWN = 0.1f;
  static constexpr float KNOCKBACK_CARD_CHANCE = 0.05f;

  EUnitType UnitType() const override { return EUnitType::DrFrost; }
  EAttackType AttackType() const override { return EAttackType::Area; }
  bool CanDetectStealth() const override { return true; }
  const DrFrostCardState& CardState() const { return _card; }

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier);  // adds, >= 0.01
  void ModifyAttackSpeed(float multiplier);       // base cooldown x (1 - m), >= 0.1 s
  void ModifyCooldown(float multiplier);          // base cooldown x (1 - m), >= 0.1 s
  void AddKnockbackEffect();
  // Changes nothing: the DrFrost has no knockback power of its own.
  void ModifyKnockbackPower(float multiplier) { (void)multiplier; }
  void ModifyBlizzardDuration(float multiplier);  // x (1 + m), >= 0.1 s
  void ModifyBlizzardWidth(float multiplier);     // x (1 + m), >= 1
  void ModifyBlizzardInterval(float multiplier);  // x (1 - m), >= 0.1 s
  void EnableDisruptStack() { _card.disruptStackEnabled = true; }
  // At least 1; added to the count once the explosion is on, else it turns the explosion on.
  void SetDisruptExplosionCount(int32_t count);
  void SetKnockbackToStartChance(float chance);
  void SetKnockbackToOriginChance(float chance);
  void SetFreezeEffectChance(float chance);
  void ModifySlowEffect(float multiplier) { _card.slowEffectIncrement += multiplier; }
  void EnableSlowBasedDamage(float maxPercent);
  void EnableBlizzardEndExplosion() { _card.blizzardEndExplosionEnabled = true; }
  void EnableArchonLaserBeam() { _card.archonLaserBeamEnabled = true; }
  void SetKnockbackMaxHealthDamage(float percent);
  void SetPullToCenter(float strength);
  void SetAdditionalBlizzard(float yPosition);
  void EnableNinjaComboDoubleExtraAttackLimit() { _card.ninjaComboDoubleExtraAttackLimitEnabled = true; }
  void SetDisruptExplosionDamageMultiplier(float value) { _card.disruptExplosionDamageMultiplier += value; }
  void SetDisruptMaxStack(int32_t maxStack);  // >= 1

 protected:
  void ReadHeroData(const DrFrostDataSO& data) override;

 private:
  DrFrostCardState _card;
};

}  // namespace game
