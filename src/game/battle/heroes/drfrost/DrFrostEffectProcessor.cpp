// The DrFrost's card-effect applier: the common codes and the DrFrost's codes 400-417 are
// accepted. Its cooldown setter multiplies by (1 - argument), so code 3 passes v / 100 and code
// 4 -v / 100. CommonIncreaseKnockback goes to the DrFrost's knockback power, which changes
// nothing on it; the card still counts as applied.

#include <algorithm>

#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/heroes/drfrost/DrFrostController.h"
#include "game/battle/heroes/kit/HeroCardEffectProcessor.h"

namespace game {
namespace {

using namespace cardargs;
using E = ECardEffectType;

// Turns one card effect into one setter call on the hero. A code is first matched against the
// shared common set and then against the hero's own range, and each path ends in a switch that
// converts the card value and reports whether the card was applied. The processor keeps no state:
// totals and most limits live in the hero, so repeated cards add up there.
class DrFrostEffectProcessor final : public HeroCardEffectProcessor<DrFrostController> {
 public:
  bool SupportsEffect(ECardEffectType effectType) const override {
    // Wider than what gets applied: a code up to 99 outside the shared set passes here, yet
    // ApplyEffect returns false for it.
    return InRange(effectType, 0, 99) || InRange(effectType, 400, 417);
  }

 protected:
  bool ApplyEffect(const CardEffectData& effectData, DrFrostController& frost) override {
    if (IsSharedCommonCode(effectData.effectType)) return ProcessCommonEffect(effectData, frost);
    if (InRange(effectData.effectType, 400, 417)) return ProcessDrFrostSpecificEffect(effectData, frost);
    return false;
  }

 private:
  static bool ProcessCommonEffect(const CardEffectData& effectData, DrFrostController& frost) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      // The setter adds, so two cards of 20 take a multiplier of 1.0 to 1.4, not 1.44.
      case E::CommonIncreaseDamage: frost.ModifyDamageMultiplier(Percent(v)); return true;
      case E::CommonDecreaseDamage: frost.ModifyDamageMultiplier(-Percent(v)); return true;
      // Shortens the base cooldown instead of dividing it: 25 leaves 75% of it, not 80%, and never
      // under 0.1 s.
      case E::CommonIncreaseAttackSpeed: frost.ModifyAttackSpeed(Percent(v)); return true;
      case E::CommonDecreaseCooltime: frost.ModifyCooldown(Percent(v)); return true;
      case E::CommonIncreaseCooltime: frost.ModifyCooldown(-Percent(v)); return true;
      case E::CommonAddKnockback: frost.AddKnockbackEffect(); return true;
      case E::CommonIncreaseKnockback:
        frost.ModifyKnockbackPower(Percent(v));  // changes nothing on the DrFrost
        return true;
      default: return false;
    }
  }

  static bool ProcessDrFrostSpecificEffect(const CardEffectData& effectData, DrFrostController& frost) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      // Duration and width scale the current value, so cards compound: two of 20 give x1.44.
      case E::DrFrostIncreaseBlizzardDuration: frost.ModifyBlizzardDuration(Percent(v)); return true;
      case E::DrFrostIncreaseBlizzardWidth: frost.ModifyBlizzardWidth(Percent(v)); return true;
      case E::DrFrostDecreaseBlizzardInterval: frost.ModifyBlizzardInterval(Percent(v)); return true;
      case E::DrFrostAddDisruptStack: frost.EnableDisruptStack(); return true;
      // The floor of 1 lets a card with value 0 still count as one explosion.
      case E::DrFrostTriggerDisruptExplosion: frost.SetDisruptExplosionCount(std::max(1, Trunc(v))); return true;
      case E::DrFrostKnockbackToStart: frost.SetKnockbackToStartChance(Percent(v)); return true;
      case E::DrFrostKnockbackToOrigin: frost.SetKnockbackToOriginChance(Percent(v)); return true;
      case E::DrFrostAddFreezeEffect: frost.SetFreezeEffectChance(Percent(v)); return true;
      case E::DrFrostIncreaseSlowEffect: frost.ModifySlowEffect(Percent(v)); return true;
      // The setter's parameter is called maxPercent but receives a fraction: 150 arrives as 1.5.
      case E::DrFrostSlowBasedDamage: frost.EnableSlowBasedDamage(Percent(v)); return true;
      case E::DrFrostBlizzardEndExplosion: frost.EnableBlizzardEndExplosion(); return true;
      case E::DrFrostArchonLaserBeam: frost.EnableArchonLaserBeam(); return true;
      // Passed unscaled, since the hero stores this one in percent units (default 3.0); Percent
      // would make it a hundred times weaker.
      case E::DrFrostKnockbackMaxHealthDamage: frost.SetKnockbackMaxHealthDamage(v); return true;
      case E::DrFrostPullToCenter: frost.SetPullToCenter(v); return true;
      // The raw value is a y position, not a percentage.
      case E::DrFrostSpawnAdditionalBlizzard: frost.SetAdditionalBlizzard(v); return true;
      case E::DrFrostNinjaComboDoubleExtraAttackLimit: frost.EnableNinjaComboDoubleExtraAttackLimit(); return true;
      case E::DrFrostIncreaseDisruptDamage: frost.SetDisruptExplosionDamageMultiplier(Percent(v)); return true;
      // The fraction is dropped before the setter's own limit: 2.9 gives 2, while 1.9 gives 1.
      case E::DrFrostIncreaseDisruptMaxStack: frost.SetDisruptMaxStack(Trunc(v)); return true;
      default: return false;
    }
  }
};

}  // namespace

// The class sits in an unnamed namespace, so other source files cannot name it and reach it
// through this registration.
REGISTER_CARD_EFFECT_PROCESSOR(DrFrost, DrFrostEffectProcessor);

}  // namespace game
