// The lucky events' shared spin mechanism: the policy rows side by side (so the four events
// cannot drift apart unnoticed), the weighted draw, the pity counter and the winners feed.

#include <gtest/gtest.h>

#include "engine/util/Random.h"
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/events/kit/LuckySpin.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"

namespace {

using game::EEventType;
using game::LuckyEventPolicy;

// Writes out the expected policy of each event as one row, so a changed value in any of them fails
// here under that event's name.
TEST(LuckyKit, TheFourPoliciesDifferOnlyWhereTheirRowsSay) {
  struct Case {
    EEventType kind;
    int32_t threshold;
    // 205 lies past every threshold. Three events count on into a new round: 205 is 5 into the
    // next 200, leaving 195, and 55 into the next 150, leaving 95. LuckyCapsule stops at 0
    // instead.
    int32_t remainingAt205;
    bool claimableAtThresholdWithoutFlag;
    game::LuckyJackpotRule jackpot;
    bool clearsChoice;
    bool stopsWhenClaimable;
    bool errorListUsed;
    bool feedEmptied;
    game::LuckyGuaranteedSelectCount selectCount;
    const char* recordPath;
  };
  using J = game::LuckyJackpotRule;
  using S = game::LuckyGuaranteedSelectCount;
  const Case cases[] = {
      {EEventType::LuckyRoll, 200, 195, false, J::AnyLowestWeight, true, false, false, true, S::ThresholdMinusProgress, "/luckyroll/record"},
      {EEventType::LuckyRoll2, 150, 95, false, J::HeroSkinBox, true, true, false, true, S::ThresholdMinusProgress, "/luckyshot/record"},
      {EEventType::LuckyMinion, 200, 195, false, J::FirstLowestRow, true, true, false, true, S::Threshold, "/luckyminion/record"},
      {EEventType::LuckyCapsule, 200, 0, true, J::HeroSkinBox, false, true, true, false, S::Threshold, "/luckycapsule/record"},
  };
  for (const Case& c : cases) {
    const LuckyEventPolicy& p = LuckyEventPolicy::For(c.kind);
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.threshold, c.threshold);
    EXPECT_EQ(p.Remaining(205), c.remainingAt205);
    EXPECT_EQ(p.Remaining(0), c.threshold);
    // Exactly at the threshold the remainder is 0 for all four, not a full new round.
    EXPECT_EQ(p.Remaining(c.threshold), 0);
    // The flag is passed as false, so progress alone must decide; only LuckyCapsule is claimable
    // on that basis.
    EXPECT_EQ(p.IsClaimable(c.threshold, false), c.claimableAtThresholdWithoutFlag);
    EXPECT_EQ(p.jackpot, c.jackpot);
    EXPECT_EQ(p.jackpotClearsChoice, c.clearsChoice);
    EXPECT_EQ(p.multiStopsWhenClaimable, c.stopsWhenClaimable);
    EXPECT_EQ(p.errorReplyListUsed, c.errorListUsed);
    EXPECT_EQ(p.feedEmptiedOnFailure, c.feedEmptied);
    EXPECT_EQ(p.guaranteedSelectCount, c.selectCount);
    // Compares the characters of the two C strings, not their addresses.
    EXPECT_STREQ(p.recordPath, c.recordPath);
  }
  // Find answers null for a kind that has no policy, while For returns a reference and is meant
  // for the four lucky kinds.
  EXPECT_EQ(LuckyEventPolicy::Find(EEventType::CurtainCall), nullptr);
}

// Turns a list of weights into rows numbered from 1, with the amount ten times the number. The
// rows come back in reverse, so a table that kept the given order would fail the draw test.
std::vector<game::LuckySlot> Slots(std::initializer_list<int32_t> weights) {
  std::vector<game::LuckySlot> rows;
  int32_t i = 0;
  for (int32_t w : weights) {
    game::LuckySlot slot;
    slot.index = ++i;
    slot.slotIndex = i;  // given in reverse below: the table orders by slotIndex
    slot.weight = w;
    slot.rewardType = static_cast<game::ECurrencyType>(i);
    slot.rewardAmount = i * 10;
    rows.push_back(slot);
  }
  std::reverse(rows.begin(), rows.end());
  return rows;
}

// With weights 10, 1, 5 and 1, rolls 0 to 9 hit slot 1, roll 10 slot 2, rolls 11 to 15 slot 3 and
// roll 16 slot 4. The rolls checked are the first, the first past a boundary and the last.
TEST(LuckyKit, TheDrawWalksSlotsInSlotOrderAndKnowsBothMinimumRules) {
  game::WeightedSlotTable table;
  table.SetRows(Slots({10, 1, 5, 1}));
  ASSERT_EQ(table.Rows().size(), 4u);
  EXPECT_EQ(table.TotalWeight(), 17);
  EXPECT_EQ(table.LowestWeight(), 1);
  EXPECT_EQ(table.ForRoll(0)->index, 1);
  EXPECT_EQ(table.ForRoll(10)->index, 2);
  EXPECT_EQ(table.ForRoll(16)->index, 4);
  // Both weight-1 slots are lowest; only the first of them is the first-lowest row.
  EXPECT_TRUE(table.IsLowestWeight(table.Rows()[1]));
  EXPECT_TRUE(table.IsLowestWeight(table.Rows()[3]));
  EXPECT_TRUE(table.IsFirstLowest(table.Rows()[1]));
  EXPECT_FALSE(table.IsFirstLowest(table.Rows()[3]));
  game::WeightedSlotTable empty;
  engine::Random random{7};
  EXPECT_EQ(empty.SelectRewardByWeight(random), nullptr);
  game::WeightedSlotTable zero;
  // Rows exist here, but their total weight is 0, so there is no range to roll in and the answer
  // is null as for an empty table.
  zero.SetRows(Slots({0, 0}));
  EXPECT_EQ(zero.SelectRewardByWeight(random), nullptr);
}

TEST(LuckyKit, AJackpotNeverCancelsARewardThatWasAlreadyDue) {
  for (EEventType kind : {EEventType::LuckyRoll, EEventType::LuckyRoll2, EEventType::LuckyMinion, EEventType::LuckyCapsule}) {
    const LuckyEventPolicy& policy = LuckyEventPolicy::For(kind);
    SCOPED_TRACE(policy.name);
    game::LuckyRollSaveData roll;
    game::LuckyCapsuleSaveData capsuleRecord;
    // The view points into whichever record fits the event, and the counter works through the
    // view, so both records are declared first and outlive them.
    game::LuckyRecordView view = kind == EEventType::LuckyCapsule ? game::ViewOf(capsuleRecord) : game::ViewOf(roll);
    game::PityCounter pity(policy, view);
    pity.AddUsage(policy.threshold - 1);
    EXPECT_FALSE(pity.IsClaimable());
    pity.AddUsage(1);
    EXPECT_TRUE(pity.IsClaimable());
    // Read before the jackpot spin adds its own usage, because that spin could itself reach the
    // threshold and make the reward look as if it had been due already.
    const bool dueBefore = pity.IsClaimable();
    pity.AddUsage(1);
    pity.ClearOnJackpot(dueBefore);
    EXPECT_TRUE(pity.IsClaimable()) << "the reward due before the jackpot spin stays due";
    pity.ConsumeClaim();
    EXPECT_FALSE(pity.IsClaimable());
    pity.AddUsage(policy.threshold - 1);
    pity.ClearOnJackpot(false);  // a jackpot before the threshold: progress back to 0
    EXPECT_EQ(*view.guaranteedProgress, 0);
    // The pulls add up to (threshold - 1) + 1 + 1 + (threshold - 1), twice the threshold; neither
    // the claim nor a jackpot reduces the lifetime count.
    EXPECT_EQ(*view.lifetimeTotalPulls, 2 * policy.threshold);
  }
}

// The entries are left at their defaults, as the tests look only at how many arrive. An error
// reply carries its list too, which is what the error rule needs.
game::ServerResponse<std::vector<game::EventRecordListItem>> FeedReply(bool error, size_t entries) {
  game::ServerResponse<std::vector<game::EventRecordListItem>> reply;
  reply.hasError = error;
  reply.data = std::vector<game::EventRecordListItem>(entries);
  return reply;
}

TEST(LuckyKit, TheFeedTakesReplyListsByThePolicysRules) {
  // These two have opposite settings: LuckyRoll ignores the list of an error reply and empties the
  // feed on failure, LuckyCapsule does the reverse. Together they cover both branches of each
  // rule.
  for (EEventType kind : {EEventType::LuckyRoll, EEventType::LuckyCapsule}) {
    const LuckyEventPolicy& policy = LuckyEventPolicy::For(kind);
    SCOPED_TRACE(policy.name);
    game::WinnersFeed feed;
    int32_t raised = 0;
    feed.OnRewardInfoListUpdated.Add([&] { ++raised; });
    EXPECT_TRUE(feed.ApplyReply(policy, FeedReply(false, 3)));
    EXPECT_EQ(feed.List().size(), 3u);
    EXPECT_EQ(feed.ApplyReply(policy, FeedReply(true, 2)), policy.errorReplyListUsed);
    EXPECT_EQ(feed.List().size(), policy.errorReplyListUsed ? 2u : 3u);
    EXPECT_FALSE(feed.ApplyReply(policy, std::nullopt));
    feed.ApplyFetchFailure(policy);
    EXPECT_EQ(feed.List().empty(), policy.feedEmptiedOnFailure);
    // Both events come to 2 by different routes: 1 + 0 + 1 for LuckyRoll and 1 + 1 + 0 for
    // LuckyCapsule.
    EXPECT_EQ(raised, 1 + (policy.errorReplyListUsed ? 1 : 0) + (policy.feedEmptiedOnFailure ? 1 : 0));
    // A fetch that threw empties the feed by the same rule, but raises no update.
    feed.Replace(std::vector<game::EventRecordListItem>(2));
    // Taken after the feed is refilled, so an update raised by Replace itself would not be
    // counted.
    const int32_t before = raised;
    feed.ApplyFetchException(policy);
    EXPECT_EQ(feed.List().empty(), policy.feedEmptiedOnFailure);
    EXPECT_EQ(raised, before);
    // The guaranteed reward's record takes a list only from a reply without error.
    feed.Replace(std::vector<game::EventRecordListItem>(2));
    // No policy is passed here: the list of an error reply is refused even for LuckyCapsule, which
    // accepts one in ApplyReply.
    EXPECT_FALSE(feed.ApplyGuaranteedRecordReply(FeedReply(true, 4)));
    EXPECT_EQ(feed.List().size(), 2u);
    EXPECT_TRUE(feed.ApplyGuaranteedRecordReply(FeedReply(false, 4)));
    EXPECT_EQ(feed.List().size(), 4u);
  }
}

// No server is set up, so the task must already be complete when it is returned, and the failure
// has to arrive as a filled reply that callers can read like any other.
TEST(LuckyKit, ALuckyMinionRecordWithoutAServerIsAnErrorReplyNotAThrow) {
  game::LuckyMinionManager minion;
  game::EventRecordFields fields;
  auto task = minion.SendRecordAsync(fields, 3);
  ASSERT_TRUE(task.IsCompleted());
  const auto reply = task.GetResult();
  ASSERT_TRUE(reply.has_value());
  EXPECT_TRUE(reply->hasError);
  EXPECT_EQ(reply->message, "ServerManager is null");
}

}  // namespace
