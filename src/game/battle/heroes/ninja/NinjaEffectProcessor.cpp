// The Ninja's card-effect applier: it accepts only the codes it has a row for (0, 1 and
// 1000-1014). Rows that set a field replace the earlier value.

#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/heroes/kit/HeroCardEffectProcessor.h"
#include "game/battle/heroes/ninja/NinjaController.h"

namespace game {
namespace {

using namespace cardargs;
using E = ECardEffectType;

// SupportsEffect and ApplyEffect must list the same codes. A code that passes the range test
// without a switch case is refused with false, and a case outside the ranges is reported as
// unsupported.
class NinjaEffectProcessor final : public HeroCardEffectProcessor<NinjaController> {
 public:
  bool SupportsEffect(ECardEffectType effectType) const override {
    // Both ends of a range count, so 1000-1014 covers the fifteen Ninja rows below. A new row
    // needs its code inside a range as well as a case.
    return InRange(effectType, 0, 1) || InRange(effectType, 1000, 1014);
  }

 protected:
  bool ApplyEffect(const CardEffectData& effectData, NinjaController& ninja) override {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      // The two common rows share one modifier with opposite signs, so they adjust the same
      // multiplier.
      case E::CommonIncreaseDamage: ninja.ModifyDamageMultiplier(Percent(v)); return true;
      case E::CommonDecreaseDamage: ninja.ModifyDamageMultiplier(-Percent(v)); return true;
      case E::NinjaAddMainAttack: ninja.IncreaseCardShadowCloneCount(Round(v)); return true;
      case E::NinjaIncreaseExtraAttackLimit: ninja.SetExtraAttackLimit(Round(v)); return true;
      // The value works as a switch here: 30 gives a chance of 1.0, not 0.3, and zero or less
      // gives 0.
      case E::NinjaThrowShurikenAfterAttack: ninja.SetShurikenThrowChance(v > 0.0f ? 1.0f : 0.0f); return true;
      case E::NinjaShurikenSplitChance: ninja.SetShurikenSplitChance(Percent(v)); return true;
      // This value goes on unconverted, unlike the split chance above, which passes through
      // Percent. The receiving side has to know the unit.
      case E::NinjaEnemyHealthBasedDamage: ninja.SetEnemyHealthBasedDamageMax(v); return true;
      case E::NinjaAddExplosionOnAttack: ninja.SetExplosionOnAttack(v > 0.0f); return true;
      case E::NinjaIncreaseExplosionRadius: ninja.SetExplosionRadiusBonus(v); return true;
      case E::NinjaIncreaseExplosionDamage: ninja.SetExplosionDamageBonus(v); return true;
      case E::NinjaIncreaseCriticalChance: ninja.SetCriticalChanceBonus(v); return true;
      case E::NinjaAddWeaknessDebuff: ninja.SetWeaknessDebuff(v > 0.0f); return true;
      // Also passed on raw: CreateSplitShurikens divides AllShurikenSplitBonus by 100 when it
      // reads it.
      case E::NinjaIncreaseAllShurikenSplitChance: ninja.SetAllShurikenSplitBonus(v); return true;
      case E::NinjaIncreaseDamageOnKill: ninja.SetDamageOnKillMax(v); return true;
      case E::NinjaPlaceFloatingMineOnAttack: ninja.SetFloatingMineOnAttack(v > 0.0f); return true;
      case E::NinjaCreateWrathLightningOnKill: ninja.SetWrathLightningOnKill(v); return true;
      case E::NinjaSummonSmallVesselOnAttack: ninja.SetSummonSmallVesselOnAttack(v > 0.0f); return true;
      // False tells the caller that nothing was changed on the Ninja.
      default: return false;
    }
  }
};

}  // namespace

REGISTER_CARD_EFFECT_PROCESSOR(Ninja, NinjaEffectProcessor);

}  // namespace game
