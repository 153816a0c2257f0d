// The spear minion on its shipped template (its throw events reach the skill through the
// forwarder beside its animator): one and three spears, each on its own event; no shield bash
// without Thor and the bash with him; one cross strike for a spear through five enemies; an
// enemy where both cross lines meet hit once; and no spear without the battle's pool service.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/minions/MinionSkillFixture.h"
#include "game/battle/minions/skills/OskelSpearSkill.h"

namespace game::enemytest {
namespace {

constexpr int32_t kOskel = 2502;
constexpr EMinionSkillType kOskelSkill = EMinionSkillType::OskelSpear;

class OskelSpearSkillTest : public MinionSkillTestBase {
 protected:
  static OskelSpearSkill* SkillOf(MinionKindController* minion) { return dynamic_cast<OskelSpearSkill*>(minion->Skill()); }
  // The minion with one attack a minute (base coefficient 100 %) and the given special rows.
  MinionKindController* Minion(EMinionRarity rarity, std::vector<std::shared_ptr<MinionSkillDataSO>> rows) {
    MinionKindController* minion = PlaceAt(kOskel, EMinionRarity::Mythic, {0.0f, -4.0f});
    if (minion == nullptr) return nullptr;
    rows.push_back(SkillRow(100, kOskelSkill, EMinionRarity::Uncommon, true, {60.0f, 100.0f}));
    UseRows(minion, rarity, std::move(rows));
    minion->Skill()->Initialize(*minion->SkillContext());
    minion->SkillContext()->LastAttackTime = -1000.0f;  // the first attack at once
    return minion;
  }
  float SpearDamage(MinionKindController* minion) {
    return SkillOf(minion)->CalculateDamageResultWithCoefficient(*minion->SkillContext(), 100.0f, {}, 0.0f, 1.5f).finalDamage;
  }
};

TEST_F(OskelSpearSkillTest, EachSpearLeavesOnItsOwnThrowEvent) {
  struct Case {
    EMinionRarity rarity;
    int32_t spears;
  };
  for (const Case& c : {Case{EMinionRarity::Uncommon, 1}, Case{EMinionRarity::Legendary, 3}}) {
    SCOPED_TRACE(c.spears);
    MinionKindController* minion = Minion(c.rarity, {SkillRow(4, kOskelSkill, EMinionRarity::Legendary, false, {2.0f})});
    ASSERT_NE(minion, nullptr);
    ASSERT_NE(minion->GetComponent<OskelAnimEventForwarder>(), nullptr);  // beside the animator
    OskelSpearSkill* skill = SkillOf(minion);
    EXPECT_EQ(skill->SpearCount(), c.spears);
    engine::Ref<HitLogEnemy> enemy(Logged(minion->transform()->position() + engine::Vector2{0.0f, 3.0f}));
    RunUntilTrue([&] { return skill->IsBurstExecuting(); }, 5.0f, 0.01f);
    ASSERT_TRUE(skill->IsBurstExecuting());
    // The events come with each throw (0.15 s into the clip), far before the 3 s time-outs.
    const float took = RunUntilTrue([&] { return !skill->IsBurstExecuting(); }, 12.0f, 0.01f);
    EXPECT_LT(took, 0.25f * static_cast<float>(c.spears) + 0.1f);
    RunFrames(60, 1.0f / 60.0f);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(HitsBy(enemy.Get(), minion->MinionStatKey()), c.spears);
    for (const auto& hit : enemy.Get()->hits) EXPECT_NEAR(hit.damage, SpearDamage(minion), hit.damage * 1e-3f);
    Retire(minion);
    engine::Object::Destroy(minion->gameObject());
    engine::Object::Destroy(enemy.Get()->gameObject());
    RunFrames(2);
  }
}

TEST_F(OskelSpearSkillTest, TheShieldBashComesOnlyWhileThorIsOnTheField) {
  StartMarine();
  for (bool thor : {false, true}) {
    SCOPED_TRACE(thor);
    if (thor) {
      ASSERT_TRUE(Await(slots->SpawnUnitAsync(EUnitType::Thor)));
    }
    MinionKindController* minion =
        Minion(EMinionRarity::Uncommon, {SkillRow(1, kOskelSkill, EMinionRarity::Uncommon, false, {0.0f, 200.0f, 0.0f, 90.0f, 4.0f})});
    ASSERT_NE(minion, nullptr);
    OskelSpearSkill* skill = SkillOf(minion);
    engine::Ref<HitLogEnemy> enemy(Logged(minion->transform()->position() + engine::Vector2{0.0f, 3.0f}));
    RunUntilTrue([&] { return skill->IsBurstExecuting(); }, 5.0f, 0.01f);
    ASSERT_TRUE(skill->IsBurstExecuting());
    EXPECT_EQ(skill->IsExecuting(), thor);
    EXPECT_EQ(minion->SkillContext()->DidExecuteSpecialSkill, thor);
    RunUntilTrue([&] { return !skill->IsBurstExecuting(); }, 8.0f, 0.01f);
    RunFrames(60, 1.0f / 60.0f);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(HitsBy(enemy.Get(), minion->MinionStatKey()), thor ? 2 : 1);  // the bash, then the spear
    if (thor) {
      EXPECT_NEAR(enemy.Get()->hits.front().damage, 2.0f * SpearDamage(minion), SpearDamage(minion) * 1e-2f);
    }
    Retire(minion);
    engine::Object::Destroy(minion->gameObject());
    engine::Object::Destroy(enemy.Get()->gameObject());
    RunFrames(2);
  }
}

TEST_F(OskelSpearSkillTest, ASpearThroughFiveEnemiesMakesOneCrossStrike) {
  MinionKindController* minion = Minion(EMinionRarity::Mythic, {SkillRow(5, kOskelSkill, EMinionRarity::Mythic, false, {100.0f})});
  ASSERT_NE(minion, nullptr);
  const engine::Vector2 at = minion->transform()->position();
  std::vector<engine::Ref<HitLogEnemy>> line;
  for (int32_t i = 0; i < 5; ++i) line.emplace_back(Logged(at + engine::Vector2{0.0f, 2.0f + 3.0f * static_cast<float>(i)}));
  RunUntilTrue([&] { return SkillOf(minion)->IsBurstExecuting(); }, 5.0f, 0.01f);
  RunUntilTrue([&] { return !SkillOf(minion)->IsBurstExecuting(); }, 5.0f, 0.01f);
  RunFrames(120, 1.0f / 60.0f);
  const int32_t key = minion->MinionStatKey();
  for (size_t i = 0; i < line.size(); ++i) {
    ASSERT_TRUE(line[i]);
    // The first enemy takes the spear and the cross at its feet; the others only the spear.
    EXPECT_EQ(HitsBy(line[i].Get(), key), i == 0 ? 2 : 1) << i;
  }
}

TEST_F(OskelSpearSkillTest, AnEnemyWhereBothCrossLinesMeetIsHitOnce) {
  MinionKindController* minion = Minion(EMinionRarity::Mythic, {});
  ASSERT_NE(minion, nullptr);
  const engine::Vector2 center = minion->transform()->position() + engine::Vector2{2.0f, 4.0f};
  engine::Ref<HitLogEnemy> middle(Logged(center));
  engine::Ref<HitLogEnemy> side(Logged(center + engine::Vector2{1.2f, 0.0f}));
  engine::Ref<HitLogEnemy> off(Logged(center + engine::Vector2{1.0f, 1.0f}));
  RunFrames(2);
  EXPECT_EQ(SkillOf(minion)->ExecuteCrossAttack(*minion->SkillContext(), center, 10.0f), 2);
  ASSERT_TRUE(middle && side && off);
  EXPECT_EQ(middle.Get()->hits.size(), 1u);
  EXPECT_EQ(side.Get()->hits.size(), 1u);
  EXPECT_EQ(off.Get()->hits.size(), 0u);
}

// Spears come from the skill's pool only: without the battle's pool service the throw makes no
// spear of its own, and the attack still ends and restarts its cooldown.
TEST_F(OskelSpearSkillTest, WithoutThePoolServiceNoSpearIsThrown) {
  for (bool withService : {true, false}) {
    SCOPED_TRACE(withService);
    if (!withService) {
      ASSERT_TRUE(registry.Unregister<ObjectPoolManager>());
    }
    MinionKindController* minion = Minion(EMinionRarity::Uncommon, {});
    ASSERT_NE(minion, nullptr);
    OskelSpearSkill* skill = SkillOf(minion);
    engine::Ref<HitLogEnemy> enemy(Logged(minion->transform()->position() + engine::Vector2{0.0f, 3.0f}));
    RunUntilTrue([&] { return skill->IsBurstExecuting(); }, 5.0f, 0.01f);
    ASSERT_TRUE(skill->IsBurstExecuting());
    const float started = minion->SkillContext()->LastAttackTime;
    int32_t flying = 0;
    RunUntilTrue([&] {
      flying = std::max(flying, static_cast<int32_t>(engine::Object::FindObjectsOfType<MinionProjectile>().size()));
      return !skill->IsBurstExecuting();
    }, 8.0f, 0.01f);
    RunFrames(60, 1.0f / 60.0f);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(flying > 0, withService);
    EXPECT_EQ(HitsBy(enemy.Get(), minion->MinionStatKey()), withService ? 1 : 0);
    EXPECT_GT(minion->SkillContext()->LastAttackTime, started);
    // Shots that missed fly out their lifetime before the next case counts.
    RunUntilTrue([] { return engine::Object::FindObjectsOfType<MinionProjectile>().empty(); }, 5.0f);
    Retire(minion);
    engine::Object::Destroy(minion->gameObject());
    engine::Object::Destroy(enemy.Get()->gameObject());
    RunFrames(2);
  }
}

}  // namespace
}  // namespace game::enemytest
