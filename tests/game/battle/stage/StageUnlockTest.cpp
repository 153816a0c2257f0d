// Stage unlocks: the first stage of each kind, unlocks on clears, the ranges that never unlock,
// both save forms and the loaders, and the wait for the stage table at initialisation.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/data/BalanceDataManager.h"
#include "game/battle/BattleFixture.h"

namespace game {
namespace {

using Ids = std::vector<int32_t>;

class StageUnlockTest : public testing::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    unlocks.SetAvailableStageIDs({2001, 2002, 2003, 2004, 2005, 3001, 3002, 3003, 4001, 4500, 5001});
  }
  void Clear(int32_t stageID) {
    StageCompletedMessage message;
    message.StageData = std::make_shared<StageDataSO>();
    message.StageData->stageID = stageID;
    unlocks.HandleStageCompleted(message);
  }
  StageUnlockManager unlocks;
};

TEST_F(StageUnlockTest, NewAccountHasOnlyTheFirstStageOfEachKind) {
  EXPECT_TRUE(unlocks.IsStageUnlocked(2001));
  EXPECT_TRUE(unlocks.IsStageUnlocked(3001));
  EXPECT_FALSE(unlocks.IsStageUnlocked(2002));
  EXPECT_FALSE(unlocks.IsStageUnlocked(3002));
  EXPECT_EQ(unlocks.GetUnlockedStages(), Ids{2001});
  EXPECT_EQ(unlocks.GetUnlockedStages(EStageType::Elite), Ids{3001});
  EXPECT_EQ(unlocks.GetHighestUnlockedStageID(EStageType::Elite), 3001);
  EXPECT_EQ(unlocks.GetHighestUnlockedStageID(), 2001);
  EXPECT_FALSE(unlocks.HasClearedFirstEliteStage());
}

TEST_F(StageUnlockTest, ClearsUnlockTheNextValidStage) {
  Clear(2001);
  Clear(2002);
  EXPECT_TRUE(unlocks.IsStageUnlocked(2002));
  EXPECT_TRUE(unlocks.IsStageUnlocked(2003));
  EXPECT_EQ(unlocks.GetStageUnlockDataForSave_Separated(), std::make_pair(Ids{2002, 2003}, Ids{}));

  Clear(3001);
  EXPECT_EQ(unlocks.GetUnlockedStages(), (Ids{2001, 2002, 2003, 3002}));  // 3001 is not listed
  EXPECT_EQ(unlocks.GetHighestUnlockedStageID(), 3002);
  EXPECT_EQ(unlocks.GetStageUnlockDataForSave(), (Ids{2002, 2003, 3002}));

  Clear(2005);  // 2006 is not in the stage table
  Clear(3999);
  StageCompletedMessage empty;
  unlocks.HandleStageCompleted(empty);
  EXPECT_EQ(unlocks.GetStageUnlockDataForSave(), (Ids{2002, 2003, 3002}));
}

TEST_F(StageUnlockTest, RangesThatNeverUnlockAndStageKinds) {
  unlocks.UnlockStage(4001);
  unlocks.UnlockStage(4500);
  unlocks.UnlockStage(2001);  // counts as unlocked by rule, never stored
  unlocks.UnlockStage(2999);  // not in the stage table
  EXPECT_FALSE(unlocks.IsStageUnlocked(4001));
  EXPECT_TRUE(unlocks.GetStageUnlockDataForSave().empty());
  unlocks.UnlockStage(5001);  // a lucky stage id lies in the same closed range
  EXPECT_FALSE(unlocks.IsStageUnlocked(5001));

  struct Case {
    int32_t id;
    EStageType type;
  };
  for (const Case c : {Case{4500, EStageType::Normal}, Case{3500, EStageType::Elite}, Case{5001, EStageType::Lucky},
                       Case{3000, EStageType::Normal}, Case{2001, EStageType::Normal}}) {
    EXPECT_EQ(StageUnlockManager::GetStageType(c.id), c.type) << c.id;
  }
  EXPECT_EQ(StageUnlockManager::GetFirstStageID(EStageType::Lucky), 2001);
  EXPECT_EQ(StageUnlockManager::GetFirstStageID(EStageType::Elite), 3001);
}

// The saved record's lists file each id by the list it comes from; the single list by range.
TEST_F(StageUnlockTest, BothLoadersKeepOnlyValidIdsTheSavedListsByListTheSingleListByRange) {
  unlocks.LoadStageUnlockData(Ids{2001, 2005, 9999, 4500}, Ids{3001, 3002});
  EXPECT_EQ(unlocks.GetStageUnlockDataForSave_Separated(), std::make_pair(Ids{2005}, Ids{3002}));

  // An elite id saved in the normal list is filed as normal: listed, yet locked for the elite
  // lookup, and saved back in the normal list; each list skips only its own kind's first id.
  unlocks.LoadStageUnlockData(Ids{2002, 3003}, Ids{2001, 3001});
  EXPECT_FALSE(unlocks.IsStageUnlocked(3003));
  EXPECT_EQ(unlocks.GetUnlockedStages(), (Ids{2001, 2002, 3003}));
  EXPECT_EQ(unlocks.GetUnlockedStages(EStageType::Elite), (Ids{2001, 3001}));
  EXPECT_EQ(unlocks.GetStageUnlockDataForSave_Separated(), std::make_pair(Ids{2002, 3003}, Ids{2001}));

  unlocks.LoadStageUnlockData(Ids{2001, 2003, 3001, 3002, 4001, 9999});
  EXPECT_EQ(unlocks.GetStageUnlockDataForSave_Separated(), std::make_pair(Ids{2003}, Ids{3002}));
  unlocks.LoadStageUnlockData(Ids{});  // the reset to defaults
  EXPECT_EQ(unlocks.GetUnlockedStages(), Ids{2001});
  EXPECT_TRUE(unlocks.IsStageUnlocked(3001));
}

class StageStore : public BalanceDataManager {
 public:
  std::optional<std::string> LoadBalanceData(std::string_view tableName) override {
    if (tableName != "StageData") return std::nullopt;
    return R"({"datas":[{"stageID":2001,"waveIDs":[1]},{"stageID":2002,"waveIDs":[1]}]})";
  }
};

TEST_F(StageUnlockTest, InitialisationWaitsForTheStageTableThenListensForClears) {
  auto service = AddService<StageUnlockManager>();
  engine::Task<> init = service->InitializeAsync();
  RunFrames(3);
  EXPECT_FALSE(init.IsCompleted());  // no stage manager yet

  StageStore store;
  engine::AssetDatabase empty{std::filesystem::temp_directory_path() / "vordan-no-assets"};
  auto* stages = AddManager<StageManager>("StageManager");
  stages->SetTableSources(&store, &empty);
  Await(stages->GetStageDataAsync(2001));
  Await(init);
  EXPECT_TRUE(service->IsValidStageID(2002));
  EXPECT_FALSE(service->IsValidStageID(2003));

  StageCompletedMessage message;
  message.StageData = stages->LoadStageData(2001);
  broker.PublishSafe(message);
  EXPECT_TRUE(service->IsStageUnlocked(2002));
  service->Cleanup();
  message.StageData = stages->LoadStageData(2002);
  broker.PublishSafe(message);  // no longer listening
  EXPECT_EQ(service->GetStageUnlockDataForSave(), Ids{2002});
}

}  // namespace
}  // namespace game
