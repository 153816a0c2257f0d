/*
 * Checks text formatting at two levels: a single value with a format such as "F1" or "#,##0", and
 * composite texts with numbered items, alignment and escaped braces. Most cases sit in tables of
 * input and expected text. Bad formats are checked through each way of reporting them: an empty
 * optional, a FormatError with a position, the format returned verbatim, or a FormatException.
 * Types with their own ToString and enumerations are formatted through the same items.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/util/Format.h"

namespace {

using engine::Format;
using engine::FormatArg;
using engine::FormatValue;

// FormatArg holds values of different types, which lets one table mix floats, integers, booleans
// and text.
struct ValueCase {
  FormatArg value;
  const char* format;
  const char* expected;
};

TEST(FormatTest, NumericFormatsOfSingleValues) {
  // Rounding works on the shortest decimal digits, not on the stored binary value: 2.55f is stored
  // slightly below 2.55, yet F1 gives 2.6. A result that rounds to zero loses its minus sign, so
  // -0.04 gives 0.0 but -0.05 gives -0.1. Hexadecimal width follows the argument's type, so -1 has
  // eight digits as int and sixteen as int64_t. In custom formats a trailing comma divides by a
  // thousand, which turns 1234567 under "#,##0," into 1,235.
  const std::vector<ValueCase> cases = {
      // general form: shortest text that reads back the same value
      {1.5f, "", "1.5"}, {0.1f, "", "0.1"}, {-60.0, "", "-60"}, {1e7f, "", "1E+07"}, {12345678.0f, "", "12345678"},
      {1e15, "", "1E+15"}, {1e14, "", "100000000000000"}, {0.0001, "", "0.0001"}, {0.00001, "", "1E-05"},
      {-0.0, "", "0"}, {42, "", "42"}, {int64_t{-9223372036854775807LL - 1}, "", "-9223372036854775808"},
      {uint64_t{18446744073709551615ULL}, "", "18446744073709551615"},
      // F: half away from zero on the value's own shortest digits
      {12.34f, "F1", "12.3"}, {2.55f, "F1", "2.6"}, {2.45f, "F1", "2.5"}, {0.125, "F2", "0.13"},
      {999.999f, "F1", "1000.0"}, {-0.04, "F1", "0.0"}, {-0.05, "F1", "-0.1"}, {7, "F2", "7.00"},
      {12.6f, "F0", "13"}, {2.5, "F0", "3"}, {-2.5, "F0", "-3"}, {1.0f / 3.0f, "F", "0.33"},
      {0.6, "F0", "1"}, {0.06, "F1", "0.1"}, {1e20, "F0", "100000000000000000000"},
      // N: grouping
      {12345, "N0", "12,345"}, {1234567.891, "N2", "1,234,567.89"}, {-1000, "N0", "-1,000"}, {999, "N0", "999"},
      {0.5, "N", "0.50"},
      // D and X: integers
      {7, "D2", "07"}, {123, "D2", "123"}, {-5, "D3", "-005"}, {0, "D", "0"},
      {255, "X", "FF"}, {255, "x4", "00ff"}, {-1, "X", "FFFFFFFF"}, {int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
      // P, E, G, C
      {0.5, "P0", "50 %"}, {0.1234, "P1", "12.3 %"}, {-0.25f, "P0", "-25 %"},
      {1234.5678, "E2", "1.23E+003"}, {0.0, "E1", "0.0E+000"}, {-12345, "e3", "-1.235e+004"},
      {123456, "G3", "1.23E+05"}, {3.14159, "G3", "3.14"}, {1234.5, "C", "\xC2\xA4" "1,234.50"},
      {-3, "C0", "(\xC2\xA4" "3)"},
      // custom formats
      {1.5f, "0.##", "1.5"}, {2.0f, "0.##", "2"}, {1.005f, "0.##", "1.01"}, {0.0, "0.##", "0"},
      {5, "00", "05"}, {123, "00", "123"}, {3.7, "00", "04"}, {0.5, "0.#", "0.5"}, {12.0, "0.#k", "12k"},
      {0.5, "#.##", ".5"}, {1.5, ".00", "1.50"}, {1234567, "#,##0", "1,234,567"}, {1234567, "#,##0,", "1,235"},
      {1234567890, "(###) ###-####", "(123) 456-7890"}, {0.256, "0%", "26%"}, {-5, "0;(0)", "(5)"},
      {0, "0;(0);zero", "zero"}, {-0.001, "0.0;(0.0);zero", "zero"}, {-7, "0.0", "-7.0"}, {5, "'#'0", "#5"},
      {5, "\\#0", "#5"}, {12345.0, "0.00E+00", "1.23E+04"}, {0.00012, "0.0e0", "1.2e-4"}, {-5, "1", "-1"},
      {1234, "0,0", "1,234"},
      // a negative value that rounds to zero under the second section takes the zero section,
      // or the first when there is none
      {-0.001, "0.0;(0.0)", "0.0"}, {-0.4, "0;(0)", "0"}, {-0.4, "0;(0);", "0"}, {-0.6, "0;(0)", "(1)"},
      {-0.04f, "#0.0;-#0.0", "0.0"}, {-0.4, "0;;z", "z"}, {-0.001, "0.0", "0.0"}, {0.001, "0.0;(0.0)", "0.0"},
      // non-numbers
      {true, "", "True"}, {false, "F2", "False"}, {"abc", "F2", "abc"},
      {std::numeric_limits<double>::quiet_NaN(), "F2", "NaN"},
      {-std::numeric_limits<double>::infinity(), "", "-Infinity"},
  };
  for (const auto& c : cases) {
    const auto text = engine::TryFormatValue(c.value, c.format);
    ASSERT_TRUE(text.has_value()) << "format '" << c.format << "' expected '" << c.expected << "'";
    EXPECT_EQ(*text, c.expected) << "format '" << c.format << "'";
  }
}

TEST(FormatTest, CompositeItemsAlignmentAndBraces) {
  EXPECT_EQ(Format("{0:F1}M", 1.25f), "1.3M");
  // Rounding 999.999 carries into a fourth digit; the unit letter is plain text and does not
  // change with it.
  EXPECT_EQ(Format("{0:F1}K", 999999 / 1000.0f), "1000.0K");
  EXPECT_EQ(Format("{0}/{1}", 3, 10), "3/10");
  EXPECT_EQ(Format("{1} {0} {1}", "a", "b"), "b a b");
  // A positive width pads on the left and a negative one on the right. The value's own format
  // applies first, so 3 becomes 03 and is then padded to three characters.
  EXPECT_EQ(Format("[{0,5}|{1,-4}|{2, 3:D2}]", "ab", 7, 3), "[   ab|7   | 03]");
  EXPECT_EQ(Format("{{{0}}} {{}}", 5), "{5} {}");
  EXPECT_EQ(Format("{0:00}:{1:00}", 4, 35), "04:35");
  EXPECT_EQ(Format("{0}\nLv. {1}", "이름", 3), "이름\nLv. 3");
  EXPECT_EQ(Format("no items"), "no items");
  EXPECT_EQ(Format("{0}", std::string("owned")), "owned");
}

TEST(FormatTest, AlignmentPadsToCharactersNotBytes) {
  // Each Hangul syllable takes three bytes in UTF-8, so counting bytes would leave the
  // two-syllable word unpadded at width 4. The currency sign takes two bytes but counts as one
  // character. Its literal is split because a hex escape would otherwise swallow the digit after
  // it. Text longer than the width is kept whole.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {Format("[{0,4}]", "이름"), "[  이름]"},
      {Format("[{0,-4}]", "이름"), "[이름  ]"},
      {Format("[{0,7:C0}]", 1234), "[ \xC2\xA4" "1,234]"},
      {Format("[{0,-7:C0}]", 5), "[\xC2\xA4" "5     ]"},
      {Format("[{0,2}]", "가나다"), "[가나다]"},
      {Format("[{0,3}]", "ab"), "[ ab]"},
  };
  for (const auto& [formatted, expected] : cases) EXPECT_EQ(formatted, expected);
}

TEST(FormatTest, MalformedFormatsAreReportedNotThrownFromTryForms) {
  struct Bad {
    const char* format;
    std::size_t position;
  };
  // Positions count from zero and point at the brace where the trouble starts: the item's opening
  // brace in "a {1}" (2), the stray closing brace in "x}" (1), and the inner brace in "{0:{1}}"
  // (3). Some formats are well formed but do not suit the argument, such as D2 for a float or item
  // 1 when a single argument is given.
  const std::vector<Bad> cases = {
      {"{value}", 0}, {"a {1}", 2}, {"{0", 0}, {"x}", 1}, {"{0:D2}", 0}, {"{0:Q}", 0}, {"{0,}", 0},
      {"{0:F99999}", 0}, {"{0,999999999}", 0}, {"{}", 0}, {"{0:{1}}", 3},
  };
  for (const auto& c : cases) {
    engine::FormatError error;
    EXPECT_FALSE(engine::TryFormat(c.format, 1.5f).has_value()) << c.format;
    EXPECT_FALSE(engine::TryFormatList(c.format, std::vector<FormatArg>{1.5f}, &error).has_value()) << c.format;
    EXPECT_EQ(error.position, c.position) << c.format;
    EXPECT_FALSE(error.message.empty());
    // This form never fails: a format that cannot be applied is handed back unchanged.
    EXPECT_EQ(engine::FormatOrVerbatim(c.format, 1.5f), c.format);
  }
  EXPECT_EQ(engine::FormatOrVerbatim("Remaining {0}", 3), "Remaining 3");
  EXPECT_THROW(Format("{2}", 1), engine::FormatException);
  EXPECT_THROW(FormatValue(1.5, "X"), engine::FormatException);
}

TEST(FormatTest, ArgumentListCanGrowAtRunTime) {
  std::vector<FormatArg> args{std::string("Lv"), 3};
  args.emplace_back(1.5f);
  EXPECT_EQ(engine::FormatList("{0} {1}: +{2:0.##}", args), "Lv 3: +1.5");
}

struct Stamp {
  int value;
  // The format is echoed into the result so that a test can see exactly what was passed; an empty
  // optional rejects the format.
  std::optional<std::string> ToString(std::string_view format) const {
    if (format == "bad") return std::nullopt;
    return "<" + std::string(format) + ":" + std::to_string(value) + ">";
  }
};

// Declared without VORDAN_ENUM, so it has no names to print and comes out as its number.
enum class Plain : int32_t { A = 4 };
#define X_NAMED(X) X(First, 1) X(Second, 2)
VORDAN_ENUM(Named, int32_t, X_NAMED)

TEST(FormatTest, ObjectsWithTheirOwnFormatsAndEnumerations) {
  // Only the first colon ends the item number; the later one belongs to the format and reaches
  // ToString untouched.
  EXPECT_EQ(Format("{0:HH:mm}", Stamp{3}), "<HH:mm:3>");
  EXPECT_FALSE(engine::TryFormat("{0:bad}", Stamp{3}).has_value());
  EXPECT_EQ(Format("{0} {1} {2}", Named::Second, static_cast<Named>(7), Plain::A), "Second 7 4");
  // D gives the number, X2 the number as two hexadecimal digits, and G the name.
  EXPECT_EQ(Format("{0:D} {0:X2} {0:G}", Named::Second), "2 02 Second");
  EXPECT_FALSE(engine::TryFormat("{0:N0}", Named::First));
}

}  // namespace
