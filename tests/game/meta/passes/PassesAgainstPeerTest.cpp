// The battle passes over real HTTP against the loopback peer: a fresh account opens the passes,
// gains daily-pass levels, claims free rewards, buys the daily pass's second track through the
// stand-in store (granted only after the peer verified the receipt) and claims one of its
// rewards; the records come back after a restart, and a season that ended while the game was
// closed pays what was left at the next start and begins again.

#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/platform/StoreService.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"

namespace {

using game::BattlePassManager;
using game::BattlePassProgressSaveData;
namespace passes = game::passes;

class BattlePassAgainstPeer : public test_meta::PeerAccountTest {
 protected:
  void TearDown() override {
    StopAll();
    engine::StoreServices::SetStore(nullptr);
    engine::StoreServices::Peer().SetPeer({});
    PeerAccountTest::TearDown();
  }
  // A fresh start of the client; `passesOpen` gives the saved unlock of the passes' content.
  void StartRuntime(bool passesOpen) {
    StopAll();
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    clock = Make<game::ServerTimeManager>();
    Init(*clock);
    ASSERT_TRUE(clock->IsServerTimeSynced());
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    wallet->MarkServerDataApplied();
    unlocks = Make<game::ContentUnlockManager>();
    if (passesOpen) unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_BattlePass)});
    passManager = Make<BattlePassManager>();
    Init(*passManager);
    iap = engine::GameObject::Create("IAPManager")->AddComponent<game::IAPManager>();
    locator.Put<game::IAPManager>(iap);
    engine::Task<> init = iap->InitializeAsync();
    ASSERT_TRUE(PumpWithWorker([&] { return init.IsCompleted(); }));
    Settle();
  }
  void StopAll() {
    if (iap != nullptr) {
      locator.Remove<game::IAPManager>();
      engine::Object::DestroyImmediate(iap->gameObject());
      iap = nullptr;
    }
    StopRuntime();
  }
  void Settle() {
    ASSERT_TRUE(QueueSent(*store));
    PumpFrames(5);
    ASSERT_TRUE(QueueSent(*store));
  }
  struct Counts {
    int32_t level = 0;
    int32_t free = 0;
    int32_t premium = 0;
  };
  Counts Read() {
    Counts counts;
    const BattlePassProgressSaveData* daily = passManager->GetBattlePassProgress(passes::DAILY);
    if (daily == nullptr) return counts;
    counts.level = daily->currentLevel;
    for (const auto& entry : daily->levelRewards) {
      counts.free += entry.isFirstRewardClaimed ? 1 : 0;
      counts.premium += entry.isSecondRewardClaimed ? 1 : 0;
    }
    return counts;
  }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::ContentUnlockManager> unlocks;
  std::shared_ptr<BattlePassManager> passManager;
  game::IAPManager* iap = nullptr;
};

TEST_F(BattlePassAgainstPeer, PassesProgressBuyReadBackAndRenewAfterTheSeason) {
  LogIn();
  StartRuntime(false);
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  ASSERT_TRUE(defaults.GetResult());
  engine::ScriptedStoreService scripted(engine::StoreServices::Peer());
  engine::StoreServices::SetStore(&scripted);
  EXPECT_EQ(passManager->GetBattlePassProgress(passes::DAILY), nullptr);

  // The content opens in play: the daily and level passes begin.
  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_BattlePass)});
  game::ContentUnlockEventData opened;
  opened.ContentType = game::EContentType::Feature_BattlePass;
  opened.IsUnlocked = true;
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(opened);
  ASSERT_TRUE(PumpWithWorker([&] { return passManager->GetBattlePassProgress(passes::DAILY) != nullptr; }));
  EXPECT_NE(passManager->GetBattlePassProgress(passes::LEVEL), nullptr);
  const int64_t firstSeasonStart = passManager->GetBattlePassProgress(passes::DAILY)->startTime;

  // Three levels of daily quests, two free rewards.
  for (int i = 0; i < 4; ++i) passManager->AddBattlePassXP(passes::DAILY, 1);
  const int32_t goldBefore = wallet->GetCurrency(game::ECurrencyType::Gold);
  for (int32_t level = 1; level <= 2; ++level) EXPECT_TRUE(passManager->ClaimBattlePassReward(passes::DAILY, level, 0, true).has_value());
  EXPECT_GT(wallet->GetCurrency(game::ECurrencyType::Gold), goldBefore);

  // The second track through the store (pass id list index 1), then one of its rewards.
  const std::string product = iap->GetBattlePassProductId(passes::DAILY, 1);
  EXPECT_EQ(product, "tq_pass_daily_2");
  engine::Task<std::pair<bool, std::string>> purchase = iap->PurchaseProductAsync(product);
  ASSERT_TRUE(PumpWithWorker([&] { return purchase.IsCompleted(); }));
  EXPECT_TRUE(purchase.GetResult().first) << purchase.GetResult().second;
  Settle();
  EXPECT_TRUE(passManager->GetBattlePassProgress(passes::DAILY)->isSecondTrackUnlocked);
  EXPECT_FALSE(passManager->GetBattlePassProgress(passes::DAILY)->isThirdTrackUnlocked);
  EXPECT_TRUE(passManager->ClaimBattlePassReward(passes::DAILY, 1, 1, true).has_value());
  Settle();
  const Counts played = Read();

  // A restart reads the passes back.
  StopAll();
  LogIn();
  StartRuntime(true);
  engine::StoreServices::SetStore(&scripted);
  const Counts readBack = Read();
  EXPECT_TRUE(passManager->GetBattlePassProgress(passes::DAILY)->isSecondTrackUnlocked);

  // The season ends while the game is closed: the next start drops it, paying nothing of what was
  // left, and the default passes open a fresh season.
  StopAll();
  peer->AdvanceServerTimeMs(2LL * 24 * 3600 * 1000);
  LogIn();
  StartRuntime(true);
  const int32_t paidAfterSeason = passManager->PaidExpiredClaimCount();
  const BattlePassProgressSaveData* renewed = passManager->GetBattlePassProgress(passes::DAILY);
  const int32_t renewedCount =
      renewed != nullptr && renewed->currentXP == 0 && renewed->levelRewards.empty() && renewed->startTime != firstSeasonStart ? 1 : 0;

  EXPECT_GE(played.level, 3);
  EXPECT_EQ(played.free, 2);
  EXPECT_EQ(played.premium, 1);
  EXPECT_EQ(readBack.level, played.level);
  EXPECT_EQ(readBack.free, played.free);
  EXPECT_EQ(readBack.premium, played.premium);
  EXPECT_EQ(paidAfterSeason, 0);
  EXPECT_EQ(renewedCount, 1);
  std::ostringstream line;
  line << "passes: daily level " << played.level << " free " << played.free << " premium " << played.premium
       << "; read back level " << readBack.level << " free " << readBack.free << " premium " << readBack.premium
       << "; expired paid " << paidAfterSeason << " renewed " << renewedCount;
  std::printf("%s\n", line.str().c_str());
  std::fflush(stdout);
}

}  // namespace
