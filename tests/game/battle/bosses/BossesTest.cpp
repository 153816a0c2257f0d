// The first three bosses on the manual clock: the first boss's escorts (2.5 gives 2, 3.5 gives 4,
// no experience, the boss registered after them), the third boss striking twice per wind-up at an
// attack delay of 0.5 s and dealing nothing once killed mid wind-up, its destruction that also
// leaves the enemy registry, and the second boss (its drift with bounces down to its minimum
// height, also without a camera; the shipped boss, spawned by the enemy manager, still walking to
// the Vordan and striking it beside its drift; one health skill for two quarters lost).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/battle/bosses/FirstBoss.h"
#include "game/battle/bosses/SecondBoss.h"
#include "game/battle/bosses/ThirdBoss.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/bosses/BossTestSupport.h"

namespace game::enemytest {
namespace {

using BossesTest = BossTest;

int32_t CountOf(EnemyManager* manager, int32_t id) {
  const auto& alive = manager->AliveEnemies();
  return static_cast<int32_t>(
      std::count_if(alive.begin(), alive.end(), [id](BaseEnemyController* e) { return e->EnemyID() == id; }));
}

TEST_F(BossesTest, TheFirstBossEntersWithItsEscortsRoundedHalfToEvenAndIsRegisteredAfterThem) {
  auto* manager = Enemies({{11301, 3, 500.0f, 0.0f, 10.0f, 0.0f, 1.0f, {2.5f, 3.5f, 0.0f}}, {11001}, {11002}});
  auto spawn = manager->SpawnBossAsync(11301);
  RunFor(2.9f);
  EXPECT_FALSE(spawn.IsCompleted());
  EXPECT_EQ(manager->AliveEnemyCount(), 0);  // the escorts come after the entrance
  auto boss = Await(spawn, 300);
  ASSERT_TRUE(boss);
  auto* first = dynamic_cast<FirstBoss*>(boss.Get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CountOf(manager, 11001), 2);
  EXPECT_EQ(CountOf(manager, 11002), 4);
  EXPECT_EQ(manager->AliveEnemies().back(), boss.Get());
  EXPECT_EQ(first->Position(), (engine::Vector2{0.0f, 6.0f}));
  EXPECT_TRUE(first->IsBossLogicActive());
  for (BaseEnemyController* enemy : manager->AliveEnemies()) {
    if (enemy != boss.Get()) {
      EXPECT_FALSE(enemy->ShouldGiveExperience) << enemy->EnemyID();
    }
  }
  first->TakeDamage(1000.0f, EUnitRaceType::Human, engine::Vector2{});
  EXPECT_FALSE(first->IsBossLogicActive());
  RunFrames(2);
  EXPECT_FALSE(boss);
  EXPECT_EQ(manager->AliveBossCount(), 0);
}

TEST_F(BossesTest, TheThirdBossStrikesTwicePerWindUpAndAKillMidWindUpDealsNothing) {
  auto* manager = Enemies({{14301, 3, 500.0f, 0.0f, 10.0f, 0.0f, 0.5f}});
  auto spawn = manager->SpawnBossAsync(14301);
  RunFor(2.45f);
  EXPECT_FALSE(spawn.IsCompleted());  // 2.5 s of its start animation
  auto boss = Await(spawn, 30);
  ASSERT_TRUE(boss);
  auto* third = dynamic_cast<ThirdBoss*>(boss.Get());
  ASSERT_NE(third, nullptr);
  EXPECT_NEAR(third->Position().y, ThirdBoss::SPAWN_Y, 1e-5f);
  RunFor(1.45f);  // the first strike starts 0.5 s after the logic, its damage a second later
  EXPECT_EQ(hits, 0);
  RunFor(0.1f);
  EXPECT_EQ(hits, 2);
  RunFor(0.5f);
  EXPECT_EQ(hits, 4);  // strikes overlap: a new one every 0.5 s
  third->TakeDamage(1000.0f, EUnitRaceType::Human, engine::Vector2{});
  RunFor(2.0f);
  EXPECT_EQ(hits, 4);
  EXPECT_FALSE(boss);
}

// The shipped third boss is drawn by its body: every sprite it shows is under the body, so its
// defeat, which hides the body first, leaves nothing of it drawn while the death effect starts.
TEST_F(BossesTest, TheThirdBossIsDrawnByTheBodyItsDefeatHides) {
  auto* manager = Enemies({{14301, 3, 500.0f, 0.0f, 10.0f, 0.0f, 5.0f}});
  auto boss = Await(manager->SpawnBossAsync(14301), 200);
  ASSERT_TRUE(boss);
  auto* third = dynamic_cast<ThirdBoss*>(boss.Get());
  ASSERT_NE(third, nullptr);
  engine::GameObject* body = third->_bossBody.Get();
  ASSERT_NE(body, nullptr);
  int32_t drawn = 0;
  for (engine::SpriteRenderer* sprite : third->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    if (sprite->sprite() == nullptr) continue;
    ++drawn;
    EXPECT_TRUE(sprite->transform()->IsChildOf(body->transform())) << sprite->gameObject()->name();
  }
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(third->SpriteRenderer()->gameObject(), body) << "hit flashes and fades tint the body";
  third->TakeDamage(1000.0f, EUnitRaceType::Human, engine::Vector2{});
  EXPECT_FALSE(body->activeSelf());
}

TEST_F(BossesTest, TheThirdBossLeavesTheRegistryWhenItsObjectIsDestroyed) {
  auto* manager = Enemies({{14301, 3, 500.0f, 0.0f, 10.0f, 0.0f, 5.0f}});
  auto boss = Await(manager->SpawnBossAsync(14301), 200);
  ASSERT_TRUE(boss);
  EXPECT_EQ(manager->AliveEnemyCount(), 1);
  EXPECT_TRUE(boss->PhysicsBodyHandle().IsValid());
  auto* third = dynamic_cast<ThirdBoss*>(boss.Get());
  engine::Object::Destroy(third->gameObject());
  RunFrame();
  EXPECT_EQ(manager->AliveEnemyCount(), 0);
}

class SecondBossTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(8.0f);
  }
  // A second boss placed at `at`, initialised, with no walk of its own: only its drift moves it.
  SecondBoss* Place(std::shared_ptr<EnemyDataSO> row, engine::Vector2 at) {
    engine::GameObject* object = engine::GameObject::Create("SecondBoss");
    object->transform()->SetPosition(at);
    auto* boss = object->AddComponent<SecondBoss>();
    Await(boss->InitializeAsync(row->enemyID, row));
    return boss;
  }
  static std::shared_ptr<EnemyDataSO> BossRow(float health = 1000.0f) {
    auto row = Row(12301, EEnemyType::Boss, health);
    row->moveSpeed = 1.0f;
    row->enemyArg2 = 100.0f;  // one periodic summon, at once
    row->enemyArg5 = 4.0f;  // two minions 2 s apart; each spawn waits for its 1.5 s fade-in
    row->enemyArg6 = 2.0f;
    return row;
  }
};

TEST_F(SecondBossTest, ItDriftsAtTheDataAngleBouncesOffTheWallsAndStopsAtItsMinimumHeight) {
  SecondBoss* boss = Place(BossRow(), {-SecondBoss::SIDE_X, SecondBoss::SPAWN_Y});
  RunFor(1.0f);
  EXPECT_EQ(boss->Position(), (engine::Vector2{-SecondBoss::SIDE_X, SecondBoss::SPAWN_Y}));
  Await(boss->PlayEnterAnimationAsync({-SecondBoss::SIDE_X, SecondBoss::SPAWN_Y}));
  EXPECT_NEAR(boss->MovementDirection().x, std::cos(20.0f * 3.14159265f / 180.0f), 1e-4f);
  EXPECT_LT(boss->MovementDirection().y, 0.0f);
  Await(boss->StartBossLogicAsync());
  bool bounced = false;
  for (int step = 0; step < 200 && boss->IsMovementActive(); ++step) {
    RunFor(0.1f);
    bounced = bounced || boss->MovementDirection().x < 0.0f;
    EXPECT_LE(std::abs(boss->Position().x), SecondBoss::SIDE_X + 0.05f);
  }
  EXPECT_TRUE(bounced);
  EXPECT_FALSE(boss->IsMovementActive());
  EXPECT_LE(boss->Position().y, boss->_minYPosition);
  const engine::Vector2 rest = boss->Position();
  RunFor(1.0f);
  EXPECT_EQ(boss->Position(), rest);
}

// The walls are measured with the main camera: without one the drift keeps its direction.
TEST_F(SecondBossTest, WithoutACameraTheDriftDoesNotBounce) {
  engine::Object::Destroy(engine::Camera::main()->gameObject());
  RunFrame();
  ASSERT_EQ(engine::Camera::main(), nullptr);
  SecondBoss* boss = Place(BossRow(), {SecondBoss::SIDE_X, SecondBoss::SPAWN_Y});
  Await(boss->PlayEnterAnimationAsync({SecondBoss::SIDE_X, SecondBoss::SPAWN_Y}));
  EXPECT_LT(boss->MovementDirection().x, 0.0f);  // from the right side to the left
  Await(boss->StartBossLogicAsync());
  RunFor(12.0f);
  EXPECT_FALSE(boss->IsMovementActive());
  EXPECT_LT(boss->MovementDirection().x, 0.0f);
  EXPECT_LT(boss->Position().x, -SecondBoss::SIDE_X - 0.05f);
}

// Only the engine switches of the default walk and attack go off, so the shipped boss, spawned as a
// stage spawns it, walks on past its drift's end down to the Vordan and strikes it.
TEST_F(SecondBossTest, TheShippedBossWalksToTheVordanAndStrikesIt) {
  std::ifstream file(std::filesystem::path(VORDAN_ASSETS_DIR) / "JsonFiles" / "EnemyData.json");
  ASSERT_TRUE(file);
  store.tables["EnemyData"] = std::string(std::istreambuf_iterator<char>(file), {});
  auto* manager = AddManager<EnemyManager>("EnemyManager");
  manager->SetBalanceDataManager(&store);
  Await(manager->InitializeAsync());
  enemies = manager;
  std::vector<float> damages;
  broker.Subscribe<BaseDamageEventData>(&damages, [&damages](const BaseDamageEventData& m) { damages.push_back(m.Damage); });
  auto* boss = SpawnBoss<SecondBoss>(BossTemplates::SECOND_BOSS_ID);
  ASSERT_NE(boss, nullptr);
  auto* movement = boss->GetEnemyComponent<EnemyMovementComponent>();
  auto* attack = boss->GetEnemyComponent<EnemyAttackComponent>();
  ASSERT_NE(movement, nullptr);
  ASSERT_NE(attack, nullptr);
  EXPECT_TRUE(movement->IsEnabled());
  EXPECT_TRUE(attack->IsEnabled());
  const float strike = boss->FinalAttackDamage;
  auto struck = [&] { return std::count(damages.begin(), damages.end(), strike) > 0; };
  for (int second = 0; second < 60 && !struck(); ++second) RunFor(1.0f);
  broker.Unsubscribe<BaseDamageEventData>(&damages);
  EXPECT_TRUE(struck());
  EXPECT_TRUE(attack->IsInAttackRange());
  EXPECT_LT(boss->Position().y, boss->_minYPosition);
}

TEST_F(SecondBossTest, ALossOfTwoQuartersInOneHitStartsOneHealthSkillAndTheThirdQuarterAnother) {
  auto* manager = Enemies({{12003}});
  SecondBoss* boss = Place(BossRow(), {0.0f, 5.0f});
  Await(boss->StartBossLogicAsync());
  auto hit = [&](float damage) { boss->TakeDamage(damage, EUnitRaceType::Human, engine::Vector2{}); };
  hit(100.0f);  // 90 %
  EXPECT_FALSE(boss->IsSpecialSkillActive());
  hit(500.0f);  // 40 %: two quarters
  EXPECT_TRUE(boss->IsSpecialSkillActive());
  EXPECT_EQ(boss->HealthThresholdsTriggered(), 2);
  RunFor(2.0f);
  EXPECT_TRUE(boss->IsSpecialSkillActive());
  EXPECT_EQ(CountOf(manager, 12003), 1);
  hit(10.0f);  // taken while the skill runs: no quarter is recorded
  RunFor(3.5f);
  EXPECT_FALSE(boss->IsSpecialSkillActive());
  EXPECT_EQ(CountOf(manager, 12003), 2);
  hit(90.0f);  // 30 %
  EXPECT_FALSE(boss->IsSpecialSkillActive());
  hit(50.0f);  // 25 %
  EXPECT_TRUE(boss->IsSpecialSkillActive());
  EXPECT_EQ(boss->HealthThresholdsTriggered(), 3);
  RunFor(5.5f);
  EXPECT_EQ(CountOf(manager, 12003), 4);
  for (BaseEnemyController* minion : manager->AliveEnemies()) EXPECT_FALSE(minion->ShouldGiveExperience);
}

}  // namespace
}  // namespace game::enemytest
