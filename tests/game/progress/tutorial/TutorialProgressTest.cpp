// The tutorial's progress model, its lobby-arrival table, block 1, its saves and the skip switch,
// on the manual clock without screens (a missing UI manager makes every screen step a no-op).

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/data/stage/StageDataSO.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/progress/ProgressFixture.h"

namespace {

using game::ETutorialStep;
using game::TutorialSaveDataType;

// A save store that takes records (its data counts as loaded) and can refuse the save of all.
class TutorialTestStore : public game::SaveDataManager {
 public:
  // Sets the two load flags of the base store by hand, so a test can hand it records without
  // running a load first.
  void Ready() {
    _dataInitialized = true;
    _isDataLoaded = true;
  }
  // Looks at the cache entry alone, so it shows what a save has put there. The result is null
  // while no tutorial record is cached, which is why tests assert on it before they read through
  // it.
  std::shared_ptr<TutorialSaveDataType> Cached() {
    auto found = _cachedData.find(game::ESaveDataType::Tutorial);
    return found == _cachedData.end() ? nullptr : found->second.As<TutorialSaveDataType>();
  }
};

// The scene changes of block 1 are counted instead of made.
class TestTutorialManager : public game::TutorialManager {
 public:
  // Counts both the first start's load and the restart's load, so a start followed by one restart
  // gives 2.
  int32_t stageLoads = 0;
  int32_t lobbyLoads = 0;
  int32_t wipes = 0;
  bool scenes = true;
  // Affects the restart's stage load only; the first start's load still succeeds.
  bool failRestartStage = false;
  using TutorialManager::_previousTimeScale;

 protected:
  engine::Task<> LoadTutorialStageAsync() override {
    ++stageLoads;
    return engine::CompletedTask();
  }
  engine::Task<> LoadLobbyForRestartAsync() override {
    ++lobbyLoads;
    return engine::CompletedTask();
  }
  // The co_return makes this a coroutine, so the throw ends up in the returned task and surfaces
  // at GetResult. Without it the exception would leave the call directly. The count goes up before
  // the throw, so a refused load is counted too.
  engine::Task<> LoadRestartStageAsync() override {
    ++stageLoads;
    if (failRestartStage) throw std::runtime_error("stage load refused");
    co_return;
  }
  bool CanChangeScenes() const override { return scenes; }
  // Counts the wipe and still performs the real one, because block 1's test checks which
  // preference keys survive it.
  void WipeLocalStore() override {
    ++wipes;
    TutorialManager::WipeLocalStore();
  }
};

// Builds a new object for each call. Loading can write rebuilt blocks back into the record it is
// given, so a record shared between cases would carry one case's result into the next.
std::shared_ptr<TutorialSaveDataType> Record(int32_t step, int32_t block = 0, std::vector<int32_t> completed = {},
                                             bool isCompleted = false) {
  auto record = std::make_shared<TutorialSaveDataType>();
  record->currentStep = step;
  record->currentBlock = block;
  record->completedBlocks = std::move(completed);
  record->isCompleted = isCompleted;
  return record;
}

game::InGameStartRequestedMessage GameStarted(int32_t stageID) {
  game::InGameStartRequestedMessage message;
  message.StageData = std::make_shared<game::StageDataSO>();
  message.StageData->stageID = stageID;
  return message;
}

class TutorialProgressTest : public test_progress::ProgressTest {
 protected:
  // The base fixture goes first, since the owner list and the locator used here come from it. The
  // skip switch is static and outlives a manager, so it is cleared before the new one is built. No
  // save store is registered here: a test that needs one calls Store().
  void SetUp() override {
    ProgressTest::SetUp();
    game::TutorialManager::SetSkipRequested(false);
    tutorial = std::make_shared<TestTutorialManager>();
    owned.push_back(tutorial);
    locator.Put<game::TutorialManager>(tutorial.get());
  }
  // The manager is cleaned up while the base fixture still stands. The skip switch and the time
  // scale are process-wide, and both are put back so that a test which changed them cannot alter
  // the next one.
  void TearDown() override {
    tutorial->Cleanup();
    game::TutorialManager::SetSkipRequested(false);
    engine::Time::SetTimeScale(1.0f);
    ProgressTest::TearDown();
  }
  // Creates the store on the first call and returns the same one afterwards. It is registered
  // under its base type, the type the game code knows. The store pointer stays null until this has
  // run, so tests call Store() before they use store-> directly.
  TutorialTestStore& Store() {
    if (store == nullptr) {
      store = &Give<TutorialTestStore>();
      locator.Put<game::SaveDataManager>(store);
      store->Ready();
    }
    return *store;
  }
  // Needed before a test drives the manager through broker messages; tests that call its methods
  // directly leave it out. A failed assertion here returns from this helper only, not from the
  // test.
  void Subscribe() {
    engine::Task<> init = tutorial->InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 30));
  }
  // Lets the lobby-arrival start decide (500 ms, the popup wait) and its block start run.
  void ArriveInLobby() {
    broker.PublishSafe(game::LobbyInitializationCompletedMessage::Instance());
    RunFrames(150);
  }

  std::shared_ptr<TestTutorialManager> tutorial;
  TutorialTestStore* store = nullptr;
};

// Each case gives only a step, with block 0 and no completed blocks, so the block has to be
// derived. Step 250 becomes block 2 with block 1 completed. The mapping does not simply rise with
// the step: 400 gives block 4, while the higher 500 gives block 3.
TEST_F(TutorialProgressTest, ARecordWithoutBlocksIsRebuiltFromItsStepAndSavedQuietly) {
  struct Case {
    int32_t step;
    int32_t block;
    std::vector<int32_t> completed;
  };
  const Case cases[] = {
      {50, 0, {}},           {150, 1, {}},           {250, 2, {1}},          {300, 3, {1, 2}},
      {500, 3, {1, 2}},      {400, 4, {1, 2, 3}},    {999, 4, {1, 2, 3, 4}},
  };
  Store();
  for (const Case& c : cases) {
    // The record is kept in a variable because the rebuild is written into the loaded object
    // itself, as well as into the manager.
    auto record = Record(c.step);
    tutorial->LoadFromSaveData(record);
    EXPECT_EQ(tutorial->GetCurrentBlock(), c.block) << c.step;
    EXPECT_EQ(record->currentBlock, c.block) << c.step;
    EXPECT_EQ(record->completedBlocks, c.completed) << c.step;
    // The save is not finished when the load returns, so frames run before the cache is read.
    // Comparing the step per case also catches an entry left over from the case before.
    RunFrames(2);
    ASSERT_NE(store->Cached(), nullptr) << c.step;
    EXPECT_EQ(store->Cached()->currentStep, c.step) << "a quiet save follows every rebuild";
  }
  // A fresh record rebuilds nothing; a record with a block is never rebuilt.
  tutorial->LoadFromSaveData(Record(0));
  EXPECT_EQ(tutorial->GetCurrentBlock(), 0);
  EXPECT_TRUE(tutorial->IsTutorialActive());
  tutorial->LoadFromSaveData(Record(300, 2));
  EXPECT_EQ(tutorial->GetCurrentBlock(), 2);
  // Step 300 alone would have rebuilt to block 3 with blocks 1 and 2 completed. The record's own
  // block 2 and empty list win.
  EXPECT_FALSE(tutorial->IsBlockCompleted(1));
  // Finished with another step: inactive, yet not completed.
  tutorial->LoadFromSaveData(Record(500, 5, {1, 2, 3, 4}, true));
  EXPECT_FALSE(tutorial->IsTutorialActive());
  // The record's completed flag is set, but its step is 500 and not 999, and IsCompleted needs
  // more than the flag.
  EXPECT_FALSE(tutorial->IsCompleted());
  tutorial->LoadFromSaveData(Record(999, 5, {2, 1, 5}, true));
  EXPECT_TRUE(tutorial->IsCompleted());
  // The steps follow the order of the completed list: block 2 gives 299, then block 1 gives 199.
  // Block 5 adds no step.
  EXPECT_EQ(tutorial->GetCompletedStepsForSave(), (std::vector<int32_t>{299, 199}));
}

// The step form alone would bring a full save made at step 500 back as block 3 for good, and the
// refinement guide again.
TEST_F(TutorialProgressTest, TheGatheredFormAtStep500ComesBackAsItWas) {
  auto record = Record(500, 5, {1, 2, 3, 4});
  record->epicRefinementTutorialShown = true;
  tutorial->LoadFromSaveData(record);
  std::shared_ptr<TutorialSaveDataType> gathered = tutorial->BuildGatheredSaveData();
  EXPECT_EQ(gathered->currentStep, 500);
  // Blocks 1 to 3 map to the last step of their hundred, 199, 299 and 399, but block 4 maps to
  // 400.
  EXPECT_EQ(gathered->completedSteps, (std::vector<int32_t>{199, 299, 399, 400}));

  // A second manager takes the gathered record, so nothing held in the first one can make the
  // checks pass.
  game::TutorialManager again;
  again.LoadFromSaveData(gathered);
  EXPECT_EQ(again.GetCurrentBlock(), 5);
  EXPECT_EQ(again.GetCurrentStep(), ETutorialStep::DungeonGuide);
  EXPECT_TRUE(again.IsBlockCompleted(4));
  EXPECT_TRUE(again.IsEpicRefinementTutorialShown());
  EXPECT_FALSE(again.TriggerEpicEquipmentRefinementTutorial(game::EquipmentType::Armor));
  // The refused trigger above asked for Armor. The type still reads Helmet, so a refusal does not
  // store the type it was given.
  EXPECT_EQ(again.GetLastEquippedEpicEquipmentType(), game::EquipmentType::Helmet);
}

// The rows come in pairs around each condition. Block 3 needs level 3, so level 2 stays at its
// start step. The dungeon guide needs both its unlock and level 15: level 20 without the unlock
// does nothing, nor does level 14 with it. The patrol guide waits for its own unlock.
TEST_F(TutorialProgressTest, TheLobbyArrivalStartsTheRowThatMatches) {
  auto& player = Give<game::PlayerDataManager>();
  auto& unlocks = Give<game::ContentUnlockManager>();
  struct Case {
    const char* name;
    std::shared_ptr<TutorialSaveDataType> record;
    int32_t level;
    std::vector<int32_t> unlocked;
    int32_t block;
    ETutorialStep step;
  };
  const int32_t dungeon = static_cast<int32_t>(game::EContentType::Feature_Dungeon);
  const int32_t patrol = static_cast<int32_t>(game::EContentType::Feature_Patrol);
  const Case cases[] = {
      {"block 2 due", Record(200, 2, {1}), 1, {}, 2, ETutorialStep::Block2_InProgress},
      {"block 2 broken off", Record(201, 2, {1}), 1, {}, 2, ETutorialStep::Block2_InProgress},
      {"block 3 at level 2", Record(300, 3, {1, 2}), 2, {}, 3, ETutorialStep::Block3_Start},
      {"block 3 at level 3", Record(300, 3, {1, 2}), 3, {}, 3, ETutorialStep::Block3_InProgress},
      {"dungeon locked", Record(500, 5, {1, 2, 3, 4}), 20, {}, 5, ETutorialStep::DungeonGuide},
      {"dungeon at level 14", Record(500, 5, {1, 2, 3, 4}), 14, {dungeon}, 5, ETutorialStep::DungeonGuide},
      {"dungeon at level 15", Record(500, 5, {1, 2, 3, 4}), 15, {dungeon}, 5, ETutorialStep::Completed},
      {"patrol locked", Record(400, 4, {1, 2, 3}), 20, {}, 4, ETutorialStep::PatrolGuide},
      // No patrol to top up: the guide runs all the same and hands over to the dungeon guide.
      {"patrol open", Record(400, 4, {1, 2, 3}), 20, {patrol}, 5, ETutorialStep::DungeonGuide},
  };
  Subscribe();
  for (const Case& c : cases) {
    // Level and unlocks are set for every row before the arrival message, because the arrival
    // decides by them. One manager serves all rows, so each row also loads its own record over the
    // state the previous one left.
    player.SetCurrentLevel(c.level);
    unlocks.LoadUnlockData(c.unlocked);
    tutorial->LoadFromSaveData(c.record);
    ArriveInLobby();
    EXPECT_EQ(tutorial->GetCurrentBlock(), c.block) << c.name;
    EXPECT_EQ(tutorial->GetCurrentStep(), c.step) << c.name;
  }
  // After both guides every block is completed and the tutorial is over.
  EXPECT_EQ(tutorial->ProgressData().completedBlocks, (std::vector<int32_t>{1, 2, 3, 4}));
  // Continues from the state the last row left, block 5 at the dungeon guide with four blocks
  // completed. A row added after "patrol open" would change what this part starts from.
  tutorial->CompleteDungeonTutorial();
  EXPECT_EQ(tutorial->ProgressData().completedBlocks, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(tutorial->IsCompleted());
  EXPECT_FALSE(tutorial->IsTutorialActive());
}

TEST_F(TutorialProgressTest, BlockOneStopsTimeForItsTextsAndCompletesOnTheSavedRewards) {
  Store();
  Subscribe();
  // Two keys are planted before the start to tell a selective wipe from a full one: the first must
  // go and the second must stay.
  engine::Prefs::Default().SetString("SomeFlag", "1");
  engine::Prefs::Default().SetString("GameID", "guest-1");
  engine::Task<bool> start = tutorial->StartTutorialAsync();
  ASSERT_TRUE(Await(start));
  EXPECT_EQ(tutorial->stageLoads, 1);
  EXPECT_FALSE(engine::Prefs::Default().HasKey("SomeFlag")) << "the device's flags start from their defaults";
  EXPECT_EQ(engine::Prefs::Default().GetString("GameID"), "guest-1") << "the sign-in's own key stays";
  EXPECT_TRUE(store->IsSavingBlocked());
  EXPECT_EQ(tutorial->GetCurrentStep(), ETutorialStep::Block1_Start);

  // Another stage shows nothing; stage 2001 stops time for texts 1 and 2 (no text box here: the
  // sequence ends at once and time comes back).
  broker.PublishSafe(GameStarted(2002));
  RunFrames(2);
  EXPECT_EQ(tutorial->GetCurrentStep(), ETutorialStep::Block1_Start);
  // Gives the scale a known value before the texts stop time, so the check for 1 below compares
  // against what they should hand back.
  engine::Time::SetTimeScale(1.0f);
  broker.PublishSafe(GameStarted(2001));
  RunFrames(5);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(tutorial->GetCurrentStep(), ETutorialStep::Block1_InProgress);
  EXPECT_FALSE(tutorial->IsBlock1TutorialOverlayActive());

  // Only the stage data of the start message is borrowed here, so that the cleared stage carries
  // the id 2001.
  game::StageCompletedMessage cleared;
  cleared.StageData = GameStarted(2001).StageData;
  // Sent ahead of the cleared message on purpose. Block 1 completes only when the rewards message
  // follows a cleared stage, so the same message is sent again after it.
  broker.PublishSafe(game::StageRewardsSavedMessage::Instance());
  EXPECT_EQ(tutorial->GetCurrentBlock(), 1) << "rewards saved without a cleared stage change nothing";
  broker.PublishSafe(cleared);
  // Saving is free again as soon as the stage is cleared, before the rewards message, so the save
  // that completes the block is not refused.
  EXPECT_FALSE(store->IsSavingBlocked());
  std::vector<int32_t> completedBlocks;
  tutorial->OnBlockCompleted.Add(this, [&](int32_t block) { completedBlocks.push_back(block); });
  broker.PublishSafe(game::StageRewardsSavedMessage::Instance());
  RunFrames(5);
  EXPECT_EQ(completedBlocks, (std::vector<int32_t>{1}));
  EXPECT_EQ(tutorial->GetCurrentBlock(), 2);
  EXPECT_EQ(tutorial->GetCurrentStep(), ETutorialStep::Block2_Start);
  ASSERT_NE(store->Cached(), nullptr);
  EXPECT_EQ(store->Cached()->completedBlocks, (std::vector<int32_t>{1}));
}

// The literal flow leaves saving blocked for the session and block 1 never comes back.
TEST_F(TutorialProgressTest, ALostFirstBattleUnblocksSavingAndRestartsFromTheLobby) {
  Store();
  Subscribe();
  engine::Task<bool> start = tutorial->StartTutorialAsync();
  ASSERT_TRUE(Await(start));
  broker.PublishSafe(GameStarted(2001));
  RunFrames(3);
  broker.PublishSafe(game::GameOverEventData{});
  EXPECT_FALSE(store->IsSavingBlocked());
  ArriveInLobby();
  RunFrames(70);  // the restart's 1000 ms
  EXPECT_EQ(tutorial->stageLoads, 2);
  // The single wipe comes from the first start; the restart adds a stage load but no wipe.
  EXPECT_EQ(tutorial->wipes, 1) << "the restart keeps the store";
  EXPECT_EQ(tutorial->GetCurrentStep(), ETutorialStep::Block1_Start);
  // Unlike the first start, which leaves saving blocked, the replay runs with saving open.
  EXPECT_FALSE(store->IsSavingBlocked());

  // Without a scene manager the replay resets the block and ends at once, with nothing logged.
  tutorial->scenes = false;
  engine::Task<> alone = tutorial->RestartBlock1Async();
  // Checked without running a frame, so the call has to finish before it returns.
  EXPECT_TRUE(alone.IsCompleted());
  EXPECT_EQ(tutorial->lobbyLoads, 1);
  EXPECT_EQ(tutorial->stageLoads, 2);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "SceneManager를 찾을 수 없어"));
  // A stage load that fails ends the replay with its failure, not logged as the start's is.
  tutorial->scenes = true;
  tutorial->failRestartStage = true;
  engine::Task<> failing = tutorial->RestartBlock1Async();
  ASSERT_TRUE(RunUntil([&] { return failing.IsCompleted(); }, 120));
  // The failure is kept in the task and thrown again here, so whoever awaits the replay has to
  // handle it.
  EXPECT_THROW(failing.GetResult(), std::runtime_error);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "LoadGameSceneAsync 실패"));
}

// The literal start leaves a begun first battle on the faded title.
TEST_F(TutorialProgressTest, ABegunFirstBattleResumesFromTheTitle) {
  Store();
  // The record stands inside block 1, past its start. Starting again loads the stage and sets the
  // step back to the block's start, without the wipe that a new start makes.
  tutorial->LoadFromSaveData(Record(101, 1));
  engine::Task<bool> start = tutorial->StartTutorialAsync();
  EXPECT_TRUE(Await(start)) << "a scene change follows";
  EXPECT_EQ(tutorial->stageLoads, 1);
  EXPECT_EQ(tutorial->wipes, 0);
  EXPECT_EQ(tutorial->GetCurrentStep(), ETutorialStep::Block1_Start);
  // Block 2 or 3 current: the lobby takes over.
  tutorial->LoadFromSaveData(Record(200, 2, {1}));
  engine::Task<bool> later = tutorial->StartTutorialAsync();
  // False tells the caller that no scene change follows from this start.
  EXPECT_FALSE(Await(later));
}

TEST_F(TutorialProgressTest, BlockTwoRollsBackAfterThreeRefusedSaves) {
  Store();
  tutorial->LoadFromSaveData(Record(201, 2, {1}));
  store->BlockSaving();  // the save of everything is refused while saving is blocked
  engine::Task<> complete = tutorial->CompleteBlock2WithRetryAsync();
  // Stops a little short of the 1000 ms wait, so the task must still be pending. A longer run here
  // would reach the second attempt.
  RunFrames(55);
  EXPECT_FALSE(complete.IsCompleted()) << "waits 1000 ms after the first failure";
  ASSERT_TRUE(RunUntil([&] { return complete.IsCompleted(); }, 200));
  EXPECT_TRUE(complete.IsFaulted());
  // The rollback covers the block, the step, the completed list and the tutorial stage together.
  // Without any one of them the retry below would start from a half-completed block.
  EXPECT_EQ(tutorial->GetCurrentBlock(), 2);
  EXPECT_EQ(tutorial->GetCurrentStep(), ETutorialStep::Block2_InProgress);
  EXPECT_EQ(tutorial->ProgressData().completedBlocks, (std::vector<int32_t>{1}));
  EXPECT_EQ(tutorial->GetCurrentStageForTutorial(), 2001);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "블록 2 완료 데이터 저장 최종 실패 - 상태 롤백"));

  store->UnblockSaving();
  engine::Task<> again = tutorial->CompleteBlock2WithRetryAsync();
  // Thirty frames are shorter than one retry wait, so the first attempt has to succeed once saving
  // is open.
  ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }, 30));
  EXPECT_TRUE(again.IsSucceeded());
  EXPECT_EQ(tutorial->GetCurrentBlock(), 3);
  EXPECT_EQ(tutorial->GetCurrentStageForTutorial(), 2002);
}

// Where block 2 faults and rolls back, block 3 returns false, moves on to the patrol guide and
// keeps a pending flag until a later save goes through.
TEST_F(TutorialProgressTest, BlockThreeKeepsItsProgressAndSavesInTheBackground) {
  Store();
  tutorial->LoadFromSaveData(Record(301, 3, {1, 2}));
  store->BlockSaving();
  engine::Task<bool> complete = tutorial->CompleteBlock3WithRetryAsync();
  ASSERT_TRUE(RunUntil([&] { return complete.IsCompleted(); }, 250));
  EXPECT_FALSE(complete.GetResult());
  EXPECT_EQ(tutorial->GetCurrentStep(), ETutorialStep::PatrolGuide);
  EXPECT_TRUE(tutorial->IsBlockCompleted(3));
  EXPECT_TRUE(tutorial->IsBlock3CompletionSavePending());
  // Without a server manager the loop tries every 3 s; it has not spun meanwhile.
  ClearLogs();
  // 200 frames are a little over 3 s, room for two attempts at most. A loop without its wait would
  // log far more errors.
  RunFrames(200);
  EXPECT_LE(CountLogs(engine::LogLevel::Error), 2u);
  store->UnblockSaving();
  // 300 frames outlast one 3 s interval, so the next attempt falls inside them and clears the
  // flag.
  ASSERT_TRUE(RunUntil([&] { return !tutorial->IsBlock3CompletionSavePending(); }, 300));
}

TEST_F(TutorialProgressTest, SavingIsBlockedInsideEachBlockAndFreeBetween) {
  Store();
  Subscribe();
  auto& player = Give<game::PlayerDataManager>();
  // Level 3 is what lets the later lobby arrival start block 3; at level 2 it would stay at its
  // start step and saving would remain free.
  player.SetCurrentLevel(3);
  tutorial->LoadFromSaveData(Record(200, 2, {1}));
  ArriveInLobby();
  EXPECT_TRUE(store->IsSavingBlocked()) << "block 2 runs";
  engine::Task<> restart = tutorial->RestartBlock2Async();
  // No frame has run since the call, so saving is freed before the restart's first wait. Once the
  // restart has completed, block 2 runs again and saving is blocked once more.
  EXPECT_FALSE(store->IsSavingBlocked()) << "the restart frees saving first";
  ASSERT_TRUE(RunUntil([&] { return restart.IsCompleted(); }, 60));
  EXPECT_TRUE(store->IsSavingBlocked());
  tutorial->LoadFromSaveData(Record(300, 3, {1, 2}));
  // Clears the block that block 2's run left behind, so the check after the arrival can only pass
  // through block 3's own start.
  store->UnblockSaving();
  ArriveInLobby();
  EXPECT_TRUE(store->IsSavingBlocked()) << "block 3 runs";
  tutorial->CompleteTutorial();
  EXPECT_FALSE(store->IsSavingBlocked());
}

// The switch is set before the managers load, because loading is where it takes effect. A record
// at step 0 is rewritten as finished, with step 999 and all five blocks. A record inside block 2
// is left unfinished, and only the manager turns inactive.
TEST_F(TutorialProgressTest, SkippingTheTutorialFinishesANewAccountAndLeavesOneMidway) {
  game::TutorialManager::SetSkipRequested(true);
  Store();
  // The test uses managers of its own and leaves the fixture's aside, so each of the two accounts
  // starts from a clean state.
  game::TutorialManager fresh;
  auto record = Record(0);
  fresh.LoadFromSaveData(record);
  EXPECT_TRUE(record->isCompleted);
  EXPECT_EQ(record->currentStep, 999);
  EXPECT_EQ(record->completedBlocks, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(fresh.IsCompleted());
  EXPECT_FALSE(fresh.IsTutorialActive());
  RunFrames(2);
  ASSERT_NE(store->Cached(), nullptr);
  EXPECT_TRUE(store->Cached()->isCompleted) << "stored so";

  game::TutorialManager midway;
  auto inBlock2 = Record(201, 2, {1});
  midway.LoadFromSaveData(inBlock2);
  EXPECT_FALSE(inBlock2->isCompleted) << "kept for a run with the tutorial";
  EXPECT_FALSE(midway.IsTutorialActive());
  engine::Task<bool> start = midway.StartTutorialAsync();
  EXPECT_FALSE(Await(start));
}

}  // namespace
