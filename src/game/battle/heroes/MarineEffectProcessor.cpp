// The Marine's card-effect applier: every code below 200 is accepted; the common codes 0, 1, 2,
// 5 and 6 and the Marine's codes with a row are carried out.

#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/heroes/kit/HeroCardEffectProcessor.h"
#include "game/battle/heroes/MarineController.h"

namespace game {
namespace {

using namespace cardargs;
using E = ECardEffectType;

// SupportsEffect answers for a wider range than ApplyEffect carries out, so a code can be
// supported and still come back false from ApplyEffect. The two private helpers are static and
// hold no state: whatever a card changes is kept by the MarineController passed in.
class MarineEffectProcessor final : public HeroCardEffectProcessor<MarineController> {
 public:
  bool SupportsEffect(ECardEffectType effectType) const override { return InRange(effectType, 0, 199); }

 protected:
  bool ApplyEffect(const CardEffectData& effectData, MarineController& marine) override {
    // The common codes are tested first, then the Marine's own block. Code 150, say, passes
    // SupportsEffect but matches neither test here and returns false.
    if (IsSharedCommonCode(effectData.effectType)) return ProcessCommonEffect(effectData, marine);
    if (InRange(effectData.effectType, 100, 117)) return ProcessMarineSpecificEffect(effectData, marine);
    return false;
  }

 private:
  static bool ProcessCommonEffect(const CardEffectData& effectData, MarineController& marine) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      // Increase and decrease feed the same multiplier with opposite signs, so two such cards of
      // equal value pass amounts that differ in sign alone.
      case E::CommonIncreaseDamage: marine.ModifyDamageMultiplier(Percent(v)); return true;
      case E::CommonDecreaseDamage: marine.ModifyDamageMultiplier(-Percent(v)); return true;
      case E::CommonIncreaseAttackSpeed: marine.ModifyAttackSpeed(Percent(v)); return true;
      // This card ignores its value and passes a fixed 1.0f, while the increase card below turns
      // its value into the argument of the same call.
      case E::CommonAddKnockback: marine.EnableKnockback(1.0f); return true;
      case E::CommonIncreaseKnockback: marine.EnableKnockback(OnePlusPercent(v)); return true;
      default: return false;
    }
  }

  // Counts go through Trunc, while radius and on-hit explosion, rupture and disrupt values are
  // handed on as they stand. Cards that are pure switches, such as the steampack ones, ignore v.
  static bool ProcessMarineSpecificEffect(const CardEffectData& effectData, MarineController& marine) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      case E::MarineIncreaseProjectileCount: marine.ModifyProjectileCount(Trunc(v)); return true;
      case E::MarineAddAuxiliaryProjectile: marine.EnableAuxiliaryProjectiles(); return true;
      case E::MarineIncreasePenetration: marine.ModifyPenetration(Trunc(v)); return true;
      case E::MarineIncreaseSteampackDuration: marine.IncreaseSteampackDuration(); return true;
      case E::MarineDecreaseSteampackTrigger: marine.DecreaseSteampackTrigger(); return true;
      case E::MarineIncreaseSteampackEffect: marine.EnableSteampackEffect(); return true;
      case E::MarineTriggerStormOnKill: marine.EnableStormTriggerOnKill(); return true;
      // Makes the same call as MarineIncreaseProjectileCount, so a change to one of the two rows
      // makes the codes behave differently.
      case E::MarineIncreaseProjectileCountOnly: marine.ModifyProjectileCount(Trunc(v)); return true;
      case E::MarineIncreasePenetrationBasic: marine.ModifyBasicPenetration(Trunc(v)); return true;
      case E::MarineAddExplosionOnHit: marine.EnableExplosionOnHit(v); return true;
      case E::MarineAddAuxiliaryOnHit: marine.EnableAuxiliaryOnHit(Trunc(v)); return true;
      case E::MarineIncreaseExplosionRadius: marine.ModifyExplosionRadius(v); return true;
      case E::MarineAddProjectileReflection: marine.AddProjectileReflection(Trunc(v)); return true;
      case E::MarineChangeDamageToMachine: marine.ChangeDamageTypeToMachine(); return true;
      case E::MarineIncreaseExplosionDamageAndChance: marine.IncreaseExplosionDamageAndChance(v); return true;
      case E::MarineTriggerRuptureOnHit: marine.EnableRuptureOnHit(v); return true;
      case E::MarineAddDisruptOnHit: marine.EnableDisruptOnHit(v); return true;
      default: return false;  // MarineDecreaseProjectileCount has no row
    }
  }
};

}  // namespace

REGISTER_CARD_EFFECT_PROCESSOR(Marine, MarineEffectProcessor);

}  // namespace game
