// The lucky dungeon's tickets on a manual server clock: the day rule, the daily grant, the gem
// purchases with their prices and limit, the refund when the ticket credit is refused, the clock
// not yet synchronised, and the account's one first jackpot.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "game/meta/currency/WalletFixture.h"
#include "game/modes/lucky_dungeon/LuckyDungeonManager.h"

namespace {

using game::ECurrencyType;
using game::LuckyDungeonManager;

engine::DateTime LuckyUtc(int day, int hour = 6, int minute = 0) {
  return engine::DateTime(2026, 1, day, hour, minute, 0, 0, engine::DateTimeKind::Utc);
}

// A manager whose wallet may refuse the ticket credit, as a full or failing wallet would.
class RefusingLuckyDungeonManager final : public LuckyDungeonManager {
 public:
  bool refuseTickets = false;

 protected:
  bool ModifyWallet(ECurrencyType type, int32_t amount, std::string_view caller) override {
    if (refuseTickets && type == ECurrencyType::LuckyDungeonEntrance && amount > 0) return false;
    return LuckyDungeonManager::ModifyWallet(type, amount, caller);
  }
};

class LuckyDungeonManagerTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    lucky = &Give<RefusingLuckyDungeonManager, LuckyDungeonManager>();
    lucky->ServerClock = [this]() -> std::optional<engine::DateTime> { return now; };
    engine::Task<> start = lucky->InitializeAsync();
    RunFrames(2);
    ASSERT_TRUE(start.IsCompleted());
  }
  int32_t Tickets() const { return wallet->GetCurrency(ECurrencyType::LuckyDungeonEntrance); }
  int32_t Gems() const { return wallet->GetCurrency(ECurrencyType::Gem); }

  std::optional<engine::DateTime> now = LuckyUtc(9);
  RefusingLuckyDungeonManager* lucky = nullptr;
};

TEST_F(LuckyDungeonManagerTest, TheDailyGrantGivesTwoOncePerUtcDayWhateverDaysWereMissed) {
  struct Step {
    engine::DateTime at;
    int32_t granted;
    int32_t tickets;
  };
  // A new account: the first check grants; the same UTC day again grants nothing, up to 23:59;
  // midnight UTC opens the next day; three missed days still grant one day's two.
  for (const Step& s : {Step{LuckyUtc(9, 6), 2, 2}, Step{LuckyUtc(9, 6), 0, 2}, Step{LuckyUtc(9, 23, 59), 0, 2},
                        Step{LuckyUtc(10, 0), 2, 4}, Step{LuckyUtc(13, 12), 2, 6}}) {
    now = s.at;
    const bool due = s.granted > 0;
    EXPECT_EQ(lucky->IsDailyGrantAvailable(), due) << s.at.ToIsoString();
    EXPECT_EQ(lucky->CheckAndGrantPendingEntrances(), s.granted) << s.at.ToIsoString();
    EXPECT_EQ(Tickets(), s.tickets) << s.at.ToIsoString();
    EXPECT_FALSE(lucky->IsDailyGrantAvailable());
  }
  EXPECT_EQ(lucky->TotalGrantedEntrances(), 6);
  EXPECT_EQ(lucky->LastDailyGrantDate(), LuckyUtc(13, 0)) << "the day, not the instant, is kept";
  EXPECT_EQ(engine::DateTime::FromBinary(lucky->SaveData()->lastDailyGrantDate).Kind(), engine::DateTimeKind::Utc);
}

TEST_F(LuckyDungeonManagerTest, PurchasesCostOneHundredThenTwoHundredAndStopAtThreeADay) {
  wallet->ModifyCurrency(ECurrencyType::Gem, 1000);
  struct Buy {
    int32_t price;
    int32_t leftBefore;
    bool bought;
    int32_t gemsAfter;
  };
  for (const Buy& b : {Buy{100, 3, true, 900}, Buy{200, 2, true, 700}, Buy{200, 1, true, 500}, Buy{200, 0, false, 500}}) {
    EXPECT_EQ(lucky->GetCurrentEntrancePrice(), b.price);
    EXPECT_EQ(lucky->GetRemainingDailyPurchaseCount(), b.leftBefore);
    EXPECT_EQ(lucky->CanPurchaseEntrance(), b.bought);
    EXPECT_EQ(lucky->PurchaseEntranceWithGem(), b.bought);
    EXPECT_EQ(Gems(), b.gemsAfter);
  }
  EXPECT_EQ(Tickets(), 3);
  EXPECT_EQ(lucky->DailyPurchaseCount(), 3);
  // After midnight UTC the day starts over, though the stored count still reads 3 until a buy.
  now = LuckyUtc(10, 0, 1);
  EXPECT_EQ(lucky->GetCurrentEntrancePrice(), 100);
  EXPECT_EQ(lucky->GetRemainingDailyPurchaseCount(), 3);
  EXPECT_EQ(lucky->DailyPurchaseCount(), 3);
  EXPECT_TRUE(lucky->PurchaseEntranceWithGem());
  EXPECT_EQ(lucky->DailyPurchaseCount(), 1);
  EXPECT_EQ(lucky->TotalPurchaseCount(), 4);
  EXPECT_EQ(Gems(), 400);
}

TEST_F(LuckyDungeonManagerTest, APurchaseTheWalletCannotPayOrCreditChangesNothing) {
  wallet->ModifyCurrency(ECurrencyType::Gem, 150);
  int32_t price = 0;
  EXPECT_TRUE(lucky->CanAffordEntrancePrice(price));
  EXPECT_EQ(price, 100);

  lucky->refuseTickets = true;
  EXPECT_FALSE(lucky->PurchaseEntranceWithGem()) << "the ticket credit was refused";
  EXPECT_EQ(Gems(), 150) << "the gems came back";
  EXPECT_EQ(Tickets(), 0);
  EXPECT_EQ(lucky->DailyPurchaseCount(), 0);
  EXPECT_EQ(lucky->TotalPurchaseCount(), 0);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LuckyDungeonManager] 입장권 지급 실패"));

  lucky->refuseTickets = false;
  EXPECT_TRUE(lucky->PurchaseEntranceWithGem());
  EXPECT_FALSE(lucky->CanAffordEntrancePrice(price)) << "50 gems left for a price of 200";
  EXPECT_EQ(price, 200);
  EXPECT_FALSE(lucky->PurchaseEntranceWithGem());
  EXPECT_EQ(Gems(), 50);
}

TEST_F(LuckyDungeonManagerTest, BeforeTheClockIsSynchronisedEveryDayRuleAnswersItsFallback) {
  wallet->ModifyCurrency(ECurrencyType::Gem, 1000);
  now.reset();
  EXPECT_FALSE(lucky->IsDailyGrantAvailable());
  EXPECT_EQ(lucky->CheckAndGrantPendingEntrances(), 0);
  EXPECT_FALSE(lucky->CanPurchaseEntrance());
  EXPECT_FALSE(lucky->PurchaseEntranceWithGem());
  EXPECT_EQ(lucky->GetCurrentEntrancePrice(), 200);
  EXPECT_EQ(lucky->GetRemainingDailyPurchaseCount(), 3);
  EXPECT_EQ(Tickets(), 0);
  EXPECT_EQ(Gems(), 1000);
}

TEST_F(LuckyDungeonManagerTest, TheFirstJackpotComesOnceAtWaveIndexSevenAndSurvivesARestart) {
  for (int32_t wave : {0, 6, 8}) EXPECT_FALSE(lucky->TryConsumeFirstJackpotAtWave(wave)) << wave;
  EXPECT_FALSE(lucky->SaveData()->hasFirstJackpotTriggered);
  EXPECT_TRUE(lucky->TryConsumeFirstJackpotAtWave(7));
  EXPECT_FALSE(lucky->TryConsumeFirstJackpotAtWave(7));
  // The record a restart loads keeps the flag.
  game::LuckyDungeonSaveDataType stored = *lucky->SaveData();
  LuckyDungeonManager restarted;
  restarted.SetSaveData(std::make_shared<game::LuckyDungeonSaveDataType>(stored));
  EXPECT_FALSE(restarted.TryConsumeFirstJackpotAtWave(7));
}

}  // namespace
