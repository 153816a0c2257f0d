/*
 * Turns typed arguments into text, either one value with one format or a composite string with
 * "{index,width:format}" items. Composite parses the items and hands each argument to FormatOne,
 * which answers texts, booleans and enumeration names itself and sends numbers to FormatNumber.
 * There a number becomes a Decimal, a string of decimal digits with an exponent, so that rounding,
 * scaling and grouping work on digits instead of binary floating point. A letter with optional
 * digits selects a standard format, and other non-empty formats are rendered as custom patterns.
 * Errors travel back as an empty optional plus a Failure, which the public functions copy to a
 * FormatError or throw.
 */
#include "engine/util/Format.h"

#include "engine/util/String.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Limits that keep a hostile format from asking for gigabytes of padding.
constexpr int kMaxPrecision = 1000;
// This limit and the next are exclusive: the largest accepted width is 99999. kMaxPrecision is
// inclusive, so "F1000" still formats.
constexpr long kMaxWidth = 100000;
constexpr long kMaxIndex = 1000000;

constexpr std::string_view kPermille = "\xE2\x80\xB0";  // U+2030

// Carries an error out of the helpers. The value formatters set only `message`; Composite adds
// `position`, a byte offset into the format string.
struct Failure {
  std::string message;
  std::size_t position = 0;
};

// A decimal value: 0.d1 d2 d3 ... × 10^exponent. `digits` holds no leading or trailing zeros;
// an empty `digits` is zero.
struct Decimal {
  // May stay true for a zero, as with -0.0, so code that prints a sign has to test IsZero too.
  bool negative = false;
  std::string digits;
  int exponent = 0;

  bool IsZero() const { return digits.empty(); }
};

// Restores the form described at Decimal after digits change. A dropped leading zero lowers the
// exponent, since the first digit's place moves, while a dropped trailing zero leaves it alone:
// "0050" with exponent 3 becomes "5" with exponent 1, still 5. Zero always ends with exponent 0.
void Normalize(Decimal& d) {
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  d.exponent -= static_cast<int>(lead);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exponent = 0;
}

// The exponent is the digit count before trailing zeros are stripped, so 1500 becomes "15" with
// exponent 4, which is 0.15 × 10^4.
Decimal FromUnsigned(uint64_t magnitude, bool negative) {
  Decimal d;
  d.negative = negative;
  d.digits = std::to_string(magnitude);
  d.exponent = static_cast<int>(d.digits.size());
  Normalize(d);
  return d;
}

// Uses the shortest scientific text that reads back as the same value. The value must be finite,
// since "inf" and "nan" have no mantissa and exponent to split; ToNumber filters them out first.
Decimal FromFloating(double value, bool isFloat) {
  std::array<char, 64> buf{};
  // Narrowing back to float matters: 0.1f gives the single digit "1", whereas the same value
  // converted as a double would bring a long tail of digits.
  const auto result = isFloat ? std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<float>(value),
                                              std::chars_format::scientific)
                              : std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
  std::string_view text(buf.data(), static_cast<std::size_t>(result.ptr - buf.data()));
  Decimal d;
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  std::string_view mantissa = text.substr(0, e);
  int exp10 = 0;
  std::string_view expText = text.substr(e + 1);
  // from_chars does not accept a leading '+', so it has to go before the exponent is parsed.
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exp10);
  for (char c : mantissa) {
    if (c != '.') d.digits.push_back(c);
  }
  // Scientific text has one digit before the point and Decimal has none, hence the extra 1: 0.05
  // is "5e-02", which becomes "5" with exponent -1.
  d.exponent = exp10 + 1;
  Normalize(d);
  return d;
}

// Keeps `keep` significant digits, rounding half away from zero.
void RoundAt(Decimal& d, int keep) {
  if (d.IsZero()) return;
  // The rounding place lies above the first digit's neighbour, so the value is less than half a
  // unit and becomes zero: 0.05 to no decimals has keep -1.
  if (keep < 0) {
    d.digits.clear();
    d.exponent = 0;
    return;
  }
  if (static_cast<std::size_t>(keep) >= d.digits.size()) return;
  // Only the first dropped digit decides. With keep 0 this is the leading digit itself, so 0.6 to
  // no decimals rounds up to 1 through the insert below.
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // The carry ran through every kept digit, so the number gains a place: 9.96 to one decimal
    // goes from "99" to "00", then "100" with exponent 2, which Normalize reduces to "1", meaning
    // 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.exponent += 1;
    } else {
      d.digits[static_cast<std::size_t>(i)] += 1;
    }
  }
  Normalize(d);
}

// The exponent counts the digits before the point, so adding the decimals gives the significant
// digits to keep: 2.675 is "2675" with exponent 1, and two decimals keep three digits, giving
// 2.68.
void RoundToDecimals(Decimal& d, int decimals) { RoundAt(d, d.exponent + decimals); }

// Returns an empty string for values below 1, so a caller that wants "0" must supply it. Otherwise
// it cuts or zero-fills to `exponent` digits: "15" with exponent 4 gives "1500".
std::string IntegerDigits(const Decimal& d) {
  if (d.IsZero() || d.exponent <= 0) return {};
  std::string out = d.digits.substr(0, std::min(d.digits.size(), static_cast<std::size_t>(d.exponent)));
  out.resize(static_cast<std::size_t>(d.exponent), '0');
  return out;
}

// Cuts without rounding, so the value must be rounded beforehand. A position before the first
// stored digit or after the last reads as '0': 0.05 ("5", exponent -1) with count 2 gives "05".
std::string FractionDigits(const Decimal& d, int count) {
  std::string out;
  out.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int k = 0; k < count; ++k) {
    const long idx = static_cast<long>(d.exponent) + k;
    out.push_back(idx >= 0 && static_cast<std::size_t>(idx) < d.digits.size() ? d.digits[static_cast<std::size_t>(idx)] : '0');
  }
  return out;
}

// Expects digits only; a sign would be counted as a digit and shift the commas.
std::string Group(const std::string& integer) {
  std::string out;
  const std::size_t n = integer.size();
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(integer[i]);
    const std::size_t fromRight = n - 1 - i;
    if (fromRight > 0 && fromRight % 3 == 0) out.push_back(',');
  }
  return out;
}

// "F"/"N" body without sign.
std::string FixedBody(Decimal d, int decimals, bool grouping) {
  // Rounding comes before the split so that a carry reaches the integer part: 9.996 with two
  // decimals gives "10.00".
  RoundToDecimals(d, decimals);
  std::string integer = IntegerDigits(d);
  if (integer.empty()) integer = "0";
  std::string out = grouping ? Group(integer) : integer;
  if (decimals > 0) {
    out.push_back('.');
    out += FractionDigits(d, decimals);
  }
  return out;
}

// The minimum applies to the digits without the sign: exponent 5 with minDigits 3 and alwaysSign
// gives "+005". A longer exponent is never cut.
std::string ExponentText(int exponent, int minDigits, bool alwaysSign) {
  std::string out;
  if (exponent < 0) out.push_back('-');
  else if (alwaysSign) out.push_back('+');
  std::string digits = std::to_string(exponent < 0 ? -static_cast<long>(exponent) : exponent);
  if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
  return out + digits;
}

// A numeric argument in the one form the number formatters share. When isNaN or isInfinity is set,
// `value` has no digits and looks like zero, so those flags must be tested first, as FormatNumber
// does.
struct Number {
  Decimal value;
  bool isInteger = false;
  bool isFloat = false;  // single precision
  bool isNaN = false;
  bool isInfinity = false;
  // For integers: the raw two's-complement bits and width (hex formats).
  uint64_t raw = 0;
  int bits = 32;
};

Number ToNumber(const FormatArg& arg) {
  Number n;
  switch (arg.GetKind()) {
    case FormatArg::Kind::Signed:
    case FormatArg::Kind::Enum: {
      const int64_t v = arg.Signed();
      n.isInteger = true;
      n.bits = arg.Bits();
      n.raw = static_cast<uint64_t>(v);
      // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude 2^63
      // does not fit a signed 64-bit integer.
      const uint64_t magnitude = v < 0 ? (~static_cast<uint64_t>(v) + 1) : static_cast<uint64_t>(v);
      n.value = FromUnsigned(magnitude, v < 0);
      break;
    }
    case FormatArg::Kind::Unsigned:
      n.isInteger = true;
      n.bits = arg.Bits();
      n.raw = arg.Unsigned();
      n.value = FromUnsigned(arg.Unsigned(), false);
      break;
    case FormatArg::Kind::Float:
    case FormatArg::Kind::Double: {
      const double v = arg.Floating();
      n.isFloat = arg.GetKind() == FormatArg::Kind::Float;
      if (std::isnan(v)) {
        n.isNaN = true;
      } else if (std::isinf(v)) {
        n.isInfinity = true;
        n.value.negative = v < 0;
      } else {
        n.value = FromFloating(v, n.isFloat);
      }
      break;
    }
    default:
      break;
  }
  return n;
}

// Takes the value after rounding, so that -0.001 with two decimals prints "0.00" and not "-0.00".
std::string Signed(const Decimal& rounded, std::string body) {
  return (rounded.negative && !rounded.IsZero()) ? "-" + body : body;
}

// General form ("G", "R" and the default of floats).
std::string General(const Number& n, int precision, bool lowerE) {
  Decimal d = n.value;
  int maxDigits = 0;
  // A precision of 0 counts as none, so "G0" behaves like "G".
  if (precision > 0) {
    RoundAt(d, precision);
    maxDigits = precision;
  } else if (n.isInteger) {
    maxDigits = std::max(1, static_cast<int>(d.digits.size()));
    // The limit is at least the full length of the integer, so an integer without a precision is
    // never written with an exponent.
    maxDigits = std::max(maxDigits, d.exponent);
  } else {
    // The limit grows with the digits the value really has, so a float with nine significant
    // digits is not pushed into scientific form merely for exceeding 7. A double of 1e15 has
    // exponent 16, above 15, and prints "1E+15".
    maxDigits = std::max(static_cast<int>(d.digits.size()), n.isFloat ? 7 : 15);
  }
  if (d.IsZero()) return "0";
  int digPos = d.exponent;
  bool scientific = false;
  // The lower bound keeps 0.0001 (exponent -3) in plain form, while 0.00001 (exponent -4) becomes
  // "1E-05". Setting digPos to 1 puts a single digit before the point.
  if (digPos > maxDigits || digPos < -3) {
    scientific = true;
    digPos = 1;
  }
  std::string out;
  std::size_t i = 0;
  if (digPos > 0) {
    while (digPos > 0) {
      out.push_back(i < d.digits.size() ? d.digits[i++] : '0');
      --digPos;
    }
  } else {
    out.push_back('0');
  }
  // The point is written only when digits remain or zeros must follow it, so whole values get no
  // trailing point. In the branch for values below 1, digPos is the negated count of zeros after
  // the point.
  if (i < d.digits.size() || digPos < 0) {
    out.push_back('.');
    while (digPos < 0) {
      out.push_back('0');
      ++digPos;
    }
    out.append(d.digits, i, std::string::npos);
  }
  if (scientific) {
    out.push_back(lowerE ? 'e' : 'E');
    out += ExponentText(d.exponent - 1, 2, true);
  }
  return Signed(d, out);
}

// One digit stands before the point, so precision + 1 digits are kept: 1234.5 with precision 2
// gives "1.23E+003". Missing digits are filled with zeros, and zero is given exponent 0.
std::string Scientific(const Number& n, int precision, bool lowerE) {
  Decimal d = n.value;
  RoundAt(d, precision + 1);
  std::string out;
  out.push_back(d.IsZero() ? '0' : d.digits[0]);
  if (precision > 0) {
    out.push_back('.');
    for (int k = 1; k <= precision; ++k) {
      out.push_back(static_cast<std::size_t>(k) < d.digits.size() ? d.digits[static_cast<std::size_t>(k)] : '0');
    }
  }
  out.push_back(lowerE ? 'e' : 'E');
  out += ExponentText(d.IsZero() ? 0 : d.exponent - 1, 3, true);
  return Signed(d, out);
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Standard format "Xnn": a letter with up to a few digits. Returns false for a custom format.
bool ParseStandard(std::string_view format, char& letter, int& precision, bool& tooLarge) {
  tooLarge = false;
  if (format.empty() || !IsLetter(format[0])) return false;
  for (std::size_t i = 1; i < format.size(); ++i) {
    if (!IsDigit(format[i])) return false;
  }
  letter = format[0];
  // -1 means that no precision was written, which lets each format choose its own default.
  precision = -1;
  if (format.size() > 1) {
    // At most nine digits are accumulated below, which fits even a 32-bit long; longer texts are
    // reported as too large without being computed.
    if (format.size() > 10) {
      tooLarge = true;
      return true;
    }
    long value = 0;
    for (std::size_t i = 1; i < format.size(); ++i) value = value * 10 + (format[i] - '0');
    if (value > kMaxPrecision) tooLarge = true;
    precision = static_cast<int>(std::min<long>(value, kMaxPrecision));
  }
  return true;
}

// Formats that need an integer leave the switch with `break` for other numbers and so share the
// failure at the end with unknown letters.
std::optional<std::string> FormatStandard(const Number& n, char letter, int precision, Failure& failure) {
  const char upper = static_cast<char>(letter >= 'a' ? letter - 'a' + 'A' : letter);
  const bool lower = letter >= 'a';
  switch (upper) {
    case 'D': {
      if (!n.isInteger) break;
      std::string digits = n.value.IsZero() ? "0" : IntegerDigits(n.value);
      // The precision counts digits and not the sign, so -5 with "D3" gives "-005".
      if (precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
      return Signed(n.value, digits);
    }
    case 'X': {
      if (!n.isInteger) break;
      uint64_t bits = n.raw;
      // Sign extension fills the upper bits of a narrow negative value, so they are masked off: -1
      // with 8 bits prints "FF". The test for 64 is needed because shifting a 64-bit value by 64
      // is undefined.
      if (n.bits < 64) bits &= (uint64_t{1} << n.bits) - 1;
      std::array<char, 32> buf{};
      const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), bits, 16);
      std::string digits(buf.data(), res.ptr);
      if (!lower) {
        for (char& c : digits) c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
      }
      if (precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
      return digits;
    }
    case 'F':
    case 'N': {
      const int decimals = precision < 0 ? 2 : precision;
      Decimal rounded = n.value;
      RoundToDecimals(rounded, decimals);
      // The rounded copy only decides the sign. FixedBody receives the unrounded value and rounds
      // it once itself.
      return Signed(rounded, FixedBody(n.value, decimals, upper == 'N'));
    }
    case 'P': {
      const int decimals = precision < 0 ? 2 : precision;
      Decimal scaled = n.value;
      // Moving the exponent by 2 multiplies by 100 without any binary error: 0.1234 prints "12.34
      // %". Zero is skipped because its exponent must stay 0.
      if (!scaled.IsZero()) scaled.exponent += 2;
      Decimal rounded = scaled;
      RoundToDecimals(rounded, decimals);
      return Signed(rounded, FixedBody(scaled, decimals, true) + " %");
    }
    case 'C': {
      const int decimals = precision < 0 ? 2 : precision;
      Decimal rounded = n.value;
      RoundToDecimals(rounded, decimals);
      const std::string body = "\xC2\xA4" + FixedBody(n.value, decimals, true);
      // Negative amounts are put in parentheses instead of getting a minus, so -1234 gives
      // "(¤1,234.00)".
      return (rounded.negative && !rounded.IsZero()) ? "(" + body + ")" : body;
    }
    case 'E':
      return Scientific(n, precision < 0 ? 6 : precision, lower);
    case 'G':
      return General(n, precision, lower);
    case 'R':
      return General(n, -1, lower);
    default:
      break;
  }
  failure.message = "Format specifier was invalid.";
  return std::nullopt;
}

// ---- custom numeric formats ----

std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

// One element of a custom format section.
struct Token {
  enum class Kind : uint8_t { Digit, Point, Comma, Literal, Exponent, Percent, Permille };
  Kind kind = Kind::Literal;
  char symbol = 0;           // '0' or '#' for digits, 'E' or 'e' for the exponent
  std::string_view text;     // literal text
  int minDigits = 1;         // exponent digits
  bool alwaysSign = false;   // exponent written with '+'
};

// Exponent part "E+00" at `pos`: returns its length (0 when 'E' is a literal).
std::size_t ExponentLength(std::string_view s, std::size_t pos, Token& token) {
  std::size_t i = pos + 1;
  bool sign = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    sign = s[i] == '+';
    ++i;
  }
  const std::size_t zerosStart = i;
  while (i < s.size() && s[i] == '0') ++i;
  if (i == zerosStart) return 0;
  token.minDigits = static_cast<int>(i - zerosStart);
  token.alwaysSign = sign;
  return i - pos;
}

// Breaks one section into elements whose `text` points into the section, so the section must
// outlive them. Ordinary characters are taken byte by byte; multi-byte UTF-8 text survives because
// its literals are written out in the same order.
std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  bool exponentSeen = false;
  auto literal = [&](std::string_view text) {
    Token t;
    t.text = text;
    tokens.push_back(t);
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    Token t;
    switch (c) {
      case '0':
      case '#':
        t.kind = Token::Kind::Digit;
        t.symbol = c;
        tokens.push_back(t);
        break;
      case '.':
        t.kind = Token::Kind::Point;
        tokens.push_back(t);
        break;
      case ',':
        t.kind = Token::Kind::Comma;
        tokens.push_back(t);
        break;
      case '%':
        t.kind = Token::Kind::Percent;
        t.text = s.substr(i, 1);
        tokens.push_back(t);
        break;
      case '\\':
        // The escaped character is taken as a literal whatever it is, and a backslash at the very
        // end produces nothing.
        if (i + 1 < s.size()) literal(s.substr(++i, 1));
        break;
      case '\'':
      case '"': {
        const std::size_t close = s.find(c, i + 1);
        // A quote that is never closed runs to the end of the section. Setting i to `end` makes
        // the loop step over the closing quote.
        const std::size_t end = close == std::string_view::npos ? s.size() : close;
        literal(s.substr(i + 1, end - i - 1));
        i = end;
        break;
      }
      case 'E':
      case 'e': {
        // Only the first exponent counts; a later "E+0" yields a literal 'E', and its remaining
        // characters are read as usual.
        const std::size_t len = exponentSeen ? 0 : ExponentLength(s, i, t);
        if (len) {
          exponentSeen = true;
          t.kind = Token::Kind::Exponent;
          t.symbol = c;
          tokens.push_back(t);
          i += len - 1;
        } else {
          literal(s.substr(i, 1));
        }
        break;
      }
      default:
        if (s.compare(i, kPermille.size(), kPermille) == 0) {
          t.kind = Token::Kind::Permille;
          t.text = s.substr(i, kPermille.size());
          tokens.push_back(t);
          i += kPermille.size() - 1;
        } else {
          literal(s.substr(i, 1));
        }
        break;
    }
  }
  return tokens;
}

// What a section asks for as a whole. It has to be known before any output, because rounding and
// scaling depend on placeholders and signs that may come late in the pattern.
struct SectionLayout {
  int intPlaceholders = 0;
  int firstZeroInt = -1;  // index among integer placeholders of the first '0'
  int fracPlaceholders = 0;
  int lastZeroFrac = 0;   // count of fraction placeholders up to and including the last '0'
  bool grouping = false;
  int scaleThousands = 0;
  int percent = 0;
  int permille = 0;
  bool scientific = false;
};

// Collects the layout in one pass. A comma's meaning depends on what follows it, so thousandPos
// remembers how many integer placeholders came before the latest run of commas, and thousandCount
// how long that run is.
SectionLayout Analyze(const std::vector<Token>& tokens) {
  SectionLayout layout;
  bool afterPoint = false;
  int thousandPos = -1;
  int thousandCount = 0;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Token::Kind::Digit:
        if (afterPoint) {
          ++layout.fracPlaceholders;
          if (t.symbol == '0') layout.lastZeroFrac = layout.fracPlaceholders;
        } else {
          if (t.symbol == '0' && layout.firstZeroInt < 0) layout.firstZeroInt = layout.intPlaceholders;
          ++layout.intPlaceholders;
        }
        break;
      case Token::Kind::Point:
        afterPoint = true;
        break;
      case Token::Kind::Comma:
        // Commas between integer digits group; commas right before the point (or the end of the
        // integer digits) divide by 1000 each.
        if (layout.intPlaceholders > 0 && !afterPoint) {
          if (thousandPos >= 0) {
            if (thousandPos == layout.intPlaceholders) {
              ++thousandCount;
              break;
            }
            // A digit came after the earlier run, so that run was a grouping one, and a new run
            // starts here. "0,0," therefore both groups and divides by 1000.
            layout.grouping = true;
          }
          thousandPos = layout.intPlaceholders;
          thousandCount = 1;
        }
        break;
      case Token::Kind::Percent:
        ++layout.percent;
        break;
      case Token::Kind::Permille:
        ++layout.permille;
        break;
      case Token::Kind::Exponent:
        layout.scientific = true;
        break;
      case Token::Kind::Literal:
        break;
    }
  }
  if (thousandPos >= 0) {
    // No integer digit followed the last run, so it scales: "0,," has a run of two and divides by
    // 1,000,000. In "#,##0" three placeholders follow the comma, so it groups.
    if (thousandPos == layout.intPlaceholders) layout.scaleThousands = thousandCount;
    else layout.grouping = true;
  }
  // Without a '0' the minimum number of integer digits becomes 0, which is why "#" prints nothing
  // for zero.
  if (layout.firstZeroInt < 0) layout.firstZeroInt = layout.intPlaceholders;
  return layout;
}

struct CustomResult {
  std::string body;
  bool zero = false;
};

// Renders the magnitude only; FormatCustom adds the sign. The returned `zero` tells whether the
// scaled and rounded value vanished, which can happen for a nonzero input.
CustomResult RenderSection(std::string_view section, Decimal d) {
  const std::vector<Token> tokens = Tokenize(section);
  const SectionLayout layout = Analyze(tokens);
  d.negative = false;
  // Percent, per mille and scaling commas are plain exponent shifts, applied before rounding so
  // that the decimals count from the scaled value: 1234567 with "0,," becomes 1.234567 and prints
  // "1".
  if (!d.IsZero()) d.exponent += 2 * layout.percent + 3 * layout.permille - 3 * layout.scaleThousands;
  int exp10 = 0;
  if (layout.scientific) {
    if (!d.IsZero()) {
      // Shifts the value until it fills the integer placeholders and puts the difference in the
      // exponent: 1234 with "0.0E+0" becomes 1.234 and exp10 3, giving "1.2E+3".
      exp10 = d.exponent - layout.intPlaceholders;
      d.exponent = layout.intPlaceholders;
      RoundToDecimals(d, layout.fracPlaceholders);
      // Rounding can add an integer digit. 9.96 with "0.0E+0" rounds to 10, which is moved back to
      // 1 with exp10 raised to 1, giving "1.0E+1".
      if (!d.IsZero() && d.exponent > layout.intPlaceholders && layout.intPlaceholders > 0) {
        d.exponent -= 1;
        exp10 += 1;
      }
    }
  } else {
    RoundToDecimals(d, layout.fracPlaceholders);
  }

  std::string integer = IntegerDigits(d);
  // Placeholders from the first '0' onward are mandatory, including any '#' after it, so "#0#"
  // shows at least two digits.
  const int minInt = layout.intPlaceholders - layout.firstZeroInt;
  if (static_cast<int>(integer.size()) < minInt) integer.insert(0, static_cast<std::size_t>(minInt) - integer.size(), '0');
  std::string fraction = FractionDigits(d, layout.fracPlaceholders);
  while (static_cast<int>(fraction.size()) > layout.lastZeroFrac && fraction.back() == '0') fraction.pop_back();

  const int L = static_cast<int>(integer.size());
  const int n = layout.intPlaceholders;
  std::string out;
  // Commas are placed by distance from the right end of the whole number, so grouping stays
  // correct wherever literals interrupt the digits.
  auto emitInt = [&](int idx) {
    out.push_back(integer[static_cast<std::size_t>(idx)]);
    const int fromRight = L - 1 - idx;
    if (layout.grouping && fromRight > 0 && fromRight % 3 == 0) out.push_back(',');
  };
  // Integer digits beyond the placeholders go where the first placeholder (or the point) is.
  // A format without any digit placeholder shows no digits at all.
  bool leadingDone = layout.intPlaceholders == 0 && layout.fracPlaceholders == 0;
  auto emitLeading = [&]() {
    if (leadingDone) return;
    leadingDone = true;
    for (int idx = 0; idx < L - n; ++idx) emitInt(idx);
  };
  int intSeen = 0;
  int fracSeen = 0;
  bool afterPoint = false;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Token::Kind::Digit:
        if (afterPoint) {
          if (fracSeen < static_cast<int>(fraction.size())) out.push_back(fraction[static_cast<std::size_t>(fracSeen)]);
          ++fracSeen;
        } else {
          emitLeading();
          // Integer digits are aligned to the right of the placeholders. With "###" and 5 the
          // first two indexes are negative and print nothing; with "00-00" and 12345 the surplus 1
          // goes out first, giving "123-45".
          const int idx = L - n + intSeen;
          if (idx >= 0) emitInt(idx);
          ++intSeen;
        }
        break;
      case Token::Kind::Point:
        if (!afterPoint) {
          emitLeading();
          afterPoint = true;
          // The point appears only if fraction digits survived the trimming, so 3 with "0.#"
          // prints "3".
          if (!fraction.empty()) out.push_back('.');
        }
        break;
      case Token::Kind::Comma:
        break;
      case Token::Kind::Exponent:
        emitLeading();
        out.push_back(t.symbol);
        out += ExponentText(exp10, t.minDigits, t.alwaysSign);
        break;
      case Token::Kind::Literal:
      case Token::Kind::Percent:
      case Token::Kind::Permille:
        out.append(t.text);
        break;
    }
  }
  if (!afterPoint) emitLeading();
  return {out, d.IsZero()};
}

// Sections mean positive, negative and zero, in that order. `pick` replaces an absent or empty
// section by the first one and reports whether a separate section was used, since that section is
// expected to show the sign in its own way.
std::string FormatCustom(const Number& n, std::string_view format) {
  const auto sections = SplitSections(format);
  auto pick = [&](std::size_t index) -> std::pair<std::string_view, bool> {
    if (index < sections.size() && !sections[index].empty()) return {sections[index], index != 0};
    return {sections[0], false};
  };
  const bool negative = n.value.negative && !n.value.IsZero();
  std::size_t wanted = n.value.IsZero() ? 2 : (negative ? 1 : 0);
  if (sections.size() == 1) wanted = 0;
  const auto [section, explicitSection] = pick(wanted);
  const CustomResult result = RenderSection(section, n.value);
  if (result.zero && wanted != 2) {
    // A nonzero value that rounds to zero is a zero: the zero section formats it, or the first
    // section when there is none (so "0;(0)" of -0.4 is "0"), without a sign.
    const std::string_view zeroSection = pick(2).first;
    // Comparing the data pointers tells whether this is the section already rendered; if it is,
    // the existing result stands.
    if (zeroSection.data() != section.data()) return RenderSection(zeroSection, n.value).body;
  }
  // -5 gives "-5" with "0" but "(5)" with "0;(0)", because the separate negative section replaces
  // the minus.
  const bool addMinus = negative && !result.zero && !(wanted == 1 && explicitSection);
  return addMinus ? "-" + result.body : result.body;
}

// NaN and infinity are answered before the format is looked at, so they never cause a format
// error. The standard form is tried before the custom one, so "E5" is a precision and not a
// pattern.
std::optional<std::string> FormatNumber(const FormatArg& arg, std::string_view format, Failure& failure) {
  const Number n = ToNumber(arg);
  if (n.isNaN) return std::string("NaN");
  if (n.isInfinity) return std::string(n.value.negative ? "-Infinity" : "Infinity");
  if (format.empty()) return n.isInteger ? Signed(n.value, n.value.IsZero() ? "0" : IntegerDigits(n.value)) : General(n, -1, false);
  char letter = 0;
  int precision = -1;
  bool tooLarge = false;
  if (ParseStandard(format, letter, precision, tooLarge)) {
    if (tooLarge) {
      failure.message = "Precision specifier is too large.";
      return std::nullopt;
    }
    return FormatStandard(n, letter, precision, failure);
  }
  return FormatCustom(n, format);
}

std::optional<std::string> FormatOne(const FormatArg& arg, std::string_view format, Failure& failure) {
  switch (arg.GetKind()) {
    case FormatArg::Kind::String:
      return arg.Text();
    case FormatArg::Kind::Enum: {
      // These letters print the text held by the argument. Only the D and X forms below reach its
      // number, and other formats fail, custom patterns included.
      if (format.empty() || format == "G" || format == "g" || format == "F" || format == "f") return arg.Text();
      char letter = 0;
      int precision = -1;
      bool tooLarge = false;
      const bool standard = ParseStandard(format, letter, precision, tooLarge);
      if (standard && (letter == 'D' || letter == 'd' || letter == 'X' || letter == 'x')) return FormatNumber(arg, format, failure);
      failure.message = "Format specifier was invalid.";
      return std::nullopt;
    }
    case FormatArg::Kind::Bool:
      return std::string(arg.Signed() ? "True" : "False");
    case FormatArg::Kind::Custom: {
      // An empty callback yields an empty string, while a callback that returns no value signals a
      // bad format.
      auto text = arg.Custom() ? arg.Custom()(format) : std::optional<std::string>(std::string());
      if (!text) failure.message = "Input string was not in a correct format.";
      return text;
    }
    default:
      return FormatNumber(arg, format, failure);
  }
}

// Copies plain text, turns "{{" and "}}" into single braces and replaces the items. The first
// error stops the work and discards the text built so far. Arguments may be used repeatedly, in
// any order, or not at all.
std::optional<std::string> Composite(std::string_view format, std::span<const FormatArg> args, Failure& failure) {
  std::string out;
  out.reserve(format.size() + 16);
  const std::size_t size = format.size();
  std::size_t i = 0;
  auto fail = [&](std::size_t pos, std::string message) -> std::optional<std::string> {
    failure.message = std::move(message);
    failure.position = pos;
    return std::nullopt;
  };
  while (i < size) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < size && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      return fail(i, "Input string was not in a correct format: unmatched '}'.");
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < size && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    const std::size_t itemStart = i;
    ++i;
    if (i >= size || !IsDigit(format[i])) return fail(itemStart, "Input string was not in a correct format: expected an argument index.");
    long index = 0;
    while (i < size && IsDigit(format[i])) {
      index = index * 10 + (format[i] - '0');
      // Checking after each digit keeps the number small enough that the next multiplication
      // cannot overflow; the width loop does the same.
      if (index >= kMaxIndex) return fail(itemStart, "Input string was not in a correct format: index too large.");
      ++i;
    }
    while (i < size && format[i] == ' ') ++i;
    long width = 0;
    bool leftAlign = false;
    if (i < size && format[i] == ',') {
      ++i;
      while (i < size && format[i] == ' ') ++i;
      if (i < size && format[i] == '-') {
        leftAlign = true;
        ++i;
      }
      if (i >= size || !IsDigit(format[i])) return fail(itemStart, "Input string was not in a correct format: expected an alignment.");
      while (i < size && IsDigit(format[i])) {
        width = width * 10 + (format[i] - '0');
        if (width >= kMaxWidth) return fail(itemStart, "Input string was not in a correct format: alignment too large.");
        ++i;
      }
      while (i < size && format[i] == ' ') ++i;
    }
    std::string_view itemFormat;
    if (i < size && format[i] == ':') {
      const std::size_t start = ++i;
      // The item format runs to the first '}', so a doubled brace is not an escape here, and
      // spaces after the colon belong to the format.
      while (i < size && format[i] != '}') {
        if (format[i] == '{') return fail(i, "Input string was not in a correct format: '{' inside a format item.");
        ++i;
      }
      itemFormat = format.substr(start, i - start);
    }
    if (i >= size || format[i] != '}') return fail(itemStart, "Input string was not in a correct format: unterminated format item.");
    ++i;
    // Tested only once the item has been read to its end, so a malformed item is reported as such
    // even when its index is also out of range.
    if (static_cast<std::size_t>(index) >= args.size()) {
      return fail(itemStart, "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    }
    Failure inner;
    auto text = FormatOne(args[static_cast<std::size_t>(index)], itemFormat, inner);
    if (!text) return fail(itemStart, inner.message);
    const std::size_t characters = str::Utf8Length(*text);  // pads to characters, not bytes ("이름", "¤")
    // Text longer than the width is kept whole. The comparison comes before the subtraction
    // because the unsigned result would otherwise wrap around.
    const auto padding = static_cast<std::size_t>(width) > characters ? static_cast<std::size_t>(width) - characters : 0;
    if (!leftAlign) out.append(padding, ' ');
    out += *text;
    if (leftAlign) out.append(padding, ' ');
  }
  return out;
}

// Accepts a null `error` for callers that only want to know whether formatting worked. It is
// called on failure only, so a successful call leaves the caller's object as it was.
void Report(const Failure& failure, FormatError* error) {
  if (error) {
    error->message = failure.message;
    error->position = failure.position;
  }
}

}  // namespace

std::optional<std::string> TryFormatList(std::string_view format, std::span<const FormatArg> args, FormatError* error) {
  Failure failure;
  auto text = Composite(format, args, failure);
  if (!text) Report(failure, error);
  return text;
}

// Throws FormatException where TryFormatList returns an empty optional.
std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  FormatError error;
  auto text = TryFormatList(format, args, &error);
  if (!text) throw FormatException(std::move(error));
  return std::move(*text);
}

// Formats a single value with a bare format such as "F2", without braces. A reported position is 0
// here, because FormatOne sets only the message.
std::optional<std::string> TryFormatValue(const FormatArg& value, std::string_view format, FormatError* error) {
  Failure failure;
  auto text = FormatOne(value, format, failure);
  if (!text) Report(failure, error);
  return text;
}

std::string FormatValue(const FormatArg& value, std::string_view format) {
  FormatError error;
  auto text = TryFormatValue(value, format, &error);
  if (!text) throw FormatException(std::move(error));
  return std::move(*text);
}

}  // namespace engine
