// Bosses 17301, 18301 and 20301 on the manual clock with their shipped templates (the animators
// raise the marks their controllers wait for): the water boss's cannon steps of 25 % (75, 50 and
// 25, never 0), three lanes each shot, a release cancelled before its door closes that pays
// nothing, its mends (a step of 0 queues nothing, an interval of 0 releases a minion a frame
// until the release ends) and the death shake its death effect raises; the rock boss's five orbs 2 s apart, the grey screen only at high
// quality, and the 5 s limits on its skill start and attack marks (the grey cleared at the end);
// the demon boss's cooldown of 2.5 s lasting 3 s, knockback 0.5 + 0.4 cutting a 10 s charge at
// half for ×2 and the medium laser while 0.5 | 0.4 across charges do not (×3, large), its pass of
// at least one frame without an animator, 1 health left by a lethal hit during its entrance and
// its escape before removal.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "game/battle/bosses/BossGrayscaleEffect.h"
#include "game/battle/bosses/BossTestSupport.h"
#include "game/battle/bosses/DemonBoss20301Controller.h"
#include "game/battle/bosses/RockBoss18301Controller.h"
#include "game/battle/bosses/WaterBoss17301Controller.h"
#include "engine/render/Camera.h"
#include "game/battle/damage/CameraShakeManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/core/messages/AudioMessages.h"

namespace game::enemytest {
namespace {

class LateStageBossesTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    effects = AddManager<EffectManager>("EffectManager");
  }
  int32_t CountOf(const std::set<int32_t>& ids) const {
    const auto& alive = enemies->AliveEnemies();
    return static_cast<int32_t>(std::count_if(alive.begin(), alive.end(), [&](BaseEnemyController* e) {
      return e != nullptr && e->IsAlive() && ids.contains(e->EnemyID());
    }));
  }
  // The water boss's minions and cannon shell, standing still.
  static std::vector<RowSpec> WaterRows(std::vector<float> args) {
    return {{17301, 3, 1000.0f, 0.0f, 0.0f, 0.0f, 1.0f, std::move(args)},
            {17001, 1, 50.0f},
            {17002, 1, 50.0f},
            {17003, 1, 50.0f},
            {173011, 1, 50.0f}};
  }

  EffectManager* effects = nullptr;
};

const std::set<int32_t> kMinions{17001, 17002, 17003};

// ------------------------------------------------------------------ water boss 17301

TEST_F(LateStageBossesTest, TheWaterBossQueuesAShotPerQuarterNeverAtZeroAndDropsThreeLanesEachShot) {
  Enemies(WaterRows({600.0f, 3.0f, 1.0f, 10.0f, 25.0f, 0.5f}));
  auto* boss = SpawnBoss<WaterBoss17301Controller>(17301);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->IsBossReady);
  EXPECT_FALSE(boss->IsTargetable());
  Hit(boss, 300.0f);  // 70 %: the 75 % step
  EXPECT_EQ(boss->CanonFireQueue(), 1);
  EXPECT_FLOAT_EQ(boss->NextCanonThreshold(), 50.0f);
  Hit(boss, 500.0f);  // 20 %: the 50 % and 25 % steps in one hit
  EXPECT_EQ(boss->CanonFireQueue(), 3);
  Hit(boss, 150.0f);  // 5 %: no step at 0 %
  EXPECT_EQ(boss->CanonFireQueue(), 3);
  EXPECT_FLOAT_EQ(boss->NextCanonThreshold(), 0.0f);
  RunFor(1.0f);
  EXPECT_TRUE(boss->IsCanonFiring());
  RunFor(12.0f);
  EXPECT_FALSE(boss->IsCanonFiring());
  const std::vector<int32_t>& lanes = boss->DroppedLanes();
  ASSERT_EQ(lanes.size(), 9u);
  for (size_t shot = 0; shot < 3; ++shot) {
    std::vector<int32_t> one(lanes.begin() + static_cast<std::ptrdiff_t>(shot * 3),
                             lanes.begin() + static_cast<std::ptrdiff_t>(shot * 3 + 3));
    std::sort(one.begin(), one.end());
    EXPECT_EQ(one, (std::vector<int32_t>{-2, 0, 2})) << "shot " << shot;
  }
  EXPECT_EQ(CountOf({173011}), 9);
}

TEST_F(LateStageBossesTest, TheWaterBossPaysOnlyForACompletedReleaseAndItsMinionsStepOutOfTheDoor) {
  Enemies(WaterRows({1.0f, 3.0f, 1.0f, 10.0f, 25.0f, 0.5f}));
  auto* boss = SpawnBoss<WaterBoss17301Controller>(17301);
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(RunUntil([&] { return boss->IsEnemySpawning(); }, 120));
  ASSERT_TRUE(RunUntil([&] { return boss->CompletedReleases() == 1; }, 600));
  EXPECT_FLOAT_EQ(boss->CurrentHealth, 900.0f) << "10 % of its health";
  EXPECT_EQ(CountOf(kMinions), 3) << "3 s at one a second";
  RunFor(0.2f);
  const engine::Vector2 door = boss->Position() + engine::Vector2{0.0f, -0.7f};
  for (BaseEnemyController* minion : enemies->AliveEnemies()) {
    if (!kMinions.contains(minion->EnemyID())) continue;
    EXPECT_LE(std::abs(minion->Position().x - door.x), 2.0f + 1e-3f);
    EXPECT_LE(minion->Position().y, door.y - 0.99f);
  }
  // The next release is stopped while its door is open: no cost.
  ASSERT_TRUE(RunUntil([&] { return boss->IsEnemySpawning(); }, 120));
  RunFor(0.5f);
  boss->ForceBossStop();
  RunFor(5.0f);
  EXPECT_EQ(boss->CompletedReleases(), 1);
  EXPECT_FLOAT_EQ(boss->CurrentHealth, 900.0f);
  EXPECT_FALSE(boss->IsEnemySpawning());
}

TEST_F(LateStageBossesTest, TheWaterBossHoldsInRowsWhoseLoopsWouldNeverEnd) {
  // A cannon step of 0: no shot is ever queued. A release interval of 0: one minion a frame until
  // the half-second release ends.
  Enemies(WaterRows({1.0f, 0.5f, 0.0f, 10.0f, 0.0f, 0.5f}));
  auto* boss = SpawnBoss<WaterBoss17301Controller>(17301);
  ASSERT_NE(boss, nullptr);
  Hit(boss, 500.0f);
  EXPECT_EQ(boss->CanonFireQueue(), 0);
  ASSERT_TRUE(RunUntil([&] { return boss->CompletedReleases() == 1; }, 600));
  const int32_t minions = CountOf(kMinions);
  EXPECT_GE(minions, 20);
  EXPECT_LE(minions, 31);
  EXPECT_FALSE(boss->IsCanonFiring());
}

// The defeat plays the death effect, whose sinking wreck raises the death sound and the shake
// after the boss is gone; a second water boss's defeat replays it from the effect's pool.
TEST_F(LateStageBossesTest, TheWaterBossDefeatShakesTheCameraThroughItsDeathEffect) {
  AddManager<ResourceManager>("ResourceManager");
  Await(effects->InitializeAsync());
  engine::GameObject* lens = engine::GameObject::Create("Main Camera");
  lens->SetTag(engine::Camera::kMainCameraTag);
  engine::Camera* camera = lens->AddComponent<engine::Camera>();
  auto* shakes = AddManager<CameraShakeManager>("CameraShakeManager");
  Await(shakes->InitializeAsync());
  const std::vector<PlaySFXUnscaledMessage>& sounds = Record<PlaySFXUnscaledMessage>();
  auto played = [&](const char* sound) {
    return std::count_if(sounds.begin(), sounds.end(), [&](const PlaySFXUnscaledMessage& m) { return m.AudioPath == sound; });
  };
  Enemies(WaterRows({600.0f, 3.0f, 1.0f, 10.0f, 25.0f, 0.5f}));
  for (int32_t defeat = 1; defeat <= 2; ++defeat) {
    SCOPED_TRACE(defeat);
    engine::Ref<WaterBoss17301Controller> boss(SpawnBoss<WaterBoss17301Controller>(17301));
    ASSERT_TRUE(boss);
    RunFor(0.5f);
    const float rest = camera->transform()->position().y;
    EXPECT_EQ(played(WaterBoss17301AnimationEventBridge::DEAD_SOUND), defeat - 1) << "no death shake before the defeat";
    Hit(boss.Get(), 5000.0f);
    float moved = 0.0f;
    for (int32_t frame = 0; frame < 120; ++frame) {
      RunFrames(1);
      moved = std::max(moved, std::abs(camera->transform()->position().y - rest));
    }
    EXPECT_FALSE(boss && boss->IsAlive());
    EXPECT_EQ(played(WaterBoss17301Controller::DEAD_START_SOUND), defeat);
    EXPECT_EQ(played(WaterBoss17301AnimationEventBridge::DEAD_SOUND), defeat);
    EXPECT_GT(moved, 0.0f) << "the 0.4 shake";
    EXPECT_FLOAT_EQ(camera->transform()->position().y, rest) << "back at rest after 0.5 s";
  }
}

// ------------------------------------------------------------------ rock boss 18301

// Orbs every 2 s, a 1 s charge; strikes of 10.
const RowSpec kRock{18301, 3, 1000.0f, 0.0f, 10.0f, 0.0f, 1.0f, {2.0f, 1.0f}};

TEST_F(LateStageBossesTest, TheRockBossBreaksFiveOrbsTwoSecondsApartAndGreysTheScreenOnlyAtHighQuality) {
  engine::GameObject::Create("Camera")->AddComponent<BossGrayscaleEffect>();
  BossGrayscaleEffect* gray = BossGrayscaleEffect::Instance();
  ASSERT_NE(gray, nullptr);
  Enemies({kRock});
  auto* boss = SpawnBoss<RockBoss18301Controller>(18301);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->IsGrayscaleEnabled());
  EXPECT_GT(boss->StencilAppliedCount(), 0u);
  const auto broken = [&] {
    int32_t n = 0;
    for (const auto& orb : boss->_orbObjects) n += orb && orb->IsBroken();
    return n;
  };
  float elapsed = 0.0f;
  const auto runTo = [&](float t) {
    RunFor(t - elapsed);
    elapsed = t;
  };
  for (int32_t orb = 1; orb <= 5; ++orb) {
    runTo(2.0f * static_cast<float>(orb) - 0.1f);
    EXPECT_EQ(broken(), orb - 1) << "orb " << orb;
    runTo(2.0f * static_cast<float>(orb) + 0.05f);
    EXPECT_EQ(broken(), orb) << "orb " << orb;
  }
  const int32_t before = hits;
  ASSERT_TRUE(RunUntil([&] { return boss->AttackCount() == 1; }, 240)) << "the skill start and the first strike";
  EXPECT_TRUE(gray->IsActive());
  EXPECT_EQ(hits, before + 1);
  RunFor(0.9f);
  EXPECT_FALSE(gray->IsActive()) << "colour back 0.7 s after the hit";
  // Defeat: grey off at once, materials back, the boss fades and goes.
  ASSERT_TRUE(RunUntil([&] { return boss->IsAttacking(); }, 240));
  Hit(boss, 2000.0f);
  EXPECT_FALSE(gray->IsActive());
  EXPECT_EQ(boss->StencilAppliedCount(), 0u);
  EXPECT_TRUE(RunUntil([&] { return enemies->AliveBossCount() == 0; }, 120));
}

TEST_F(LateStageBossesTest, TheRockBossAtMediumQualityNeverGreysAndKeepsItsMaterials) {
  engine::GameObject::Create("Camera")->AddComponent<BossGrayscaleEffect>();
  effects->SetEffectQuality(EEffectQuality::Medium);
  Enemies({kRock});
  auto* boss = SpawnBoss<RockBoss18301Controller>(18301);
  ASSERT_NE(boss, nullptr);
  EXPECT_FALSE(boss->IsGrayscaleEnabled());
  EXPECT_EQ(boss->StencilAppliedCount(), 0u);
  bool everGray = false;
  for (int32_t frame = 0; frame < 15 * 60; ++frame) {
    RunFrames(1);
    everGray = everGray || BossGrayscaleEffect::Instance()->IsActive();
  }
  EXPECT_GE(boss->AttackCount(), 2);
  EXPECT_FALSE(everGray);
}

TEST_F(LateStageBossesTest, TheRockBossWithoutAnimationMarksStrikesAtItsTimeLimitsAndClearsTheGrey) {
  engine::GameObject::Create("Camera")->AddComponent<BossGrayscaleEffect>();
  BossGrayscaleEffect* gray = BossGrayscaleEffect::Instance();
  Enemies({{18301, 3, 1000.0f, 0.0f, 10.0f, 0.0f, 1.0f, {0.0f, 1.0f}}});
  auto* boss = SpawnBoss<RockBoss18301Controller>(18301);
  ASSERT_NE(boss, nullptr);
  boss->_animator = {};  // no trigger reaches the animator: no mark ever comes
  RunFor(0.2f);          // the orbs go one a frame
  const int32_t before = hits;
  RunFor(4.7f);
  EXPECT_EQ(boss->AttackCount(), 0);
  RunFor(0.4f);  // the skill start gives up at 5 s; the strike's trigger
  EXPECT_TRUE(boss->IsAttacking());
  EXPECT_TRUE(gray->IsActive());
  RunFor(5.1f);
  EXPECT_EQ(boss->AttackCount(), 1) << "the hit lands at the time limit";
  EXPECT_EQ(hits, before + 1);
  EXPECT_TRUE(gray->IsActive());
  RunFor(5.2f);
  EXPECT_FALSE(boss->IsAttacking());
  EXPECT_FALSE(gray->IsActive()) << "an attack ended by its time limit clears the grey";
}

// ------------------------------------------------------------------ demon boss 20301

// Attack 10; a 10 s charge to 300 %; a cooldown of 2.5 s.
const RowSpec kDemon{20301, 3, 1000.0f, 0.0f, 10.0f, 0.0f, 1.0f, {0.0f, 10.0f, 300.0f, 2.5f}};

TEST_F(LateStageBossesTest, TheDemonBossCoolsDownInWholeSecondsAndKnockbackCutsOnlyWithinOneCharge) {
  using State = EBoss20301State;
  Enemies({kDemon});
  auto* boss = SpawnBoss<DemonBoss20301Controller>(20301);
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(boss->IsBossReady);
  EXPECT_EQ(boss->State(), State::Cooldown);
  RunFor(2.9f);
  EXPECT_EQ(boss->State(), State::Cooldown) << "2.5 s counts as 3";
  RunFor(0.2f);
  ASSERT_EQ(boss->State(), State::Charging);
  // 0.5 now and 0.4 after 5 s: the sum reaches 0.9 and the laser fires at half charge.
  boss->ApplyKnockback({}, 0.5f);
  RunFor(5.0f);
  boss->ApplyKnockback({}, 0.4f);
  RunFrames(2);
  ASSERT_EQ(boss->LaserCount(), 1);
  EXPECT_NEAR(boss->LastLaserDamage(), 20.0f, 0.3f) << "1 + 2 × 0.5";
  EXPECT_EQ(boss->LastLaserEffect(), EEffectType::VFX_Demon_Boss_Laser_Medium);
  // 0.5 late in the next charge and 0.4 early in the one after: neither is cut short.
  ASSERT_TRUE(RunUntil([&] { return boss->State() == State::Charging; }, 600));
  RunFor(9.5f);
  boss->ApplyKnockback({}, 0.5f);
  ASSERT_TRUE(RunUntil([&] { return boss->LaserCount() == 2; }, 120));
  EXPECT_NEAR(boss->LastLaserDamage(), 30.0f, 0.01f) << "a full charge: × 3";
  EXPECT_EQ(boss->LastLaserEffect(), EEffectType::VFX_Demon_Boss_Laser_Large);
  ASSERT_TRUE(RunUntil([&] { return boss->State() == State::Charging; }, 600));
  boss->ApplyKnockback({}, 0.4f);
  RunFor(5.0f);
  EXPECT_EQ(boss->State(), State::Charging);
  EXPECT_FLOAT_EQ(boss->AccumulatedKnockback(), 0.4f);
  // Its defeat plays the escape before it goes.
  Hit(boss, 5000.0f);
  EXPECT_EQ(boss->State(), State::Defeated);
  EXPECT_EQ(enemies->AliveBossCount(), 1);
  RunFor(0.5f);
  EXPECT_EQ(enemies->AliveBossCount(), 1) << "still escaping";
  // The boss object goes with its escape: its lasers are counted only while it is there.
  engine::Ref<DemonBoss20301Controller> escaping(boss);
  int32_t lasers = boss->LaserCount();
  EXPECT_TRUE(RunUntil([&] {
    if (escaping) lasers = escaping->LaserCount();
    return enemies->AliveBossCount() == 0;
  }, 120));
  EXPECT_EQ(lasers, 2) << "no laser after its death";
}

TEST_F(LateStageBossesTest, TheDemonBossSurvivesALethalHitDuringItsEntranceAndNeverSpinsWithoutAnimator) {
  Enemies({{20301, 3, 1000.0f, 0.0f, 10.0f, 0.0f, 1.0f, {0.0f, 0.0f, 300.0f, 0.0f}}});
  engine::Task<engine::Ref<BaseEnemyController>> spawn = enemies->SpawnBossAsync(20301);
  RunFor(0.5f);
  std::vector<DemonBoss20301Controller*> found = engine::Object::FindObjectsOfType<DemonBoss20301Controller>();
  ASSERT_EQ(found.size(), 1u);
  DemonBoss20301Controller* boss = found.front();
  ASSERT_FALSE(boss->IsBossReady);
  Hit(boss, 5000.0f);
  EXPECT_FLOAT_EQ(boss->CurrentHealth, 1.0f);
  EXPECT_TRUE(boss->IsAlive());
  boss->CurrentHealth = 1000.0f;
  // Without an animator, with no cooldown and no charge: one laser a frame, never a spin.
  boss->_animator = {};
  ASSERT_TRUE(RunUntil([&] { return spawn.IsCompleted(); }, 600));
  const int32_t lasers = boss->LaserCount();
  RunFrames(10);
  EXPECT_GE(boss->LaserCount() - lasers, 5);
  EXPECT_LE(boss->LaserCount() - lasers, 10);
  EXPECT_FLOAT_EQ(boss->LastLaserDamage(), 10.0f) << "no charge: the attack damage";
  EXPECT_EQ(boss->LastLaserEffect(), EEffectType::VFX_Demon_Boss_Laser_Small);
}

}  // namespace
}  // namespace game::enemytest
