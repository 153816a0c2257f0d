// Thor's card-effect applier: the common codes 0-6 and the block 1100-1115 are accepted;
// CommonIncreaseCooltime has no row. Its operations that take a switch receive true.

#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/heroes/carrier/CarrierController.h"
#include "game/battle/cards/ComboCardValidation.h"
#include "game/battle/heroes/kit/HeroCardEffectProcessor.h"
#include "game/battle/heroes/thor/ThorController.h"

namespace game {
namespace {

using namespace cardargs;
using E = ECardEffectType;

// Translates a card effect into calls on ThorController. ApplyEffect routes by code range to one
// of two switches, which convert the card's single float into the form the matching operation
// takes and then call it. The processor keeps no state of its own, so whatever a card changes
// lives in the controller. The returned bool tells the caller whether a case matched.
class ThorEffectProcessor final : public HeroCardEffectProcessor<ThorController> {
 public:
  bool SupportsEffect(ECardEffectType effectType) const override {
    // This range test is wider than the switches: a code can pass here and still make ApplyEffect
    // return false when it has no case. A new Thor code beyond 1115 needs this range, the one in
    // ApplyEffect and a case.
    return InRange(effectType, 0, 6) || InRange(effectType, 1100, 1115);
  }

 protected:
  bool ApplyEffect(const CardEffectData& effectData, ThorController& thor) override {
    // Shared codes are tested first, and what falls outside both groups is refused without
    // touching Thor.
    if (IsSharedCommonCode(effectData.effectType)) return ProcessCommonEffect(effectData, thor);
    if (InRange(effectData.effectType, 1100, 1115)) return ProcessThorSpecificEffect(effectData, thor);
    return false;
  }

 private:
  static bool ProcessCommonEffect(const CardEffectData& effectData, ThorController& thor) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      case E::CommonIncreaseDamage: thor.ModifyDamageMultiplier(Percent(v)); return true;
      // Shares the operation with the increase and differs by sign alone, so both kinds of card
      // act on the same multiplier.
      case E::CommonDecreaseDamage: thor.ModifyDamageMultiplier(-Percent(v)); return true;
      case E::CommonIncreaseAttackSpeed: thor.ModifyAttackSpeed(Percent(v)); return true;
      // The value is passed on without Percent, unlike the damage and attack speed cases, and goes
      // to the same operation as ThorIncreaseCooldownAcceleration below.
      case E::CommonDecreaseCooltime: thor.IncreaseCooldownAcceleration(v); return true;
      // The card's value is ignored here: plain knockback is enabled at strength 1, while the
      // increase card supplies its own factor and also enables knockback by itself.
      case E::CommonAddKnockback: thor.EnableKnockback(1.0f); return true;
      case E::CommonIncreaseKnockback: thor.EnableKnockback(OnePlusPercent(v)); return true;
      default: return false;
    }
  }

  static bool ProcessThorSpecificEffect(const CardEffectData& effectData, ThorController& thor) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      case E::ThorIncreaseHammerBounceCount: thor.AddHammerBounceCount(Trunc(v)); return true;
      case E::ThorIncreaseChargingTime: thor.AddChargingTime(v); return true;
      // This option is a bare flag on the controller, so the card's value plays no part.
      case E::ThorChargingTimeBasedExplosionRadius: thor.chargingTimeBasedExplosion = true; return true;
      case E::ThorIncreaseCooldownAcceleration: thor.IncreaseCooldownAcceleration(v); return true;
      case E::ThorCreateLightningFieldAfterExplosion: thor.EnableLightningFieldAfterExplosion(true, v); return true;
      // Counts are converted to whole numbers before the call, while durations, chances and
      // intervals stay as floats.
      case E::ThorCreateWrathLightningOnHit: thor.EnableWrathLightningOnHit(true, Trunc(v)); return true;
      case E::ThorIncreaseExplosionRadiusAndParalysis: thor.IncreaseExplosionRadiusAndEnableParalysis(v); return true;
      case E::ThorIncreaseLightningFieldDamage: thor.IncreaseLightningFieldDamage(v); return true;
      case E::ThorIncreaseLightningFieldDuration: thor.IncreaseLightningFieldDuration(v); return true;
      case E::ThorIncreaseLightningFieldSizeAndReduceOuterDamage:
        thor.IncreaseHammerExplosionRadiusAndReduceOuterDamage(v);
        return true;
      case E::ThorCreateWrathLightningWhileCharging: thor.EnableWrathLightningWhileCharging(true, Trunc(v)); return true;
      case E::ThorCreateRefractionLaserWhileCharging: thor.EnableRefractionLaserWhileCharging(true, Trunc(v)); return true;
      case E::ThorCreateWrathLightningFromField: thor.EnableWrathLightningFromField(true, v); return true;
      case E::ThorCreateMiniLightningOnAttack: thor.EnableMiniLightningOnAttack(true, Trunc(v)); return true;
      case E::ThorCreateRuptureLaserOnHit: thor.EnableRuptureLaserOnHit(true, v); return true;
      case E::ThorSummonEchoInterceptorOnHit:
        // Checks that the Carrier this combo relies on is present. No result is read, so the
        // option is enabled afterwards unless the call itself does not return.
        ComboCardValidation::AssertComboUnitPresent<CarrierController>("[카드TC][요격환영]");
        thor.EnableSummonEchoInterceptorOnHit(true, Round(v));
        return true;
      default: return false;
    }
  }
};

}  // namespace

// The class sits in an unnamed namespace and cannot be named from other source files, so this
// registration is what links it to Thor.
REGISTER_CARD_EFFECT_PROCESSOR(Thor, ThorEffectProcessor);

}  // namespace game
