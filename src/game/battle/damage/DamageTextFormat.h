#pragma once
// The number format of the floating damage texts, their colours and easing curves, shared by the
// batch renderer and the pooled texts. Every writer works on a caller's character array and
// allocates nothing.
//
//   ClampDisplayable: NaN, infinities and values above 9e15 give 9e15; negatives give 0.
//   GetScaled: Q (1e15), T (1e12), B (1e9), M (1e6), else K (1e3, even below 1000).
//   WriteSlotChars: the 8 places of one renderer slot ("12.3", "123", "1.2K", "+1000.0K").

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"
#include "game/battle/damage/EDamageTextType.h"

namespace engine {
class Random;
}

namespace game {

struct DamageTextFormat {
  static constexpr float MAX_DISPLAYABLE = 9.0e15f;

  static float ClampDisplayable(float damage);
  static void GetScaled(float damage, float& scaled, char& suffix);
  // The pooled texts' template for a scaled number ("{0:1}K", "+{0:1}M", ...).
  static const char* ScaledFormat(char suffix, bool isHeal);

  // A point in the disc of the radius: the angle (degrees, 0 to 360) drawn first, then the
  // radius, both uniform, so points gather towards the centre.
  static engine::Vector2 GetCircularRandomOffset(float range);
  // The source of the scatter (null: the shared one).
  static void UseRandom(engine::Random* random);

  // Decimal digits of |value| at out[start...], at most maxLen (the last ones when there are
  // more); "0" for 0; no sign. Returns the places written.
  static int32_t WriteInteger(int64_t value, char* out, int32_t start, int32_t maxLen);
  // The value with one decimal, the tenth rounded half to even (worked in double precision);
  // "." and the digit only while room is left. Returns the places written.
  static int32_t WriteFixed1(float value, char* out, int32_t start, int32_t maxLen);
  // The 8 characters of a renderer slot at out[0..7]; unused places hold '0'. Returns the
  // visible character count.
  static int32_t WriteSlotChars(float damage, EDamageTextType type, char* out);
};

struct DamageTextColors {
  struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
  };
  // The colour of the type; a value outside the table gives Normal's.
  static Rgba8 Get32(EDamageTextType type);
  static engine::Color Get(EDamageTextType type);
};

struct DamageTextEasing {
  // The out-back curve with overshoot 1.5.
  static constexpr float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + 2.5f * u * u * u + 1.5f * u * u;
  }
  static constexpr float OutQuart(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u * u;
  }
  static constexpr float InQuad(float t) { return t * t; }
  static constexpr float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
  // The float just below 0.2: how far a normal text shrinks at the end of its life.
  static float ShrinkWidth();
};

}  // namespace game
