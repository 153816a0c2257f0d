// The damage numbers' colours read on the battle field (assets/Art/Sprites/Backgrounds/Battle.svg):
// every type against the dark deck and against the brightest patch of the violet rift, where
// enemies are hit first; a critical hit stands apart from a normal one.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "game/battle/damage/DamageTextFormat.h"

namespace {

using game::DamageTextColors;
using game::EDamageTextType;

double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(uint8_t r, uint8_t g, uint8_t b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }
double Contrast(const DamageTextColors::Rgba8& text, uint8_t r, uint8_t g, uint8_t b) {
  const double a = Luminance(text.r, text.g, text.b), f = Luminance(r, g, b);
  return (std::max(a, f) + 0.05) / (std::min(a, f) + 0.05);
}

TEST(DamageTextColorsTest, EveryTypeReadsOnTheDarkFieldAndTheVioletRift) {
  for (int32_t v = 0; v < game::DAMAGE_TEXT_TYPE_COUNT; ++v) {
    const auto type = static_cast<EDamageTextType>(v);
    const auto c = DamageTextColors::Get32(type);
    EXPECT_EQ(c.a, 255) << v;
    // The deck's four gradient stops.
    for (const auto& [r, g, b] : {std::array<uint8_t, 3>{0x1a, 0x0f, 0x2e}, std::array<uint8_t, 3>{0x14, 0x1a, 0x36},
                                  std::array<uint8_t, 3>{0x0f, 0x22, 0x33}, std::array<uint8_t, 3>{0x0a, 0x2a, 0x30}})
      EXPECT_GE(Contrast(c, r, g, b), 4.5) << "type " << v;
    // The rift's core: #9a3cff at 45 % over the deck's top.
    EXPECT_GE(Contrast(c, 84, 35, 140), 3.0) << "type " << v;
  }
  const auto normal = DamageTextColors::Get32(EDamageTextType::Normal);
  const auto critical = DamageTextColors::Get32(EDamageTextType::Critical);
  EXPECT_GE(std::abs(normal.g - critical.g) + std::abs(normal.b - critical.b), 40);
}

}  // namespace
