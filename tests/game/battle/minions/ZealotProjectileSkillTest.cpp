// The zealot: the default rapid fire (a shot every 0.2 s for 5 s at 67.5 %), a target stepping out
// of range ending it at the next shot, and the basic attack on its clip's hit event, dropped at
// the clip's end when the event never comes; the shipped template's rapid fire from its skill fire
// point.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/time/SceneTime.h"
#include "game/battle/minions/MinionProjectile.h"
#include "game/battle/minions/MinionSkillFixture.h"
#include "game/battle/minions/skills/ZealotProjectileSkill.h"

namespace game::enemytest {
namespace {

constexpr int32_t kZealot = 2501;
constexpr EMinionSkillType kZealotSkill = EMinionSkillType::ZealotProjectile;

class ZealotProjectileSkillTest : public MinionSkillTestBase {
 protected:
  static ZealotProjectileSkill* SkillOf(MinionKindController* minion) {
    return dynamic_cast<ZealotProjectileSkill*>(minion->Skill());
  }
  MinionKindController* Minion(EMinionRarity rarity, std::vector<std::shared_ptr<MinionSkillDataSO>> rows) {
    MinionKindController* minion = PlaceAt(kZealot, EMinionRarity::Mythic, {0.0f, -4.0f});
    if (minion == nullptr) return nullptr;
    UseRows(minion, rarity, std::move(rows));
    minion->Skill()->Initialize(*minion->SkillContext());
    // Direct hits instead of shots, so the log shows when each one left.
    minion->SkillContext()->SetSkillData("ProjectilePrefab", std::shared_ptr<const engine::GameObjectTemplate>{});
    minion->SkillContext()->SetSkillData("SkillProjectilePrefab", std::shared_ptr<const engine::GameObjectTemplate>{});
    return minion;
  }
  static std::vector<HitLogEnemy::Hit> HitsSince(const HitLogEnemy* enemy, float start, float end) {
    std::vector<HitLogEnemy::Hit> out;
    for (const auto& hit : enemy->hits)
      if (hit.time >= start - 1e-4f && hit.time < end - 1e-4f) out.push_back(hit);
    return out;
  }
};

TEST_F(ZealotProjectileSkillTest, TheDefaultRapidFireShootsEveryFifthOfASecondForFiveSeconds) {
  MinionKindController* minion = Minion(EMinionRarity::Uncommon, {SkillRow(1, kZealotSkill, EMinionRarity::Uncommon, false, {})});
  ASSERT_NE(minion, nullptr);
  ZealotProjectileSkill* skill = SkillOf(minion);
  EXPECT_FLOAT_EQ(skill->GetSpecialSkillCooldown(*minion->SkillContext()), 15.0f);
  engine::Ref<HitLogEnemy> enemy(Logged(minion->transform()->position() + engine::Vector2{0.0f, 3.0f}));
  RunUntilTrue([&] { return skill->IsExecuting(); }, 20.0f, 0.01f);
  ASSERT_TRUE(skill->IsExecuting());
  const float start = minion->SkillContext()->LastAttackTime;
  const auto params = skill->ComputeSkillParams(*minion->SkillContext());
  EXPECT_NEAR(params.damage, skill->CalculateDamage(*minion->SkillContext(), {}) * 0.675f, params.damage * 1e-3f);
  const float took = RunUntilTrue([&] { return !skill->IsExecuting(); }, 8.0f, 0.01f);
  EXPECT_NEAR(took, 5.0f, 0.05f);
  ASSERT_TRUE(enemy);
  const auto shots = HitsSince(enemy.Get(), start, start + took);
  ASSERT_EQ(shots.size(), 25u);
  for (size_t i = 0; i < shots.size(); ++i) {
    EXPECT_NEAR(shots[i].time - start, 0.2f * static_cast<float>(i), 0.02f) << i;
    EXPECT_NEAR(shots[i].damage, params.damage, params.damage * 1e-3f);
  }
}

TEST_F(ZealotProjectileSkillTest, ATargetOutOfRangeEndsTheRapidFireAtTheNextShot) {
  MinionKindController* minion = Minion(EMinionRarity::Uncommon, {SkillRow(1, kZealotSkill, EMinionRarity::Uncommon, false, {})});
  ASSERT_NE(minion, nullptr);
  ZealotProjectileSkill* skill = SkillOf(minion);
  engine::Ref<HitLogEnemy> enemy(Logged(minion->transform()->position() + engine::Vector2{0.0f, 3.0f}));
  RunUntilTrue([&] { return skill->IsExecuting(); }, 20.0f, 0.01f);
  ASSERT_TRUE(skill->IsExecuting());
  const float start = minion->SkillContext()->LastAttackTime;
  RunUntilTrue([&] { return engine::SceneTime::time() - start >= 1.05f; }, 2.0f, 0.01f);
  enemy.Get()->transform()->SetPosition(minion->transform()->position() + engine::Vector2{0.0f, 20.0f});
  const float took = RunUntilTrue([&] { return !skill->IsExecuting(); }, 2.0f, 0.01f);
  EXPECT_LE(took, 0.2f);
  EXPECT_NEAR(skill->LastSkillTime(), engine::SceneTime::time(), 0.02f);
  EXPECT_EQ(HitsSince(enemy.Get(), start, start + 5.0f).size(), 6u);  // 0, 0.2, ..., 1.0 s
}

// Without the clip's hit event the Part's pending attack never ends and the zealot stops for good.
TEST_F(ZealotProjectileSkillTest, ABasicAttackWithoutItsHitEventLapsesAtTheEndOfTheClip) {
  struct Case {
    const char* name;
    float animatorSpeed;  // 0: the clip never reaches its hit event
    bool hits;
  };
  for (const Case& c : {Case{"event", 1.0f, true}, Case{"no event", 0.0f, false}}) {
    SCOPED_TRACE(c.name);
    // Only basic attacks: the special skill's cooldown never passes.
    MinionKindController* minion = Minion(EMinionRarity::Uncommon, {SkillRow(1, kZealotSkill, EMinionRarity::Uncommon, false, {1.0e6f})});
    ASSERT_NE(minion, nullptr);
    ZealotProjectileSkill* skill = SkillOf(minion);
    minion->SetAnimatorSpeed(c.animatorSpeed);
    engine::Ref<HitLogEnemy> enemy(Logged(minion->transform()->position() + engine::Vector2{0.0f, 3.0f}));
    RunUntilTrue([&] { return skill->HasPendingAttack(); }, 5.0f, 0.01f);
    ASSERT_TRUE(skill->HasPendingAttack());
    const int32_t attacks = minion->AttackCount();
    const float waited = RunUntilTrue([&] { return !skill->HasPendingAttack(); }, 5.0f, 0.01f);
    EXPECT_FALSE(skill->HasPendingAttack());
    ASSERT_TRUE(enemy);
    EXPECT_EQ(HitsBy(enemy.Get(), minion->MinionStatKey()), c.hits ? 1 : 0);
    EXPECT_LE(waited, MinionTemplates::ATTACK_CLIP_LENGTH + 0.02f);
    RunUntilTrue([&] { return minion->AttackCount() > attacks; }, 3.0f, 0.01f);
    EXPECT_GT(minion->AttackCount(), attacks);  // the zealot attacks again
    Retire(minion);
    engine::Object::Destroy(minion->gameObject());
    engine::Object::Destroy(enemy.Get()->gameObject());
    RunFrames(2);
  }
}

// The shipped zealot's rapid fire leaves from its skill fire point, not from its basic fire point.
TEST_F(ZealotProjectileSkillTest, TheShippedRapidFireLeavesFromTheSkillFirePoint) {
  MinionKindController* minion = PlaceAt(kZealot, EMinionRarity::Mythic, {0.0f, -4.0f});
  ASSERT_NE(minion, nullptr);
  UseRows(minion, EMinionRarity::Uncommon, {SkillRow(1, kZealotSkill, EMinionRarity::Uncommon, false, {})});
  minion->Skill()->Initialize(*minion->SkillContext());
  engine::Transform* point = minion->_skillFirePoint.Get();
  ASSERT_NE(point, nullptr) << "the template carries the skill fire point";
  EXPECT_EQ(minion->SkillContext()->GetSkillData<engine::Ref<engine::Transform>>("SkillFirePoint", {}).Get(), point);
  ASSERT_NE(minion->_firePoint.Get(), nullptr);
  const float fireX = minion->_firePoint->position().x;
  ASSERT_GT(std::abs(point->position().x - fireX), 0.2f);
  // Straight above the skill fire point: a skill shot keeps its x all the way.
  Logged(point->position() + engine::Vector2{0.0f, 3.0f});
  ZealotProjectileSkill* skill = SkillOf(minion);
  std::set<MinionProjectile*> before;
  while (!skill->IsExecuting() && engine::SceneTime::time() < 20.0f) {
    before.clear();
    for (MinionProjectile* shot : engine::Object::FindObjectsOfType<MinionProjectile>()) before.insert(shot);
    RunFrames(1, 0.01f);
  }
  ASSERT_TRUE(skill->IsExecuting());
  std::vector<MinionProjectile*> fresh;
  for (MinionProjectile* shot : engine::Object::FindObjectsOfType<MinionProjectile>())
    if (!before.contains(shot)) fresh.push_back(shot);
  ASSERT_EQ(fresh.size(), 1u) << "the rapid fire's first shot";
  EXPECT_NEAR(fresh[0]->transform()->position().x, point->position().x, 0.02f);
}

}  // namespace
}  // namespace game::enemytest
