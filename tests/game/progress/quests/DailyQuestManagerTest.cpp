// The daily quests: the message sources row by row, progress on one condition, claims (twice,
// refused), the day checks on a server clock that follows the manual clock, the offered-quest
// filters, the order of the quest screen's rows and the counts its shipped rows write.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/gacha/GachaManager.h"
#include "game/progress/ProgressFixture.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/progress/quests/ui/DailyQuestItemUI.h"
#include "support/RootManagers.h"
#include "pellum/services/Installer.h"
#include "game/progress/quests/ui/DailyQuestUI.h"
#include "game/progress/ProgressScreenTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "support/LayoutBoxes.h"
#include "support/ScopedLocale.h"

namespace test_progress {
namespace {

using C = game::EDailyQuestCondition;
using game::ECurrencyType;

// A server clock that stands at `start` plus the manual clock's unscaled time.
class ClockedQuests final : public game::DailyQuestManager {
 public:
  // Two minutes before midnight, so a test can cross into the next day by running frames worth a
  // few minutes.
  engine::DateTime start{2026, 3, 10, 23, 58, 0, 0, engine::DateTimeKind::Utc};
  bool synced = true;

 protected:
  bool HasServerClock() override { return true; }
  bool IsServerClockSynced() override { return synced; }
  // Unscaled time keeps the clock going whatever the time scale is. A frame of 90 seconds moves it
  // from 23:58:00 to 23:59:30.
  engine::DateTime ServerNow() override { return start.AddSeconds(engine::Time::unscaledTimeAsDouble()); }
};

// Builds a valid, active row. A test passes a reward only when the claim matters to it; otherwise
// the row pays 10 gems.
game::DailyQuestData Row(int32_t id, C condition, int32_t target, ECurrencyType reward = ECurrencyType::Gem,
                         int32_t amount = 10) {
  game::DailyQuestData row;
  row.questID = id;
  row.questDescription = "quest_" + std::to_string(id);
  row.questCondition = condition;
  row.targetValue = target;
  row.rewardType = reward;
  row.rewardAmount = amount;
  row.isActive = true;
  return row;
}

class DailyQuestTest : public ProgressTest {
 protected:
  ClockedQuests& Quests(std::vector<game::DailyQuestData> rows) {
    ClockedQuests& quests = Give<ClockedQuests>();
    // Registers the same object under the base type as well, so a lookup for DailyQuestManager
    // finds this clocked one.
    locator.Put<game::DailyQuestManager>(&quests);
    // The rows have to be in place before Start, because start-up already counts the day's login
    // against them.
    quests.SetRowsForTests(std::move(rows));
    Start(quests);
    return quests;
  }
  int32_t Progress(game::DailyQuestManager& quests, int32_t id) {
    const game::DailyQuestProgress* entry = quests.GetQuestProgress(id);
    // -1 means that the quest has no entry, which a plain 0 would hide behind "no progress yet".
    return entry != nullptr ? entry->currentProgress : -1;
  }
};

TEST_F(DailyQuestTest, MessagesAdvanceTheirConditions) {
  std::vector<game::DailyQuestData> rows;
  const std::vector<C> conditions = {C::ConsumeStamina, C::EarnGold,  C::SpendGold,     C::EarnGem,
                                     C::SpendGem,       C::EarnExp,   C::KillEnemies,   C::CompleteWaves,
                                     C::CompleteStages, C::PerfectClear, C::PlayerLevelUp, C::QuickPatrol,
                                     C::WatchAds,       C::SurviveMinutes, C::RaceTowerGetReward, C::VordanUpgrade};
  // Sixteen rows with ids 10 to 25, one for each condition. The target is far above anything
  // counted here, because a completed quest stops taking progress and would spoil the sums.
  for (size_t i = 0; i < conditions.size(); ++i) rows.push_back(Row(static_cast<int32_t>(i + 10), conditions[i], 100000));
  auto& quests = Quests(rows);
  auto progressOf = [&](C condition) {
    for (const auto& row : rows)
      if (row.questCondition == condition) return Progress(quests, row.questID);
    return -1;
  };
  auto currency = [&](ECurrencyType type, int32_t change) {
    game::CurrencyChangedEventData data;
    data.CurrencyType = type;
    data.ChangeAmount = change;
    broker.PublishSafe(data);
  };

  // The sign of the change picks the condition and its size is the progress: -500 gold is 500
  // spent and leaves the earned count at 0.
  currency(ECurrencyType::Gold, -500);
  EXPECT_EQ(progressOf(C::SpendGold), 500);
  EXPECT_EQ(progressOf(C::EarnGold), 0);
  currency(ECurrencyType::Gold, 70);
  currency(ECurrencyType::Stamina, 5);  // raised stamina counts nothing
  // Only the drop counts for stamina, so the result is 6 and not the net change of 1. EXP works
  // the other way round: only the gain counts, and the later loss of 9 does not take it back.
  currency(ECurrencyType::Stamina, -6);
  currency(ECurrencyType::Gem, 3);
  currency(ECurrencyType::Gem, -4);
  currency(ECurrencyType::EXP, 9);
  currency(ECurrencyType::EXP, -9);
  EXPECT_EQ(progressOf(C::EarnGold), 70);
  EXPECT_EQ(progressOf(C::ConsumeStamina), 6);
  EXPECT_EQ(progressOf(C::EarnGem), 3);
  EXPECT_EQ(progressOf(C::SpendGem), 4);
  EXPECT_EQ(progressOf(C::EarnExp), 9);

  broker.PublishSafe(game::EnemyDiedMessage{});  // no enemy data: nothing
  EXPECT_EQ(progressOf(C::KillEnemies), 0);
  // A wave message counts even when default-built, unlike the enemy and stage messages around it,
  // which need their data to count.
  broker.PublishSafe(game::WaveCompletedMessage{});
  EXPECT_EQ(progressOf(C::CompleteWaves), 1);
  broker.PublishSafe(game::StageCompletedMessage{});  // no stage data: nothing
  EXPECT_EQ(progressOf(C::CompleteStages), 0);

  game::PlayerLevelChangedData level;
  // Progress is the difference between the levels, not the number of messages: going from 3 to 5
  // in one message counts 2.
  level.OldLevel = 3;
  level.NewLevel = 5;
  broker.PublishSafe(level);
  EXPECT_EQ(progressOf(C::PlayerLevelUp), 2);

  game::PatrolRewardEventData patrol;
  // The reward count is the progress, so one fast patrol with 3 rewards adds 3. Had the normal
  // patrol before it counted as well, the result would be 6.
  patrol.RewardCount = 3;
  broker.PublishSafe(patrol);  // a normal patrol counts nothing
  patrol.PatrolType = game::EPatrolType::Fast;
  broker.PublishSafe(patrol);
  EXPECT_EQ(progressOf(C::QuickPatrol), 3);

  game::AdWatchedEventData ad;
  // The message is sent twice, first with its default of not successful, so 1 shows that an
  // unfinished ad is ignored.
  broker.PublishSafe(ad);
  ad.IsSuccessful = true;
  broker.PublishSafe(ad);
  EXPECT_EQ(progressOf(C::WatchAds), 1);

  game::SurviveMinutesEventData minutes;
  minutes.MinutesSurvived = 2;
  broker.PublishSafe(minutes);
  EXPECT_EQ(progressOf(C::SurviveMinutes), 2);
  game::RaceTowerRewardClaimedMessage tower;
  // A default message consumes nothing and adds nothing; the second adds its ConsumedCount of 4,
  // not 1 for the message.
  broker.PublishSafe(tower);
  tower.ConsumedCount = 4;
  broker.PublishSafe(tower);
  EXPECT_EQ(progressOf(C::RaceTowerGetReward), 4);
  broker.PublishSafe(game::VordanUpgradeCompletedMessage::Instance());
  EXPECT_EQ(progressOf(C::VordanUpgrade), 1);

  // Lifetime counters keep what the day's entries keep, but an external source is not counted.
  EXPECT_EQ(quests.GetConditionProgress(C::SpendGold, true), 500);
  // The day's quest for this condition stands at 1, as checked above, while its lifetime count
  // stays 0. Read the two separately for such conditions.
  EXPECT_EQ(quests.GetConditionProgress(C::VordanUpgrade, true), 0);
}

// These lifetime counts are read from the other managers, so they work for conditions that have no
// row: only DrawGacha has one here.
TEST_F(DailyQuestTest, TheLifetimeDrawsAndEpicChipsComeFromTheGachaAndTheChipInventory) {
  auto& quests = Quests({Row(1, C::DrawGacha, 100)});
  // Asked before the gacha manager is given: its absence reads as 0 and is no failure.
  EXPECT_EQ(quests.GetConditionProgress(C::DrawGacha, true), 0) << "no gacha";
  game::GachaSaveDataType draws;
  draws.gachaProgressCounts.push_back({static_cast<int32_t>(game::EGachaType::Rare), 7});
  draws.gachaProgressCounts.push_back({static_cast<int32_t>(game::EGachaType::Epic), 3});
  Give<game::GachaManager>().LoadFromSaveData(&draws);
  // All draws are summed over the gacha types, 7 + 3 = 10, while the epic count takes the 3 of the
  // Epic type alone.
  EXPECT_EQ(quests.GetConditionProgress(C::DrawGacha, true), 10);
  EXPECT_EQ(quests.GetConditionProgress(C::DrawEpicGacha, true), 3);
  auto& chips = Give<game::ChipManager>();
  for (auto [rarity, quantity] : {std::pair{game::EChipRarityType::Rare, 5}, std::pair{game::EChipRarityType::Epic, 2},
                                  std::pair{game::EChipRarityType::Mythic, 1}})
    chips.AddToInventory(game::ChipManager::MakeChip({}, rarity, quantity), false, false, game::EChipAcquireSource::None);
  // Chips count by quantity from Epic upwards: 2 Epic and 1 Mythic make 3, and the 5 Rare ones are
  // left out.
  EXPECT_EQ(quests.GetConditionProgress(C::ObtainEpicChip, true), 3);
}

TEST_F(DailyQuestTest, ProgressCompletesOnceAndFeedsEveryQuestOfTheCondition) {
  auto& quests = Quests({Row(1, C::SpendGem, 100), Row(2, C::SpendGem, 500), Row(3, C::KillBosses, 1)});
  auto& progress = Collect<game::DailyQuestProgressEventData>();
  auto& completed = Collect<game::DailyQuestCompletedEventData>();

  // One call feeds both SpendGem quests: 300 passes the target of 100 and completes quest 1, while
  // quest 2 stands at 300 of 500. That makes two progress events and one completion; quest 3 has
  // another condition and is not touched.
  quests.UpdateQuestProgress(C::SpendGem, 300);
  EXPECT_EQ(Progress(quests, 1), 300);  // the completing step may pass the target
  EXPECT_TRUE(quests.GetQuestProgress(1)->isCompleted);
  EXPECT_EQ(Progress(quests, 2), 300);
  ASSERT_EQ(progress.size(), 2u);
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0].QuestID, 1);

  quests.UpdateQuestProgress(C::SpendGem, 50);
  EXPECT_EQ(Progress(quests, 1), 300);  // completed: no more progress
  EXPECT_EQ(Progress(quests, 2), 350);
  // The lifetime count grows by each call's amount once, 300 + 50 = 350, however many quests share
  // the condition and even after one of them is complete.
  EXPECT_EQ(quests.GetConditionProgress(C::SpendGem, true), 350);
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(DailyQuestTest, ClaimsGrantOnceAndARefusedGrantStaysClaimable) {
  auto& wallet = Give<game::CurrencyManager>();
  // Three states for a claim: quest 1 is completed by the login at start-up, quest 2 never gets
  // any progress, and quest 3 is completed later but pays in a currency the wallet refuses.
  auto& quests = Quests({Row(1, C::LoginDaily, 1, ECurrencyType::Gem, 50), Row(2, C::KillElites, 1),
                         Row(3, C::KillBosses, 1, ECurrencyType::ArkGem, 5)});
  auto& claimed = Collect<game::DailyQuestRewardClaimedEventData>();
  ASSERT_TRUE(quests.GetQuestProgress(1)->isCompleted);  // the login was counted at start-up

  EXPECT_TRUE(quests.ClaimQuestReward(1));
  EXPECT_EQ(wallet.GetCurrency(ECurrencyType::Gem), 50);
  EXPECT_FALSE(quests.ClaimQuestReward(1));  // twice: refused, not logged
  EXPECT_EQ(wallet.GetCurrency(ECurrencyType::Gem), 50);
  EXPECT_EQ(claimed.size(), 1u);

  EXPECT_FALSE(quests.ClaimQuestReward(2));  // not completed
  // Clears the logs so that the line found next can only come from the claim for id 99.
  ClearLogs();
  EXPECT_FALSE(quests.ClaimQuestReward(99));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "퀘스트를 찾을 수 없음: 99"));

  quests.UpdateQuestProgress(C::KillBosses, 1);
  EXPECT_FALSE(quests.ClaimQuestReward(3));  // the wallet refuses the Ark currency
  // The refusal must leave the quest unclaimed and send no claimed event, so that the reward is
  // not lost and listeners do not show one that was never paid.
  EXPECT_TRUE(quests.GetQuestProgress(3)->CanClaimReward());
  EXPECT_EQ(claimed.size(), 1u);
}

// Each Tick gets 0 as its delta and the day still changes, so the check measures time by the clock
// and not by adding up the deltas.
TEST_F(DailyQuestTest, TheDayChangesAtMidnightUtcWithAMinuteBetweenChecks) {
  auto& quests = Quests({Row(1, C::LoginDaily, 1), Row(2, C::KillEnemies, 5)});
  quests.UpdateQuestProgress(C::KillEnemies, 3);

  // 23:59:30: still the same day.
  RunFrames(1, 90.0f);
  quests.Tick(0.0f);
  EXPECT_EQ(Progress(quests, 2), 3);

  // 00:00:30, more than a minute after the start-up check: the new day starts.
  RunFrames(1, 60.0f);
  quests.Tick(0.0f);
  // The reset gets two more frames to finish before its result is read.
  RunFrames(2);
  EXPECT_EQ(Progress(quests, 2), 0);
  EXPECT_TRUE(quests.GetQuestProgress(1)->isCompleted);  // the new day's login, counted at once
  EXPECT_FALSE(quests.GetQuestProgress(1)->isRewardClaimed);
  // Date() drops the time of day, so this checks the stored day alone: 150 seconds after 23:58 on
  // the 10th it is the 11th.
  EXPECT_EQ(quests.LastResetDate().Date(), engine::DateTime(2026, 3, 11, 0, 0, 0, 0, engine::DateTimeKind::Utc));
}

// The rule has two parts, a new date and a minute since the last check. At 00:00:10 the date is
// new but only 20 seconds have passed, so the 2 kills stay; 45 seconds later, 65 after start-up,
// both hold and the progress is cleared.
TEST_F(DailyQuestTest, AResetNeedsAMinuteSinceTheLastCheck) {
  ClockedQuests& quests = Give<ClockedQuests>();
  // The clock is moved before Start, since start-up makes the first check and the minute is
  // counted from it. This is why the test does not use Quests().
  quests.start = engine::DateTime(2026, 3, 10, 23, 59, 50, 0, engine::DateTimeKind::Utc);
  quests.SetRowsForTests({Row(2, C::KillEnemies, 5)});
  Start(quests);
  quests.UpdateQuestProgress(C::KillEnemies, 2);
  RunFrames(1, 20.0f);  // 00:00:10, 20 s after start-up
  quests.Tick(0.0f);
  EXPECT_EQ(Progress(quests, 2), 2);
  RunFrames(1, 45.0f);  // a minute after start-up
  quests.Tick(0.0f);
  RunFrames(2);
  EXPECT_EQ(Progress(quests, 2), 0);
}

// The save is loaded before start-up, the order in which a returning player's state arrives. The
// stored day is March 9 and the clock stands on March 10.
TEST_F(DailyQuestTest, AStoredEarlierDayIsResetAtStartUp) {
  ClockedQuests& quests = Give<ClockedQuests>();
  quests.SetRowsForTests({Row(1, C::LoginDaily, 1), Row(2, C::KillEnemies, 5)});
  game::DailyQuestProgress old;
  old.questID = 2;
  old.currentProgress = 4;
  old.targetValue = 5;
  const int64_t yesterday = engine::DateTime(2026, 3, 9, 0, 0, 0, 0, engine::DateTimeKind::Utc).ToBinary();
  auto load = quests.LoadFromSaveData({old}, yesterday, true);
  RunUntil([&] { return load.IsCompleted(); });
  // Loading alone keeps the old 4; the comparison of days, and with it the reset, belongs to
  // Start.
  EXPECT_EQ(Progress(quests, 2), 4);
  Start(quests);
  EXPECT_EQ(Progress(quests, 2), 0);
  EXPECT_TRUE(quests.HasDailyLogin());
  // No entry was stored for quest 1, so it is built during start-up and the new day's login is
  // counted into it.
  EXPECT_TRUE(quests.GetQuestProgress(1)->isCompleted);
}

// Here the state arrives after start-up, so loading has to do by itself what start-up would have
// done: stamp the day, build missing entries and count the login.
TEST_F(DailyQuestTest, ADayStateAdoptedAtOnceIsStampedCompletedAndCountsTheLogin) {
  ClockedQuests& quests = Quests({Row(1, C::LoginDaily, 1), Row(2, C::KillEnemies, 5)});
  game::DailyQuestSaveData stored;
  game::DailyQuestProgress kept;
  kept.questID = 2;
  kept.currentProgress = 3;
  kept.targetValue = 5;
  stored.questProgress = {kept};  // no start time, no reset date, the login not counted
  quests.LoadSaveData(&stored);
  RunFrames(2);
  const engine::DateTime now = quests.start.AddSeconds(engine::Time::unscaledTimeAsDouble());
  // A state without a reset date is taken as today's and stamped. Were it treated as an earlier
  // day, the stored 3 kills would be cleared.
  EXPECT_EQ(quests.LastResetDate().Date().Ticks(), now.Date().Ticks());
  EXPECT_NE(quests.GetQuestProgress(2)->startTime, 0);
  EXPECT_EQ(Progress(quests, 2), 3);
  ASSERT_NE(quests.GetQuestProgress(1), nullptr);  // the missing entry is built
  EXPECT_TRUE(quests.GetQuestProgress(1)->isCompleted);
  EXPECT_TRUE(quests.HasDailyLogin());

  // Null stands for having no stored state: the progress starts at 0 again, and the login is
  // counted as on any new day.
  quests.LoadSaveData(nullptr);
  RunFrames(2);
  EXPECT_EQ(Progress(quests, 2), 0);
  EXPECT_TRUE(quests.GetQuestProgress(1)->isCompleted);
}

TEST_F(DailyQuestTest, OfferedQuestsAndTheScreenOrder) {
  Give<game::CurrencyManager>();
  // Row 8 has no condition and row 9 a target of 0, so both are dropped as invalid. Row 7 is valid
  // but is not offered without an Ark season. The ids are not in order, which shows that
  // ActiveQuests keeps the order of the rows.
  auto& quests = Quests({Row(5, C::KillEnemies, 5), Row(6, C::KillBosses, 1), Row(1, C::LoginDaily, 1),
                         Row(7, C::ChallengeArk, 1), Row(8, C::None, 1), Row(9, C::KillElites, 0)});
  std::vector<int32_t> offered;
  for (const auto& row : quests.ActiveQuests()) offered.push_back(row.questID);
  EXPECT_EQ(offered, (std::vector<int32_t>{5, 6, 1}));  // no Ark season; invalid rows dropped
  quests.UpdateQuestProgress(C::ChallengeArk, 1);  // still counted in the background
  // A quest that is not offered still has an entry and can complete, so being absent from
  // ActiveQuests does not mean having no progress.
  EXPECT_TRUE(quests.GetQuestProgress(7)->isCompleted);

  auto order = [&] {
    std::vector<int32_t> ids;
    for (const auto& row : game::DailyQuestUI::SortedQuests(quests)) ids.push_back(row.questID);
    return ids;
  };
  EXPECT_EQ(order(), (std::vector<int32_t>{1, 5, 6}));  // login first, then open in their order
  quests.UpdateQuestProgress(C::KillBosses, 1);
  // The login quest is completed as well, yet quest 6 goes ahead of it. The order is thus other
  // quests ready to claim, then an unclaimed login, then the open ones, then the claimed.
  EXPECT_EQ(order(), (std::vector<int32_t>{6, 1, 5}));
  ASSERT_TRUE(quests.ClaimQuestReward(1));
  EXPECT_EQ(order(), (std::vector<int32_t>{6, 5, 1}));  // claimed last
}


// The shipped row writes every quest's count, the login quest's too (its text only keeps its
// visibility), with large numbers in thousands.
TEST_F(DailyQuestTest, TheShippedRowWritesEveryCount) {
  // The templates have to be registered before Find can return the row's prefab.
  game::WidgetTemplates::RegisterAll();
  game::ProgressScreenTemplates::RegisterAll();
  Give<game::CurrencyManager>();
  auto& quests = Quests({Row(1, C::LoginDaily, 1), Row(2, C::EarnGold, 20000)});
  auto prefab = engine::Templates::Find(game::ProgressScreenTemplates::DAILY_QUEST_ITEM_PATH);
  ASSERT_TRUE(prefab != nullptr);
  std::vector<engine::GameObject*> built;
  // Builds a row from the prefab, notes it for the clean-up at the end and fills it from the
  // offered quest with this id. An id that is not offered would leave the row uninitialised.
  auto row = [&](int32_t id) {
    auto* item = engine::Object::Instantiate(*prefab)->GetComponent<game::DailyQuestItemUI>();
    built.push_back(item->gameObject());
    for (const auto& quest : quests.ActiveQuests())
      if (quest.questID == id) {
        engine::Task<> init = item->Initialize(quest, &quests);
        // Initialize has to finish without waiting, because no frame is run before the texts are
        // read.
        EXPECT_TRUE(init.IsCompleted());
      }
    return item;
  };

  game::DailyQuestItemUI* login = row(1);
  EXPECT_EQ(login->_progressText->text(), "1/1");  // counted at start-up, not yet claimed
  EXPECT_TRUE(login->_claimButton->gameObject()->activeSelf());

  game::DailyQuestItemUI* gold = row(2);
  const struct {
    int32_t total;
    // Below 1000 the number is written in full. From there it is in thousands with at most one
    // decimal, dropped when it is zero: 1000 gives 1k, 1234 gives 1.2k and 12000 gives 12k.
    const char* text;
  } counts[] = {{999, "999/20k"}, {1000, "1k/20k"}, {1234, "1.2k/20k"}, {1500, "1.5k/20k"}, {12000, "12k/20k"}};
  int32_t earned = 0;
  for (const auto& count : counts) {
    // Progress is added, not set, so each step passes only the difference from the last total:
    // 999, 1, 234, 266 and 10500.
    quests.UpdateQuestProgress(C::EarnGold, count.total - earned);
    earned = count.total;
    gold->RefreshUI();
    EXPECT_EQ(gold->_progressText->text(), count.text) << count.total;
  }
  // 12000 of 20000 is not complete, so the claim button stays hidden, unlike on the login row
  // above.
  EXPECT_FALSE(gold->_claimButton->gameObject()->activeSelf());
  for (engine::GameObject* object : built) engine::Object::DestroyImmediate(object);
}

// Claimed, the shipped row's button takes the claimed face the row is built with (its sprite loads
// through the game's resource manager, so the root's is started here).
TEST_F(DailyQuestTest, TheShippedRowWearsItsClaimedFaceOnceClaimed) {
  static constexpr game::ManagerFactory::ManagerDefinition kResources[] = {{"ResourceManager", 100, "System", true, true}};
  // Both bindings are cleared before the root managers are made and again once they have started.
  // After that the test's own locator and broker are bound, so the quest manager and the row work
  // with the managers given here.
  pellum::MainInstaller::Clean<game::IServiceLocator>();
  pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
  support::CreateRootManagers(kResources);
  ASSERT_TRUE(RunUntil(support::RootStarted));
  pellum::MainInstaller::Clean<game::IServiceLocator>();
  pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
  pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
  pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
  // The definitions are shared state that would outlast the test. A destructor clears them even
  // when one of the later ASSERT lines returns early.
  struct Rows {
    ~Rows() { game::Managers::SetManagerDefinitions({}); }
  } rowsCleared;
  game::WidgetTemplates::RegisterAll();
  game::ProgressScreenTemplates::RegisterAll();
  Give<game::CurrencyManager>();
  auto& quests = Quests({Row(1, C::LoginDaily, 1)});
  auto prefab = engine::Templates::Find(game::ProgressScreenTemplates::DAILY_QUEST_ITEM_PATH);
  ASSERT_TRUE(prefab != nullptr);
  auto* login = engine::Object::Instantiate(*prefab)->GetComponent<game::DailyQuestItemUI>();
  // Without this check a missing sprite could make the comparison after the claim pass with null
  // on both sides.
  ASSERT_NE(login->_claimedSprite, nullptr);
  engine::Task<> init = login->Initialize(quests.ActiveQuests().front(), &quests);
  ASSERT_TRUE(init.IsCompleted());
  // The row starts with another face although its quest is already completed: the claimed face
  // depends on the claim, not on completion.
  EXPECT_NE(login->_buttonImage->sprite(), login->_claimedSprite);
  // This overload of the claim hands back what was granted through these three; the test needs
  // only its result.
  std::optional<std::map<game::ECurrencyType, int32_t>> rewards;
  std::optional<std::vector<game::Chip>> chips;
  std::optional<std::vector<game::Equipment>> equipments;
  ASSERT_TRUE(quests.ClaimQuestReward(1, rewards, chips, equipments));
  login->RefreshUI();
  EXPECT_EQ(login->_buttonImage->sprite(), login->_claimedSprite);
  EXPECT_TRUE(login->_claimedOverlay->activeSelf());
  engine::Object::DestroyImmediate(login->gameObject());
}

// The shipped popup holds the day's nine quests whole, and each row's tile names its reward over
// its amount inside the row, the progress count ending short of the tile.
TEST_F(DailyQuestTest, TheShippedPopupHoldsNineRowsWhoseTilesNameTheirRewards) {
  // The tile's name is resolved through the localisation, so the language is fixed for the
  // expected "Gold" to hold.
  support::ScopedLocale english("en");
  game::WidgetTemplates::RegisterAll();
  game::ProgressScreenTemplates::RegisterAll();
  auto popupPrefab = engine::Templates::Find(game::UITemplates::ScreenPath<game::DailyQuestUI>());
  auto rowPrefab = engine::Templates::Find(game::ProgressScreenTemplates::DAILY_QUEST_ITEM_PATH);
  ASSERT_TRUE(popupPrefab != nullptr && rowPrefab != nullptr);
  engine::GameObject* root = engine::Object::Instantiate(*popupPrefab);
  auto* screen = root->GetComponent<game::DailyQuestUI>();
  // Currency data built by hand. Its name is a text key, which the tile has to turn into the shown
  // word.
  auto gold = std::make_shared<game::CurrencyDataSO>();
  gold->currencyType = ECurrencyType::Gold;
  gold->currencyName = "currency_name_Gold";
  std::vector<game::DailyQuestItemUI*> rows;
  for (int32_t i = 0; i < 9; ++i) {
    auto* row = engine::Object::Instantiate(*rowPrefab, screen->_questListParent->transform())->GetComponent<game::DailyQuestItemUI>();
    // The rows are filled directly, without a quest manager, as only the layout is measured.
    row->_rewardDisplay->SetupItem(ECurrencyType::Gold, 12000, gold);
    row->_progressText->SetText("12k/20k");
    rows.push_back(row);
  }
  // The layout needs frames to settle; boxes read before that would not show the final places.
  RunFrames(2);
  const engine::Rect list = screen->_questListParent->WorldRect();
  for (game::DailyQuestItemUI* row : rows) {
    const engine::Rect rowBox = support::BoxOf(*row->gameObject());
    // The checks form a chain: the list holds the row, the row holds the tile and the tile holds
    // its amount. A row pushed out by a ninth entry, or an amount spilling over its tile, breaks
    // one link.
    EXPECT_TRUE(support::Encloses(list, rowBox));
    game::ItemDisplayComponent& tile = *row->_rewardDisplay;
    EXPECT_TRUE(tile.IsNameShown());
    EXPECT_EQ(tile._itemNameText->text(), "Gold");
    const engine::Rect tileBox = support::BoxOf(*tile.gameObject());
    EXPECT_TRUE(support::Encloses(rowBox, tileBox));
    EXPECT_TRUE(support::Encloses(tileBox, support::BoxOf(*tile._itemCountText->gameObject())));
    EXPECT_TRUE(support::RightOf(support::BoxOf(*row->_progressText->gameObject()), tileBox));
  }
  engine::Object::DestroyImmediate(root);
}

}  // namespace
}  // namespace test_progress
