/*
 * Reads a card effect's numbers as whole numbers, preferring the card's list over the effect's own
 * value, and renders the effect as text.
 */
#include "game/battle/cards/CardEffectData.h"

#include <cmath>

#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"

namespace game {

namespace {
// Ties go to the even neighbour under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int32_t RoundHalfToEven(float value) { return engine::SaturateFloatToInt32(std::nearbyint(value)); }
}  // namespace

int32_t CardEffectData::GetIntValue(int32_t index, int32_t defaultValue) const {
  if (index >= 0 && effectValues != nullptr && index < static_cast<int32_t>(effectValues->size())) {
    return RoundHalfToEven((*effectValues)[static_cast<size_t>(index)]);
  }
  if (index == 0 && effectValue > 0.0f) return RoundHalfToEven(effectValue);
  return defaultValue;
}

std::string CardEffectData::ToString() const {
  return engine::Format("CardEffect[{0}]: {1} = {2} ({3})", cardID, engine::EnumToString(effectType), effectValue,
                        engine::EnumToString(targetUnitType));
}

}  // namespace game
