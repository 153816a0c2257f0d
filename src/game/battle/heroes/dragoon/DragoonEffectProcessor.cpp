// The Dragoon's card-effect applier: the common codes and the whole block 700-799 are accepted,
// but only the Dragoon's own rows are carried out, so every common code reports false. A missing
// target or one of another class is logged.

#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/cards/ComboCardValidation.h"
#include "game/battle/heroes/dragoon/DragoonController.h"
#include "game/battle/heroes/kit/HeroCardEffectProcessor.h"
#include "game/battle/heroes/thor/ThorController.h"

namespace game {
namespace {

using namespace cardargs;
using E = ECardEffectType;

// Holds no state of its own: each row turns into a call on the DragoonController passed in, which
// keeps the result. It is visible in this file only and reaches the rest of the game through the
// registration at the end.
class DragoonEffectProcessor final : public HeroCardEffectProcessor<DragoonController> {
 public:
  // Accepting a code does not promise an effect: a code in either range without a row in the
  // switch passes here and then yields false from ApplyEffect.
  bool SupportsEffect(ECardEffectType effectType) const override {
    return InRange(effectType, 0, 99) || InRange(effectType, 700, 799);
  }

 protected:
  bool ApplyEffect(const CardEffectData& effectData, DragoonController& dragoon) override {
    return ProcessDragoonEffect(effectData, dragoon);
  }
  void OnWrongTarget(UnitController* targetUnit) override {
    LogWrongTarget("[DragoonEffectProcessor] 타겟이 드라군이 아닙니다: ", targetUnit);
  }

 private:
  // True means that a row was found and its call made, not that the call changed anything. The
  // single float value serves every row: three rows pass it through Trunc first, the others hand
  // it on as it is. A new effect needs its own case here, or it falls to the default and is
  // reported as not applied, without a log from this function.
  static bool ProcessDragoonEffect(const CardEffectData& effectData, DragoonController& dragoon) {
    const float v = effectData.effectValue;
    switch (effectData.effectType) {
      case E::DragoonIncreaseLaserDuration: dragoon.IncreaseLaserDuration(v); return true;
      case E::DragoonDecreaseLaserCooldown: dragoon.DecreaseLaserCooldown(v); return true;
      case E::DragoonDecreaseLaserInterval: dragoon.DecreaseLaserInterval(v); return true;
      case E::DragoonStackDamageOnSameTarget: dragoon.EnableSameTargetDamageStack(v); return true;
      case E::DragoonStackDamageOnTargetSwitch: dragoon.EnableTargetSwitchDamageStack(v); return true;
      case E::DragoonIncreaseRefractionCount: dragoon.IncreaseRefractionCount(Trunc(v)); return true;
      case E::DragoonAddAuxiliaryLaser: dragoon.EnableAuxiliaryLaser(Trunc(v)); return true;
      case E::DragoonIncreaseStatsOnKill: dragoon.EnableStatsBoostOnKill(Trunc(v)); return true;
      case E::DragoonTriggerExplosionOnDamage: dragoon.EnableExplosionOnDamage(v); return true;
      case E::DragoonSpawnBlizzardOnTarget: dragoon.EnableMiniBlizzardOnTarget(v); return true;
      case E::DragoonIncreaseLaserDamage: dragoon.IncreaseLaserDamage(v); return true;
      case E::DragoonAddVulnerabilityOnHit: dragoon.EnableVulnerabilityOnHit(v); return true;
      case E::DragoonPullEnemiesWithRefraction: dragoon.EnableRefractionPull(v); return true;
      case E::DragoonRefractionExplosion: dragoon.EnableRefractionExplosion(v); return true;
      case E::DragoonTriggerMiniLightningOnMainHit: dragoon.EnableMiniLightningOnMainHit(v); return true;
      // The check for Thor, the combo partner, runs before the matrix is enabled; no result of it
      // is read here.
      case E::DragoonReleaseElectricMatrixOnHit:
        ComboCardValidation::AssertComboUnitPresent<ThorController>("[카드TC][매트릭스공명]");
        dragoon.EnableElectricMatrixOnHit(v);
        return true;
      default: return false;  // the common codes and DragoonAddRefractionLaser have no row
    }
  }
};

}  // namespace

// Must stay in this file, since the class sits in an unnamed namespace and cannot be named
// elsewhere.
REGISTER_CARD_EFFECT_PROCESSOR(Dragoon, DragoonEffectProcessor);

}  // namespace game
