// The guild raid boss base on the manual clock: the pattern loop's times counted from the battle's
// start, the special pattern every fifth (every one, or never), never three normal patterns alike,
// the whole damage total after every hit that added some, and the stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/bosses/BossTestSupport.h"
#include "game/battle/bosses/GuildBossController.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "game/battle/bosses/GuildRaidAnimationEventRelay.h"
#include "game/battle/bosses/GuildRaidBossEntranceSpawner.h"
#include "game/battle/bosses/GuildRaidPatternController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "support/LogCapture.h"

namespace game::enemytest {
namespace {

// A raid boss whose patterns only note their number and start (battle time from `origin`).
class ScriptedRaidBoss : public GuildBossController {
 public:
  // Scene time that counts as battle time 0. GetGameElapsedTime subtracts it, so a test can place
  // the boss at a chosen moment of the battle.
  double origin = 0.0;
  int32_t every = 5;
  std::vector<int32_t> normal{1, 2};
  std::vector<std::pair<int32_t, float>> patterns;
  // At 0 a pattern completes without waiting, so only the loop's own timetable separates the
  // starts.
  float patternLength = 0.0f;
  bool throwOnPattern = false;

  float BattleTime() const { return GetGameElapsedTime(); }
  float InitialVordanHealth() { return GetVordanInitialMaxHealth(); }

 protected:
  int32_t SpecialPatternEvery() const override { return every; }
  std::vector<int32_t> NormalPatterns() const override { return normal; }
  // The difference is taken in double and narrowed afterwards, which keeps the precision however
  // long the scene has been running.
  float GetGameElapsedTime() const override { return static_cast<float>(engine::SceneTime::time() - origin); }
  // The start is noted before the throw and before the wait, so a pattern that fails or is cut off
  // still counts as run.
  engine::Task<> ExecutePatternAsync(int32_t patternNumber, bool /*isLeftSide*/) override {
    patterns.emplace_back(patternNumber, GetGameElapsedTime());
    if (throwOnPattern) throw std::runtime_error("pattern broke");
    // Waiting on the boss's token is what lets ForceBossStop end the loop in the middle of a long
    // pattern.
    if (patternLength > 0.0f) co_await WaitGameSeconds(patternLength, BossToken());
  }
};

class GuildBossTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    // Read after the base set-up, so any time spent there is not battle time.
    origin = engine::SceneTime::time();
  }
  // Puts the boss straight on a new object instead of going through SpawnBossAsync. Its logic is
  // not started here: each test that needs the loop calls StartBossLogicAsync and holds the task.
  ScriptedRaidBoss* Boss() {
    Enemies({{50101, 5, 1000.0f}});
    auto row = Await(enemies->LoadEnemyDataAsync(50101));
    auto* boss = engine::GameObject::Create("RaidBoss")->AddComponent<ScriptedRaidBoss>();
    // Set before InitializeAsync, because with the default of 0 the whole scene time would pass
    // for battle time.
    boss->origin = origin;
    Await(boss->InitializeAsync(50101, row));
    return boss;
  }
  std::vector<int32_t> Numbers(const ScriptedRaidBoss& boss) const {
    std::vector<int32_t> out;
    for (const auto& [number, at] : boss.patterns) out.push_back(number);
    return out;
  }

  double origin = 0.0;
};

TEST_F(GuildBossTest, PatternsStartAtTenThenEverySixtySecondsWithTheFifthSpecial) {
  ScriptedRaidBoss* boss = Boss();
  RunFor(3.0f - boss->BattleTime(), 0.1f);  // spawned at battle time 3 s
  engine::Task<> loop = boss->StartBossLogicAsync();
  // Battle time goes from 3 s to 258 s: past the fifth start at 250 s and short of a sixth at 310
  // s, so exactly five patterns are due.
  RunFor(255.0f, 0.1f);
  ASSERT_EQ(boss->patterns.size(), 5u);
  const float expected[] = {10.0f, 70.0f, 130.0f, 190.0f, 250.0f};
  // The clock moves in steps of 0.1 s, so a start may come up to a step late.
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(boss->patterns[i].second, expected[i], 0.15f) << i;
  EXPECT_EQ(boss->patterns[4].first, 3);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(boss->patterns[i].first == 1 || boss->patterns[i].first == 2);

  boss->ForceBossStop();
  EXPECT_TRUE(RunUntil([&] { return loop.IsCompleted(); }, 5));
  // From about 258 s to 378 s, which covers the starts that would have been due at 310 s and 370
  // s.
  RunFor(120.0f, 0.5f);
  EXPECT_EQ(boss->patterns.size(), 5u) << "no pattern after the stop";
}

TEST_F(GuildBossTest, ALateBossStartsAtOnceAndALongPatternIsFollowedAtOnce) {
  ScriptedRaidBoss* boss = Boss();
  boss->patternLength = 75.0f;
  // At 25 s the first start time of 10 s has already passed, so the loop has nothing to wait for.
  RunFor(25.0f - boss->BattleTime(), 0.1f);
  engine::Task<> loop = boss->StartBossLogicAsync();
  RunFrames(1);
  ASSERT_EQ(boss->patterns.size(), 1u);
  EXPECT_NEAR(boss->patterns[0].second, 25.0f, 0.15f);
  // The first pattern runs from 25 s to 100 s, longer than the 60 s spacing, so the second is
  // overdue when it ends. Stopping the clock near 101 s catches that start and leaves the second
  // pattern still running for the stop below.
  RunFor(76.0f, 0.1f);
  ASSERT_EQ(boss->patterns.size(), 2u);
  // The tolerance is wider than for the first start, because the second inherits the first one's
  // lateness and adds its own.
  EXPECT_NEAR(boss->patterns[1].second, 100.0f, 0.25f);
  boss->ForceBossStop();
  EXPECT_TRUE(RunUntil([&] { return loop.IsCompleted(); }, 5));
}

TEST_F(GuildBossTest, PatternChoice) {
  ScriptedRaidBoss* boss = Boss();
  struct Case {
    int32_t every;
    std::vector<int32_t> normal;
  };
  // In turn: every fifth special, all special, none special, and a single normal pattern, where
  // repeats cannot be avoided (orders 1 to 3 all give 7).
  const Case cases[] = {{5, {1, 2}}, {1, {1, 2}}, {0, {1, 2}}, {4, {7}}};
  for (const Case& c : cases) {
    boss->every = c.every;
    boss->normal = c.normal;
    // The test never updates these two: ResolvePatternNumber has to carry the history forward
    // through them. They start at -1, which is no pattern's number, and are fresh for each case.
    int32_t last = -1;
    int32_t secondLast = -1;
    std::vector<int32_t> drawn;
    for (int32_t order = 1; order <= 200; ++order) drawn.push_back(boss->ResolvePatternNumber(order, last, secondLast));
    for (size_t i = 0; i < drawn.size(); ++i) {
      const int32_t order = static_cast<int32_t>(i) + 1;
      // The test for above 0 comes first, since a remainder by 0 is undefined.
      const bool special = c.every > 0 && order % c.every == 0;
      if (special) {
        EXPECT_EQ(drawn[i], 3) << c.every << " order " << order;
      } else {
        EXPECT_NE(std::find(c.normal.begin(), c.normal.end(), drawn[i]), c.normal.end()) << c.every;
      }
      // The index is unsigned, so i - 2 needs i of at least 2. Pattern 3 is exempt because with
      // every = 1 it is drawn 200 times running.
      if (i >= 2 && c.normal.size() >= 2) {
        EXPECT_FALSE(drawn[i] == drawn[i - 1] && drawn[i] == drawn[i - 2] && drawn[i] != 3)
            << "three alike at order " << order;
      }
    }
  }
}

// A pattern loop that fails logs the order, the exception's type and message and a trace line after
// a line break, and ends for good: a throwing pattern, and an empty normal list at the first
// normal pattern (no entry to draw; the special one is not put in its place).
TEST_F(GuildBossTest, AFailingPatternLoopLogsItsTraceAndEndsForGood) {
  struct Case {
    std::vector<int32_t> normal;
    int32_t every;
    bool throws;
    size_t patternsRun;
    // Text the single error must contain; it also labels the case in failure messages.
    const char* logged;
  };
  const Case cases[] = {
      {{}, 5, false, 0u, "order=1, out_of_range: NormalPatterns is empty"},
      {{1, 2}, 5, true, 1u, "order=1, runtime_error: pattern broke"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the count of exactly one error does not include the case
    // before.
    support::LogCapture logs;
    ScriptedRaidBoss* boss = Boss();
    boss->normal = c.normal;
    boss->every = c.every;
    boss->throwOnPattern = c.throws;
    engine::Task<> loop = boss->StartBossLogicAsync();
    // Long enough for the starts at 10, 70, 130 and 190 s, so a loop that carried on after its
    // failure would show up in the pattern count.
    RunFor(200.0f, 0.5f);
    EXPECT_TRUE(loop.IsCompleted()) << c.logged;
    EXPECT_EQ(boss->patterns.size(), c.patternsRun) << c.logged;
    const std::vector<std::string> errors = logs.errors();
    ASSERT_EQ(errors.size(), 1u) << c.logged;
    EXPECT_TRUE(errors[0].starts_with("[GuildRaid][GuildBoss] 패턴 루프 예외로 중단! ")) << errors[0];
    EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\n   at GuildBossController.StartBossLogicAsync"), std::string::npos) << errors[0];
    boss->ForceBossStop();
    // Removed at once, so the next case does not begin with this boss still in the scene.
    engine::Object::DestroyImmediate(boss->gameObject());
  }
}

TEST_F(GuildBossTest, EveryHitThatAddsDamageReportsTheWholeTotal) {
  auto& reports = Record<GuildRaidDamageEventData>();
  ScriptedRaidBoss* boss = Boss();
  // A hit of 0 adds nothing to the total and so must not send a report.
  boss->TakeDamage(0.0f, EUnitRaceType::Human, engine::Vector2{});
  EXPECT_TRUE(reports.empty());
  // This hit and the next use different TakeDamage overloads, and both have to reach the same
  // total.
  boss->TakeDamage(120.5f, EUnitRaceType::Human, false, EUnitType::Marine, engine::Vector2{});
  boss->TakeDamage(50.0f, EUnitRaceType::Human, 4, engine::Vector2{});  // a minion hit
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_GT(reports[0].TotalDamage, 0);
  EXPECT_GT(reports[1].TotalDamage, reports[0].TotalDamage);
  // The report carries a whole number: the fraction of the accumulated damage is cut off, not
  // rounded.
  EXPECT_EQ(reports[1].TotalDamage, static_cast<int64_t>(boss->AccumulatedDamage));
  EXPECT_GE(boss->CurrentHealth, 1.0f);

  // Damage numbers move to the pattern part hit last.
  EXPECT_EQ(boss->GetDamageTextOrigin(), boss->Position());
  boss->ReportPatternHitOrigin({-5.0f, 1.5f});
  EXPECT_EQ(boss->GetDamageTextOrigin(), (engine::Vector2{-5.0f, 1.5f}));

  // The Vordan's health is read once and kept.
  const float initial = boss->InitialVordanHealth();
  EXPECT_GT(initial, 0.0f);
  // The reading above must come before this cut. A fresh reading afterwards would give half of it.
  bases->CurrentBase()->ReduceMaxHealth(initial / 2.0f);
  EXPECT_FLOAT_EQ(boss->InitialVordanHealth(), initial);
}

TEST_F(GuildBossTest, APatternPartForwardsItsHitsAndNeverDies) {
  ScriptedRaidBoss* boss = Boss();
  AddService<DetectionManager>();  // the part registers with it while active
  engine::GameObject* fist = engine::GameObject::Create("Fist");
  fist->transform()->SetPosition({-5.74f, 1.68f});
  auto* part = fist->AddComponent<GuildRaidPatternController>();
  // An offset from the part's position: -5.74 + 0.5 puts the centre at x = -5.24, as checked
  // below.
  part->_patternPhysicsCenter = {0.5f, 0.0f};

  part->TakeDamage(100.0f, EUnitRaceType::Human, engine::Vector2{});  // no owner: ignored
  EXPECT_FLOAT_EQ(boss->AccumulatedDamage, 0.0f);
  EXPECT_FALSE(part->IsTargetable());

  // Activation gives the part its owner, makes it targetable and creates its physics body.
  // Deactivation takes back the last two.
  part->ActivateAsPatternTarget(boss);
  EXPECT_TRUE(part->IsTargetable());
  EXPECT_TRUE(part->PatternBody().IsValid());

  part->TakeDamage(100.0f, EUnitRaceType::Human, false, EUnitType::Marine, engine::Vector2{});
  EXPECT_GT(boss->AccumulatedDamage, 0.0f);
  // The part also reports its own centre as the hit origin, so the damage numbers appear at the
  // fist and not at the boss.
  EXPECT_EQ(boss->GetDamageTextOrigin(), part->PatternCenter());
  EXPECT_NEAR(part->PatternCenter().x, -5.24f, 1e-4f);
  // Die leaves the part at 1 health, so it can still be switched off in the normal way afterwards.
  part->Die();
  EXPECT_FLOAT_EQ(part->CurrentHealth, 1.0f);

  part->DeactivateAsPatternTarget();
  EXPECT_FALSE(part->IsTargetable());
  EXPECT_FALSE(part->PatternBody().IsValid());
}

TEST_F(GuildBossTest, TheHandsFireFrameReachesItsListenersOnly) {
  auto* relay = engine::GameObject::Create("Hand")->AddComponent<GuildRaidAnimationEventRelay>();
  relay->OnLaserFireStart();  // nobody listens: nothing
  int32_t fired = 0;
  // The handle is kept because Remove needs it. Of the three calls to OnLaserFireStart only the
  // one between Add and Remove is counted.
  auto handle = relay->LaserFireStarted.Add([&] { ++fired; });
  relay->OnLaserFireStart();
  relay->LaserFireStarted.Remove(handle);
  relay->OnLaserFireStart();
  EXPECT_EQ(fired, 1);
}

TEST_F(GuildBossTest, TheEntranceOfTheRaidsBossReplacesTheLastOne) {
  engine::Templates::Register("Test/GuildBossEntrance", [](engine::GameObject& root) {
    engine::GameObject* hand = engine::GameObject::Create("Animated");
    hand->transform()->SetParent(root.transform(), false);
    hand->AddComponent<engine::Animator>();
  });
  auto* spawner = engine::GameObject::Create("EntranceRoot")->AddComponent<GuildRaidBossEntranceSpawner>();
  // Without a registry the spawner returns null and logs an error. With one, an id that has no
  // entry also gives null.
  EXPECT_EQ(spawner->SpawnEntrance(50101), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[GuildRaidBossEntranceSpawner]"));

  auto registry = std::make_shared<GuildBossUIPrefabRegistrySO>();
  GuildBossUIPrefabEntry entry;
  entry._guildBossId = 50101;
  entry._entrancePrefab = "Test/GuildBossEntrance";
  registry->_entries.push_back(entry);
  spawner->_registry = registry;
  EXPECT_EQ(spawner->SpawnEntrance(40000), nullptr) << "a boss without an entrance";

  EXPECT_NE(spawner->SpawnEntrance(50101), nullptr);
  engine::GameObject* first = spawner->Spawned();
  EXPECT_NE(spawner->SpawnEntrance(50101), nullptr);
  // The replaced entrance is counted out a frame later, so the child count is read only after
  // this.
  RunFrames(1);
  EXPECT_EQ(spawner->transform()->childCount(), 1);
  // Only the addresses are compared: the first entrance may be gone by now and must not be used
  // through this pointer.
  EXPECT_NE(spawner->Spawned(), first);
}

}  // namespace
}  // namespace game::enemytest
