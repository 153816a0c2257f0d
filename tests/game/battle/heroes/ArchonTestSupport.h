#pragma once
// The Archon's battle for tests: the Marine's battle neighbourhood (tables, templates, pools,
// effects, damage, the Vordan, detection, walls) with an Archon of a test row made from the
// shipped template, enemies that record the hits they take, and the sources a test binds for the
// neighbours this build does not have (relics, skin skills, unit levels).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/heroes/ArchonController.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"

namespace game::enemytest {

// An enemy that records every hit it takes (its damage, critical flag, attacker and time).
class RecordingEnemy : public BaseEnemyController {
 public:
  struct Hit {
    float damage = 0.0f;
    bool isCritical = false;
    EUnitType attacker = EUnitType::None;
    float time = 0.0f;
  };
  std::vector<Hit> hits;
  void TakeDamage(float damage, EUnitRaceType race, bool isCritical, EUnitType unitType, engine::Vector2 source) override {
    hits.push_back({damage, isCritical, unitType, engine::SceneTime::time()});
    BaseEnemyController::TakeDamage(damage, race, isCritical, unitType, source);
  }
  int32_t HitsBy(EUnitType unitType) const {
    int32_t count = 0;
    for (const Hit& hit : hits) count += hit.attacker == unitType ? 1 : 0;
    return count;
  }
  // The damage of the first non-critical hit, or nothing.
  std::optional<float> FirstPlainDamage() const {
    for (const Hit& hit : hits) {
      if (!hit.isCritical) return hit.damage;
    }
    return std::nullopt;
  }
};

// The relic rows a test hands to the heroes.
class FakeRelicSource : public IRelicSkillSource {
 public:
  std::optional<int32_t> rank;
  std::vector<RelicSkillDataData> rows;
  bool IsInitialized() const override { return true; }
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType type) const override {
    return type == ERelicSkillType::ZeusRapidFire ? rank : std::nullopt;
  }
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType, int32_t) const override { return rows; }
};

class FakeSkinSkills : public ISkinSkillSource {
 public:
  std::vector<float> multiAttack;
  std::vector<float> scissor;
  std::vector<float> GetEquippedSkillValues(EUnitType, ESkinSkillCategoryType category) const override {
    return category == ESkinSkillCategoryType::MultiAttackEveryFourth ? multiAttack : scissor;
  }
  std::optional<float> ScissorLaserDamageMultiplier() const override { return std::nullopt; }
};

class FakeUnitLevels : public IUnitLevelSource {
 public:
  int32_t level = 1;
  int32_t GetUnitLevel(EUnitType) const override { return level; }
};

class ArchonTest : public MarineTest {
 protected:
  void TearDown() override {
    pellum::MainInstaller::Clean<IRelicSkillSource>();
    pellum::MainInstaller::Clean<ISkinSkillSource>();
    pellum::MainInstaller::Clean<IUnitLevelSource>();
    MarineTest::TearDown();
  }

  // The test's Archon row: 8 splash damage, duration 3 s, ticks of 0.25 s, cooldown 1 s,
  // range 12, width 0.6 and no reflection.
  static std::shared_ptr<ArchonDataSO> ArchonRow() {
    auto data = std::make_shared<ArchonDataSO>();
    data->unitRaceType = EUnitRaceType::Ancient;
    data->splashDamage = 8.0f;
    data->duration = 3.0f;
    data->damageInterval = 0.25f;
    data->cooldown = 1.0f;
    data->range = 12.0f;
    data->width = 0.6f;
    data->maxBounceCount = 0;
    return data;
  }

  // An Archon made from the shipped template at the left edge slot, started with the row.
  template <class T = ArchonController>
  T* MakeArchon(std::shared_ptr<ArchonDataSO> data = ArchonRow(), engine::Vector2 at = {-2.6f, -4.9f}) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::ARCHON_PATH));
    object->transform()->SetPosition(at);
    T* archon = object->GetComponent<T>();
    if (archon == nullptr) {
      // A test class in place of the template's controller, with the template's presentation.
      auto* shipped = object->GetComponent<ArchonController>();
      archon = object->AddComponent<T>();
      archon->_lineRendererPrefab = shipped->_lineRendererPrefab;
      archon->_gravityLineRendererPrefab = shipped->_gravityLineRendererPrefab;
      archon->_connectEffectPrefab = shipped->_connectEffectPrefab;
      archon->_startEffectPrefab = shipped->_startEffectPrefab;
      archon->_laserStartTransform = shipped->_laserStartTransform;
      engine::Object::DestroyImmediate(shipped);
    }
    Await(archon->InitializeAsync(data, 0), 60);
    return archon;
  }

  void SwitchWalls(bool on) {
    for (auto* walls : engine::Object::FindObjectsOfType<physics::WallBoundaryPhysicsBody>(true)) {
      walls->gameObject()->SetActive(on);
    }
  }

  RecordingEnemy* Target(engine::Vector2 at, float health = 1.0e12f) { return Enemy<RecordingEnemy>(at, health); }

  // Starts an attack in the direction and runs past the wind-up.
  void FireAndWindUp(ArchonController* archon, engine::Vector2 direction) {
    archon->StartLaserInDirection(direction.normalized());
    RunFor(ArchonController::WIND_UP_MS / 1000.0f + 0.02f);
  }

  FakeRelicSource relics;
  FakeSkinSkills skins;
  FakeUnitLevels levels;
};

}  // namespace game::enemytest
