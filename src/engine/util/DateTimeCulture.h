#pragma once
// The culture-dependent parts of a date and time text: day and month names (full and
// abbreviated), the AM/PM designators and the '/' and ':' separators of a custom pattern.
// Invariant() is the culture DateTime::ToString(format) uses; ForLocale picks the device's culture
// by its language ("ko-KR", "ja_JP.UTF-8", "zh-CN"); a language without its own table answers the
// invariant culture.
//
//   auto ko = engine::DateTimeCulture::ForLocale("ko-KR");
//   engine::DateTime(2026, 3, 9).ToString("yyyy/MM/dd dddd", ko)  -> "2026-03-09 월요일"

#include <array>
#include <string>
#include <string_view>

namespace engine {

struct DateTimeCulture {
  std::array<std::string_view, 7> dayNames;  // Sunday first
  std::array<std::string_view, 7> abbreviatedDayNames;
  std::array<std::string_view, 12> monthNames;
  std::array<std::string_view, 12> abbreviatedMonthNames;
  std::string_view amDesignator;
  std::string_view pmDesignator;
  std::string_view dateSeparator;
  std::string_view timeSeparator;

  static const DateTimeCulture& Invariant();
  static const DateTimeCulture& ForLocale(std::string_view locale);
};

}  // namespace engine
