/*
 * Holds four constant tables of day and month names, AM/PM texts and separators, and picks one by
 * the language at the start of a locale name. ForLocale tries the languages in turn through
 * HasLanguage and falls back to the invariant table, so an empty or unknown locale still gets an
 * answer. Callers receive references to shared namespace-scope constants and own nothing.
 */
#include "engine/util/DateTimeCulture.h"

namespace engine {

namespace {

const DateTimeCulture kInvariant{
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
     "December"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    "AM",
    "PM",
    "/",
    ":"};

const DateTimeCulture kKorean{
    {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"},
    {"일", "월", "화", "수", "목", "금", "토"},
    {"1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월", "12월"},
    {"1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월", "12월"},
    "오전",
    "오후",
    "-",
    ":"};

const DateTimeCulture kJapanese{
    {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"},
    {"日", "月", "火", "水", "木", "金", "土"},
    {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"},
    {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"},
    "午前",
    "午後",
    "/",
    ":"};

const DateTimeCulture kChinese{
    {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"},
    {"周日", "周一", "周二", "周三", "周四", "周五", "周六"},
    {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"},
    {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"},
    "上午",
    "下午",
    "/",
    ":"};

// Folds only `locale` to lower case, so `language` must already be lower case.
bool HasLanguage(std::string_view locale, std::string_view language) {
  if (locale.size() < language.size()) return false;
  for (std::size_t i = 0; i < language.size(); ++i) {
    char c = locale[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != language[i]) return false;
  }
  // A match must end the text or stop at a separator: "KO_kr" is "ko", but "kok-IN" is not. The
  // size test comes first because, with equal sizes, locale[language.size()] would lie past the
  // end.
  return locale.size() == language.size() || locale[language.size()] == '-' || locale[language.size()] == '_' ||
         locale[language.size()] == '.';
}

}  // namespace

const DateTimeCulture& DateTimeCulture::Invariant() { return kInvariant; }

const DateTimeCulture& DateTimeCulture::ForLocale(std::string_view locale) {
  if (HasLanguage(locale, "ko")) return kKorean;
  if (HasLanguage(locale, "ja")) return kJapanese;
  if (HasLanguage(locale, "zh")) return kChinese;
  return kInvariant;
}

}  // namespace engine
