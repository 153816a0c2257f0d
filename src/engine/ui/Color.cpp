/*
 * Converts colours from text and back. Parse takes the hex path when the text starts with '#' and
 * otherwise compares a lower-cased name; ToHex rounds each channel to a byte. Malformed text gives
 * nullopt, never a partly filled colour.
 */
#include "engine/ui/Color.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Channels may lie outside 0..1, so they are clamped before the cast: 1.2 gives 255, and 0.5 gives
// 127.5, which rounds to 128.
uint8_t ToByte(float channel) {
  const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
  return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') {
    const std::string_view hex = text.substr(1);
    const size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int digits[8] = {};
    for (size_t i = 0; i < n; ++i) {
      digits[i] = HexDigit(hex[i]);
      if (digits[i] < 0) return std::nullopt;
    }
    // A short form repeats its digit, and d * 17 equals d * 16 + d: 'F' gives 255 and '8' gives
    // 136, the same as "88".
    auto channel = [&](size_t i) {
      if (n <= 4) return static_cast<float>(digits[i] * 17) / 255.0f;
      return static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
    };
    const bool hasAlpha = n == 4 || n == 8;
    return Color(channel(0), channel(1), channel(2), hasAlpha ? channel(3) : 1.0f);
  }
  std::string name;
  // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
  // cast.
  for (char c : text) name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (name == "red") return Red();
  if (name == "green") return Green();
  if (name == "blue") return Blue();
  if (name == "white") return White();
  if (name == "black") return Black();
  if (name == "yellow") return Yellow();
  if (name == "grey" || name == "gray") return Grey();
  if (name == "clear") return Clear();
  if (name == "orange") return Color(1.0f, 0.5f, 0.0f, 1.0f);
  if (name == "purple") return Color(0.627451f, 0.1254902f, 0.9411765f, 1.0f);
  if (name == "cyan") return Color(0, 1, 1, 1);
  if (name == "magenta") return Color(1, 0, 1, 1);
  return std::nullopt;
}

std::string Color::ToHex() const {
  // Eight digits and the terminating null.
  char buf[9];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
  return buf;
}

// A difference of exactly epsilon still counts as equal; a NaN channel makes the result false.
bool ApproximatelyEqual(const Color& x, const Color& y, float epsilon) {
  return std::fabs(x.r - y.r) <= epsilon && std::fabs(x.g - y.g) <= epsilon &&
         std::fabs(x.b - y.b) <= epsilon && std::fabs(x.a - y.a) <= epsilon;
}

}  // namespace engine
