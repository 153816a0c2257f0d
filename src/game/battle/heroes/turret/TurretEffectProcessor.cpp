// The Turret's card-effect applier: the common codes and the Turret's block are accepted; its
// cooldown setter adds seconds, so the cooldown codes pass v / 100 seconds.

#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/heroes/kit/HeroCardEffectProcessor.h"
#include "game/battle/heroes/turret/TurretController.h"

namespace game {
namespace {

using namespace cardargs;
using E = ECardEffectType;

// SupportsEffect tells whether a code belongs here at all; ApplyEffect then sorts it into the
// common or the Turret's switch and reports whether a setter was called.
class TurretEffectProcessor final : public HeroCardEffectProcessor<TurretController> {
 public:
  static constexpr float DEFAULT_BURN_DURATION = 3.0f;

  bool SupportsEffect(ECardEffectType effectType) const override {
    // Wider than what ApplyEffect handles: code 250 is supported here, yet ApplyEffect returns
    // false for it and the Turret stays unchanged.
    return InRange(effectType, 0, 99) || InRange(effectType, 200, 299);
  }

 protected:
  bool ApplyEffect(const CardEffectData& effectData, TurretController& turret) override {
    if (IsSharedCommonCode(effectData.effectType)) return ProcessCommonEffect(effectData, turret);
    if (InRange(effectData.effectType, 200, 216)) return ProcessTurretSpecificEffect(effectData, turret);
    return false;
  }

 private:
  static bool ProcessCommonEffect(const CardEffectData& effectData, TurretController& turret) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      case E::CommonIncreaseDamage: turret.ModifyDamageMultiplier(Percent(v)); return true;
      // Decreases use the same setter with a negative amount; the setter keeps the lower limit.
      case E::CommonDecreaseDamage: turret.ModifyDamageMultiplier(-Percent(v)); return true;
      case E::CommonDecreaseCooltime: turret.ModifyCooldown(-Percent(v)); return true;
      case E::CommonIncreaseCooltime: turret.ModifyCooldown(Percent(v)); return true;
      default: return false;
    }
  }

  static bool ProcessTurretSpecificEffect(const CardEffectData& effectData, TurretController& turret) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      // Missile counts are whole numbers, so a value of 2.9 adds 2.
      case E::TurretIncreaseMissileCount: turret.ModifyMissileCount(Trunc(v)); return true;
      case E::TurretDecreaseMissileCount: turret.ModifyMissileCount(-Trunc(v)); return true;
      case E::TurretIncreaseExplosionRadius: turret.ModifyExplosionRadius(Percent(v)); return true;
      case E::TurretAddSmallMissile: turret.ModifySmallMissileCount(Trunc(v)); return true;
      // The raw percent is passed on because this setter converts it itself; the chain chance
      // below goes through Percent first. Converting here too would divide twice.
      case E::TurretSmallMissileExplosion: turret.SetSmallMissileExplosionChance(v); return true;
      case E::TurretAddIgniteEffect: turret.AddIgniteEffect(); return true;
      case E::TurretIncreaseIgniteDamage: turret.ModifyIgniteDamageMultiplier(Percent(v)); return true;
      case E::TurretIncreaseDirectDamage: turret.ModifyDirectDamageMultiplier(Percent(v)); return true;
      case E::TurretAddExplosionOnHit: turret.EnableExplosionOnHit(); return true;
      // This setter replaces the modifier instead of adding to it, so it needs the full factor: a
      // value of 20 gives 1.2.
      case E::TurretModifyDamagePercentage: turret.ModifyDamagePercentage(OnePlusPercent(v)); return true;
      // The value is a duration in seconds. Zero or less falls back to the default, so a card
      // without a value still burns for 3 s.
      case E::TurretAddBurnAfterExplosion: turret.EnableBurnAfterExplosion(v > 0.0f ? v : DEFAULT_BURN_DURATION); return true;
      case E::TurretSmallMissileChain: turret.SetSmallMissileChainChance(Percent(v)); return true;
      case E::TurretAddIgniteOnPath: turret.EnableIgniteOnPath(); return true;
      case E::TurretTriggerLightningOnKill: turret.EnableLightningOnKill(); return true;
      case E::TurretDamageOnPath: turret.EnableDamageOnPath(); return true;
      case E::TurretCreateWhirlpoolOnExplosion: turret.EnableWhirlpoolOnExplosion(); return true;
      case E::TurretTriggerExplosionOnIgniteDeath: turret.EnableExplosionOnIgniteDeath(); return true;
      // A code in the range without a case is reported as not applied.
      default: return false;
    }
  }
};

}  // namespace

// Must stay in step with the class above: without the registration its codes would have no applier
// for the Turret.
REGISTER_CARD_EFFECT_PROCESSOR(Turret, TurretEffectProcessor);

}  // namespace game
