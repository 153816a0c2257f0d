// The race tower manager and its services on a manual server clock: daily counters and their
// reset, extra attempts, the clear road, sweeps, skips, open days, the shop's resets, special-card
// ordinals, server prizes, achievements, the lobby's floor cells, and the buff, rank reward,
// ranking, exchange and achievement popups as their layouts build them.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/assets/AssetPath.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/core/messages/BattleMessages.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/scenes/SceneManager.h"
#include "engine/assets/AssetDatabase.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/modes/race_tower/RaceTowerClock.h"
#include "engine/object/Object.h"
#include "engine/ui/Slider.h"
#include "game/modes/race_tower/ui/RaceTowerAchievePopup.h"
#include "game/modes/race_tower/ui/RaceTowerBuffPopup.h"
#include "game/modes/race_tower/ui/RaceTowerExchangePopup.h"
#include "game/modes/race_tower/ui/RaceTowerRankRewardPopup.h"
#include "game/modes/race_tower/ui/RaceTowerRankingPopup.h"
#include "game/modes/race_tower/ui/RaceTowerScreenTemplates.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/rankings/BaseTopRankSlot.h"
#include "game/social/rankings/RankingDisplaySlot.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "support/BalanceTableStore.h"
#include "support/LogCapture.h"
#include "game/modes/race_tower/ui/RaceTowerLobbyUI.h"
#include "game/modes/race_tower/ui/RaceTowerUnitIconComponent.h"
#include "game/modes/race_tower/ui/RaceTowerSweepPopup.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/LayoutHelpers.h"

namespace {

using game::ECurrencyType;
using game::EUnitRaceType;
using game::RaceTowerManager;

// Builds a UTC time with no milliseconds. A date given alone falls at noon, well inside its UTC
// day, so a test about midnight has to pass the hour itself.
engine::DateTime Utc(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
  return engine::DateTime(year, month, day, hour, minute, second, 0, engine::DateTimeKind::Utc);
}

// Returns the raw bytes of a shipped JSON table. A file that cannot be opened gives an empty
// string, which the parser refuses, so the caller's assertion on the parse also catches a missing
// file.
std::string ShippedText(const std::string& name) {
  std::ifstream in(std::string(VORDAN_ASSETS_DIR) + "/JsonFiles/" + name + ".json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Puts the manager on a clock the test moves by hand, with empty save data and hand-made tables.
// No time passes unless a test assigns now, and a changed day takes effect in these tests through
// an explicit reset check.
class RaceTowerTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    // The preferences come from a shared default store, so they are wiped here and again in the
    // teardown. Without that, values left by one test could be read by the next.
    engine::Prefs::Default().DeleteAll();
    tower = &Give<RaceTowerManager>();
    // The function captures the fixture and reads now at the time of the call, so a later
    // assignment to now is seen without setting the clock again.
    tower->ServerClock = [this] { return now; };
    // Empty save data means nothing cleared, nothing used and nothing claimed. Tests that loop
    // over cases set a new one per case for the same reason.
    tower->SetSaveData(std::make_shared<game::RaceTowerSaveData>());
    stages = std::make_shared<game::RaceTowerStageService>();
    tower->StageService = stages;
    // The entry into a floor loads the battle scene through the scene manager, which records it.
    scenes = &Give<game::SceneManager>();
    // Zero is no floor id, so a test can tell that no floor was entered by finding it unchanged.
    scenes->SelectedStageID = 0;
    // Keeps the consumed count carried by each message in order of arrival. Tests read from it
    // both how much was really consumed and whether a message was sent at all.
    broker.Subscribe<game::RaceTowerRewardClaimedMessage>(
        this, std::function<void(const game::RaceTowerRewardClaimedMessage&)>(
                  [this](const game::RaceTowerRewardClaimedMessage& m) { claimed.push_back(m.ConsumedCount); }));
  }
  void TearDown() override {
    engine::Prefs::Default().DeleteAll();
    WalletTest::TearDown();
  }
  // Gives the task exactly two frames instead of waiting for it. A task that needs longer fails
  // the expectation, so slower work such as loading the profile catalogues goes through RunUntil.
  template <class T>
  T Wait(engine::Task<T> task) {
    RunFrames(2);
    EXPECT_TRUE(task.IsCompleted());
    return task.GetResult();
  }
  // The form for tasks without a result. It checks completion but not failure, so tests that care
  // about a failed load keep the task and ask IsFaulted themselves.
  void Wait(engine::Task<> task) {
    RunFrames(2);
    EXPECT_TRUE(task.IsCompleted());
  }
  // Floors 10001..10000+n, each with a reward row (gold 100·n, kits n, sweep gold 10·n) and the
  // Human health coefficient n.
  void Floors(int32_t count) {
    std::vector<game::RaceTowerStageDataData> rows;
    std::vector<game::RaceTowerRewardDataData> rewards;
    for (int32_t n = 1; n <= count; ++n) {
      game::RaceTowerStageDataData stage;
      stage.stageID = 10000 + n;
      // The coefficient equals the floor number, which lets the skip test write its scores as
      // floors: a score of 9.2 lies between floors 9 and 10.
      stage.humanHpCoefficient = static_cast<float>(n);
      rows.push_back(stage);
      game::RaceTowerRewardDataData reward;
      reward.stageID = 10000 + n;
      reward.rewardType1 = ECurrencyType::Gold;
      reward.rewardAmount1 = 100 * n;
      reward.rewardType2 = ECurrencyType::RandomKit;
      reward.rewardAmount2 = n;
      // Sweeps pay from fields of their own. For floor 10003 a clear gives 300 gold and 3 kits,
      // while one sweep gives 30 gold.
      reward.sweepRewardType = ECurrencyType::Gold;
      reward.sweepRewardAmount = 10 * n;
      rewards.push_back(reward);
    }
    // Stages go to the stage service and rewards to the manager. Both must be set, because the
    // stages decide which floors exist and the rewards what they pay.
    stages->SetTables(rows, {});
    tower->SetRewardRows(rewards);
  }

  // The weekday matters: the shop test steps from this Friday into Saturday, and the overlay test
  // needs a race that is closed on day 5.
  engine::DateTime now = Utc(2026, 1, 9, 6);  // a Friday
  RaceTowerManager* tower = nullptr;
  std::shared_ptr<game::RaceTowerStageService> stages;
  // Points at the manager the fixture registered; the tests read from it which floor and game mode
  // a challenge selected.
  game::SceneManager* scenes = nullptr;
  // Consumed counts in message order, so {8, 2} means two claims of which the second was cut to 2.
  std::vector<int32_t> claimed;
};

// Uses part of both daily budgets, moves the clock around midnight, then repeats the check with a
// record that was already old when it was loaded.
TEST_F(RaceTowerTest, DailyCountersResetWhenTheUtcDayMovesOn) {
  const EUnitRaceType race = EUnitRaceType::Machine;
  EXPECT_EQ(tower->GetRemainingChallengeCount(race), 10);
  EXPECT_EQ(tower->GetRemainingRewardCount(race), 10);
  // Three of ten attempts are used, so 7 are left until the day changes.
  for (int i = 0; i < 3; ++i) Wait(tower->ConsumeChallenge(race));
  // Eight of ten rewards go first, so the next request for 5 finds 2 left. The message carries the
  // number consumed and not the number asked for.
  Wait(tower->ConsumeReward(race, 8));
  Wait(tower->ConsumeReward(race, 5));
  EXPECT_EQ(claimed, (std::vector<int32_t>{8, 2}));  // the second claim is clamped to 10
  Wait(tower->ConsumeReward(race, 1));
  EXPECT_EQ(claimed.size(), 2u);  // nothing left: no message
  struct Case {
    engine::DateTime at;
    int32_t challengesLeft;
  };
  const Case cases[] = {
      {Utc(2026, 1, 9, 23, 59, 59), 7},  // the same UTC day
      {Utc(2026, 1, 10, 0, 0, 0), 10},   // midnight UTC resets
  };
  for (const Case& c : cases) {
    // The clock is moved before the reset check, since the check compares the day of the stored
    // record with the day the clock gives now.
    now = c.at;
    tower->CheckAndProcessDailyReset();
    EXPECT_EQ(tower->GetRemainingChallengeCount(race), c.challengesLeft) << c.at.ToString();
  }
  // The same reset also restores the rewards, which were used down to 0 above.
  EXPECT_EQ(tower->GetRemainingRewardCount(race), 10);
  // A record saved on an earlier day is reset at start.
  auto old = std::make_shared<game::RaceTowerSaveData>();
  game::RaceTowerDailySaveData day;
  day.raceType = 1;
  // All ten attempts are marked used on the day before now. Without the reset the count below
  // would be 0 instead of 10.
  day.usedChallengeCount = 10;
  // Save data holds times in the packed form of the race tower clock, so a time written by hand
  // has to go through Pack as well.
  day.lastResetTime = game::RaceTowerClock::Pack(Utc(2026, 1, 8));
  old->dailyDataList.push_back(day);
  tower->SetSaveData(old);
  tower->CheckAndProcessDailyReset();
  EXPECT_EQ(tower->GetRemainingChallengeCount(EUnitRaceType::Human), 10);
}

// Buys the full ten extra attempts and then one more, and on the next day tries again with too few
// gems. The two refusals have different causes.
TEST_F(RaceTowerTest, ExtraAttemptsCostOneHundredGemsAndStopAfterTen) {
  const EUnitRaceType race = EUnitRaceType::Human;
  // The ten free attempts are used up first, so the purchases start from a count of 0.
  for (int i = 0; i < 10; ++i) Wait(tower->ConsumeChallenge(race));
  ASSERT_FALSE(tower->CanChallenge(race));
  // Ten purchases at 100 cost 1000 and leave 50. The balance is read again after the eleventh try
  // to show that it took nothing.
  wallet->ModifyCurrency(ECurrencyType::Gem, 1050);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(tower->GetAdditionalPurchasePrice(race), 100);
    EXPECT_TRUE(Wait(tower->ExecuteAdditionalPurchaseAsync(race))) << i;
    // The bought attempt is used before the next purchase, so each round starts with none left
    // again.
    Wait(tower->ConsumeChallenge(race));
  }
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 50);
  EXPECT_FALSE(tower->CanAdditionalPurchase(race));
  EXPECT_FALSE(Wait(tower->ExecuteAdditionalPurchaseAsync(race)));  // the eleventh
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 50);
  // Too few gems: refused, nothing changes.
  now = Utc(2026, 1, 10);
  // The new day clears the ten purchases, so the limit is no longer in the way. What refuses the
  // next try is the balance of 50 against a price of 100, and the purchase count stays 0.
  tower->CheckAndProcessDailyReset();
  for (int i = 0; i < 10; ++i) Wait(tower->ConsumeChallenge(race));
  EXPECT_FALSE(Wait(tower->ExecuteAdditionalPurchaseAsync(race)));
  EXPECT_EQ(tower->GetAdditionalPurchaseCount(race), 0);
  EXPECT_EQ(tower->GetRemainingChallengeCount(race), 0);
}

// Follows a clear through the best floor, the reward and the daily counter. Despite its name,
// GetStageClearReward does more than read: it uses one of the day's rewards and pays the wallet.
TEST_F(RaceTowerTest, TheClearRoadCountsAClearAndRewardsItOnce) {
  Floors(3);
  const EUnitRaceType race = EUnitRaceType::Human;
  // Without a server the clear completes at once and is counted here.
  EXPECT_TRUE(Wait(tower->ClearStageAsync(race, 10001)));
  tower->SetMaxClearedStage(race, 10002);
  tower->SetMaxClearedStage(race, 10001);  // lower: kept
  EXPECT_EQ(tower->GetMaxClearedStage(race), 10002);
  const auto reward = tower->GetStageClearReward(race, 10002);
  // Floor 10002 is the second row of the helper table, so it pays 100 * 2 gold and 2 kits.
  EXPECT_EQ(reward, (RaceTowerManager::RewardMap{{ECurrencyType::Gold, 200}, {ECurrencyType::RandomKit, 2}}));
  // The reward call returns a plain map and no task to wait for, so frames are run before the
  // counter, the message and the wallet are read.
  RunFrames(2);
  EXPECT_EQ(tower->GetRemainingRewardCount(race), 9);
  EXPECT_EQ(claimed, (std::vector<int32_t>{1}));
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gold), 200);
  EXPECT_TRUE(tower->GetStageClearReward(race, 10099).empty());  // no row
  // Nine rewards are left and ten are asked for, so the count ends at 0. Floor 10001 has a reward
  // row, which leaves the used-up counter as the reason for the empty map.
  Wait(tower->ConsumeReward(race, 10));
  EXPECT_TRUE(tower->GetStageClearReward(race, 10001).empty());  // no reward left
  // Human alone has cleared anything. The highest floor over all races is therefore Human's, and
  // the lowest is 0 from the races that never started.
  EXPECT_EQ(tower->GetMaxClearedStageAcrossAllRaces(), 10002);
  EXPECT_EQ(tower->GetMinClearedStageAcrossAllRaces(), 0);
}

// A sweep pays the sweep reward of the best floor once per reward used, and it uses at most what
// is left of the day's ten.
TEST_F(RaceTowerTest, SweepsUseTheRewardsLeft) {
  Floors(5);
  struct Case {
    int32_t left;
    int32_t asked;
    int32_t gold;
    int32_t leftAfter;
  };
  // The best floor is 10003, worth 30 gold a sweep. Asking for 10 with 3 left gives 3 * 30 = 90
  // and leaves 0; asking for 1 with 10 left gives 30 and leaves 9.
  const Case cases[] = {{10, 10, 10 * 30, 0}, {3, 10, 3 * 30, 0}, {0, 10, 0, 0}, {10, 1, 30, 9}};
  for (const Case& c : cases) {
    tower->SetSaveData(std::make_shared<game::RaceTowerSaveData>());
    tower->SetMaxClearedStage(EUnitRaceType::Alien, 10003);
    // Brings the fresh record down to the wanted count: a case with 3 left consumes 7 first, and
    // the case with 10 left consumes 0.
    Wait(tower->ConsumeReward(EUnitRaceType::Alien, 10 - c.left));
    const auto granted = Wait(tower->ClaimSweepRewardAsync(EUnitRaceType::Alien, c.asked));
    // With nothing left the map has no gold entry, and at() would throw on it, so the key is
    // looked up first.
    const int32_t gold = granted.count(ECurrencyType::Gold) ? granted.at(ECurrencyType::Gold) : 0;
    EXPECT_EQ(gold, c.gold) << c.left;
    EXPECT_EQ(tower->GetRemainingRewardCount(EUnitRaceType::Alien), c.leftAfter) << c.left;
  }
  // Nothing cleared: the rewards are used and nothing is granted.
  tower->SetSaveData(std::make_shared<game::RaceTowerSaveData>());
  EXPECT_TRUE(Wait(tower->ClaimSweepRewardAsync(EUnitRaceType::Nature, 2)).empty());
  // Two rewards are used although nothing was paid, so 10 - 2 = 8 remain.
  EXPECT_EQ(tower->GetRemainingRewardCount(EUnitRaceType::Nature), 8);
}

// First finds the floor a score may skip to, then grants the way there. The search begins behind
// the best floor and stops at the highest floor whose coefficient the score still reaches.
TEST_F(RaceTowerTest, SkipScoresPassTheFloorsTheyOutclass) {
  Floors(12);
  const EUnitRaceType race = EUnitRaceType::Human;
  struct Case {
    float score;
    int32_t best;
    int32_t target;
  };
  // In the fourth case the search starts at 10006. A score of 9.2 passes the coefficient 9 of
  // floor 10009 but not the 10 of floor 10010, so 10009 is the target. The value -1 means there is
  // nothing to skip.
  const Case cases[] = {
      {0.0f, 0, -1},        // a score of 0 never skips
      {0.5f, 0, -1},        // below the first floor
      {1.0f, 0, 10001},     // equal to the coefficient: accepted
      {9.2f, 10005, 10009}, // from the floor after the best
      {99.0f, 10012, -1},   // nothing after the last floor
  };
  for (const Case& c : cases) {
    tower->SetSaveData(std::make_shared<game::RaceTowerSaveData>());
    // A best floor of 0 stands for a race that has cleared nothing, so the save data is left
    // empty.
    if (c.best > 0) tower->SetMaxClearedStage(race, c.best);
    // The score is copied into the function, which the manager keeps beyond this round of the
    // loop.
    tower->SkipScoreOverride = [score = c.score](EUnitRaceType) { return score; };
    EXPECT_EQ(tower->FindSkipTargetStageID(race), c.target) << c.score;
  }
  tower->SetSaveData(std::make_shared<game::RaceTowerSaveData>());
  tower->SetMaxClearedStage(race, 10005);
  const auto granted = Wait(tower->GrantSkipRewardsAsync(race, 10009));
  // Floors 10006 to 10009 are passed, and their clear rewards are added up: 6 + 7 + 8 + 9 = 30, so
  // 3000 gold and 30 kits. Floor 10005 was already cleared and pays nothing.
  EXPECT_EQ(granted.at(ECurrencyType::Gold), 100 * (6 + 7 + 8 + 9));
  EXPECT_EQ(granted.at(ECurrencyType::RandomKit), 6 + 7 + 8 + 9);
  EXPECT_EQ(tower->GetMaxClearedStage(race), 10009);
  // A skip is neither an attempt nor a reward claim: it raises the best floor and leaves both
  // daily counters at ten.
  EXPECT_EQ(tower->GetRemainingChallengeCount(race), 10);
  EXPECT_EQ(tower->GetRemainingRewardCount(race), 10);
}

// Checks the shipped table first, then parses small texts into the same service to show how rows,
// names and unusable texts are treated.
TEST_F(RaceTowerTest, TheShippedOpenDaysOpenHumanAndAncientDailyAndTheOthersTwice) {
  game::RaceTowerWeeklyOpenService days;
  ASSERT_TRUE(days.TryParseJson(ShippedText("RaceTowerWeeklyOepnData"), "test"));
  // Days are numbered from 0 to 6, with 1 for Monday and 5 for Friday.
  for (int32_t day = 0; day < 7; ++day) {
    EXPECT_TRUE(days.IsRaceOpenToday(EUnitRaceType::Human, day));
    EXPECT_TRUE(days.IsRaceOpenToday(EUnitRaceType::Ancient, day));
  }
  for (EUnitRaceType race : {EUnitRaceType::Machine, EUnitRaceType::Nature, EUnitRaceType::Alien})
    EXPECT_EQ(days.GetOpenDaysForRace(race).size(), 2u) << static_cast<int>(race);
  EXPECT_FALSE(days.IsRaceOpenToday(EUnitRaceType::Machine, 5));
  // Names in exact case or numbers, a number of no tower included; an empty text or no "datas"
  // keeps the list.
  ASSERT_TRUE(days.TryParseJson(R"({"datas":[{"id":1,"Day":2,"unitRaceTypeList":["Human","human","3","9"]},
                                             {"id":2,"Day":2,"unitRaceTypeList":["Alien"]}]})", "test"));
  // The entry "human" is dropped because its case differs, "3" becomes Nature, and "9" is kept as
  // a bare number although no race has it. A second row for the same day adds nothing to this
  // list.
  EXPECT_EQ(days.GetOpenRacesForDay(2), (std::vector<EUnitRaceType>{EUnitRaceType::Human, EUnitRaceType::Nature,
                                                                    static_cast<EUnitRaceType>(9)}));
  // Looking up the days of a race goes over all the rows, so it finds Alien in the second row of
  // day 2. The lookup by day below stops at the first row and does not.
  EXPECT_EQ(days.GetOpenDaysForRace(EUnitRaceType::Alien), (std::vector<int32_t>{2}));
  EXPECT_FALSE(days.IsRaceOpenToday(EUnitRaceType::Alien, 2));  // only the day's first row counts
  EXPECT_FALSE(days.TryParseJson("", "test"));
  EXPECT_FALSE(days.TryParseJson(R"({"rows":[]})", "test"));
  // Day 0 has no row in the small table, so nothing is open then. In the shipped table Human was
  // open on that day, so this also shows that the earlier parse replaced the list instead of
  // adding to it.
  EXPECT_TRUE(days.GetOpenRacesForDay(0).empty());
}

// Buys from a daily and a weekly item, then moves from Friday to Saturday, when both limits return
// at the same moment.
TEST_F(RaceTowerTest, ShopLimitsReturnDailyAndOnSaturday) {
  game::RaceTowerShopDataData daily;
  daily.itemID = 1;
  daily.costType = ECurrencyType::Gold;
  daily.costAmount = 100;
  daily.rewardCurrencyType = ECurrencyType::RandomKit;
  daily.rewardAmount = 1;
  daily.purchaseLimit = 3;
  daily.shopCycleType = game::EShopCycleType::Daily;
  // The weekly item is a copy, so it shares the price of 100 gold, the limit of 3 and the reward.
  // It differs in its id, its cycle and the floor it asks for.
  game::RaceTowerShopDataData weekly = daily;
  weekly.itemID = 2;
  weekly.shopCycleType = game::EShopCycleType::Weekly;
  weekly.reqStage = 10005;
  tower->ShopService->SetItems({daily, weekly});
  wallet->ModifyCurrency(ECurrencyType::Gold, 250);
  auto& shop = *tower->ShopService;
  // The smaller of two bounds counts: 250 gold pays for 2 pieces, while the limit would allow 3.
  EXPECT_EQ(shop.GetMaxPurchaseCount(1), 2);
  EXPECT_FALSE(Wait(shop.TryPurchaseAsync(1, 0, 0)).first);  // an amount of 0
  EXPECT_TRUE(Wait(shop.TryPurchaseAsync(1, 0, 2)).first);
  // Two of three pieces are bought, for 200 of the 250 gold.
  EXPECT_EQ(shop.GetRemainingPurchaseCount(1), 1);
  EXPECT_FALSE(Wait(shop.TryPurchaseAsync(1, 0, 2)).first);  // past the limit
  EXPECT_FALSE(Wait(shop.TryPurchaseAsync(2, 10004, 1)).first);  // floor not reached
  // Brings the balance to 1050, so the weekly purchase of three pieces for 300 is decided by the
  // floor and the limit and not by the money.
  wallet->ModifyCurrency(ECurrencyType::Gold, 1000);
  EXPECT_TRUE(Wait(shop.TryPurchaseAsync(2, 10005, 3)).first);
  EXPECT_EQ(shop.GetRemainingPurchaseCount(2), 0);
  // An unknown item id has nothing left to buy and raises no error.
  EXPECT_EQ(shop.GetRemainingPurchaseCount(99), 0);
  // A grant that gives nothing (experience needs the player's profile, which this test has not):
  // the exchange goes through and reports nothing it did not give.
  game::RaceTowerShopDataData exp = daily;
  exp.itemID = 3;
  exp.rewardCurrencyType = ECurrencyType::EXP;
  // Setting the items again does not touch the purchase records: the first case below still finds
  // one daily piece and no weekly piece left.
  tower->ShopService->SetItems({daily, weekly, exp});
  const auto [bought, obtained] = Wait(shop.TryPurchaseAsync(3, 0, 1));
  EXPECT_TRUE(bought);
  // The purchase and its reward are reported apart. A caller that shows obtained items has to cope
  // with an empty map after a successful purchase.
  EXPECT_TRUE(obtained.empty());
  struct Case {
    engine::DateTime at;
    int32_t dailyLeft;
    int32_t weeklyLeft;
  };
  const Case cases[] = {
      {Utc(2026, 1, 9, 23, 59), 1, 0},  // Friday, same day
      {Utc(2026, 1, 10, 0, 0), 3, 3},   // Saturday 00:00 UTC: both cycles
  };
  for (const Case& c : cases) {
    now = c.at;
    // The counts are not renewed by moving the clock alone in this test; the reset check runs
    // first and then both items are read.
    shop.CheckResets();
    EXPECT_EQ(shop.GetRemainingPurchaseCount(1), c.dailyLeft) << c.at.ToString();
    EXPECT_EQ(shop.GetRemainingPurchaseCount(2), c.weeklyLeft) << c.at.ToString();
  }
}

// The ordinal says at which level-up the special card comes. It lies between 1 and the number of
// level-ups, is capped at 8, and is -1 when the floor has none.
TEST_F(RaceTowerTest, SpecialCardOrdinalsStayWithinTheFloorsLevelUps) {
  game::RaceTowerCardService cards;
  // A fixed seed makes the draws repeatable, so a failure can be reproduced.
  cards.SetSeed(7);
  struct Case {
    int32_t levelUps;
    int32_t low;
    int32_t high;
  };
  // With 3 level-ups the ordinal may be 1, 2 or 3. With 20 it still stays within 8, and with 1
  // there is a single choice.
  const Case cases[] = {{0, -1, -1}, {1, 1, 1}, {3, 1, 3}, {20, 1, 8}};
  for (const Case& c : cases) {
    // The ordinal is drawn at random, so one draw could hit the range by luck. Fifty draws a case
    // make a wrong bound likely to show, while the check stays independent of the exact values.
    for (int i = 0; i < 50; ++i) {
      cards.GenerateSpecialCardSchedule(c.levelUps);
      EXPECT_GE(cards.SpecialCardOrdinal(), c.low);
      EXPECT_LE(cards.SpecialCardOrdinal(), c.high);
    }
  }
}

// Whether a prize is reached depends on the floors reported for a race, and whether it is claimed
// depends on the player's own save data. Both are kept per race.
TEST_F(RaceTowerTest, ServerPrizesAreClaimableOnce) {
  tower->SetServerPriceRows({{1, 10005, ECurrencyType::Gem, 100}, {2, 10015, ECurrencyType::Gem, 200}});
  // Human's reported floor 10007 lies past the milestone at 10005 and short of the one at 10015.
  // Machine gets no floors at all, so it reaches neither.
  tower->SetServerPrizeStages(EUnitRaceType::Human, {10007});
  const auto& rows = tower->GetServerPriceDatas();
  // The rows are dereferenced by position right below, so a wrong count has to end the test here.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(tower->IsServerPrizeReached(EUnitRaceType::Human, *rows[0]));
  EXPECT_FALSE(tower->IsServerPrizeReached(EUnitRaceType::Human, *rows[1]));
  EXPECT_FALSE(tower->IsServerPrizeReached(EUnitRaceType::Machine, *rows[0]));
  EXPECT_FALSE(tower->HasClaimedServerPrize(EUnitRaceType::Human, 1));
  tower->AddClaimedServerPrize(EUnitRaceType::Human, 1);
  // Recording the same claim twice must leave one entry, which the size check at the end confirms.
  tower->AddClaimedServerPrize(EUnitRaceType::Human, 1);
  EXPECT_TRUE(tower->HasClaimedServerPrize(EUnitRaceType::Human, 1));
  EXPECT_FALSE(tower->HasClaimedServerPrize(EUnitRaceType::Machine, 1));
  EXPECT_EQ(tower->GetSaveData()->claimedServerPriceIds.size(), 1u);
}

// The achievements come from the balance table, ascending by their floor. A text that is not
// JSON fails the load and the list keeps what it held; a text without rows falls back to the data
// assets, and with none there the list is empty, with nothing logged.
TEST_F(RaceTowerTest, AchievementsLoadFromTheBalanceTableFailOnBrokenJsonAndFallBackWithoutRows) {
  // The table store is registered under the type of the balance data manager, because that is the
  // type the service looks up. Its tables can be changed between loads through the returned
  // reference.
  auto& balance = Give<support::TableStore, game::BalanceDataManager>();
  balance.tables["RaceTowerAchieveData"] =
      R"({"datas":[{"id":7,"achievementName":"b","raceType":1,"requireStage":10005,"currencyType":1,"rewardAmount":5},)"
      R"({"id":3,"achievementName":"a","raceType":0,"requireStage":10002,"currencyType":1,"rewardAmount":2}]})";
  game::RaceTowerAchieveService service;
  Wait(service.LoadAchieveDataAsync());
  // Reads the ids from the service on every call, so one helper shows the list after each of the
  // three loads.
  const auto ids = [&service] {
    std::vector<int32_t> out;
    for (const auto& row : service.GetAllAchieves()) out.push_back(row->id);
    return out;
  };
  // The table lists id 7 before id 3. Floor 10002 comes before 10005, so 3 comes first after
  // loading.
  EXPECT_EQ(ids(), (std::vector<int32_t>{3, 7}));
  // The last step relies on this: with a resource manager present, a table without rows might be
  // filled from data assets instead of ending empty.
  ASSERT_EQ(game::FindManagerQuietly<game::ResourceManager>(), nullptr) << "no data assets to fall back on here";
  balance.tables["RaceTowerAchieveData"] = "{ not json";
  // The task is kept instead of passed to Wait, because the test has to ask it whether it failed.
  engine::Task<> broken = service.LoadAchieveDataAsync();
  RunFrames(2);
  ASSERT_TRUE(broken.IsCompleted());
  EXPECT_TRUE(broken.IsFaulted()) << "a text that is not JSON fails the load";
  EXPECT_EQ(ids(), (std::vector<int32_t>{3, 7})) << "the table keeps what it had";
  // This is valid JSON without the "datas" member, so it counts as a table without rows and not as
  // a broken one.
  balance.tables["RaceTowerAchieveData"] = R"({"rows":[]})";
  Wait(service.LoadAchieveDataAsync());
  EXPECT_TRUE(ids().empty()) << "no rows and no data assets";
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "RaceTowerAchieveData"));
}

// A balance table source whose server-prize table cannot be read while `broken` is set.
class BrokenPrizeTable final : public game::BalanceDataManager {
 public:
  // Clearing this lets the same object serve a good load afterwards, without registering another
  // source.
  bool broken = true;
  // Throws for the one table while the flag is set. Any other table, and this one once the flag is
  // cleared, answers with no text, which the loader takes as no data and not as a failure.
  std::optional<std::string> LoadBalanceData(std::string_view tableName) override {
    if (broken && tableName == "RaceTowerServerPriceData") throw std::runtime_error("prize table unreadable");
    return std::nullopt;
  }
};

// A start-up that failed must not leave a finished or failed load behind that later callers would
// be given. The second load has to read the tables anew and succeed.
TEST_F(RaceTowerTest, AFirstTableLoadThatThrowsFailsTheStartAndTheNextLoadStartsOver) {
  auto& balance = Give<BrokenPrizeTable, game::BalanceDataManager>();
  Give<game::ContentUnlockManager>().LoadUnlockData({static_cast<int32_t>(game::EContentType::Dungeon_RaceTower)});
  engine::Task<> start = tower->InitializeAsync();
  RunFrames(2);
  ASSERT_TRUE(start.IsCompleted());
  EXPECT_TRUE(start.IsFaulted()) << "the framework is told the start-up failed";
  balance.broken = false;
  // The retry calls the table load directly and not the whole start-up, so its result speaks of
  // the load alone.
  engine::Task<> retry = tower->LoadSoDataAsync();
  RunFrames(2);
  ASSERT_TRUE(retry.IsCompleted());
  EXPECT_FALSE(retry.IsFaulted()) << "the failed load left no completion behind";
}

// A clear-reward table that does not read fails the second load stage, and the next call starts
// over and reads the mended table; a table without rows keeps the rows it had.
TEST_F(RaceTowerTest, AnUnreadableClearRewardTableFailsTheLoadAndTheNextLoadStartsOver) {
  auto& balance = Give<support::TableStore, game::BalanceDataManager>();
  balance.tables["RaceTowerRewardData"] = "{ not json";
  // Both loads go through the same entry point that callers use, so the second call would show at
  // once if the failure of the first had been remembered.
  engine::Task<> first = tower->EnsureDataLoadedAsync();
  RunFrames(2);
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_TRUE(first.IsFaulted()) << "the callers are told the load failed";
  balance.tables["RaceTowerRewardData"] =
      R"({"datas":[{"stageID":10002,"rewardType1":1,"rewardAmount1":20},{"stageID":10001,"rewardType1":1,"rewardAmount1":10}]})";
  engine::Task<> again = tower->EnsureDataLoadedAsync();
  RunFrames(2);
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_FALSE(again.IsFaulted()) << "the failed load left no completion behind";
  // The mended table lists 10002 before 10001, so a row found here was looked up by its floor id
  // and not by its position.
  ASSERT_NE(tower->GetRewardData(10001), nullptr);
  EXPECT_EQ(tower->GetRewardData(10001)->rewardAmount1, 10);
}

// An achievement for race None stands for all towers together: the tower that is furthest behind
// decides its progress and whether it can be claimed.
TEST_F(RaceTowerTest, AnEveryRaceAchievementIsClaimableOnlyWhenEveryTowerReachedIt) {
  auto& achieve = *tower->AchieveService;
  achieve.SetAchieves({{1, "all", EUnitRaceType::None, 10002, ECurrencyType::Gem, 50},
                       {2, "human", EUnitRaceType::Human, 10002, ECurrencyType::Gem, 30}});
  tower->SetMaxClearedStage(EUnitRaceType::Human, 10003);
  const auto& rows = achieve.GetAllAchieves();
  // Both rows ask for the same floor, so the test does not rely on which of them comes first and
  // picks by race.
  const auto every = rows[0]->raceType == EUnitRaceType::None ? rows[0] : rows[1];
  EXPECT_FALSE(achieve.CanClaim(every.get()));
  EXPECT_EQ(achieve.ProgressStageOf(*every), 0);  // its progress is the lowest tower's
  // A refused claim gives no value at all, which differs from a claim that went through and
  // granted an empty map.
  EXPECT_FALSE(Wait(achieve.ClaimAsync(every)).has_value());
  // Human keeps its higher floor 10003, as a lower value never replaces the best. The others rise
  // to 10002, so the lowest tower now meets the requirement.
  for (EUnitRaceType race : game::RaceTowerUtility::AllRaceTypes) tower->SetMaxClearedStage(race, 10002);
  EXPECT_TRUE(achieve.CanClaim(every.get()));
  const auto granted = Wait(achieve.ClaimAsync(every));
  ASSERT_TRUE(granted.has_value());
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 50);
  EXPECT_FALSE(achieve.CanClaim(every.get()));
  const auto rest = Wait(achieve.ClaimAllAsync());
  // The all-races row was claimed above, so claiming everything finds the Human row alone and
  // returns its 30 gems. A further call finds nothing and returns an empty map.
  EXPECT_EQ(rest, (RaceTowerManager::RewardMap{{ECurrencyType::Gem, 30}}));
  EXPECT_TRUE(Wait(achieve.ClaimAllAsync()).empty());
}

// The result of a claim lists what the grant really gave, not what the row promised.
TEST_F(RaceTowerTest, AClaimCompletesWithWhatTheGrantGave) {
  auto& achieve = *tower->AchieveService;
  // Experience needs the player's profile, which this test has not: the grant gives nothing.
  achieve.SetAchieves({{1, "gem", EUnitRaceType::Human, 10002, ECurrencyType::Gem, 30},
                       {2, "exp", EUnitRaceType::Human, 10002, ECurrencyType::EXP, 40}});
  tower->SetMaxClearedStage(EUnitRaceType::Human, 10002);
  const auto& rows = achieve.GetAllAchieves();
  // Both rows share the floor they ask for, so they are told apart by id instead of by position.
  const auto gem = rows[0]->id == 1 ? rows[0] : rows[1];
  const auto exp = rows[0]->id == 2 ? rows[0] : rows[1];
  EXPECT_EQ(Wait(achieve.ClaimAsync(gem)), std::optional(RaceTowerManager::RewardMap{{ECurrencyType::Gem, 30}}));
  const auto nothing = Wait(achieve.ClaimAsync(exp));
  ASSERT_TRUE(nothing.has_value()) << "the claim itself went through";
  EXPECT_TRUE(nothing->empty()) << "no reward is reported that the grant did not give";
}

// Walks the lobby's floor arithmetic from the best floor to the challenge floor, to the focused
// number and to the states of the three cells around it.
TEST_F(RaceTowerTest, TheFloorCellsFollowTheBestFloor) {
  Floors(30);
  engine::GameObject* go = engine::GameObject::Create("RaceTowerLobbyUI");
  // The component stands on a bare object without its layout, which is enough for the floor
  // arithmetic and the challenge button's handler.
  auto* lobby = go->AddComponent<game::RaceTowerLobbyUI>();
  // GetFloorState takes a floor number and no race, so the race has to be selected before it is
  // asked.
  tower->SetSelectedRaceType(EUnitRaceType::Human);
  using S = game::EFloorState;
  struct Case {
    int32_t best;
    int32_t focus;
    S above, at, below;
  };
  // With 10007 cleared the next floor is 8, so 9 is locked, 8 is current and 7 is cleared. At
  // floor 1 the cell below would be number 0, which has a state of its own instead of counting as
  // cleared.
  const Case cases[] = {
      {0, 1, S::Locked, S::Current, S::ZeroFloor},
      {10007, 8, S::Locked, S::Current, S::Cleared},
      {10030, 1, S::Locked, S::Current, S::ZeroFloor},  // the whole tower cleared: back to floor 1
  };
  for (const Case& c : cases) {
    tower->SetSaveData(std::make_shared<game::RaceTowerSaveData>());
    if (c.best > 0) tower->SetMaxClearedStage(EUnitRaceType::Human, c.best);
    const int32_t focus = lobby->GetFocusStageNumber(lobby->GetChallengeStageID(c.best));
    EXPECT_EQ(focus, c.focus) << c.best;
    EXPECT_EQ(lobby->GetFloorState(focus + 1), c.above) << c.best;
    EXPECT_EQ(lobby->GetFloorState(focus), c.at) << c.best;
    EXPECT_EQ(lobby->GetFloorState(focus - 1), c.below) << c.best;
  }
  // ... where the challenge finds no next floor and says so.
  tower->SetMaxClearedStage(EUnitRaceType::Human, 10030);
  lobby->OnClickChallenge();
  RunFrames(2);
  EXPECT_EQ(scenes->SelectedStageID, 0) << "no floor entered";
  // Not finding a floor must not count as a visit today either.
  EXPECT_FALSE(tower->HasEnteredTodayForRace(EUnitRaceType::Human));
  EXPECT_EQ(game::LocalizationManager::GetLocalizedText(game::RaceTowerSweepPopup::KEY_RESULT_TITLE),
            game::LocalizationManager::GetLocalizedText("congratulations"))
      << "the sweep's title key has its text";
  engine::Object::DestroyImmediate(go);
}

// Builds the popup by hand and moves the clock between openings. The time text is written while
// opening, so it stays as it was until the next opening.
TEST_F(RaceTowerTest, TheBuffPopupShowsTheBuffAndTheTimeLeftOnlyWhenAsked) {
  // Each place that holds {value} is replaced, and a text without one comes back unchanged.
  EXPECT_EQ(game::RaceTowerBuffInfoComponent::FormatDescription("+{value}% hits, {value} in all", 15), "+15% hits, 15 in all");
  EXPECT_EQ(game::RaceTowerBuffInfoComponent::FormatDescription("no value", 15), "no value");

  auto row = std::make_shared<game::RaceTowerBuffDataSO>();
  row->buffId = 7;
  row->buffName = "racetower_buff_name_test";
  row->buffDescription = "racetower_buff_desc_test";
  row->targetUnitRace = EUnitRaceType::Machine;
  row->value = 15;
  tower->BuffService->LoadBuffData({row});
  // The record is taken by reference, so the lines below, and the later change of the expiry,
  // write straight into the data the popup reads.
  game::RaceTowerRankBuffSaveData& buff = tower->BuffService->GetRankBuff(EUnitRaceType::Machine);
  buff.buffId = 7;
  // The remainder is 2 days, 3 hours, 4 minutes and 30 seconds. The text has no field for seconds,
  // so the popup is expected to show 2, 3 and 4.
  buff.buffExpireTime = game::RaceTowerClock::Pack(now.AddDays(2).AddHours(3).AddMinutes(4).AddSeconds(30));

  engine::GameObject* go = engine::GameObject::Create("RaceTowerBuffPopup");
  auto* popup = go->AddComponent<game::RaceTowerBuffPopup>();
  engine::GameObject* card = engine::GameObject::Create("BuffCard");
  auto* info = card->AddComponent<game::RaceTowerBuffInfoComponent>();
  info->_buffName = engine::GameObject::Create("BuffName")->AddComponent<engine::Text>();
  info->_buffDesc = engine::GameObject::Create("BuffDesc")->AddComponent<engine::Text>();
  popup->_buffCard = info;
  engine::Text* count = engine::GameObject::Create("DisappearCount")->AddComponent<engine::Text>();
  popup->_disappearCount = count;
  // The label starts hidden, so finding it active later proves that opening the popup turned it
  // on.
  count->gameObject()->SetActive(false);
  // Formats the expected text through the popup's own key, so the checks hold in any language.
  const auto remain = [](int d, int h, int m) {
    return game::LocalizationManager::GetLocalizedTextFormat(game::RaceTowerBuffPopup::KEY_REMAIN, d, h, m);
  };

  // If the format text were missing, both calls might give the same string and the checks on the
  // refreshed time would prove nothing. This rules that out first.
  ASSERT_NE(remain(2, 3, 4), remain(2, 2, 54));
  // From the lobby: the time left, written once per opening.
  popup->Opened({row, true});
  EXPECT_EQ(popup->ShownBuff(), row);
  EXPECT_TRUE(count->gameObject()->activeSelf());
  EXPECT_EQ(count->text(), remain(2, 3, 4));
  EXPECT_EQ(info->_buffName.Get()->text(), game::LocalizationManager::GetLocalizedText(row->buffName));
  // Ten minutes pass without a new opening and the label keeps its text. The next opening writes 2
  // days, 2 hours and 54 minutes, since 3:04 less 0:10 is 2:54.
  now = now.AddMinutes(10);
  EXPECT_EQ(count->text(), remain(2, 3, 4));
  popup->Opened({row, true});
  EXPECT_EQ(count->text(), remain(2, 2, 54));

  // From a rank reward row: no time, even while the buff is active.
  popup->Opened({row, false});
  // The same label was visible a moment ago, so the popup has to hide it actively when the time is
  // not asked for.
  EXPECT_FALSE(count->gameObject()->activeSelf());
  EXPECT_EQ(popup->ShownBuff(), row);

  // Without a row nothing is shown.
  popup->Opened({});
  EXPECT_EQ(popup->ShownBuff(), nullptr);

  // Without a server clock the time left is not written from the device's clock.
  tower->ServerClock = nullptr;
  // The expiry lies two days after the device's own time, so a fallback to the device clock would
  // have a believable remainder to write. The untouched word "kept" shows that nothing was
  // written.
  buff.buffExpireTime = game::RaceTowerClock::Pack(engine::DateTime::UtcNow().AddDays(2));
  count->SetText("kept");
  popup->Opened({row, true});
  EXPECT_TRUE(count->gameObject()->activeSelf());
  EXPECT_EQ(count->text(), "kept");

  // These objects were created one by one without a parent, so destroying the popup would not take
  // the labels and the card with it.
  for (engine::GameObject* o : {info->_buffName.Get()->gameObject(), info->_buffDesc.Get()->gameObject(), count->gameObject(), card, go})
    engine::Object::DestroyImmediate(o);
}

// ---------------------------------------------------------------- popups

class RaceTowerPopupTest : public RaceTowerTest {
 protected:
  void SetUp() override {
    // The click sounds go through the broker of this test, not one cached by an earlier test.
    game::AudioUtils::ResetForTests();
    // The base sets up the managers first; the templates are registered after that and before any
    // test builds a screen.
    RaceTowerTest::SetUp();
    game::RaceTowerScreenTemplates::RegisterAll();
  }
  // The screens are destroyed while the managers still exist, since their components may use them
  // on the way out. The audio helper is reset last, so it keeps nothing of this test's broker.
  void TearDown() override {
    for (engine::GameObject* go : screens) engine::Object::DestroyImmediate(go);
    RaceTowerTest::TearDown();
    game::AudioUtils::ResetForTests();
  }
  // Builds a screen from its registered template without opening it; the tests call Opened or the
  // loading methods themselves. It returns null when the template gives no object, so callers
  // assert on the result. The object is destroyed in the teardown.
  template <class T>
  T* Screen() {
    engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<T>());
    EXPECT_NE(go, nullptr);
    if (go == nullptr) return nullptr;
    screens.push_back(go);
    return go->GetComponent<T>();
  }
  // Looks at the object's own active flag and not at its parents. A part counts as shown even
  // while the panel around it is switched off.
  static bool Shown(const engine::GameObject* go) { return go != nullptr && go->activeSelf(); }
  // The form for component references: an unset reference counts as not shown.
  template <class T>
  static bool Shown(const engine::Ref<T>& ref) {
    return ref.Get() != nullptr && ref.Get()->gameObject()->activeSelf();
  }
  // A missing label reads as an empty text, so a check against a real text fails cleanly instead
  // of crashing.
  static std::string TextOf(const engine::Ref<engine::Text>& ref) { return ref.Get() != nullptr ? ref.Get()->text() : ""; }
  // Makes a buff row with the same placeholder name and description for all callers. The id, race
  // and value are what the popups are told apart by.
  std::shared_ptr<game::RaceTowerBuffDataSO> Buff(int32_t id, EUnitRaceType race, int32_t value) {
    auto row = std::make_shared<game::RaceTowerBuffDataSO>();
    row->buffId = id;
    row->buffName = "racetower_buff_name_test";
    row->buffDescription = "racetower_buff_desc_test";
    row->targetUnitRace = race;
    row->value = value;
    return row;
  }

  // Holds the root objects to destroy at the end. A screen built under a canvas is covered by
  // listing the canvas.
  std::vector<engine::GameObject*> screens;
};

TEST_F(RaceTowerPopupTest, TheLobbysHeroIsTheRacesFirstHeroAndDropsAndRisesWithTheSwitch) {
  auto* lobby = Screen<game::RaceTowerLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  game::RaceTowerTowerSwitchController* switcher = lobby->_switchController.Get();
  // The switch controller and its image are checked before use, so a layout that forgot to wire
  // them fails with a clear message.
  ASSERT_NE(switcher, nullptr);
  engine::Image* hero = switcher->_unitRepresent.Get();
  ASSERT_NE(hero, nullptr);
  // Laid out with one entry a race, in race order (the pictures are the heroes' own art, loaded
  // where the game's resources are; here each entry gets a sprite of its own).
  const EUnitRaceType races[] = {EUnitRaceType::Human, EUnitRaceType::Machine, EUnitRaceType::Nature,
                                 EUnitRaceType::Alien, EUnitRaceType::Ancient};
  // The loop writes into the entries by index, so a wrong count must stop the test first.
  ASSERT_EQ(switcher->_raceUnitSprites.size(), std::size(races));
  for (size_t i = 0; i < std::size(races); ++i) {
    EXPECT_EQ(switcher->_raceUnitSprites[i].raceType, races[i]);
    // Sprites of their own make the comparison meaningful: without them two races could both
    // answer null and still compare as equal.
    switcher->_raceUnitSprites[i].sprite = std::make_shared<engine::Sprite>(900 + static_cast<int32_t>(i), 128, 128);
  }
  for (EUnitRaceType race : races) {
    switcher->SetUnit(race);
    EXPECT_EQ(hero->sprite(), switcher->GetUnitSprite(race));
    EXPECT_EQ(hero->color(), engine::Color::White()) << "drawn as its art, not a tinted square";
  }
  // None has no entry, so the lookup gives null. Setting it as the unit leaves the picture of
  // Ancient, the last race of the loop above.
  EXPECT_EQ(switcher->GetUnitSprite(EUnitRaceType::None), nullptr);
  switcher->SetUnit(EUnitRaceType::None);
  EXPECT_EQ(hero->sprite(), switcher->GetUnitSprite(EUnitRaceType::Ancient)) << "a race without a picture keeps the last";

  switcher->SetUnit(EUnitRaceType::Human);
  // The resting height is taken before the slide. The test measures the drop against it and
  // expects the hero to return to it exactly.
  const float baseY = hero->rectTransform()->anchoredPosition().y;
  bool switched = false;
  // The callback sets a flag, so the test can tell that the switch reached the point where it
  // reports back, beyond the task having ended.
  engine::Task<> slide = switcher->SwitchAsync(false, [&switched] { switched = true; }, EUnitRaceType::Machine);
  RunFrames(15, 1.0f / 60.0f);  // most of the leaving slide
  EXPECT_LT(hero->rectTransform()->anchoredPosition().y, baseY - 100.0f) << "the hero drops while the tower leaves";
  // The picture changes only after the leaving slide, so the old race's hero is still there at
  // this point.
  EXPECT_EQ(hero->sprite(), switcher->GetUnitSprite(EUnitRaceType::Human));
  // Another 60 frames at 1/60 of a second give one more second, enough for the rest of the leaving
  // and the whole arriving slide.
  RunFrames(60, 1.0f / 60.0f);
  EXPECT_TRUE(slide.IsCompleted());
  EXPECT_TRUE(switched);
  EXPECT_FALSE(switcher->IsAnimating());
  EXPECT_EQ(hero->sprite(), switcher->GetUnitSprite(EUnitRaceType::Machine)) << "the next race's hero rises";
  EXPECT_FLOAT_EQ(hero->rectTransform()->anchoredPosition().y, baseY);
}

// Switching race makes sure of the tables before drawing the new tower, so a load that did not
// happen at opening is done then.
TEST_F(RaceTowerPopupTest, SwitchingRaceLoadsTheTablesBeforeDrawing) {
  auto* lobby = Screen<game::RaceTowerLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  // This is the precondition of the test: if the tables were already loaded, the last check would
  // pass without the switch having done anything.
  ASSERT_FALSE(tower->IsDataLoaded());
  // Moving to the next race needs a list to move in.
  ASSERT_FALSE(lobby->DisplayRaceTypes().empty());
  const EUnitRaceType before = tower->SelectedRaceType;
  lobby->OnClickNext();
  // One second of frames covers the slide and the load that runs along with the switch.
  RunFrames(60, 1.0f / 60.0f);
  EXPECT_NE(tower->SelectedRaceType, before);
  EXPECT_TRUE(tower->IsDataLoaded());
}

// The lobby's tower group stacks its floors from the ground up: the cleared floor at the bottom,
// the locked one on top, a floor and a gap apart, the current floor on the frame's centre.
TEST_F(RaceTowerPopupTest, TheLobbysTowerStacksItsFloorsFromTheGroundUp) {
  auto* lobby = Screen<game::RaceTowerLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  // Inside this test the name tower means the transform that holds the floor cells and hides the
  // fixture's manager.
  engine::Transform* tower = lobby->_currentCell->transform()->parent();
  ASSERT_NE(tower, nullptr);
  auto* group = tower->gameObject()->GetComponent<game::CenteredVerticalLayoutGroup>();
  ASSERT_NE(group, nullptr);
  // The layout group places its children when it is rebuilt, so the positions below would be stale
  // without forcing it here.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group->rectTransform());
  // Positions are read in world space while the spacing belongs to the tower's own scale, so the
  // expected distance is multiplied by it.
  const float scale = tower->localScale().y;
  const float cleared = lobby->_clearedCell->transform()->position().y;
  const float current = lobby->_currentCell->transform()->position().y;
  const float locked = lobby->_lockedCell->transform()->position().y;
  EXPECT_NEAR(current - cleared, 330.0f * scale, 0.01f);
  EXPECT_NEAR(locked - current, 330.0f * scale, 0.01f);
  // Measured against the tower's parent and not the tower itself, so the check covers where the
  // group places the whole stack.
  EXPECT_NEAR(current - tower->parent()->position().y, 120.0f, 0.01f) << "the current floor keeps the frame's centre";
  for (const auto* cell : {lobby->_clearedCell.Get(), lobby->_currentCell.Get(), lobby->_lockedCell.Get()})
    EXPECT_FLOAT_EQ(cell->transform()->position().x, tower->position().x) << "centred across the tower";
}

// A tower closed today: its overlay names the weekdays it opens, one argument a day, and lies over
// the floors so their buttons take no tap; the flows themselves do not ask the open day.
TEST_F(RaceTowerPopupTest, AClosedTowersOverlayNamesItsDaysAndTakesTheFloorsTaps) {
  Floors(3);
  tower->WeeklyOpenService->TryParseJson(
      R"({"datas":[{"id":1,"Day":5,"unitRaceTypeList":["Human"]},{"id":2,"Day":1,"unitRaceTypeList":["Machine"]},)"
      R"({"id":3,"Day":3,"unitRaceTypeList":["Machine"]},{"id":4,"Day":6,"unitRaceTypeList":["Machine"]}]})",
      "test");
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  // The hit test at the end works on elements under a canvas, so this test builds the lobby below
  // one instead of using the Screen helper.
  canvas->AddComponent<engine::Canvas>();
  screens.push_back(canvas);
  engine::GameObject* go =
      engine::Object::Instantiate(game::UITemplates::ScreenPath<game::RaceTowerLobbyUI>(), canvas->transform());
  ASSERT_NE(go, nullptr);
  auto* lobby = go->GetComponent<game::RaceTowerLobbyUI>();
  lobby->Opened({EUnitRaceType::Machine});  // closed on Friday
  RunFrames(5);
  // The race handed to Opened must have been taken over before the overlay is read, as the overlay
  // depends on it.
  ASSERT_EQ(tower->SelectedRaceType, EUnitRaceType::Machine);
  ASSERT_TRUE(Shown(lobby->_closedOverlay.Get()));
  const std::string days = game::LocalizationManager::GetLocalizedTextFormat(
      game::RaceTowerLobbyUI::KEY_NOTOPENED, game::RaceTowerUtility::GetLocalizedDay(1),
      game::RaceTowerUtility::GetLocalizedDay(3));
  EXPECT_EQ(TextOf(lobby->_closedOverlayText), days) << "Monday and Wednesday; Saturday is left out";
  EXPECT_NE(days.find(game::RaceTowerUtility::GetLocalizedDay(3)), std::string::npos) << "the text holds every day";
  engine::Button* challenge = lobby->_currentCell->_challengeButton.Get();
  // The button has to be active in the whole hierarchy. Otherwise the tap would miss it for a
  // reason that has nothing to do with the overlay.
  ASSERT_TRUE(challenge != nullptr && challenge->gameObject()->activeInHierarchy());
  // The ray goes through the centre of the challenge button and the front hit comes first, so the
  // overlay at the front means it receives the tap instead of the button.
  const auto hits = engine::EventSystem::Current().RaycastAll(engine::EventSystem::ElementCenter(challenge->gameObject()));
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject, lobby->_closedOverlay.Get()) << "the overlay takes the floor's tap";
  lobby->OnClickChallenge();
  RunFrames(2);
  // Nothing is cleared yet, so the challenge selects the first floor of the table.
  EXPECT_EQ(scenes->SelectedStageID, 10001) << "the challenge itself does not ask the open day";
  EXPECT_EQ(scenes->CurrentGameMode, game::GameModeType::RaceTower);
}

// Without the race tower manager the lobby still lays out the race's heroes and shows neither the
// closed overlay nor a buff box.
TEST_F(RaceTowerPopupTest, WithoutTheManagerTheLobbyStillDrawsTheRacesHeroes) {
  auto* lobby = Screen<game::RaceTowerLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  // Both parts are switched on by hand first, so finding them hidden shows that opening without a
  // manager turns them off and does not merely leave them alone.
  lobby->_closedOverlay->SetActive(true);
  lobby->_buffBox->SetActive(true);
  locator.Remove<RaceTowerManager>();
  lobby->Opened({});
  RunFrames(3);
  EXPECT_FALSE(Shown(lobby->_loadingPanel.Get())) << "the load step ends";
  EXPECT_FALSE(Shown(lobby->_closedOverlay.Get()));
  EXPECT_FALSE(Shown(lobby->_buffBox.Get()));
  const auto heroes = game::RaceTowerUtility::GetUnitsForRace(lobby->CurrentRaceType());
  // An empty hero list would make the count below match an empty row of icons, so it is ruled out
  // first.
  ASSERT_FALSE(heroes.empty());
  EXPECT_EQ(lobby->_unitIconRoot->childCount(), static_cast<int32_t>(heroes.size()));
  // The manager is put back because the teardown and the fixture expect it to be registered.
  locator.Put<RaceTowerManager>(tower);
}

// Opening takes a list of buff ids and a list of ranks, shows the first pair and queues the rest.
// A tap on the background moves on to the next.
TEST_F(RaceTowerPopupTest, TheRankRewardPopupAnnouncesEachGrantedBuffInTurn) {
  tower->BuffService->LoadBuffData({Buff(7, EUnitRaceType::Human, 10), Buff(12, EUnitRaceType::Alien, 20)});
  auto* popup = Screen<game::RaceTowerRankRewardPopup>();
  ASSERT_NE(popup, nullptr);
  const auto title = [](int rank) {
    return game::LocalizationManager::GetLocalizedTextFormat(game::RaceTowerRankRewardPopup::KEY_TITLE, rank);
  };
  // Paired by position; a missing rank reads 0.
  popup->Opened({std::vector<int32_t>{7, 12}, std::vector<int32_t>{3}});
  EXPECT_EQ(TextOf(popup->_title), title(3));
  // Two buffs were handed in: one is on screen and the other waits.
  EXPECT_EQ(popup->QueuedCount(), 1u);
  popup->OnBackgroundClicked();
  // The second buff has no rank at its position, so its title is formatted with 0.
  EXPECT_EQ(TextOf(popup->_title), title(0));
  EXPECT_EQ(popup->QueuedCount(), 0u);
  // An id without a buff row, one list only, or nothing: an empty queue.
  for (const game::UIParams& param : {game::UIParams{std::vector<int32_t>{99}, std::vector<int32_t>{1}},
                                      game::UIParams{std::vector<int32_t>{7}}, game::UIParams{}}) {
    popup->Opened(param);
    EXPECT_EQ(popup->QueuedCount(), 0u);
  }
}

// Drives the panel through several races and counts how often it really draws. Its slots are
// pooled, so the tests look at the active ones and not at the size of the pool.
TEST_F(RaceTowerPopupTest, TheRankRewardTabListsTheBandsOfARaceAndDrawsAgainOnlyForAnother) {
  struct RangeCase {
    int32_t start, end;
    const char* text;
  };
  for (const RangeCase& c : {RangeCase{4, 10, "4-10"}, RangeCase{11, 11, "11"}, RangeCase{1, 1, "1"}})
    EXPECT_EQ(game::RaceTowerRankRewardSlot::FormatRankRange(c.start, c.end), c.text);

  tower->BuffService->LoadBuffData({Buff(1, EUnitRaceType::Human, 10), Buff(2, EUnitRaceType::Machine, 5)});
  std::vector<game::RaceTowerRankRewardDataRaw> bands;
  // A row holds its id, the first and last rank, the race and the buff id. Twelve bands of one
  // rank each are two more than the pool holds at the start.
  for (int32_t i = 0; i < 12; ++i) bands.push_back({i + 1, i + 1, i + 1, EUnitRaceType::Human, 1});
  bands.push_back({50, 1, 100, EUnitRaceType::Machine, 2});
  bands.push_back({51, 101, 200, EUnitRaceType::Machine, 404});  // no buff row: skipped
  tower->SetRankRewardRows(bands);

  auto* popup = Screen<game::RaceTowerRankingPopup>();
  ASSERT_NE(popup, nullptr);
  game::RaceTowerRankRewardPanel* panel = popup->_rankRewardPanel.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Pool().size(), 10u);  // prewarmed
  // The pool keeps unused slots as inactive objects, so the shown ones are picked by their active
  // flag.
  const auto shown = [panel] {
    std::vector<game::RaceTowerRankRewardSlot*> out;
    for (const auto& slot : panel->Pool())
      if (slot.Get() != nullptr && slot.Get()->gameObject()->activeSelf()) out.push_back(slot.Get());
    return out;
  };
  panel->Build(EUnitRaceType::Human);
  EXPECT_EQ(shown().size(), 12u);  // the pool grew to the bands shown
  panel->Build(EUnitRaceType::Human);
  // The second call for Human found the same race already built and drew nothing.
  EXPECT_EQ(panel->BuildCount(), 1);
  panel->Build(EUnitRaceType::Machine);
  // Of the eleven further slots used for Human none may stay visible: one Machine band has a buff
  // row, so a single slot is shown.
  ASSERT_EQ(shown().size(), 1u);
  game::RaceTowerRankRewardSlot* machine = shown()[0];
  EXPECT_EQ(TextOf(machine->_rankRangeText), "1-100");
  // The row's icon opens the buff popup without the remaining time.
  ASSERT_NE(machine->_buffIconImage.Get(), nullptr);
  EXPECT_FALSE(machine->_buffIconImage.Get()->popupWithText);
  EXPECT_EQ(machine->_buffIconImage.Get()->BuffData()->buffId, 2);
  panel->Build(EUnitRaceType::Human);
  // The builds so far are Human, Machine and Human again. Going back to an earlier race draws
  // anew, since the panel remembers one race and not all it has shown.
  EXPECT_EQ(panel->BuildCount(), 3);
  popup->Closed({});
  // Closing forgets the built race, so the next opening draws again even for the same race.
  EXPECT_EQ(panel->BuiltRaceType(), EUnitRaceType::None);
  EXPECT_TRUE(shown().empty());

  // A podium band shows its badge when it has a sprite, else its number.
  game::RaceTowerRankRewardSlot* slot = panel->Pool()[0].Get();
  game::RaceTowerRankRewardDataSO first;
  first.rankStart = first.rankEnd = 1;
  slot->Setup(first, Buff(1, EUnitRaceType::Human, 10));
  EXPECT_FALSE(Shown(slot->_rankBadgeImage));
  EXPECT_TRUE(Shown(slot->_rankRangeText));
  // The badge sprites are indexed by podium place, so one entry is enough for rank 1. The same
  // band that showed its number before now shows the badge instead.
  slot->_topRankSprites = {std::make_shared<engine::Sprite>(1, 8, 8)};
  slot->Setup(first, Buff(1, EUnitRaceType::Human, 10));
  EXPECT_TRUE(Shown(slot->_rankBadgeImage));
  EXPECT_FALSE(Shown(slot->_rankRangeText));
}

// Feeds the panel cached responses race by race and checks the podium, the list, the player's own
// row and the overlay after each load.
TEST_F(RaceTowerPopupTest, TheRankingTabFillsThePodiumTheListAndTheOwnRow) {
  auto* popup = Screen<game::RaceTowerRankingPopup>();
  ASSERT_NE(popup, nullptr);
  game::RaceTowerRankingPanel* panel = popup->_rankingPanel.Get();
  ASSERT_NE(panel, nullptr);
  // Uses the name for both the id and the nickname, so a row can be recognised by the text it
  // shows.
  const auto row = [](const char* name, int32_t rank, int32_t stage) {
    game::RaceTowerRankingItem item;
    item.gamerId = name;
    item.nick_name = name;
    item.rank = rank;
    item.stage = stage;
    return item;
  };
  game::RaceTowerRankResponse two;
  two.ranking = std::vector<game::RaceTowerRankingItem>{row("A", 1, 10012), row("B", 2, 10007)};
  two.myRank = 0;
  two.myStage = 10003;
  // A response put in the cache lets LoadAsync finish without a server. A race without one, Human
  // further down, ends in the failed state.
  panel->CacheResponse(EUnitRaceType::Machine, two);
  game::RaceTowerRankResponse empty;
  empty.ranking = std::vector<game::RaceTowerRankingItem>{};
  empty.myRank = 4;
  empty.myStage = 10002;
  panel->CacheResponse(EUnitRaceType::Alien, empty);

  Wait(panel->LoadAsync(EUnitRaceType::Machine));
  EXPECT_TRUE(Shown(panel->_top1Slot.Get()->_marineRoot.Get()));
  EXPECT_TRUE(Shown(panel->_top2Slot.Get()->_marineRoot.Get()));
  // The list has two players, so the third podium place stays without a figure.
  EXPECT_FALSE(Shown(panel->_top3Slot.Get()->_marineRoot.Get()));
  EXPECT_EQ(TextOf(panel->_top1Slot.Get()->_userNameText), "A");
  EXPECT_EQ(panel->ShownRowCount(), 2);
  EXPECT_FALSE(Shown(panel->_loadingOverlay.Get()));
  // The board's rows stand whole inside the tower's narrower list (their medals and stages not cut
  // off at its edges), one under the other.
  // (The screen stands on no canvas here: its list is laid out by hand.)
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel->_loopGridView.Get()->GetComponent<engine::RectTransform>());
  // The content object holds the rows and its parent is the visible window, so the rows are
  // measured against the parent.
  const engine::Rect view = panel->_loopGridView.Get()->parent()->GetComponent<engine::RectTransform>()->WorldRect();
  // Carries the lower edge of the row before. It starts at the window's top with half a unit of
  // tolerance, and each visible row must lie at or below it.
  float above = view.yMax() + 0.5f;
  for (engine::Transform* listed : panel->_loopGridView.Get()->children()) {
    // Rows kept for later use are inactive and have no place in the list, so they are left out of
    // the measurement.
    if (!listed->gameObject()->activeSelf()) continue;
    const engine::Rect box = listed->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_GE(box.xMin(), view.xMin());
    EXPECT_LE(box.xMax(), view.xMax());
    EXPECT_LE(box.yMax(), above);
    above = box.yMin();
  }
  // A list filled again starts from its first row, wherever the player had scrolled.
  game::RaceTowerRankResponse many;
  many.ranking = std::vector<game::RaceTowerRankingItem>{};
  for (int32_t rank = 1; rank <= 20; ++rank) many.ranking->push_back(row("P", rank, 10001));
  panel->CacheResponse(EUnitRaceType::Nature, many);
  Wait(panel->LoadAsync(EUnitRaceType::Nature));
  auto* content = panel->_loopGridView.Get()->GetComponent<engine::RectTransform>();
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  auto* scroll = panel->_loopGridView.Get()->parent()->GetComponent<engine::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  // A normalized position of 0 is the bottom end of the list, as far from the first row as it
  // goes.
  scroll->SetVerticalNormalizedPosition(0.0f);
  // Without a real scroll distance the check after the reload would pass even if the list never
  // moved back.
  ASSERT_GT(content->anchoredPosition().y, 100.0f) << "twenty rows scroll";
  Wait(panel->LoadAsync(EUnitRaceType::Nature));
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
  // The own row is checked next for Machine, so that race has to be loaded again after the long
  // list of Nature.
  Wait(panel->LoadAsync(EUnitRaceType::Machine));

  // Not ranked: the own row reads rank 0 and stage 0.
  ASSERT_TRUE(panel->_myRankingSlot.Get()->CurrentRankingItem().has_value());
  // The response carries a stage of 10003 but a rank of 0. An unranked player's stage is not
  // shown, so both values read 0.
  EXPECT_EQ(panel->_myRankingSlot.Get()->CurrentRankingItem()->rank, 0);
  EXPECT_EQ(panel->_myRankingSlot.Get()->CurrentRankingItem()->stage_id, 0);

  Wait(panel->LoadAsync(EUnitRaceType::Alien));
  EXPECT_TRUE(Shown(panel->_loadingOverlay.Get()));  // the empty state
  EXPECT_EQ(panel->ShownRowCount(), 0);
  // An empty board does not hide the player's own row: rank 4 and its stage are shown beside the
  // overlay.
  EXPECT_EQ(panel->_myRankingSlot.Get()->CurrentRankingItem()->rank, 4);
  EXPECT_EQ(panel->_myRankingSlot.Get()->CurrentRankingItem()->stage_id, 10002);

  // No server and nothing cached: the overlay stays, the own row is hidden.
  Wait(panel->LoadAsync(EUnitRaceType::Human));
  EXPECT_TRUE(Shown(panel->_loadingOverlay.Get()));
  // Without any response there is no rank to show, unlike the empty board above, where the row
  // stayed visible.
  EXPECT_FALSE(Shown(panel->_myRankingSlot));
  EXPECT_FALSE(Shown(panel->_top1Slot.Get()->_marineRoot.Get()));

  // The prize flag opens the prize tab; a race alone the ranking tab.
  popup->Opened({EUnitRaceType::Machine, true});
  EXPECT_EQ(popup->CurrentTab(), game::ERaceTowerRankTab::ServerPrize);
  EXPECT_EQ(popup->CurrentRaceType(), EUnitRaceType::Machine);
  // The dim lies on the tab that is not selected, so it is off for the prize tab and on for the
  // ranking tab.
  EXPECT_FALSE(Shown(popup->serverPrizeTabDim.Get()));
  EXPECT_TRUE(Shown(popup->_rankingTabDim.Get()));
  popup->Opened({EUnitRaceType::Nature});
  EXPECT_EQ(popup->CurrentTab(), game::ERaceTowerRankTab::Ranking);
  EXPECT_TRUE(Shown(popup->_rankingPanel));
  EXPECT_FALSE(Shown(popup->_serverPrizePanel));
}

// An achiever's picture is the catalogues' entry of their icon and frame; one the catalogues lack
// (icon 0 here) is logged and hides both, never leaving the picture of the row's last achiever.
TEST_F(RaceTowerPopupTest, APrizeAchieverWithoutACataloguedPictureShowsNone) {
  // The shipped catalogues, read through a resource manager of the test's own.
  engine::AssetDatabase shipped(VORDAN_ASSETS_DIR);
  auto* resources = engine::GameObject::Create("ResourceManager")->AddComponent<game::ResourceManager>();
  // The local database replaces the one the manager would use, and it has to outlive the manager,
  // which is destroyed at the end of the test.
  resources->UseAssetDatabase(&shipped);
  locator.Put<game::ResourceManager>(resources);
  // This manager lives on the stack while the locator points at it, so it must be removed from the
  // locator before the test returns.
  game::ContentUnlockManager unlocks;
  locator.Put<game::ContentUnlockManager>(&unlocks);
  engine::Task<> load = unlocks.LoadProfileDataAsync();
  // Reading the catalogues may take more than the two frames of Wait, so the test runs until the
  // load is done, up to its limit.
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
  ASSERT_NE(unlocks.GetProfileIconData(), nullptr);
  tower->SetServerPriceRows({{1, 10005, ECurrencyType::Gem, 100}});
  auto* popup = Screen<game::RaceTowerRankingPopup>();
  ASSERT_NE(popup, nullptr);
  game::RaceTowerServerPrizePanel* panel = popup->_serverPrizePanel.Get();
  ASSERT_NE(panel, nullptr);
  // Makes a response with one achiever of the single milestone, so the picture lands in the first
  // slot of the pool.
  const auto achievedBy = [](int32_t icon, int32_t frame) {
    game::RaceTowerServerPrizeResponse response;
    game::RaceTowerServerPrizeItem item;
    item.stage = 10005;
    item.nick_name = "Ace";
    item.profile_icon = icon;
    item.profile_border = frame;
    response.prizes = std::vector<game::RaceTowerServerPrizeItem>{item};
    return response;
  };
  // A first load with a known icon and frame makes both images visible. Only then can the loop
  // show that they are hidden again.
  panel->CacheResponse(EUnitRaceType::Human, achievedBy(1, 1));
  Wait(panel->LoadAsync(EUnitRaceType::Human));
  RunFrames(3);
  game::RaceTowerServerPrizeSlot* slot = panel->Pool()[0].Get();
  ASSERT_TRUE(Shown(slot->_profileIconImage));
  ASSERT_TRUE(Shown(slot->_profileFrameImage));
  // The icon is unknown in the first round and the frame in the second. Either one missing must
  // hide both images.
  for (const auto& [icon, frame] : {std::pair{0, 1}, std::pair{1, 0}}) {
    // A new capture per round makes each case produce its own error, since the log of the first
    // cannot satisfy the second.
    support::LogCapture logs;
    panel->CacheResponse(EUnitRaceType::Human, achievedBy(icon, frame));
    Wait(panel->LoadAsync(EUnitRaceType::Human));
    RunFrames(3);
    // The slot is fetched again because the load has filled the list anew.
    slot = panel->Pool()[0].Get();
    EXPECT_TRUE(logs.AnyErrorStartsWith("[RaceTowerServerPrizeSlot] 프로필 문제 생김")) << icon << "/" << frame;
    EXPECT_FALSE(Shown(slot->_profileIconImage)) << icon << "/" << frame;
    EXPECT_FALSE(Shown(slot->_profileFrameImage)) << icon << "/" << frame;
  }
  locator.Remove<game::ContentUnlockManager>();
  locator.Remove<game::ResourceManager>();
  engine::Object::DestroyImmediate(resources->gameObject());
}

// The list is ordered by state first: claimable, then out of reach, then claimed. A claim changes
// the states, so the order changes with it.
TEST_F(RaceTowerPopupTest, ServerPrizesSortClaimableFirstAndOneTapClaimsEveryReachedMilestone) {
  tower->SetServerPriceRows({{1, 10005, ECurrencyType::Gem, 100}, {2, 10015, ECurrencyType::Gem, 200},
                             {3, 10030, ECurrencyType::Gem, 500}});
  tower->AddClaimedServerPrize(EUnitRaceType::Human, 1);
  auto* popup = Screen<game::RaceTowerRankingPopup>();
  ASSERT_NE(popup, nullptr);
  game::RaceTowerServerPrizePanel* panel = popup->_serverPrizePanel.Get();
  ASSERT_NE(panel, nullptr);
  // Builds a response with one achiever per given floor, named after the floor so a slot's text
  // tells which milestone it took its player from.
  const auto prizes = [](std::vector<int32_t> stages) {
    game::RaceTowerServerPrizeResponse response;
    response.prizes = std::vector<game::RaceTowerServerPrizeItem>{};
    for (int32_t stage : stages) {
      game::RaceTowerServerPrizeItem item;
      item.stage = stage;
      item.nick_name = "P" + std::to_string(stage);
      response.prizes->push_back(item);
    }
    return response;
  };
  // The reported floors cover milestones 1 and 2. Milestone 1 was recorded as claimed above, so 2
  // is the one left to claim.
  panel->CacheResponse(EUnitRaceType::Human, prizes({10005, 10015}));
  support::LogCapture logs;
  Wait(panel->LoadAsync(EUnitRaceType::Human));
  EXPECT_EQ(panel->ShownPriceIds(), (std::vector<int32_t>{2, 3, 1}));  // claimable, out of reach, claimed
  game::RaceTowerServerPrizeSlot* top = panel->Pool()[0].Get();
  EXPECT_EQ(TextOf(top->_nameText), "P10015");
  EXPECT_TRUE(Shown(top->_vfxObject.Get()));
  // No profile catalogues here: the achiever's row says so once and shows no portrait.
  EXPECT_TRUE(logs.AnyErrorStartsWith("[RaceTowerServerPrizeSlot] 프로필 문제 생김"));
  EXPECT_FALSE(Shown(top->_profileIconImage));
  EXPECT_FALSE(Shown(top->_profileFrameImage));
  EXPECT_EQ(TextOf(panel->Pool()[1].Get()->_nameText),
            game::LocalizationManager::GetLocalizedText(game::RaceTowerServerPrizeSlot::KEY_NO_RANKER));
  EXPECT_TRUE(Shown(panel->Pool()[2].Get()->_claimedObject.Get()));
  // A tap on any prize claims what is open: the floor-15 prize only.
  panel->Pool()[1].Get()->_rewardItem.Get()->OnItemButtonClicked();
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 200);
  EXPECT_TRUE(tower->HasClaimedServerPrize(EUnitRaceType::Human, 2));
  EXPECT_FALSE(tower->HasClaimedServerPrize(EUnitRaceType::Human, 3));
  // Prize 2 has joined the claimed ones at the end, and prize 3 moves to the front because nothing
  // is claimable any more.
  EXPECT_EQ(panel->ShownPriceIds(), (std::vector<int32_t>{3, 1, 2}));
  panel->ClaimAllServerPrizes();
  // The repeated claim finds nothing open and pays nothing.
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 200);

  // Only the top milestone reached: the lower ones are claimable too, but only it names a player.
  panel->CacheResponse(EUnitRaceType::Machine, prizes({10030}));
  Wait(panel->LoadAsync(EUnitRaceType::Machine));
  // All three are claimable for Machine, so they keep the order of their milestones. Human's
  // claims do not count here.
  EXPECT_EQ(panel->ShownPriceIds(), (std::vector<int32_t>{1, 2, 3}));
  // The effect follows the named achiever and not the claimable state: it shows on the last slot
  // alone although all three can be claimed.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Shown(panel->Pool()[i].Get()->_vfxObject.Get()), i == 2) << i;
  panel->ClaimAllServerPrizes();
  // The three prizes add 100 + 200 + 500 = 800 to the 200 gems from before.
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 1000);

  // A failed list (no server): nothing is claimable, nobody is named.
  Wait(panel->LoadAsync(EUnitRaceType::Nature));
  panel->ClaimAllServerPrizes();
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 1000);
  EXPECT_EQ(panel->ShownPriceIds(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(RaceTowerPopupTest, TheExchangeListsSoldOutLastLocksByTheLowestTowerAndBuysOneUnderTheQuantityLimit) {
  using C = game::EShopCycleType;
  // itemID, order, reward, amount, cost, cost amount, limit, cycle, floor
  tower->ShopService->SetItems({{1, 3, ECurrencyType::Gold, 100, ECurrencyType::Gem, 10, 5, C::Weekly, 0},
                                {2, 1, ECurrencyType::Gold, 50, ECurrencyType::Gem, 10, 1, C::Daily, 0},
                                {3, 2, ECurrencyType::Gold, 10, ECurrencyType::Gem, 1, 0, C::Daily, 10012},
                                {101, 4, ECurrencyType::Gold, 10, ECurrencyType::Gem, 1, 3, C::Daily, 0}});
  // The record is returned by reference, so these writes stand in for earlier purchases: 2 of 5
  // for the weekly item and 1 of 1 for the daily one.
  tower->ShopService->GetOrCreatePurchaseData(1).purchaseCount = 2;
  tower->ShopService->GetOrCreatePurchaseData(2).purchaseCount = 1;  // sold out
  // The floor requirement is checked against the lowest tower. With all of them at 10011, item 3
  // stays one floor short of 10012.
  for (EUnitRaceType race : game::RaceTowerUtility::AllRaceTypes) tower->SetMaxClearedStage(race, 10011);
  wallet->ModifyCurrency(ECurrencyType::Gem, 25);

  auto* popup = Screen<game::RaceTowerExchangePopup>();
  ASSERT_NE(popup, nullptr);
  popup->Opened({EUnitRaceType::Human});
  // A row for an item that opens later keeps no data, so it is written as -1 in the list of ids.
  const auto order = [popup] {
    std::vector<int32_t> ids;
    for (const auto& row : popup->ItemInstances()) ids.push_back(row.Get()->Data() ? row.Get()->Data()->itemID : -1);
    return ids;
  };
  // Order 2 (item 3), 3 (item 1), the later-open item (no row kept), then the sold-out item 2.
  EXPECT_EQ(order(), (std::vector<int32_t>{3, 1, -1, 2}));
  // Refers to the popup's own list. After a purchase the rows are read from the popup again.
  const auto& rows = popup->ItemInstances();
  game::RaceTowerExchangeItemUI* locked = rows[0].Get();
  // A locked row is dimmed and loses its button box, while the sold-out row further down is dimmed
  // and keeps it.
  EXPECT_TRUE(Shown(locked->_dimOverlay.Get()));
  EXPECT_FALSE(Shown(locked->_buttonBox.Get()));
  EXPECT_EQ(TextOf(locked->_reqStageText),
            game::LocalizationManager::GetLocalizedTextFormat(game::RaceTowerExchangeItemUI::KEY_PURCHASE_CONDITION, 12));
  EXPECT_EQ(TextOf(locked->_purchaseCountText), "");  // no limit
  game::RaceTowerExchangeItemUI* weekly = rows[1].Get();
  // The text takes what is left and then the limit: 5 - 2 = 3 of 5.
  EXPECT_EQ(TextOf(weekly->_purchaseCountText),
            game::LocalizationManager::GetLocalizedTextFormat(game::RaceTowerExchangeItemUI::KEY_WEEKLY_PURCHASE_LIMIT, 3, 5));
  EXPECT_FALSE(Shown(weekly->_dimOverlay.Get()));
  game::RaceTowerExchangeItemUI* later = rows[2].Get();
  EXPECT_TRUE(Shown(later->_laterOpenGO.Get()));
  EXPECT_FALSE(Shown(later->_buttonBox.Get()));
  game::RaceTowerExchangeItemUI* soldOut = rows[3].Get();
  EXPECT_TRUE(Shown(soldOut->_dimOverlay.Get()));
  EXPECT_TRUE(Shown(soldOut->_buttonBox.Get()));  // still there, under the dim
  EXPECT_EQ(TextOf(soldOut->_purchaseCountText),
            game::LocalizationManager::GetLocalizedTextFormat(game::RaceTowerExchangeItemUI::KEY_DAILY_PURCHASE_LIMIT, 0, 1));

  // A limit below the quantity popup's: one piece at once; the list follows.
  weekly->OnClickBuy();
  RunFrames(2);
  // One piece costs 10 gems, so 25 become 15, and it pays 100 gold.
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 15);
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gold), 100);
  EXPECT_EQ(tower->ShopService->GetPurchaseCount(1), 3);
  // The row is taken from the list again, as the purchase refreshes it. Three of five are bought
  // now, so 2 are left.
  EXPECT_EQ(TextOf(popup->ItemInstances()[1].Get()->_purchaseCountText),
            game::LocalizationManager::GetLocalizedTextFormat(game::RaceTowerExchangeItemUI::KEY_WEEKLY_PURCHASE_LIMIT, 2, 5));
  // Sold out or locked: refused, nothing spent.
  popup->ItemInstances()[3].Get()->OnClickBuy();
  RunFrames(2);
  // The locked row shows no button to press, so the handler is called directly to prove that the
  // refusal does not rest on the hidden button.
  popup->OnBuyClicked(tower->ShopService->FindItem(3));
  RunFrames(2);
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 15);

  // A limit of 10 or more goes through the quantity popup, whose ceiling is what the wallet pays
  // for (95 / 30 = 3) and what is left (10 - 8 = 2); the quantity chosen there is bought.
  tower->ShopService->SetItems({{7, 1, ECurrencyType::Gold, 5, ECurrencyType::Gem, 30, 10, C::Daily, 0}});
  // Eight of ten are already bought, which makes the remaining 2 the tighter bound.
  tower->ShopService->GetOrCreatePurchaseData(7).purchaseCount = 8;
  wallet->ModifyCurrency(ECurrencyType::Gem, 80);  // 95 held
  const auto quantity = popup->MakeQuantityPurchase(tower->ShopService->FindItem(7));
  ASSERT_NE(quantity, nullptr);
  EXPECT_EQ(quantity->MaxPurchaseCount, 2);
  // The popup is given the pieces bought so far, not the quantity the player is about to choose.
  EXPECT_EQ(quantity->CurrentPurchaseCount, 8);
  EXPECT_EQ(quantity->DailyPurchaseLimit, 10);
  EXPECT_EQ(quantity->topCurrencyTypes, (std::vector<ECurrencyType>{ECurrencyType::RaceCurrency}));
  quantity->OnPurchase(2);
  RunFrames(2);
  // Two pieces at 30 gems take 60 of the 95, and the purchase count reaches the limit of 10.
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 35);
  EXPECT_EQ(tower->ShopService->GetPurchaseCount(7), 10);
  popup->Closed({});
  // Closing drops the rows, so the next opening builds them from the item data of that moment.
  EXPECT_TRUE(popup->ItemInstances().empty());
}

// Follows the rows from progress to claim. The list shows the selected race and the all-races
// achievements, with claimable rows first and claimed rows last.
TEST_F(RaceTowerPopupTest, AchievementRowsShowProgressAndClaimOnlyWhatCanBeGranted) {
  tower->AchieveService->SetAchieves({{1, "a5", EUnitRaceType::Human, 10005, ECurrencyType::Gem, 10},
                                      {2, "a3", EUnitRaceType::Human, 10003, ECurrencyType::Gem, 20},
                                      {3, "all2", EUnitRaceType::None, 10002, ECurrencyType::Gem, 40},
                                      {4, "m1", EUnitRaceType::Machine, 10001, ECurrencyType::Gem, 80}});
  tower->SetMaxClearedStage(EUnitRaceType::Human, 10003);
  // Opening without a parameter takes the race selected in the manager, so it is set first.
  tower->SetSelectedRaceType(EUnitRaceType::Human);
  auto* popup = Screen<game::RaceTowerAchievePopup>();
  ASSERT_NE(popup, nullptr);
  popup->Opened({});
  EXPECT_EQ(popup->CurrentRaceType(), EUnitRaceType::Human);
  // Finds a row by its achievement id, since the order of the list changes after a claim and a
  // position would then mean another row.
  const auto rowOf = [popup](int32_t id) -> game::RaceTowerAchieveItemUI* {
    for (const auto& row : popup->ItemInstances())
      if (row.Get() != nullptr && row.Get()->Data()->id == id) return row.Get();
    return nullptr;
  };
  const auto ids = [popup] {
    std::vector<int32_t> out;
    for (const auto& row : popup->ItemInstances()) out.push_back(row.Get()->Data()->id);
    return out;
  };
  // Human stands at floor 3. The rows for floors 3 and 2 look claimable and come before the one
  // for floor 5.
  EXPECT_EQ(ids(), (std::vector<int32_t>{2, 3, 1}));  // claimable first; the other race's row is not listed
  game::RaceTowerAchieveItemUI* five = rowOf(1);
  // The slider runs in floor numbers and not stage ids: 10003 of 10005 is shown as 3 of 5.
  EXPECT_EQ(five->_progressSlider.Get()->value(), 3.0f);
  EXPECT_EQ(five->_progressSlider.Get()->maxValue(), 5.0f);
  EXPECT_EQ(TextOf(five->_progressText), "3/5");
  EXPECT_FALSE(Shown(five->_checkMark.Get()));
  EXPECT_FALSE(Shown(five->_claimButton));
  game::RaceTowerAchieveItemUI* three = rowOf(2);
  // A completed row swaps its progress text for the check mark and the claim button.
  EXPECT_TRUE(Shown(three->_checkMark.Get()));
  EXPECT_FALSE(Shown(three->_progressText));
  EXPECT_TRUE(Shown(three->_claimButton));
  // Human reached floor 2 but the other towers did not: the every-race row shows Human's progress
  // and its claim button, and a tap on it grants nothing and leaves the list as it was.
  game::RaceTowerAchieveItemUI* every = rowOf(3);
  EXPECT_TRUE(Shown(every->_claimButton));
  EXPECT_TRUE(Shown(every->_checkMark.Get()));
  // The bar stops at the requirement: Human is at floor 3, but the row asks for 2 and shows 2.
  EXPECT_EQ(every->_progressSlider.Get()->value(), 2.0f);
  every->OnClickClaim();
  RunFrames(2);
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 0);
  EXPECT_EQ(ids(), (std::vector<int32_t>{2, 3, 1}));

  // The data is kept before the claim, because the list is rebuilt by it and the row may then
  // belong to another achievement.
  const auto claimed = three->Data();
  three->OnClickClaim();
  popup->OnItemClaim(claimed);  // a second quick tap grants nothing more
  RunFrames(2);
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 20);
  // The claimed row moves to the end. The all-races row keeps its place ahead of row 1, although
  // its claim was refused.
  EXPECT_EQ(ids(), (std::vector<int32_t>{3, 1, 2}));  // claimed last
  EXPECT_TRUE(Shown(rowOf(2)->_claimedOverlay.Get()));
  EXPECT_FALSE(Shown(rowOf(2)->_claimButton));

  // Every tower at floor 2: the every-race row can be claimed; claim-all takes it and the other
  // race's achievement too.
  for (EUnitRaceType race : game::RaceTowerUtility::AllRaceTypes) tower->SetMaxClearedStage(race, 10002);
  // The floors were changed behind the popup's back, so the list is built again before its rows
  // are read.
  popup->BuildList();
  EXPECT_TRUE(Shown(rowOf(3)->_claimButton));
  Wait(popup->OnClickClaimAll());
  // The 20 gems from before grow by 40 for all races and 80 for Machine. Human's achievement for
  // floor 5 is not reached and pays nothing.
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 140);
  popup->OnRaceTabClicked(EUnitRaceType::Machine);
  // Both rows of the Machine tab are claimed by now, and the Human rows are not listed here.
  EXPECT_EQ(ids(), (std::vector<int32_t>{4, 3}));
  EXPECT_TRUE(Shown(rowOf(4)->_claimedOverlay.Get()));
  Wait(popup->OnClickClaimAll());  // nothing open: nothing granted
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gem), 140);
}

}  // namespace

// The sweep popup's buttons and its race's max badge follow the rewards left; a sweep asking for
// more than is left uses what is left, runs the callback and redraws.
TEST_F(RaceTowerPopupTest, TheSweepPopupLightsItsRacesMaxBadgeFromOneToNineLeftAndRedrawsAfterASweep) {
  // Five floors are enough: the best floor used below is 10003, whose sweep reward is 30 gold.
  Floors(5);
  auto& dots = Give<game::RedDotManager>();
  engine::Task<> init = dots.InitializeAsync();
  // The red dot manager has to be ready before its node is created and the popup binds to it.
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 30));
  const std::string node = "Lobby.Dungeon.RaceTower.Sweep.Alien";
  // The node has to exist before the popup opens, as the test reads its state by this path right
  // after.
  dots.CreateNodeHierarchy(node);
  auto* popup = Screen<game::RaceTowerSweepPopup>();
  ASSERT_NE(popup, nullptr);
  // Sets a fresh record with floor 10003 cleared and exactly the given number of rewards left, so
  // no case depends on the one before.
  const auto leave = [&](int32_t left) {
    tower->SetSaveData(std::make_shared<game::RaceTowerSaveData>());
    tower->SetMaxClearedStage(EUnitRaceType::Alien, 10003);
    Wait(tower->ConsumeReward(EUnitRaceType::Alien, 10 - left));
  };
  struct Case {
    int32_t left;
    bool once, max, badge;
  };
  // One sweep needs at least 1 reward left, and the max button appears from 2 on. The badge is lit
  // from 1 to 9, so it is off with nothing left and also while the day's ten are untouched.
  const Case cases[] = {{0, false, false, false}, {1, true, false, true}, {9, true, true, true}, {10, true, true, false}};
  for (const Case& c : cases) {
    leave(c.left);
    popup->Opened({EUnitRaceType::Alien});
    EXPECT_EQ(popup->_sweepOnceButton->interactable(), c.once) << c.left;
    EXPECT_EQ(Shown(popup->_sweepMaxButton), c.max) << c.left;
    if (c.max) {
      // The text is searched for the number alone, so the check does not depend on the wording
      // around it.
      EXPECT_NE(TextOf(popup->_sweepMaxText).find(std::to_string(c.left)), std::string::npos) << c.left;
    }
    // The badge is bound to the node of the race that was opened, so opening another race has to
    // bind it anew.
    EXPECT_EQ(popup->_sweepMaxRedDot->NodeID(), node);
    EXPECT_EQ(dots.IsRedDotActive(node), c.badge) << c.left;
  }

  leave(2);
  int32_t refreshed = 0;
  popup->Opened({EUnitRaceType::Alien, std::function<void()>([&] { ++refreshed; })});
  // The badge must be lit before the sweep, or finding it dark afterwards would say nothing.
  ASSERT_TRUE(dots.IsRedDotActive(node));
  // The balance is taken right before the sweep, so the check measures what this one sweep pays.
  const int64_t gold = wallet->GetCurrencyAmount(ECurrencyType::Gold);
  Wait(popup->ExecuteSweepAsync(3));
  // Three sweeps are asked for and two rewards are left, so 2 * 30 = 60 gold is paid.
  EXPECT_EQ(wallet->GetCurrencyAmount(ECurrencyType::Gold) - gold, 2 * 30);
  EXPECT_EQ(tower->GetRemainingRewardCount(EUnitRaceType::Alien), 0);
  EXPECT_EQ(refreshed, 1);
  EXPECT_FALSE(popup->_sweepOnceButton->interactable());
  EXPECT_FALSE(dots.IsRedDotActive(node));

  // Opening without a race falls back to Human, and the badge moves from the Alien node to
  // Human's.
  popup->Opened({});
  EXPECT_EQ(popup->CurrentRaceType(), EUnitRaceType::Human);
  EXPECT_EQ(popup->_sweepMaxRedDot->NodeID(), "Lobby.Dungeon.RaceTower.Sweep.Human");
  dots.Cleanup();
}
