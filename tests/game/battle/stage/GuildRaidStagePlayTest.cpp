// The guild-raid stage play: the boss before the first wave, the last wave repeating without end,
// no clear rule, and the result (with the damage submission) once per battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/stage/GuildRaidStagePlayService.h"
#include "game/battle/stage/StageServiceFixture.h"
#include "game/social/guild/core/GuildManager.h"

namespace game {
namespace {

using testing::RecordingContext;

class SubmissionGuildManager : public GuildManager {
 public:
  std::vector<int64_t> submitted;
  void SubmitRaidClear(int64_t damage) override { submitted.push_back(damage); }
};

// Notes the wave state the service mirrors as "<index>:<wave id>".
class WaveStateContext : public RecordingContext {
 public:
  std::vector<std::string> synced;
  void SyncCurrentWaveData(std::shared_ptr<WaveDataData> wave, int32_t index) override {
    synced.push_back(std::to_string(index) + ":" + std::to_string(wave ? wave->waveID : 0));
  }
};

class ProbedRaidService : public GuildRaidStagePlayService {
 public:
  SubmissionGuildManager* guild = nullptr;
  std::vector<GameResultData> results;
  void CompleteForTest() { OnStageCompleted(); }

 protected:
  GuildManager* FindGuildManager() const override { return guild; }
  void ShowResultScreen(GameResultData result) override { results.push_back(std::move(result)); }
};

class GuildRaidStagePlayTest : public testing::StageServiceTest<WaveStateContext> {
 protected:
  void SetUp() override {
    StageServiceTest::SetUp();
    enemies->countSpawnsAsAlive = true;
    for (int32_t id = 1; id <= 3; ++id) context.waves[id] = testing::Wave(id, {11000 + id}, {1}, {0.1f}, 0.0f);
    guild = std::make_shared<SubmissionGuildManager>();
    service = std::make_shared<ProbedRaidService>();
    service->guild = guild.get();
    service->Initialize(&context);
  }
  void TearDown() override {
    service->Cleanup();
    StageServiceTest::TearDown();
  }
  // Raid stage 8001 of waves 1, 2, 3 with the raid boss 50101 listed for the third wave.
  std::shared_ptr<StageDataSO> Raid() {
    auto stage = std::make_shared<StageDataSO>();
    stage->stageID = 8001;
    stage->waveIDs = {1, 2, 3};
    stage->bossID = 50101;
    stage->bossSpawnWave = 3;
    return stage;
  }

  std::shared_ptr<SubmissionGuildManager> guild;
  std::shared_ptr<ProbedRaidService> service;
  engine::CancellationTokenSource source;
};

TEST_F(GuildRaidStagePlayTest, TheBossComesFirstAndTheLastWaveRepeats) {
  engine::Task<> run = service->StartStageAsync(Raid(), source.Token());
  run.Forget();
  ASSERT_TRUE(RunUntil([&] { return Count("wave-start:") >= 5; }, 600));
  source.Cancel();
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 30));

  std::vector<std::string> order;
  std::copy_if(journal.begin(), journal.end(), std::back_inserter(order), [](const std::string& l) {
    return l.rfind("boss:", 0) == 0 || l.rfind("wave-start:0", 0) == 0;
  });
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "boss:50101@0");
  EXPECT_EQ(order[1].rfind("wave-start:0", 0), 0u);
  EXPECT_EQ(Count("boss:"), 1u);
  // The first wave is mirrored before the boss enters, then every wave as it starts.
  ASSERT_GE(context.synced.size(), 6u);
  const std::vector<std::string> synced(context.synced.begin(), context.synced.begin() + 6);
  EXPECT_EQ(synced, (std::vector<std::string>{"0:1", "0:1", "1:2", "2:3", "3:3", "4:3"}));
  // Nothing clears a raid: everything is dead, a level-up to 20 arrives, the pause exit asks.
  enemies->alive = 0;
  service->HandleLevelUp(25);
  EXPECT_TRUE(service->HasReachedLevel20());
  EXPECT_FALSE(service->TryProcessClearCondition());
  EXPECT_FALSE(service->IsStageCompleted());
  EXPECT_EQ(Count("clear-record:"), 0u);
}

TEST_F(GuildRaidStagePlayTest, TheResultIsShownAndSubmittedOncePerBattle) {
  engine::Task<> run = service->StartStageAsync(Raid(), source.Token());
  run.Forget();
  RunFrames(2);
  GuildRaidDamageEventData damage;
  damage.TotalDamage = 1200;
  broker.PublishSafe(damage);
  damage.TotalDamage = 4321;
  broker.PublishSafe(damage);
  source.Cancel();
  service->OnGuildRaidGameOver();
  service->OnGuildRaidGameOver();
  service->CompleteForTest();
  EXPECT_EQ(guild->submitted, std::vector<int64_t>{4321});
  ASSERT_EQ(service->results.size(), 1u);
  EXPECT_EQ(service->results[0].GuildRaidTotalDamage, 4321);
  EXPECT_EQ(service->results[0].StageID, 8001);
  RunUntil([&] { return run.IsCompleted(); }, 30);

  // The next battle shows its own result again.
  service->ResetState();
  EXPECT_EQ(service->LastTotalDamage(), 0);
  service->OnGuildRaidGameOver();
  EXPECT_EQ(guild->submitted, (std::vector<int64_t>{4321, 0}));
}

TEST_F(GuildRaidStagePlayTest, AfterCleanupDamageIsNoLongerFollowed) {
  service->Cleanup();
  GuildRaidDamageEventData damage;
  damage.TotalDamage = 99;
  broker.PublishSafe(damage);
  EXPECT_EQ(service->LastTotalDamage(), 0);
}

}  // namespace
}  // namespace game
