/*
 * Checks how JSON values become Unix times in milliseconds and how these are written back.
 * Integers, integer text and date text are read; other input gives no value. Date text that names
 * its zone is a fixed instant, while text without one depends on the local zone, so those tests
 * set the zone themselves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/server/time/FlexibleUnixTimestampConverter.h"
#include "support/ScopedEnv.h"

using game::FlexibleUnixTimestampConverter;
using Json = nlohmann::ordered_json;

namespace {

// 19,723 days after the epoch, times 86,400,000 ms a day.
constexpr int64_t MIDNIGHT_2024_MS = 1'704'067'200'000;

}  // namespace

TEST(FlexibleUnixTimestampConverterTest, ReadsEveryTokenShape) {
  struct Case {
    const char* name;
    Json token;
    std::optional<int64_t> expected;
  };
  // Offsets are subtracted: 09:00 at +09:00 is 00:00 UTC, and 19:00 on 31 December at -05:00 is
  // the midnight that follows. 2.0 is refused although it is whole, because JSON holds it as a
  // floating-point number. 1 << 63 is one more than the largest int64_t.
  const Case cases[] = {
      {"null", nullptr, std::nullopt},
      {"integer", MIDNIGHT_2024_MS, MIDNIGHT_2024_MS},
      {"negative integer", -5, -5},
      {"digits text", "1704067200000", MIDNIGHT_2024_MS},
      {"signed digits text", "-42", -42},
      {"digits with blanks", " 17 ", 17},
      {"ISO UTC", "2024-01-01T00:00:00Z", MIDNIGHT_2024_MS},
      {"ISO UTC with millis", "2024-01-01T00:00:00.250Z", MIDNIGHT_2024_MS + 250},
      {"ISO with offset", "2024-01-01T09:00:00+09:00", MIDNIGHT_2024_MS},
      {"ISO with compact offset", "2023-12-31T19:00:00-0500", MIDNIGHT_2024_MS},
      {"slashes with Z", "2024/01/01 00:00:00Z", MIDNIGHT_2024_MS},
      {"empty text", "", std::nullopt},
      {"blank text", "   ", std::nullopt},
      {"letters", "tomorrow", std::nullopt},
      {"digits overflowing 64 bits", "99999999999999999999", std::nullopt},
      {"fraction", 1.5, std::nullopt},
      {"whole fraction", 2.0, std::nullopt},
      {"unsigned beyond int64", Json(static_cast<uint64_t>(1) << 63), std::nullopt},
      {"boolean", true, std::nullopt},
      {"object", Json::object(), std::nullopt},
      {"array", Json::array(), std::nullopt},
      {"impossible date", "2024-02-30T00:00:00Z", std::nullopt},
      {"hour 24", "2024-01-01T24:00:00Z", std::nullopt},
      {"trailing junk", "2024-01-01T00:00:00Zx", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FlexibleUnixTimestampConverter::ReadJson(c.token), c.expected) << c.name;
}

TEST(FlexibleUnixTimestampConverterTest, TextWithoutZoneIsLocalTime) {
  {
    // POSIX counts the offset westwards, so -9 means nine hours ahead of UTC and 09:00 local is
    // 00:00 UTC.
    support::ScopedTimeZone zone("KST-9");  // POSIX form of +09:00: needs no zone database
    EXPECT_EQ(FlexibleUnixTimestampConverter::ReadJson("2024-01-01T09:00:00"), MIDNIGHT_2024_MS);
    EXPECT_EQ(FlexibleUnixTimestampConverter::ReadJson("2024-01-01 09:00"), MIDNIGHT_2024_MS);
  }
  {
    support::ScopedTimeZone zone("UTC0");
    // A date alone means midnight in the local zone.
    EXPECT_EQ(FlexibleUnixTimestampConverter::ReadJson("2024-01-01"), MIDNIGHT_2024_MS);
  }
}

TEST(FlexibleUnixTimestampConverterTest, WritesNumberOrNull) {
  EXPECT_EQ(FlexibleUnixTimestampConverter::WriteJson(std::nullopt).dump(), "null");
  EXPECT_EQ(FlexibleUnixTimestampConverter::WriteJson(MIDNIGHT_2024_MS).dump(), "1704067200000");
  // -1 is a real time, one millisecond before the epoch, and not a mark for a missing value.
  EXPECT_EQ(FlexibleUnixTimestampConverter::ReadJson(FlexibleUnixTimestampConverter::WriteJson(-1)), -1);
}
