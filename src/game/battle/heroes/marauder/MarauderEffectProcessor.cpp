// The Marauder's card-effect applier: the common codes and the Marauder's codes 500-517 are
// accepted. Its attack speed and cooldown codes multiply the Marauder's factor of the battle's
// cooldown acceleration (nothing changes, and the card still counts, without that manager). A
// factor whose divisor is not above 0 (v of 100 or more for codes 2 and 3) has no meaning: the
// card reports false and changes nothing.

#include "game/battle/heroes/ArchonController.h"
#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/cards/ComboCardValidation.h"
#include "game/battle/heroes/kit/HeroCardEffectProcessor.h"
#include "game/battle/heroes/marauder/MarauderController.h"

namespace game {
namespace {

using namespace cardargs;
using E = ECardEffectType;

// A code has to pass two gates: the number ranges in SupportsEffect, then a case in one of the
// switches. A code in range without a case falls to a default and reports false, so a new card
// needs its case here as well as a number within the ranges.
class MarauderEffectProcessor final : public HeroCardEffectProcessor<MarauderController> {
 public:
  // Both figures go to the controller as they stand, and the hit-count card's own value is not
  // read. At 0.2 per hit, ten hits add up to the 2.0 maximum.
  static constexpr float HIT_COUNT_BONUS_PER_HIT = 0.2f;
  static constexpr float HIT_COUNT_MAX_BONUS = 2.0f;
  static constexpr int32_t DEFAULT_RUPTURE_LASERS = 2;

  bool SupportsEffect(ECardEffectType effectType) const override {
    return InRange(effectType, 0, 99) || InRange(effectType, 500, 517);
  }

 protected:
  // The common test comes first, and what it lets through is answered by ProcessCommonEffect
  // alone, even when that reports false.
  bool ApplyEffect(const CardEffectData& effectData, MarauderController& marauder) override {
    if (IsSharedCommonCode(effectData.effectType)) return ProcessCommonEffect(effectData, marauder);
    if (InRange(effectData.effectType, 500, 517)) return ProcessMarauderSpecificEffect(effectData, marauder);
    return false;
  }

 private:
  static bool ProcessCommonEffect(const CardEffectData& effectData, MarauderController& marauder) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      case E::CommonIncreaseDamage: marauder.ModifyDamageMultiplier(Percent(v)); return true;
      case E::CommonDecreaseDamage: marauder.ModifyDamageMultiplier(-Percent(v)); return true;
      // Both codes make the same call, so they multiply one shared factor. Unlike the damage and
      // knockback cases, the controller's own answer is returned, because it can refuse a value.
      case E::CommonIncreaseAttackSpeed:
      case E::CommonDecreaseCooltime: return marauder.ModifyAttackSpeed(Percent(v));
      case E::CommonIncreaseCooltime: return marauder.ModifyCooldown(Percent(v));
      case E::CommonIncreaseKnockback: marauder.ModifyKnockbackPower(Percent(v)); return true;
      default: return false;
    }
  }

  static bool ProcessMarauderSpecificEffect(const CardEffectData& effectData, MarauderController& marauder) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      case E::MarauderIncreaseShockDamage: marauder.ModifyShockDamageMultiplier(Percent(v)); return true;
      case E::MarauderIncreaseExplosionRadius: marauder.ModifyExplosionRadius(Percent(v)); return true;
      case E::MarauderAddHighEnergyExplosion: marauder.AddHighEnergyExplosion(); return true;
      case E::MarauderAddFloatingLightning: marauder.AddFloatingLightning(Trunc(v)); return true;
      case E::MarauderIncreaseLightningDamage: marauder.ModifyLightningDamageMultiplier(Percent(v)); return true;
      case E::MarauderIncreaseLightningKnockback: marauder.ModifyLightningKnockbackMultiplier(Percent(v)); return true;
      case E::MarauderHitCountBasedDamage:
        marauder.EnableHitCountBasedDamage(HIT_COUNT_BONUS_PER_HIT, HIT_COUNT_MAX_BONUS);
        return true;
      case E::MarauderDelayedExplosionOnHit: marauder.EnableDelayedExplosionOnHit(); return true;
      case E::MarauderSpawnVesselOnExplosion: marauder.EnableSpawnVesselOnExplosion(); return true;
      case E::MarauderIncreaseShockCount: marauder.AddShockCount(Trunc(v)); return true;
      case E::MarauderAddPenetratingBuckshot: marauder.AddPenetratingBuckshot(Trunc(v)); return true;
      case E::MarauderAddBuckshotOnKill: marauder.SetBuckshotOnKill(Trunc(v)); return true;
      // The range, the buckshot's damage and range, and the explosion pull receive v unconverted,
      // whereas other cases pass it through Percent or Trunc. Moving a case from one form to the
      // other changes what the card's number means.
      case E::MarauderIncreaseRange: marauder.ModifyRange(v); return true;
      case E::MarauderAddShockPenetration: marauder.AddShockPenetration(Trunc(v)); return true;
      case E::MarauderIncreaseBuckshotDamage: marauder.ModifyBuckshotDamage(v); return true;
      case E::MarauderAddExplosionPull: marauder.AddExplosionPull(v); return true;
      case E::MarauderIncreaseBuckshotRange: marauder.ModifyBuckshotRange(v); return true;
      case E::MarauderCreateRuptureLasersOnHit: {
        // The laser count is read from the card's integer values at index 0, with 2 as the
        // fallback; v plays no part in this case.
        const int32_t laserCount = effectData.GetIntValue(0, DEFAULT_RUPTURE_LASERS);
        // The Archon check runs before anything changes on the Marauder, and its outcome is not
        // read here: once it returns, the lasers are enabled.
        ComboCardValidation::AssertComboUnitPresent<ArchonController>("[카드TC][분쇄충격]");
        marauder.EnableRuptureLasersOnShockHit(laserCount);
        return true;
      }
      default: return false;
    }
  }
};

}  // namespace

// The class sits in an unnamed namespace, so other source files cannot name it; this registration
// is what ties it to the Marauder.
REGISTER_CARD_EFFECT_PROCESSOR(Marauder, MarauderEffectProcessor);

}  // namespace game
