// The application of the loaded records at start (rows, the currency guard and its reload, a
// failing row that does not stop the others) and the collection of the game state.

#include <set>

#include "game/data/BalanceDataManager.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/save/PlayerProfileFixture.h"
#include "game/save/StageUnlockCalls.h"

namespace test_profile {
namespace {

class ProfileLoadTest : public PlayerProfileTest {
 protected:
  // An existing account that has played, with its currency, player, progress and rewards.
  static std::vector<game::GameDataItem> ExistingAccount(bool withCurrency = true) {
    std::vector<game::GameDataItem> items = {
        {"player", Json{{"level", 3}, {"exp", 4}, {"cumulativeLoginDays", 6}, {"totalGamePlayCount", 2}}},
        {"progress", Json{{"clearedStages", {"2001", "2002"}},
                          {"stageClearRecords", {{{"stageID", 2001}, {"baseHealthPercentage", 60.0}, {"isFirstClear", true}}}},
                          {"lastSelectedNormalStageID", 4500},
                          {"lastSelectedEliteStageID", -1},
                          {"stageAttemptCounts", {{{"stageID", 2001}, {"attemptCount", 3}}}},
                          {"stageFailureCounts", {{{"stageID", 2002}, {"failureCount", 2}}}},
                          {"equippedIconIndex", 2},
                          {"unlockedNormalStages", {2002}}}},
        {"rewards", Json{{"pendingLevelUpRewards", {{{"fromLevel", 1}, {"toLevel", 2}, {"rewardGold", 5}}}},
                         {"pendingUnlockedUnits", {2}},
                         {"claimedTreasureBoxes", {{{"stageID", 2001}, {"boxType", 0}, {"claimTime", 0}}}}}},
    };
    if (withCurrency)
      items.push_back({"currency", Json{{"gold", 500}, {"gem", 7}, {"stamina", 9}, {"marineKit", 3}, {"ninjaKit", 12},
                                        {"additionalCurrencies", {{{"currencyType", 29}, {"amount", 2}}}}}});
    return items;
  }
  // The loaded wallet is all zero for an account that has played.
  void StartWithAnAllZeroWallet() {
    SyncClock();
    StartUnlocks();
    StartStore(ExistingAccount());
    auto cachedCurrency = store->CachedRecord(ESaveDataType::Currency).As<game::CurrencySaveDataType>();
    cachedCurrency->gold = cachedCurrency->gem = cachedCurrency->stamina = 0;
  }
  void ExpectProgressAndRewardsApplied() {
    EXPECT_EQ(profile->ClearedStages(), (std::vector<std::string>{"2001", "2002"}));
    EXPECT_EQ(profile->LastSelectedNormalStageID(), 2001);  // 4500 is a dungeon id
    EXPECT_EQ(profile->LastSelectedEliteStageID(), 3001);   // -1
    EXPECT_EQ(profile->GetStageAttemptCount(2001), 3);
    EXPECT_EQ(profile->GetStageFailureCount(2002), 2);
    EXPECT_EQ(profile->EquippedIconIndex(), 2);
    ASSERT_EQ(profile->PendingLevelUpRewards().size(), 1u);
    EXPECT_EQ(profile->PendingLevelUpRewards()[0].rewardGold, 5);
    EXPECT_EQ(profile->PendingUnlockedUnits(), (std::vector<game::EUnitType>{game::EUnitType::Archon}));
    EXPECT_TRUE(profile->IsTreasureBoxClaimed(2001, game::ETreasureBoxType::FirstClear));
    EXPECT_TRUE(game::StageUnlockIsUnlocked(*stageUnlock, 2002));
  }
};

TEST_F(ProfileLoadTest, RowsApplyInOrderAndTheListsAreTheCachedRecordsOwn) {
  SyncClock();
  StartUnlocks();
  StartStore(ExistingAccount());
  RecordMessages();
  Await(profile->ApplyLoadedDataAsync());
  EXPECT_EQ(profile->CurrentLevel(), 3);
  EXPECT_EQ(profile->CurrentExp(), 4);
  EXPECT_EQ(profile->RequiredExpForNextLevel(), 30);
  EXPECT_EQ(profile->TotalGamePlayCount(), 2);
  EXPECT_EQ(profile->CumulativeLoginDays(), 6);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 500);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::MarineKit), 3);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanRare), 2);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::NinjaKit), 0);  // the extra currencies rule over the older field
  EXPECT_TRUE(wallet->IsServerDataApplied());
  EXPECT_EQ(server->currencyLoads, 0);
  ExpectProgressAndRewardsApplied();

  // The cleared stage without a record gets a perfect 100 % record that is no first clear.
  auto repaired = profile->GetStageClearRecord(2002);
  ASSERT_TRUE(repaired.has_value());
  EXPECT_EQ(repaired->baseHealthPercentage, 100.0f);
  EXPECT_TRUE(repaired->isPerfectClear);
  EXPECT_FALSE(repaired->isFirstClear);
  // Later changes reach the cached progress record itself.
  profile->AddStageClearRecord(2003, 50.0f, false);
  auto cached = store->CachedRecord(ESaveDataType::Progress).As<game::ProgressSaveDataType>();
  EXPECT_EQ(cached->clearedStages.back(), "2003");
  EXPECT_EQ(cached->stageClearRecords.size(), 3u);
  // The end: experience, then gold, gems and stamina, each with a change of 0.
  ASSERT_GE(currencyMessages.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(currencyMessages.end() - 3, currencyMessages.end()),
            (std::vector<std::string>{"Gold:500:0", "Gem:7:0", "Stamina:9:0"}));
  EXPECT_EQ(messages.back(), "exp:4/30");
}

TEST_F(ProfileLoadTest, AMissingCurrencyRecordIsReloadedOnce) {
  SyncClock();
  StartUnlocks();
  StartStore(ExistingAccount());
  Await(store->DeleteDataAsync(ESaveDataType::Currency));  // the cache lost it; the server has it
  ClearLogs();
  Await(profile->ApplyLoadedDataAsync());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[CurrencyResetGuard] currencyData=null 1차 감지 - 캐시 무효화 후 강제 재로드 시도"));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 500);
  EXPECT_TRUE(wallet->IsServerDataApplied());
  ExpectProgressAndRewardsApplied();
}

// A currency record that stays missing fails its own row only: the rows after it still apply,
// and the wallet stays unapplied, so its saves stay refused. The failure is answered as every
// failed load is: an existing account's reset is refused with its line; an account that is a new
// one by then (its session logged in again as a new guest during the reload) starts over.
class FailedRowTest : public ProfileLoadTest {
 protected:
  static constexpr const char* REFUSED =
      "[PlayerDataManager] 기존 유저 InitializePlayerData 호출 감지 - 재화/플레이어 데이터 리셋 차단, gamerId=";
  void FailTheCurrencyRow(bool becomesNew) {
    SyncClock();
    StartUnlocks();
    StartStore(ExistingAccount());
    Await(store->DeleteDataAsync(ESaveDataType::Currency));
    server->loadFails = true;
    server->whileLoading = [this, becomesNew] {
      if (becomesNew) server->StartSession(true, true);
    };
    ClearLogs();
    Await(profile->ApplyLoadedDataAsync(), 20000);
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[CurrencyResetGuard] 기존 유저 Currency 데이터 로드 최종 실패 - gamerId="));
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[PlayerDataManager] ApplyLoadedDataAsync 오류 발생!"));
    EXPECT_EQ(HasLog(engine::LogLevel::Error, REFUSED), !becomesNew);
    ExpectProgressAndRewardsApplied();
  }
};

TEST_F(FailedRowTest, AnExistingAccountKeepsItsDataAndLogsTheRefusedReset) {
  FailTheCurrencyRow(false);
  EXPECT_FALSE(wallet->IsServerDataApplied());
  EXPECT_EQ(profile->CurrentLevel(), 3);
  EXPECT_EQ(profile->CurrentExp(), 4);
}

TEST_F(FailedRowTest, ANewAccountStartsOverFromItsDefaults) {
  FailTheCurrencyRow(true);
  EXPECT_EQ(profile->CurrentLevel(), 1);
  EXPECT_EQ(profile->CurrentExp(), 0);
  EXPECT_EQ(profile->CumulativeLoginDays(), 0);
}

TEST_F(ProfileLoadTest, RefusedAllZeroCurrencyAsksTheServerTwiceThenStaysUnapplied) {
  StartWithAnAllZeroWallet();
  ClearLogs();
  const double start = engine::Time::unscaledTimeAsDouble();
  Await(profile->ApplyLoadedDataAsync());
  EXPECT_EQ(server->currencyLoads, 2);
  EXPECT_GE(engine::Time::unscaledTimeAsDouble() - start, 1.0);
  EXPECT_FALSE(wallet->IsServerDataApplied());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error,
                     "[CurrencyResetGuard] ApplyLoadedDataAsync 후 IsServerDataApplied=false 유지 - 이후 저장은 차단됨"));
  ExpectProgressAndRewardsApplied();

  // A server answer with currencies applies them.
  server->currencyReplies.push_back(ProfileServer::CurrencyOf(40, 1, 2));
  EXPECT_TRUE(Await(profile->LoadAndApplyServerCurrencyDataAsync()));
  EXPECT_TRUE(wallet->IsServerDataApplied());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 40);
}

// The server confirmation's fetches fail while another path (a currency save's own retry) applies
// the wallet: the wallet is applied by the end, so no blocked saves are reported.
TEST_F(ProfileLoadTest, AWalletAppliedMeanwhileReportsNoBlockedSaves) {
  StartWithAnAllZeroWallet();
  server->whileCurrencyLoads = [&] { wallet->MarkServerDataApplied(); };  // and no answer comes
  ClearLogs();
  Await(profile->ApplyLoadedDataAsync());
  EXPECT_EQ(server->currencyLoads, 2);
  EXPECT_TRUE(wallet->IsServerDataApplied());
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[CurrencyResetGuard] ApplyLoadedDataAsync 후 IsServerDataApplied=false 유지"));
}

// A wallet that the records reached while a currency fetch was out (and that changed since, as the
// time away's stamina does) keeps its amounts: the older answer does not take them back.
TEST_F(ProfileLoadTest, ACurrencyFetchAnsweredAfterTheRecordsArrivedLeavesTheWalletBe) {
  SyncClock();
  StartUnlocks();
  StartStore(ExistingAccount());
  ASSERT_FALSE(wallet->IsServerDataApplied());
  server->currencyReplies.push_back(ProfileServer::CurrencyOf(40, 1, 2));
  server->whileCurrencyLoads = [&] {
    wallet->SetCurrency(ECurrencyType::Stamina, 30);
    wallet->MarkServerDataApplied();
  };
  EXPECT_TRUE(Await(profile->LoadAndApplyServerCurrencyDataAsync()));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Stamina), 30);
  EXPECT_NE(wallet->GetCurrency(ECurrencyType::Gold), 40);
}

TEST_F(ProfileLoadTest, NewAccountWithoutACurrencyRecordSkipsTheCurrencyStep) {
  SyncClock();
  StartUnlocks();
  StartStore(ExistingAccount(false), true);
  Await(store->DeleteDataAsync(ESaveDataType::Currency));
  Await(profile->ApplyLoadedDataAsync());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 0);  // nothing applied
  EXPECT_EQ(server->loadCalls, 1);                          // no reload
  EXPECT_EQ(server->currencyLoads, 0);
  EXPECT_EQ(profile->CurrentLevel(), 3);
}

// A new account's wallet reads the two settings tables; a table that does not read is logged and
// the values fall back, the tables read before it kept.
TEST_F(ProfileLoadTest, TheNewAccountWalletReadsTheSettingsTablesAndFallsBackPastABrokenOne) {
  auto* balance = root->GetManager<game::BalanceDataManager>();
  ASSERT_NE(balance, nullptr);
  const std::string currencyRows = R"({"datas":[{"settingID":"GOLD_START","defaultValue":500}]})";
  const std::string staminaRows = R"({"datas":[{"settingID":1,"value":25}]})";
  struct Case {
    const char* name;
    std::string currency, stamina;
    int32_t gold, staminaAmount;
    bool logged;
  };
  const Case cases[] = {
      {"both tables", currencyRows, staminaRows, 500, 25, false},
      {"broken currency table: the stamina table is not read", "{\"datas\":[", staminaRows, 1000, 20, true},
      {"broken stamina row", currencyRows, R"({"datas":[{"settingID":1,"value":"many"}]})", 500, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    balance->CacheBalanceData("CurrencySettingsData", c.currency);
    balance->CacheBalanceData("StaminaSettingData", c.stamina);
    ClearLogs();
    auto currency = store->GenerateDefaultCurrencyData();
    EXPECT_EQ(currency->gold, c.gold);
    EXPECT_EQ(currency->gem, 10);
    EXPECT_EQ(currency->stamina, c.staminaAmount);
    EXPECT_EQ(currency->maxStamina, 30);
    EXPECT_EQ(HasLog(engine::LogLevel::Error, "[SaveDataManager] 재화 설정 데이터 로드 실패: "), c.logged);
  }
}

TEST_F(ProfileLoadTest, CollectionHasTheRecordsOfThePresentOwners) {
  SyncClock();
  StartUnlocks();
  auto items = ExistingAccount();
  items[2].data["freeRewardStates"] = {{{"id", "daily"}, {"claimed", true}}};
  StartStore(items);
  Await(profile->ApplyLoadedDataAsync());
  wallet->SetCurrency(ECurrencyType::EXP, 9);
  wallet->SetCurrency(static_cast<ECurrencyType>(1001), 9);
  auto map = Await(store->CollectAllGameDataAsync());
  std::set<ESaveDataType> keys;
  for (const auto& [type, record] : map) keys.insert(type);
  // No progress record: it needs the content unlocks.
  EXPECT_EQ(keys, (std::set<ESaveDataType>{ESaveDataType::Player, ESaveDataType::Currency, ESaveDataType::Rewards,
                                           ESaveDataType::System, ESaveDataType::StagePlayTimeRecord}));
  auto currency = map[ESaveDataType::Currency].As<game::CurrencySaveDataType>();
  EXPECT_EQ(currency->gold, 500);
  for (const auto& entry : currency->additionalCurrencies) {
    EXPECT_GE(entry.amount, 1);
    EXPECT_NE(entry.currencyType, 13);
    EXPECT_NE(entry.currencyType, 1001);
  }
  auto rewards = map[ESaveDataType::Rewards].As<game::RewardsSaveDataType>();
  ASSERT_EQ(rewards->freeRewardStates.size(), 1u);
  EXPECT_EQ(rewards->freeRewardStates[0].id, "daily");
  EXPECT_EQ(rewards->pendingUnlockedUnits, (std::vector<int32_t>{2}));
  EXPECT_EQ(map[ESaveDataType::Player].As<game::PlayerSaveDataType>()->level, 3);
}

// The hero's option counts go into the record and come back as they were.
TEST(CollectionConversionTest, HeroUpgradeOptionsRoundTrip) {
  std::map<std::pair<int32_t, int32_t>, int32_t> options = {{{3, 1}, 2}, {{3, 0}, 5}};
  auto saved = game::SaveDataManager::ConvertHeroUpgradeOptionsToSaveData(&options);
  auto back = game::PlayerDataManager::ConvertSaveDataToHeroUpgradeOptions(&saved);
  EXPECT_EQ(back, options);
  EXPECT_TRUE(game::SaveDataManager::ConvertHeroUpgradeOptionsToSaveData(nullptr).empty());
}

// The same root with the stamina service (not started): its purchase record is handed over only
// while the service has not run its own start-up, and both stamina records are collected.
class ProfileStaminaRowsTest : public ProfileLoadTest {
 protected:
  std::span<const game::ManagerFactory::ManagerDefinition> ManagerRows() const override { return _rows; }

  std::vector<game::ManagerFactory::ManagerDefinition> _rows = [] {
    std::vector<game::ManagerFactory::ManagerDefinition> rows(std::begin(ROWS), std::end(ROWS));
    rows.push_back({"StaminaManager", 296, "Lobby", false, true, false});
    return rows;
  }();

  std::vector<game::GameDataItem> WithPurchaseRecord(const std::string& day) {
    auto items = ExistingAccount();
    items.push_back({"staminapurchase",
                     Json{{"dailyRecords", {{{"date", day}, {"purchases", {{{"purchaseID", "STAMINA_AD_1"}, {"count", 2}}}}}}},
                          {"stackedGemPurchaseCount", 3},
                          {"lastStackResetDate", day}}});
    return items;
  }
};

TEST_F(ProfileStaminaRowsTest, ThePurchaseRecordReachesOnlyAServiceThatHasNotStartedAndIsCollected) {
  SyncClock();
  StartUnlocks();
  const std::string today = game::StaminaManager::DateTimeToDateString(clock->NowUnscaled());
  StartStore(WithPurchaseRecord(today));
  auto* stamina = root->GetManager<game::StaminaManager>();
  ASSERT_NE(stamina, nullptr);
  ASSERT_FALSE(stamina->IsInitialized());
  Await(profile->ApplyLoadedDataAsync());
  EXPECT_EQ(stamina->StackedGemPurchaseCount(), 3);
  EXPECT_EQ(stamina->LastStackResetDate(), today);
  ASSERT_EQ(stamina->PurchaseHistoryForTests().count(today), 1u);
  EXPECT_EQ(stamina->PurchaseHistoryForTests().at(today).at("STAMINA_AD_1"), 2);

  auto map = Await(store->CollectAllGameDataAsync());
  ASSERT_TRUE(map.count(ESaveDataType::StaminaPurchase));
  ASSERT_TRUE(map.count(ESaveDataType::SupplyStamina));
  auto purchases = map[ESaveDataType::StaminaPurchase].As<game::StaminaPurchaseSaveDataType>();
  EXPECT_EQ(purchases->stackedGemPurchaseCount, 3);
  ASSERT_EQ(purchases->dailyRecords.size(), 1u);
  EXPECT_EQ(purchases->dailyRecords[0].purchases[0].count, 2);

  // Once the service has started it reads its records itself: a second application leaves it be.
  stamina->SetStackStateForTests(9, today);
  Await(stamina->BaseService::InitializeAsync());
  ASSERT_TRUE(stamina->IsInitialized());
  Await(profile->ApplyLoadedDataAsync());
  EXPECT_EQ(stamina->StackedGemPurchaseCount(), 9);
}

// A stamina service that started before the records arrived (a start-up without them) recovers
// the time away from the stored amount and last recovery, and the record's extra currencies, which
// carry the stamina too, do not take the grant back.
TEST_F(ProfileStaminaRowsTest, TheTimeAwayRecoveredWhenTheRecordsArriveStaysInTheWallet) {
  SyncClock();
  StartUnlocks();
  auto* stamina = root->GetManager<game::StaminaManager>();
  ASSERT_NE(stamina, nullptr);
  stamina->SetRecoverySettingsForTests(300, 1);
  wallet->SetCurrency(ECurrencyType::Stamina, 20);
  stamina->ResetToDefaultValues();
  stamina->InitializeStaminaRecoverySystem();
  auto items = ExistingAccount();
  auto& currency = items.back().data;
  currency["lastStaminaUpdate"] = clock->NowUnscaled().AddSeconds(-1000).ToBinary();
  currency["additionalCurrencies"].push_back({{"currencyType", static_cast<int32_t>(ECurrencyType::Stamina)}, {"amount", 9}});
  StartStore(items);
  Await(profile->ApplyLoadedDataAsync());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Stamina), 12) << "the stored 9 and three whole steps of the time away";
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanRare), 2);
}

// The service's own start-up on a later server day. With the gem row the stock's top-up moves its
// date to today first, so the day check after it finds today: nothing is pruned and nothing saved
// (the stored record is topped up again from the same date at the next start). Without the gem row
// the date stays, and the day check prunes the old days and saves the record.
TEST_F(ProfileStaminaRowsTest, AStartUpOnALaterDayPrunesAndSavesTheHistoryOnlyWithoutTheGemRow) {
  SyncClock();
  StartUnlocks();
  const engine::DateTime now = clock->NowUnscaled();
  const std::string yesterday = game::StaminaManager::DateTimeToDateString(now.AddDays(-1));
  const std::string weekAgo = game::StaminaManager::DateTimeToDateString(now.AddDays(-8));
  auto items = WithPurchaseRecord(yesterday);
  items.back().data["dailyRecords"].push_back({{"date", weekAgo}, {"purchases", {{{"purchaseID", "STAMINA_AD_1"}, {"count", 1}}}}});
  StartStore(items);
  auto* stamina = root->GetManager<game::StaminaManager>();
  ASSERT_NE(stamina, nullptr);
  auto option = [](const char* id, const char* type, int32_t daily, int32_t stack) {
    auto row = std::make_shared<game::StaminaPurchaseDataSO>();
    row->purchaseID = id;
    row->purchaseType = type;
    row->staminaAmount = 10;
    row->dailyBaseLimit = daily;
    row->maxStackLimit = stack;
    return std::shared_ptr<const game::StaminaPurchaseDataSO>(row);
  };
  const struct {
    const char* name;
    bool gemRow;
    int32_t stock;
    std::string date;
    size_t days;
    size_t savedDays;
  } cases[] = {
      {"with the gem row", true, 8, game::StaminaManager::DateTimeToDateString(now), 2, 2},
      {"without the gem row", false, 3, yesterday, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::shared_ptr<const game::StaminaPurchaseDataSO>> options{option("STAMINA_AD_1", "AD", 3, 0)};
    if (c.gemRow) options.push_back(option("STAMINA_GEM_25", "GEM", 5, 15));
    stamina->SetPurchaseOptionsForTests(options);
    Await(stamina->InitializeAsync());
    ASSERT_TRUE(stamina->IsInitialized());
    EXPECT_EQ(stamina->StackedGemPurchaseCount(), c.stock);
    EXPECT_EQ(stamina->LastStackResetDate(), c.date);
    EXPECT_EQ(stamina->PurchaseHistoryForTests().size(), c.days);
    EXPECT_TRUE(stamina->PurchaseHistoryForTests().contains(yesterday));
    Pump([] { return false; }, 5);
    auto saved = store->CachedRecord(ESaveDataType::StaminaPurchase).As<game::StaminaPurchaseSaveDataType>();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->dailyRecords.size(), c.savedDays);
    EXPECT_EQ(saved->stackedGemPurchaseCount, 3) << "the top-up is not saved by the start-up";
    stamina->Cleanup();
  }
}

TEST_F(ProfileStaminaRowsTest, WithoutAPurchaseRecordTheServiceStartsFromItsDefaults) {
  SyncClock();
  StartUnlocks();
  StartStore(ExistingAccount());
  auto* stamina = root->GetManager<game::StaminaManager>();
  ASSERT_NE(stamina, nullptr);
  stamina->SetStackStateForTests(9, "2020-01-01");
  Await(profile->ApplyLoadedDataAsync());
  EXPECT_EQ(stamina->StackedGemPurchaseCount(), game::StaminaManager::DEFAULT_STACKED_GEM_PURCHASE_COUNT);
  EXPECT_EQ(stamina->LastStackResetDate(), game::StaminaManager::DateTimeToDateString(clock->NowUnscaled()));
  EXPECT_TRUE(stamina->PurchaseHistoryForTests().empty());
}

}  // namespace
}  // namespace test_profile
