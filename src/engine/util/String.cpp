/*
 * Compares, searches, trims, splits and converts UTF-8 text held in plain byte strings. The
 * ignore-case, replace and split searches work on bytes, while trimming, text order and character
 * counts walk code points through DecodeUtf8. That decoder moves its position forward by at least
 * one byte on each call, so the loops built on it end; it reads the byte at the position first, so
 * callers must check that the position lies inside the text.
 */
#include "engine/util/String.h"

#include <algorithm>

namespace engine::str {

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLowerAscii(c);
  return out;
}

std::string ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToUpperAscii(c);
  return out;
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Comparing as unsigned char puts bytes of 0x80 and above after ASCII whether or not plain
    // char is signed. Folding to capitals also fixes where the signs between 'Z' and 'a' go: '_'
    // sorts after every letter.
    const auto ca = static_cast<unsigned char>(ToUpperAscii(a[i]));
    const auto cb = static_cast<unsigned char>(ToUpperAscii(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace {

// A character's place in the text order with case set aside: its class, then its own rank.
uint64_t PrimaryWeight(char32_t c) {
  // The class sits in the upper 32 bits and the rank in the lower, so a plain integer comparison
  // settles the class first. Letters are ranked by their small form, which gives 'A' and 'a' the
  // same weight.
  if (c < 0x80) {
    const auto ascii = static_cast<char>(c);
    const char lower = ToLowerAscii(ascii);
    if (lower >= 'a' && lower <= 'z') return (3ull << 32) | static_cast<uint64_t>(lower);
    if (ascii >= '0' && ascii <= '9') return (2ull << 32) | static_cast<uint64_t>(ascii);
    if (ascii == ' ' || (ascii >= '\t' && ascii <= '\r')) return (0ull << 32) | static_cast<uint64_t>(ascii);
    return (1ull << 32) | static_cast<uint64_t>(ascii);
  }
  return (4ull << 32) | static_cast<uint64_t>(c);
}

bool IsUpperAscii(char32_t c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

int CompareText(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  int caseOrder = 0;  // the first difference of case alone: small before capital
  while (i < a.size() && j < b.size()) {
    const char32_t ca = DecodeUtf8(a, i);
    const char32_t cb = DecodeUtf8(b, j);
    const uint64_t wa = PrimaryWeight(ca);
    const uint64_t wb = PrimaryWeight(cb);
    // A difference of weight ends the comparison at once and outranks any case difference seen
    // earlier: "A1" comes before "a2".
    if (wa != wb) return wa < wb ? -1 : 1;
    // Equal weights with different code points can only be the two cases of one ASCII letter. Only
    // the first such pair is remembered, since a later weight or length may still decide.
    if (caseOrder == 0 && ca != cb) caseOrder = IsUpperAscii(ca) && !IsUpperAscii(cb) ? 1 : -1;
  }
  // When one text runs out first it comes first, again ahead of case: "A" sorts before "ab".
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  if (caseOrder != 0) return caseOrder;
  // Reached when the decoded texts are the same. The bytes can still differ, because different
  // malformed bytes all decode to U+FFFD.
  const int bytes = a.compare(b);
  return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // ASCII folding never changes the byte length, so unequal sizes settle the answer without a
  // scan.
  return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::string WordsOfName(std::string_view name) {
  std::string words;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '_') {
      // Runs of underscores give one space and leading ones give none: "_Find__Item_" becomes
      // "Find Item" once the trailing space is dropped below.
      if (!words.empty() && words.back() != ' ') words.push_back(' ');
      continue;
    }
    // Only a small letter before the capital starts a new word, so "HPBar" stays whole, and a
    // capital after an underscore gets no second space.
    if (i > 0 && c >= 'A' && c <= 'Z' && name[i - 1] >= 'a' && name[i - 1] <= 'z') words.push_back(' ');
    words.push_back(c);
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

std::size_t FindIgnoreCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (from > text.size()) return npos;
  // The check of `from` comes first, so an empty needle matches at the very end of the text but
  // not beyond it.
  if (needle.empty()) return from;
  if (needle.size() > text.size()) return npos;
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    if (EqualsIgnoreCase(text.substr(i, needle.size()), needle)) return i;
  }
  return npos;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view needle) {
  return FindIgnoreCase(text, needle) != npos;
}

bool Contains(std::string_view text, std::string_view needle) { return text.find(needle) != npos; }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` would match at the same position again and again, and the loop would not end.
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = text.find(from, pos);
    if (hit == npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    // The search goes on after the replaced bytes and never looks into `to`: "aaa" with "aa"
    // replaced by "a" gives "aa".
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

namespace {

bool IsWhiteSpace(char32_t c) {
  switch (c) {
    case U'\t': case U'\n': case U'\v': case U'\f': case U'\r': case U' ':
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      // U+2000 to U+200A are the spaces of various widths; the zero width space U+200B is not
      // counted.
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Start of the code point that ends at byte `end` (exclusive).
std::size_t PreviousCodePointStart(std::string_view text, std::size_t end) {
  // `end` must be above 0. The walk back passes at most three continuation bytes, because a UTF-8
  // sequence has at most four bytes.
  std::size_t start = end - 1;
  int continuation = 0;
  while (start > 0 && continuation < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
    --start;
    ++continuation;
  }
  std::size_t probe = start;
  DecodeUtf8(text, probe);
  // The sequence counts only if decoding it ends exactly at `end`. For 'a' followed by a stray
  // 0x80 the walk reaches 'a', decoding stops one byte short, and the stray byte is taken alone.
  return probe == end ? start : end - 1;  // a malformed tail is taken byte by byte
}

}  // namespace

std::string_view TrimStartView(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    // Malformed bytes decode to U+FFFD, which is not white space, so trimming stops at them.
    if (!IsWhiteSpace(DecodeUtf8(text, next))) break;
    pos = next;
  }
  return text.substr(pos);
}

std::string_view TrimEndView(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    const std::size_t start = PreviousCodePointStart(text, end);
    std::size_t probe = start;
    if (!IsWhiteSpace(DecodeUtf8(text, probe))) break;
    end = start;
  }
  return text.substr(0, end);
}

std::string_view TrimView(std::string_view text) { return TrimEndView(TrimStartView(text)); }

bool IsNullOrWhiteSpace(std::string_view text) { return TrimStartView(text).empty(); }

namespace {

void AddPart(std::vector<std::string>& out, std::string_view part, SplitOptions options) {
  const auto bits = static_cast<uint8_t>(options);
  // Trimming comes before the empty check, so "a, ,b" split at commas with both options gives just
  // "a" and "b".
  if (bits & static_cast<uint8_t>(SplitOptions::TrimEntries)) part = TrimView(part);
  if ((bits & static_cast<uint8_t>(SplitOptions::RemoveEmpty)) && part.empty()) return;
  out.emplace_back(part);
}

}  // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options) {
  std::vector<std::string> out;
  if (separator.empty()) {
    AddPart(out, text, options);
    return out;
  }
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = text.find(separator, pos);
    if (hit == npos) break;
    AddPart(out, text.substr(pos, hit - pos), options);
    pos = hit + separator.size();
  }
  // The rest after the last separator is a part too, so without RemoveEmpty n separators give n +
  // 1 parts and an empty text gives one empty part.
  AddPart(out, text.substr(pos), options);
  return out;
}

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options) {
  return Split(text, std::string_view(&separator, 1), options);
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out.append(separator);
    out.append(parts[i]);
  }
  return out;
}

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) { length = 2; cp = b0 & 0x1F; minimum = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { length = 3; cp = b0 & 0x0F; minimum = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { length = 4; cp = b0 & 0x07; minimum = 0x10000; }
  // Covers a stray continuation byte, a lead byte of no valid form, and a sequence cut off by the
  // end of the text, so the loop below stays within bounds.
  if (length == 0 || pos + static_cast<std::size_t>(length) > text.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: EA B0 80 goes from 0xA to 0x2B0 to 0xAC00.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Rejects forms longer than needed, such as C0 80 for zero, values past the Unicode range, and
  // surrogates.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += static_cast<std::size_t>(length);
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // The replacement happens before the length is chosen, so an invalid value is written as the
  // three bytes of U+FFFD.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) DecodeUtf8(text, pos);
  return count;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t count = 0;
  // The loop header has no step because DecodeUtf8 moves `pos`.
  for (std::size_t pos = 0; pos < text.size();) count += DecodeUtf8(text, pos) > 0xFFFF ? 2 : 1;
  return count;
}

std::size_t Utf8ByteOffset(std::string_view text, std::size_t characters) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < characters && pos < text.size(); ++i) DecodeUtf8(text, pos);
  return pos;
}

std::string Utf8Truncate(std::string_view text, std::size_t characters) {
  return std::string(text.substr(0, Utf8ByteOffset(text, characters)));
}

std::string Utf8Substring(std::string_view text, std::size_t start, std::size_t count) {
  // A start past the end gives the text's size, which substr accepts, so the result is empty.
  const std::size_t begin = Utf8ByteOffset(text, start);
  const std::string_view rest = text.substr(begin);
  return count == npos ? std::string(rest) : std::string(rest.substr(0, Utf8ByteOffset(rest, count)));
}

}  // namespace engine::str
