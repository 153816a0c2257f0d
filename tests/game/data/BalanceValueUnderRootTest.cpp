// The balance constants under the root object, created from their table rows after the table
// store: the synced copy counts only while its hash is stored, otherwise the shipped text.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/core/managers/Managers.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/BalanceValueManager.h"
#include "game/server/ServerManager.h"
#include "support/EngineFixture.h"
#include "support/ManagerDoubles.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace game {
namespace {

// Starts the manager root from these four rows and reads balance constants through it, with no
// synced copy, with a copy and its hash, and with a copy that lacks its hash. A test that needs a
// copy plants it through LeaveSyncedCopy before it calls Start, because the values are read while
// the managers initialise. The two steps meet through the data directory and the saved
// preferences.
constexpr ManagerFactory::ManagerDefinition kRows[] = {
    {"ResourceManager", 100, "System", true, true},
    {"ServerManager", 165, "System", true, true},
    {"BalanceDataManager", 171, "System", true, true, false},
    {"BalanceValueManager", 172, "System", true, true, false},
};

class BalanceValueUnderRootTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Prefs::ResetDefault();
    support::ResetManagerDoubles();
    Managers::SetManagerDefinitions(kRows);
    // Registers OfflineServerManager under the name the second row uses, so the root builds the
    // double in that place.
    server.emplace(std::type_identity<support::OfflineServerManager>{}, "ServerManager");
  }
  void TearDown() override {
    // The runtime goes first, while the definitions and the registered double it was built from
    // still stand.
    DestroyRuntime();
    Managers::SetManagerDefinitions({});
    server.reset();
    support::ResetManagerDoubles();
    engine::Prefs::ResetDefault();
  }

  // A synced copy of "BalanceData" left by an earlier run, with or without its hash.
  void LeaveSyncedCopy(bool withHash) {
    BalanceDataManager earlier;
    ASSERT_TRUE(earlier.SaveBalanceDataLocal("BalanceData", R"({"datas":[{"id":1,"value":7},{"id":99,"value":4}]})"));
    if (withHash) earlier.SaveBalanceHash("BalanceData", "h1", false);
    // Saving must come before the reset: Start then finds what an earlier run left, not values
    // still in memory.
    engine::Prefs::Default().Save();
    engine::Prefs::ResetDefault();
  }

  BalanceValueManager* Start() {
    root = engine::GameObject::Create("Managers")->AddComponent<Managers>();
    BalanceValueManager* values = root->GetManager<BalanceValueManager>();
    // ASSERT_NE returns without a value and would not compile here, so each test asserts the
    // pointer again.
    EXPECT_NE(values, nullptr);
    if (values) {
      EXPECT_TRUE(RunUntil([&] { return values->IsInitialized(); }, 300));
    }
    return values;
  }

  // Declared before dataEnv, which reads its path, and so destroyed after it.
  support::TempDir dataDir;
  support::ScopedEnv dataEnv{"VORDAN_DATA_DIR", dataDir.Path().c_str()};
  std::optional<support::ScopedManagerType> server;
  Managers* root = nullptr;
};

TEST_F(BalanceValueUnderRootTest, WithoutASyncedCopyTheShippedTextAnswers) {
  BalanceValueManager* values = Start();
  ASSERT_NE(values, nullptr);
  EXPECT_FLOAT_EQ(values->GetValue(1), 100.0f);  // assets/JsonFiles/BalanceData
  EXPECT_FLOAT_EQ(values->GetValue(5), 30.0f);
  EXPECT_FALSE(values->HasData(8));
}

TEST_F(BalanceValueUnderRootTest, ASyncedCopyCountsOnlyWithItsHash) {
  LeaveSyncedCopy(true);
  BalanceValueManager* values = Start();
  ASSERT_NE(values, nullptr);
  EXPECT_FLOAT_EQ(values->GetValue(1), 7.0f);
  EXPECT_FLOAT_EQ(values->GetValue(99), 4.0f);
}

TEST_F(BalanceValueUnderRootTest, AStoredFileWithoutItsHashIsNotUsed) {
  LeaveSyncedCopy(false);
  BalanceValueManager* values = Start();
  ASSERT_NE(values, nullptr);
  // The planted file says 7 for this id, so 100 shows the shipped text answered.
  EXPECT_FLOAT_EQ(values->GetValue(1), 100.0f);
  EXPECT_FALSE(values->HasData(99));
}

}  // namespace
}  // namespace game
