#pragma once
// The relative-luminance contrast of two opaque colours: 1 for equal colours, 21 for black on
// white; 4.5 is what small text needs to read on its face, 3 what large text needs.

#include <cmath>

#include "engine/ui/Color.h"

namespace support {

inline double Contrast(engine::Color a, engine::Color b) {
  const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const auto luminance = [&](engine::Color c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b) + 0.05;
  };
  const double la = luminance(a), lb = luminance(b);
  return la > lb ? la / lb : lb / la;
}

}  // namespace support
