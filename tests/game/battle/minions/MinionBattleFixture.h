#pragma once
// Minions in the Marine's battle neighbourhood: the shipped minion tables and templates, a
// wallet, and helpers that place a minion from its template with a row of the test's own.

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/minions/BaseMinionController.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/minions/MinionProjectile.h"
#include "game/battle/minions/MinionSkillRegistry.h"
#include "game/battle/minions/MinionTemplates.h"
#include "game/battle/minions/controllers/MinionKindController.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game::enemytest {

class MinionBattleTest : public MarineTest {
 protected:
  void SetUp() override {
    MarineTest::SetUp();
    BaseMinionController::UseRandom(&random);
    MinionSkillRegistry::ResetStatics();
    wallet = AddService<CurrencyManager>();
    minions = AddService<MinionManager>();
    Await(minions->InitializeAsync());
  }
  void TearDown() override {
    minions->Cleanup();
    MinionSkillRegistry::ResetStatics();
    BaseMinionController::UseRandom(nullptr);
    MarineTest::TearDown();
  }

  // A copy of the shipped row of `id` for the test to change.
  std::shared_ptr<MinionDataSO> RowOf(int32_t id) {
    auto row = std::make_shared<MinionDataSO>();
    if (auto shipped = minions->GetMinionData(id)) static_cast<MinionData&>(*row) = *shipped;
    return row;
  }

  // The minion's template placed at `at` and started with the row, following `hero`.
  MinionKindController* Place(std::shared_ptr<const MinionDataSO> row, engine::Transform* hero, engine::Vector2 at = {},
                              engine::Vector2 offset = {}) {
    engine::GameObject* object = engine::Object::Instantiate(MinionTemplates::PrefabPath(row->id));
    if (object == nullptr) return nullptr;
    object->transform()->SetPosition(at);
    auto* controller = object->GetComponent<MinionKindController>();
    if (controller == nullptr) return nullptr;
    auto entry = std::make_shared<MinionSaveData>();
    entry->minionId = row->id;
    entry->isUnlocked = true;
    entry->currentRarity = row->minionRarity;
    entry->currentRank = 1;
    controller->Initialize(std::move(row), entry, hero, offset);
    return controller;
  }

  engine::Transform* Hero(engine::Vector2 at) {
    engine::GameObject* hero = engine::GameObject::Create("Hero");
    hero->transform()->SetPosition(at);
    return hero->transform();
  }

  std::shared_ptr<CurrencyManager> wallet;
  std::shared_ptr<MinionManager> minions;
};

}  // namespace game::enemytest
