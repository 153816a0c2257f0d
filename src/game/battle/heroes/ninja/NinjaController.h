#pragma once
// The Ninja (the shadow-clone hero), in its least form: its identity, its start from NinjaDataSO
// (base cooldown, range, damage and extra attack limit) and the card state its applier changes,
// each setter keeping its floor or clamp. No attack of its own yet.

#include <cstdint>

#include "game/battle/heroes/kit/HeroDataController.h"

namespace game {

struct NinjaCardState {
  float damageMultiplier = 1.0f;
  int32_t cardShadowCloneCount = 0;
  int32_t maxAttackCount = 0;
  float shurikenThrowChance = 0.0f;
  float shurikenSplitChance = 0.0f;
  bool hasWrathLightningOnKill = false;
  float wrathLightningOnKillChance = 0.0f;
};

class NinjaController : public HeroDataController<NinjaDataSO> {
 public:
  EUnitType UnitType() const override { return EUnitType::Ninja; }
  EAttackType AttackType() const override { return EAttackType::Projectile; }
  EUnitRaceType UnitRace() const override { return EUnitRaceType::Human; }
  bool CanDetectStealth() const override { return false; }
  const NinjaCardState& CardState() const { return _card; }

  // Written directly by the card applier.
  float enemyHealthBasedDamageMax = 0.0f;
  float explosionRadiusBonus = 0.0f;
  float explosionDamageBonus = 0.0f;
  float criticalChanceBonus = 0.0f;
  float allShurikenSplitBonus = 0.0f;
  float damageOnKillMax = 0.0f;
  bool hasExplosionOnAttack = false;
  bool hasWeaknessDebuff = false;
  bool hasFloatingMineOnAttack = false;
  bool hasSummonSmallVesselOnAttack = false;

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier) { _card.damageMultiplier += multiplier; }
  void IncreaseCardShadowCloneCount(int32_t count);  // a negative count adds nothing
  void SetExtraAttackLimit(int32_t limit) { _card.maxAttackCount += limit; }
  void SetShurikenThrowChance(float chance);  // clamped to 0-1
  void SetShurikenSplitChance(float chance);  // clamped to 0-1
  void SetWrathLightningOnKill(float chance);  // on when above 0; clamped to 0-100

 protected:
  void ReadHeroData(const NinjaDataSO& data) override { _card.maxAttackCount = data.maxAttackCount; }

 private:
  NinjaCardState _card;
};

}  // namespace game
