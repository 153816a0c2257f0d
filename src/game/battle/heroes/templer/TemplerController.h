#pragma once
// The Templer (the storm hero), in its least form: its identity, its start from TemplerDataSO
// (base cooldown, range, damage and storm speed) and the card state its applier changes, each
// setter keeping its floor. Its Ancient attack-speed card is handed to the battle's cooldown
// acceleration as the Ancient race's factor. It has no attack of its own yet.

#include <cstdint>

#include "game/battle/heroes/kit/HeroDataController.h"

namespace game {

struct TemplerCardState {
  float damageMultiplier = 1.0f;
  float currentStormSpeed = 1.0f;
  bool stormPhantomEnabled = false;
  bool miniStormOnParalysisEnabled = false;
  bool paralysisEffectEnabled = false;
  float paralysisDurationMultiplier = 1.0f;
  float ancientUnitSpeedMultiplier = 1.0f;
  bool maxHealthDamageOnParalysis = false;
  int32_t additionalBounceCount = 0;
  bool miniLightningOnHitEnabled = false;
  int32_t miniLightningTriggerCount = 0;
  bool miniLightningOnDamageEnabled = false;
  float miniLightningDamageTrackingDuration = 0.0f;
  bool radiationTrailEnabled = false;
  float radiationTrailDuration = 0.0f;
  bool paralysisOnMiniLightningEnabled = false;
  float miniLightningParalysisDuration = 0.0f;
  float miniLightningDamageMultiplier = 1.0f;
  bool knockbackOnAllLightningEnabled = false;
  float knockbackForce = 0.0f;
  bool miniLightningSplitEnabled = false;
  float miniLightningSplitChance = 0.0f;
  int32_t miniLightningAdditionalBounce = 0;
};

class TemplerController : public HeroDataController<TemplerDataSO> {
 public:
  static constexpr float MIN_COOLDOWN = 0.1f;

  EUnitType UnitType() const override { return EUnitType::Templer; }
  EAttackType AttackType() const override { return EAttackType::Projectile; }
  bool CanDetectStealth() const override { return false; }
  const TemplerCardState& CardState() const { return _card; }

  // Written directly by the card applier (a fraction 0-1).
  float lightningOnHitChance = 0.0f;

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier);          // adds, >= 0.01
  void ModifyDamageDecreaseMultiplier(float multiplier);  // subtracts, >= 0.01
  // Divides the base cooldown by the factor (>= 0.1 s) when it is above 0 and not 1; true when
  // it did, false when it changed nothing.
  bool ModifyCooldown(float accelerationMultiplier);
  void DecreaseCooldown(float decreasePercent);  // x (1 - p / 100), >= 0.1 s
  void ModifyStormSpeed(float multiplier);       // x (1 + m)
  void EnableStormPhantom() { _card.stormPhantomEnabled = true; }
  void EnableMiniStormOnParalysis() { _card.miniStormOnParalysisEnabled = true; }
  void EnableParalysisEffect() { _card.paralysisEffectEnabled = true; }
  void ModifyParalysisDuration(float multiplier);  // x (1 + m)
  // x (1 + m), then the Ancient race's cooldown acceleration becomes the multiplier.
  void ModifyAncientUnitAttackSpeed(float multiplier);
  void EnableMaxHealthDamageOnParalysis() { _card.maxHealthDamageOnParalysis = true; }
  void ModifyLightningBounceCount(int32_t additionalBounces) { _card.additionalBounceCount += additionalBounces; }
  void EnableMiniLightningOnHit(int32_t triggerCount);
  void EnableMiniLightningOnDamage(float duration);
  void EnableRadiationTrailOnPath(float duration);
  void EnableParalysisToMiniLightning(float durationMultiplier);
  void ModifyMiniLightningDamage(float additionalDamagePercent) {
    _card.miniLightningDamageMultiplier += additionalDamagePercent / 100.0f;
  }
  void EnableKnockbackToAllLightning(float knockbackForce);
  void EnableMiniLightningSplit(float chance);
  void ModifyMiniLightningBounceCount(int32_t additionalBounces) { _card.miniLightningAdditionalBounce += additionalBounces; }

 protected:
  void ReadHeroData(const TemplerDataSO& data) override;

 private:
  TemplerCardState _card;
};

}  // namespace game
