// The rock thrower on the manual clock: three throws by the animation events ("Attack1" to
// "Attack3"), then melee with "Attack" from range Arg1; a throw after the switch does nothing; a
// template with fewer than three rocks never switches; Reset puts the rocks back.

#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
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

}  // namespace
}  // namespace game::enemytest
