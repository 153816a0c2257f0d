// Enemy paths on the manual clock: diagonal walkers head for the centre and bounce at +-2.9,
// drifting ones stop at their height and sweep, confused ones float up to 7.5 even while
// paralysed; and the attack zone 1.2 R + 0.97 sqrt(1 - u^2) around the Vordan.

#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"

namespace game::enemytest {
namespace {

class EnemyMovementTest : public EnemyTest {
 protected:
  BaseEnemyController* Walker(EEnemyMoveType type, engine::Vector2 at, float speed = 1.0f, float arg1 = 0.0f,
                              float arg4 = 0.0f) {
    auto row = Row(11001);
    row->moveType = type;
    row->moveSpeed = speed;
    row->enemyArg1 = arg1;
    row->enemyArg4 = arg4;
    engine::GameObject* object = engine::GameObject::Create("Walker");
    object->transform()->SetPosition(at);
    auto* enemy = object->AddComponent<BaseEnemyController>();
    enemy->AddEnemyComponent<EnemyMovementComponent>();
    Await(enemy->InitializeAsync(row->enemyID, row));
    return enemy;
  }
};

TEST_F(EnemyMovementTest, StraightWalkersGoDownAtTheirSpeedTimesTheFactor) {
  BaseEnemyController* enemy = Walker(EEnemyMoveType::Linear, {0.05f, 7.5f}, 2.0f);
  RunFor(1.0f);
  EXPECT_NEAR(enemy->Position().y, 5.5f, 0.05f);
  enemy->ApplyDebuff(EDebuffType::Slow, 1.0f, 1, 0.0f, nullptr);
  RunFor(1.0f);
  EXPECT_NEAR(enemy->Position().y, 4.5f, 0.05f);
  enemy->ApplyDebuff(EDebuffType::Paralysis, 1.0f, 1, 0.0f, nullptr);
  RunFor(0.5f);
  EXPECT_NEAR(enemy->Position().y, 4.5f, 0.05f);
}

TEST_F(EnemyMovementTest, OnlyASideWallPushesAStraightWalkerTowardTheCentre) {
  engine::GameObject::Create("Walls")->AddComponent<physics::WallBoundaryPhysicsBody>();
  // Entering inside the top wall's box at the spawn height: it walks straight down its column.
  BaseEnemyController* entering = Walker(EEnemyMoveType::Linear, {2.0f, 7.5f}, 0.8f);
  BaseEnemyController* leftEntering = Walker(EEnemyMoveType::Linear, {-1.5f, 7.5f}, 0.8f);
  // Against the right wall (inner face 3.42) in the open field: pushed left at 2 a second.
  BaseEnemyController* byTheWall = Walker(EEnemyMoveType::Linear, {3.2f, 3.0f}, 0.8f);
  RunFor(0.1f);
  EXPECT_NEAR(byTheWall->Position().x, 3.2f - 0.2f, 0.04f);
  EXPECT_LT(byTheWall->GetEnemyComponent<EnemyMovementComponent>()->GetMovementDirection().x, 0.0f);
  RunFor(2.4f);  // 2 units down: clear of the top wall
  EXPECT_FLOAT_EQ(entering->Position().x, 2.0f);
  EXPECT_FLOAT_EQ(leftEntering->Position().x, -1.5f);
  EXPECT_NEAR(entering->Position().y, 7.5f - 0.8f * 2.5f, 0.05f);
  EXPECT_NEAR(byTheWall->Position().x, 3.42f - 0.5f, 0.04f);  // stops once the wall's out of reach
}

TEST_F(EnemyMovementTest, DiagonalWalkersStartTowardTheCentreAndBounceAtTheSides) {
  const engine::Vector2 fromCentre = EnemyMovementComponent::DiagonalDirection(0.0f, 30.0f);
  EXPECT_LT(fromCentre.x, 0.0f);  // x = 0 counts as the right half: heads left
  EXPECT_NEAR(fromCentre.y, -std::cos(30.0f * 3.14159265f / 180.0f), 1e-5f);
  EXPECT_GT(EnemyMovementComponent::DiagonalDirection(-1.0f, 30.0f).x, 0.0f);

  BaseEnemyController* enemy = Walker(EEnemyMoveType::Diagonal, {-2.5f, 7.0f}, 2.0f, 60.0f);
  float maxX = -10.0f;
  for (int i = 0; i < 240; ++i) {  // 4 s at 2 x sin 60 a second to the right
    RunFrame();
    maxX = std::max(maxX, enemy->Position().x);
  }
  EXPECT_FLOAT_EQ(maxX, 2.9f);
  EXPECT_LT(enemy->GetEnemyComponent<EnemyMovementComponent>()->GetMovementDirection().x, 0.0f);  // bounced
  EXPECT_NEAR(enemy->Position().y, 7.0f - 4.0f * 2.0f * 0.5f, 0.05f);
}

TEST_F(EnemyMovementTest, DriftingWalkersStopAtTheirHeightAndSweepBetweenTheLimits) {
  BaseEnemyController* enemy = Walker(EEnemyMoveType::Drifting, {1.0f, 7.0f}, 3.0f, 0.0f, 5.0f);
  RunFor(2.0f);
  EXPECT_FLOAT_EQ(enemy->Position().y, 5.0f);
  float minX = 10.0f, maxX = -10.0f;
  for (int i = 0; i < 300; ++i) {
    RunFrame();
    minX = std::min(minX, enemy->Position().x);
    maxX = std::max(maxX, enemy->Position().x);
  }
  EXPECT_FLOAT_EQ(minX, -2.6f);
  EXPECT_FLOAT_EQ(maxX, 2.6f);
  EXPECT_FLOAT_EQ(enemy->Position().y, 5.0f);
}

TEST_F(EnemyMovementTest, AConfusedEnemyFloatsUpToTheTopEvenWhileParalysed) {
  BaseEnemyController* enemy = Walker(EEnemyMoveType::Linear, {0.0f, 6.0f});
  enemy->ApplyDebuff(EDebuffType::Paralysis, 1.0f, 1, 0.0f, nullptr, 5.0f);
  enemy->ApplyDebuff(EDebuffType::Confuse, 1.0f, 1, 0.0f, nullptr, 5.0f, 0.5f);
  RunFor(1.0f);
  EXPECT_NEAR(enemy->Position().y, 6.5f, 0.02f);
  RunFor(3.5f);
  EXPECT_FLOAT_EQ(enemy->Position().y, 7.5f);
}

TEST_F(EnemyMovementTest, TheAttackZoneIsTheVordansOutlineGrownByTheRange) {
  const engine::Vector2 base{0.0f, -4.34f};
  EXPECT_FLOAT_EQ(EnemyAttackComponent::ZoneThreshold({0.0f, 0.0f}, base, 0.5f), 0.6f + 0.97f);
  EXPECT_FLOAT_EQ(EnemyAttackComponent::ZoneThreshold({3.28f, 0.0f}, base, 0.5f), 0.6f);
  EXPECT_FLOAT_EQ(EnemyAttackComponent::ZoneThreshold({-5.0f, 0.0f}, base, 0.5f), 0.6f);
  const float u = 1.64f / 3.28f;
  EXPECT_NEAR(EnemyAttackComponent::ZoneThreshold({1.64f, 0.0f}, base, 1.0f), 1.2f + 0.97f * std::sqrt(1.0f - u * u),
              1e-5f);
}

}  // namespace
}  // namespace game::enemytest
