// The stamina service on the test's server clock: recovery (offline and the one-second loop),
// the gem and ad refills with their limits and the day change at start-up, and the supply
// bundles with their claims.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/messages/CurrencyMessages.h"
#include "game/data/BalanceDataManager.h"
#include "game/meta/shops/ShopFixture.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/ui/lobby/LobbyDataModule.h"
#include "pellum/services/Installer.h"

namespace {

using game::ECurrencyType;
using game::EStaminaPurchaseResult;
using game::StaminaManager;

// Runs the real manager but replaces its two sending hooks: each record that would go out is
// appended to a vector and the send reports success at once. Tests read the vectors to tell
// whether an operation saved, how often, and with what content.
class RecordingStamina final : public StaminaManager {
 public:
  // Both vectors hold the records by shared pointer in sending order, without copying them, so
  // back() is the latest save, and a record changed after it was sent would show the change here
  // too.
  std::vector<std::shared_ptr<game::StaminaPurchaseSaveDataType>> purchaseSaves;
  std::vector<std::shared_ptr<game::SupplyStaminaSaveDataType>> supplySaves;

 protected:
  // Returns a task that already has its result, so a purchase needs neither a peer nor pumped
  // frames to finish its save.
  engine::Task<bool> SendPurchaseRecordAsync(std::shared_ptr<game::StaminaPurchaseSaveDataType> record) override {
    purchaseSaves.push_back(std::move(record));
    return engine::FromResult(true);
  }
  engine::Task<bool> SendSupplyRecordAsync(std::shared_ptr<game::SupplyStaminaSaveDataType> record) override {
    supplySaves.push_back(std::move(record));
    return engine::FromResult(true);
  }
};

// Builds one purchase row. The last four arguments are all int32_t, so a swapped pair compiles
// without complaint: the order is stamina granted, gem price, refills per day, and the ceiling of
// the saved-up stock. The ad row passes 0 for both price and ceiling.
std::shared_ptr<const game::StaminaPurchaseDataSO> StaminaOption(const char* id, const char* type, int32_t amount, int32_t cost,
                                                          int32_t daily, int32_t stack) {
  auto row = std::make_shared<game::StaminaPurchaseDataSO>();
  row->purchaseID = id;
  row->purchaseType = type;
  row->staminaAmount = amount;
  row->gemCost = cost;
  row->dailyBaseLimit = daily;
  row->maxStackLimit = stack;
  return row;
}

// Builds the bundle settings, with period and lifetime in seconds. StaminaSupply(3600, 86400, 15,
// 28) makes one bundle an hour, lets each live a day, grants 15 stamina per claim and stores at
// most 28.
std::shared_ptr<const game::SupplyStaminaSettingData> StaminaSupply(int32_t period, int32_t lifetime, int32_t perBundle, int32_t limit) {
  auto settings = std::make_shared<game::SupplyStaminaSettingData>();
  settings->creationTimeSeconds = period;
  settings->expirationTimeSeconds = lifetime;
  settings->staminaPerBundle = perBundle;
  settings->maxStorageLimit = limit;
  return settings;
}

// Puts the recording manager on top of the shop fixture, which supplies the wallet, the broker,
// the locator and the clock value "now". Time stands still until a test assigns "now", so the
// expected times can be compared exactly.
class StaminaManagerTest : public test_shops::ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    stamina = std::make_shared<RecordingStamina>();
    // The locator gets the raw pointer while the fixture's shared_ptr stays the owner, which is
    // why TearDown has to take the entry out before it releases the object.
    locator.Put<StaminaManager>(stamina.get());
    // The gem row grants 30 stamina for 25 gems and adds 5 refills a day up to a stock of 15. The
    // ad row grants 10 and allows 3 a day. The expected counts throughout the tests come from
    // these two rows.
    stamina->SetPurchaseOptionsForTests({StaminaOption("STAMINA_GEM_25", "GEM", 30, 25, 5, 15), StaminaOption("STAMINA_AD_1", "AD", 10, 0, 3, 0)});
    // One stamina per 300 seconds. The offline and countdown tests work from this step length.
    stamina->SetRecoverySettingsForTests(300, 1);
    // Both handlers write to the same vector, so a test can check the order of claimed and
    // available notices relative to each other, not just their numbers.
    broker.Subscribe<game::SupplyStaminaClaimedMessage>(
        this, std::function<void(const game::SupplyStaminaClaimedMessage&)>(
                  [this](const game::SupplyStaminaClaimedMessage&) { notices.push_back("claimed"); }));
    broker.Subscribe<game::SupplyStaminaAvailableMessage>(
        this, std::function<void(const game::SupplyStaminaAvailableMessage&)>(
                  [this](const game::SupplyStaminaAvailableMessage&) { notices.push_back("available"); }));
  }
  void TearDown() override {
    // The loop a test may have started is stopped first, while the manager and the wallet it works
    // on still exist.
    stamina->StopStaminaRecoveryTimer();
    locator.Remove<StaminaManager>();
    stamina.reset();
    ShopTest::TearDown();
  }
  int32_t Stamina() const { return wallet->GetCurrency(ECurrencyType::Stamina); }

  std::shared_ptr<RecordingStamina> stamina;
  std::vector<std::string> notices;
};

// ---- recovery ----

struct StaminaRecoveryCase {
  const char* name;
  // Seconds per recovery step, the T of the case names.
  int32_t recoveryTime;
  int32_t startStamina;
  int64_t lastOffsetSeconds;  // L = now - this (ignored with a fixed L)
  bool oldDate;               // L in 2019
  int32_t expectedStamina;
  int64_t expectedLastOffsetSeconds;  // L afterwards = now - this
};

// With T 300, 1000 seconds are 3 whole steps and 100 seconds over: 5 becomes 8 and L lands 100
// seconds before now. Ten hours are 120 steps, but from 25 only 5 fit under the cap of 30; the
// rest are dropped and L becomes now. Above the cap, or with T 0, both the amount and L stay as
// they were.
TEST_F(StaminaManagerTest, OfflineRecoveryGrantsWholeStepsCarriesTheRemainderAndDropsCappedSteps) {
  const StaminaRecoveryCase cases[] = {
      {"1000 s with T 300", 300, 5, 1000, false, 8, 100},
      {"10 hours below the cap", 300, 25, 36000, false, 30, 0},
      {"above the cap", 300, 40, 36000, false, 40, 36000},
      {"a 2019 date restarts at now", 300, 5, 0, true, 5, 0},
      {"a recovery time of 0", 0, 5, 36000, false, 5, 36000},
  };
  for (const StaminaRecoveryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The recovery settings persist from case to case, so each case sets its own T; otherwise the
    // final case's 0 would not be tested and an earlier value would apply.
    stamina->SetRecoverySettingsForTests(c.recoveryTime, 1);
    wallet->SetCurrency(ECurrencyType::Stamina, c.startStamina);
    // L is loaded after the wallet is set, so it is this value that the start-up below reads,
    // whatever the wallet change did to the recovery clock.
    stamina->LoadStaminaRecoveryFromSaveData(c.oldDate ? engine::DateTime(2019, 12, 31, 0, 0, 0, 0, engine::DateTimeKind::Utc)
                                                       : now.AddSeconds(static_cast<double>(-c.lastOffsetSeconds)));
    stamina->InitializeStaminaRecoverySystem();
    EXPECT_EQ(Stamina(), c.expectedStamina);
    EXPECT_EQ(stamina->GetStaminaRecoverySaveData(), now.AddSeconds(static_cast<double>(-c.expectedLastOffsetSeconds)));
  }
  // A zero L also restarts at now without a grant.
  wallet->SetCurrency(ECurrencyType::Stamina, 5);
  stamina->LoadStaminaRecoveryFromSaveData(engine::DateTime());
  stamina->InitializeStaminaRecoverySystem();
  EXPECT_EQ(Stamina(), 5);
  EXPECT_EQ(stamina->GetStaminaRecoverySaveData(), now);
}

// The player's records are applied after the start-up (which found none, or recovered into the
// wallet the records then replace): the stored amount and last recovery give the time away, once
// per application, whatever the start-up did before.
TEST_F(StaminaManagerTest, TheStoredStaminaAndLastRecoveryGiveTheTimeAwayWhenTheRecordsArrive) {
  stamina->SetRecoverySettingsForTests(300, 1);
  // 1000 seconds away is again 3 steps with 100 seconds carried over.
  const engine::DateTime stored = now.AddSeconds(-1000);
  // The amount goes in before the time, because adopting the time grants the missed steps on top
  // of what the wallet holds. In the reverse order SetCurrency would overwrite the grant.
  auto applyRecord = [&](int32_t amount, engine::DateTime last) {
    wallet->SetCurrency(ECurrencyType::Stamina, amount);
    stamina->AdoptStoredRecoveryTime(last);
  };
  // The start-up found no record: it starts from now.
  wallet->SetCurrency(ECurrencyType::Stamina, 20);
  // This start-up leaves L at now. The record must still be credited from its own time, not from
  // that L, or the 1000 seconds would be lost.
  stamina->ResetToDefaultValues();
  stamina->InitializeStaminaRecoverySystem();
  applyRecord(5, stored);
  EXPECT_EQ(Stamina(), 8) << "three whole steps of the time away";
  EXPECT_EQ(stamina->GetStaminaRecoverySaveData(), now.AddSeconds(-100));
  // The start-up read the record and recovered into the default wallet, which the record replaces.
  wallet->SetCurrency(ECurrencyType::Stamina, 20);
  stamina->LoadStaminaRecoveryFromSaveData(stored);
  stamina->InitializeStaminaRecoverySystem();
  // The default wallet's 20 plus 3 steps. Applying the record then replaces the 23 with 5 and must
  // grant the 3 steps again, although the start-up has already used the same L once.
  ASSERT_EQ(Stamina(), 23);
  applyRecord(5, stored);
  EXPECT_EQ(Stamina(), 8) << "neither lost nor granted twice";
  applyRecord(5, stored);
  EXPECT_EQ(Stamina(), 8) << "a second application of the same record";
  // An empty or 2019 record is no time away.
  applyRecord(5, engine::DateTime());
  applyRecord(5, engine::DateTime(2019, 12, 31, 0, 0, 0, 0, engine::DateTimeKind::Utc));
  EXPECT_EQ(Stamina(), 5);
}

TEST_F(StaminaManagerTest, TheLoopCountsDownEverySecondAndStopsAtTheCap) {
  // One below the cap, so a single step fills the stamina and the test sees both the counting and
  // the full state.
  wallet->SetCurrency(ECurrencyType::Stamina, 29);
  // 100 of the 300 seconds have passed, which leaves the 200 expected from the first countdown.
  stamina->LoadStaminaRecoveryFromSaveData(now.AddSeconds(-100));
  std::vector<int32_t> countdowns;
  int32_t recovered = 0;
  stamina->OnStaminaRecoveryCountdownChanged.Add([&](int32_t seconds) { countdowns.push_back(seconds); });
  stamina->OnStaminaRecovered.Add([&] { ++recovered; });
  stamina->StartStaminaRecoveryTimer();
  // The countdown is announced on starting the timer, before a frame has run, so a display need
  // not wait a second for its first value.
  ASSERT_FALSE(countdowns.empty());
  EXPECT_EQ(countdowns.back(), 200);
  EXPECT_EQ(stamina->GetTimeToNextStaminaRecovery(), 200);

  // The server clock and game time move separately: "now" jumps to the end of the step, and RunFor
  // then gives the one-second loop just enough game time to notice it.
  now = now.AddSeconds(200);
  RunFor(1.05f);
  EXPECT_EQ(Stamina(), 30);
  EXPECT_EQ(recovered, 1);
  // Exactly 300 seconds have passed since L, so no remainder is carried and L equals now.
  EXPECT_EQ(stamina->GetStaminaRecoverySaveData(), now);
  now = now.AddSeconds(1);
  RunFor(1.05f);
  EXPECT_EQ(countdowns.back(), 0) << "full stamina shows no countdown";
  EXPECT_EQ(stamina->GetStaminaRecoverySaveData(), now.AddSeconds(-1)) << "L stands still while full";
}

// The cap is 30. Going from 40 to 35 stays above it, where no step was running, so L keeps its old
// value. Going from 35 to 29 crosses it, and recovery has to begin at the moment of the spend.
TEST_F(StaminaManagerTest, ASpendBelowTheCapRestartsTheClockAndOneAboveItDoesNot) {
  wallet->SetCurrency(ECurrencyType::Stamina, 40);
  const engine::DateTime old = now.AddHours(-5);
  stamina->LoadStaminaRecoveryFromSaveData(old);
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Stamina, -5, false, false, "Test"));  // 35: still above
  EXPECT_EQ(stamina->GetStaminaRecoverySaveData(), old);
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Stamina, -6, false, false, "Test"));  // 29
  EXPECT_EQ(stamina->GetStaminaRecoverySaveData(), now);
  EXPECT_EQ(wallet->LastStaminaUpdate(), now);
  // Had L stayed five hours back, 60 steps would be due and this call would fill the stamina to 30
  // at once.
  stamina->ProcessOfflineStaminaRecovery();
  EXPECT_EQ(Stamina(), 29) << "the next step is a full T away";
}

TEST_F(StaminaManagerTest, WithoutASyncedClockTheServerTimeFailsAndNothingRecovers) {
  // The source still returns a time; the false alone marks it as not synchronised. The manager
  // must go by that flag, not by whether a time can be had.
  game::ShopClock::SetSourceForTests([this] { return now; }, false);
  EXPECT_THROW(stamina->GetCurrentServerTime(), std::logic_error);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[StaminaManager] ServerTimeManager가 null입니다."));
  stamina->LoadStaminaRecoveryFromSaveData(engine::DateTime());
  stamina->InitializeStaminaRecoverySystem();
  // With a synchronised clock an empty L restarts at now. Here the start-up returns without
  // throwing and leaves L empty, so no unsynchronised time gets stored.
  EXPECT_EQ(stamina->GetStaminaRecoverySaveData(), engine::DateTime());
}

// Without a synchronised clock every purchase and supply operation that reads "now" fails with
// the server time's own failure (logged once per read) rather than answering 0, false or a
// skipped day; a read that needs no "now" still answers, and nothing stored moves.
TEST_F(StaminaManagerTest, WithoutASyncedClockThePurchaseAndSupplyOperationsFailWithTheServerTimesFailure) {
  // The state is built while the clock is still synchronised: two periods of an hour have passed,
  // so two bundles are made. Every later check that nothing moved compares with this state.
  stamina->SetSupplySettingsForTests(StaminaSupply(3600, 86400, 15, 28));
  stamina->SetLastCreationCheckTimeForTests(now.AddHours(-2));
  stamina->UpdateSupplyStaminaSystem();
  ASSERT_EQ(stamina->SupplyBundles().size(), 2u);
  const std::string stored = StaminaManager::DateTimeToDateString(now.AddDays(-2));
  // A stock of 2 dated two days ago has a top-up waiting. If an operation took some day in place
  // of the missing one, the stored date would change and the check on it below would show that.
  stamina->SetStackStateForTests(2, stored);
  wallet->SetCurrency(ECurrencyType::Stamina, 0);
  // Enough gems for the 25-gem refill, so a purchase that got past the missing time would visibly
  // charge the wallet.
  wallet->SetCurrency(ECurrencyType::Gem, 100);

  game::ShopClock::SetSourceForTests([this] { return now; }, false);
  // Its day is left empty, which forces the load to ask for the server's day. A record with a day
  // would not test that path.
  const game::StaminaPurchaseSaveDataType withoutDay = [] {
    game::StaminaPurchaseSaveDataType record;
    record.stackedGemPurchaseCount = 4;
    return record;
  }();
  struct Operation {
    const char* what;
    std::function<void()> run;
  };
  // The returned values are dropped on purpose, since what counts is that the call throws and does
  // not answer at all. The two records of state, "now" and withoutDay, are reached by reference,
  // so they must outlive the table.
  const Operation operations[] = {
      {"gem refills left", [&] { stamina->GetAvailableStaminaPurchaseCount("STAMINA_GEM_25"); }},
      {"ad refills left", [&] { stamina->GetAvailableStaminaPurchaseCount("STAMINA_AD_1"); }},
      {"can buy", [&] { stamina->CanPurchaseStamina("STAMINA_AD_1"); }},
      {"today's ad refills", [&] { stamina->GetTodayStaminaPurchaseCount("STAMINA_AD_1"); }},
      {"gem purchase", [&] { stamina->TryPurchaseStamina("STAMINA_GEM_25"); }},
      {"ad purchase", [&] { stamina->TryPurchaseStamina("STAMINA_AD_1"); }},
      {"gem stock top-up", [&] { stamina->CheckAndUpdateGemPurchaseStack(); }},
      {"record without a day", [&] { stamina->LoadFromSaveData(&withoutDay); }},
      {"claimable bundles", [&] { stamina->GetAvailableSupplyStaminaBundleCount(); }},
      {"bundle list", [&] { stamina->GetAvailableSupplyStaminaBundleInfos(); }},
      {"bundles with the next", [&] { stamina->GetTotalSupplyStaminaBundleCount(); }},
      {"time to the next bundle", [&] { stamina->GetTimeToNextSupplyStaminaCreation(); }},
      {"time to the oldest expiry", [&] { stamina->GetTimeToOldestSupplyStaminaExpiration(); }},
      {"claim one", [&] { stamina->ClaimSupplyStaminaBundle(0); }},
      {"claim all", [&] { stamina->ClaimAllSupplyStaminaBundles(); }},
  };
  for (const Operation& o : operations) {
    // The logs are cleared per operation so that the count of 1 belongs to this one alone. More
    // than one line would mean the operation went on to a second time read after the first had
    // failed.
    ClearLogs();
    EXPECT_THROW(o.run(), std::logic_error) << o.what;
    EXPECT_EQ(CountLogs(engine::LogLevel::Error), 1u) << o.what;
  }
  EXPECT_EQ(Stamina(), 0) << "nothing granted";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 100) << "nothing charged";
  EXPECT_EQ(stamina->SupplyBundles().size(), 2u);
  EXPECT_FALSE(stamina->SupplyBundles()[0].isClaimed);
  EXPECT_TRUE(stamina->purchaseSaves.empty());
  EXPECT_EQ(stamina->LastStackResetDate(), stored) << "no day is taken for the missing one";
  EXPECT_EQ(stamina->GetAvailableStaminaPurchaseCount("NO_SUCH_OPTION"), 0) << "no option, no time read";
  EXPECT_FALSE(stamina->ClaimSupplyStaminaBundle(7)) << "a position outside the store, no time read";

  // Once synchronised again, the operations answer from the untouched state: both bundles are
  // younger than their one-day lifetime, and none of the failed ad purchases has used up a daily
  // refill.
  game::ShopClock::SetSourceForTests([this] { return now; }, true);
  EXPECT_EQ(stamina->GetAvailableSupplyStaminaBundleCount(), 2);
  EXPECT_EQ(stamina->GetAvailableStaminaPurchaseCount("STAMINA_AD_1"), 3);
}

// A reset reads the server's day too; a record without one takes today's.
TEST_F(StaminaManagerTest, TheResetAndARecordWithoutADayTakeTheServersDayAndFailWithoutIt) {
  // The stock of 4 is kept as loaded: taking today as the day means no days have passed, so there
  // is nothing to top up.
  game::StaminaPurchaseSaveDataType withoutDay;
  withoutDay.stackedGemPurchaseCount = 4;
  stamina->LoadFromSaveData(&withoutDay);
  EXPECT_EQ(stamina->LastStackResetDate(), StaminaManager::DateTimeToDateString(now));
  EXPECT_EQ(stamina->StackedGemPurchaseCount(), 4);

  const std::string stored = StaminaManager::DateTimeToDateString(now.AddDays(-1));
  // A stock of 9 differs from the 5 a reset gives, so the result at the end can come only from the
  // reset that succeeded.
  stamina->SetStackStateForTests(9, stored);
  game::ShopClock::SetSourceForTests([this] { return now; }, false);
  EXPECT_THROW(stamina->ResetStaminaPurchaseData(), std::logic_error);
  // The day has to be read before the old one is cleared; otherwise a failed reset would leave a
  // record with no day at all.
  EXPECT_EQ(stamina->LastStackResetDate(), stored) << "the day is not blanked";
  EXPECT_THROW(stamina->ResetSupplyStaminaData(), std::logic_error);
  EXPECT_THROW(stamina->ResetToDefaultValues(), std::logic_error);

  game::ShopClock::SetSourceForTests([this] { return now; }, true);
  stamina->ResetStaminaPurchaseData();
  EXPECT_EQ(stamina->LastStackResetDate(), StaminaManager::DateTimeToDateString(now));
  // A reset stock is one day's worth of the gem row, 5, not 0 and not the ceiling of 15.
  EXPECT_EQ(stamina->StackedGemPurchaseCount(), 5);
}

// ---- purchases ----

// The refill of an ad option is granted by TryPurchaseStamina itself (the popup shows the ad
// first), limited per server day; the manager never answers AdNotAvailable.
TEST_F(StaminaManagerTest, AdRefillsAreLimitedPerServerDay) {
  wallet->SetCurrency(ECurrencyType::Stamina, 0);
  // Three refills of 10 give the 30 checked next and use up the daily limit, so the fourth is
  // refused and leaves the wallet alone.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stamina->TryPurchaseStamina("STAMINA_AD_1"), EStaminaPurchaseResult::Success);
  EXPECT_EQ(Stamina(), 30);
  EXPECT_EQ(stamina->GetTodayStaminaPurchaseCount("STAMINA_AD_1"), 3);
  EXPECT_EQ(stamina->GetAvailableStaminaPurchaseCount("STAMINA_AD_1"), 0);
  EXPECT_EQ(stamina->TryPurchaseStamina("STAMINA_AD_1"), EStaminaPurchaseResult::DailyLimitReached);
  EXPECT_EQ(Stamina(), 30);
  EXPECT_FALSE(stamina->purchaseSaves.empty());

  // Refills are counted under the server's date, so moving "now" by a day is enough for a fresh
  // count; no reset is called here.
  now = now.AddDays(1);
  EXPECT_EQ(stamina->GetAvailableStaminaPurchaseCount("STAMINA_AD_1"), 3) << "a new server day starts at 0";
}

// The balance table "StaminaPurchaseData" as the server synced it.
class StaminaTableBalance final : public game::BalanceDataManager {
 public:
  std::string text;
  // Answers just for the purchase table and reports any other as absent. An empty string would not
  // be the same as a malformed text here: it makes the manager use its shipped options.
  std::optional<std::string> LoadBalanceData(std::string_view tableName) override {
    if (tableName == StaminaManager::PURCHASE_TABLE_NAME) return text;
    return std::nullopt;
  }
};

// The start-up reads the options from the synced table; a table it cannot read leaves none and
// says why.
TEST_F(StaminaManagerTest, TheStartUpReadsTheOptionsFromTheSyncedTable) {
  struct TableCase {
    const char* name;
    const char* text;
    size_t options;
    // Tells a readable table without rows from an unreadable one: both leave zero options, but
    // just the second logs a load error.
    bool logged;
  };
  const TableCase cases[] = {
      {"one row", R"({"datas":[{"purchaseID":"STAMINA_AD_1","purchaseType":"AD","staminaAmount":10,"dailyBaseLimit":3}]})", 1,
       false},
      {"no rows", R"({"version":2})", 0, false},
      {"malformed", R"({"datas":[{"purchaseID":)", 0, true},
      // Only an absent or empty text turns to the shipped options; blanks are a text to read.
      {"blanks", " \n ", 0, true},
  };
  auto& balance = Give<StaminaTableBalance, game::BalanceDataManager>();
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLogs();
    balance.text = c.text;
    // Each case needs a manager of its own, because the fixture's one has already been given its
    // options by SetUp and would not show what the start-up read.
    auto fresh = std::make_shared<RecordingStamina>();
    engine::Task<> init = fresh->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
    init.GetResult();
    EXPECT_EQ(fresh->GetAllStaminaPurchaseOptions().size(), c.options);
    EXPECT_EQ(HasLog(engine::LogLevel::Error, "[StaminaManager] 스태미나 구매 데이터 로드 실패: "), c.logged);
    fresh->Cleanup();
  }
}

// Asking for the available count performs the top-up itself. Two days at 5 each on a stock of 2
// give 12; the date then moves to today, so asking again adds nothing. Ten days would give 50,
// which the ceiling cuts to 15.
TEST_F(StaminaManagerTest, TheGemStockTopsUpPerDayUpToItsCeiling) {
  stamina->SetStackStateForTests(2, StaminaManager::DateTimeToDateString(now.AddDays(-2)));
  EXPECT_EQ(stamina->GetAvailableStaminaPurchaseCount("STAMINA_GEM_25"), 12);
  EXPECT_EQ(stamina->LastStackResetDate(), StaminaManager::DateTimeToDateString(now));
  EXPECT_EQ(stamina->GetAvailableStaminaPurchaseCount("STAMINA_GEM_25"), 12) << "the same day adds nothing";
  stamina->SetStackStateForTests(0, StaminaManager::DateTimeToDateString(now.AddDays(-10)));
  EXPECT_EQ(stamina->GetAvailableStaminaPurchaseCount("STAMINA_GEM_25"), 15);
  // A stored date ahead of now counts as no elapsed days: the stock neither grows nor shrinks.
  stamina->SetStackStateForTests(3, StaminaManager::DateTimeToDateString(now.AddDays(2)));
  EXPECT_EQ(stamina->GetAvailableStaminaPurchaseCount("STAMINA_GEM_25"), 3) << "a later stored date changes nothing";
}

// A refusal leaves gems, stamina and stock as they were. A success takes 25 gems and one from the
// stock and grants 30 stamina: 100 to 75, 4 to 3, 10 to 40. From 9995 the grant would reach 10025
// and is clamped to 10000, at the same price of 25 gems.
TEST_F(StaminaManagerTest, GemPurchasesChargeOnlyWhatTheyGrant) {
  struct GemCase {
    const char* name;
    int32_t stock;
    int32_t gems;
    int32_t startStamina;
    EStaminaPurchaseResult result;
    int32_t gemsAfter;
    int32_t staminaAfter;
    int32_t stockAfter;
  };
  const GemCase cases[] = {
      {"stock 0", 0, 1000, 10, EStaminaPurchaseResult::DailyLimitReached, 1000, 10, 0},
      {"10 gems of 25", 4, 10, 10, EStaminaPurchaseResult::InsufficientGems, 10, 10, 4},
      {"a purchase", 4, 100, 10, EStaminaPurchaseResult::Success, 75, 40, 3},
      {"clamped at the overflow limit", 4, 100, 9995, EStaminaPurchaseResult::Success, 75, 10000, 3},
  };
  for (const GemCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The stock is dated today so that no top-up mixes into the expected numbers; with an older
    // date the case with stock 0 would gain refills and succeed.
    stamina->SetStackStateForTests(c.stock, StaminaManager::DateTimeToDateString(now));
    wallet->SetCurrency(ECurrencyType::Gem, c.gems);
    wallet->SetCurrency(ECurrencyType::Stamina, c.startStamina);
    EXPECT_EQ(stamina->TryPurchaseStamina("STAMINA_GEM_25"), c.result);
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), c.gemsAfter);
    EXPECT_EQ(Stamina(), c.staminaAfter);
    EXPECT_EQ(stamina->StackedGemPurchaseCount(), c.stockAfter);
  }
  EXPECT_TRUE(stamina->PurchaseHistoryForTests().empty()) << "gem purchases are not in the history";
  EXPECT_EQ(stamina->TryPurchaseStamina("NO_SUCH_OPTION"), EStaminaPurchaseResult::InvalidPurchaseType);
}

// The start-up's day change: the gem stock's top-up moves its date to today first, so with the row
// "STAMINA_GEM_25" the offline reset that follows finds today and neither prunes nor saves; without
// that row the date stays, and the reset prunes the history to its last seven days and saves it.
TEST_F(StaminaManagerTest, TheStartUpDayChangePrunesAndSavesTheHistoryOnlyWithoutTheGemRow) {
  game::StaminaPurchaseSaveDataType record;
  record.stackedGemPurchaseCount = 1;
  record.lastStackResetDate = StaminaManager::DateTimeToDateString(now.AddDays(-1));
  // The values sit on both sides of the limit: seven days counted with today reach back to 6 days
  // ago, so 7 days ago is the first to fall out.
  for (int days : {0, 6, 7}) {
    game::StaminaDailyPurchaseRecord day;
    day.date = StaminaManager::DateTimeToDateString(now.AddDays(-days));
    day.purchases.push_back({"STAMINA_AD_1", 2});
    record.dailyRecords.push_back(day);
  }
  game::StaminaDailyPurchaseRecord broken;
  // Slashes do not parse as a day, so this entry cannot be placed within the last seven days and
  // goes when the history is pruned.
  broken.date = "2026/03/01";
  record.dailyRecords.push_back(broken);
  // The order is the point of the test. The top-up runs before the daily reset and may move the
  // stored date to today, and the reset does its work only if that date still lies in the past.
  const auto startUp = [&](StaminaManager& manager) {
    manager.LoadFromSaveData(&record);
    manager.CheckAndUpdateGemPurchaseStack();
    manager.CheckAndProcessOfflineDailyReset();
  };

  startUp(*stamina);
  EXPECT_EQ(stamina->StackedGemPurchaseCount(), 6) << "one day's top-up";
  EXPECT_EQ(stamina->LastStackResetDate(), StaminaManager::DateTimeToDateString(now));
  EXPECT_EQ(stamina->PurchaseHistoryForTests().size(), 4u) << "nothing pruned";
  EXPECT_TRUE(stamina->purchaseSaves.empty()) << "nothing saved";

  // A second manager loads the same record, without the gem row as the only difference, so the
  // pruning and the save that follow are due to the missing row.
  auto noGemRow = std::make_shared<RecordingStamina>();
  noGemRow->SetPurchaseOptionsForTests({StaminaOption("STAMINA_AD_1", "AD", 10, 0, 3, 0)});
  startUp(*noGemRow);
  // With no gem row there is no daily amount to add, and the stock stays at the loaded 1.
  EXPECT_EQ(noGemRow->StackedGemPurchaseCount(), 1);
  const auto& history = noGemRow->PurchaseHistoryForTests();
  EXPECT_EQ(history.size(), 2u) << "today and 6 days ago stay; 7 days ago and the unreadable day go";
  EXPECT_TRUE(history.contains(StaminaManager::DateTimeToDateString(now.AddDays(-6))));
  ASSERT_EQ(noGemRow->purchaseSaves.size(), 1u);
  EXPECT_EQ(noGemRow->purchaseSaves.back()->dailyRecords.size(), 2u);
  // Today's entry survived the pruning: 2 of the 3 daily ad refills are used, so 1 is left.
  EXPECT_EQ(noGemRow->GetAvailableStaminaPurchaseCount("STAMINA_AD_1"), 1);

  // An empty stored date becomes today and keeps the saved stock.
  game::StaminaPurchaseSaveDataType fresh;
  fresh.stackedGemPurchaseCount = 9;
  stamina->LoadFromSaveData(&fresh);
  EXPECT_EQ(stamina->StackedGemPurchaseCount(), 9);
  EXPECT_EQ(stamina->LastStackResetDate(), StaminaManager::DateTimeToDateString(now));
}

// The lobby's reset of every manager to a new account's state (after the records were reset on the
// server) gives the stamina service a new player's purchases, bundles and recovery clock too.
TEST_F(StaminaManagerTest, TheLobbyResetOfEveryManagerGivesTheStaminaServiceANewPlayersState) {
  // First every part gets a state a new player would not have: three bundles, a stock of 0, one ad
  // refill in the history and a recovery time five hours old. Each check after the reset would
  // fail if its part had been left out.
  stamina->SetSupplySettingsForTests(StaminaSupply(3600, 86400, 15, 28));
  stamina->SetLastCreationCheckTimeForTests(now.AddHours(-3));
  stamina->UpdateSupplyStaminaSystem();
  ASSERT_EQ(stamina->GetAvailableSupplyStaminaBundleCount(), 3);
  stamina->SetStackStateForTests(0, StaminaManager::DateTimeToDateString(now));
  ASSERT_EQ(stamina->TryPurchaseStamina("STAMINA_AD_1"), EStaminaPurchaseResult::Success);
  stamina->LoadStaminaRecoveryFromSaveData(now.AddHours(-5));

  // The module is handed no manager here; the reset reaches the stamina service through the entry
  // SetUp put in the locator.
  game::LobbyDataModule data(nullptr);
  engine::Task<> reset = data.ResetAllManagersToDefaultAsync();
  ASSERT_TRUE(RunUntil([&] { return reset.IsCompleted(); }));
  reset.GetResult();

  EXPECT_TRUE(stamina->PurchaseHistoryForTests().empty());
  EXPECT_EQ(stamina->StackedGemPurchaseCount(), 5) << "one day of the gem row";
  EXPECT_EQ(stamina->LastStackResetDate(), StaminaManager::DateTimeToDateString(now));
  EXPECT_TRUE(stamina->SupplyBundles().empty());
  // The creation clock is set one period back, 3600 seconds with these settings, so the next
  // update finds exactly one bundle due.
  EXPECT_EQ(stamina->LastCreationCheckTime(), now.AddHours(-1)) << "a bundle is due at once";
  EXPECT_EQ(stamina->GetStaminaRecoverySaveData(), now);
}

// The text drops the time of day, and reading it back gives midnight UTC. Reading is strict:
// missing zeros, other separators, another order, a trailing time and a day that does not exist,
// such as 30 February, all give zero ticks, not a nearby date.
TEST_F(StaminaManagerTest, DateTextsAreExactlyYearMonthDay) {
  EXPECT_EQ(StaminaManager::DateTimeToDateString(engine::DateTime(2026, 3, 7, 23, 59, 0, 0, engine::DateTimeKind::Utc)),
            "2026-03-07");
  EXPECT_EQ(StaminaManager::DateStringToDateTime("2026-03-07"),
            engine::DateTime(2026, 3, 7, 0, 0, 0, 0, engine::DateTimeKind::Utc));
  for (const char* bad : {"", "2026-3-7", "2026/03/07", "2026-02-30", "07-03-2026", "2026-03-07T00:00"})
    EXPECT_EQ(StaminaManager::DateStringToDateTime(bad).Ticks(), 0) << bad;
}

// ---- supply bundles ----

TEST_F(StaminaManagerTest, MissedPeriodsAreMadeUpOnTheirScheduledTimes) {
  stamina->SetSupplySettingsForTests(StaminaSupply(3600, 86400, 15, 28));
  // Ten hours at one bundle an hour make ten, stamped 9 hours ago up to now, not all with the
  // current time. The last falls exactly on now, so the next is a full 3600 seconds away.
  stamina->SetLastCreationCheckTimeForTests(now.AddHours(-10));
  stamina->UpdateSupplyStaminaSystem();
  ASSERT_EQ(stamina->SupplyBundles().size(), 10u);
  EXPECT_EQ(stamina->SupplyBundles().back().creationTime, now.ToBinary());
  EXPECT_EQ(stamina->GetTimeToNextSupplyStaminaCreation(), 3600);
  // This total counts the bundle still being made as well: ten stored plus the next one.
  EXPECT_EQ(stamina->GetTotalSupplyStaminaBundleCount(), 11);

  // Short-lived bundles: the first update makes the five of 9 to 5 hours ago, all expired.
  stamina->SetSupplySettingsForTests(StaminaSupply(3600, 7200, 15, 5));
  stamina->ResetSupplyStaminaData();
  // Set after the reset, which gives the creation clock a value of its own.
  stamina->SetLastCreationCheckTimeForTests(now.AddHours(-10));
  stamina->UpdateSupplyStaminaSystem();
  EXPECT_TRUE(stamina->SupplyBundles().empty());
  // The store has 5 places, so only 5 of the 10 due periods are used and the clock stops at the
  // fifth, 5 hours ago. The other five remain due for the next update.
  EXPECT_EQ(stamina->LastCreationCheckTime(), now.AddHours(-5));
  // The second update makes the bundles of 4 hours ago up to now. The extra second takes the one
  // from 2 hours ago past its 7200 seconds; without it that bundle would sit exactly on its
  // expiry.
  now = now.AddSeconds(1);
  stamina->UpdateSupplyStaminaSystem();
  EXPECT_EQ(stamina->GetAvailableSupplyStaminaBundleCount(), 2) << "those of 1 hour ago and now";
}

// A period of 0 still makes bundles: each update fills the free places, no more, and a full
// store leaves its clock alone.
TEST_F(StaminaManagerTest, AZeroPeriodFillsTheFreePlacesAndNoMore) {
  // A period of 0 cannot be used to divide the elapsed time, so the number made comes from the
  // free places alone: 3 in an empty store with a limit of 3.
  stamina->SetSupplySettingsForTests(StaminaSupply(0, 7200, 15, 3));
  stamina->ResetSupplyStaminaData();
  stamina->UpdateSupplyStaminaSystem();
  EXPECT_EQ(stamina->GetAvailableSupplyStaminaBundleCount(), 3);
  const engine::DateTime clock = stamina->LastCreationCheckTime();
  now = now.AddSeconds(5);
  stamina->UpdateSupplyStaminaSystem();
  EXPECT_EQ(stamina->SupplyBundles().size(), 3u);
  EXPECT_EQ(stamina->LastCreationCheckTime(), clock);

  // A negative period: the full store's creation point, ahead of now, steps back by whole periods.
  stamina->SetSupplySettingsForTests(StaminaSupply(-3600, 7200, 15, 3));
  // Two and a half hours ahead with a period of minus one hour holds 2 whole periods; stepping
  // back by them leaves the half hour over.
  stamina->SetLastCreationCheckTimeForTests(now.AddHours(2).AddMinutes(30));
  stamina->UpdateSupplyStaminaSystem();
  EXPECT_EQ(stamina->LastCreationCheckTime(), now.AddMinutes(30)) << "moved back by 2 whole periods";
}

TEST_F(StaminaManagerTest, AFullStoreKeepsItsPhaseAndAClaimFreesAPlaceForTheNextPeriod) {
  // The lifetime of 864000 seconds is ten days, so nothing expires during the test and places come
  // free only through claims.
  stamina->SetSupplySettingsForTests(StaminaSupply(3600, 864000, 15, 28));
  stamina->SetLastCreationCheckTimeForTests(now.AddHours(-28));
  stamina->UpdateSupplyStaminaSystem();
  ASSERT_EQ(stamina->GetAvailableSupplyStaminaBundleCount(), 28);
  now = now.AddHours(5).AddMinutes(30);
  stamina->UpdateSupplyStaminaSystem();
  EXPECT_EQ(stamina->SupplyBundles().size(), 28u);
  // While full, the store makes nothing but its clock still moves by whole periods. Were it left
  // behind, a claim would be refilled at once from the missed hours; were it set to now, the half
  // hour already passed would be lost.
  EXPECT_EQ(stamina->LastCreationCheckTime(), now.AddMinutes(-30)) << "moved by 5 whole periods";
  ASSERT_TRUE(stamina->ClaimSupplyStaminaBundle(0));
  stamina->UpdateSupplyStaminaSystem();
  EXPECT_EQ(stamina->GetAvailableSupplyStaminaBundleCount(), 27) << "not at once";
  // The half hour carried over and this one complete a period, so the freed place is filled now.
  now = now.AddMinutes(30);
  stamina->UpdateSupplyStaminaSystem();
  EXPECT_EQ(stamina->GetAvailableSupplyStaminaBundleCount(), 28);
}

TEST_F(StaminaManagerTest, ClaimsGrantOnceAnnounceInOrderAndSave) {
  stamina->SetSupplySettingsForTests(StaminaSupply(3600, 86400, 15, 28));
  wallet->SetCurrency(ECurrencyType::Stamina, 0);
  stamina->SetLastCreationCheckTimeForTests(now.AddHours(-3));
  stamina->UpdateSupplyStaminaSystem();
  ASSERT_EQ(stamina->GetAvailableSupplyStaminaBundleCount(), 3);
  EXPECT_TRUE(stamina->supplySaves.empty()) << "creation does not save";
  // The wallet changes so far are counted first, so the check below can show that three bundles of
  // 15 arrive as one grant of 45, not as three.
  const std::size_t changesBefore = changes.size();
  notices.clear();
  EXPECT_EQ(stamina->ClaimAllSupplyStaminaBundles(), 45);
  EXPECT_EQ(Stamina(), 45);
  EXPECT_EQ(changes.size(), changesBefore + 1) << "one grant";
  // One claimed notice per bundle and then a single available notice, sent after the last claim,
  // when the number left is settled.
  EXPECT_EQ(notices, (std::vector<std::string>{"claimed", "claimed", "claimed", "available"}));
  EXPECT_EQ(stamina->supplySaves.size(), 1u);
  EXPECT_EQ(stamina->GetAvailableSupplyStaminaBundleCount(), 0);
  EXPECT_TRUE(stamina->GetAvailableSupplyStaminaBundleInfos().empty()) << "claimed bundles are not listed";
  EXPECT_FALSE(stamina->ClaimSupplyStaminaBundle(0)) << "a claimed bundle cannot be claimed again";

  // One bundle: the stamina is granted first, and only then is the bundle marked claimed.
  now = now.AddHours(1);
  stamina->UpdateSupplyStaminaSystem();
  ASSERT_EQ(stamina->GetAvailableSupplyStaminaBundleCount(), 1);
  // Claimed bundles may still be in the store, so the new one has to be searched for. Starting
  // from size() marks "not found", which the ASSERT_LT catches before the index is used.
  std::size_t claimable = stamina->SupplyBundles().size();
  for (std::size_t i = 0; i < stamina->SupplyBundles().size(); ++i)
    if (!stamina->SupplyBundles()[i].isClaimed) claimable = i;
  ASSERT_LT(claimable, stamina->SupplyBundles().size());
  // Stays empty if no currency message arrives during the claim, which keeps "never called" apart
  // from "called while not yet claimed".
  std::optional<bool> claimedAtGrant;
  broker.Subscribe<game::CurrencyChangedEventData>(
      this, std::function<void(const game::CurrencyChangedEventData&)>([&](const game::CurrencyChangedEventData&) {
        claimedAtGrant = stamina->SupplyBundles()[claimable].isClaimed;
      }));
  ASSERT_TRUE(stamina->ClaimSupplyStaminaBundle(static_cast<int32_t>(claimable)));
  // The handler refers to locals of this test and has to go before they do. This also drops the
  // two notice handlers of SetUp, which are registered under the same subscriber.
  broker.UnsubscribeAll(this);
  ASSERT_TRUE(claimedAtGrant.has_value());
  EXPECT_FALSE(*claimedAtGrant) << "marked claimed before the grant";
  EXPECT_TRUE(stamina->SupplyBundles()[claimable].isClaimed);
  EXPECT_EQ(Stamina(), 60);
}

TEST_F(StaminaManagerTest, AnExpiredBundleCannotBeClaimed) {
  stamina->SetSupplySettingsForTests(StaminaSupply(3600, 7200, 15, 28));
  wallet->SetCurrency(ECurrencyType::Stamina, 0);
  stamina->SetLastCreationCheckTimeForTests(now.AddHours(-1));
  stamina->UpdateSupplyStaminaSystem();
  ASSERT_EQ(stamina->SupplyBundles().size(), 1u);
  // One second past the lifetime. No update runs in between, so the expired bundle is still stored
  // at position 0 and the claim must check the expiry itself; position 5 is refused for lying
  // outside the store.
  now = now.AddSeconds(7201);
  EXPECT_FALSE(stamina->ClaimSupplyStaminaBundle(0));
  EXPECT_FALSE(stamina->ClaimSupplyStaminaBundle(5));
  EXPECT_EQ(Stamina(), 0);
}

// Ten hours have passed, so bundles would be due if there were settings. Without them the update
// makes none, and the two getters fall back to 28 bundles and 15 stamina.
TEST_F(StaminaManagerTest, WithoutSettingsTheSupplyIsOffAndTheGettersAnswerTheDefaults) {
  stamina->SetSupplySettingsForTests(nullptr);
  stamina->SetLastCreationCheckTimeForTests(now.AddHours(-10));
  stamina->UpdateSupplyStaminaSystem();
  EXPECT_TRUE(stamina->SupplyBundles().empty());
  EXPECT_EQ(stamina->GetMaxSupplyStaminaBundleCount(), 28);
  EXPECT_EQ(stamina->GetStaminaPerBundle(), 15);
}

TEST_F(StaminaManagerTest, ANewPlayerHasABundleDueAtOnceAndALoadDropsExpiredOnes) {
  stamina->SetSupplySettingsForTests(StaminaSupply(10800, 86400, 10, 8));
  // A null record stands for a player without saved bundles; the creation clock then starts one
  // period back, which makes the first bundle due without a three-hour wait.
  stamina->LoadSupplyStaminaFromSaveData(nullptr);
  // Two ticks of half a second add up to the one-second interval, so only the second one runs the
  // update.
  stamina->Tick(0.5f);
  EXPECT_TRUE(stamina->SupplyBundles().empty()) << "at most once a game-time second";
  stamina->Tick(0.5f);
  EXPECT_EQ(stamina->GetAvailableSupplyStaminaBundleCount(), 1);

  game::SupplyStaminaSaveDataType record;
  game::SupplyStaminaBundleSaveData live;
  live.creationTime = now.AddHours(-1).ToBinary();
  live.expirationTime = now.AddHours(1).ToBinary();
  game::SupplyStaminaBundleSaveData gone = live;
  gone.expirationTime = now.AddSeconds(-1).ToBinary();
  record.staminaBundles = {gone, live};
  // One hour into a three-hour period nothing new is due, so the single bundle found after the
  // load can only be the live one from the record. The clock is kept as saved, so reloading does
  // not shift when the next bundle comes.
  record.lastCreationCheckTime = now.AddHours(-1).ToBinary();
  stamina->LoadSupplyStaminaFromSaveData(&record);
  EXPECT_EQ(stamina->SupplyBundles().size(), 1u);
  EXPECT_EQ(stamina->GetSupplyStaminaSaveData()->lastCreationCheckTime, now.AddHours(-1).ToBinary());
}

}  // namespace
