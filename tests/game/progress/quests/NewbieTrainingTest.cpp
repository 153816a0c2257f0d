// The newbie training: the training day across UTC midnights, the login counted once per UTC day,
// the quest bindings by condition, the cumulative sync and quests already met at start-up, the
// milestone claims per track (premium locked and unlocked, no wallet, a refused grant), a
// repeated premium grant, and the training's badges.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/util/DateTime.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/ProgressFixture.h"
#include "game/progress/quests/NewbieTrainingManager.h"
#include "game/progress/quests/NewbieTrainingQuestService.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace test_progress {
namespace {

using C = game::EDailyQuestCondition;
using game::ECurrencyType;
using game::ENewbieRewardType;

// Runs a NewbieTrainingManager over hand-made quest and milestone rows under a clock that the
// tests move themselves. Progress comes in through broker messages, direct updates or the sync at
// start-up; a completed quest is claimed for pass points, and the points open milestones that are
// claimed per track. Cleanup followed by Start stands for a new session and keeps the manager's
// progress. The wallet, player data and badge manager are registered only by tests that use them,
// and some checks rely on one being absent. The fixture swaps the global UTC source and has to put
// it back.
game::NewbieTrainingData Quest(int32_t index, int32_t day, C condition, int32_t required, bool cumulative = false,
                               int32_t passExp = 10) {
  game::NewbieTrainingData row;
  row.index = index;
  row.dayIndex = day;
  row.missionName = "quest_" + std::to_string(index);
  row.condition = condition;
  row.requiredValue = required;
  row.isCumulative = cumulative;
  row.passExp = passExp;
  return row;
}

// The required points are a threshold on the total and are not spent: with 30 points, two rows at
// 20 can both be claimed.
game::NewbieTrainingRewardData Milestone(int32_t index, ENewbieRewardType track, int32_t points,
                                         ECurrencyType type = ECurrencyType::Gold, int32_t amount = 100) {
  game::NewbieTrainingRewardData row;
  row.index = index;
  row.newbieRewardType = track;
  row.requiredPoints = points;
  row.rewardType = type;
  row.rewardAmount = amount;
  return row;
}

// Year and month are fixed, so tests name moments by day of the month; the kind is UTC because the
// training day turns at UTC midnight.
engine::DateTime Utc(int32_t day, int32_t hour, int32_t minute) {
  return engine::DateTime(2026, 3, day, hour, minute, 0, 0, engine::DateTimeKind::Utc);
}

class NewbieTrainingTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    // The source reads the member at each call, so assigning to it moves the time for the manager
    // at once. The source that was in place is kept for TearDown.
    _previousClock = engine::DateTime::SetUtcNowSource([this] { return now.Ticks(); });
  }
  void TearDown() override {
    // The base tears down first, while the test clock still runs. The source captures this
    // fixture, so it must be replaced before the fixture is gone.
    ProgressTest::TearDown();
    engine::DateTime::SetUtcNowSource(_previousClock);
  }
  // A training over the given rows and (optionally) a loaded record, started.
  game::NewbieTrainingManager& Training(std::vector<game::NewbieTrainingData> quests,
                                        std::vector<game::NewbieTrainingRewardData> milestones = {}) {
    // The manager is a component and needs an object to live on. It is put in the locator and
    // given its rows before Start, because start-up makes the progress records and runs the sync
    // from those rows.
    engine::GameObject* object = engine::GameObject::Create("NewbieTrainingManager");
    auto* training = object->AddComponent<game::NewbieTrainingManager>();
    locator.Put<game::NewbieTrainingManager>(training);
    training->SetRowsForTests(std::move(quests), std::move(milestones));
    Start(*training);
    return *training;
  }
  // Counts the progress notices published from now on.
  int32_t& CountUpdates() {
    // The count is shared between the fixture's list and the callback, so the returned reference
    // stays valid while the fixture lives. Its address is also the subscriber's key, which gives
    // each call a subscription of its own.
    auto count = std::make_shared<int32_t>(0);
    _counters.push_back(count);
    broker.Subscribe<game::NewbieTrainingProgressUpdatedMessage>(
        count.get(), std::function<void(const game::NewbieTrainingProgressUpdatedMessage&)>(
                         [count](const game::NewbieTrainingProgressUpdatedMessage&) { ++*count; }));
    return *count;
  }
  // A quest without a record gives -1, which keeps it apart from a quest whose progress is 0.
  int32_t Current(game::NewbieTrainingManager& training, int32_t questId) {
    const auto* progress = training.GetQuestProgress(questId);
    return progress != nullptr ? progress->current : -1;
  }
  // Track 0 is the free one and track 1 the premium one. The granted rewards are dropped here;
  // tests judge a claim by its result, the wallet and the saved indices.
  bool Claim(game::NewbieTrainingManager& training, int32_t index, int32_t track) {
    std::optional<std::map<ECurrencyType, int32_t>> rewards;
    std::vector<game::Chip> chips;
    return training.ClaimMilestoneReward(index, track, rewards, chips);
  }

  // One minute before midnight, so a small step of the clock is enough to reach the second
  // training day.
  engine::DateTime now = Utc(10, 23, 59);

 private:
  engine::DateTime::NowSource _previousClock;
  std::vector<std::shared_ptr<int32_t>> _counters;
};

TEST_F(NewbieTrainingTest, TheDayTurnsAtUtcMidnightAndStaysSevenAtTheEnd) {
  auto& training = Training({Quest(1, 1, C::KillEnemies, 5)});
  // The start is stored as the midnight that began the day, not as the moment of 23:59, which is
  // why day 2 comes one minute later and not after 24 hours.
  EXPECT_EQ(game::UnpackTrainingDate(training.GetSaveData()->eventStartDate), Utc(10, 0, 0));
  struct Case {
    engine::DateTime at;
    int32_t day;
  };
  // Days count from the 10th as 1: the 11th gives 2 and the 16th gives 7. The 20th would give 11
  // and is held at 7, and the 9th, before the start, would give 0 and is held at 1.
  for (const Case& c : {Case{Utc(10, 23, 59), 1}, Case{Utc(11, 0, 0), 2}, Case{Utc(16, 23, 59), 7},
                        Case{Utc(20, 12, 0), 7}, Case{Utc(9, 12, 0), 1}}) {
    now = c.at;
    EXPECT_EQ(training.GetCurrentEventDay(), c.day) << c.at.ToString();
  }
}

TEST_F(NewbieTrainingTest, TheLoginCountsOncePerUtcDay) {
  auto& training = Training({Quest(1, 1, C::LoginDaily, 3)});
  // Starting the manager already counts as the day's login, so no message is needed for the first
  // one.
  EXPECT_EQ(Current(training, 1), 1);
  // Two more starts on the same day add nothing.
  for (int i = 0; i < 2; ++i) {
    // The same manager is started again with its record kept, so only the remembered login day can
    // stop a second count.
    training.Cleanup();
    Start(training);
  }
  EXPECT_EQ(Current(training, 1), 1);
  // A daily reset on the same day adds nothing either; one after midnight counts the new day.
  broker.PublishSafe(game::DailyResetMessage{});
  EXPECT_EQ(Current(training, 1), 1);
  now = Utc(11, 0, 1);
  broker.PublishSafe(game::DailyResetMessage{});
  EXPECT_EQ(Current(training, 1), 2);
  // The reset has already counted the 11th, so a start later that day must leave the total at 2.
  training.Cleanup();
  Start(training);
  EXPECT_EQ(Current(training, 1), 2);
}

TEST_F(NewbieTrainingTest, BindingsAdvanceTheirConditions) {
  std::vector<game::NewbieTrainingData> rows;
  const std::vector<C> conditions = {C::ChallengeSwarmStage, C::ChallengeHorde, C::SwarmStageClear,
                                     C::ChallengeEliteStage, C::EliteStageClear, C::PlayerLevelUp,
                                     C::PlayerLevel,         C::SpendGem,        C::DrawEpicGacha,
                                     C::QuickPatrol,         C::NormalStageClear, C::CompleteStages};
  // Each condition gets one row with a goal of 1000, far above what the messages add, so no count
  // is cut off at its goal.
  for (size_t i = 0; i < conditions.size(); ++i) rows.push_back(Quest(static_cast<int32_t>(i + 1), 1, conditions[i], 1000));
  auto& training = Training(rows);
  // This is the total of all bindings, more than the twelve conditions tried here, so adding or
  // removing a binding means changing this number.
  ASSERT_EQ(training.QuestService()->BindingCount(), 23u);
  // The lookup by condition is clear-cut because each condition appears in just one row; -1 marks
  // a condition without one.
  auto of = [&](C condition) {
    for (const auto& row : rows)
      if (row.condition == condition) return Current(training, row.index);
    return -1;
  };
  auto stage = [](int32_t id) {
    auto data = std::make_shared<game::StageDataSO>();
    data->stageID = id;
    return data;
  };
  // Three starts here and one completion further down feed all the stage conditions. Each of those
  // is expected at exactly 1, so a stage counted twice for one condition would show.
  game::StageStartedMessage started;
  started.StageData = stage(4012);
  broker.PublishSafe(started);
  started.StageData = stage(2005);
  broker.PublishSafe(started);
  started.StageData = stage(3001);
  broker.PublishSafe(started);
  // One message moves two conditions differently: PlayerLevelUp adds the levels gained, 8 - 5 = 3,
  // while PlayerLevel, in a row that is not cumulative, adds 1.
  game::PlayerLevelChangedData level;
  level.OldLevel = 5;
  level.NewLevel = 8;
  broker.PublishSafe(level);
  game::CurrencyChangedEventData gems;
  gems.CurrencyType = ECurrencyType::Gem;
  // Spending arrives as a negative change and is counted by its size, so -50 adds 50 to SpendGem.
  gems.ChangeAmount = -50;
  broker.PublishSafe(gems);
  gems.ChangeAmount = 70;  // a gain counts nothing
  broker.PublishSafe(gems);
  game::GachaDrawEventData draw;
  draw.GachaType = game::EGachaType::Epic;
  // The draws are counted, not the messages: one Epic message adds 10. The Rare message repeats
  // the count of 10, so a binding that ignored the type would show 20.
  draw.DrawCount = 10;
  broker.PublishSafe(draw);
  draw.GachaType = game::EGachaType::Rare;
  broker.PublishSafe(draw);
  game::PatrolRewardEventData patrol;
  patrol.PatrolType = game::EPatrolType::Fast;
  // The count in the message is what is added, so this single Fast patrol gives QuickPatrol 2.
  patrol.RewardCount = 2;
  broker.PublishSafe(patrol);
  game::StageCompletedMessage completed;
  completed.StageData = stage(2003);
  broker.PublishSafe(completed);
  broker.PublishSafe(game::StageCompletedMessage{});  // without stage data: nothing

  struct Case {
    C condition;
    int32_t expected;
  };
  for (const Case& c : {Case{C::ChallengeSwarmStage, 1}, Case{C::ChallengeHorde, 1}, Case{C::SwarmStageClear, 1},
                        Case{C::ChallengeEliteStage, 1}, Case{C::EliteStageClear, 1}, Case{C::PlayerLevelUp, 3},
                        Case{C::PlayerLevel, 1}, Case{C::SpendGem, 50}, Case{C::DrawEpicGacha, 10},
                        Case{C::QuickPatrol, 2}, Case{C::NormalStageClear, 1}, Case{C::CompleteStages, 1}}) {
    EXPECT_EQ(of(c.condition), c.expected) << engine::EnumToString(c.condition);
  }
}

TEST_F(NewbieTrainingTest, AnIncrementStopsAtTheTargetAndCompletesOnce) {
  // The quest belongs to day 2 while the clock is still on day 1, so progress is counted for days
  // ahead as well.
  auto& training = Training({Quest(1, 2, C::SpendGem, 10, false, 25)});
  auto& completions = Collect<game::NewbieTrainingQuestEventData>();
  training.UpdateQuestProgress(C::SpendGem, 8);
  // Counting starts after the first update, so the single notice expected belongs to the step from
  // 8, where 8 + 7 = 15 is held at 10.
  int32_t& updates = CountUpdates();
  training.UpdateQuestProgress(C::SpendGem, 7);
  EXPECT_EQ(Current(training, 1), 10);
  EXPECT_TRUE(training.GetQuestProgress(1)->isCompleted);
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_EQ(updates, 1);
  // The quest is already complete, so a further update must not publish its completion again.
  training.UpdateQuestProgress(C::SpendGem, 7);
  EXPECT_EQ(completions.size(), 1u);
  // A quest of a day that has not begun is claimed all the same, once.
  EXPECT_TRUE(training.ClaimQuestReward(1));
  EXPECT_FALSE(training.ClaimQuestReward(1));
  // The second claim was refused, so the quest's 25 points are in the total once.
  EXPECT_EQ(training.TotalPassExp(), 25);
}

TEST_F(NewbieTrainingTest, StartUpRaisesCumulativeQuestsAndCompletesQuestsAlreadyMet) {
  auto& player = Give<game::PlayerDataManager>();
  // The level is stored before the training starts, because the cumulative sync reads it during
  // start-up.
  player.SetCurrentLevel(8);
  auto& training = Training({Quest(1, 1, C::PlayerLevel, 5, true), Quest(2, 1, C::PlayerLevel, 20, true),
                             Quest(3, 1, C::PlayerLevel, 20, false), Quest(4, 1, C::KillEnemies, 3)});
  // At level 8 the first row is held at its goal of 5 and completes, while the second shows 8 of
  // 20.
  EXPECT_EQ(Current(training, 1), 5);
  EXPECT_TRUE(training.GetQuestProgress(1)->isCompleted);
  EXPECT_EQ(Current(training, 2), 8);
  EXPECT_EQ(Current(training, 3), 0);  // not cumulative

  // A record loaded at its target but not marked completed is completed at the next start.
  training.GetQuestProgress(4)->current = 3;
  training.Cleanup();
  Start(training);
  EXPECT_TRUE(training.GetQuestProgress(4)->isCompleted);
  // Progress is never lowered.
  player.SetCurrentLevel(2);
  // The sync now finds level 2 against a recorded 8 and keeps the larger, so a lower reading
  // cannot take progress away.
  training.Cleanup();
  Start(training);
  EXPECT_EQ(Current(training, 2), 8);
}

TEST_F(NewbieTrainingTest, MilestonesAreClaimedPerTrackOnlyOnceTheGrantWentThrough) {
  // The start itself completes the login quest, so its 30 points can be claimed at once. They
  // reach the two rows at 20 and fall short of the one at 40.
  auto& training = Training({Quest(1, 1, C::LoginDaily, 1, false, 30)},
                            {Milestone(1, ENewbieRewardType::Normal, 20, ECurrencyType::Gold, 500),
                             Milestone(2, ENewbieRewardType::Premium, 20, ECurrencyType::Gem, 50),
                             Milestone(3, ENewbieRewardType::Normal, 40)});
  ASSERT_TRUE(training.ClaimQuestReward(1));
  ASSERT_EQ(training.TotalPassExp(), 30);

  // No wallet: refused, still claimable.
  EXPECT_FALSE(Claim(training, 1, 0));
  EXPECT_FALSE(training.IsMilestoneClaimed(1, 0));

  auto& wallet = Give<game::CurrencyManager>();
  auto& claims = Collect<game::NewbieTrainingMilestoneEventData>();
  struct Case {
    int32_t index, track;
    bool claimed;
  };
  // The order is part of the test: the refusals come before the one good claim, which shows that
  // they leave the free row open, and the repeat comes last.
  for (const Case& c : {Case{2, 0, false},   // a premium row on the free track
                        Case{1, 1, false},   // a free row on the premium track
                        Case{2, 1, false},   // premium before the purchase
                        Case{3, 0, false},   // too few points
                        Case{1, 0, true},    // the free reward
                        Case{1, 0, false}}) {  // twice
    EXPECT_EQ(Claim(training, c.index, c.track), c.claimed) << c.index << "/" << c.track;
  }
  // Of the six attempts only one paid, so the wallet holds a single grant of 500.
  EXPECT_EQ(wallet.GetCurrency(ECurrencyType::Gold), 500);

  // The counter is made after the free claim, so the one notice it sees can only be the first
  // unlock.
  int32_t& updates = CountUpdates();
  EXPECT_TRUE(training.UnlockPremium());
  EXPECT_TRUE(training.UnlockPremium());  // a repeated grant changes nothing
  EXPECT_EQ(updates, 1);
  // The same claim was refused before the unlock; it works now because the refusal did not mark
  // the row as claimed.
  EXPECT_TRUE(Claim(training, 2, 1));
  EXPECT_FALSE(Claim(training, 2, 1));
  EXPECT_EQ(wallet.GetCurrency(ECurrencyType::Gem), 50);
  // One event for the free row and one for the premium row; refused claims publish none.
  EXPECT_EQ(claims.size(), 2u);
  EXPECT_EQ(training.GetSaveData()->claimedPremiumMilestoneIndices, std::vector<int32_t>{2});

  const game::BattlePassProgressSaveData view = training.GetBattlePassProgressData();
  EXPECT_EQ(view.currentLevel, 2);
  EXPECT_TRUE(view.isSecondTrackUnlocked);
  // The view has one entry for each milestone row, on either track, including the row not reached
  // yet.
  ASSERT_EQ(view.levelRewards.size(), 3u);
  EXPECT_TRUE(view.levelRewards[0].isFirstRewardClaimed);
  EXPECT_FALSE(training.IsAllRewardsClaimed());  // milestone 3 is still open
}

TEST_F(NewbieTrainingTest, ItsBadgesLightTheDaysUpToTodayAndAReachedMilestoneWithAClaimLeft) {
  engine::GameObject* holder = engine::GameObject::Create("RedDotManager");
  auto* dots = holder->AddComponent<game::RedDotManager>();
  locator.Put<game::RedDotManager>(dots);
  const std::string root = "Lobby.NewbieTraining";
  const std::string milestone = root + ".Milestone";
  auto day = [&](int32_t n) { return root + ".Day" + std::to_string(n); };
  // The nodes are added from the top down, since each one names its parent in the last argument.
  dots->AddNode("Lobby", "Lobby", "");
  dots->AddNode(root, "NewbieTraining", "Lobby");
  for (int32_t n = 1; n <= 7; ++n) dots->AddNode(day(n), "Day", root);
  dots->AddNode(milestone, "Milestone", root);
  auto lit = [&](const std::string& node) { return dots->IsRedDotActive(node); };

  // Without the training the days go out and the milestone keeps its state.
  dots->SetRedDotActive(day(1), true);
  dots->SetRedDotActive(milestone, true);
  dots->CheckNewbieTrainingRewardAvailability();
  EXPECT_FALSE(lit(day(1)));
  EXPECT_TRUE(lit(milestone));
  // The check left this badge lit, so it is put out by hand; from here on its state has to come
  // from the training.
  dots->SetRedDotActive(milestone, false);

  // Both quests share a condition, so one update completes both, and only the date can then
  // explain why their day badges differ.
  auto& training = Training({Quest(1, 1, C::KillEnemies, 1, false, 30), Quest(2, 2, C::KillEnemies, 1)},
                            {Milestone(1, ENewbieRewardType::Normal, 20), Milestone(2, ENewbieRewardType::Premium, 20)});
  training.UpdateQuestProgress(C::KillEnemies, 1);
  ASSERT_TRUE(training.GetQuestProgress(2)->isCompleted);
  dots->CheckNewbieTrainingRewardAvailability();
  EXPECT_TRUE(lit(day(1)));
  EXPECT_FALSE(lit(day(2))) << "a day that has not begun stays dark";
  EXPECT_FALSE(lit(milestone)) << "no points yet";
  // Nothing lights the root directly; it is lit because its Day1 child is.
  EXPECT_TRUE(lit(root));

  ASSERT_TRUE(training.ClaimQuestReward(1));
  // The wallet comes in only now because the milestone claims below need it for their grants; the
  // quest claim above pays points and works without one.
  Give<game::CurrencyManager>();
  struct Change {
    const char* what;
    std::function<void()> act;
    bool milestoneLit;
  };
  // Each step builds on the state the earlier ones left, so the rows cannot be reordered. The 30
  // points cover both milestones at 20, which leaves claims and the premium lock as the only
  // things that change the badge.
  const Change changes[] = {
      {"30 points reach both rows; the free one is open", [] {}, true},
      {"the free reward claimed; premium is locked", [&] { ASSERT_TRUE(Claim(training, 1, 0)); }, false},
      {"premium unlocked: its row is open", [&] { ASSERT_TRUE(training.UnlockPremium()); }, true},
      {"the premium reward claimed", [&] { ASSERT_TRUE(Claim(training, 2, 1)); }, false},
  };
  for (const Change& change : changes) {
    change.act();
    dots->CheckNewbieTrainingRewardAvailability();
    EXPECT_EQ(lit(milestone), change.milestoneLit) << change.what;
    // Day 1 stays dark throughout because its only quest has been claimed.
    EXPECT_FALSE(lit(day(1))) << change.what;
  }
  // The second quest was completed on day 1 and is still unclaimed, so moving the clock past
  // midnight is all it takes to light its badge.
  now = Utc(11, 0, 1);
  dots->CheckNewbieTrainingRewardAvailability();
  EXPECT_TRUE(lit(day(2))) << "day 2 has begun";
  // The entry leaves the locator before the object is destroyed, so no later lookup can return a
  // destroyed manager.
  locator.Remove<game::RedDotManager>();
  engine::Object::DestroyImmediate(holder);
}

TEST_F(NewbieTrainingTest, ARefusedGrantLeavesTheMilestoneClaimable) {
  Give<game::CurrencyManager>();
  // The quest pays 10 points, just what the milestone asks for, so the points are there and it is
  // the ArkGem grant that fails.
  auto& training = Training({Quest(1, 1, C::LoginDaily, 1, false, 10)},
                            {Milestone(1, ENewbieRewardType::Normal, 10, ECurrencyType::ArkGem, 5)});
  ASSERT_TRUE(training.ClaimQuestReward(1));
  EXPECT_FALSE(Claim(training, 1, 0));  // the wallet refuses the Ark currency outside the Ark
  EXPECT_FALSE(training.IsMilestoneClaimed(1, 0));
  // The saved list has to stay empty too; an index written before the grant went through would
  // cost the player the reward after a load.
  EXPECT_TRUE(training.GetSaveData()->claimedMilestoneIndices.empty());
}

TEST_F(NewbieTrainingTest, StaleProgressIsDroppedAndNewQuestsGetARecord) {
  auto& training = Training({Quest(1, 1, C::KillEnemies, 5), Quest(2, 7, C::KillEnemies, 5)});
  EXPECT_NE(training.GetQuestProgress(2), nullptr);  // a day ahead has its record from the start
  // The id 99 matches no row, like progress left over from a quest that is no longer in the
  // tables. It is added to the live record, and the restart below is what sorts it out.
  training.GetSaveData()->questProgress.push_back({99, 0, 3, false, false});
  training.Cleanup();
  Start(training);
  EXPECT_EQ(training.GetQuestProgress(99), nullptr);
  EXPECT_TRUE(training.IsPending());  // no save store: the change waits
  // The days are taken from the quest rows, so days without a quest are missing, while day 7 is
  // listed although the clock is still on day 1.
  EXPECT_EQ(training.GetAvailableDays(), (std::vector<int32_t>{1, 7}));
}

}  // namespace
}  // namespace test_progress
