#pragma once
// The kind of a floating battle text: it picks the colour, the font size of a pooled text and
// the critical presentation. Debuff and Defense are words; every other kind is a number.

#include <cstdint>

namespace game {

enum class EDamageTextType : int32_t {
  Normal = 0,
  Critical = 1,
  Debuff = 2,
  Magic = 3,
  Fire = 4,
  Ice = 5,
  Poison = 6,
  Heal = 7,
  BaseDamage = 8,
  Defense = 9,
};

inline constexpr int32_t DAMAGE_TEXT_TYPE_COUNT = 10;

// Numbers go to the batch renderer: 0, 1 and 3 to 8.
constexpr bool IsNumericDamageTextType(EDamageTextType type) {
  const auto v = static_cast<int32_t>(type);
  return v == 0 || v == 1 || (v >= 3 && v <= 8);
}

}  // namespace game
