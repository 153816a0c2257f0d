#pragma once
// Text helpers the game relies on.
//
// Ignore-case operations are ordinal: bytes are compared after folding ASCII letters, so they
// never depend on a locale. Bytes outside ASCII (Korean text, other UTF-8 sequences) compare
// as they are. The UTF-8 helpers count code points ("characters"); a byte that is not part of
// a valid sequence counts as one character, so malformed input never throws.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::str {

inline constexpr std::size_t npos = std::string_view::npos;

constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

// <0, 0, >0 like strcmp, after ASCII case folding.
int CompareIgnoreCase(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
// Byte offset of the first match at or after `from`, or npos. An empty needle matches at `from`.
std::size_t FindIgnoreCase(std::string_view text, std::string_view needle, std::size_t from = 0);
bool ContainsIgnoreCase(std::string_view text, std::string_view needle);

// The default text order of a reader's locale, as a sorted list shows names (not byte order):
// compared first by characters with case set aside, where white space and punctuation come
// before digits, digits before letters, and letters before other characters (those in code-point
// order, which keeps Hangul syllables in dictionary order); then, at the first difference of case
// alone, a small letter before its capital; bytes decide only between texts equal so far.
// "item_2" < "item10" < "Item10" < "itemA"; <0, 0, >0 like strcmp.
int CompareText(std::string_view a, std::string_view b);

// Case-sensitive conveniences.
bool Contains(std::string_view text, std::string_view needle);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// A name of the code read as words: a space before each capital that follows a small letter,
// and for each underscore ("FindGoldenZergling" -> "Find Golden Zergling").
std::string WordsOfName(std::string_view name);

// Trimming removes white space as the game's runtime defines it: ASCII white space plus the
// Unicode space characters (no-break space, ideographic space, line/paragraph separators, ...).
std::string_view TrimView(std::string_view text);
std::string_view TrimStartView(std::string_view text);
std::string_view TrimEndView(std::string_view text);
inline std::string Trim(std::string_view text) { return std::string(TrimView(text)); }
inline std::string TrimStart(std::string_view text) { return std::string(TrimStartView(text)); }
inline std::string TrimEnd(std::string_view text) { return std::string(TrimEndView(text)); }
bool IsNullOrWhiteSpace(std::string_view text);

enum class SplitOptions : uint8_t { None = 0, RemoveEmpty = 1, TrimEntries = 2, TrimAndRemoveEmpty = 3 };

// Splits on every occurrence of `separator` (an empty separator yields the whole text).
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               SplitOptions options = SplitOptions::None);
std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options = SplitOptions::None);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

// Number of code points.
std::size_t Utf8Length(std::string_view text);
// Number of UTF-16 code units the text would take (characters above U+FFFF count twice), the
// length the game's original string type reports.
std::size_t Utf16Length(std::string_view text);
// Byte length of the first `characters` code points (the whole text when shorter).
std::size_t Utf8ByteOffset(std::string_view text, std::size_t characters);
// The first `characters` code points; never splits a multi-byte sequence.
std::string Utf8Truncate(std::string_view text, std::size_t characters);
// `count` code points starting at code point `start` (clamped to the text).
std::string Utf8Substring(std::string_view text, std::size_t start, std::size_t count = npos);
// Appends the UTF-8 form of a code point (invalid code points become U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);
// Decodes the code point at `pos` and advances `pos`; malformed bytes give U+FFFD and advance one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace engine::str
