// Stealth at the row's threshold of its base health (not the stage-scaled one), what passes and
// what reveals, the used-up natural stealth that the field can still force, a missing material;
// the spawn burst that waits while the enemy stands; the effect follower's rotation and pin.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/enemies/EnemySpawnSpeedBurst.h"
#include "engine/object/Template.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemyStealthComponent.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "game/battle/enemies/RotationOnlyEffectFollower.h"

namespace game::enemytest {
namespace {

// Holds one hand-built enemy at a time: each call to Stealthy points the stealth member at the
// component of the newest enemy, so a test that builds a second one loses its handle on the first.
class EnemyStealthTest : public EnemyTest {
 protected:
  // The row's stealth settings and the component are both in place before InitializeAsync, because
  // set-up already decides whether the enemy starts stealthed.
  BaseEnemyController* Stealthy(float threshold) {
    auto row = Row(11003);
    row->canStealth = true;
    row->stealthHealthThreshold = threshold;
    engine::GameObject* object = engine::GameObject::Create("Stealthy");
    auto* enemy = object->AddComponent<BaseEnemyController>();
    stealth = enemy->AddEnemyComponent<EnemyStealthComponent>();
    Await(enemy->InitializeAsync(row->enemyID, row));
    return enemy;
  }
  // Tells the look by the material's _Stealth float being exactly 1, not by comparing materials;
  // an enemy without a material counts as not wearing it.
  bool WearsStealthMaterial(BaseEnemyController* enemy) {
    const auto& material = enemy->SpriteRenderer()->sharedMaterial();
    return material != nullptr && material->GetFloat("_Stealth") == 1.0f;
  }
  EnemyStealthComponent* stealth = nullptr;
};

TEST_F(EnemyStealthTest, HalfOfTheRowsBaseHealthTurnsItStealthyUntilItIsRevealed) {
  BaseEnemyController* enemy = Stealthy(0.5f);
  enemy->FinalMaxHealth = 400.0f;  // stage-scaled; the threshold reads the row's 100
  // The limit is 0.5 x 100 = 50, so 60 stays visible. Were the scaled 400 read instead, the limit
  // would be 200 and this frame would already hide the enemy.
  enemy->CurrentHealth = 60.0f;
  RunFrame();
  EXPECT_FALSE(enemy->IsStealthed());
  // Exactly on the limit: the comparison includes equality.
  enemy->CurrentHealth = 50.0f;
  RunFrame();
  EXPECT_TRUE(enemy->IsStealthed());
  EXPECT_TRUE(WearsStealthMaterial(enemy));

  struct Case {
    EUnitType type;
    bool passes;
  };
  // Asked while the enemy is stealthed. Archon and DrFrost both get through, but the hits below
  // show that getting through and revealing are separate rules.
  for (const Case& c : {Case{EUnitType::Marine, true}, Case{EUnitType::Turret, true}, Case{EUnitType::Ninja, true},
                        Case{EUnitType::Archon, false}, Case{EUnitType::DrFrost, false}})
    EXPECT_EQ(enemy->ShouldIgnoreProjectile(c.type), c.passes) << static_cast<int>(c.type);

  enemy->TakeDamage(1.0f, EUnitRaceType::Human, EUnitType::Archon, {});
  EXPECT_TRUE(enemy->IsStealthed());
  enemy->TakeDamage(1.0f, EUnitRaceType::Human, EUnitType::DrFrost, {});
  EXPECT_FALSE(enemy->IsStealthed());
  EXPECT_FALSE(WearsStealthMaterial(enemy));
  EXPECT_FALSE(stealth->CanUseStealthAgain());
  // Health is still at or below 50 here, so only the spent natural stealth keeps the enemy visible
  // through this frame.
  RunFrame();
  EXPECT_FALSE(enemy->IsStealthed());  // used up
  // Forcing skips the used-up check, which the health check respects.
  stealth->ForceActivateStealth();
  EXPECT_TRUE(enemy->IsStealthed());
  stealth->ForceDeactivateStealth();
  EXPECT_FALSE(enemy->IsStealthed());
}

TEST_F(EnemyStealthTest, AThresholdOfOneStartsStealthed) {
  // No frame is run in between: a fresh enemy at full health already meets a limit of 1.0 x its
  // base health during set-up.
  EXPECT_TRUE(Stealthy(1.0f)->IsStealthed());
}

// Mend: literally the material is remembered afresh at every set-up, so an enemy that went back
// to its pool stealthed would keep the stealth look as its own for good.
TEST_F(EnemyStealthTest, AnEnemyReusedAfterDyingStealthedGetsItsOwnLookBack) {
  // Stealthy keeps its row to itself, so the second InitializeAsync needs one prepared here with
  // the same settings.
  auto row = Row(11003);
  row->canStealth = true;
  row->stealthHealthThreshold = 0.5f;
  BaseEnemyController* enemy = Stealthy(0.5f);
  // Copied before the enemy hides; the last check compares against this very material, so an
  // equal-looking substitute would fail.
  const auto original = enemy->SpriteRenderer()->sharedMaterial();
  enemy->CurrentHealth = 10.0f;
  RunFrame();
  ASSERT_TRUE(WearsStealthMaterial(enemy));
  // Despawned while still stealthed, then spawned and initialised again in the order of a pool
  // reuse. Running a reveal first would hide the case being tested.
  enemy->OnDespawn();
  enemy->OnSpawn();
  Await(enemy->InitializeAsync(row->enemyID, row), 1);
  EXPECT_FALSE(enemy->IsStealthed());
  EXPECT_EQ(enemy->SpriteRenderer()->sharedMaterial(), original);
}

TEST_F(EnemyStealthTest, AMissingMaterialSwitchesStealthOffWithOneError) {
  engine::AssetDatabase empty(std::filesystem::temp_directory_path() / "vordan_no_assets");
  auto* resources = AddManager<ResourceManager>("ResourceManager");
  // Has to come before Stealthy, since the material is loaded during set-up. The threshold of 1
  // would otherwise stealth the enemy at once.
  resources->UseAssetDatabase(&empty);
  BaseEnemyController* enemy = Stealthy(1.0f);
  EXPECT_FALSE(enemy->IsStealthed());
  EXPECT_FALSE(stealth->IsEnabled());
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EnemyStealthComponent] 은신 머티리얼 로드 실패: Materials/Stealth_Monster"));
  // Far below the limit, yet the disabled component no longer reacts to health.
  enemy->CurrentHealth = 1.0f;
  RunFrame();
  EXPECT_FALSE(enemy->IsStealthed());
}

class EnemySpawnBurstTest : public EnemyTest {};

TEST_F(EnemySpawnBurstTest, TheBurstRunsDownOnlyWhileTheEnemyWalks) {
  auto row = Row(11004);
  row->moveSpeed = 1.0f;
  engine::GameObject* object = engine::GameObject::Create("Burst");
  object->transform()->SetPosition({0.0f, 6.0f});
  auto* enemy = object->AddComponent<BaseEnemyController>();
  enemy->AddEnemyComponent<EnemyMovementComponent>();
  auto* burst = object->AddComponent<EnemySpawnSpeedBurst>();
  Await(enemy->InitializeAsync(row->enemyID, row), 1);
  // Read after set-up, so the distances below count only movement made from here on.
  const float startY = enemy->Position().y;
  enemy->ApplyMovementStop(1.0f);  // standing: the burst waits
  RunFor(0.5f);
  EXPECT_TRUE(burst->IsActive());
  EXPECT_FLOAT_EQ(burst->Elapsed(), 0.0f);
  EXPECT_NEAR(enemy->Position().y, startY, 1e-4f);
  // Half of the 1 s stop has passed already, so 0.5 s uses up the rest and leaves 1 s of walking,
  // longer than the 0.6 s burst.
  RunFor(0.5f + 1.0f);  // the stop ends, then a second of walking
  EXPECT_FALSE(burst->IsActive());
  // 1 unit of walk plus the burst's 1.5 x 0.6 / 2 = 0.45.
  EXPECT_NEAR(startY - enemy->Position().y, 1.0f + 0.45f, 0.06f);
}

// Samples the template of 11001. The test never initialises the copy, so the burst is active from
// creation.
TEST_F(EnemySpawnBurstTest, EveryShippedEnemyTemplateCarriesTheBurst) {
  EnemyManager::RegisterShippedEnemyTemplates();
  const auto shipped = engine::Templates::Find(std::string(EnemyManager::ENEMY_TEMPLATE_FOLDER) + "/11001");
  ASSERT_NE(shipped, nullptr);
  engine::GameObject* enemy = engine::Object::Instantiate(*shipped);
  auto* burst = enemy->GetComponent<EnemySpawnSpeedBurst>();
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->IsActive());
  engine::Object::Destroy(enemy);
}

TEST(RotationOnlyEffectFollowerTest, TheWebOnlyTurnsAnyOtherEffectIsPinned) {
  support::ScopedEngine host;
  for (const char* name : {RotationOnlyEffectFollower::WEB_EFFECT_NAME, "VFX_Other"}) {
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    engine::GameObject* effect = engine::GameObject::Create(name);
    effect->transform()->SetParent(owner->transform(), false);
    // Both objects are switched off while the follower is added, so _effectName is set before the
    // owner becomes active and the first frame runs.
    effect->SetActive(false);  // found all the same
    owner->SetActive(false);
    auto* follower = owner->AddComponent<RotationOnlyEffectFollower>();
    follower->_effectName = name;
    owner->SetActive(true);
    // This frame runs with the owner still at the origin, which gives a pinned effect its place at
    // x = 0 before the owner moves.
    host.RunFrame();
    owner->transform()->SetPosition({2.0f, 0.0f});
    owner->transform()->SetRotation(30.0f);
    host.RunFrame();
    // Compared as a std::string so that the text decides, not the pointer.
    const bool pinned = std::string(name) != RotationOnlyEffectFollower::WEB_EFFECT_NAME;
    EXPECT_EQ(follower->IsPositionLocked(), pinned);
    // The turn reaches both effects; only the position differs. With the owner at x = 2, the web
    // rides along to 2 while the pinned child stays at 0 in world space.
    EXPECT_FLOAT_EQ(effect->transform()->rotation(), 30.0f);
    EXPECT_FLOAT_EQ(effect->transform()->position().x, pinned ? 0.0f : 2.0f) << name;
  }
}

}  // namespace
}  // namespace game::enemytest
