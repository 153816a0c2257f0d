#pragma once
// The neighbourhood of a boss test: the enemy fixture with the pool service, the Vordan's
// manager, the enemy manager reading rows the test writes, and the boss templates.

#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/bosses/BossTemplates.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/battle/enemies/EnemyTestSupport.h"

namespace game::enemytest {

// One enemy-table row as the synced table carries it.
struct RowSpec {
  int32_t id;
  int32_t type = 1;  // EEnemyType
  float health = 100.0f;
  float speed = 0.0f;
  float attack = 10.0f;
  float range = 0.0f;
  float delay = 1.0f;
  std::vector<float> args = {};  // enemyArg1..6
  int32_t skill = 0;
};

inline std::string TableOf(const std::vector<RowSpec>& rows) {
  std::string out = R"({"datas":[)";
  for (size_t i = 0; i < rows.size(); ++i) {
    const RowSpec& r = rows[i];
    out += (i ? "," : "") + std::string(R"({"enemyID":)") + std::to_string(r.id) + R"(,"enemyType":)" +
           std::to_string(r.type) + R"(,"attackType":1,"maxHealth":)" + std::to_string(r.health) +
           R"(,"moveSpeed":)" + std::to_string(r.speed) + R"(,"attackDamage":)" + std::to_string(r.attack) +
           R"(,"attackRange":)" + std::to_string(r.range) + R"(,"attackDelay":)" + std::to_string(r.delay) +
           R"(,"skillType":)" + std::to_string(r.skill);
    for (size_t a = 0; a < r.args.size(); ++a) {
      out += R"(,"enemyArg)" + std::to_string(a + 1) + R"(":)" + std::to_string(r.args[a]);
    }
    out += "}";
  }
  return out + "]}";
}

class BossTest : public VordanFieldTest {
 protected:
  void SetUp() override {
    VordanFieldTest::SetUp();
    pools = AddManager<ObjectPoolManager>("ObjectPoolManager");
    Await(pools->InitializeAsync());
  }
  // The enemy manager over these rows (created on the first call).
  template <class Manager = EnemyManager>
  Manager* Enemies(const std::vector<RowSpec>& rows) {
    store.tables["EnemyData"] = TableOf(rows);
    auto* manager = AddManager<Manager>("EnemyManager");
    manager->SetBalanceDataManager(&store);
    Await(manager->InitializeAsync());
    enemies = manager;
    return manager;
  }

  // The boss of the id through the enemy manager's spawn (entrance included), as its class.
  template <class Boss>
  Boss* SpawnBoss(int32_t id, int32_t frames = 400) {
    auto boss = Await(enemies->SpawnBossAsync(id), frames);
    return dynamic_cast<Boss*>(boss.Get());
  }
  static void Hit(BaseEnemyController* enemy, float damage) {
    enemy->TakeDamage(damage, EUnitRaceType::Human, engine::Vector2{});
  }

  FakeStore store;
  ObjectPoolManager* pools = nullptr;
  EnemyManager* enemies = nullptr;
};

}  // namespace game::enemytest
