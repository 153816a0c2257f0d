// Knockback on the manual clock against the arena's walls (a slide along a side wall that stops a
// tenth of the probe radius short, no move on an axis whose target lies in the wall, the nudge
// out of a wall that spares a confused enemy, refused directions, maintained pushes, resistance,
// the 0.6 F travel) and devour (hidden and untargetable, the timeout beside the spitter, the eased
// spit flight that stays untargetable until it lands, death and a vanished spitter).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Renderer.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyDevouredComponent.h"
#include "game/battle/enemies/EnemyKnockbackComponent.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"

namespace game::enemytest {
namespace {

constexpr float RIGHT_WALL_FACE = 3.421668f;

class EnemyKnockbackTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    engine::GameObject::Create("Walls")->AddComponent<physics::WallBoundaryPhysicsBody>();
  }
  BaseEnemyController* Pushable(engine::Vector2 at, bool immune = false) {
    auto row = Row(11001);
    row->isImmunKnockback = immune;
    engine::GameObject* object = engine::GameObject::Create("Pushed");
    object->transform()->SetPosition(at);
    auto* enemy = object->AddComponent<BaseEnemyController>();
    knockback = enemy->AddEnemyComponent<EnemyKnockbackComponent>();
    Await(enemy->InitializeAsync(row->enemyID, row));
    return enemy;
  }
  EnemyKnockbackComponent* knockback = nullptr;
};

TEST_F(EnemyKnockbackTest, AKnockbackIntoASideWallSlidesAlongItAndStopsShort) {
  BaseEnemyController* enemy = Pushable({2.5f, 0.0f});
  enemy->ApplyKnockback({1.0f, 1.0f}, 4.0f);
  RunFor(2.0f);
  EXPECT_FALSE(enemy->IsKnockbackActive());
  // Stopped short of the wall by the head-on rule; the slowing push may close the last tenth of
  // the radius and the tail below 0.001 a frame is made unchecked, but it never passes the wall.
  EXPECT_GE(enemy->Position().x, RIGHT_WALL_FACE - 0.5f - 0.05f - 1e-3f);
  EXPECT_LT(enemy->Position().x, RIGHT_WALL_FACE - 0.5f + 0.01f);
  EXPECT_NEAR(enemy->Position().y, 0.6f * 4.0f * std::sqrt(0.5f), 0.02f);  // the slide keeps its vertical part
}

TEST_F(EnemyKnockbackTest, APushFromInsideAWallWhoseTargetsLieInItDoesNotMove) {
  BaseEnemyController* enemy = Pushable({3.6f, 0.0f});
  knockback->_wallUnstuckSpeed = 0.0f;
  enemy->ApplyKnockback({1.0f, 1.0f}, 1.0f);
  RunFor(1.0f);
  // Only the tail below 0.001 a frame, which is made unchecked, moves it at all.
  EXPECT_LT((enemy->Position() - engine::Vector2{3.6f, 0.0f}).magnitude(), 0.02f);
}

TEST_F(EnemyKnockbackTest, AnEnemyInsideAWallIsNudgedTowardTheCentreUnlessConfused) {
  BaseEnemyController* enemy = Pushable({3.6f, 0.0f});
  RunFor(0.1f);
  EXPECT_NEAR(enemy->Position().x, 3.5f, 0.01f);  // 1 unit a second toward the origin
  RunFor(0.5f);
  EXPECT_LT(enemy->Position().x, RIGHT_WALL_FACE);  // until its centre is out of the wall
  EXPECT_GT(enemy->Position().x, RIGHT_WALL_FACE - 0.02f);
  BaseEnemyController* confused = Pushable({3.6f, 1.0f});
  confused->ApplyDebuff(EDebuffType::Confuse, 1.0f, 1, 0.0f, nullptr, 5.0f, 0.5f);
  ASSERT_TRUE(confused->IsConfused());
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(confused->Position().x, 3.6f);
}

TEST_F(EnemyKnockbackTest, RefusedPushesMaintainedPushesAndResistance) {
  BaseEnemyController* immune = Pushable({1.0f, 0.0f}, true);
  BaseEnemyController* enemy = Pushable({0.0f, 0.0f});
  int32_t starts = 0;
  auto subscription = knockback->onKnockbackStart.Subscribe([&](engine::Vector2, float) { ++starts; });

  enemy->ApplyKnockback({0.009f, 0.0f}, 5.0f);  // shorter than 0.01
  EXPECT_FALSE(enemy->IsKnockbackActive());
  immune->ApplyKnockback({1.0f, 0.0f}, 5.0f);
  immune->GetEnemyComponent<EnemyKnockbackComponent>()->AddKnockback({1.0f, 0.0f}, 5.0f);
  EXPECT_FALSE(immune->IsKnockbackActive());

  enemy->MaintainKnockback({0.0f, 2.0f}, 1.0f);
  EXPECT_EQ(starts, 1);
  RunFor(0.1f);
  enemy->MaintainKnockback({1.0f, 0.0f}, 2.0f);  // renewed: new velocity, no new start
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(knockback->KnockbackVelocity(), (engine::Vector2{2.0f, 0.0f}));
  knockback->AddKnockback({0.0f, 1.0f}, 1.0f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(knockback->KnockbackVelocity(), (engine::Vector2{2.0f, 1.0f}));

  knockback->ApplyKnockbackResistance(0.5f);
  EXPECT_EQ(knockback->KnockbackVelocity(), (engine::Vector2{1.0f, 0.5f}));
  knockback->RedirectKnockback({0.0f, -3.0f});
  EXPECT_NEAR(knockback->KnockbackVelocity().y, -std::sqrt(1.25f), 1e-5f);
  knockback->ApplyKnockbackResistance(0.1f);
  EXPECT_FALSE(knockback->IsKnockbackActive());
  EXPECT_EQ(knockback->KnockbackVelocity(), engine::Vector2{});
}

TEST_F(EnemyKnockbackTest, APushOfForceFCarriesTheEnemyAboutSixTenthsOfF) {
  for (float force : {1.0f, 2.5f}) {
    BaseEnemyController* enemy = Pushable({-1.0f, 0.0f});
    enemy->ApplyKnockback({1.0f, 0.0f}, force);
    RunFor(3.0f);
    EXPECT_FALSE(enemy->IsKnockbackActive());
    EXPECT_NEAR(enemy->Position().x + 1.0f, 0.6f * force, 0.01f * force) << force;
    EXPECT_FLOAT_EQ(enemy->Position().y, 0.0f);
  }
}

class EnemyDevourTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    detection = AddService<DetectionManager>();
    spitter = engine::GameObject::Create("Spitter");
    spitter->transform()->SetPosition({2.0f, 2.0f});
    enemy = Spawn(Row(11002), {0.0f, 0.0f});
    detection->RegisterEnemy(enemy);
  }
  void TearDown() override {
    detection->Cleanup();
    EnemyTest::TearDown();
  }
  bool Targetable() { return detection->GetNearestEnemyFromPosition(enemy->Position(), 1.0f, false) == enemy; }
  EnemyDevouredComponent* Devoured() { return enemy->GetEnemyComponent<EnemyDevouredComponent>(); }

  std::shared_ptr<DetectionManager> detection;
  engine::GameObject* spitter = nullptr;
  BaseEnemyController* enemy = nullptr;
};

TEST_F(EnemyDevourTest, ASwallowedEnemyIsHiddenUntargetableAndComesOutBesideTheSpitter) {
  int32_t hiddenChanges = 0;
  auto subscription = enemy->OnVisualsHiddenChanged.Subscribe([&](bool) { ++hiddenChanges; });
  enemy->BeginDevour(1.0f, spitter->transform(), {0.0f, -1.0f});
  ASSERT_NE(Devoured(), nullptr);  // added on the first devour
  EXPECT_TRUE(enemy->IsDevoured());
  EXPECT_TRUE(enemy->AreVisualsHidden());
  EXPECT_FALSE(enemy->SpriteRenderer()->enabled());
  EXPECT_FALSE(enemy->PhysicsBodyHandle().IsValid());
  EXPECT_FALSE(Targetable());
  enemy->BeginDevour(5.0f, nullptr, {});  // a second swallow changes nothing
  RunFor(0.9f);
  EXPECT_TRUE(enemy->IsDevoured());
  RunFor(0.2f);
  EXPECT_FALSE(enemy->IsDevoured());
  EXPECT_EQ(enemy->Position(), (engine::Vector2{2.0f, 1.0f}));
  EXPECT_TRUE(enemy->SpriteRenderer()->enabled());
  EXPECT_TRUE(enemy->PhysicsBodyHandle().IsValid());
  EXPECT_TRUE(Targetable());
  EXPECT_EQ(hiddenChanges, 2);
}

TEST_F(EnemyDevourTest, TheSpitFlightIsVisibleButUntargetableUntilItLands) {
  enemy->BeginDevour(10.0f, spitter->transform(), {0.0f, 0.0f});
  enemy->EndDevour(1.0f);
  EXPECT_TRUE(Devoured()->IsSpitFlying());
  EXPECT_TRUE(enemy->SpriteRenderer()->enabled());
  RunFor(0.5f);
  const float eased = 1.0f - 0.25f;  // 1 - (1 - 0.5)^2 of the way
  EXPECT_NEAR(enemy->Position().x, 2.0f * eased, 0.05f);
  EXPECT_TRUE(enemy->IsDevoured());
  EXPECT_FALSE(enemy->PhysicsBodyHandle().IsValid());
  EXPECT_FALSE(Targetable());
  RunFor(0.6f);
  EXPECT_EQ(enemy->Position(), (engine::Vector2{2.0f, 2.0f}));
  EXPECT_FALSE(enemy->IsDevoured());
  EXPECT_TRUE(enemy->PhysicsBodyHandle().IsValid());
  EXPECT_TRUE(Targetable());
}

TEST_F(EnemyDevourTest, ADeadEnemyIsDroppedAndAVanishedSpitterReleasesInPlace) {
  enemy->BeginDevour(10.0f, spitter->transform(), {1.0f, 0.0f});
  engine::Object::DestroyImmediate(spitter);
  enemy->EndDevour(1.0f);
  EXPECT_FALSE(Devoured()->IsSpitFlying());
  EXPECT_FALSE(enemy->IsDevoured());
  EXPECT_EQ(enemy->Position(), engine::Vector2{});
  EXPECT_TRUE(Targetable());

  enemy->BeginDevour(10.0f, nullptr, {});
  enemy->CurrentHealth = 0.0f;
  Devoured()->UpdateComponent();
  EXPECT_FALSE(enemy->IsDevoured());
  enemy->EndDevour(1.0f);
  EXPECT_FALSE(Devoured()->IsSpitFlying());
}

}  // namespace
}  // namespace game::enemytest
