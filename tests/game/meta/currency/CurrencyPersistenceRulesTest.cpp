// The wallet's persistence rules without a server: settings defaults, new-account amounts, the
// currency record, the save guard, the daily double reward and the gold log.

#include <climits>
#include <algorithm>
#include <set>
#include <string>

#include "engine/platform/VendorServices.h"
#include "engine/util/DateTime.h"
#include "game/meta/currency/CurrencySaveFields.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveRecords.h"
#include "game/meta/currency/WalletFixture.h"

namespace test_meta {
namespace {

using game::CurrencyManager;

// A profile whose currency reload is scripted: it applies the given wallet or fails.
class ScriptedProfile final : public game::PlayerDataManager {
 public:
  engine::Task<bool> LoadAndApplyServerCurrencyDataAsync() override {
    ++reloads;
    if (applies && wallet) {
      wallet->SetCurrency(ECurrencyType::Gold, gold);
      wallet->MarkServerDataApplied();
    }
    co_return applies;
  }
  CurrencyManager* wallet = nullptr;
  bool applies = false;
  int32_t gold = 0;
  int32_t reloads = 0;
};

class CurrencyPersistenceRulesTest : public WalletTest {
 protected:
  bool Guard(int32_t gold, int32_t gem, int32_t stamina) {
    auto task = wallet->ShouldBlockCurrencySaveAsync("Test", gold, gem, stamina);
    RunUntil([&] { return task.IsCompleted(); });
    return task.GetResult();
  }
  void ZeroCore() {
    for (auto type : {ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina}) wallet->SetCurrency(type, 0);
  }
};

TEST_F(CurrencyPersistenceRulesTest, WithoutTablesTheBuiltInDefaultsHold) {
  wallet->LoadCurrencySettings();
  wallet->CacheStaminaSettings();
  wallet->InitializeCurrencies();
  EXPECT_EQ(wallet->GetStaminaOverflowLimit(), 10000);
  EXPECT_EQ(wallet->GetStaminaRecoverySettings(), std::make_pair(300, 1));
  EXPECT_EQ(wallet->GetConfiguredMaxStamina(), 30);
  EXPECT_EQ(wallet->BaseMaxStamina(), 30);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1000);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Stamina), 20);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::TurretKit), 75);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::MarineKit), 10);
  EXPECT_TRUE(wallet->GetAllCurrencies().contains(ECurrencyType::weapon_mythic_d));
  EXPECT_TRUE(changes.empty());
}

TEST_F(CurrencyPersistenceRulesTest, TheRecordHoldsEveryNamedFieldAndThePositiveAmounts) {
  wallet->InitializeCurrencies();
  wallet->SetCurrency(ECurrencyType::marine_mythic_c, 4);
  wallet->SetCurrency(ECurrencyType::ArkGem, 9);
  wallet->SetCurrency(ECurrencyType::CurtainCallCurrency, 6);
  wallet->SetCurrency(ECurrencyType::EXP, 3);
  const auto record = wallet->BuildCurrencySaveData();
  EXPECT_EQ(record->gold, 1000);
  EXPECT_EQ(record->marineMythicSkinC, 4);
  EXPECT_EQ(record->maxStamina, 30);
  bool hasGold = false, hasCurtain = false;
  for (const auto& entry : record->additionalCurrencies) {
    EXPECT_GE(entry.amount, 1);
    EXPECT_NE(entry.currencyType, static_cast<int32_t>(ECurrencyType::EXP));
    EXPECT_FALSE(CurrencyManager::IsArkCurrency(static_cast<ECurrencyType>(entry.currencyType)));
    hasGold |= entry.currencyType == 0;
    hasCurtain |= entry.currencyType == static_cast<int32_t>(ECurrencyType::CurtainCallCurrency) && entry.amount == 6;
  }
  EXPECT_TRUE(hasGold);
  EXPECT_TRUE(hasCurtain);
  // Every named field maps to a distinct code.
  std::set<ECurrencyType> codes;
  for (const auto& field : game::CurrencySaveFields()) EXPECT_TRUE(codes.insert(field.type).second) << field.name;
  EXPECT_EQ(codes.size(), 83u);
}

TEST_F(CurrencyPersistenceRulesTest, TheGuardRefusesUnloadedWalletsAndUnexplainedZeros) {
  // Not applied, no profile: blocked.
  EXPECT_TRUE(Guard(5, 5, 5));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[CurrencyResetGuard] Test PlayerDataManager null - 저장 차단"));

  // Not applied, the reload fails: blocked with the re-apply error.
  auto& profile = Give<ScriptedProfile, game::PlayerDataManager>();
  profile.wallet = wallet.get();
  EXPECT_TRUE(Guard(5, 5, 5));
  EXPECT_EQ(profile.reloads, 1);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "서버 데이터 재적용 실패 (ok=False, IsServerDataApplied=False)"));

  // The reload applies the server's wallet: the guard reads the amounts again.
  profile.applies = true;
  profile.gold = 0;
  ZeroCore();
  ClearLogs();
  EXPECT_FALSE(Guard(7, 7, 7));  // a profile with no battles played may save zeros
  EXPECT_EQ(profile.reloads, 2);

  // Applied now: no further reloads; any amount above 0 saves.
  EXPECT_FALSE(Guard(1, 0, 0));
  EXPECT_EQ(profile.reloads, 2);
}

TEST_F(CurrencyPersistenceRulesTest, ZerosReachedBySpendsInThisRunMaySaveOthersStayBlocked) {
  wallet->MarkServerDataApplied();
  // Without profile the guard cannot tell a new player: zeros from the load stay blocked.
  ZeroCore();
  EXPECT_TRUE(Guard(0, 0, 0));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[CurrencyResetGuard] Test 핵심 재화 모두 0 - 저장 차단"));

  // The player spends all three to 0: those zeros are explained.
  wallet->SetCurrency(ECurrencyType::Gold, 10);
  wallet->SetCurrency(ECurrencyType::Gem, 2);
  wallet->SetCurrency(ECurrencyType::Stamina, 10);
  ASSERT_TRUE(wallet->SpendCurrency(ECurrencyType::Gold, 10, false));
  ASSERT_TRUE(wallet->SpendCurrency(ECurrencyType::Gem, 2, false));
  EXPECT_TRUE(Guard(0, 0, 0)) << "stamina's zero is not explained yet";
  ASSERT_TRUE(wallet->SpendCurrency(ECurrencyType::Stamina, 10, false));
  EXPECT_FALSE(Guard(0, 0, 0));

  // A later write of 0 that no spend made (a server sync, a reset) is not explained.
  wallet->SetCurrency(ECurrencyType::Gem, 0);
  EXPECT_TRUE(Guard(0, 0, 0));
}

TEST_F(CurrencyPersistenceRulesTest, DoubleRewardsAreThreeADayOnTheDate) {
  int64_t nowTicks = engine::DateTime(2026, 3, 1, 23, 0, 0).Ticks();
  engine::DateTime::SetUtcNowSource([&] { return nowTicks; });
  wallet->ResetDailyDoubleRewardData();
  EXPECT_TRUE(wallet->IncrementDailyDoubleRewardCount());
  EXPECT_TRUE(wallet->IncrementDailyDoubleRewardCount());
  EXPECT_TRUE(wallet->IncrementDailyDoubleRewardCount());
  EXPECT_FALSE(wallet->IncrementDailyDoubleRewardCount());
  EXPECT_FALSE(wallet->CanUseDoubleReward());
  EXPECT_EQ(wallet->GetDailyDoubleRewardCount(), 3);
  nowTicks = engine::DateTime(2026, 3, 2, 0, 1, 0).Ticks();
  EXPECT_TRUE(wallet->CanUseDoubleReward());
  EXPECT_EQ(wallet->GetDailyDoubleRewardCount(), 0);
  EXPECT_EQ(wallet->GetLastDoubleRewardResetDateForSave(), engine::DateTime(2026, 3, 2));

  // A loaded count of an earlier day starts again at 0.
  wallet->LoadDailyDoubleRewardData(2, engine::DateTime(2026, 2, 28));
  EXPECT_EQ(wallet->GetDailyDoubleRewardCountForSave(), 0);
  wallet->LoadDailyDoubleRewardData(2, engine::DateTime(2026, 3, 2));
  EXPECT_EQ(wallet->GetDailyDoubleRewardCount(), 2);
}

TEST_F(CurrencyPersistenceRulesTest, TheGoldLogKeepsTheLastTenAndReportsASaveOfZeroOnce) {
  auto& recorder = engine::CrashReporterServices::Recorder();
  recorder.Clear();
  engine::CrashReporterServices::SetReporter(&recorder);
  EXPECT_EQ(game::CurrencyChangeRingBuffer::ToText(), "(empty)");
  wallet->SetCurrency(ECurrencyType::Gold, 0);
  for (int32_t i = 1; i <= 11; ++i) ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Gold, i, false, false, "Step"));
  const std::string text = game::CurrencyChangeRingBuffer::ToText();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9);
  EXPECT_NE(text.find("|Step|b=1|d=2|a=3"), std::string::npos);  // the oldest kept: the second change
  EXPECT_EQ(text.find("|d=1|"), std::string::npos);
  EXPECT_NE(text.rfind("|Step|b=55|d=11|a=66"), std::string::npos);

  game::CurrencyChangeRingBuffer::OnSaveCurrencyEntry(0, "g1");  // first save after launch: no report
  EXPECT_TRUE(recorder.exceptions.empty());
  game::CurrencyChangeRingBuffer::OnSaveCurrencyEntry(500, "g1");
  game::CurrencyChangeRingBuffer::OnSaveCurrencyEntry(0, "g1");
  game::CurrencyChangeRingBuffer::OnSaveCurrencyEntry(0, "g1");
  ASSERT_EQ(recorder.exceptions.size(), 1u);
  EXPECT_EQ(recorder.exceptions[0].type, "SuspiciousGoldZeroException");
  EXPECT_EQ(recorder.exceptions[0].message, "SaveCurrencyDataAsync detected gold=0 (lastSavedGold=500)");
  EXPECT_EQ(recorder.keys["gold_trigger"], "SaveZeroDetected");
  EXPECT_EQ(recorder.keys["gold_server"], "-1");
  EXPECT_EQ(recorder.keys["gold_gamerId"], "g1");
  EXPECT_EQ(recorder.keys["gold_ringBuffer"], text);

  recorder.failWith = "reporter down";  // failures never escape
  game::CurrencyChangeRingBuffer::AttachToCrashReport("", 1, 2, "");
  game::CurrencyChangeRingBuffer::OnSaveCurrencyEntry(7, "");
  game::CurrencyChangeRingBuffer::OnSaveCurrencyEntry(0, "");
  recorder.failWith.reset();
  recorder.Clear();
}

}  // namespace
}  // namespace test_meta
