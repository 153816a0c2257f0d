// The dark priest's traps on its shipped template and configuration: where a trap is laid and
// the play-area clamps, a trap with detection radius 0 expiring after its armed lifetime, a trap
// finishing its dash on a chased enemy that died, confusion of an elite but never of a boss, four
// small traps out of an Epic explosion, two small traps for two confusions ended at once, and the
// apostle follow-up (laid while the trap stays armed, stopped at once when it explodes early or
// is re-armed).

#include <gtest/gtest.h>

#include <memory>

#include "game/battle/damage/EDebuffType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/minions/MinionSkillFixture.h"
#include "game/battle/minions/skills/DarkPriestTrapSkill.h"
#include "game/battle/minions/skills/MinionDarkTrapComponent.h"

namespace game::enemytest {
namespace {

constexpr int32_t kDarkPriest = 2503;
constexpr EMinionSkillType kDarkSkill = EMinionSkillType::DarkPriestTrap;
using DarkSource = DarkPriestTrapSkill::ESpawnSource;
using DarkTrapState = MinionDarkTrapComponent::EState;

class DarkPriestTrapSkillTest : public MinionSkillTestBase {
 protected:
  static DarkPriestTrapSkill* SkillOf(MinionKindController* minion) {
    return dynamic_cast<DarkPriestTrapSkill*>(minion->Skill());
  }
  // The minion laying no traps of its own (the test lays them), with detection radius `detect`,
  // explosion radius 1, a 4 s lifetime and the given special rows.
  MinionKindController* Minion(EMinionRarity rarity, std::vector<std::shared_ptr<MinionSkillDataSO>> rows, float detect = 1.5f) {
    MinionKindController* minion = PlaceAt(kDarkPriest, EMinionRarity::Mythic, {0.0f, -3.0f});
    if (minion == nullptr) return nullptr;
    rows.push_back(SkillRow(100, kDarkSkill, EMinionRarity::Uncommon, true, {1.0e6f, 4.0f, 100.0f, detect, 1.0f}));
    UseRows(minion, rarity, std::move(rows));
    minion->Skill()->Initialize(*minion->SkillContext());
    EXPECT_TRUE(SkillOf(minion)->ResolveConfig(*minion->SkillContext()));
    return minion;
  }
  // Beside the Marine and a Templer, a minion whose armed traps lay an apostle 1.5 s later.
  MinionKindController* ApostleMinion() {
    StartMarine();
    if (!Await(slots->SpawnUnitAsync(EUnitType::Templer))) return nullptr;
    return Minion(EMinionRarity::Uncommon, {SkillRow(1, kDarkSkill, EMinionRarity::Uncommon, false, {0.0f, 1.5f})});
  }
  MinionDarkTrapComponent* Lay(MinionKindController* minion, engine::Vector2 at, bool small = false) {
    return SkillOf(minion)->SpawnTrap(*minion->SkillContext(), at, small, DarkSource::Main);
  }
  static std::vector<MinionDarkTrapComponent*> LiveTraps(float scale) {
    std::vector<MinionDarkTrapComponent*> out;
    for (auto* trap : engine::Object::FindObjectsOfType<MinionDarkTrapComponent>())
      if (trap->gameObject()->activeInHierarchy() && std::abs(trap->VisualScale() - scale) < 1e-4f) out.push_back(trap);
    return out;
  }
};

TEST_F(DarkPriestTrapSkillTest, TrapsLieNearTheirEnemyOrTheMinionInsideThePlayArea) {
  MinionKindController* minion = Minion(EMinionRarity::Uncommon, {});
  ASSERT_NE(minion, nullptr);
  DarkPriestTrapSkill* skill = SkillOf(minion);
  MinionSkillContext& context = *minion->SkillContext();
  const float range = context.AttackRange();
  const engine::Vector2 high = skill->ClampToValidArea(context, {10.0f, 20.0f});
  const engine::Vector2 low = skill->ClampToValidArea(context, {-10.0f, -20.0f});
  EXPECT_FLOAT_EQ(high.x, 2.9f);
  EXPECT_FLOAT_EQ(high.y, range);  // the attack range is the upper bound
  EXPECT_FLOAT_EQ(low.x, -2.9f);
  EXPECT_FLOAT_EQ(low.y, -4.5f);
  auto inside = [&](engine::Vector2 p) { return p.x >= -2.9f && p.x <= 2.9f && p.y >= -4.5f && p.y <= range; };
  const engine::Vector2 self = minion->transform()->position();
  for (int32_t i = 0; i < 20; ++i) {
    const engine::Vector2 p = skill->PickRandomSpawnPosition(context);
    EXPECT_TRUE(inside(p)) << p.x << "," << p.y;
    EXPECT_GE(engine::Vector2::Distance(p, self), 0.3f - 1e-4f);
  }
  const engine::Vector2 near = self + engine::Vector2{1.0f, 3.0f};
  engine::Ref<HitLogEnemy> enemy(Logged(near));
  RunFrames(2);
  for (int32_t i = 0; i < 20; ++i) EXPECT_LE(engine::Vector2::Distance(skill->PickRandomSpawnPosition(context), near), 1.0f + 1e-4f);
}

TEST_F(DarkPriestTrapSkillTest, ATrapThatSeesNothingExpiresAfterItsArmedLifetime) {
  MinionKindController* minion = Minion(EMinionRarity::Uncommon, {}, 0.0f);
  ASSERT_NE(minion, nullptr);
  const engine::Vector2 at = minion->transform()->position() + engine::Vector2{0.0f, 3.0f};
  engine::Ref<HitLogEnemy> enemy(Logged(at));
  engine::Ref<MinionDarkTrapComponent> trap(Lay(minion, at));
  ASSERT_TRUE(trap);
  EXPECT_FLOAT_EQ(trap.Get()->DetectionRadius(), 0.0f);
  // 0.5 s of activation delay that does not count, then the 4 s lifetime.
  const float took = RunUntilTrue([&] { return trap.Get()->State() == DarkTrapState::Exploded; }, 8.0f, 0.01f);
  EXPECT_NEAR(took, 4.5f, 0.05f);
  EXPECT_FALSE(trap.Get()->gameObject()->activeInHierarchy());  // back in its pool
  ASSERT_TRUE(enemy);
  EXPECT_TRUE(enemy.Get()->hits.empty());
}

TEST_F(DarkPriestTrapSkillTest, ATrapFinishesItsDashWhereTheChasedEnemyDied) {
  MinionKindController* minion = Minion(EMinionRarity::Uncommon, {});
  ASSERT_NE(minion, nullptr);
  const engine::Vector2 at = minion->transform()->position() + engine::Vector2{0.0f, 3.0f};
  const engine::Vector2 spot = at + engine::Vector2{1.2f, 0.0f};
  engine::Ref<HitLogEnemy> enemy(Logged(spot, 1.0f));
  engine::Ref<MinionDarkTrapComponent> trap(Lay(minion, at));
  ASSERT_TRUE(trap);
  RunUntilTrue([&] { return trap.Get()->State() == DarkTrapState::Moving; }, 2.0f, 0.01f);
  ASSERT_EQ(trap.Get()->State(), DarkTrapState::Moving);
  enemy.Get()->TakeDamage(10.0f, EUnitRaceType::None, 0, spot);  // dies
  RunUntilTrue([&] { return trap.Get()->State() == DarkTrapState::Exploded; }, 3.0f, 0.01f);
  ASSERT_EQ(trap.Get()->State(), DarkTrapState::Exploded);
  EXPECT_LT(engine::Vector2::Distance(trap.Get()->transform()->position(), spot), 0.01f);
}

TEST_F(DarkPriestTrapSkillTest, ABigExplosionConfusesAnEliteButNeverABoss) {
  for (EEnemyType type : {EEnemyType::Elite, EEnemyType::Boss}) {
    SCOPED_TRACE(static_cast<int32_t>(type));
    MinionKindController* minion = Minion(EMinionRarity::Uncommon, {SkillRow(1, kDarkSkill, EMinionRarity::Uncommon, false, {100.0f})});
    ASSERT_NE(minion, nullptr);
    const engine::Vector2 at = minion->transform()->position() + engine::Vector2{0.0f, 3.0f};
    engine::Ref<HitLogEnemy> enemy(Logged(at, 1.0e9f, false, type));
    engine::Ref<MinionDarkTrapComponent> trap(Lay(minion, at));
    RunUntilTrue([&] { return trap.Get()->State() == DarkTrapState::Exploded; }, 3.0f, 0.01f);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(HitsBy(enemy.Get(), minion->MinionStatKey()), 1);
    EXPECT_EQ(enemy.Get()->HasDebuff(EDebuffType::Confuse), type == EEnemyType::Elite);
    Retire(minion);
    engine::Object::Destroy(minion->gameObject());
    engine::Object::Destroy(enemy.Get()->gameObject());
    RunFrames(2);
  }
}

TEST_F(DarkPriestTrapSkillTest, AnEpicExplosionFlingsFourSmallTrapsRightLeftUpAndDown) {
  MinionKindController* minion = Minion(EMinionRarity::Epic, {SkillRow(3, kDarkSkill, EMinionRarity::Epic, false, {1.0f})});
  ASSERT_NE(minion, nullptr);
  const engine::Vector2 at = minion->transform()->position() + engine::Vector2{0.0f, 3.0f};
  engine::Ref<HitLogEnemy> enemy(Logged(at));
  engine::Ref<MinionDarkTrapComponent> trap(Lay(minion, at));
  RunUntilTrue([&] { return trap.Get()->State() == DarkTrapState::Exploded; }, 3.0f, 0.01f);
  const engine::Vector2 blast = trap.Get()->transform()->position();
  RunUntilTrue([] { return LiveTraps(0.5f).size() >= 4; }, 2.0f, 0.01f);
  std::vector<MinionDarkTrapComponent*> small = LiveTraps(0.5f);
  ASSERT_EQ(small.size(), 4u);
  for (engine::Vector2 offset : DarkPriestTrapSkill::SPLIT_DIRECTIONS) {
    const engine::Vector2 expected = blast + offset;
    bool found = false;
    for (auto* child : small) found = found || engine::Vector2::Distance(child->transform()->position(), expected) < 1e-3f;
    EXPECT_TRUE(found) << offset.x << "," << offset.y;
  }
  // A small trap's explosion splits no further.
  ASSERT_NE(small.front(), nullptr);
  small.front()->Explode();
  RunFrames(90, 1.0f / 60.0f);
  EXPECT_LE(LiveTraps(0.5f).size(), 3u);
}

TEST_F(DarkPriestTrapSkillTest, TwoConfusionsEndedAtOnceLayTwoMythicTraps) {
  MinionKindController* minion = Minion(EMinionRarity::Mythic, {SkillRow(1, kDarkSkill, EMinionRarity::Uncommon, false, {100.0f}),
                                                                 SkillRow(5, kDarkSkill, EMinionRarity::Mythic, false, {})});
  ASSERT_NE(minion, nullptr);
  const engine::Vector2 at = minion->transform()->position() + engine::Vector2{0.0f, 3.0f};
  engine::Ref<HitLogEnemy> enemy(Logged(at));
  for (int32_t i = 0; i < 2; ++i) {
    engine::Ref<MinionDarkTrapComponent> trap(Lay(minion, at));
    RunUntilTrue([&] { return trap.Get()->State() == DarkTrapState::Exploded; }, 3.0f, 0.01f);
  }
  ASSERT_TRUE(enemy);
  ASSERT_TRUE(enemy.Get()->HasDebuff(EDebuffType::Confuse));
  EXPECT_TRUE(LiveTraps(0.5f).empty());
  enemy.Get()->RemoveDebuff(EDebuffType::Confuse);
  EXPECT_EQ(LiveTraps(0.5f).size(), 2u);
  for (auto* trap : LiveTraps(0.5f)) EXPECT_LT(engine::Vector2::Distance(trap->transform()->position(), at), 1e-3f);
}

// On the literal follow-up a re-armed trap keeps its first follow-up running beside the second.
TEST_F(DarkPriestTrapSkillTest, TheApostleFollowUpNeedsAnArmedTrapAndStopsWhenItsEntryIsDropped) {
  MinionKindController* minion = ApostleMinion();
  ASSERT_NE(minion, nullptr);
  DarkPriestTrapSkill* skill = SkillOf(minion);
  const engine::Vector2 lonely = minion->transform()->position() + engine::Vector2{2.0f, 6.0f};
  // Stays armed: the follow-up lays a second big trap after 1.5 s.
  engine::Ref<MinionDarkTrapComponent> first(Lay(minion, lonely));
  RunUntilTrue([&] { return first.Get()->IsActivated(); }, 2.0f, 0.01f);
  EXPECT_EQ(skill->PendingApostleCount(), 1);
  RunUntilTrue([&] { return LiveTraps(1.0f).size() >= 2; }, 3.0f, 0.01f);
  EXPECT_EQ(LiveTraps(1.0f).size(), 2u);
  EXPECT_EQ(skill->PendingApostleCount(), 0);
  for (auto* trap : LiveTraps(1.0f)) trap->Explode();
  RunFrames(2);
  // Re-armed before its delay: one follow-up, not two.
  engine::Ref<MinionDarkTrapComponent> second(Lay(minion, lonely));
  RunUntilTrue([&] { return second.Get()->IsActivated(); }, 2.0f, 0.01f);
  ASSERT_EQ(skill->RunningRoutines(), 1);
  second.Get()->OnActivated(second.Get());
  EXPECT_EQ(skill->PendingApostleCount(), 1);
  EXPECT_EQ(skill->RunningRoutines(), 1);
  // Exploding before the delay stops it at once, and no follow-up trap comes.
  second.Get()->Explode();
  EXPECT_EQ(skill->PendingApostleCount(), 0);
  EXPECT_EQ(skill->RunningRoutines(), 0);
  RunFrames(240, 1.0f / 60.0f);
  EXPECT_TRUE(LiveTraps(1.0f).empty());
}

// A trap that explodes while its apostle is flying out (the first flight waits a frame for the
// effect's template) lays no apostle trap.
TEST_F(DarkPriestTrapSkillTest, ATrapExplodingDuringItsApostlesFlightLaysNoApostle) {
  MinionKindController* minion = ApostleMinion();
  ASSERT_NE(minion, nullptr);
  DarkPriestTrapSkill* skill = SkillOf(minion);
  const engine::Vector2 lonely = minion->transform()->position() + engine::Vector2{2.0f, 6.0f};
  engine::Ref<MinionDarkTrapComponent> trap(Lay(minion, lonely));
  RunUntilTrue([&] { return trap.Get()->IsActivated(); }, 2.0f, 0.01f);
  ASSERT_EQ(skill->PendingApostleCount(), 1);
  const float armedAt = engine::SceneTime::time();
  // The frame the delay ends the flight starts, and its effect's template is still loading.
  RunUntilTrue([&] { return engine::SceneTime::time() - armedAt >= 1.5f - 1e-4f; }, 2.0f, 0.01f);
  ASSERT_EQ(skill->PendingApostleCount(), 1) << "the follow-up is in flight";
  trap.Get()->Explode();
  RunFrames(240, 1.0f / 60.0f);
  EXPECT_TRUE(LiveTraps(1.0f).empty());
  EXPECT_EQ(skill->PendingApostleCount(), 0);
}

}  // namespace
}  // namespace game::enemytest
