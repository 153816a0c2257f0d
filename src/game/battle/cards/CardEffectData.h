#pragma once
// One effect of one card on its way to the hero's applier: the code, the number paired with it on
// the card, and the card's whole number list (referred to, never copied or changed) for codes
// that read a second number by position. A small value record, copied when passed; appliers never
// keep it.

#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/cards/ECardEffectType.h"
#include "game/battle/cards/ECardType.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

struct CardEffectData {
  int32_t cardID = 0;
  ECardEffectType effectType = ECardEffectType::CommonIncreaseDamage;
  float effectValue = 0.0f;
  const std::vector<float>* effectValues = nullptr;  // may be absent
  ECardType cardType = ECardType::Spawn;
  EUnitType targetUnitType = EUnitType::Marine;
  std::string effectDescription;

  CardEffectData() = default;
  CardEffectData(int32_t cardID, ECardEffectType effectType, float effectValue, ECardType cardType,
                 EUnitType targetUnitType, std::string effectDescription, const std::vector<float>* effectValues)
      : cardID(cardID),
        effectType(effectType),
        effectValue(effectValue),
        effectValues(effectValues),
        cardType(cardType),
        targetUnitType(targetUnitType),
        effectDescription(std::move(effectDescription)) {}

  // A common code (0-99), which every hero's applier takes.
  bool IsCommonEffect() const {
    const auto code = static_cast<int32_t>(effectType);
    return code >= 0 && code <= 99;
  }
  // The card's number at `index` rounded half to even; for index 0 without such a number the
  // effect's own number when above 0; else defaultValue.
  int32_t GetIntValue(int32_t index, int32_t defaultValue) const;
  // "CardEffect[{id}]: {code} = {value} ({hero})"
  std::string ToString() const;
};

}  // namespace game
