#pragma once
// The Ark record's times and the Ark's rounding, in one place:
//  - every time the Ark record keeps is the packed 64-bit date-time (ticks in the low 62 bits,
//    kind in the top two, 0 unset): PackArkTime / UnpackArkTime;
//  - a season text ("2026-01-09T00:00:00Z", an offset honoured, no zone = device-local time)
//    read as a UTC instant: ParseArkDateTime;
//  - "nearest" on 32-bit floats, halves to the even neighbour: ArkNearest.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/util/DateTime.h"
#include "engine/util/Saturate.h"

namespace game {

inline int64_t PackArkTime(const engine::DateTime& time) { return time.ToBinary(); }

// None for 0 (unset) and for a value that is no packed date-time.
inline std::optional<engine::DateTime> UnpackArkTime(int64_t packed) {
  if (packed == 0) return std::nullopt;
  return engine::DateTime::TryFromBinary(packed);
}

// A UTC instant as UTC, a local one converted, an unspecified one taken as UTC.
inline engine::DateTime NormalizeToUtc(const engine::DateTime& time) {
  switch (time.Kind()) {
    case engine::DateTimeKind::Utc:
      return time;
    case engine::DateTimeKind::Local:
      return time.ToUniversalTime();
    default:
      return engine::DateTime::SpecifyKind(time, engine::DateTimeKind::Utc);
  }
}

// The instant of a date-time text in UTC; none for an empty or unreadable text.
inline std::optional<engine::DateTime> ParseArkDateTime(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::optional<engine::DateTime> parsed = engine::DateTime::TryParseIso(text);
  if (!parsed) return std::nullopt;
  if (parsed->Kind() == engine::DateTimeKind::Utc) return parsed;
  // No zone: the device's local time.
  return engine::DateTime::SpecifyKind(*parsed, engine::DateTimeKind::Local).ToUniversalTime();
}

inline int32_t ArkNearest(float value) { return engine::SaturateFloatToInt32(std::nearbyint(value)); }

}  // namespace game
