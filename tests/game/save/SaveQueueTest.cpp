// The save queue, the batches of the auto-save flow, the immediate saves, deletion and the
// store's fixes to lost and overwritten saves, on the manual clock.

#include "engine/platform/Application.h"
#include "game/save/SaveQueueFixture.h"

namespace test_save {
namespace {

using game::PlayerSaveDataType;

TEST_F(SaveQueueTest, SavesBeforeInitialisationAreRefused) {
  EXPECT_FALSE(Await(store->SaveDataAsync(ESaveDataType::Player, Player(2))));
  EXPECT_FALSE(Await(store->SaveDataImmediateAsync(ESaveDataType::Player, Player(2))));
  EXPECT_FALSE(store->CachedRecord(ESaveDataType::Player));
  EXPECT_TRUE(store->QueuedRecords().empty());
  EXPECT_FALSE(Await(store->DeleteDataAsync(ESaveDataType::Player)));
}

TEST_F(SaveQueueTest, OnePassSendsTheLatestObjectOfEachTypeAsItIsAtTheSend) {
  server->StartSession();
  GiveExistingAccount();
  Initialize();
  ASSERT_TRUE(store->IsDataLoaded());
  auto first = Player(2);
  auto second = Player(3);
  EXPECT_TRUE(Await(store->SaveDataAsync(ESaveDataType::Player, first)));
  EXPECT_TRUE(Await(store->SaveDataAsync(ESaveDataType::Player, second)));
  EXPECT_TRUE(Await(store->SaveDataAsync(ESaveDataType::Units, std::make_shared<game::UnitsSaveDataType>())));
  second->level = 9;  // the owner changes its object before the pass
  EXPECT_EQ(store->CachedRecord(ESaveDataType::Player).As<PlayerSaveDataType>(), second);

  RunFor(0.9f);
  EXPECT_TRUE(server->batches.empty());  // a pass waits 1 s of unscaled time
  RunFor(0.2f);
  ASSERT_EQ(server->batches.size(), 1u);
  EXPECT_EQ(server->batches[0].size(), 2u);
  EXPECT_EQ(LevelIn(server->batches[0].at("player")), 9);
  EXPECT_TRUE(server->batches[0].count("units"));
  EXPECT_TRUE(store->QueuedRecords().empty());

  RunFor(3.0f);  // passes over an empty queue make no call and send no event
  EXPECT_EQ(server->batches.size(), 1u);
  EXPECT_TRUE(events.empty());
}

// A battle as the save flow sees it: an owner queues its record at every hit (here every frame)
// while its value moves only now and then; each pass, about one a second, sends the record once,
// as it is at the send, whether or not its text changed since the pass before.
TEST_F(SaveQueueTest, ABattleSendsItsQueuedRecordWithEveryPass) {
  server->StartSession();
  GiveExistingAccount();
  Initialize();
  auto progress = Player(1);
  constexpr int32_t BATTLE_SECONDS = 30, SECONDS_PER_CHANGE = 10;
  for (int32_t frame = 0; frame < BATTLE_SECONDS * 60; ++frame) {
    if (frame % (SECONDS_PER_CHANGE * 60) == 0) ++progress->level;
    store->SaveDataAsync(ESaveDataType::Player, progress).Forget();
    RunFrames(1);
  }
  RunFor(1.5f);
  // A pass starts a second and a frame after the last one ended.
  EXPECT_GE(server->batches.size(), static_cast<size_t>(BATTLE_SECONDS - 2));
  EXPECT_LE(server->batches.size(), static_cast<size_t>(BATTLE_SECONDS + 1));
  int32_t level = 0;
  for (const auto& batch : server->batches) {
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_GE(LevelIn(batch.at("player")), level);
    level = LevelIn(batch.at("player"));
  }
  EXPECT_EQ(level, progress->level);

  // The same record queued again unchanged, after the server took it, goes with the next pass.
  const size_t before = server->batches.size();
  store->SaveDataAsync(ESaveDataType::Player, progress).Forget();
  RunFor(1.2f);
  ASSERT_EQ(server->batches.size(), before + 1);
  EXPECT_EQ(LevelIn(server->batches.back().at("player")), progress->level);
}

TEST_F(SaveQueueTest, BlockedSavingQueuesButOnlyAnExplicitFlushSends) {
  server->StartSession();
  GiveExistingAccount();
  Initialize();
  store->BlockSaving();
  EXPECT_TRUE(Await(store->SaveDataAsync(ESaveDataType::Player, Player(4))));
  RunFor(3.0f);
  EXPECT_TRUE(server->batches.empty());
  EXPECT_FALSE(Await(store->SaveDataImmediateAsync(ESaveDataType::Player, Player(5))));
  EXPECT_TRUE(server->singles.empty());
  EXPECT_TRUE(events.empty());
  engine::Task<> flush = store->SaveImmediateAsync();
  ASSERT_TRUE(RunUntil([&] { return flush.IsCompleted(); }));
  ASSERT_EQ(server->batches.size(), 1u);
  EXPECT_EQ(LevelIn(server->batches[0].at("player")), 4);
}

TEST_F(SaveQueueTest, AFailedBatchIsQueuedAgainUnlessANewerRecordOfItsTypeCameMeanwhile) {
  struct Case {
    const char* name;
    ReplyKind reply;
    bool withServer;
    std::string error;
  };
  const Case cases[] = {
      {"server error", ReplyKind::Error, true, "server refused"},
      {"no reply", ReplyKind::None, true, "응답 없음"},
      {"no server manager", ReplyKind::Ok, false, "ServerManager 없음"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store = std::make_shared<game::SaveDataManager>();
    store->UseServerManager(server);
    server->StartSession();
    GiveExistingAccount();
    events.clear();
    server->batches.clear();
    Initialize();
    auto oldPlayer = Player(2);
    auto units = std::make_shared<game::UnitsSaveDataType>();
    Await(store->SaveDataAsync(ESaveDataType::Player, oldPlayer));
    Await(store->SaveDataAsync(ESaveDataType::Units, units));
    server->script = {ReplyKind::Hold};
    if (!c.withServer) store->UseServerManager(nullptr);
    engine::Task<> flush = store->SaveImmediateAsync();
    auto newPlayer = Player(3);
    Await(store->SaveDataAsync(ESaveDataType::Player, newPlayer));  // queued while the batch is out
    if (c.withServer) {
      ASSERT_EQ(server->batches.size(), 1u);
      if (c.reply == ReplyKind::Error) server->held.TrySetResult(ServerObjectResponse::MakeError("server refused"));
      if (c.reply == ReplyKind::None) server->held.TrySetResult(std::nullopt);
    }
    ASSERT_TRUE(RunUntil([&] { return flush.IsCompleted(); }));
    auto queued = store->QueuedRecords();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[ESaveDataType::Player].As<PlayerSaveDataType>(), newPlayer);
    EXPECT_EQ(queued[ESaveDataType::Units].As<game::UnitsSaveDataType>(), units);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("error:Save_Batch:", 0), 0u) << events[0];
    EXPECT_NE(events[0].find(c.error), std::string::npos) << events[0];
    store->UseServerManager(server);
    store->Cleanup();
  }
}

TEST_F(SaveQueueTest, AFlushWhileABatchRunsWaitsForItOrGivesUpAfterThirtySecondsOfGameTime) {
  server->StartSession();
  GiveExistingAccount();
  Initialize();
  store->BlockSaving();  // keep the flow out of the way
  Await(store->SaveDataAsync(ESaveDataType::Player, Player(2)));
  server->script = {ReplyKind::Hold};
  engine::Task<> first = store->SaveImmediateAsync();
  Await(store->SaveDataAsync(ESaveDataType::Units, std::make_shared<game::UnitsSaveDataType>()));
  engine::Task<> second = store->SaveImmediateAsync();
  RunFor(29.0f);
  EXPECT_FALSE(second.IsCompleted());
  server->held.TrySetResult(ServerObjectResponse{});
  ASSERT_TRUE(RunUntil([&] { return second.IsCompleted(); }));
  ASSERT_EQ(server->batches.size(), 2u);
  EXPECT_TRUE(server->batches[1].count("units"));

  Await(store->SaveDataAsync(ESaveDataType::Hero, std::make_shared<game::HeroSaveDataType>()));
  server->script = {ReplyKind::Hold};
  engine::Task<> third = store->SaveImmediateAsync();
  Await(store->SaveDataAsync(ESaveDataType::Rewards, std::make_shared<game::RewardsSaveDataType>()));
  engine::Task<> fourth = store->SaveImmediateAsync();
  RunFor(30.5f);
  EXPECT_TRUE(fourth.IsCompleted());
  EXPECT_EQ(server->batches.size(), 3u);  // gave up without sending
  EXPECT_EQ(store->QueuedRecords().count(ESaveDataType::Rewards), 1u);
  server->held.TrySetResult(ServerObjectResponse{});
  ASSERT_TRUE(RunUntil([&] { return third.IsCompleted(); }));
}

TEST_F(SaveQueueTest, PassesWaitForTheLoginInsideTheBatch) {
  server->StartSession();
  GiveExistingAccount();
  Initialize();
  server->SetLoggedIn(false);
  Await(store->SaveDataAsync(ESaveDataType::Player, Player(2)));
  RunFor(5.0f);
  EXPECT_TRUE(server->batches.empty());
  server->SetLoggedIn(true);
  RunFor(1.1f);
  EXPECT_EQ(server->batches.size(), 1u);
}

TEST_F(SaveQueueTest, ImmediateSaveSendsEventsAndUpdatesTheCache) {
  server->StartSession();
  GiveExistingAccount();
  Initialize();
  auto player = Player(7);
  EXPECT_TRUE(Await(store->SaveDataImmediateAsync(ESaveDataType::Player, player)));
  ASSERT_EQ(server->singles.size(), 1u);
  EXPECT_EQ(server->singles[0].first, "player");
  EXPECT_EQ(LevelIn(server->singles[0].second), 7);
  EXPECT_EQ(store->CachedRecord(ESaveDataType::Player).As<PlayerSaveDataType>(), player);
  EXPECT_EQ(events, (std::vector<std::string>{"started:Save_Player", "completed:Save_Player"}));

  events.clear();
  server->script = {ReplyKind::Error};
  EXPECT_FALSE(Await(store->SaveDataImmediateAsync(ESaveDataType::Player, Player(8))));
  EXPECT_EQ(store->CachedRecord(ESaveDataType::Player).As<PlayerSaveDataType>(), player);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].rfind("error:Save_Player:데이터 저장 실패 (Player): ", 0), 0u) << events[1];
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[SaveDataManager] 일반 클라우드 저장 실패: player, server refused"));
}

// Fix: an older queued record no longer overwrites a newer immediate save of its type.
TEST_F(SaveQueueTest, ASuccessfulImmediateSaveDropsTheOlderQueuedRecordOfItsType) {
  server->StartSession();
  GiveExistingAccount();
  Initialize();
  store->BlockSaving();
  Await(store->SaveDataAsync(ESaveDataType::Player, Player(2)));
  Await(store->SaveDataAsync(ESaveDataType::Units, std::make_shared<game::UnitsSaveDataType>()));
  store->UnblockSaving();
  EXPECT_TRUE(Await(store->SaveDataImmediateAsync(ESaveDataType::Player, Player(3)), 5));
  RunFor(1.5f);
  ASSERT_EQ(server->batches.size(), 1u);
  EXPECT_EQ(server->batches[0].count("player"), 0u);  // the old level 2 never follows level 3
  EXPECT_EQ(server->batches[0].count("units"), 1u);

  // An older record inside a batch that then fails is not queued again either.
  store->BlockSaving();
  Await(store->SaveDataAsync(ESaveDataType::Player, Player(4)));
  server->script = {ReplyKind::Hold, ReplyKind::Ok};
  engine::Task<> flush = store->SaveImmediateAsync();
  store->UnblockSaving();
  engine::Task<bool> immediate = store->SaveDataImmediateAsync(ESaveDataType::Player, Player(5));
  ASSERT_TRUE(RunUntil([&] { return immediate.IsCompleted(); }));
  EXPECT_TRUE(immediate.GetResult());
  server->held.TrySetResult(std::nullopt);
  ASSERT_TRUE(RunUntil([&] { return flush.IsCompleted(); }));
  EXPECT_TRUE(store->QueuedRecords().empty());
}

// Fix: what is still queued at Cleanup is sent as one last batch.
TEST_F(SaveQueueTest, CleanupSendsTheQueueAsALastBatchAndEndsTheFlow) {
  server->StartSession();
  GiveExistingAccount();
  Initialize();
  Await(store->SaveDataAsync(ESaveDataType::Player, Player(6)));
  RunFor(0.5f);
  store->Cleanup();
  ASSERT_EQ(server->batches.size(), 1u);
  EXPECT_EQ(LevelIn(server->batches[0].at("player")), 6);
  RunFor(3.0f);
  EXPECT_EQ(server->batches.size(), 1u);
}

// Fix: a pause sends the queue at once.
TEST_F(SaveQueueTest, APauseSendsTheQueue) {
  server->StartSession();
  GiveExistingAccount();
  Initialize();
  Await(store->SaveDataAsync(ESaveDataType::Player, Player(6)));
  engine::Application::QueuePause(true);
  RunFrames(2);
  EXPECT_EQ(server->batches.size(), 1u);
  engine::Application::QueuePause(false);
  RunFrames(1);
}

// Fix: the new account's defaults are sent again after a failed send.
TEST_F(SaveQueueTest, NewAccountDefaultsAreRetriedUntilTheyReachTheServer) {
  server->StartSession(true, true);
  Initialize();
  ASSERT_TRUE(store->IsNewAccountPendingSave());
  server->script = {ReplyKind::Error};
  EXPECT_FALSE(Await(store->SaveNewAccountInitialDataAsync()));
  EXPECT_TRUE(store->IsNewAccountPendingSave());
  EXPECT_TRUE(Await(store->SaveNewAccountInitialDataAsync()));
  EXPECT_FALSE(store->IsNewAccountPendingSave());
  ASSERT_EQ(server->batches.size(), 2u);
  EXPECT_EQ(server->batches[1].size(), 11u);
  EXPECT_TRUE(Await(store->SaveNewAccountInitialDataAsync()));
  EXPECT_EQ(server->batches.size(), 2u);
}

// Fix: the reset writes every record it drops back as its defaults.
TEST_F(SaveQueueTest, ResetToDefaultsOverwritesEveryDroppedRecord) {
  server->StartSession();
  GiveExistingAccount(500);
  server->items.push_back({"chips", Json{{"equippedChips", Json::array({Json{{"slotIndex", 1}}})}}});
  server->items.push_back({"luckyRoll2", Json{{"seasonNumber", 3}}});
  Initialize();
  ASSERT_TRUE(store->CachedRecord(ESaveDataType::Chips));
  EXPECT_TRUE(Await(store->ResetToDefaultAsync()));
  ASSERT_EQ(server->batches.size(), 1u);
  const auto& batch = server->batches[0];
  EXPECT_EQ(batch.size(), 13u);
  EXPECT_EQ(Json::parse(batch.at("chips")), engine::json::ToJson(game::ChipSaveDataType{}));
  EXPECT_EQ(Json::parse(batch.at("luckyRoll2")), engine::json::ToJson(game::LuckyRollSaveData{}));
  EXPECT_EQ(Json::parse(batch.at("currency"))["gold"], 1000);
  EXPECT_TRUE(store->IsDataLoaded());
}

TEST_F(SaveQueueTest, DeleteAllEmptiesTheCacheTogetherAndHoldsTheFlow) {
  server->StartSession();
  GiveExistingAccount();
  Initialize();
  Await(store->SaveDataAsync(ESaveDataType::Player, Player(2)));
  engine::Task<bool> deletion = store->DeleteAllDataAsync();
  RunFor(0.1f);
  ASSERT_TRUE(deletion.IsCompleted());  // about 50 ms for every type together
  EXPECT_TRUE(deletion.GetResult());
  EXPECT_EQ(store->CachedCount(), 0u);
  EXPECT_FALSE(store->IsDataLoaded());
  RunFor(1.1f);  // the pass already past its load check still runs
  const size_t sent = server->batches.size();
  Await(store->SaveDataAsync(ESaveDataType::Units, std::make_shared<game::UnitsSaveDataType>()));
  RunFor(3.0f);
  EXPECT_EQ(server->batches.size(), sent);  // later passes wait for the next load
  EXPECT_EQ(store->QueuedRecords().size(), 1u);
}

}  // namespace
}  // namespace test_save
