// The Archon's card-effect applier: the common codes and the Archon's codes 300-315 are
// accepted; of the common codes only the damage ones are carried out.

#include "game/battle/heroes/airman/AirManController.h"
#include "game/battle/heroes/ArchonController.h"
#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/cards/ComboCardValidation.h"
#include "game/battle/heroes/dragoon/DragoonController.h"
#include "game/battle/heroes/kit/HeroCardEffectProcessor.h"

namespace game {
namespace {

using namespace cardargs;
using E = ECardEffectType;

// Translates one card effect into one setter call on the ArchonController and keeps no state of
// its own. ApplyEffect sends the code to the common or the Archon switch, where the card's value
// is converted to the form the setter takes. It returns true only after a setter has been called,
// so false means that the Archon was left unchanged.
class ArchonEffectProcessor final : public HeroCardEffectProcessor<ArchonController> {
 public:
  // The maximum of the debuff-based damage increase, in percent.
  static constexpr float DEBUFF_DAMAGE_MAX_PERCENT = 300.0f;

  // Accepting a code is no promise to carry it out: a common code with no case in
  // ProcessCommonEffect passes here and still makes ApplyEffect return false.
  bool SupportsEffect(ECardEffectType effectType) const override {
    return InRange(effectType, 0, 99) || InRange(effectType, 300, 315);
  }

 protected:
  bool ApplyEffect(const CardEffectData& effectData, ArchonController& archon) override {
    if (IsSharedCommonCode(effectData.effectType)) return ProcessCommonEffect(effectData, archon);
    if (InRange(effectData.effectType, 300, 315)) return ProcessArchonSpecificEffect(effectData, archon);
    return false;
  }

 private:
  static bool ProcessCommonEffect(const CardEffectData& effectData, ArchonController& archon) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      case E::CommonIncreaseDamage: archon.ModifyDamageMultiplier(Percent(v)); return true;
      // The sign is turned here so that one setter serves both codes; a card states its decrease
      // as a positive number.
      case E::CommonDecreaseDamage: archon.ModifyDamageMultiplier(-Percent(v)); return true;
      default: return false;
    }
  }

  static bool ProcessArchonSpecificEffect(const CardEffectData& effectData, ArchonController& archon) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      // Duration and width are passed as OnePlusPercent, unlike the damage multiplier, which gets
      // Percent. Swapping the two helpers would change what the same card value means.
      case E::ArchonIncreaseLaserDuration: archon.ModifyLaserDuration(OnePlusPercent(v)); return true;
      case E::ArchonIncreaseLaserWidth: archon.ModifyLaserWidth(OnePlusPercent(v)); return true;
      case E::ArchonIncreaseLaserReflection: archon.ModifyReflectionCount(Trunc(v)); return true;
      case E::ArchonAddSweepingLaser: archon.AddSweepingLaser(Trunc(v)); return true;
      case E::ArchonAddAuxiliaryLaser: archon.AddAuxiliaryLaser(Trunc(v)); return true;
      case E::ArchonAddVulnerabilityDebuff: archon.EnableVulnerabilityDebuff(); return true;
      case E::ArchonAddSlowDebuff: archon.EnableSlowDebuff(); return true;
      case E::ArchonAddParalysisDebuff: archon.EnableParalysisDebuff(); return true;
      case E::ArchonIncreaseDebuffDuration: archon.ModifyDebuffDuration(Percent(v)); return true;
      case E::ArchonAddRuptureEffect: archon.SetRuptureEffectChance(Percent(v)); return true;
      // The value goes through as the card gives it, with no percent conversion.
      case E::ArchonIncreaseCooldownAcceleration: archon.ModifyCooldownAcceleration(v); return true;
      case E::ArchonDebuffBasedDamageIncrease:
        archon.EnableDebuffBasedDamageIncrease(v, DEBUFF_DAMAGE_MAX_PERCENT);
        return true;
      case E::ArchonAuxiliaryLaserReflection: archon.IncreaseAuxiliaryLaserReflection(Trunc(v)); return true;
      case E::ArchonIgniteExplosion: archon.EnableIgniteExplosion(Percent(v)); return true;
      case E::ArchonPullEnemiesNearLaser:
        // The check's outcome is not read here: the pull is switched on either way, and
        // PullHitEnemiesToLaserLine falls back to its default force without a partner.
        ComboCardValidation::AssertComboUnitPresent<AirManController>("[카드TC][중력광선]");
        archon.EnablePullEnemiesNearLaser();
        return true;
      case E::ArchonCreateRefractionLaserOnHit:
        // Here too the effect is switched on whatever the check finds. Without a partner,
        // TryCreateRefractionLaserOnHit ends before it looks for a target.
        ComboCardValidation::AssertComboUnitPresent<DragoonController>("[카드TC][굴절유도]");
        archon.EnableRefractionLaserOnHit(Percent(v));
        return true;
      default: return false;
    }
  }
};

}  // namespace

REGISTER_CARD_EFFECT_PROCESSOR(Archon, ArchonEffectProcessor);

}  // namespace game
