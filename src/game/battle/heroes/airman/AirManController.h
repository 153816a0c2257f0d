#pragma once
// The AirMan (the wind hero, of the Nature race), in its least form: its identity, its start
// from AirManDataSO (base cooldown and range) and the card state its applier changes; the
// setters that take a percentage divide it by 100 themselves. No projectile pools and no attack
// of its own yet.

#include <cstdint>

#include "game/battle/heroes/kit/HeroDataController.h"

namespace game {

struct AirManCardState {
  float damageMultiplier = 1.0f;
  float tractionForceMultiplier = 1.0f;
  float rangeMultiplier = 1.0f;
  float distanceMultiplier = 1.0f;
  bool jetStreamEnabled = false;
  float jetStreamForce = 0.0f;
  bool whirlpoolOnExpireEnabled = false;
  float whirlpoolDuration = 0.0f;
  float whirlpoolBaseDamageRatio = 0.0f;
  float rangeIncreaseByDistance = 0.0f;
  float jetStreamForceMultiplier = 1.0f;
  float jetStreamWidthMultiplier = 1.0f;
  float whirlpoolRangeMultiplier = 1.0f;
  float whirlpoolTractionMultiplier = 1.0f;
  int32_t additionalAttacks = 0;
  float whirlpoolDamageMultiplier = 1.0f;
  bool splitFieldOnExpireEnabled = false;
  bool splitIntoBinaryStarsEnabled = false;
};

class AirManController : public HeroDataController<AirManDataSO> {
 public:
  static constexpr float WHIRLPOOL_DURATION = 5.0f;

  EUnitType UnitType() const override { return EUnitType::AirMan; }
  EAttackType AttackType() const override { return EAttackType::Area; }
  EUnitRaceType UnitRace() const override { return EUnitRaceType::Nature; }
  bool CanDetectStealth() const override { return true; }
  const AirManCardState& CardState() const { return _card; }

  // Written directly by the card applier.
  bool disruptDebuffEnabled = false;
  float wrathLightningInterval = 0.0f;
  bool wallReflectionEnabled = false;
  float distanceFinalMultiplier = 1.0f;

  // --- card setters (percentages) ---
  void ModifyDamageMultiplier(float multiplier) { _card.damageMultiplier += multiplier / 100.0f; }
  void EnableKnockback(float knockbackForce) { _card.tractionForceMultiplier += knockbackForce / 100.0f; }
  void IncreaseProjectileRange(float percentage) { _card.rangeMultiplier += percentage / 100.0f; }
  void IncreaseProjectileDistance(float percentage) { _card.distanceMultiplier += percentage / 100.0f; }
  void EnableJetStream(float jetStreamForce);
  void EnableWhirlpoolOnExpire(float damageRatio);  // 5 s, ratio >= 0
  void SetRangeIncreaseByDistance(float increasePerDistance) { _card.rangeIncreaseByDistance = increasePerDistance / 100.0f; }
  void IncreaseTractionForce(float percentage) { _card.tractionForceMultiplier += percentage / 100.0f; }
  void IncreaseJetStreamForce(float percentage) { _card.jetStreamForceMultiplier += percentage / 100.0f; }
  void IncreaseJetStreamWidth(float percentage) { _card.jetStreamWidthMultiplier += percentage / 100.0f; }
  void IncreaseWhirlpoolRange(float percentage) { _card.whirlpoolRangeMultiplier += percentage / 100.0f; }
  void IncreaseWhirlpoolTraction(float percentage) { _card.whirlpoolTractionMultiplier += percentage / 100.0f; }
  void AddAdditionalAttacks(int32_t count) { _card.additionalAttacks += count; }
  void IncreaseWhirlpoolDamage(float percentage) { _card.whirlpoolDamageMultiplier += percentage / 100.0f; }
  void EnableSplitFieldOnExpire() { _card.splitFieldOnExpireEnabled = true; }
  // Also loads the binary-star projectile pool once the hero has one (none in this form).
  void EnableSplitIntoBinaryStars() { _card.splitIntoBinaryStarsEnabled = true; }

 private:
  AirManCardState _card;
};

}  // namespace game
