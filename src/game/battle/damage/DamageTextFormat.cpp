/*
 * Turns a damage value into the short text of a floating number and supplies its colour and
 * scatter. A renderer slot goes through WriteSlotChars, which clamps the value, scales it from
 * 1000 up and lets WriteFixed1 and WriteInteger fill the caller's array. ScaledFormat serves
 * callers that format a scaled value themselves. The one piece of mutable state is the random
 * source set by UseRandom.
 */
#include "game/battle/damage/DamageTextFormat.h"

#include <array>
#include <cmath>

#include "engine/util/Random.h"

namespace game {

namespace {

// Not owned: whoever sets it through UseRandom must keep it alive, or set null again before it
// goes.
engine::Random* g_damageTextRandom = nullptr;

// The nearest whole number, a half going to the even neighbour.
double RoundTenthHalfEven(double x) {
  const double down = std::floor(x);
  const double diff = x - down;
  if (diff < 0.5) return down;
  if (diff > 0.5) return down + 1.0;
  // Reached for an exact half: 2.5 has the even floor 2 and stays 2, while 7.5 has the odd floor 7
  // and becomes 8.
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

// Each colour reads on the battle field: at least 4.5:1 against its dark deck and 3:1 (large bold
// text) where the violet rift lights it up (the field's art keeps the rift dim enough for the red).
constexpr std::array<DamageTextColors::Rgba8, DAMAGE_TEXT_TYPE_COUNT> DAMAGE_TEXT_COLOR_TABLE{{
    {255, 128, 26, 255},   // Normal
    {255, 77, 51, 255},    // Critical
    {255, 77, 51, 255},    // Debuff
    {77, 153, 255, 255},   // Magic
    {255, 230, 51, 255},   // Fire
    {128, 230, 255, 255},  // Ice
    {102, 204, 77, 255},   // Poison
    {51, 255, 77, 255},    // Heal
    {255, 255, 255, 255},  // BaseDamage
    {179, 179, 255, 255},  // Defense
}};

}  // namespace

float DamageTextFormat::ClampDisplayable(float damage) {
  // NaN has to be tested by name: comparisons with it are false, so it would slip past both
  // limits.
  if (std::isnan(damage) || std::isinf(damage) || damage > MAX_DISPLAYABLE) return MAX_DISPLAYABLE;
  if (damage < 0.0f) return 0.0f;
  return damage;
}

void DamageTextFormat::GetScaled(float damage, float& scaled, char& suffix) {
  float divisor = 1.0e3f;
  suffix = 'K';
  // The largest threshold comes first, because 2e9 also passes the 1e6 test. A damage of 2.5e6
  // falls through to M and gives 2.5.
  if (damage >= 1.0e15f) {
    divisor = 1.0e15f, suffix = 'Q';
  } else if (damage >= 1.0e12f) {
    divisor = 1.0e12f, suffix = 'T';
  } else if (damage >= 1.0e9f) {
    divisor = 1.0e9f, suffix = 'B';
  } else if (damage >= 1.0e6f) {
    divisor = 1.0e6f, suffix = 'M';
  }
  scaled = damage / divisor;
}

const char* DamageTextFormat::ScaledFormat(char suffix, bool isHeal) {
  switch (suffix) {
    case 'B': return isHeal ? "+{0:1}B" : "{0:1}B";
    case 'M': return isHeal ? "+{0:1}M" : "{0:1}M";
    case 'Q': return isHeal ? "+{0:1}Q" : "{0:1}Q";
    case 'T': return isHeal ? "+{0:1}T" : "{0:1}T";
    default: return isHeal ? "+{0:1}K" : "{0:1}K";
  }
}

void DamageTextFormat::UseRandom(engine::Random* random) { g_damageTextRandom = random; }

engine::Vector2 DamageTextFormat::GetCircularRandomOffset(float range) {
  engine::Random& random = g_damageTextRandom != nullptr ? *g_damageTextRandom : engine::Random::Shared();
  const float angle = random.Range(0.0f, 360.0f) * (3.14159265358979f / 180.0f);
  const float radius = random.Range(0.0f, range);
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

int32_t DamageTextFormat::WriteInteger(int64_t value, char* out, int32_t start, int32_t maxLen) {
  if (maxLen <= 0) return 0;
  if (value == 0) {
    out[start] = '0';
    return 1;
  }
  // Negating the lowest int64_t would overflow, so the value moves up by one before the sign
  // change and the one is added back unsigned. The 20 places below hold the longest uint64_t.
  uint64_t v = value < 0 ? static_cast<uint64_t>(-(value + 1)) + 1u : static_cast<uint64_t>(value);
  std::array<char, 20> digits{};
  int32_t count = 0;
  while (v > 0) {
    digits[static_cast<size_t>(count++)] = static_cast<char>('0' + v % 10u);
    v /= 10u;
  }
  // The digits lie in reverse, so a cut drops the leading ones: 12345 with room for 3 gives 345.
  const int32_t written = count < maxLen ? count : maxLen;
  // The last `written` digits, most significant first.
  for (int32_t i = 0; i < written; ++i) out[start + i] = digits[static_cast<size_t>(written - 1 - i)];
  return written;
}

int32_t DamageTextFormat::WriteFixed1(float value, char* out, int32_t start, int32_t maxLen) {
  if (maxLen < 1) return 0;
  int64_t whole = static_cast<int64_t>(value);
  const float tenths = (value - static_cast<float>(whole)) * 10.0f;
  int64_t digit = static_cast<int64_t>(RoundTenthHalfEven(static_cast<double>(tenths)));
  // A tenth that rounds up to ten carries over: 99.96 has about 9.6 tenths, which become 10, so
  // the text is 100.0.
  if (digit >= 10) {
    whole += 1;
    digit = 0;
  }
  int32_t n = WriteInteger(whole, out, start, maxLen);
  if (n < maxLen) out[start + n++] = '.';
  if (n < maxLen) out[start + n++] = static_cast<char>('0' + (digit < 0 ? 0 : digit));
  return n;
}

int32_t DamageTextFormat::WriteSlotChars(float damage, EDamageTextType type, char* out) {
  constexpr int32_t PLACES = 8;
  const float v = ClampDisplayable(damage);
  int32_t h = 0;
  if (type == EDamageTextType::Heal) out[h++] = '+';
  int32_t count = h;
  if (v >= 1000.0f) {
    float scaled = 0.0f;
    char suffix = 'K';
    GetScaled(v, scaled, suffix);
    // One place is held back for the suffix. The longest case just fits: a heal of 999999 scales
    // to 999.999, rounds to 1000.0 in six places, and fills the 8 with its + and K.
    count += WriteFixed1(scaled, out, h, PLACES - 1 - h);
    out[count++] = suffix;
  } else if (v >= 100.0f) {
    // From 100 up to 1000 the fraction is cut, not rounded, so 123.9 shows as 123.
    count += WriteInteger(static_cast<int64_t>(v), out, h, PLACES - h);
  } else {
    count += WriteFixed1(v, out, h, PLACES - h);
  }
  for (int32_t i = count; i < PLACES; ++i) out[i] = '0';
  return count;
}

DamageTextColors::Rgba8 DamageTextColors::Get32(EDamageTextType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= 0 && v < DAMAGE_TEXT_TYPE_COUNT ? DAMAGE_TEXT_COLOR_TABLE[static_cast<size_t>(v)] : DAMAGE_TEXT_COLOR_TABLE[0];
}

float DamageTextEasing::ShrinkWidth() { return std::nextafter(0.2f, 0.0f); }

engine::Color DamageTextColors::Get(EDamageTextType type) {
  const Rgba8 c = Get32(type);
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace game
