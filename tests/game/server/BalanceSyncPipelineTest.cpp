// The balance-table sync over the real request pipeline against the loopback peer (the shipped
// tables): a first sync lists and downloads, a second lists only; the peer's journal shows it.

#include <gtest/gtest.h>

#include "PipelineFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "game/data/BalanceDataManager.h"

namespace test_server {
namespace {

class BalanceSyncPipelineTest : public PipelineTest {
 protected:
  bool Sync() {
    store = std::make_shared<game::BalanceDataManager>();
    store->UseServerManager(server);
    return Await(store->SyncBalanceDataAsync());
  }
  std::shared_ptr<game::BalanceDataManager> store;
};

TEST_F(BalanceSyncPipelineTest, FirstSyncDownloadsAndASecondOnlyLists) {
  LoginAsGuest();
  ASSERT_TRUE(Sync());
  EXPECT_EQ(Lines(Journal("/server-v2/getBalanceHash")),
            (std::vector<std::string>{"/server-v2/getBalanceHash 200 0", "/server-v2/getBalanceData 200 0"}));
  auto shipped = engine::AssetDatabase::Default().Load<engine::TextAsset>("JsonFiles/BalanceData");
  ASSERT_TRUE(shipped);
  EXPECT_EQ(store->LoadBalanceData("BalanceData"), std::string(shipped->textWithoutBom()));
  EXPECT_FALSE(store->GetBalanceHash("BalanceData").empty());

  ClearJournal();
  ASSERT_TRUE(Sync());
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/server-v2/getBalanceHash 200 0"}));
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace test_server
