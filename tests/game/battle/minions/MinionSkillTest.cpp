// The minion projectile (lifetime, piercing, the swept hit, the launch arc), the skill registry
// and context, and the cone.

#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/minions/BasicProjectileSkill.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/minions/ConeAttackHelper.h"
#include "game/battle/minions/MinionBattleFixture.h"
#include "game/battle/minions/MinionSkillContext.h"

namespace game::enemytest {
namespace {

class MinionSkillTest : public MinionBattleTest {
 protected:
  // A projectile from the shipped bullet template, not pooled (released means destroyed).
  MinionProjectile* Shot(engine::Vector2 at) {
    engine::GameObject* object = engine::Object::Instantiate(MinionTemplates::BULLET_PATH);
    object->transform()->SetPosition(at);
    return object->GetComponent<MinionProjectile>();
  }
  // Degrees counterclockwise from the positive x axis, between -180 and 180; straight up is 90.
  static float AngleOf(engine::Vector2 v) { return std::atan2(v.y, v.x) * 57.29578f; }
};

TEST_F(MinionSkillTest, AShotThatHitsNothingIsReleasedAfterItsLifetime) {
  // The Ref turns false once the shot is destroyed, where a plain pointer would be left dangling,
  // so it can be tested after the release.
  engine::Ref<MinionProjectile> shot(Shot({0.0f, 0.0f}));
  shot.Get()->Initialize(engine::Vector2{1.0f, 0.0f}, 10.0f, EUnitRaceType::Human, 7);
  // A shot that does not move can meet nothing, so time alone ends it. The two runs bracket the
  // lifetime: still there at 2.9 s, gone by 3.1 s.
  shot.Get()->_speed = 0.0f;
  RunFor(2.9f);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(shot.Get()->IsInitialized());
  RunFor(0.2f);
  EXPECT_FALSE(shot);
}

// The pierce count is the number of enemies passed after the first: 2 gives three hits and then
// the release, 0 releases on the first hit, and -1 sets no limit, so all four are hit and the shot
// flies on.
TEST_F(MinionSkillTest, PierceCountsDecideHowManyEnemiesAShotPasses) {
  struct Case {
    int32_t pierce;
    int32_t hit;  // of four enemies in the shot's path
    bool released;
  };
  for (const Case& c : {Case{2, 3, true}, Case{-1, 4, false}, Case{0, 1, true}}) {
    std::vector<engine::Ref<BaseEnemyController>> enemies;
    // The enemies stand in line at x 1 to 4 on the shot's own height, with far more health than
    // its 10 damage, so a hit shows as lost health and never as a death.
    for (int32_t i = 0; i < 4; ++i) enemies.emplace_back(Enemy({1.0f + i, 2.0f}, 1.0e6f));
    RunFrames(1);
    engine::Ref<MinionProjectile> shot(Shot({0.0f, 2.0f}));
    shot.Get()->Initialize(engine::Vector2{1.0f, 0.0f}, 10.0f, EUnitRaceType::Human, 7);
    shot.Get()->SetPierce(c.pierce);
    // Half a second is enough to pass the fourth enemy yet well below the shot's lifetime, so a
    // shot still alive here was kept by its pierce count.
    RunFor(0.5f, 1.0f / 120.0f);
    int32_t hit = 0;
    for (auto& enemy : enemies) {
      ASSERT_TRUE(enemy);
      if (enemy.Get()->CurrentHealth < enemy.Get()->FinalMaxHealth) ++hit;
      // Unregistered while it still exists, so that detection is not left holding a destroyed
      // enemy when the next case lines up its own four.
      detection->UnregisterEnemy(enemy.Get());
      engine::Object::DestroyImmediate(enemy.Get()->gameObject());
    }
    EXPECT_EQ(hit, c.hit) << c.pierce;
    EXPECT_EQ(!shot, c.released) << c.pierce;
    // The unlimited shot is still flying and would otherwise carry over into the next case.
    if (shot) engine::Object::DestroyImmediate(shot.Get()->gameObject());
    RunFrames(1);
  }
}

TEST_F(MinionSkillTest, AFastShotStillHitsATargetItJumpsPast) {
  BaseEnemyController* enemy = Enemy({1.0f, 0.0f}, 1.0e6f);
  engine::Ref<MinionProjectile> shot(Shot({0.0f, 0.0f}));
  // The small radius makes the end point useless for the hit: the shot stops about 2 units beyond
  // the target, so only a test along the path travelled can find it.
  shot.Get()->SetHitRadius(0.1f);
  shot.Get()->Initialize(enemy->transform(), 25.0f, EUnitRaceType::Human, 7);
  RunFrames(1, 0.2f);  // 3 units in one frame, far past the target
  EXPECT_FALSE(shot);
  // The tolerance allows for rounding, as floats near a million lie 0.0625 apart.
  EXPECT_NEAR(enemy->FinalMaxHealth - enemy->CurrentHealth, 25.0f, 1.0f);
}

TEST_F(MinionSkillTest, TheLaunchArcStartsSixtyDegreesOffAndBendsOntoTheTarget) {
  BaseEnemyController* enemy = Enemy({0.0f, 6.0f}, 1.0e6f);
  MinionProjectile* shot = Shot({0.0f, 0.0f});
  // At 1 unit a second the shot covers about 1 of the 6 units to the target during the test, so it
  // is still in flight when its direction is read.
  shot->_speed = 1.0f;
  shot->Initialize(enemy->transform(), 1.0f, EUnitRaceType::Human, 7);
  shot->SetLaunchOffset(60.0f, 1.0f, 5.0f);
  // The target is straight up at 90 degrees, and the offset of 60 turns the launch to 150, up and
  // to the left.
  EXPECT_NEAR(AngleOf(shot->Direction()), 150.0f, 0.01f);
  RunFor(0.5f);
  const float halfway = AngleOf(shot->Direction());
  EXPECT_LT(halfway, 150.0f);
  EXPECT_GT(halfway, 95.0f);
  RunFor(0.52f);
  // The shot has drifted sideways along its arc, so the bearing is taken afresh from where it is
  // now instead of being assumed to be 90.
  EXPECT_NEAR(AngleOf(shot->Direction()), AngleOf(enemy->Position() - shot->transform()->position()), 3.0f);
}

TEST_F(MinionSkillTest, TheRegistryAndTheContextKeepTheirContracts) {
  EXPECT_EQ(MinionSkillRegistry::CreateSkill(EMinionSkillType::BasicMelee), nullptr);
  auto first = MinionSkillRegistry::CreateSkill(EMinionSkillType::BasicProjectile);
  auto second = MinionSkillRegistry::CreateSkill(EMinionSkillType::BasicProjectile);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first.get(), second.get());
  int32_t made = 0;
  MinionSkillRegistry::Register(EMinionSkillType::MeleeSlash, [&] { ++made; return std::make_unique<BasicProjectileSkill>(); });
  MinionSkillRegistry::Register(EMinionSkillType::MeleeSlash, [&] { made += 10; return std::make_unique<BasicProjectileSkill>(); });
  EXPECT_NE(MinionSkillRegistry::CreateSkill(EMinionSkillType::MeleeSlash), nullptr);
  // The second registration replaces the first: 1 would mean the first creator was kept, and 11
  // that both ran.
  EXPECT_EQ(made, 10);

  MinionSkillContext empty(nullptr, nullptr, nullptr, nullptr);
  // The last attack starts one default cooldown before time zero, so 1.5 s have already passed at
  // time 0 and a first attack need not wait.
  EXPECT_FLOAT_EQ(empty.LastAttackTime, -1.5f);
  EXPECT_FLOAT_EQ(empty.AttackCooldown(), 1.5f);
  EXPECT_FLOAT_EQ(empty.SkillRadius(), 2.0f);
  EXPECT_FALSE(empty.HasSpecialSkill());
  EXPECT_FALSE(empty.GetSkillDataByRarity(true).has_value());
  EXPECT_FALSE(empty.GetSkillDataByRarity(false).has_value());
  // Without a target the distance is the largest float, which puts it beyond any range.
  EXPECT_EQ(empty.DistanceToTarget(), std::numeric_limits<float>::max());
  EXPECT_FALSE(empty.IsTargetInRange());
  EXPECT_TRUE(empty.IsCooldownReady());
  EXPECT_EQ(empty.GetSkillData<int32_t>("AttackTrigger", -3), -3);
  empty.SetSkillData("AttackTrigger", 5);
  empty.SetSkillData("AttackTrigger", 6);
  EXPECT_EQ(empty.GetSkillData<int32_t>("AttackTrigger", -3), 6);
  // A value is returned only as the type it was stored as: the int 6 is not converted to a float,
  // and the caller's fallback comes back instead.
  EXPECT_EQ(empty.GetSkillData<float>("AttackTrigger", -1.0f), -1.0f);  // stored as another type

  auto special = [](int32_t id, EMinionRarity rarity) {
    auto row = std::make_shared<MinionSkillDataSO>();
    row->id = id;
    row->skillRarity = rarity;
    return std::shared_ptr<const MinionSkillDataSO>(row);
  };
  // The ids are out of order on purpose of the check: the base special row is the lowest id, 10,
  // although it is listed last. No row is marked as a base attack, so that lookup stays null.
  std::vector<std::shared_ptr<const MinionSkillDataSO>> rows{special(11, EMinionRarity::Uncommon),
                                                            special(12, EMinionRarity::Rare),
                                                            special(10, EMinionRarity::Rare)};
  empty.SetSkillTierData(EMinionRarity::Rare, &rows);
  EXPECT_EQ(empty.SpecialSkillData()->id, 12);
  EXPECT_EQ(empty.BaseSpecialSkillData()->id, 10);
  EXPECT_EQ(empty.BaseAttackData(), nullptr);
}

TEST_F(MinionSkillTest, TheConeTakesItsAngleAndNeverAStealthedEnemy) {
  Enemy({0.0f, 2.0f});                     // straight ahead
  Enemy({1.0f, 1.0f});                     // 45 degrees off
  Enemy({0.0f, -1.5f});                    // behind
  // Too close to the origin to have a useful direction, so it counts as inside at every angle,
  // even at 0 degrees.
  Enemy({0.005f, 0.0f});                   // at the origin
  struct Case {
    engine::Vector2 forward;
    float angle;
    size_t inside;
  };
  // The angle is the full width, half to each side: 100 reaches 50 degrees and takes in the enemy
  // at 45, but not the one behind. A zero forward gives no axis to measure from, so everything in
  // range counts.
  for (const Case& c : {Case{{0.0f, 1.0f}, 0.0f, 2}, Case{{0.0f, 1.0f}, 100.0f, 3}, Case{{0.0f, 1.0f}, 360.0f, 4},
                        Case{{0.0f, 0.0f}, 10.0f, 4}}) {
    EXPECT_EQ(ConeAttackHelper::GetEnemiesInCone({0.0f, 0.0f}, c.forward, c.angle, 3.0f, false).size(), c.inside)
        << c.angle;
  }
  // The others stand 2, about 1.41 and 1.5 units away, so a radius of 1 leaves the one at the
  // origin even with a full circle.
  EXPECT_EQ(ConeAttackHelper::GetEnemiesInCone({0.0f, 0.0f}, {0.0f, 1.0f}, 360.0f, 1.0f, false).size(), 1u);

  // A stealthed enemy inside the cone is neither hit nor ignited.
  auto row = Row(11003, EEnemyType::Normal, 1.0e6f);
  row->canStealth = true;
  BaseEnemyController* hidden = SpawnStealthed(row, {0.0f, 1.0f});
  detection->RegisterEnemy(hidden);
  // Checked first, since the results below say something about stealth only if the enemy is really
  // hidden. It stands on the cone's axis well within range, so nothing else would keep it out.
  ASSERT_TRUE(hidden->IsStealthed());
  MinionKindController* golem = Place(RowOf(2301), Hero({0.0f, 0.0f}));
  ASSERT_NE(golem, nullptr);
  golem->transform()->SetPosition({0.0f, 0.0f});
  const float before = hidden->CurrentHealth;
  // A cone of 80 reaches 40 degrees to each side, which leaves out the enemy at 45.
  const int32_t hits = ConeAttackHelper::ApplyConeAttack(*golem->SkillContext(), {0.0f, 2.0f}, 80.0f, 3.0f, 10.0f,
                                                         EEffectType::None, true, 2.0f);
  EXPECT_EQ(hits, 2);  // straight ahead and at the origin
  EXPECT_EQ(hidden->CurrentHealth, before);
  EXPECT_FALSE(hidden->HasDebuff(EDebuffType::Ignite));
}

// The cone visual opens each emitter of its effect to the cone: the spread angle of the sphere,
// hemisphere (shell forms too), cone and cone-volume shapes to half the cone angle (0-90), a
// circle's arc to the whole angle (0-360); a point, and a disabled shape, stay as they are.
TEST_F(MinionSkillTest, TheConeVisualOpensEveryEmitterShapeToTheCone) {
  using Shape = engine::ParticleSystem::ShapeType;
  struct Case {
    Shape type;
    float coneAngle, angle, arc;
  };
  // The cases cover the limits too: 250 halves to 125 and is held at 90, -10 halves to -5 and is
  // held at 0, and a circle's 400 is held at 360.
  const Case cases[] = {
      {Shape::Sphere, 80.0f, 40.0f, 360.0f},          {Shape::SphereShell, 80.0f, 40.0f, 360.0f},
      {Shape::Hemisphere, 250.0f, 90.0f, 360.0f},     {Shape::HemisphereShell, 60.0f, 30.0f, 360.0f},
      {Shape::Cone, 80.0f, 40.0f, 360.0f},            {Shape::ConeVolume, -10.0f, 0.0f, 360.0f},
      {Shape::Circle, 400.0f, 25.0f, 360.0f},         {Shape::Circle, 120.0f, 25.0f, 120.0f},
      {Shape::Point, 80.0f, 25.0f, 360.0f},
  };
  engine::GameObject* holder = engine::GameObject::Create("ConeVfx");
  auto* system = holder->AddComponent<engine::ParticleSystem>();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    system->shape.type = c.type;
    // Both fields are reset for each case, so a value left by the previous shape cannot pass for a
    // result; 25 differs from every angle the fit should write.
    system->shape.angle = 25.0f;
    system->shape.arc = 360.0f;
    system->shape.enabled = true;
    ConeAttackHelper::FitEmitterShapeToCone(*system, c.coneAngle);
    EXPECT_FLOAT_EQ(system->shape.angle, c.angle);
    EXPECT_FLOAT_EQ(system->shape.arc, c.arc);
    system->shape.angle = 25.0f;
    system->shape.enabled = false;
    ConeAttackHelper::FitEmitterShapeToCone(*system, c.coneAngle);
    EXPECT_FLOAT_EQ(system->shape.angle, 25.0f) << "a disabled shape stays";
  }
  engine::Object::DestroyImmediate(holder);
}

}  // namespace
}  // namespace game::enemytest
