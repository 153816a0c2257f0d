#pragma once
// Shared pieces of the date and duration format patterns (internal to engine/util).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::pattern {

// Decimal digits of `value`, left-padded with zeros to `width` (a minus sign stays in front).
std::string Pad(int64_t value, int width);

// Length of the run of the character at `pos`.
std::size_t RepeatCount(std::string_view format, std::size_t pos);

enum class Literal { NotLiteral, Consumed, Malformed };

// Handles quoted text ('..' or ".."), a backslash escape and the '%' single-specifier prefix at
// format[i]: appends the literal text to `out` and advances `i`.
Literal ConsumeLiteral(std::string_view format, std::size_t& i, std::string& out);

}  // namespace engine::pattern
