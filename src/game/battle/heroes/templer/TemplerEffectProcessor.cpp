// The Templer's card-effect applier: it accepts only the codes it has a row for (0, 1, 3, 600,
// 601, 603-617, 619). CommonDecreaseCooltime hands -v / 100 to the Templer's cooldown factor,
// which changes nothing for a factor not above 0 (or of 1); the card counts as applied either way.

#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/heroes/kit/HeroCardEffectProcessor.h"
#include "game/battle/heroes/templer/TemplerController.h"

namespace game {
namespace {

using namespace cardargs;
using E = ECardEffectType;

// Maps a card's effect code and value to one call on the Templer. SupportsEffect and the switch in
// ApplyEffect describe the same set, so a new card needs an entry in both.
class TemplerEffectProcessor final : public HeroCardEffectProcessor<TemplerController> {
 public:
  bool SupportsEffect(ECardEffectType effectType) const override {
    const int32_t code = Code(effectType);
    // Codes 602 and 618 fall in the gaps and are refused, as is code 2.
    return code == 0 || code == 1 || code == 3 || code == 600 || code == 601 || (code >= 603 && code <= 617) ||
           code == 619;
  }

 protected:
  bool ApplyEffect(const CardEffectData& effectData, TemplerController& templer) override {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      // Percent turns card points into a fraction, so a value of 15 arrives as 0.15.
      case E::CommonIncreaseDamage: templer.ModifyDamageMultiplier(Percent(v)); return true;
      case E::CommonDecreaseDamage: templer.ModifyDamageDecreaseMultiplier(Percent(v)); return true;
      // The minus sign makes a positive card value a reduction.
      case E::CommonDecreaseCooltime: templer.ModifyCooldown(-Percent(v)); return true;
      case E::TemplerIncreaseStormSpeed: templer.ModifyStormSpeed(Percent(v)); return true;
      case E::TemplerAddStormPhantom: templer.EnableStormPhantom(); return true;
      case E::TemplerTriggerMiniStorm: templer.EnableMiniStormOnParalysis(); return true;
      case E::TemplerAddParalysisEffect: templer.EnableParalysisEffect(); return true;
      case E::TemplerIncreaseParalysisDuration: templer.ModifyParalysisDuration(Percent(v)); return true;
      case E::TemplerIncreaseAncientUnitSpeed: templer.ModifyAncientUnitAttackSpeed(Percent(v)); return true;
      // This one assigns the field directly, so a later card replaces the earlier chance instead
      // of adding to it.
      case E::TemplerTriggerLightningOnHit: templer.lightningOnHitChance = Percent(v); return true;
      case E::TemplerAddMaxHealthDamageOnParalysis: templer.EnableMaxHealthDamageOnParalysis(); return true;
      // Counts go through Trunc because bounces and lightnings are whole numbers.
      case E::TemplerIncreaseLightningBounceCount: templer.ModifyLightningBounceCount(Trunc(v)); return true;
      case E::TemplerTriggerMiniLightningOnHit: templer.EnableMiniLightningOnHit(Trunc(v)); return true;
      // From here to the cooldown card, values are passed on unscaled. Wrapping one of them in
      // Percent would make it a hundred times smaller.
      case E::TemplerTriggerMiniLightningOnDamage: templer.EnableMiniLightningOnDamage(v); return true;
      case E::TemplerAddRadiationTrailOnPath: templer.EnableRadiationTrailOnPath(v); return true;
      case E::TemplerAddParalysisToMiniLightning: templer.EnableParalysisToMiniLightning(v); return true;
      case E::TemplerModifyMiniLightningDamage: templer.ModifyMiniLightningDamage(v); return true;
      case E::TemplerAddKnockbackToAllLightning: templer.EnableKnockbackToAllLightning(v); return true;
      case E::TemplerDecreaseCooldown: templer.DecreaseCooldown(v); return true;
      // Unlike its neighbours, the split chance is a fraction, so it is converted.
      case E::TemplerSplitMiniLightningOnHit: templer.EnableMiniLightningSplit(Percent(v)); return true;
      case E::TemplerIncreaseMiniLightningBounceCount: templer.ModifyMiniLightningBounceCount(Trunc(v)); return true;
      // False reports that no card was applied; the other branches report success without looking
      // at what the Templer did with the value.
      default: return false;
    }
  }
};

}  // namespace

// Ties this processor to the Templer in the card-effect factory; the class itself is local to this
// file.
REGISTER_CARD_EFFECT_PROCESSOR(Templer, TemplerEffectProcessor);

}  // namespace game
