// The six stage bosses of the boss stages 2031-2036, each spawned from its shipped row and
// template on the Vordan field and played for at most two minutes of game time under scripted
// hero hits (1.5 % of its health and a small knockback every half second once it is ready). Each
// must show its patterns, hit the Vordan and be defeated; one line per boss goes to standard
// output: "boss ID: patterns P vordan hits H defeated yes|no".

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "game/battle/bosses/Boss13201Controller.h"
#include "game/battle/bosses/DemonBoss20301Controller.h"
#include "game/battle/enemies/DebuffContainer.h"
#include "game/battle/bosses/FireBoss16301.h"
#include "game/battle/bosses/FourthBoss.h"
#include "game/battle/bosses/RockBoss18301Controller.h"
#include "game/battle/bosses/WaterBoss17301Controller.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemy_skills/SkillFieldTest.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/vordan/BaseController.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/data/DataAssetLoaders.h"

namespace game::enemytest {
namespace {

constexpr float kPlaySeconds = 120.0f;
constexpr int32_t kFramesPerSecond = 60;
constexpr int32_t kHitEveryFrames = 30;
constexpr float kHitShare = 0.015f;
constexpr float kKnockback = 0.2f;

// How often a boss has shown one of its patterns so far (polled every frame).
class PatternCounter {
 public:
  explicit PatternCounter(BaseEnemyController* boss) : _boss(boss) {}

  int32_t Poll(EnemyManager& enemies) {
    if (auto* flyer = dynamic_cast<Boss13201Controller*>(_boss)) {
      Edge(flyer->IsChargingAttack());
    } else if (auto* fourth = dynamic_cast<FourthBoss*>(_boss)) {
      _fixed = fourth->HasPhaseChanged() ? 1 : 0;
      for (BaseEnemyController* enemy : enemies.AliveEnemies()) {
        if (enemy != nullptr && enemy->EnemyID() == 15202) _minions.insert(enemy);
      }
    } else if (auto* fire = dynamic_cast<FireBoss16301*>(_boss)) {
      Edge(fire->IsPhaseTransitioning());
      _fixed = fire->HasReachedPhase2Position() ? 1 : 0;
    } else if (auto* water = dynamic_cast<WaterBoss17301Controller*>(_boss)) {
      Edge(water->IsCanonFiring());
      _fixed = water->CompletedReleases();
    } else if (auto* rock = dynamic_cast<RockBoss18301Controller*>(_boss)) {
      _fixed = rock->AttackCount();
    } else if (auto* demon = dynamic_cast<DemonBoss20301Controller*>(_boss)) {
      _fixed = demon->LaserCount();
    }
    return _edges + _fixed + static_cast<int32_t>(_minions.size());
  }

 private:
  void Edge(bool on) {
    if (on && !_was) ++_edges;
    _was = on;
  }

  BaseEnemyController* _boss;
  bool _was = false;
  int32_t _edges = 0;
  int32_t _fixed = 0;
  std::set<const BaseEnemyController*> _minions;
};

class BossRoster : public SkillFieldTest {
 protected:
  void SetUp() override {
    SkillFieldTest::SetUp();
    RegisterTableAssetLoaders();
    pools = AddManager<ObjectPoolManager>("ObjectPoolManager");
    Await(pools->InitializeAsync());
    AddManager<EffectManager>("EffectManager");
    stage = AddManager<StageManager>("StageManager");
    stage->SetTableSources(&store, &engine::AssetDatabase::Default());
    Await(stage->InitializeAsync());
    enemies->SetBalanceDataManager(&store);
    Await(enemies->InitializeAsync());
  }
  void TearDown() override {
    BaseEnemyController::ResetGlobalBuffs();
    SkillFieldTest::TearDown();
  }

  struct Outcome {
    int32_t patterns = 0;
    int32_t vordanHits = 0;
    bool defeated = false;
  };

  Outcome Play(int32_t bossID) {
    Outcome outcome;
    // Each boss meets a whole Vordan.
    if (BaseController* base = bases->CurrentBase()) base->CurrentHealth = base->MaxHealth();
    const int32_t hitsBefore = hits;
    engine::Ref<BaseEnemyController> spawned = Await(enemies->SpawnBossAsync(bossID), 900);
    EXPECT_TRUE(spawned) << bossID;
    if (!spawned) return outcome;
    BaseEnemyController* raw = spawned.Get();
    auto* boss = dynamic_cast<BaseBossController*>(raw);
    EXPECT_NE(boss, nullptr) << bossID;
    // Every boss carries the debuff visuals, the bind's rings among them.
    const DebuffContainer* debuffs = raw->GetComponentInChildren<DebuffContainer>(true);
    EXPECT_TRUE(debuffs != nullptr && debuffs->Get(EDebuffType::Bind) != nullptr &&
                debuffs->Get(EDebuffType::Ignite) != nullptr)
        << bossID;
    PatternCounter counter(raw);
    for (int32_t frame = 0; frame < static_cast<int32_t>(kPlaySeconds) * kFramesPerSecond; ++frame) {
      RunFrames(1);
      BaseEnemyController::TickGlobalBuffTimers();
      if (!spawned || !spawned->IsAlive()) {
        outcome.defeated = true;
        break;
      }
      outcome.patterns = counter.Poll(*enemies);
      if (frame % kHitEveryFrames != kHitEveryFrames - 1 || boss == nullptr || !boss->IsBossReady) continue;
      Hit(raw, raw->FinalMaxHealth * kHitShare);
      if (spawned && spawned->IsAlive()) raw->ApplyKnockback({0.0f, 1.0f}, kKnockback);
    }
    // The defeat presentation ends in the enemy's death.
    RunUntil([&] { return enemies->AliveBossCount() == 0; }, 900);
    outcome.vordanHits = hits - hitsBefore;
    ClearField();
    return outcome;
  }

  FakeStore store;
  ObjectPoolManager* pools = nullptr;
  StageManager* stage = nullptr;
};

TEST_F(BossRoster, EachStageBossShowsItsPatternsHitsTheVordanAndIsDefeated) {
  const std::vector<int32_t> expected{13201, 15301, 16301, 17301, 18301, 20301};
  std::vector<int32_t> bosses;
  for (int32_t stageID = 2031; stageID <= 2036; ++stageID) {
    std::shared_ptr<StageDataSO> data = Await(stage->LoadStageDataAsync(stageID));
    ASSERT_NE(data, nullptr) << stageID;
    bosses.push_back(data->bossID);
  }
  EXPECT_EQ(bosses, expected) << "one stage per boss";
  for (int32_t bossID : bosses) {
    const Outcome outcome = Play(bossID);
    std::printf("boss %d: patterns %d vordan hits %d defeated %s\n", bossID, outcome.patterns, outcome.vordanHits,
                outcome.defeated ? "yes" : "no");
    std::fflush(stdout);
    EXPECT_GT(outcome.patterns, 0) << bossID;
    EXPECT_GT(outcome.vordanHits, 0) << bossID;
    EXPECT_TRUE(outcome.defeated) << bossID;
  }
}

}  // namespace
}  // namespace game::enemytest
