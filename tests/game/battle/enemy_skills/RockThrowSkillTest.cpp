// The rock thrower on the manual clock: three throws by the animation events ("Attack1" to
// "Attack3"), then melee with "Attack" from range Arg1; a throw after the switch does nothing; a
// template with fewer than three rocks never switches; Reset puts the rocks back.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "game/battle/enemies/EnemyProjectile.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/modes/ark/ArkManager.h"
#include "support/TempDir.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/battle/enemy_skills/attack/RockProjectile.h"
#include "game/battle/enemy_skills/attack/RockThrowAnimEventReceiver.h"
#include "game/battle/enemy_skills/attack/RockThrowSkill.h"
#include "game/battle/enemy_skills/SkillFieldTest.h"

namespace game::enemytest {
namespace {

class RockThrowSkillTest : public SkillFieldTest {
 protected:
  BaseEnemyController* Thrower(int32_t rockCount, float meleeRange = 0.6f) {
    auto row = Row(11170 + rockCount);
    row->skillType = EEnemySkillType::RockThrow;
    row->enemyArg1 = meleeRange;
    row->attackType = EEnemyAttackType::Ranged;  // as the shipped throwers' rows
    rocks.clear();
    return Place(row, {0.0f, 6.0f}, [this, rockCount](BaseEnemyController& enemy) {
      for (int32_t i = 0; i < rockCount; ++i) {
        engine::GameObject* rock = engine::GameObject::Create("Rock" + std::to_string(i), enemy.transform());
        rock->transform()->SetLocalPosition({0.2f * static_cast<float>(i), 0.3f});
        rock->AddComponent<engine::SpriteRenderer>();
        rocks.push_back(rock->AddComponent<RockProjectile>());
        enemy._rockProjectiles[static_cast<size_t>(i)] = engine::Ref<engine::GameObject>(rock);
      }
    });
  }
  static int32_t Hash(const char* name) { return engine::Animator::StringToHash(name); }
  std::vector<RockProjectile*> rocks;
};

TEST_F(RockThrowSkillTest, ThreeThrowsThenMeleeFromItsOwnRange) {
  BaseEnemyController* enemy = Thrower(3);
  auto* skill = SkillOf<RockThrowSkill>(enemy);
  ASSERT_NE(skill, nullptr);
  // The events come from the receiver on the animated child.
  auto* receiver = engine::GameObject::Create("Body", enemy->transform())->AddComponent<RockThrowAnimEventReceiver>();
  const char* triggers[] = {"Attack1", "Attack2", "Attack3"};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(enemy->GetRockThrowAttackTriggerHash(), Hash(triggers[i]));
    EXPECT_FALSE(enemy->IsRockThrowMeleePhase());
    EXPECT_FLOAT_EQ(enemy->GetRockThrowAttackRange(), 0.0f) << "the row's range while throwing";
    if (i == 0) receiver->OnRockThrow1();
    if (i == 1) receiver->OnRockThrow2();
    if (i == 2) receiver->OnRockThrow3();
    EXPECT_FALSE(rocks[static_cast<size_t>(i)]->gameObject()->activeSelf()) << "the thrown rock is hidden";
  }
  EXPECT_TRUE(enemy->IsRockThrowMeleePhase());
  EXPECT_EQ(enemy->GetRockThrowAttackTriggerHash(), Hash("Attack"));
  EXPECT_FLOAT_EQ(enemy->GetRockThrowAttackRange(), 0.6f);
  EXPECT_FLOAT_EQ(AttackRangeOf(enemy), 0.6f) << "the attack goes by the melee range";
  enemy->OnRockThrowLaunch(0);
  EXPECT_EQ(skill->ThrowCount(), 3) << "a throw after the switch does nothing";

  skill->Reset();
  for (RockProjectile* rock : rocks) {
    EXPECT_TRUE(rock->gameObject()->activeSelf());
    EXPECT_EQ(rock->transform()->parent(), enemy->transform());
  }
  EXPECT_FLOAT_EQ(rocks[1]->transform()->localPosition().x, 0.2f);
  EXPECT_EQ(enemy->GetRockThrowAttackTriggerHash(), Hash("Attack1"));
}

TEST_F(RockThrowSkillTest, ARethrownRockCountsAndFewerThanThreeRocksNeverSwitch) {
  BaseEnemyController* enemy = Thrower(3);
  enemy->OnRockThrowLaunch(0);
  enemy->OnRockThrowLaunch(0);  // the hidden rock again: it counts
  EXPECT_EQ(SkillOf<RockThrowSkill>(enemy)->ThrowCount(), 2);

  BaseEnemyController* short_ = Thrower(2);
  for (int32_t i = 0; i < 3; ++i) short_->OnRockThrowLaunch(i);
  EXPECT_EQ(SkillOf<RockThrowSkill>(short_)->ThrowCount(), 2);
  EXPECT_FALSE(short_->IsRockThrowMeleePhase());
  EXPECT_EQ(short_->GetRockThrowAttackTriggerHash(), Hash("Attack3")) << "its third throw repeats without effect";

  // Arg1 0: melee from the row's range after the switch.
  BaseEnemyController* plain = Thrower(3, 0.0f);
  for (int32_t i = 0; i < 3; ++i) plain->OnRockThrowLaunch(i);
  EXPECT_TRUE(plain->IsRockThrowMeleePhase());
  EXPECT_FLOAT_EQ(plain->GetRockThrowAttackRange(), 0.0f);
}

// Out of rocks, a thrower whose row attacks at range still hits the Vordan hand to hand.
TEST_F(RockThrowSkillTest, OutOfRocksARangedRowThrowerHitsTheVordanInMelee) {
  BaseEnemyController* enemy = Thrower(3);
  for (int32_t i = 0; i < 3; ++i) enemy->OnRockThrowLaunch(i);
  ASSERT_TRUE(enemy->IsRockThrowMeleePhase());
  enemy->transform()->SetPosition({0.0f, -4.34f + 1.0f});
  RunFor(1.2f);
  EXPECT_EQ(hits, 1) << "one melee hit one delay after entering the zone";
}

// A thrown rock carries the attack after the outgoing debuff factor, and for an elite in the Ark
// mode also the Ark's elite damage factor (a module of 40 % leaves 0.6).
TEST_F(RockThrowSkillTest, AnArkElitesRockCarriesTheArksEliteDamageFactor) {
  ObjectPoolManager* pools = AddManager<ObjectPoolManager>("ObjectPoolManager");
  Await(pools->InitializeAsync());
  auto shot = engine::Templates::Register("Test/Rock", [](engine::GameObject& root) { root.AddComponent<EnemyProjectile>(); });
  support::TempDir dir;
  dir.Write("ScriptableObjects/ArkModuleData/16.json", R"({"moduleId":16,"moduleType":16,"effectValues":[40],"weight":1})");
  engine::AssetDatabase db(dir.Path());
  auto ark = AddService<ArkManager>();
  ark->UseAssetDatabase(&db);
  auto record = std::make_shared<ArkSaveDataType>();
  record->ownedModules = record->activeModules = {"16"};
  ark->UseSaveData(record);

  struct Case {
    const char* name;
    EEnemyType type;
    bool arkMode;
    float damage;  // of the row's 10
  };
  const Case cases[] = {
      {"an elite in the Ark", EEnemyType::Elite, true, 6.0f},
      {"a normal enemy in the Ark", EEnemyType::Normal, true, 10.0f},
      {"an elite outside the Ark", EEnemyType::Elite, false, 10.0f},
  };
  int32_t id = 11190;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.arkMode) ark->EnterArkMode(); else ark->ExitArkMode();
    auto row = Row(id++, c.type);
    row->skillType = EEnemySkillType::RockThrow;
    row->enemyArg1 = 0.6f;
    BaseEnemyController* enemy = Place(row, {0.0f, 6.0f}, [&](BaseEnemyController& e) {
      engine::GameObject* rock = engine::GameObject::Create("Rock", e.transform());
      rock->AddComponent<engine::SpriteRenderer>();
      rock->AddComponent<RockProjectile>();
      e._rockProjectiles[0] = engine::Ref<engine::GameObject>(rock);
      e._rockProjectilePrefab = shot;
    });
    std::vector<EnemyProjectile*> before;
    for (auto* each : engine::Object::FindObjectsOfType<EnemyProjectile>()) if (each->IsInitialized()) before.push_back(each);
    enemy->OnRockThrowLaunch(0);
    EnemyProjectile* thrown = nullptr;
    for (auto* each : engine::Object::FindObjectsOfType<EnemyProjectile>()) {
      if (each->IsInitialized() && std::find(before.begin(), before.end(), each) == before.end()) thrown = each;
    }
    ASSERT_NE(thrown, nullptr);
    EXPECT_FLOAT_EQ(thrown->Damage(), c.damage);
  }
  ark->ExitArkMode();
}

// A thrown rock wears the rock's sprite; the next shot taken from the same pool wears the
// template's own sprite again.
TEST_F(RockThrowSkillTest, ARocksSpriteDoesNotStayOnTheNextShotFromThePool) {
  ObjectPoolManager* pools = AddManager<ObjectPoolManager>("ObjectPoolManager");
  Await(pools->InitializeAsync());
  auto own = std::make_shared<engine::Sprite>(1, 4, 4);
  auto stone = std::make_shared<engine::Sprite>(2, 4, 4);
  auto shot = engine::Templates::Register("Test/Shot", [own](engine::GameObject& root) {
    root.AddComponent<engine::SpriteRenderer>()->SetSprite(own);
    root.AddComponent<EnemyProjectile>()->_maxLifetime = 0.1f;
  });
  auto pool = pools->GetPool<EnemyProjectile>(shot);
  ASSERT_NE(pool, nullptr);
  EnemyProjectile* first = pool->Spawn();
  ASSERT_NE(first, nullptr);
  first->SetSprite(stone);
  first->SetSprite(nullptr);  // ignored
  first->Initialize(nullptr, {0.0f, 1.0f}, 1.0f, false);
  EXPECT_EQ(first->GetComponent<engine::SpriteRenderer>()->sprite(), stone);
  RunFor(0.3f);  // its lifetime ends: back in the pool
  EnemyProjectile* next = pool->Spawn();
  ASSERT_EQ(next, first) << "the pool hands the same shot out again";
  EXPECT_EQ(next->GetComponent<engine::SpriteRenderer>()->sprite(), own);
}

}  // namespace
}  // namespace game::enemytest
