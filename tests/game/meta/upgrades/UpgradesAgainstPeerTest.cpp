// The upgrades over real HTTP against the loopback peer: a fresh account buys a Turret level and
// a Marine option (queued "units" and "hero"), a Vordan batch of two levels that the peer keeps,
// and a batch of three levels whose level record the peer refuses (its fault hook fails
// "/gameData/save"), which is rolled back with its costs refunded. A new client runtime then
// logs in again and reads everything back from the peer.

#include <cstdio>
#include <memory>
#include <sstream>

#include "game/meta/PeerAccountFixture.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"

namespace {

using game::ECurrencyType;
using game::ESaveDataType;
using game::EUnitType;

class UpgradesAgainstPeer : public test_meta::PeerAccountTest {
 protected:
  // A fresh start of the client: the save store loads the account, then the wallet, the content
  // unlocks (the Vordan's upgrades open) and the four upgrade managers start in their order.
  void StartRuntime() {
    StopRuntime();
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    wallet->MarkServerDataApplied();
    unlocks = Make<game::ContentUnlockManager>();
    unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_VordanUpgrade)});
    vordan = Make<game::VordanUpgradeManager>();
    Init(*vordan);
    skills = Make<game::VordanSkillManager>();
    Init(*skills);
    hero = Make<game::HeroUpgradeManager>();
    Init(*hero);
    units = Make<game::UnitUpgradeManager>();
    Init(*units);
  }
  // One batch as the Vordan screen runs it; the costs it gave back (0 when it committed).
  int32_t RunBatch(int32_t levels) {
    vordan->BeginBatchUpgrade();
    for (int32_t i = 0; i < levels; ++i) EXPECT_TRUE(Await(vordan->TryUpgradeAsync(true)));
    int32_t costs = 0;
    for (const auto& [type, amount] : vordan->BatchConsumedCurrencies()) costs += amount;
    if (Await(vordan->SaveVordanUpgradeProgressWithResultAsync())) {
      engine::Task<> saveWallet = wallet->SaveCurrencyDataAsync();
      EXPECT_TRUE(Pump([&] { return saveWallet.IsCompleted(); }));
      vordan->CommitBatchUpgrade();
      return 0;
    }
    vordan->RollbackBatchUpgrade();
    return costs;
  }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::ContentUnlockManager> unlocks;
  std::shared_ptr<game::VordanUpgradeManager> vordan;
  std::shared_ptr<game::VordanSkillManager> skills;
  std::shared_ptr<game::HeroUpgradeManager> hero;
  std::shared_ptr<game::UnitUpgradeManager> units;
};

TEST_F(UpgradesAgainstPeer, PurchasesSurviveARestartAndARefusedBatchIsRefunded) {
  LogIn();
  ASSERT_TRUE(server->IsNewAccount());
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  ASSERT_TRUE(defaults.GetResult());
  for (auto [type, amount] : {std::pair{ECurrencyType::Gold, 5000}, {ECurrencyType::TurretKit, 50},
                              {ECurrencyType::MarineKit, 50}, {ECurrencyType::VordanUncommon, 500}})
    wallet->SetCurrency(type, amount);

  ASSERT_TRUE(Await(units->UpgradeUnitAsync(EUnitType::Turret)));
  ASSERT_TRUE(hero->UpgradeOption(hero->CurrentRankID(), 0));
  ASSERT_EQ(RunBatch(2), 0);
  ASSERT_EQ(vordan->CurrentLevel(), 2);

  const int32_t uncommonBefore = wallet->GetCurrency(ECurrencyType::VordanUncommon);
  peer->Server().AddFault("/gameData/save", devserver::Fault::Refused(500, -1));
  const int32_t refunded = RunBatch(3);
  peer->Server().ClearFaults();
  EXPECT_GT(refunded, 0);
  EXPECT_EQ(vordan->CurrentLevel(), 2);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::VordanUncommon), uncommonBefore);
  ASSERT_TRUE(QueueSent(*store));
  PumpFrames(3);

  // A new client on the same device: the records come back from the peer.
  StopRuntime();
  LogIn();
  ASSERT_FALSE(server->IsNewAccount());
  StartRuntime();
  auto unitsRecord = Stored<game::UnitsSaveDataType>(*store, ESaveDataType::Units);
  auto heroRecord = Stored<game::HeroSaveDataType>(*store, ESaveDataType::Hero);
  ASSERT_NE(unitsRecord, nullptr);
  ASSERT_NE(heroRecord, nullptr);
  units->LoadUnitLevels(*unitsRecord);
  const auto counts = game::PlayerDataManager::ConvertSaveDataToHeroUpgradeOptions(&heroRecord->upgradeOptions);
  hero->LoadProgress(heroRecord->currentRankID, &counts);

  const int32_t unitLevel = units->GetUnitLevel(EUnitType::Turret);
  const int32_t purchases = hero->TotalUpgradeCount();
  EXPECT_EQ(unitLevel, 2);
  EXPECT_EQ(purchases, 1);
  EXPECT_EQ(vordan->CurrentLevel(), 2);  // loaded by the manager itself during its start
  EXPECT_EQ(vordan->GetTotalHealthIncreaseFromUpgrades() + vordan->GetTotalDamageReductionFromUpgrades() > 0, true);

  std::ostringstream line;
  line << "upgrades: read back unit level " << unitLevel << " hero purchases " << purchases << " vordan level "
       << vordan->CurrentLevel() << "; failed batch refunded " << refunded;
  std::printf("%s\n", line.str().c_str());
  std::fflush(stdout);
}

}  // namespace
