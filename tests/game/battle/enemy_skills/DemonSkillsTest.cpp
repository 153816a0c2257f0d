// The demon skills on the manual clock: the cannon's bursts below its threshold and its muzzle
// fallback, the death shield given to unshielded ordinary neighbours only, the drill's growing
// ticks and its reset when pushed out of range, the flamethrower's cycle of ticks, rise, pause and
// descent, and the teleport's one step per teleport with its safe landing heights.

#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "game/battle/enemies/EnemyProjectile.h"
#include "game/battle/enemy_skills/attack/DemonCannonSkill.h"
#include "game/battle/enemy_skills/defense/DemonDeathShieldSkill.h"
#include "game/battle/enemy_skills/attack/DemonDrillSkill.h"
#include "game/battle/enemy_skills/attack/DemonFlamethrowerSkill.h"
#include "game/battle/enemy_skills/movement/DemonTeleportSkill.h"
#include "game/battle/enemy_skills/SkillFieldTest.h"
#include "game/battle/vordan/BaseController.h"
#include "game/core/pools/ObjectPoolManager.h"

namespace game::enemytest {
namespace {

class DemonSkillsTest : public SkillFieldTest {
 protected:
  void SetUp() override {
    SkillFieldTest::SetUp();
    pools = AddManager<ObjectPoolManager>("ObjectPoolManager");
    Await(pools->InitializeAsync());
  }
  static std::vector<EnemyProjectile*> Shots() {
    std::vector<EnemyProjectile*> live;
    for (auto* shot : engine::Object::FindObjectsOfType<EnemyProjectile>()) {
      if (shot->IsInitialized()) live.push_back(shot);
    }
    return live;
  }

  ObjectPoolManager* pools = nullptr;
};

TEST_F(DemonSkillsTest, ACannonBurstsTwiceHalfASecondApartBelowItsThresholdAndFiresFromItsMuzzles) {
  auto shot = engine::Templates::Register("Test/CannonBall", [](engine::GameObject& root) { root.AddComponent<EnemyProjectile>(); });
  engine::GameObject* muzzle = nullptr;
  // Balls of 50 % of the attack; bursts of ⌊4⌋ / 2 = 2 extra attacks 0.5 s apart at or below 50 %.
  auto row = SkillRow(33001, EEnemySkillType::DemonCannon, {50.0f, 0.5f, 50.0f, 4.0f, 0.0f});
  row->moveSpeed = 0.0f;
  BaseEnemyController* cannon = Place(row, {0.0f, 6.0f}, [&](BaseEnemyController& enemy) {
    enemy.GetEnemyComponent<EnemyAttackComponent>()->_projectilePrefab = shot;
    muzzle = engine::GameObject::Create("Right", enemy.transform());
    muzzle->transform()->SetLocalPosition({0.5f, -0.5f});
    enemy._demonCannonFirePointRight = engine::Ref<engine::Transform>(muzzle->transform());
  });
  auto* skill = SkillOf<DemonCannonSkill>(cannon);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->ExtraShotCycles(), 2);

  // Above the threshold an attack never bursts.
  skill->OnAttackHit();
  EXPECT_FALSE(skill->IsFiringExtra());
  Hit(cannon, 50.0f);
  skill->OnAttackHit();
  EXPECT_TRUE(skill->IsFiringExtra());
  EXPECT_EQ(skill->PendingExtraShots(), 2);
  RunFor(0.45f);
  EXPECT_EQ(skill->PendingExtraShots(), 2);
  RunFor(0.1f);
  EXPECT_EQ(skill->PendingExtraShots(), 1);
  skill->OnAttackHit();  // an attack during the burst starts none
  RunFor(0.5f);
  EXPECT_EQ(skill->PendingExtraShots(), 0);
  EXPECT_FALSE(skill->IsFiringExtra());

  // The left event without a left muzzle fires from the enemy itself; the right from its muzzle.
  cannon->OnDemonCannonFire(true);
  cannon->OnDemonCannonFire(false);
  auto shots = Shots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0]->transform()->position() + shots[1]->transform()->position(),
            cannon->Position() + muzzle->transform()->position());
  EXPECT_FLOAT_EQ(shots[0]->Damage(), 5.0f);
  EXPECT_EQ(shots[0]->Direction(), (engine::Vector2{0.0f, -1.0f}));

  // The cycle count: ⌊Arg4⌋ / 2, at least 1.
  for (auto [arg4, cycles] : {std::pair{6.0f, 3}, {3.0f, 1}, {0.0f, 1}, {7.9f, 3}}) {
    auto other = SkillRow(33002, EEnemySkillType::DemonCannon, {0, 0, 0, arg4, 0});
    EXPECT_EQ(SkillOf<DemonCannonSkill>(Place(other, {2.0f, 6.0f}))->ExtraShotCycles(), cycles) << arg4;
  }
}

TEST_F(DemonSkillsTest, ADyingShieldBearerShieldsOnlyUnshieldedOrdinaryEnemiesWithinItsRangeRimIncluded) {
  BaseEnemyController* bearer = Holder(EEnemySkillType::DemonDeathShield, {2.0f, 0, 0, 0, 0}, {0.0f, 6.0f});
  BaseEnemyController* rim = Holder(EEnemySkillType::None, {}, {2.0f, 6.0f});
  BaseEnemyController* shielded = Holder(EEnemySkillType::None, {}, {-1.0f, 6.0f});
  BaseEnemyController* elite = Holder(EEnemySkillType::None, {}, {0.0f, 7.0f}, 0.0f, EEnemyType::Elite);
  BaseEnemyController* boss = Holder(EEnemySkillType::None, {}, {0.0f, 5.0f}, 0.0f, EEnemyType::Boss);
  BaseEnemyController* far = Holder(EEnemySkillType::None, {}, {2.1f, 6.0f});
  shielded->GrantExternalShield();
  ASSERT_NE(SkillOf<DemonDeathShieldSkill>(bearer), nullptr);
  Hit(bearer, 1000.0f);
  EXPECT_FALSE(bearer->IsAlive()) << "the death goes on";
  EXPECT_TRUE(rim->HasExternalShield());
  EXPECT_TRUE(shielded->HasExternalShield());
  EXPECT_FALSE(elite->HasExternalShield());
  EXPECT_FALSE(boss->HasExternalShield());
  EXPECT_FALSE(far->HasExternalShield());
  // The shield swallows the next hit whole.
  Hit(rim, 30.0f);
  EXPECT_FLOAT_EQ(rim->CurrentHealth, 100.0f);
  EXPECT_FALSE(rim->HasExternalShield());
}

TEST_F(DemonSkillsTest, ADrillTicksAtOnePointFourThenOnePointSixAndStartsOverAfterBeingPushedOut) {
  auto& damage = Record<BaseDamageEventData>();
  // Every second, +20 % a stack, at most 3 stacks.
  BaseEnemyController* drill = Holder(EEnemySkillType::DemonDrill, {0.0f, 1.0f, 20.0f, 3.0f, 0.0f}, NearBase());
  auto* skill = SkillOf<DemonDrillSkill>(drill);
  ASSERT_NE(skill, nullptr);
  RunFrames(2);
  ASSERT_TRUE(skill->IsDrilling());
  EXPECT_EQ(skill->CurrentStack(), 1);
  EXPECT_TRUE(drill->ShouldSkillBlockMovement());
  RunFor(0.9f);
  EXPECT_TRUE(damage.empty()) << "no ordinary attack while drilling";
  RunFor(0.15f);
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(skill->CurrentStack(), 2);
  RunFor(1.0f);
  RunFor(1.0f);
  ASSERT_EQ(damage.size(), 3u);
  EXPECT_EQ(skill->CurrentStack(), 3);
  // × 1.4 at stack 2, then × 1.6 at the maximum: the Vordan's own factors apply to all alike.
  EXPECT_NEAR(damage[1].Damage / damage[0].Damage, 1.6f / 1.4f, 1e-3f);
  EXPECT_NEAR(damage[2].Damage, damage[1].Damage, 1e-3f);

  drill->transform()->SetPosition({0.0f, 9.0f});
  RunFrames(2);
  EXPECT_FALSE(skill->IsDrilling());
  EXPECT_EQ(skill->CurrentStack(), 0);
  drill->transform()->SetPosition(NearBase());
  RunFrames(2);
  EXPECT_TRUE(skill->IsDrilling());
  EXPECT_EQ(skill->CurrentStack(), 1);
}

TEST_F(DemonSkillsTest, AFlamethrowerTicksAtOnceAndEveryHalfSecondRisesAndStretchesThenPausesAndComesBack) {
  using State = DemonFlamethrowerSkill::EFlameState;
  auto& damage = Record<BaseDamageEventData>();
  engine::GameObject* flame = nullptr;
  // Rise 0.2/s, pause 2 s, flame 3 s, ticks every 0.5 s; walks at 1.
  auto row = SkillRow(38001, EEnemySkillType::DemonFlamethrower, {0.0f, 0.2f, 2.0f, 3.0f, 0.5f});
  row->attackRange = 1.0f;
  BaseEnemyController* demon = Place(row, NearBase(), [&](BaseEnemyController& enemy) {
    flame = engine::GameObject::Create("Flame", enemy.transform());
    enemy._flamethrowerVfxTransforms = {engine::Ref<engine::Transform>(flame->transform())};
  });
  auto* skill = SkillOf<DemonFlamethrowerSkill>(demon);
  ASSERT_NE(skill, nullptr);
  EXPECT_FALSE(flame->activeSelf()) << "hidden until it flames";
  const float startY = demon->Position().y;
  RunFrames(1);
  ASSERT_EQ(skill->State(), State::Flaming);
  EXPECT_TRUE(flame->activeSelf());
  RunFrames(1);
  const size_t first = damage.size();
  EXPECT_GE(first, 1u) << "the first tick falls in the first frame of the flame";
  RunFor(2.85f);
  EXPECT_EQ(skill->State(), State::Flaming);
  RunFor(0.2f);
  EXPECT_EQ(skill->State(), State::Interval);
  EXPECT_FALSE(flame->activeSelf());
  // Ticks at 0, 0.5 ... 2.5 (and one at 3 when it falls in the last frame).
  EXPECT_GE(damage.size() - first, 5u);
  EXPECT_LE(damage.size() - first, 6u);
  EXPECT_NEAR(demon->Position().y - startY, 0.6f, 0.02f);
  EXPECT_NEAR(flame->transform()->localScale().y, 1.6f, 0.02f);
  EXPECT_TRUE(demon->IsSkillActivating()) << "no ordinary attack during the pause";
  RunFor(1.9f);
  EXPECT_EQ(skill->State(), State::Interval);
  RunFor(0.2f);
  EXPECT_EQ(skill->State(), State::Flaming) << "still in range after the pause: it flames again";
  EXPECT_LT(flame->transform()->localScale().y, 1.1f) << "its flames start from their height again";

  skill->Reset();
  EXPECT_EQ(skill->State(), State::Idle);
  EXPECT_FALSE(flame->activeSelf());
  // Arg5 0 gives ticks every 0.5 s.
  EXPECT_FLOAT_EQ(SkillOf<DemonFlamethrowerSkill>(
                      Holder(EEnemySkillType::DemonFlamethrower, {0, 0, 0, 0, 0}, {0.0f, 8.0f}))->TickInterval(),
                  0.5f);
}

TEST_F(DemonSkillsTest, ATeleporterVanishesOncePerStepNeverOnALethalHitAndLandsNeverInsideTheReachBand) {
  // Steps of 25 %, 3 units down.
  engine::SpriteRenderer* look = nullptr;
  auto row = SkillRow(34001, EEnemySkillType::DemonTeleport, {25.0f, 3.0f, 0, 0, 0});
  row->moveSpeed = 0.0f;
  row->attackRange = 1.0f;
  BaseEnemyController* demon = Place(row, {0.0f, 6.0f}, [&](BaseEnemyController& enemy) {
    look = enemy.gameObject()->AddComponent<engine::SpriteRenderer>();
  });
  auto* skill = SkillOf<DemonTeleportSkill>(demon);
  ASSERT_NE(skill, nullptr);
  demon->ApplyDebuff(EDebuffType::Confuse, 1.0f, 1, 0.0f, nullptr, 5.0f);
  EXPECT_TRUE(demon->HasDebuff(EDebuffType::Confuse));
  Hit(demon, 60.0f);  // 100 % -> 40 %: one teleport
  EXPECT_TRUE(skill->IsTeleporting());
  EXPECT_FLOAT_EQ(skill->NextThreshold(), 50.0f);
  EXPECT_FALSE(demon->HasDebuff(EDebuffType::Confuse)) << "removed when it starts";
  EXPECT_TRUE(demon->ShouldIgnoreProjectile(EUnitType::Marine)) << "untouchable";
  demon->ApplyDebuff(EDebuffType::Confuse, 1.0f, 1, 0.0f, nullptr, 5.0f);
  EXPECT_FALSE(demon->HasDebuff(EDebuffType::Confuse)) << "refused meanwhile";
  EXPECT_FALSE(detection->IsEnemyDetected(demon, true)) << "untargetable";
  RunFor(0.5f);
  EXPECT_FALSE(look->enabled());
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(demon->Position().y, 3.0f);
  EXPECT_TRUE(look->enabled());
  RunFor(0.8f);
  EXPECT_FALSE(skill->IsTeleporting());
  Hit(demon, 1.0f);  // still under the lowered threshold: again
  EXPECT_TRUE(skill->IsTeleporting());
  EXPECT_FLOAT_EQ(skill->NextThreshold(), 25.0f);
  RunFor(2.0f);
  Hit(demon, 1000.0f);
  EXPECT_FALSE(skill->IsTeleporting()) << "never on a lethal hit";

  // Health without a maximum is above every step.
  BaseEnemyController* unbounded = Place(row, {1.0f, 6.0f});
  auto* unboundedSkill = SkillOf<DemonTeleportSkill>(unbounded);
  ASSERT_NE(unboundedSkill, nullptr);
  unbounded->FinalMaxHealth = 0.0f;
  unboundedSkill->OnDamageTaken(1.0f);
  EXPECT_FALSE(unboundedSkill->IsTeleporting());

  // The safe height for attackRange 1 at x = 0 is 0.97 - 3.22 + 1.2 = -1.05.
  struct Case {
    float x, targetY, landsAt;
  };
  for (const Case c : {Case{0.0f, -1.0f, -1.0f}, Case{0.0f, -2.0f, -1.05f}, Case{3.5f, -2.0f, -2.0f}}) {
    EXPECT_NEAR(skill->GetSafeTeleportY(c.x, c.targetY), c.landsAt, 1e-4f) << c.x << " " << c.targetY;
  }
}

}  // namespace
}  // namespace game::enemytest
