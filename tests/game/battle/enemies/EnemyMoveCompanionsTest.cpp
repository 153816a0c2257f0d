// The movement's companions: "IsMoving" mirrored into the animator, the movement effect switched
// by animation events with the web of 16004 shrinking toward the Vordan (faster below a quarter
// of the way, never under 0.01), the shipped web enemies wearing that web and switching it from
// their walk and idle clips, and the merged virus growing in over 0.5 s on an out-cubic curve.

#include <gtest/gtest.h>

#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/util/Json.h"
#include "game/battle/enemies/EnemyMoveAnimatorSync.h"
#include "game/battle/enemies/EnemyMoveEffectEventReceiver.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "game/battle/enemies/RotationOnlyEffectFollower.h"
#include "game/core/pools/ObjectPoolManager.h"

namespace game::enemytest {
namespace {

class EnemyMoveCompanionsTest : public EnemyTest {
 protected:
  BaseEnemyController* Walker(int32_t id, engine::Vector2 at) {
    auto row = Row(id);
    engine::GameObject* object = engine::GameObject::Create("Walker");
    object->transform()->SetPosition(at);
    auto* enemy = object->AddComponent<BaseEnemyController>();
    enemy->AddEnemyComponent<EnemyMovementComponent>();
    Await(enemy->InitializeAsync(row->enemyID, row), 1);
    return enemy;
  }
};

TEST_F(EnemyMoveCompanionsTest, TheAnimatorFollowsWhetherTheEnemyWalks) {
  BaseEnemyController* enemy = Walker(11001, {0.0f, 6.0f});
  auto* animator = enemy->gameObject()->AddComponent<engine::Animator>();
  std::string error;
  auto controller = engine::AnimatorController::FromJson(
      engine::json::Json::parse(R"({"parameters":[{"name":"IsMoving","type":"Bool"}],
        "clips":[{"name":"Walk","length":1}],"states":[{"name":"Walk","clip":"Walk"}],"defaultState":"Walk"})"),
      &error);
  ASSERT_NE(controller, nullptr) << error;
  animator->SetRuntimeAnimatorController(controller);
  enemy->gameObject()->AddComponent<EnemyMoveAnimatorSync>();
  RunFrame();
  EXPECT_TRUE(animator->GetBool("IsMoving"));
  enemy->ApplyMovementStop(1.0f);
  RunFrame();
  EXPECT_FALSE(animator->GetBool("IsMoving"));
}

TEST_F(EnemyMoveCompanionsTest, TheWebShrinksByTheWayLeftToTheVordan) {
  // No Vordan manager: the distance is measured to the enemy's own idea of the base (the origin
  // here), and without an attack component the whole way counts.
  BaseEnemyController* enemy = Walker(EnemyMoveEffectEventReceiver::WEB_SCALE_ENEMY_ID, {0.0f, 4.0f});
  enemy->GetEnemyComponent<EnemyMovementComponent>()->SetIsEnabled(false);
  engine::GameObject* visual = engine::GameObject::Create("Visual");
  visual->transform()->SetParent(enemy->transform(), false);
  engine::GameObject* web = engine::GameObject::Create(EnemyMoveEffectEventReceiver::DEFAULT_EFFECT_NAME);
  web->transform()->SetParent(visual->transform(), false);
  web->transform()->SetLocalScale({2.0f, 2.0f});
  auto* receiver = visual->AddComponent<EnemyMoveEffectEventReceiver>();
  EXPECT_FALSE(web->activeSelf());  // off from the start
  const engine::Vector2 base = enemy->BasePosition();
  enemy->transform()->SetPosition(base + engine::Vector2{0.0f, 4.0f});
  receiver->OnMoveEffectOn();
  EXPECT_TRUE(web->activeSelf());

  struct Case {
    float distance;
    float heightShare;
  };
  // f = d / 4; below 0.25: 0.25 - (0.25 - f) x 1.5; clamped to 0.01 .. 1.
  for (const Case& c : {Case{4.0f, 1.0f}, Case{2.0f, 0.5f}, Case{0.5f, 0.0625f}, Case{0.1f, 0.01f}}) {
    enemy->transform()->SetPosition(base + engine::Vector2{0.0f, c.distance});
    RunFrame();
    EXPECT_NEAR(web->transform()->localScale().y, 2.0f * c.heightShare, 1e-4f) << c.distance;
    EXPECT_FLOAT_EQ(web->transform()->localScale().x, 2.0f);
  }
  receiver->OnMoveEffectOff();
  EXPECT_FALSE(web->activeSelf());
  EXPECT_EQ(web->transform()->localScale(), (engine::Vector2{2.0f, 2.0f}));
}

// The shipped enemies, spawned by the enemy manager from their templates.
class ShippedWebEnemyTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    Await(AddManager<ObjectPoolManager>("ObjectPoolManager")->InitializeAsync());
    enemies = AddManager<EnemyManager>("EnemyManager");
    enemies->SetBalanceDataManager(&store);
    Await(enemies->InitializeAsync());
  }
  static engine::GameObject* Web(BaseEnemyController& enemy) {
    for (engine::Transform* child : enemy.transform()->children())
      if (child->gameObject()->name() == EnemyMoveEffectEventReceiver::DEFAULT_EFFECT_NAME) return child->gameObject();
    return nullptr;
  }

  FakeStore store;
  EnemyManager* enemies = nullptr;
};

TEST_F(ShippedWebEnemyTest, OnlyTheWebEnemiesWearTheWebAndItsCompanions) {
  for (int32_t id : {EnemyMoveEffectEventReceiver::WEB_SCALE_ENEMY_ID, EnemyMoveEffectEventReceiver::WEB_SCALE_ELITE_ENEMY_ID,
                     11001, 16003}) {
    ASSERT_TRUE(engine::Templates::Exists("Prefabs/Enemies/" + std::to_string(id))) << id;
    engine::Ref<BaseEnemyController> enemy = Await(enemies->SpawnSingleEnemyAtPositionAsync(id, {0.0f, 7.0f}, true));
    ASSERT_TRUE(enemy) << id;
    const bool web = EnemyMoveEffectEventReceiver::IsWebScaleEnemyID(id);
    EXPECT_EQ(Web(*enemy) != nullptr, web) << id;
    EXPECT_EQ(enemy->GetComponent<EnemyMoveEffectEventReceiver>() != nullptr, web) << id;
    EXPECT_EQ(enemy->GetComponent<RotationOnlyEffectFollower>() != nullptr, web) << id;
  }
}

TEST_F(ShippedWebEnemyTest, TheWalkSpinsTheWebOutAndItThinsTheNearerTheWeaverComes) {
  engine::Ref<BaseEnemyController> weaver =
      Await(enemies->SpawnSingleEnemyAtPositionAsync(EnemyMoveEffectEventReceiver::WEB_SCALE_ENEMY_ID, {0.0f, 7.0f}, true));
  ASSERT_TRUE(weaver);
  engine::GameObject* web = Web(*weaver);
  ASSERT_NE(web, nullptr);
  const engine::Vector2 fullScale = web->transform()->localScale();
  RunFrames(2);
  ASSERT_TRUE(web->activeSelf()) << "the walk clip's start switches the web on";
  const float startHeight = web->transform()->localScale().y;
  EXPECT_NEAR(startHeight, fullScale.y, 0.05f);
  RunFor(3.0f);
  ASSERT_TRUE(weaver->IsAlive());
  EXPECT_LT(web->transform()->localScale().y, startHeight * 0.8f);
  EXPECT_FLOAT_EQ(web->transform()->localScale().x, fullScale.x);

  // Held still: the idle clip takes the web away at its full size; walking again brings it back.
  weaver->ApplyMovementStop(1.0f);
  RunFrames(3);
  EXPECT_FALSE(web->activeSelf());
  EXPECT_EQ(web->transform()->localScale(), fullScale);
  RunFor(1.2f);
  EXPECT_TRUE(web->activeSelf());
}

TEST_F(EnemyMoveCompanionsTest, TheMergedVirusGrowsInOnAnOutCubicCurve) {
  BaseEnemyController* virus = Walker(11001, {0.0f, 6.0f});
  EnemyManager::GrowMergedVirusIn(*virus);
  EXPECT_EQ(virus->transform()->localScale(), engine::Vector2{});
  RunFor(0.25f);
  EXPECT_NEAR(virus->transform()->localScale().x, 1.0f - 0.125f, 0.03f);
  RunFor(0.3f);
  EXPECT_EQ(virus->transform()->localScale(), (engine::Vector2{1.0f, 1.0f}));

  // Reused from its pool while growing: back at full size.
  EnemyManager::GrowMergedVirusIn(*virus);
  RunFor(0.1f);
  virus->OnSpawn();
  RunFrame();
  EXPECT_EQ(virus->transform()->localScale(), (engine::Vector2{1.0f, 1.0f}));
}

}  // namespace
}  // namespace game::enemytest
