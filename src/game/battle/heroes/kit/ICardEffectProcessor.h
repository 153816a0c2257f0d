#pragma once
// The contract of a hero's card-effect applier. One stateless instance per hero type serves the
// whole battle (the registry makes it).

#include "game/battle/cards/CardEffectData.h"

namespace game {

class UnitController;

class ICardEffectProcessor {
 public:
  virtual ~ICardEffectProcessor() = default;
  // Applies the effect to the hero; true when it was applied.
  virtual bool ProcessCardEffect(const CardEffectData& effectData, UnitController* targetUnit) = 0;
  // Whether the code is in the applier's accepted set; depends on nothing else.
  virtual bool SupportsEffect(ECardEffectType effectType) const = 0;
  // The hero still exists, is alive, is of the applier's class and the code is accepted.
  virtual bool CanApplyEffect(const CardEffectData& effectData, UnitController* targetUnit) const = 0;
};

}  // namespace game
