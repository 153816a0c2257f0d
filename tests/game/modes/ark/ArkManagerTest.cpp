// The Ark manager over a record of its own: the default setup and repair of a loaded record, the
// two one-time migrations, the timed-module tick, the purse with the key limit and exchange,
// the stage record, the stats and the deck prices with and without the option rows.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/battle/stage/GameStatisticsManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/data/events/EventShopDataSO.h"
#include "game/data/stage/StageDataSO.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/shop/StandardEventShopContext.h"
#include "game/modes/ark/ArkFixture.h"

namespace test_ark {
namespace {

using game::ArkManager;
using game::ECurrencyType;

TEST_F(ArkTest, ANewRecordHoldsTheMarineInSlotTwoAndALoadRepairsOlderRecords) {
  Wire();
  EXPECT_EQ(record->unlockedUnitSlots, std::vector<int32_t>{2});
  ASSERT_EQ(record->equippedUnits.size(), 1u);
  EXPECT_EQ(record->equippedUnits[0].slotIndex, 2);
  EXPECT_EQ(record->equippedUnits[0].unitType, ArkManager::MARINE);
  ASSERT_EQ(record->unitRanks.size(), 1u);
  EXPECT_EQ(record->unitRanks[0].rank, 1);

  // An older record: card ids without counts, Thor in slot 2 with no rank entry, a rank of 0.
  auto old = std::make_shared<game::ArkSaveDataType>();
  old->ownedCardIds = {11, 12, 11};
  old->unlockedUnitSlots = {2, 1};
  old->equippedUnits = {{2, 11}, {1, 5}};
  old->unitRanks = {{5, 0, 0}};
  ark->UseSaveData(old);
  ASSERT_EQ(old->ownedCards.size(), 2u);
  EXPECT_EQ(old->ownedCards[0].count, 1);
  EXPECT_EQ(ark->GetOwnedCardCount(), 2);
  EXPECT_EQ(old->equippedUnits[0].unitType, 11);  // a hero already in slot 2 stays
  EXPECT_EQ(old->GetUnitRank(11), 1);
  EXPECT_EQ(old->GetUnitRank(5), 1);
  EXPECT_EQ(old->GetUnitRank(ArkManager::MARINE), 1);
  const std::string repaired = engine::json::ToJsonText(*old);
  ark->CheckAndSetupDefaultData();  // a second load changes nothing
  EXPECT_EQ(engine::json::ToJsonText(*old), repaired);
}

TEST_F(ArkTest, TheMigrationsRunOncePerRecord) {
  wallet->SetCurrency(ECurrencyType::ArkGold, 70);
  wallet->SetCurrency(ECurrencyType::ArkEpicGachaKey, 2);
  record->normalGachaRefreshCount = 3;
  Wire();
  ark->MigrateMisplacedArkCurrencies();
  ark->MigrateGachaRefreshCount();
  EXPECT_EQ(record->arkGold, 70);
  EXPECT_EQ(record->arkEpicKey, 2);
  EXPECT_EQ(record->normalGachaRefreshCount, 0);
  EXPECT_TRUE(record->hasMigratedMisplacedCurrencies);
  EXPECT_TRUE(changes.empty());  // no change message for a migration

  wallet->SetCurrency(ECurrencyType::ArkGold, 30);
  record->normalGachaRefreshCount = 4;
  ark->MigrateMisplacedArkCurrencies();
  ark->MigrateGachaRefreshCount();
  EXPECT_EQ(record->arkGold, 70);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::ArkGold), 30);
  EXPECT_EQ(record->normalGachaRefreshCount, 4);
}

TEST_F(ArkTest, TheTimedModulesRunOncePerSecondOfGameTimeWithTheRemainderCarried) {
  Module(50, 27, "[0.5, 99, 0]");  // a periodic selection every 0.5 s counts each update
  Activate(50);
  Wire();
  auto& statistics = Give<game::GameStatisticsManager>();
  game::StageStartedMessage started;
  started.StageData = std::make_shared<game::StageDataSO>();
  statistics.OnStageStarted(started);
  auto frame = [&] {
    statistics.Tick(0.3f);
    ark->Tick(0.3f);
    return ark->Modules()->PeriodicCardSelectionCount();
  };
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(ark->Modules()->PeriodicCardSelectionCount(), 0);  // outside the Ark mode: never

  ark->EnterArkMode();
  std::vector<int32_t> counts;
  for (int i = 0; i < 7; ++i) counts.push_back(frame());
  EXPECT_EQ(counts, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 2}));  // the fourth and the seventh frame
  ark->ExitArkMode();
  EXPECT_EQ(ark->Modules()->PeriodicCardSelectionCount(), 0);
}

TEST_F(ArkTest, SurplusKeysBeyondWhatIsLeftToDrawAreExchanged) {
  OptionRow(100, 20);
  Wire();
  int32_t left = 2;
  ark->UseGachaItemCounter([&left] { return left; });
  record->arkRareKey = 1;
  RunFrames(6);  // game time has run: the purse's change records still carry no stamp
  ark->AddCurrency(ECurrencyType::ArkRareGachaKey, 3);
  EXPECT_EQ(record->arkRareKey, 2);
  EXPECT_EQ(record->arkGold, 200);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].CurrencyType, ECurrencyType::ArkRareGachaKey);
  EXPECT_EQ(changes[0].ChangeAmount, 1);
  EXPECT_EQ(changes[1].CurrencyType, ECurrencyType::ArkGold);
  EXPECT_EQ(changes[1].ChangeAmount, 200);
  EXPECT_EQ(changes[1].NewAmount, 200);
  EXPECT_EQ(changes[0].Timestamp, 0.0f);
  EXPECT_EQ(changes[1].Timestamp, 0.0f);

  // Three free slots: the rare keys take them first, then one epic key; three epic keys become gems.
  record->arkRareKey = 0;
  left = 3;
  const auto [rewards, exchanged] =
      ark->SubstituteGachaKeyRewards({{ECurrencyType::ArkRareGachaKey, 2}, {ECurrencyType::ArkEpicGachaKey, 4}});
  EXPECT_TRUE(exchanged);
  EXPECT_EQ(rewards, (game::ArkCurrencyMap{{ECurrencyType::ArkGem, 60},
                                           {ECurrencyType::ArkRareGachaKey, 2},
                                           {ECurrencyType::ArkEpicGachaKey, 1}}));
  // Enough room: the same map, nothing exchanged.
  left = 10;
  EXPECT_FALSE(ark->SubstituteGachaKeyRewards({{ECurrencyType::ArkRareGachaKey, 2}}).second);
}

TEST_F(ArkTest, WithoutAnExchangeAmountSurplusKeysStayKeys) {
  OptionRow(0, 0);
  Wire();
  ark->AddCurrency(ECurrencyType::ArkRareGachaKey, 3);  // no slot left to draw
  EXPECT_EQ(record->arkRareKey, 3);
  EXPECT_EQ(record->arkGold, 0);
}

TEST_F(ArkTest, ThePurseSpendsToZeroRefusesArkCurrencyAndSplitsMixedMaps) {
  Wire();
  record->arkGold = 50;
  EXPECT_TRUE(ark->SpendCurrency(ECurrencyType::ArkGold, 50));
  EXPECT_EQ(record->arkGold, 0);
  EXPECT_FALSE(ark->SpendCurrency(ECurrencyType::ArkGold, 1));
  EXPECT_FALSE(ark->SpendCurrency(ECurrencyType::ArkGold, -5));
  EXPECT_EQ(changes.size(), 1u);

  ark->AddCurrenciesDirect({{ECurrencyType::ArkGold, 100}, {ECurrencyType::Gem, 0}});
  EXPECT_EQ(record->arkGold, 100);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 0);
  ark->AddCurrenciesDirect({{ECurrencyType::ArkGold, 100}, {ECurrencyType::ArkCurrency, 5}});
  EXPECT_EQ(record->arkGold, 100);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "AddCurrenciesDirect 사용 금지!"));
  ark->AddCurrency(ECurrencyType::ArkCurrency, 5);
  EXPECT_EQ(ark->GetCurrency(ECurrencyType::ArkCurrency), 0);
  // The wallet routes its Ark codes here.
  EXPECT_TRUE(wallet->ModifyCurrency(ECurrencyType::ArkGem, 7));
  EXPECT_EQ(record->arkGem, 7);
  EXPECT_TRUE(wallet->ModifyCurrency(ECurrencyType::ArkGem, -7));
  EXPECT_EQ(record->arkGem, 0);
}

TEST_F(ArkTest, AClearOnlyRaisesTheBestStage) {
  Wire();
  EXPECT_TRUE(ArkManager::IsArkStageID(6001));
  EXPECT_TRUE(ArkManager::IsArkStageID(6999));
  EXPECT_FALSE(ArkManager::IsArkStageID(6000));
  EXPECT_FALSE(ArkManager::IsArkStageID(7000));
  EXPECT_EQ(ark->GetCurrentArkStageID(), 6001);
  record->maxClearedStage = 5;
  ark->RecordStageClear(6003);
  EXPECT_EQ(record->maxClearedStage, 5);
  record->maxClearedStage = 2;
  ark->RecordStageClear(6003);
  EXPECT_EQ(record->maxClearedStage, 3);
  EXPECT_EQ(ark->GetCurrentArkStageID(), 6004);
}

TEST_F(ArkTest, StatsGrowWithEveryUpgradeAndPricesFallBackWithoutTheirRows) {
  Wire();
  EXPECT_FLOAT_EQ(ark->GetArkBaseAttackPower(), 100.0f);
  ark->UpgradeStat(true, false);
  ark->UpgradeStat(false, true);
  ark->UpgradeStat(false, true);
  EXPECT_EQ(ark->GetCurrentAtkTotalLevel(), 4);
  EXPECT_FLOAT_EQ(ark->GetArkBaseAttackPower(), 160.0f);
  EXPECT_FLOAT_EQ(ark->GetArkVordanHP(), 1060.0f);
  // No option tables: the fallbacks, whatever the cost cap.
  record->atkLevel = 3;
  EXPECT_EQ(ark->GetUpgradeCost(true, false), 400);
  EXPECT_EQ(ark->GetUpgradeCost(true, true), 40);
  EXPECT_EQ(ark->GetUnitSlotUnlockCost(1), 99999);
  EXPECT_EQ(ark->GetUnitRankUpCost(1), 1000);
  EXPECT_EQ(ark->GetUnitRankUpCost(3), 5000);
  EXPECT_EQ(ark->GetUnitRankUpCost(4), 99999);
}

// Stored stat levels that add up past the int32 range hold the total level at the range's end.
TEST_F(ArkTest, StoredStatLevelsPastTheIntRangeHoldTheTotalAtItsEnd) {
  struct Case {
    int32_t each;
    int32_t total;
  };
  Wire();
  for (const Case& c : {Case{2, 9}, Case{INT32_MAX, INT32_MAX}, Case{INT32_MIN, INT32_MIN}}) {
    SCOPED_TRACE(c.each);
    record->atkLevel = record->atkPremiumLevel = record->hpLevel = record->hpPremiumLevel = c.each;
    EXPECT_EQ(ark->GetCurrentAtkTotalLevel(), c.total);
    EXPECT_FLOAT_EQ(ark->GetArkBaseAttackPower(), 100.0f + 20.0f * (static_cast<float>(c.total) - 1.0f));
  }
}

TEST_F(ArkTest, PricesComeFromTheOptionRowsAndTheGoldCapLowersTheNormalOne) {
  OptionRow(100, 20);
  Write("ScriptableObjects/ArkOptionData2/1.json", R"({"index":1,"currencyType":1001,"cost":100,"increasePerUse":100})");
  Module(31, 31, "[250.4]");  // a gold cost cap of nearest(250.4) = 250
  record->atkLevel = 3;
  Wire();
  EXPECT_EQ(ark->GetUpgradeCost(true, false), 400);
  Activate(31);
  EXPECT_EQ(ark->GetUpgradeCost(true, false), 250);
  EXPECT_EQ(ark->GetUnitSlotUnlockCost(2), 0);
  EXPECT_EQ(ark->GetUnitSlotUnlockCost(3), 1500);
  EXPECT_EQ(ark->GetUnitSlotUnlockCost(7), 99999);
  EXPECT_EQ(ark->GetUnitRankUpCost(2), 5000);
  EXPECT_EQ(ark->GetUnitRankUpCost(3), 99999);
  EXPECT_EQ(ark->GetNextUnlockableSlotIndex(), 1);
  // A slot is paid in ArkGold; a refused payment changes nothing.
  EXPECT_FALSE(ark->UnlockUnitSlot(1));
  record->arkGold = 500;
  EXPECT_TRUE(ark->UnlockUnitSlot(1));
  EXPECT_EQ(record->arkGold, 0);
  EXPECT_EQ(ark->GetNextUnlockableSlotIndex(), 3);
  ark->SetUnitInSlot(1, 5);
  EXPECT_TRUE(ark->IsUnitInDeck(5));
  EXPECT_EQ(record->GetUnitRank(5), 1);
}

TEST_F(ArkTest, TheArkExchangeShopCountsInTheArkRecordByCycle) {
  game::ArkEventShopContext shop;
  game::EventShopDataSO daily;
  daily.itemID = 7;
  game::EventShopDataSO seasonal;
  seasonal.itemID = 7;
  seasonal.shopCycleType = game::EShopCycleType::Weekly;  // every cycle but Daily counts per season
  EXPECT_EQ(shop.GetPurchasedCount(&daily), 0);  // no record yet
  EXPECT_FALSE(shop.CanRecordPurchase());
  Wire();
  EXPECT_FALSE(shop.IsAvailable());  // no season, no ArkCurrency
  wallet->SetCurrency(ECurrencyType::ArkCurrency, 3);
  EXPECT_TRUE(shop.IsAvailable());
  shop.IncrementPurchasedCount(&daily);
  shop.IncrementPurchasedCount(&seasonal);
  shop.IncrementPurchasedCount(&seasonal);
  EXPECT_EQ(shop.GetPurchasedCount(&daily), 1);
  EXPECT_EQ(shop.GetPurchasedCount(&seasonal), 2);
  EXPECT_EQ(record->arkEventShopSeasonPurchases.size(), 1u);
  shop.OnSeasonChanged(0);
  EXPECT_TRUE(shop.IsTabNew());
  EXPECT_EQ(shop.GetPurchasedCount(&seasonal), 2);  // the Ark's own season reset empties the lists
  shop.MarkTabSeen();
  EXPECT_FALSE(shop.IsTabNew());
  EXPECT_EQ(shop.GetPresentation().ExclusiveCurrencyType(), ECurrencyType::ArkCurrency);
  EXPECT_FALSE(shop.GetPresentation().ResetRemainingTime().has_value());  // no season running
}

// Mend: the Ark's daily counts never reset (a daily item bought once stayed sold out for the
// whole season); they now carry the day they were counted on, as the other exchange shops do.
TEST_F(ArkTest, TheArkShopsDailyCountsReadZeroOnANewDay) {
  struct DayClock final : game::SeasonClock::Source {
    engine::DateTime now{2026, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc};
    bool HasServerClock() const override { return true; }
    bool IsSynchronized() const override { return true; }
    engine::DateTime NowUnscaled() const override { return now; }
  } clock;
  game::SeasonClock::ScopedSource scoped(&clock);
  game::ArkEventShopContext shop;
  game::EventShopDataSO daily;
  daily.itemID = 9;
  Wire();
  shop.IncrementPurchasedCount(&daily);
  shop.IncrementPurchasedCount(&daily);
  EXPECT_EQ(shop.GetPurchasedCount(&daily), 2);
  ASSERT_EQ(record->arkEventShopDailyPurchases.size(), 1u);
  EXPECT_EQ(record->arkEventShopDailyPurchases[0].stamp, game::DayStamp::Of(clock.now.Date()));
  clock.now = clock.now.AddDays(1);
  EXPECT_EQ(shop.GetPurchasedCount(&daily), 0) << "a new day";
  shop.IncrementPurchasedCount(&daily);
  EXPECT_EQ(shop.GetPurchasedCount(&daily), 1);
  record->arkEventShopDailyPurchases = {{9, 4, 0}};
  EXPECT_EQ(shop.GetPurchasedCount(&daily), 0) << "an entry stored without its day reads as an earlier day";
}

TEST_F(ArkTest, ASkipPackagePaysEachSkippedStageFromItsBuiltInRow) {
  Write("ScriptableObjects/ArkSkipPackageData/1.json",
        R"({"index":1,"productId":"skip","rewardArkGem":0,"rewardArkEpicGachaKey":0,"rewardArkRareGachaKey":0})");
  const std::string gold = std::to_string(static_cast<int32_t>(ECurrencyType::ArkGold));
  for (int32_t number : {89, 90, 91}) {
    const int32_t id = ArkManager::GetArkStageID(number);
    Write("ScriptableObjects/ArkStageData/" + std::to_string(id) + ".json",
          "{\"stageID\":" + std::to_string(id) + ",\"enemyIDs\":[11001],\"rewardType1\":" + gold +
              ",\"rewardAmount1\":" + std::to_string(100 * number) + ",\"rewardType2\":" + gold +
              ",\"rewardAmount2\":" + std::to_string(number) + "}");
  }
  record->prevSeasonHighestClearedStage = 181;  // the package skips to stage 90
  record->maxClearedStage = 88;
  Wire();
  ark->UseGachaItemCounter([] { return 100; });
  ASSERT_TRUE(ark->GrantArkSkipPackagePurchase("skip"));
  EXPECT_EQ(record->arkGold, 8900 + 89 + 9000 + 90);  // stages 89 and 90, not 91
  EXPECT_EQ(record->maxClearedStage, 90);
}

}  // namespace
}  // namespace test_ark
