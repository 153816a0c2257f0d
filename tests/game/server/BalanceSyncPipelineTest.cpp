// The balance-table sync over the real request pipeline against the loopback peer (the shipped
// tables): a first sync lists and downloads, a second lists only; the peer's journal shows it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/server/PipelineFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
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
  // One list, then one download per batch of ten of the shipped tables.
  size_t tables = 0;
  for (const auto& entry : std::filesystem::directory_iterator(engine::DefaultAssetsRoot() / "JsonFiles")) {
    tables += entry.path().extension() == ".json";
  }
  std::vector<std::string> expected{"/server-v2/getBalanceHash 200 0"};
  expected.resize(1 + (tables + 9) / 10, "/server-v2/getBalanceData 200 0");
  EXPECT_EQ(Lines(Journal("/server-v2/getBalanceHash")), expected);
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
