// One battle of each mode against doubles of its manager, on the manual clock, each printing its
// summary line on standard output:
//   ark: waves 1/1 elites 2 reduced 2 shield S cleared
//   punch king: rounds 5 damage D reported D enraged yes result 1
//   race tower: rounds 5 floor cleared reward R, refused clear reward R (the answer is not used)
//   guild raid: patterns P special 1 damage D submitted 1

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/bosses/BossTestSupport.h"
#include "game/battle/bosses/GuildBossController.h"
#include "game/battle/bosses/ModeBossTemplates.h"
#include "game/battle/bosses/PunchKingBossController.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/stage/ArkStagePlayService.h"
#include "game/battle/stage/GuildRaidStagePlayService.h"
#include "game/battle/stage/PunchKingStagePlayService.h"
#include "game/battle/stage/RaceTowerStagePlayService.h"
#include "game/battle/stage/StageFlowDoubles.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/scenes/SceneManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/ui/core/UIManager.h"

namespace game::enemytest {
namespace {

// ---- doubles of the mode managers

class AcceptanceArkManager : public ArkManager {
 public:
  // Half is enough to lower both counts of the Ark record, 6 and 4, which is what the test's
  // "reduced 2" relies on.
  float GetNormalEnemyCountReductionPercent() const override { return 0.5f; }
  float GetStartBattleShieldAmount(float baseMaxHealth) const override { return baseMaxHealth * 0.1f; }
};

// The service ends its game on this double, while the boss reports its hits to the registered
// manager. Keeping the two apart means the result has to fetch the damage through the pointer
// below.
class AcceptanceDungeon : public PunchKingDungeonManager {
 public:
  PunchKingDungeonManager* reported = nullptr;  // the manager the boss reports to
  // Finishes without suspending, so the service gets its result in the same step. The second flag
  // is ignored; the timeout flag is passed through to the result.
  engine::Task<std::optional<PunchKingGameResult>> EndGameAsync(bool isTimeOut, bool) override {
    PunchKingGameResult result;
    // Without a linked manager the result carries zero damage instead of failing.
    result.TotalDamage = reported != nullptr ? reported->CurrentSessionDamage() : 0;
    result.IsTimeOut = isTimeOut;
    co_return result;
  }
};

class AcceptanceTower : public RaceTowerManager {
 public:
  bool accepts = true;
  // The test hands the tables in itself.
  engine::Task<> EnsureDataLoadedAsync() override { co_return; }
  // Hands back the answer chosen by the test, so one run can be accepted and the next refused with
  // everything else equal.
  engine::Task<bool> ClearStageAsync(EUnitRaceType, int32_t) override { co_return accepts; }
  std::map<ECurrencyType, int32_t> GetStageClearReward(EUnitRaceType, int32_t) override {
    // The same single entry for every race and floor, so two runs can differ in reward only if the
    // answer to the clear report matters.
    return {{ECurrencyType::Gold, 300}};
  }
};

class AcceptanceGuild : public GuildManager {
 public:
  // Every call is kept, not just the last amount, because the raid test checks how often the
  // damage is submitted.
  std::vector<int64_t> submitted;
  void SubmitRaidClear(int64_t damage) override { submitted.push_back(damage); }
};

// ---- the services over those doubles

class AcceptanceArkService : public ArkStagePlayService {
 public:
  ArkManager* ark = nullptr;
  // Dereferenced without a check when a row is loaded, so it must be set before the stage starts.
  EnemyManager* rows = nullptr;

 protected:
  ArkManager* FindArkManager() const override { return ark; }
  bool CanLoadEnemyData() const override { return true; }
  // Takes the rows from the fixture's enemy manager, so the ids in a stage record must be among
  // those listed in Rows().
  engine::Task<std::shared_ptr<const EnemyDataSO>> LoadEnemyDataAsync(int32_t enemyID) override {
    co_return co_await rows->LoadEnemyDataAsync(enemyID);
  }
  void SetHudCountdown(float) override {}
};

class AcceptancePunchKingService : public PunchKingStagePlayService {
 public:
  PunchKingDungeonManager* dungeon = nullptr;
  CardManager* cards = nullptr;
  UnitSpawnManager* slots = nullptr;
  SceneManager* scenes = nullptr;
  UIManager* ui = nullptr;
  int32_t rounds = 0;
  int32_t results = 0;

 protected:
  PunchKingDungeonManager* FindDungeonManager() const override { return dungeon; }
  CardManager* FindCardManager() const override { return cards; }
  UnitSpawnManager* FindUnitSpawnManager() const override { return slots; }
  SceneManager* FindSceneManager() const override { return scenes; }
  UIManager* FindUIManager() const override { return ui; }
  // Stands in for the player: it counts the round and publishes the completion message before
  // returning. Nothing else in the test completes a selection, so without the message the opening
  // flow would have no answer to go on.
  void ShowInitialSelection(PunchKingInitialSelectionData) override {
    ++rounds;
    pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(
        PunchKingInitialCardSelectionCompleteMessage::Instance());
  }
  void ShowBattleScreen() override {}
  // Only counts, since the test asks whether two endings still lead to a single result screen.
  void ShowResultScreen(GameResultData) override { ++results; }
};

class AcceptanceRaceTowerService : public RaceTowerStagePlayService {
 public:
  RaceTowerManager* tower = nullptr;
  SceneManager* scenes = nullptr;
  UIManager* ui = nullptr;
  int32_t rounds = 0;
  std::vector<GameResultData> results;

 protected:
  RaceTowerManager* FindRaceTowerManager() const override { return tower; }
  SceneManager* FindSceneManager() const override { return scenes; }
  UIManager* FindUIManager() const override { return ui; }
  // The tower battle runs without cards, hero slots or minions. The opening choices therefore come
  // from DrawInitialChoices below instead of a card manager.
  CardManager* FindCardManager() const override { return nullptr; }
  UnitSpawnManager* FindUnitSpawnManager() const override { return nullptr; }
  MinionManager* FindMinionManager() const override { return nullptr; }
  // Returns exactly as many blank cards as asked for. Their content is not looked at here, because
  // ShowInitialSelection completes the round without picking one.
  std::optional<CardChoiceList> DrawInitialChoices(int32_t count) override {
    CardChoiceList cards;
    for (int32_t i = 0; i < count; ++i) cards.push_back(std::make_shared<CardDataSO>());
    return cards;
  }
  void ShowInitialSelection(RaceTowerInitialSelectionData) override {
    ++rounds;
    pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(
        RaceTowerInitialCardSelectionCompleteMessage::Instance());
  }
  void ShowBattleScreen() override {}
  // Keeps the whole result, because the test adds up the acquired items of the first one.
  void ShowResultScreen(GameResultData result) override { results.push_back(std::move(result)); }
};

class AcceptanceRaidService : public GuildRaidStagePlayService {
 public:
  GuildManager* guild = nullptr;

 protected:
  GuildManager* FindGuildManager() const override { return guild; }
  void ShowResultScreen(GameResultData) override {}
};

// A raid boss whose patterns only count themselves, on battle time from `origin`.
class AcceptanceRaidBoss : public GuildBossController {
 public:
  // Scene time at which the battle counts as started; set it before the boss logic runs.
  double origin = 0.0;
  int32_t patterns = 0;
  int32_t specials = 0;

 protected:
  // Measures from the boss's own start, not from the scene's: with an origin of 12 and a scene
  // time of 63 the elapsed time is 51 seconds.
  float GetGameElapsedTime() const override { return static_cast<float>(engine::SceneTime::time() - origin); }
  // Completes at once, so a pattern takes no battle time of its own. A special pattern raises both
  // counters, which makes the specials a part of the patterns and not an addition to them.
  engine::Task<> ExecutePatternAsync(int32_t patternNumber, bool) override {
    ++patterns;
    if (patternNumber == SpecialPatternNumber()) ++specials;
    co_return;
  }
};

class ModePlayAcceptance : public BossTest {
 protected:
  // Kills every enemy on the field and lets the deaths finish.
  void KillAll() {
    // Repeats because enemies may still arrive while earlier deaths play out. The limit of five
    // passes keeps a field that goes on filling from hanging the test, so enemies can be left when
    // it returns.
    for (int32_t round = 0; round < 5 && enemies->AliveEnemyCount() > 0; ++round) {
      // Works on a copy of the list, so a death that changes the manager's list cannot disturb the
      // loop. The check before each Die() covers an enemy that went earlier in the same pass.
      const std::vector<BaseEnemyController*> alive = enemies->AliveEnemies();
      for (BaseEnemyController* enemy : alive) {
        if (enemy != nullptr && enemy->IsAlive()) enemy->Die();
      }
      RunFrames(30);
    }
  }
  // Rows: two normal enemies, two elites, the training boss and the raid boss.
  void Rows() {
    // The first column is the id the tests load by. 11001 serves both the Ark stage and the raid's
    // waves, and 71 and 72 must stay elites for the Ark count.
    Enemies({{11001, 1, 10.0f},
             {11002, 1, 10.0f},
             {71, 2, 10.0f},
             {72, 2, 10.0f},
             {90001, 4, 1000.0f, 0.0f, 10.0f, 0.0f, 1.0f, {0.0f, 0.0f, 20.0f}},
             {50101, 5, 1000.0f, 0.0f, 10.0f, 0.0f, 1.0f, {2.0f, 0.5f, 10.0f}}});
  }

  void TearDown() override {
    // The effect service goes first, with its pooled objects (as the battle's cleanup does).
    if (engine::IsAlive(effects)) engine::Object::DestroyImmediate(effects->gameObject());
    BossTest::TearDown();
  }

  // Shared by the services of a test: the raid puts its waves in here, and the Ark test reads its
  // generated wave from here.
  testing::RecordingContext context;
  EffectManager* effects = nullptr;  // made by the battles whose heroes need it
};

TEST_F(ModePlayAcceptance, Ark) {
  Rows();
  AcceptanceArkManager ark;
  ark.EnterArkMode();
  auto service = std::make_shared<AcceptanceArkService>();
  service->ark = &ark;
  service->rows = enemies;
  // The manager pointers are set first, so the service can already find them while it initializes.
  service->Initialize(&context);
  auto record = std::make_shared<ArkStageDataSO>();
  record->stageID = 6001;
  record->stageHpCoefficient = 1.0f;
  record->stageAtkCoefficient = 1.0f;
  record->enemyIDs = {11001, 11002};
  // Matched by position with the enemy ids: 6 of 11001 and 4 of 11002, before the reduction.
  record->enemyCounts = {6, 4};
  record->spawnIntervals = {0.1f, 0.1f};
  record->eliteEnemyIDs = {71, 72};
  record->eliteSpawnIntervals = {1.0f, 2.0f};
  engine::CancellationTokenSource source;
  // Left running instead of awaited, because the elites, the wave and the shield are looked at
  // while the stage is under way. The token source has to outlive the task.
  engine::Task<> run = service->StartArkStageAsync(record, source.Token());
  // Long enough to pass both elite intervals, 1.0 and 2.0 seconds, so both elites stand on the
  // field when they are counted.
  RunFor(2.5f);
  int32_t elites = 0;
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    if (enemy != nullptr && enemy->EnemyData() && enemy->EnemyData()->enemyType == EEnemyType::Elite) ++elites;
  }
  // The generated wave is filed under the negated stage id, -6001 for stage 6001. A missing wave
  // makes at() throw instead of yielding an empty one.
  const auto& wave = context.waves.at(-6001);
  int32_t reduced = 0;
  // Each comparison adds 1 when the wave holds fewer enemies than the record at the same position,
  // so two lowered counts give 2. It counts entries, not enemies removed.
  for (size_t i = 0; i < wave->enemyCounts.size(); ++i) reduced += wave->enemyCounts[i] < record->enemyCounts[i];
  const float shield = bases->CurrentBase()->CurrentShield;
  // The stage's task must be finished before the field is emptied; otherwise enemies still to
  // spawn would be missed by KillAll().
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 300));
  KillAll();
  service->TryProcessClearCondition();
  const size_t waveCount = service->CurrentStageData() ? service->CurrentStageData()->waveIDs.size() : 0;
  std::cout << "ark: waves " << service->CurrentWaveIndex() << "/" << waveCount << " elites " << elites
            << " reduced " << reduced << " shield " << static_cast<int64_t>(shield)
            << (service->IsStageCompleted() ? " cleared" : " not cleared") << std::endl;
  EXPECT_EQ(elites, 2);
  EXPECT_EQ(reduced, 2);
  EXPECT_GT(shield, 0.0f);
  EXPECT_TRUE(service->IsStageCompleted());
  ark.ExitArkMode();
  service->Cleanup();
}

TEST_F(ModePlayAcceptance, PunchKing) {
  Rows();
  auto* reported = AddManager<PunchKingDungeonManager>("PunchKingDungeonManager");
  // The mode managers are scene components: their coroutines need an object of their own.
  auto& dungeon = *engine::GameObject::Create("AcceptanceDungeon")->AddComponent<AcceptanceDungeon>();
  dungeon.reported = reported;
  reported->StartGame(0);  // the boss reports to the registered dungeon
  // The Marine's common cards and promotion, and a spawn card for four other heroes: with the
  // Marine standing, every opening round has its four cards.
  auto cards = std::make_shared<CardManager>();
  // The card manager and the service draw from the fixture's one generator, so the order of their
  // draws affects both.
  cards->SetRandom(&random);
  auto card = [&](int32_t id, ECardType type, EUnitType hero) {
    auto row = std::make_shared<CardDataSO>();
    row->cardID = id;
    row->cardType = type;
    row->targetUnit = hero;
    row->weight = 100;
    cards->_allCardData.push_back(row);
  };
  // Six common cards, one promotion and four spawn cards make eleven rows, all of weight 100 so
  // that none is favoured.
  for (int32_t id = 1001; id <= 1006; ++id) card(id, ECardType::Common, EUnitType::Marine);
  card(1050, ECardType::Promotion, EUnitType::Marine);
  card(1101, ECardType::Spawn, EUnitType::Archon);
  card(1201, ECardType::Spawn, EUnitType::Turret);
  card(1301, ECardType::Spawn, EUnitType::DrFrost);
  card(1401, ECardType::Spawn, EUnitType::Vessel);
  // The hero slots place the Marine, whose start waits for the effect manager.
  effects = AddManager<EffectManager>("EffectManager");
  Await(effects->InitializeAsync());
  auto* slots = AddManager<UnitSpawnManager>("UnitSpawnManager");
  Await(slots->InitializeAsync(), 900);
  // Stops here if the Marine is absent, since the opening rounds count on its cards.
  ASSERT_NE(slots->CenterMarine(), nullptr);
  auto* ui = AddManager<UIManager>("UIManager");
  auto scenes = std::make_shared<SceneManager>();
  scenes->CurrentGameMode = GameModeType::PunchKing;
  scenes->SelectedStageID = 5001;
  auto service = std::make_shared<AcceptancePunchKingService>();
  service->dungeon = &dungeon;
  service->cards = cards.get();
  service->slots = slots;
  service->scenes = scenes.get();
  service->ui = ui;
  service->SetRandom(&random);
  service->Initialize(&context);
  // Can finish without any input because the double answers each round from inside
  // ShowInitialSelection.
  Await(service->StartPunchKingGameFlowAsync());

  // The fight: the Marine's hits and a minion's, then the enrage and both ends of the battle.
  auto row = Await(enemies->LoadEnemyDataAsync(90001));
  // Must come before the lookup below, whose result is dereferenced straight away.
  testing::RegisterModeBossTemplates();
  auto* boss = engine::Object::Instantiate<PunchKingBossController>(
      *engine::Templates::Find(BossTemplates::BossPath(testing::TRAINING_BOSS_ID)));
  ASSERT_NE(boss, nullptr);
  Await(boss->InitializeAsync(90001, row));
  // Each hero hit reports its own rise, truncated; the minion's hit counts on the boss unreported.
  int64_t heroReports = 0;
  for (int32_t i = 0; i < 5; ++i) {
    // Read anew for each hit, so the difference is that hit's rise alone and not the running
    // total.
    const float before = boss->AccumulatedDamage;
    boss->TakeDamage(123.4f, EUnitRaceType::Human, false, EUnitType::Marine, {});
    // Truncating per hit is not the same as truncating the sum: five rises of 123.4 would report 5
    // x 123 = 615, while together they make 617. The expected figure therefore has to be built hit
    // by hit.
    heroReports += static_cast<int64_t>(boss->AccumulatedDamage - before);
  }
  // This overload is the minion's hit. It raises the accumulated damage but not the session
  // damage, which is why the two are compared with different expectations below.
  boss->TakeDamage(50.0f, EUnitRaceType::Human, 3, engine::Vector2{});
  broker.PublishSafe(PunchKingBossEnragedMessage::Instance());
  // The battle is ended twice, for different reasons. Only the first ending may bring up a result
  // screen, hence the expected count of 1.
  service->OnPunchKingGameOver(PunchKingGameOverEventData(EPunchKingGameOverReason::TimeOver, 0));
  service->OnPunchKingGameOver(PunchKingGameOverEventData(EPunchKingGameOverReason::VordanDestroyed, 0));
  // The endings are not awaited, so a few frames let their asynchronous work reach the result
  // screen.
  RunFrames(2);
  const auto damage = static_cast<int64_t>(std::floor(boss->AccumulatedDamage));
  std::cout << "punch king: rounds " << service->rounds << " damage " << damage << " reported "
            << reported->CurrentSessionDamage() << " enraged " << (boss->IsEnraged() ? "yes" : "no") << " result "
            << service->results << std::endl;
  EXPECT_EQ(service->rounds, 5);
  EXPECT_GT(damage, 0);
  EXPECT_GT(damage, heroReports) << "the minion's hit counts on the boss";
  EXPECT_EQ(reported->CurrentSessionDamage(), heroReports);
  EXPECT_TRUE(boss->IsEnraged());
  EXPECT_TRUE(boss->_enrageEffectObject->activeSelf()) << "the template's enrage effect is shown";
  EXPECT_EQ(service->results, 1);
  service->Cleanup();
}

TEST_F(ModePlayAcceptance, RaceTower) {
  Rows();
  auto* ui = AddManager<UIManager>("UIManager");
  auto scenes = std::make_shared<SceneManager>();
  scenes->CurrentGameMode = GameModeType::RaceTower;
  scenes->SelectedStageID = 10001;
  const testing::TowerFloorRows rows = testing::ThreeWaveTowerFloor();
  // Plays one whole floor with a tower and a service of its own, so nothing carries over from the
  // accepted run to the refused one. The scene manager, the UI manager and the context are shared.
  // Returns whether the floor was cleared and the summed reward.
  auto play = [&](bool accepts, int32_t& rounds) {
    auto& tower = *engine::GameObject::Create("AcceptanceTower")->AddComponent<AcceptanceTower>();
    tower.SelectedRaceType = EUnitRaceType::Human;
    tower.accepts = accepts;
    // Has to happen before the flow starts, because the double's EnsureDataLoadedAsync loads
    // nothing.
    tower.StageService->SetTables({rows.floor}, rows.waves);
    auto service = std::make_shared<AcceptanceRaceTowerService>();
    service->tower = &tower;
    service->scenes = scenes.get();
    service->ui = ui;
    service->Initialize(&context);
    Await(service->StartRaceTowerGameFlowAsync());
    rounds = service->rounds;
    engine::CancellationTokenSource source;
    Await(service->StartStageByIDAsync(10001, source.Token()), 1200);
    KillAll();
    service->TryProcessClearCondition();
    RunFrames(2);
    // Stays 0 when no result screen was shown, which the reward check then catches.
    int32_t reward = 0;
    if (!service->results.empty()) {
      for (const auto& [type, amount] : service->results[0].AcquiredItems) reward += amount;
    }
    // Needs both the completed stage and a shown result, so a floor that ends without its result
    // counts as not cleared.
    const bool cleared = service->IsStageCompleted() && !service->results.empty();
    service->Cleanup();
    // The service is cleaned up first because it still points at this tower. Removing the object
    // here leaves the next run with only its own.
    engine::Object::DestroyImmediate(tower.gameObject());
    return std::make_pair(cleared, reward);
  };
  int32_t rounds = 0;
  int32_t refusedRounds = 0;
  const auto [cleared, reward] = play(true, rounds);
  const auto [refusedCleared, refusedReward] = play(false, refusedRounds);
  std::cout << "race tower: rounds " << rounds << " floor " << (cleared ? "cleared" : "not cleared") << " reward "
            << reward << ", refused clear reward " << refusedReward << std::endl;
  EXPECT_EQ(rounds, 5);
  EXPECT_TRUE(cleared);
  EXPECT_GT(reward, 0);
  EXPECT_TRUE(refusedCleared);
  EXPECT_EQ(refusedReward, reward) << "the server's answer to the clear report is not used";
}

TEST_F(ModePlayAcceptance, GuildRaid) {
  Rows();
  AcceptanceGuild guild;
  auto service = std::make_shared<AcceptanceRaidService>();
  service->guild = &guild;
  service->Initialize(&context);
  // One enemy per wave, filed under ids 1 to 3 to match the stage's wave list. They must be in the
  // context before the stage starts.
  for (int32_t id = 1; id <= 3; ++id) context.waves[id] = testing::Wave(id, {11001}, {1}, {0.1f}, 0.0f);
  auto stage = std::make_shared<StageDataSO>();
  stage->stageID = 8001;
  stage->waveIDs = {1, 2, 3};
  engine::CancellationTokenSource source;
  // Runs alongside the boss fight and is ended through its token, not awaited.
  engine::Task<> run = service->StartStageAsync(stage, source.Token());

  auto row = Await(enemies->LoadEnemyDataAsync(50101));
  auto* boss = engine::GameObject::Create("RaidBoss")->AddComponent<AcceptanceRaidBoss>();
  // Set before the boss logic starts; with the default of 0, the time the scene had already run
  // would count as battle time.
  boss->origin = engine::SceneTime::time();
  Await(boss->InitializeAsync(50101, row));
  // The task is held while the passes below move the clock, and the boss is stopped explicitly
  // afterwards.
  engine::Task<> loop = boss->StartBossLogicAsync();
  // A pass lasts 51 seconds, not a full minute, so the five together cover 255 seconds of battle
  // time. Each deals one hero hit of 250 first, so the raid has damage to submit.
  for (int32_t minute = 0; minute < 5; ++minute) {
    boss->TakeDamage(250.0f, EUnitRaceType::Human, false, EUnitType::Marine, {});
    RunFor(51.0f, 0.5f);
    KillAll();
  }
  // The boss stops before the stage is cancelled and the raid ends, so the pattern counts are
  // settled when they are printed.
  boss->ForceBossStop();
  source.Cancel();
  // Reported twice on purpose: the damage may reach the guild only once.
  service->OnGuildRaidGameOver();
  service->OnGuildRaidGameOver();
  RunFrames(2);
  std::cout << "guild raid: patterns " << boss->patterns << " special " << boss->specials << " damage "
            << service->LastTotalDamage() << " submitted " << guild.submitted.size() << std::endl;
  // A lower bound, as the exact number depends on how the patterns fall within the 255 seconds;
  // the special one is expected exactly once.
  EXPECT_GE(boss->patterns, 5);
  EXPECT_EQ(boss->specials, 1);
  EXPECT_GT(service->LastTotalDamage(), 0);
  EXPECT_EQ(guild.submitted.size(), 1u);
  service->Cleanup();
}

}  // namespace
}  // namespace game::enemytest
