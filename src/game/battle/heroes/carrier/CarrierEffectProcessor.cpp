// The Carrier's card-effect applier: the common codes and the block 900-999 are accepted. Its
// cooldown setter adds seconds: attack speed removes v / 100 s, the cooldown codes v s. A missing
// target or one of another class is logged.

#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/heroes/carrier/CarrierController.h"
#include "game/battle/cards/ComboCardValidation.h"
#include "game/battle/heroes/kit/HeroCardEffectProcessor.h"
#include "game/battle/heroes/ninja/NinjaController.h"

namespace game {
namespace {

using namespace cardargs;
using E = ECardEffectType;

class CarrierEffectProcessor final : public HeroCardEffectProcessor<CarrierController> {
 public:
  static constexpr int32_t DEFAULT_SPLIT_COUNT = 3;

  bool SupportsEffect(ECardEffectType effectType) const override {
    return InRange(effectType, 0, 99) || InRange(effectType, 900, 999);
  }

 protected:
  bool ApplyEffect(const CardEffectData& effectData, CarrierController& carrier) override {
    if (IsSharedCommonCode(effectData.effectType)) return ProcessCommonEffect(effectData, carrier);
    if (InRange(effectData.effectType, 900, 921)) return ProcessCarrierSpecificEffect(effectData, carrier);
    return false;
  }
  void OnWrongTarget(UnitController* targetUnit) override {
    LogWrongTarget("[CarrierEffectProcessor] 타겟이 캐리어가 아닙니다: ", targetUnit);
  }

 private:
  static bool ProcessCommonEffect(const CardEffectData& effectData, CarrierController& carrier) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      case E::CommonIncreaseDamage: carrier.ModifyDamageMultiplier(Percent(v)); return true;
      case E::CommonDecreaseDamage: carrier.ModifyDamageMultiplier(-Percent(v)); return true;
      case E::CommonIncreaseAttackSpeed: carrier.ModifyCooldown(-Percent(v)); return true;
      case E::CommonDecreaseCooltime: carrier.ModifyCooldown(-v); return true;
      case E::CommonIncreaseCooltime: carrier.ModifyCooldown(v); return true;
      default: return false;
    }
  }

  static bool ProcessCarrierSpecificEffect(const CardEffectData& effectData, CarrierController& carrier) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      case E::CarrierIncreaseInterceptorCount: carrier.ModifyInterceptorCount(Trunc(v)); return true;
      case E::CarrierDecreaseInterceptorCount: carrier.ModifyInterceptorCount(-Trunc(v)); return true;
      case E::CarrierIncreaseInterceptorAttacks: carrier.ModifyInterceptorAttacks(Trunc(v)); return true;
      case E::CarrierAddPulseWave: carrier.EnablePulseWaveOnFirstAttack(); return true;
      case E::CarrierIncreasePulseRadius: carrier.ModifyPulseRadius(Percent(v)); return true;
      case E::CarrierAddPulseSlowEffect: carrier.EnablePulseSlowEffect(); return true;
      case E::CarrierEvolveToStage2: carrier.SetEvolveToStage2(Trunc(v)); return true;
      case E::CarrierEvolveToStage3: carrier.SetEvolveToStage3(Trunc(v)); return true;
      case E::CarrierStage2PeriodicLaunch: carrier.EnableStage2PeriodicLaunch(); return true;
      case E::CarrierAddPulseOnLastAttack: carrier.EnablePulseWaveOnLastAttack(); return true;
      case E::CarrierAddInterceptorOnReturn: carrier.EnableAddInterceptorOnReturn(v); return true;
      case E::CarrierStage3PeriodicLaunch: carrier.EnableStage3PeriodicLaunch(v); return true;
      case E::CarrierInterceptorSplitOnKill: carrier.EnableInterceptorSplitOnKill(Trunc(v)); return true;
      case E::CarrierIncreaseInterceptorProjectiles: carrier.IncreaseInterceptorProjectiles(Trunc(v)); return true;
      case E::CarrierInterceptorDamageStack: carrier.EnableInterceptorDamageStack(v); return true;
      case E::CarrierInterceptorWrathLightning: carrier.EnableInterceptorWrathLightning(v); return true;
      case E::CarrierSplitIntoNinjaProjectilesOnHit: {
        const int32_t splitCount = effectData.GetIntValue(1, DEFAULT_SPLIT_COUNT);
        ComboCardValidation::AssertComboUnitPresent<NinjaController>("[카드TC][공중분열]");
        carrier.EnableSplitProjectilesOnHit(Percent(v), splitCount);
        return true;
      }
      default: return false;  // 906, 907, 910, 911 and 912 have no row
    }
  }
};

}  // namespace

REGISTER_CARD_EFFECT_PROCESSOR(Carrier, CarrierEffectProcessor);

}  // namespace game
