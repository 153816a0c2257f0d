#pragma once
// The chip MarauderShockAndMineIgnite (569), shared by the Marauder's shells and its floating
// lightning: a living enemy with a debuff controller is set burning by its maximum health, for the
// chip's value in seconds at the chip's sub-value in percent; nothing when either is not above 0
// or without the chip feature.

#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/heroes/kit/HeroSetup.h"

namespace game::MarauderShockIgnite {

inline void Apply(BaseEnemyController* enemy, UnitController* sourceUnit) {
  if (!engine::IsAlive(enemy) || !enemy->IsAlive()) return;
  const float seconds = HeroSetup::ChipTotal(EUnitType::Marauder, EChipEffectType::MarauderShockAndMineIgnite);
  const float percent = HeroSetup::ChipSubTotal(EUnitType::Marauder, EChipEffectType::MarauderShockAndMineIgnite);
  if (!(seconds > 0.0f) || !(percent > 0.0f)) return;
  if (DebuffController* debuffs = enemy->GetDebuffController()) {
    debuffs->ApplyDebuff(EDebuffType::Ignite, 1.0f, 1, 0.0f, sourceUnit, seconds, 1.0f, true, percent);
  }
}

}  // namespace game::MarauderShockIgnite
