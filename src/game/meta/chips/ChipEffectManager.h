#pragma once
// The chip effects in play (a plain-object manager). So far only what the battle formulas read:
// the global effects (chips that name no unit) and a unit's own effects, both empty until the
// chip screens fill them.

#include <map>
#include <vector>

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/chips/EChipEffectType.h"

namespace game {

struct AppliedChipEffect {
  EChipEffectType effectType{};
  float effectValue = 0.0f;
  float subEffectValue = 0.0f;
};

class ChipEffectManager : public BaseService {
 public:
  // Empty in Ark mode.
  const std::vector<AppliedChipEffect>& GlobalChipEffects() const;
  // The unit's own effects followed by the global ones (empty in Ark mode).
  std::vector<AppliedChipEffect> GetAppliedEffects(EUnitType unitType) const;
  // The values of `effectType` over the unit's own and the global effects (0 in Ark mode).
  float GetTotalEffectValue(EUnitType unitType, EChipEffectType effectType) const;
  // The same sum of the sub-values (0 in Ark mode).
  float GetTotalSubEffectValue(EUnitType unitType, EChipEffectType effectType) const;

  void SetGlobalChipEffects(std::vector<AppliedChipEffect> effects) { _globalEffects = std::move(effects); }
  void SetUnitChipEffects(EUnitType unitType, std::vector<AppliedChipEffect> effects) {
    _unitEffects[unitType] = std::move(effects);
  }
  void SetArkMode(bool arkMode) { _arkMode = arkMode; }

 private:
  std::vector<AppliedChipEffect> _globalEffects;
  std::map<EUnitType, std::vector<AppliedChipEffect>> _unitEffects;
  bool _arkMode = false;
};

}  // namespace game
