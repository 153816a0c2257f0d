// The Vessel's card-effect applier: the common codes and the block 800-899 are accepted. Its
// cooldown setter adds seconds: attack speed removes v / 100 s, the cooldown codes v s.

#include "game/battle/heroes/airman/AirManController.h"
#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/heroes/carrier/CarrierController.h"
#include "game/battle/cards/ComboCardValidation.h"
#include "game/battle/heroes/kit/HeroCardEffectProcessor.h"
#include "game/battle/heroes/vessel/VesselController.h"

namespace game {
namespace {

using namespace cardargs;
using E = ECardEffectType;

// Turns card codes into calls on VesselController. Every handler answers true once it has made its
// call and false when no case matches, so a false result means that nothing was changed.
// SupportsEffect is wider than the handlers: it accepts 850, for which ApplyEffect returns false.
class VesselEffectProcessor final : public HeroCardEffectProcessor<VesselController> {
 public:
  static constexpr float SMALL_VESSEL_INTERVAL = 3.0f;
  static constexpr float RADIATION_TRAIL_DURATION = 2.0f;
  // Fixed here rather than by the card: the on-kill card's value travels beside it as the first
  // argument.
  static constexpr float MAX_COOLDOWN_REDUCTION = 5.0f;
  static constexpr int32_t DAMAGE_STACK_HIT_COUNT = 20;
  // Passed without Percent, so the controller receives 20.0 and not 0.2.
  static constexpr float DAMAGE_STACK_PERCENT = 20.0f;
  static constexpr int32_t SHOCKWAVE_HIT_COUNT = 20;

  bool SupportsEffect(ECardEffectType effectType) const override {
    return InRange(effectType, 0, 99) || InRange(effectType, 800, 899);
  }

 protected:
  bool ApplyEffect(const CardEffectData& effectData, VesselController& vessel) override {
    // Shared codes are tested first. One without a case in the common switch ends there with false
    // and never reaches the 800 range.
    if (IsSharedCommonCode(effectData.effectType)) return ProcessCommonEffect(effectData, vessel);
    if (InRange(effectData.effectType, 800, 818)) return ProcessVesselSpecificEffect(effectData, vessel);
    return false;
  }

 private:
  static bool ProcessCommonEffect(const CardEffectData& effectData, VesselController& vessel) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      // Percent turns 15 into 0.15. Increase and decrease share one setter and differ only in
      // sign.
      case E::CommonIncreaseDamage: vessel.ModifyDamageMultiplier(Percent(v)); return true;
      case E::CommonDecreaseDamage: vessel.ModifyDamageMultiplier(-Percent(v)); return true;
      // The scale differs from the next two cases: a value of 20 takes off 0.2 s here, but 20 s
      // through the cooldown code.
      case E::CommonIncreaseAttackSpeed: vessel.ModifyCooldown(-Percent(v)); return true;
      case E::CommonDecreaseCooltime: vessel.ModifyCooldown(-v); return true;
      case E::CommonIncreaseCooltime: vessel.ModifyCooldown(v); return true;
      default: return false;
    }
  }

  // The unit is chosen case by case: some setters take Percent(v), some a whole number through
  // Trunc(v), and others v as the card holds it. Moving a setter from v to Percent(v) makes its
  // effect a hundred times smaller.
  static bool ProcessVesselSpecificEffect(const CardEffectData& effectData, VesselController& vessel) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      case E::VesselIncreaseVesselDamage: vessel.ModifyVesselDamage(Percent(v)); return true;
      case E::VesselIncreaseVesselLifetime: vessel.ModifyVesselLifetime(Percent(v)); return true;
      case E::VesselIncreaseVesselSpeed: vessel.EnableSpeedIncreaseWhenNotAttacking(Percent(v)); return true;
      // The card supplies only the whole-number argument; the interval stays at 3 s whatever its
      // value.
      case E::VesselAddSmallVessel: vessel.EnableSmallVesselSpawn(Trunc(v), SMALL_VESSEL_INTERVAL); return true;
      case E::VesselSpawnVesselOnKill: vessel.EnableVesselSpawnOnKill(Trunc(v)); return true;
      case E::VesselAddRadiationTrail: vessel.EnableRadiationTrail(RADIATION_TRAIL_DURATION); return true;
      case E::VesselIncreaseTrailDamage: vessel.ModifyTrailDamage(Percent(v)); return true;
      case E::VesselDecreaseCooldownOnKill: vessel.EnableCooldownReductionOnKill(v, MAX_COOLDOWN_REDUCTION); return true;
      case E::VesselIncreaseDamageOnHit:
        vessel.EnableDamageStackOnHit(DAMAGE_STACK_HIT_COUNT, DAMAGE_STACK_PERCENT, v);
        return true;
      case E::VesselTriggerShockwaveOnHit: vessel.EnableShockwaveOnHit(SHOCKWAVE_HIT_COUNT); return true;
      case E::VesselIncreaseMovingVesselSize: vessel.ModifyMovingVesselSize(v); return true;
      case E::VesselAddStationaryTime: vessel.SetStationaryTime(v); return true;
      case E::VesselAddIgniteOnHit: vessel.SetIgniteChance(v); return true;
      case E::VesselIncreaseSmallVesselDamage: vessel.ModifySmallVesselDamage(v); return true;
      case E::VesselIncreaseSmallVesselLifetime: vessel.ModifySmallVesselLifetime(v); return true;
      case E::VesselIncreaseTrailDuration: vessel.IncreaseTrailDuration(v); return true;
      case E::VesselAddPenetratingShots: vessel.EnablePenetratingShots(Trunc(v)); return true;
      case E::VesselPullEnemiesAround:
        // The combo cases name the other hero's controller type, and the check runs before the
        // effect is switched on.
        ComboCardValidation::AssertComboUnitPresent<AirManController>("[카드TC][와류지우개]");
        vessel.EnablePullEnemiesAround();
        return true;
      case E::VesselReleasePulsePeriodically:
        ComboCardValidation::AssertComboUnitPresent<CarrierController>("[카드TC][지우개파동]");
        vessel.EnablePulseRelease(v);
        return true;
      // A code within 800-818 that has no case is reported as not applied.
      default: return false;
    }
  }
};

}  // namespace

// The class sits in an unnamed namespace, so other source files cannot name it and reach it
// through this registration.
REGISTER_CARD_EFFECT_PROCESSOR(Vessel, VesselEffectProcessor);

}  // namespace game
