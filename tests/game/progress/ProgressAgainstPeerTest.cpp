// The account's progress over real HTTP against the loopback peer: a fresh account opens the
// headquarter at level 1 and keeps it in "progress"; the enemy book is fed spawns and kills, one
// claim is refused by the wallet and one granted, the book is saved with the battle's result; a
// new client runtime logs in again, loads both records from the peer and applies them as the
// player profile does at start.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/progress/enemy_book/EnemyBookManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"

namespace {

using game::EContentType;
using game::EEnemyType;
using game::ESaveDataType;

class ProgressAgainstPeer : public test_meta::PeerAccountTest {
 protected:
  // A fresh start of the client: the save store loads the account, the wallet, the player
  // profile (its level from the stored player record), the stage unlocks and the enemy book.
  void StartRuntime() {
    StopRuntime();
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    wallet->MarkServerDataApplied();
    player = Make<game::PlayerDataManager>();
    auto stored = store->CachedRecord(ESaveDataType::Player).As<game::PlayerSaveDataType>();
    ASSERT_NE(stored, nullptr);
    player->SetCurrentLevel(stored->level);
    stages = Make<game::StageUnlockManager>();
    book = Make<game::EnemyBookManager>();
    Init(*book);
    unlocks = Make<game::ContentUnlockManager>();
  }
  bool QueueSent() { return PeerAccountTest::QueueSent(*store); }
  template <class T>
  std::shared_ptr<T> Stored(ESaveDataType type) {
    return PeerAccountTest::Stored<T>(*store, type);
  }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::PlayerDataManager> player;
  std::shared_ptr<game::StageUnlockManager> stages;
  std::shared_ptr<game::EnemyBookManager> book;
  std::shared_ptr<game::ContentUnlockManager> unlocks;
};

TEST_F(ProgressAgainstPeer, UnlocksAndTheEnemyBookSurviveARestartOfTheClient) {
  constexpr int32_t NORMAL = 11001, ELITE = 11101;  // 20 and 5 kills per book level
  LogIn();
  ASSERT_TRUE(server->IsNewAccount());
  StartRuntime();
  engine::Task<bool> defaults = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return defaults.IsCompleted(); }));
  ASSERT_TRUE(defaults.GetResult());

  // The start-up's level check opens the headquarter at level 1 and saves "progress".
  Init(*unlocks);
  EXPECT_TRUE(unlocks->IsContentUnlocked(EContentType::UI_Headquarter));
  ASSERT_TRUE(QueueSent());

  // A battle: spawns and kills go to the book; the result saves it.
  book->RegisterEnemyOnSpawn(NORMAL, EEnemyType::Normal);
  book->RegisterEnemyOnSpawn(ELITE, EEnemyType::Elite);
  for (int32_t i = 0; i < 45; ++i) book->RecordEnemyKill(NORMAL);
  for (int32_t i = 0; i < 5; ++i) book->RecordEnemyKill(ELITE);
  ASSERT_EQ(book->GetEnemyLevel(NORMAL), 2);
  const float bonus = book->GetDamageBonus(NORMAL);
  EXPECT_GT(bonus, 0.0f);

  // Without the wallet the normal kind's gold is refused and stays claimable; the elite's gems
  // are granted.
  locator.Remove<game::CurrencyManager>();
  engine::Task<std::optional<game::EnemyBookManager::RewardMap>> refused = book->ClaimFirstKillRewardAsync(NORMAL);
  ASSERT_TRUE(Pump([&] { return refused.IsCompleted(); }));
  EXPECT_EQ(refused.GetResult(), std::nullopt);
  locator.Put<game::CurrencyManager>(wallet.get());
  const int32_t gems = wallet->GetCurrency(game::ECurrencyType::Gem);
  engine::Task<std::optional<game::EnemyBookManager::RewardMap>> granted = book->ClaimFirstKillRewardAsync(ELITE);
  ASSERT_TRUE(Pump([&] { return granted.IsCompleted(); }));
  ASSERT_TRUE(granted.GetResult());
  EXPECT_EQ(wallet->GetCurrency(game::ECurrencyType::Gem), gems + granted.GetResult()->at(game::ECurrencyType::Gem));
  engine::Task<bool> result = store->SaveDataAsync(ESaveDataType::EnemyBook, book->GetSaveData());
  ASSERT_TRUE(Pump([&] { return result.IsCompleted(); }));
  ASSERT_TRUE(QueueSent());
  PumpFrames(3);

  // A new client on the same device: both records come back from the peer.
  StopRuntime();
  LogIn();
  ASSERT_FALSE(server->IsNewAccount());
  StartRuntime();
  auto progress = Stored<game::ProgressSaveDataType>(ESaveDataType::Progress);
  auto enemyBook = Stored<game::EnemyBookSaveDataType>(ESaveDataType::EnemyBook);
  ASSERT_NE(progress, nullptr);
  ASSERT_NE(enemyBook, nullptr);
  unlocks->LoadUnlockData(progress->unlockedFeatures);
  engine::Task<> apply = book->ApplyLoadedDataAsync(enemyBook);
  ASSERT_TRUE(Pump([&] { return apply.IsCompleted(); }));

  EXPECT_TRUE(unlocks->IsContentUnlocked(EContentType::UI_Headquarter));
  const auto entries = book->GetAllEntries();
  ASSERT_EQ(entries.size(), 2u);
  const auto top = std::max_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.CurrentLevel < b.CurrentLevel;
  });
  EXPECT_EQ(top->EnemyID, NORMAL);
  EXPECT_EQ(top->KillCount, 45);
  EXPECT_EQ(book->GetDamageBonus(top->EnemyID), bonus);
  const game::EnemyBookEntry* open = book->GetEnemyBookEntry(NORMAL);
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(open->IsUnlocked && !open->HasClaimedReward);
  ASSERT_TRUE(book->GetEnemyBookEntry(ELITE)->HasClaimedReward);

  std::ostringstream line;
  line << "progress: read back unlocks " << unlocks->GetUnlockDataForSave().size() << " book entries "
       << entries.size() << " top level " << top->CurrentLevel << " bonus " << book->GetDamageBonus(top->EnemyID)
       << "; refused claim open";
  std::printf("%s\n", line.str().c_str());
  std::fflush(stdout);
}

}  // namespace
