// The Ninja's card-effect applier: it accepts only the codes it has a row for (0, 1 and
// 1000-1014). Rows that set a field replace the earlier value.

#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/heroes/kit/HeroCardEffectProcessor.h"
#include "game/battle/heroes/ninja/NinjaController.h"

namespace game {
namespace {

using namespace cardargs;
using E = ECardEffectType;

class NinjaEffectProcessor final : public HeroCardEffectProcessor<NinjaController> {
 public:
  bool SupportsEffect(ECardEffectType effectType) const override {
    return InRange(effectType, 0, 1) || InRange(effectType, 1000, 1014);
  }

 protected:
  bool ApplyEffect(const CardEffectData& effectData, NinjaController& ninja) override {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      case E::CommonIncreaseDamage: ninja.ModifyDamageMultiplier(Percent(v)); return true;
      case E::CommonDecreaseDamage: ninja.ModifyDamageMultiplier(-Percent(v)); return true;
      case E::NinjaAddMainAttack: ninja.IncreaseCardShadowCloneCount(Round(v)); return true;
      case E::NinjaIncreaseExtraAttackLimit: ninja.SetExtraAttackLimit(Round(v)); return true;
      case E::NinjaThrowShurikenAfterAttack: ninja.SetShurikenThrowChance(v > 0.0f ? 1.0f : 0.0f); return true;
      case E::NinjaShurikenSplitChance: ninja.SetShurikenSplitChance(Percent(v)); return true;
      case E::NinjaEnemyHealthBasedDamage: ninja.enemyHealthBasedDamageMax = v; return true;
      case E::NinjaAddExplosionOnAttack: ninja.hasExplosionOnAttack = v > 0.0f; return true;
      case E::NinjaIncreaseExplosionRadius: ninja.explosionRadiusBonus = v; return true;
      case E::NinjaIncreaseExplosionDamage: ninja.explosionDamageBonus = v; return true;
      case E::NinjaIncreaseCriticalChance: ninja.criticalChanceBonus = v; return true;
      case E::NinjaAddWeaknessDebuff: ninja.hasWeaknessDebuff = v > 0.0f; return true;
      case E::NinjaIncreaseAllShurikenSplitChance: ninja.allShurikenSplitBonus = v; return true;
      case E::NinjaIncreaseDamageOnKill: ninja.damageOnKillMax = v; return true;
      case E::NinjaPlaceFloatingMineOnAttack: ninja.hasFloatingMineOnAttack = v > 0.0f; return true;
      case E::NinjaCreateWrathLightningOnKill: ninja.SetWrathLightningOnKill(v); return true;
      case E::NinjaSummonSmallVesselOnAttack: ninja.hasSummonSmallVesselOnAttack = v > 0.0f; return true;
      default: return false;
    }
  }
};

}  // namespace

REGISTER_CARD_EFFECT_PROCESSOR(Ninja, NinjaEffectProcessor);

}  // namespace game
