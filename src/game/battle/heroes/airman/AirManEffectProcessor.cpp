// The AirMan's card-effect applier: it accepts 0, 3, 5 and 1200-1218 and passes v unchanged; the
// AirMan's own setters divide percentages by 100. CommonDecreaseCooltime has nothing to change
// on the AirMan; the card still counts as applied.

#include "game/battle/heroes/airman/AirManController.h"
#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/heroes/carrier/CarrierController.h"
#include "game/battle/cards/ComboCardValidation.h"
#include "game/battle/heroes/kit/HeroCardEffectProcessor.h"
#include "game/battle/heroes/ninja/NinjaController.h"

namespace game {
namespace {

using namespace cardargs;
using E = ECardEffectType;

// SupportsEffect names the codes this class takes and ApplyEffect maps each to one setter of the
// controller. The class keeps no state of its own; the results of a card live in the
// AirManController.
class AirManEffectProcessor final : public HeroCardEffectProcessor<AirManController> {
 public:
  bool SupportsEffect(ECardEffectType effectType) const override {
    const int32_t code = Code(effectType);
    // Keep this test in step with the switch in ApplyEffect: 1200 to 1218 spans 19 codes, and the
    // switch has 19 AirMan cases besides the three common ones.
    return code == 0 || code == 3 || code == 5 || (code >= 1200 && code <= 1218);
  }

 protected:
  bool ApplyEffect(const CardEffectData& effectData, AirManController& airman) override {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      // The common damage card and the AirMan's own one go through the same setter, so both change
      // the same multiplier.
      case E::CommonIncreaseDamage: airman.ModifyDamageMultiplier(v); return true;
      case E::CommonDecreaseCooltime: return true;  // no AirMan value to change
      case E::CommonAddKnockback: airman.EnableKnockback(v); return true;
      case E::AirManIncreaseDamage: airman.ModifyDamageMultiplier(v); return true;
      case E::AirManIncreaseRange: airman.IncreaseProjectileRange(v); return true;
      case E::AirManIncreaseDistance: airman.IncreaseProjectileDistance(v); return true;
      case E::AirManAddJetStream: airman.EnableJetStream(v); return true;
      case E::AirManCreateWhirlpoolOnExpire: airman.EnableWhirlpoolOnExpire(v); return true;
      case E::AirManRangeIncreaseByDistance: airman.SetRangeIncreaseByDistance(v); return true;
      case E::AirManIncreaseTractionForce: airman.IncreaseTractionForce(v); return true;
      case E::AirManIncreaseJetStreamDuration: airman.IncreaseJetStreamForce(v); return true;
      case E::AirManIncreaseJetStreamWidth: airman.IncreaseJetStreamWidth(v); return true;
      case E::AirManIncreaseWhirlpoolRange: airman.IncreaseWhirlpoolRange(v); return true;
      case E::AirManIncreaseWhirlpoolTraction: airman.IncreaseWhirlpoolTraction(v); return true;
      case E::AirManAddAdditionalAttacks: airman.AddAdditionalAttacks(Trunc(v)); return true;
      // The value acts only as a switch here: anything above zero passes true, zero or less passes
      // false. Wall reflection is handled the same way.
      case E::AirManAddDisruptDebuff: airman.EnableDisruptDebuff(v > 0.0f); return true;
      case E::AirManIncreaseWhirlpoolDamage: airman.IncreaseWhirlpoolDamage(v); return true;
      case E::AirManCreateWrathLightningWhileMoving: airman.EnableWrathLightningWhileMoving(v); return true;
      case E::AirManAddWallReflection: airman.EnableWallReflection(v > 0.0f); return true;
      case E::AirManMultiplyDistanceFinal: airman.SetDistanceFinalMultiplier(v); return true;
      case E::AirManSplitFieldOnExpire:
        // This is a combo card tied to the Ninja, so the check for that unit comes before the
        // setter. The effect value is not used, as with the binary-star card, which checks for the
        // Carrier.
        ComboCardValidation::AssertComboUnitPresent<NinjaController>("[카드TC][이중분열]");
        airman.EnableSplitFieldOnExpire();
        return true;
      case E::AirManSplitIntoBinaryStars:
        ComboCardValidation::AssertComboUnitPresent<CarrierController>("[카드TC][쌍성]");
        airman.EnableSplitIntoBinaryStars();
        return true;
      // False tells the caller that no setter ran; a new effect needs its own case or it ends
      // here.
      default: return false;
    }
  }
};

}  // namespace

// The class sits in an unnamed namespace, so other source files cannot name it; this registration
// is what ties it to the AirMan.
REGISTER_CARD_EFFECT_PROCESSOR(AirMan, AirManEffectProcessor);

}  // namespace game
