#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/String.h"

namespace {

namespace str = engine::str;

TEST(StringTest, OrdinalIgnoreCase) {
  EXPECT_TRUE(str::EqualsIgnoreCase("RandomChip0_1", "randomchip0_1"));
  EXPECT_FALSE(str::EqualsIgnoreCase("abc", "abcd"));
  EXPECT_FALSE(str::EqualsIgnoreCase("가", "나"));
  EXPECT_LT(str::CompareIgnoreCase("apple", "BANANA"), 0);
  EXPECT_EQ(str::CompareIgnoreCase("Zed", "zED"), 0);
  EXPECT_GT(str::CompareIgnoreCase("b", "A"), 0);
  EXPECT_LT(str::CompareIgnoreCase("ab", "abc"), 0);
  EXPECT_TRUE(str::StartsWithIgnoreCase("skinbox_marine", "SKINBOX"));
  EXPECT_FALSE(str::StartsWithIgnoreCase("skin", "skinbox"));
  EXPECT_TRUE(str::EndsWithIgnoreCase("stage_TABLE", "_table"));
  EXPECT_EQ(str::FindIgnoreCase("xxPercentYy", "percent"), 2u);
  EXPECT_EQ(str::FindIgnoreCase("abc", "zz"), str::npos);
  EXPECT_EQ(str::FindIgnoreCase("abc", "", 3), 3u);
  EXPECT_TRUE(str::ContainsIgnoreCase("AttackPercentUp", "PERCENT"));
  EXPECT_EQ(str::ReplaceAll("currency_TABLE_TABLE", "_TABLE", ""), "currency");
  EXPECT_EQ(str::ToLower("MiXeD 이름"), "mixed 이름");
}

TEST(StringTest, TrimAndSplit) {
  EXPECT_EQ(str::Trim(" \t a b \n"), "a b");
  EXPECT_EQ(str::Trim("\xE3\x80\x80" "전투\xC2\xA0"), "전투");  // ideographic and no-break spaces
  EXPECT_EQ(str::TrimStart("  x "), "x ");
  EXPECT_EQ(str::TrimEnd("  x "), "  x");
  EXPECT_EQ(str::Trim("\xFF "), "\xFF");  // a malformed byte is kept, not a crash
  EXPECT_TRUE(str::IsNullOrWhiteSpace(" \n"));
  EXPECT_FALSE(str::IsNullOrWhiteSpace(" a"));

  EXPECT_EQ(str::Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(str::Split("a, ,b ", ',', str::SplitOptions::TrimAndRemoveEmpty), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(str::Split("1::2::", "::", str::SplitOptions::RemoveEmpty), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(str::Split("", ','), (std::vector<std::string>{""}));
  EXPECT_EQ(str::Join({"a", "b", "c"}, ", "), "a, b, c");
}

TEST(StringTest, NamesOfTheCodeReadAsWords) {
  EXPECT_EQ(str::WordsOfName("FindGoldenZergling"), "Find Golden Zergling");
  EXPECT_EQ(str::WordsOfName("MinionPiece_2101"), "Minion Piece 2101");
  EXPECT_EQ(str::WordsOfName("VIP"), "VIP") << "a run of capitals stays one word";
  EXPECT_EQ(str::WordsOfName("Ark"), "Ark");
  EXPECT_EQ(str::WordsOfName("_trailing_"), "trailing");
}

TEST(StringTest, Utf8Characters) {
  const std::string mixed = "a한글\xF0\x9F\x98\x80z";  // ASCII, two Hangul syllables, an emoji
  EXPECT_EQ(str::Utf8Length(mixed), 5u);
  EXPECT_EQ(str::Utf16Length(mixed), 6u);
  EXPECT_EQ(str::Utf8Truncate(mixed, 2), "a한");
  EXPECT_EQ(str::Utf8Truncate(mixed, 4), "a한글\xF0\x9F\x98\x80");
  EXPECT_EQ(str::Utf8Truncate(mixed, 50), mixed);
  EXPECT_EQ(str::Utf8Substring(mixed, 1, 2), "한글");
  EXPECT_EQ(str::Utf8Substring(mixed, 4), "z");
  // Malformed input: each stray byte counts as a character; a truncated sequence is not split further.
  EXPECT_EQ(str::Utf8Length("\xFF\xE4\xB8"), 3u);
  EXPECT_EQ(str::Utf8Truncate("\xE4\xB8\xADx", 1), "\xE4\xB8\xAD");
  std::string out;
  str::AppendUtf8(out, U'한');
  str::AppendUtf8(out, 0xD800);
  EXPECT_EQ(out, "한\xEF\xBF\xBD");
}

}  // namespace

// The text order a sorted list shows a reader: case set aside first, punctuation before digits
// before letters, Hangul after Latin in dictionary order, a small letter before its capital.
TEST(StringTest, CompareTextPutsTextsInTheReadersOrder) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"turret_legendary_a", "turret_legendary_b", -1},
      {"item_2", "item10", -1},       // byte order puts '1' before '_'
      {"item10", "Item10", -1},       // same letters: the small one first
      {"Item10", "itemA", -1},        // byte order puts 'I' before 'i' whatever follows
      {"Zeta", "alpha", 1},           // byte order puts every capital first
      {"archon", "archon_a", -1},     // a prefix first
      {"abc", "abc", 0},
      {"가나", "가다", -1},
      {"zulu", "가", -1},
      {"a b", "a_b", -1},             // white space before punctuation
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::str::CompareText(c.a, c.b), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(engine::str::CompareText(c.b, c.a), -c.expected) << c.b << " / " << c.a;
  }
}
