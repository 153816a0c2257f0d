#pragma once
// A dedicated minion skill on the Vordan's field: the minion placed from its shipped template and
// rows at a chosen rarity, enemies that log every hit they take (with its statistics key), and
// stealthed ones.

#include <memory>
#include <vector>

#include "game/battle/enemies/EnemyStealthComponent.h"
#include "game/battle/minions/MinionBattleFixture.h"
#include "game/battle/minions/MinionSkillContext.h"
#include "game/battle/minions/MinionSkillRoutines.h"
#include "engine/time/SceneTime.h"

namespace game::enemytest {

// An enemy that remembers every hit it took.
class HitLogEnemy : public BaseEnemyController {
 public:
  struct Hit {
    float damage;
    int32_t key;
    float time;
  };
  using BaseEnemyController::TakeDamage;
  void TakeDamage(float damage, EUnitRaceType race, int32_t key, engine::Vector2 source) override {
    hits.push_back({damage, key, engine::SceneTime::time()});
    if (sink != nullptr) sink->push_back(hits.back());
    BaseEnemyController::TakeDamage(damage, race, key, source);
  }
  std::vector<Hit> hits;
  std::vector<Hit>* sink = nullptr;  // a copy of the log that outlives the enemy
};

class MinionSkillTestBase : public MinionBattleTest {
 protected:
  // The shipped minion at the rarity and its first rank, standing at `at` beside a hero there. A
  // rarity below the minion's shipped start makes it start there, as no minion climbs down: its
  // grade (and so its attack coefficient) is then the shipped row of that start's table.
  MinionKindController* PlaceAt(int32_t id, EMinionRarity rarity, engine::Vector2 at) {
    auto row = RowOf(id);
    if (rarity < row->minionRarity) {
      row->minionRarity = rarity;
      minions->SetMinionData({*row});
    }
    wallet->SetCurrency(row->rankupCurrencyType, 100000);
    minions->UnlockMinion(id);
    if (MinionSaveData* entry = minions->GetMinionSaveData(id)) {
      entry->currentRarity = rarity;
      entry->currentRank = minions->GetMinRankForRarity(rarity);
    }
    MinionKindController* minion = Place(row, Hero(at), at);
    if (minion != nullptr) minion->transform()->SetPosition(at);
    return minion;
  }

  // The minion's return to its pool (its skill's Cleanup).
  static void Retire(BaseMinionController* minion) { minion->OnReturnToPool(); }

  HitLogEnemy* Logged(engine::Vector2 at, float health = 1.0e9f, bool stealthed = false,
                      EEnemyType type = EEnemyType::Normal) {
    auto row = Row(11003, type, health);
    row->canStealth = stealthed;
    engine::GameObject* object = engine::GameObject::Create("Logged");
    object->transform()->SetPosition(at);
    auto* enemy = object->AddComponent<HitLogEnemy>();
    EnemyStealthComponent* stealth = stealthed ? enemy->AddEnemyComponent<EnemyStealthComponent>() : nullptr;
    Await(enemy->InitializeAsync(row->enemyID, row));
    detection->RegisterEnemy(enemy);
    if (stealth != nullptr) stealth->ForceActivateStealth();
    return enemy;
  }

  static int32_t HitsBy(const std::vector<HitLogEnemy::Hit>& hits, int32_t key) {
    int32_t n = 0;
    for (const auto& hit : hits) n += hit.key == key ? 1 : 0;
    return n;
  }
  static int32_t HitsBy(const HitLogEnemy* enemy, int32_t key) { return HitsBy(enemy->hits, key); }

  // The minion's rows replaced by the given special rows (skill type and rarity set by the test).
  static void UseRows(MinionKindController* minion, EMinionRarity rarity,
                      std::vector<std::shared_ptr<MinionSkillDataSO>> rows) {
    std::vector<MinionSkillContext::SkillPtr> shared(rows.begin(), rows.end());
    minion->SkillContext()->SetSkillTierData(rarity, &shared);
  }
  static std::shared_ptr<MinionSkillDataSO> SkillRow(int32_t id, EMinionSkillType type, EMinionRarity rarity,
                                                     bool baseAttack, std::vector<float> args) {
    auto row = std::make_shared<MinionSkillDataSO>();
    row->id = id;
    row->skillType = type;
    row->skillRarity = rarity;
    row->isBaseAttack = baseAttack;
    args.resize(7, 0.0f);
    row->arg1 = args[0];
    row->arg2 = args[1];
    row->arg3 = args[2];
    row->arg4 = args[3];
    row->arg5 = args[4];
    row->arg6 = args[5];
    row->arg7 = args[6];
    return row;
  }

  // Runs until the predicate holds (at most `seconds`), returning the time it took.
  float RunUntilTrue(const std::function<bool()>& predicate, float seconds, float dt = 1.0f / 120.0f) {
    const float start = engine::SceneTime::time();
    while (!predicate() && engine::SceneTime::time() - start < seconds) RunFrames(1, dt);
    return engine::SceneTime::time() - start;
  }
};

}  // namespace game::enemytest
