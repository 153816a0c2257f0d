// The minion record over real HTTP against the loopback peer: a fresh account unlocks a minion
// with its pieces, levels it once and equips it in slot 0; a new client runtime then logs in
// again and the minion manager reads the record back from the peer at its start.

#include <cstdio>
#include <memory>

#include "game/battle/minions/MinionManager.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/save/SaveDataManager.h"

namespace {

using game::ECurrencyType;

class MinionsAgainstPeer : public test_meta::PeerAccountTest {
 protected:
  void StartRuntime() {
    StopRuntime();
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    wallet->MarkServerDataApplied();
    minions = Make<game::MinionManager>();
    Init(*minions);
  }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::MinionManager> minions;
};

TEST_F(MinionsAgainstPeer, AnUnlockedLevelledEquippedMinionSurvivesARestart) {
  constexpr int32_t kMinion = 2501;
  LogIn();
  ASSERT_TRUE(server->IsNewAccount());
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  ASSERT_TRUE(defaults.GetResult());
  ASSERT_FALSE(minions->IsUnlocked(kMinion));
  const ECurrencyType piece = minions->GetFragmentCurrencyType(kMinion);
  for (auto [type, amount] : {std::pair{piece, 10}, {ECurrencyType::Gold, 1000}, {ECurrencyType::MinionUpgradeCurrency, 10}})
    wallet->SetCurrency(type, amount);

  minions->UnlockMinion(kMinion);
  ASSERT_TRUE(minions->IsUnlocked(kMinion));
  EXPECT_EQ(wallet->GetCurrency(piece), 0);
  engine::Task<bool> levelUp = minions->LevelUpAsync(kMinion);
  ASSERT_TRUE(Pump([&] { return levelUp.IsCompleted(); }));
  ASSERT_TRUE(levelUp.GetResult());
  ASSERT_TRUE(minions->EquipMinion(kMinion, 0));
  ASSERT_TRUE(QueueSent(*store));
  PumpFrames(3);

  StopRuntime();
  LogIn();
  ASSERT_FALSE(server->IsNewAccount());
  StartRuntime();
  const game::MinionSaveData* entry = minions->GetMinionSaveData(kMinion);
  ASSERT_NE(entry, nullptr);
  int32_t unlocked = 0;
  for (const auto& minion : minions->GetSaveData()->minions) unlocked += minion.isUnlocked ? 1 : 0;
  const int32_t equipped = static_cast<int32_t>(minions->GetEquippedMinions().size());
  EXPECT_EQ(unlocked, 1);
  EXPECT_EQ(entry->level, 2);
  EXPECT_EQ(equipped, 1);
  EXPECT_EQ(entry->equipSlot, 0);
  std::printf("minions: read back unlocked %d level %d equipped %d\n", unlocked, entry->level, equipped);
  std::fflush(stdout);
}

}  // namespace
