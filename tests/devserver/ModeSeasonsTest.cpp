// The peer's mode seasons: weeks from Monday 00:00 UTC, the shipped content file, and the
// faults a content file is refused for.

#include <gtest/gtest.h>

#include <string>

#include "devserver/DevServer.h"
#include "devserver/ModeSeasons.h"

namespace {

using devserver::ModeSeasons;

// Checks the weekly season arithmetic at its edges and the reading of the season content. Ms turns
// a UTC instant into milliseconds, and its value() throws on text that does not parse, so a
// mistyped instant fails the test instead of being compared as some default. Content comes in two
// ways: Load takes a path and throws, while Parse takes the text and reports the fault through its
// second argument.
int64_t Ms(const char* instant) { return devserver::ParseInstantMs(instant).value(); }

TEST(ModeSeasonsTest, SeasonsAreWeeksFromMondayMidnightUtc) {
  const int64_t season = devserver::SeasonOf(Ms("2026-01-05T00:00:00Z"));
  EXPECT_EQ(devserver::SeasonStartMs(season), Ms("2026-01-05T00:00:00Z"));
  EXPECT_EQ(devserver::SeasonOf(Ms("2026-01-11T23:59:59Z")), season) << "Sunday night is the same week";
  EXPECT_EQ(devserver::SeasonOf(Ms("2026-01-04T23:59:59Z")), season - 1);
  // The end is exclusive: it equals the first instant of the following week.
  EXPECT_EQ(devserver::SeasonEndMs(season), Ms("2026-01-12T00:00:00Z"));
  // The epoch was a Thursday, four days before Monday 1970-01-05. The division must round down: -4
  // / 7 truncated toward zero would give 0 and merge this week with the next.
  EXPECT_EQ(devserver::SeasonOf(Ms("1970-01-01T00:00:00Z")), -1) << "before the first Monday";
}

TEST(ModeSeasonsTest, TheShippedContentHasTheClientsEightTiers) {
  const ModeSeasons seasons = ModeSeasons::Load(ModeSeasons::DefaultPath());
  // Must stop the test on a wrong count, since tiers 0 and 7 are indexed below.
  ASSERT_EQ(seasons.hordeTiers.size(), 8u);
  EXPECT_EQ(seasons.HordeTierInfoOf(std::nullopt)["tier"], ModeSeasons::NO_TIER);
  // minScore is inclusive: one point less has no tier, the exact score is in the band.
  EXPECT_EQ(seasons.HordeTierInfoOf(seasons.hordeTiers[0].minScore - 1)["tier"], ModeSeasons::NO_TIER);
  // The wire carries the client's tier numbers: the first band is Bronze (0), the last Challenger (7).
  EXPECT_EQ(seasons.HordeTierInfoOf(seasons.hordeTiers[0].minScore)["tier"], 0);
  EXPECT_EQ(seasons.HordeTierInfoOf(seasons.hordeTiers[0].minScore)["tierName"], "Bronze");
  // The last band has no upper limit, so ten times its minimum still belongs to it.
  EXPECT_EQ(seasons.HordeTierInfoOf(seasons.hordeTiers[7].minScore * 10)["tier"], 7);
  EXPECT_EQ(seasons.HordeTierInfoOf(seasons.hordeTiers[7].minScore * 10)["tierName"], "Challenger");
}

TEST(ModeSeasonsTest, ABrokenFileIsRefusedWithItsFault) {
  struct Case {
    std::string text;
    const char* fault;
  };
  // Tier numbers must start at 0, so a lone tier 1 is refused, and minimum scores must strictly
  // rise, so 10 after 10 is refused.
  const Case cases[] = {
      {"[]", "not a JSON object"},
      {"{}", "horde.tiers"},
      {R"({"horde":{"tiers":[{"tier":1,"tierName":"A","minScore":10}]}})", "numbered"},
      {R"({"horde":{"tiers":[{"tier":0,"tierName":"A","minScore":10},{"tier":1,"tierName":"B","minScore":10}]}})",
       "above the tier before"},
      {R"({"horde":{"tiers":[{"tier":0,"tierName":"","minScore":10}]}})", "tierName"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_FALSE(ModeSeasons::Parse(c.text, why));
    EXPECT_NE(why.find(c.fault), std::string::npos) << why;
  }
  EXPECT_THROW(ModeSeasons::Load("/nonexistent/ModeSeasons.json"), std::runtime_error);
}

}  // namespace
