// The devouring minion: the spit fan (one enemy straight up, three at -30, 0 and +30 degrees), a
// boss that is only damaged while the animation runs three times faster, the Epic repeat bonus
// and its reset for a new spawn, Mythic damage from the health before the spit, the time-out
// without "OnSpitEnd", and a Cleanup that releases swallowed enemies.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Animator.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/IBossController.h"
#include "game/battle/minions/MinionSkillFixture.h"
#include "game/battle/minions/skills/GluttonySkill.h"

namespace game::enemytest {
namespace {

// Steps a devour sequence through its animation events by name and checks the enemies, the skill's
// counters and the animator between them. `Minion` prepares a minion whose own events are cut off,
// and `DevourAndSpit` waits for the skill to start on its own before raising the events in their
// order: rise, devour, spit, descend, spit end. An enemy must therefore be on the field before
// that helper is called. The last test leaves the shipped animation in charge and raises nothing
// itself.
constexpr int32_t kNomNommy = 2302;
constexpr EMinionSkillType kType = EMinionSkillType::Gluttony;

// An enemy that logs its hits and also answers as a boss. Its two tasks are already complete when
// returned, so awaiting them holds nothing up.
class GluttonyBoss : public HitLogEnemy, public IBossController {
 public:
  engine::Vector2 GetDesiredSpawnPosition() const override { return {}; }
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2) override { return engine::CompletedTask(); }
  engine::Task<> StartBossLogicAsync() override { return engine::CompletedTask(); }
  void ForceBossStop() override {}
};

class GluttonySkillTest : public MinionSkillTestBase {
 protected:
  // Gives null when the minion has no skill or one of another type, which the clean-up test allows
  // for.
  static GluttonySkill* SkillOf(MinionKindController* minion) { return dynamic_cast<GluttonySkill*>(minion->Skill()); }

  // The minion with the given special rows at `rarity` (the base values at their defaults), its
  // animation's events cut off.
  MinionKindController* Minion(EMinionRarity rarity, std::vector<std::shared_ptr<MinionSkillDataSO>> rows) {
    // Placed as Mythic whatever `rarity` says; the rarity under test goes in through UseRows.
    // Initialize must follow UseRows, so that it runs after the rows are exchanged.
    MinionKindController* minion = PlaceAt(kNomNommy, EMinionRarity::Mythic, {0.0f, -4.0f});
    if (minion == nullptr) return nullptr;
    UseRows(minion, rarity, std::move(rows));
    minion->Skill()->Initialize(*minion->SkillContext());
    // The test plays the animation's events itself (or none, for the time-out).
    engine::Object::Destroy(minion->GetComponent<NomNommyAnimEventForwarder>());
    // Destroy, unlike DestroyImmediate, is not carried out on the spot; the frame lets the
    // forwarder go before a sequence can start.
    RunFrames(1);
    return minion;
  }

  // Runs until the minion starts a sequence, then plays the events up to the spit.
  void DevourAndSpit(MinionKindController* minion, bool spit = true) {
    RunUntilTrue([&] { return SkillOf(minion)->IsExecuting(); }, 10.0f);
    // A failure here leaves only this helper, and the calling test goes on with its own checks.
    ASSERT_TRUE(SkillOf(minion)->IsExecuting());
    minion->OnAnimationEventNamed("OnRise");
    // Half a second of rising (30 frames of 1/60 s) before the devour event.
    RunFrames(30, 1.0f / 60.0f);
    minion->OnAnimationEventNamed("OnDevour");
    // Stopping here leaves the enemies swallowed and the sequence open, so a test can inspect that
    // state and then raise "OnSpit" itself or retire the minion.
    if (!spit) return;
    minion->OnAnimationEventNamed("OnSpit");
    minion->OnAnimationEventNamed("OnDescend");
    minion->OnAnimationEventNamed("OnSpitEnd");
    // Waiting for the end matters for repeated calls: the next one looks for IsExecuting and would
    // otherwise catch this same sequence.
    RunUntilTrue([&] { return !SkillOf(minion)->IsExecuting(); }, 6.0f);
  }

  float AnimatorSpeed(MinionKindController* minion) {
    auto* animator = minion->gameObject()->GetComponentInChildren<engine::Animator>(true);
    // -1 matches neither the fast speed 3 nor the normal speed 1, so a missing animator fails the
    // checks.
    return animator != nullptr ? animator->speed() : -1.0f;
  }
};

TEST_F(GluttonySkillTest, SwallowedEnemiesLandInAFanAboveTheMinion) {
  struct Case {
    int32_t enemies;
    std::vector<float> degrees;
  };
  for (const Case& c : {Case{1, {0.0f}}, Case{3, {-30.0f, 0.0f, 30.0f}}}) {
    SCOPED_TRACE(c.enemies);
    MinionKindController* minion = Minion(EMinionRarity::Uncommon, {SkillRow(1, kType, EMinionRarity::Uncommon, false, {})});
    ASSERT_NE(minion, nullptr);
    GluttonySkill* skill = SkillOf(minion);
    std::vector<engine::Ref<HitLogEnemy>> enemies;
    // Enemies stand at x = 0, 0.2 and 0.4, close enough together to be swallowed in one go.
    for (int32_t i = 0; i < c.enemies; ++i) enemies.emplace_back(Logged({0.2f * static_cast<float>(i), 0.0f}));
    DevourAndSpit(minion, false);
    ASSERT_EQ(skill->DevouredCount(), static_cast<size_t>(c.enemies));
    EXPECT_EQ(skill->DamageOnlyCount(), 0u);
    EXPECT_FALSE(skill->IsFastMode());
    for (const auto& enemy : enemies) EXPECT_TRUE(enemy && enemy.Get()->IsDevoured());
    std::vector<float> seen;
    for (engine::Vector2 offset : skill->LandingOffsets()) {
      EXPECT_NEAR(std::hypot(offset.x, offset.y), GluttonySkill::DEFAULT_LIFT_DISTANCE, 1e-4f);
      // With x given first, atan2 measures from straight up and positive to the right: an offset
      // of (-0.5, 0.866) times the lift distance gives -30, and (0, 1) times it gives 0.
      seen.push_back(std::atan2(offset.x, offset.y) * 180.0f / std::numbers::pi_v<float>);
    }
    // Sorted so that only the set of angles counts, not which enemy gets which.
    std::sort(seen.begin(), seen.end());
    ASSERT_EQ(seen.size(), c.degrees.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.degrees[i], 1e-3f);
    minion->OnAnimationEventNamed("OnSpit");
    for (const auto& enemy : enemies) {
      ASSERT_TRUE(enemy);
      // No frame has run since "OnSpit", so the hit belongs to the event itself and not to the
      // landing.
      EXPECT_EQ(HitsBy(enemy.Get(), minion->MinionStatKey()), 1);
    }
    // The next case needs an empty field: an enemy left over from the first would make four
    // swallowed instead of three.
    Retire(minion);
    engine::Object::Destroy(minion->gameObject());
    for (const auto& enemy : enemies)
      if (enemy) engine::Object::Destroy(enemy.Get()->gameObject());
    RunFrames(2);
  }
}

TEST_F(GluttonySkillTest, ALoneBossIsOnlyDamagedWhileTheAnimationRunsThreeTimesFaster) {
  MinionKindController* minion = Minion(EMinionRarity::Uncommon, {SkillRow(1, kType, EMinionRarity::Uncommon, false, {})});
  ASSERT_NE(minion, nullptr);
  GluttonySkill* skill = SkillOf(minion);
  auto row = Row(11003, EEnemyType::Boss, 1.0e9f);
  // Assembled by hand because it has to be a GluttonyBoss. Registration comes last, so detection
  // first sees the boss with its row applied.
  engine::GameObject* object = engine::GameObject::Create("Boss");
  object->transform()->SetPosition({0.0f, 0.0f});
  auto* boss = object->AddComponent<GluttonyBoss>();
  Await(boss->InitializeAsync(row->enemyID, row));
  detection->RegisterEnemy(boss);
  engine::Ref<GluttonyBoss> bossRef(boss);
  DevourAndSpit(minion, false);
  EXPECT_EQ(skill->DevouredCount(), 0u);
  EXPECT_EQ(skill->DamageOnlyCount(), 1u);
  EXPECT_TRUE(skill->IsFastMode());
  EXPECT_FLOAT_EQ(AnimatorSpeed(minion), 3.0f);
  ASSERT_TRUE(bossRef);
  EXPECT_FALSE(bossRef.Get()->IsDevoured());
  minion->OnAnimationEventNamed("OnSpit");
  // The spit event itself restores the speed; no frame passes between the two.
  EXPECT_FLOAT_EQ(AnimatorSpeed(minion), 1.0f);
  ASSERT_TRUE(bossRef);
  EXPECT_EQ(HitsBy(bossRef.Get(), minion->MinionStatKey()), 1);
}

TEST_F(GluttonySkillTest, TheEpicBonusGrowsPerSpitUpToItsCapAndMythicAddsHealthBeforeTheSpit) {
  // No Vordan in play, so where a spat enemy lands does not change its damage.
  engine::Object::DestroyImmediate(bases->CurrentBase()->gameObject());
  // Epic: +50 % of the coefficient per earlier spit, at most 100 %.
  MinionKindController* minion = Minion(EMinionRarity::Epic, {SkillRow(1, kType, EMinionRarity::Uncommon, false, {}),
                                                               SkillRow(2, kType, EMinionRarity::Epic, false, {50.0f, 100.0f})});
  ASSERT_NE(minion, nullptr);
  GluttonySkill* skill = SkillOf(minion);
  // The reference hit comes from the skill's own calculation, so the checks below are ratios to it
  // and not fixed damage numbers.
  const float one = skill->CalculateDamageResultWithCoefficient(*minion->SkillContext(), 1000.0f, {}, 0.0f, 1.5f).finalDamage;
  // At zero, every factor would give the same expected damage and the growth would go unproved.
  ASSERT_GT(one, 0.0f);
  engine::Ref<HitLogEnemy> enemy(Logged({0.0f, 0.0f}));
  for (int32_t spit = 0; spit < 4; ++spit) {
    SCOPED_TRACE(spit);
    DevourAndSpit(minion);
    ASSERT_TRUE(enemy);
    ASSERT_EQ(enemy.Get()->hits.size(), static_cast<size_t>(spit + 1));
    // Factors for the four spits are 1, 1.5, 2 and 2: the last would reach 2.5 without the cap.
    const float factor = 1.0f + std::min(0.5f * static_cast<float>(spit), 1.0f);
    EXPECT_NEAR(enemy.Get()->hits.back().damage, one * factor, one * 1e-3f);
    RunFrames(90, 1.0f / 60.0f);  // the enemy's flight back
  }
  // A new spawn of the same object starts again without a bonus.
  const int32_t version = enemy.Get()->SpawnVersion();
  // The object and the reference to it stay the same and only the spawn version changes, so the
  // bonus has to be tied to the version. Otherwise this fifth spit would still deal double damage.
  enemy.Get()->OnSpawn();
  ASSERT_NE(enemy.Get()->SpawnVersion(), version);
  DevourAndSpit(minion);
  ASSERT_TRUE(enemy);
  EXPECT_NEAR(enemy.Get()->hits.back().damage, one, one * 1e-3f);

  // Mythic: 10 % of the health the enemy had before the spit.
  Retire(minion);
  engine::Object::Destroy(minion->gameObject());
  engine::Object::Destroy(enemy.Get()->gameObject());
  RunFrames(2);
  MinionKindController* mythic = Minion(EMinionRarity::Mythic, {SkillRow(1, kType, EMinionRarity::Uncommon, false, {}),
                                                                SkillRow(5, kType, EMinionRarity::Mythic, false, {10.0f})});
  ASSERT_NE(mythic, nullptr);
  engine::Ref<HitLogEnemy> target(Logged({0.0f, 0.0f}, 1.0e6f));
  const float base = SkillOf(mythic)->CalculateDamageResultWithCoefficient(*mythic->SkillContext(), 1000.0f, {}, 0.0f, 1.5f).finalDamage;
  // Read before the sequence, since the spit lowers it. At 1,000,000 health the bonus is 100,000;
  // taken after the base hit it would be short by a tenth of `base`.
  const float before = target.Get()->CurrentHealth;
  DevourAndSpit(mythic);
  ASSERT_TRUE(target);
  ASSERT_EQ(target.Get()->hits.size(), 1u);
  EXPECT_NEAR(target.Get()->hits[0].damage, base + 0.1f * before, 1.0f);
}

TEST_F(GluttonySkillTest, WithoutSpitEndTheSequenceEndsAfterItsTimeOutAndRestartsTheCooldown) {
  MinionKindController* minion = Minion(EMinionRarity::Uncommon, {SkillRow(1, kType, EMinionRarity::Uncommon, false, {})});
  ASSERT_NE(minion, nullptr);
  GluttonySkill* skill = SkillOf(minion);
  // Only there to make the skill start.
  Logged({0.0f, 0.0f});
  RunUntilTrue([&] { return skill->IsExecuting(); }, 10.0f);
  ASSERT_TRUE(skill->IsExecuting());
  const float start = engine::SceneTime::time();
  // Neither the test nor the removed forwarder raises an event, so only the time-out can end this.
  const float lasted = RunUntilTrue([&] { return !skill->IsExecuting(); }, 8.0f);
  EXPECT_NEAR(lasted, 5.0f, 0.05f);
  // The cooldown counts from the end of the sequence: one started at 2 s and timed out at 7 s
  // leaves 7 s here, not 2 s.
  EXPECT_NEAR(minion->SkillContext()->LastAttackTime, start + lasted, 0.05f);
  RunUntilTrue([&] { return skill->IsExecuting(); }, 10.0f);
  EXPECT_TRUE(skill->IsExecuting());  // normal attacks resume
}

TEST_F(GluttonySkillTest, CleanupDuringASwallowReleasesTheEnemiesAtOnceAndLeavesNoRoutine) {
  MinionKindController* minion = Minion(EMinionRarity::Uncommon, {SkillRow(1, kType, EMinionRarity::Uncommon, false, {})});
  ASSERT_NE(minion, nullptr);
  // Counted once the minion is set up, so the difference below is the sequence alone.
  const int32_t before = MinionSkillRoutines::LiveCount();
  engine::Ref<HitLogEnemy> enemy(Logged({0.0f, 0.0f}));
  DevourAndSpit(minion, false);
  ASSERT_TRUE(enemy);
  ASSERT_TRUE(enemy.Get()->IsDevoured());
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), before + 1);
  const float lastAttack = minion->SkillContext()->LastAttackTime;
  Retire(minion);
  ASSERT_TRUE(enemy);
  EXPECT_FALSE(enemy.Get()->IsDevoured());
  // Retiring may leave the minion without a skill, which also counts as not executing.
  EXPECT_FALSE(SkillOf(minion) != nullptr && SkillOf(minion)->IsExecuting());
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), before);
  // Unlike the time-out, a clean-up must not restart the cooldown. If no context is left, there is
  // no time to compare.
  EXPECT_FLOAT_EQ(minion->SkillContext() != nullptr ? minion->SkillContext()->LastAttackTime : lastAttack, lastAttack);
}

TEST_F(GluttonySkillTest, TheShippedMinionPlaysItsWholeDevourFromItsOwnAnimation) {
  // Placed directly and not through `Minion`, which keeps the shipped rows and the event
  // forwarder.
  MinionKindController* minion = PlaceAt(kNomNommy, EMinionRarity::Mythic, {0.0f, -4.0f});
  ASSERT_NE(minion, nullptr);
  GluttonySkill* skill = SkillOf(minion);
  ASSERT_NE(skill, nullptr);
  engine::Ref<HitLogEnemy> enemy(Logged({0.0f, 0.0f}));
  RunUntilTrue([&] { return skill->IsExecuting(); }, 10.0f);
  ASSERT_TRUE(skill->IsExecuting());
  const float lasted = RunUntilTrue([&] { return !skill->IsExecuting(); }, 8.0f);
  // The margin of one second tells an end by event from one by time-out.
  EXPECT_LT(lasted, GluttonySkill::DEFAULT_SEQUENCE_TIMEOUT - 1.0f);  // ended by "OnSpitEnd"
  ASSERT_TRUE(enemy);
  EXPECT_EQ(HitsBy(enemy.Get(), minion->MinionStatKey()), 1);
  EXPECT_FALSE(enemy.Get()->IsDevoured());
  // The sequence moves the minion, so its height is compared with where it was placed.
  EXPECT_NEAR(minion->transform()->position().y, -4.0f, 1e-3f);  // back on its start
}

}  // namespace
}  // namespace game::enemytest
