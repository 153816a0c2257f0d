// The enemy attack against the real Vordan: the first attack comes one full delay after the
// enemy enters the zone, and a delayed hit started in one life never lands in the next life of
// the same pooled enemy.

#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/modes/ark/ArkManager.h"
#include "support/TempDir.h"
#include "game/battle/enemies/EnemyTestSupport.h"

namespace game::enemytest {
namespace {

class EnemyAttackTest : public VordanFieldTest {
 protected:
  // A melee enemy standing inside the zone above the Vordan.
  BaseEnemyController* Attacker(float animationDelay) {
    auto row = Row(11001);
    engine::GameObject* object = engine::GameObject::Create("Attacker");
    object->transform()->SetPosition({0.0f, -4.34f + 1.0f});
    auto* enemy = object->AddComponent<BaseEnemyController>();
    auto* attack = enemy->AddEnemyComponent<EnemyAttackComponent>();
    if (animationDelay > 0.0f) attack->_animator = engine::Ref<engine::Animator>(object->AddComponent<engine::Animator>());
    attack->_attackAnimationDelay = animationDelay;
    Await(enemy->InitializeAsync(row->enemyID, row));
    this->row = row;
    return enemy;
  }
  std::shared_ptr<EnemyDataSO> row;
};

TEST_F(EnemyAttackTest, TheFirstAttackComesOneDelayAfterEnteringTheZone) {
  BaseEnemyController* enemy = Attacker(0.0f);
  RunFrame();
  EXPECT_TRUE(enemy->GetEnemyComponent<EnemyAttackComponent>()->IsInAttackRange());
  RunFor(0.9f);
  EXPECT_EQ(hits, 0);
  RunFor(0.15f);
  EXPECT_EQ(hits, 1);
  RunFor(1.0f);
  EXPECT_EQ(hits, 2);
}

// Mend: the delayed hit checks SpawnVersion. Literally it checks only that the enemy and the
// Vordan are alive, so an enemy that died and came back from its pool meanwhile would still land
// the hit of its previous life.
TEST_F(EnemyAttackTest, ADelayedHitOfAPreviousLifeNeverLands) {
  BaseEnemyController* enemy = Attacker(0.5f);
  RunFrame();
  RunFor(1.05f);  // the attack started; its hit is 0.5 s away
  EXPECT_EQ(hits, 0);
  EXPECT_TRUE(enemy->GetEnemyComponent<EnemyAttackComponent>()->IsAttacking());
  // Dies and is reused at once (the pool's two hooks), then set up for its new life.
  enemy->OnDespawn();
  enemy->OnSpawn();
  Await(enemy->InitializeAsync(row->enemyID, row));
  enemy->GetEnemyComponent<EnemyAttackComponent>()->SetIsEnabled(true);
  RunFor(1.0f);  // past the old hit's time, before the new life's first attack lands
  EXPECT_EQ(hits, 0);
  RunFor(0.7f);
  EXPECT_EQ(hits, 1);  // the new life's own first hit
}

TEST_F(EnemyAttackTest, ArkRegenerationModulesShareOneTimerAlignedToWholePeriods) {
  support::TempDir dir;
  dir.Write("ScriptableObjects/ArkModuleData/70.json", R"({"moduleId":70,"moduleType":23,"effectValues":[10,5],"weight":1})");
  dir.Write("ScriptableObjects/ArkModuleData/71.json", R"({"moduleId":71,"moduleType":23,"effectValues":[20,3],"weight":1})");
  engine::AssetDatabase db(dir.Path());
  auto ark = AddService<ArkManager>();
  ark->UseAssetDatabase(&db);
  auto record = std::make_shared<ArkSaveDataType>();
  record->ownedModules = record->activeModules = {"70", "71"};
  ark->UseSaveData(record);
  ark->EnterArkMode();
  BaseController* vordan = bases->CurrentBase();
  const float max = vordan->MaxHealth();
  vordan->CurrentHealth = 0.5f * max;
  struct Step {
    float at;
    float health;  // as a share of the maximum
  };
  // 3 s: the 3 s module heals 20 %; 5 s: the 5 s module is not due on the shared timer (set at 3);
  // 8 s: it is (10 %), the timer aligned to 5; 8.5 s: the 3 s module again (capped at the maximum).
  for (const Step& step : {Step{3.0f, 0.7f}, Step{5.0f, 0.7f}, Step{8.0f, 0.8f}, Step{8.5f, 1.0f}}) {
    ark->Modules()->UpdateTimeBasedModules(step.at);
    EXPECT_NEAR(vordan->CurrentHealth / max, step.health, 1e-4f) << step.at;
  }
  ark->ExitArkMode();
}

}  // namespace
}  // namespace game::enemytest
