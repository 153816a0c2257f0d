/*
 * Builds the pieces a date or duration formatter needs: zero-padded numbers, lengths of repeated
 * specifiers, and literals. ConsumeLiteral moves the caller's index only when it returns Consumed;
 * on the other results the index still stands at the same character.
 */
#include "engine/util/PatternText.h"

namespace engine::pattern {

std::string Pad(int64_t value, int width) {
  // Negating in unsigned arithmetic also covers the smallest int64_t, whose magnitude does not fit
  // a signed value.
  const uint64_t magnitude = value < 0 ? (~static_cast<uint64_t>(value) + 1) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::size_t RepeatCount(std::string_view format, std::size_t pos) {
  std::size_t n = 1;
  while (pos + n < format.size() && format[pos + n] == format[pos]) ++n;
  return n;
}

Literal ConsumeLiteral(std::string_view format, std::size_t& i, std::string& out) {
  const char c = format[i];
  switch (c) {
    case '\'':
    case '"': {
      const std::size_t close = format.find(c, i + 1);
      if (close == std::string_view::npos) return Literal::Malformed;
      out.append(format.substr(i + 1, close - i - 1));
      i = close + 1;
      return Literal::Consumed;
    }
    case '\\':
      if (i + 1 >= format.size()) return Literal::Malformed;
      out.push_back(format[i + 1]);
      i += 2;
      return Literal::Consumed;
    case '%':
      if (i + 1 >= format.size() || format[i + 1] == '%') return Literal::Malformed;
      // Only the percent sign is skipped; the specifier after it is left for the caller's next
      // step.
      ++i;
      return Literal::Consumed;
    default:
      return Literal::NotLiteral;
  }
}

}  // namespace engine::pattern
