/*
 * Exercises the reflection that VORDAN_ENUM builds from an X-macro member list: value to name,
 * text to value, and walks over the members in ascending order. One small list gathers the awkward
 * cases, and a generated list of 900 members checks the same calls at scale. Lookups that find
 * nothing give an empty result, while EnumToString falls back to the number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Enum.h"

namespace {

// Listed out of order, with gaps, a negative value, an alias and names that differ only by case.
#define X_CURRENCY(X)                                                                                    \
  X(Gold, 0) X(None, -1) X(Gem, 1) X(RandomChip0_1, 31) X(Relicbox_Mityic_0, 730) X(skinbox_marine_1, 146) \
  X(ArkGem, 1000) X(Jewel, 1) X(Mixed, 2000) X(MIXED, 2001)
// Gem and Jewel share the value 1, so ten members carry nine distinct values; the iteration test
// depends on both counts.
VORDAN_ENUM(Currency, int32_t, X_CURRENCY)

struct SaveDataTypes {
#define X_SAVE_TYPE(X) X(Player, 0) X(Currency, 1) X(LuckyRoll2, 43)
  VORDAN_ENUM_IN_CLASS(ESaveDataType, int32_t, X_SAVE_TYPE)
};

// All is built from the names before it, so the macro must expand each value where the earlier
// members are in scope: 1 | 2 = 3.
#define X_FLAGS(X) X(Destroy, 1) X(Disable, 2) X(All, Destroy | Disable)
VORDAN_ENUM(CancelFlags, uint8_t, X_FLAGS)

TEST(EnumTest, NamesAndValues) {
  EXPECT_EQ(engine::EnumName(Currency::Relicbox_Mityic_0), "Relicbox_Mityic_0");
  EXPECT_EQ(engine::EnumName(Currency::Gem), "Gem");  // the first declared of two members with one value
  // 5 falls in the gap between 1 and 31, so it is a legal value of the type without a name.
  EXPECT_FALSE(engine::EnumName(static_cast<Currency>(5)));
  EXPECT_EQ(engine::EnumToString(static_cast<Currency>(-7)), "-7");
  EXPECT_EQ(engine::EnumToString(Currency::None), "None");
  EXPECT_TRUE(engine::EnumIsDefined(Currency::ArkGem));
  EXPECT_FALSE(engine::EnumIsDefined(static_cast<Currency>(999)));
  EXPECT_EQ(engine::EnumToString(SaveDataTypes::ESaveDataType::LuckyRoll2), "LuckyRoll2");
  EXPECT_EQ(static_cast<int>(CancelFlags::All), 3);
  EXPECT_EQ(engine::EnumName(CancelFlags::All), "All");
}

TEST(EnumTest, AscendingIteration) {
  std::vector<int32_t> values;
  for (Currency c : engine::EnumValues<Currency>()) values.push_back(static_cast<int32_t>(c));
  // Values come once per distinct number, which is why 1 appears a single time here while the
  // entries below still count ten.
  EXPECT_EQ(values, (std::vector<int32_t>{-1, 0, 1, 31, 146, 730, 1000, 2000, 2001}));
  EXPECT_EQ(engine::EnumEntries<Currency>().size(), 10u);
  // Sorted by value, None and Gold take indices 0 and 1; the two members valued 1 follow in
  // declaration order.
  EXPECT_EQ(engine::EnumEntries<Currency>()[2].name, "Gem");
  EXPECT_EQ(engine::EnumEntries<Currency>()[3].name, "Jewel");
}

TEST(EnumTest, Parse) {
  using engine::EnumTryParse;
  struct Case {
    const char* text;
    bool ignoreCase;
    std::optional<int32_t> expected;
  };
  // An exact spelling beats a match that ignores case, so "MIXED" gives 2001 though Mixed is
  // declared first, while "mixed" fits neither exactly and takes the first declared, 2000. Numbers
  // need no matching member (42), but must be whole and fit the underlying type: 2147483648 is one
  // too many for int32_t.
  const std::vector<Case> cases = {
      {"Gem", false, 1},           {"gem", false, std::nullopt}, {"gem", true, 1},
      {"RANDOMCHIP0_1", true, 31}, {" ArkGem ", false, 1000},    {"Mixed", true, 2000},
      {"MIXED", true, 2001},       {"mixed", true, 2000},        {"mIxEd", false, std::nullopt},
      {"42", false, 42},           {"-1", false, -1},            {"+7", false, 7},
      {"2147483648", false, std::nullopt}, {"1.5", false, std::nullopt}, {"", true, std::nullopt},
      {"Unknown", true, std::nullopt},     {"12abc", false, std::nullopt}, {"+-5", false, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = EnumTryParse<Currency>(c.text, c.ignoreCase);
    // Stopping on a mismatch here means that the expected value is present whenever the parsed one
    // is, so both can be dereferenced below.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(static_cast<int32_t>(*parsed), *c.expected) << c.text;
    }
  }
  // 31 is the value of RandomChip0_1, but this call accepts names only.
  EXPECT_FALSE(engine::EnumFromName<Currency>("31"));
  EXPECT_EQ(EnumTryParse<SaveDataTypes::ESaveDataType>("luckyroll2", true), SaveDataTypes::ESaveDataType::LuckyRoll2);
  EXPECT_FALSE(EnumTryParse<CancelFlags>("-1"));  // out of range of the unsigned underlying type
}

// About nine hundred members, as the currency type has.
#define X_TEN(X, P, B) \
  X(P##0, B + 0) X(P##1, B + 1) X(P##2, B + 2) X(P##3, B + 3) X(P##4, B + 4) X(P##5, B + 5) X(P##6, B + 6) X(P##7, B + 7) X(P##8, B + 8) X(P##9, B + 9)
// Pasting one digit at each level builds the names: E with base 400 becomes E4 with base 440, then
// E42 with 442.
#define X_HUNDRED(X, P, B)                                                                                         \
  X_TEN(X, P##0, B + 0) X_TEN(X, P##1, B + 10) X_TEN(X, P##2, B + 20) X_TEN(X, P##3, B + 30) X_TEN(X, P##4, B + 40) \
  X_TEN(X, P##5, B + 50) X_TEN(X, P##6, B + 60) X_TEN(X, P##7, B + 70) X_TEN(X, P##8, B + 80) X_TEN(X, P##9, B + 90)
// The blocks run from 800 down to 0, so the ascending order tested below cannot come from the
// declaration order.
#define X_BIG(X)                                                                                                  \
  X_HUNDRED(X, I, 800) X_HUNDRED(X, H, 700) X_HUNDRED(X, G, 600) X_HUNDRED(X, F, 500) X_HUNDRED(X, E, 400)         \
  X_HUNDRED(X, D, 300) X_HUNDRED(X, C, 200) X_HUNDRED(X, B, 100) X_HUNDRED(X, A, 0)
VORDAN_ENUM(Big, int32_t, X_BIG)

TEST(EnumTest, NineHundredMembers) {
  const auto values = engine::EnumValues<Big>();
  ASSERT_EQ(values.size(), 900u);
  for (std::size_t i = 0; i < values.size(); ++i) ASSERT_EQ(static_cast<int32_t>(values[i]), static_cast<int32_t>(i));
  EXPECT_EQ(engine::EnumName(Big::I99), "I99");
  EXPECT_EQ(engine::EnumTryParse<Big>("e42", true), Big::E42);
  EXPECT_EQ(static_cast<int32_t>(Big::E42), 442);
  EXPECT_FALSE(engine::EnumIsDefined(static_cast<Big>(900)));
}

}  // namespace
