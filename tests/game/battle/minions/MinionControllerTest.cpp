// A minion in battle: the spring's sub-steps, the x clamp and the teleport of a standing minion,
// the timed attack of a minion without a skill object, the rental's fixed attack and stillness,
// the hidden cooldown display and the kinds' placement and target search.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Animator.h"
#include "engine/time/SceneTime.h"
#include "engine/assets/AssetDatabase.h"
#include "game/battle/minions/MinionUtility.h"
#include "game/battle/minions/MinionBattleFixture.h"
#include "game/battle/minions/MinionSkillCooldownUI.h"

namespace game::enemytest {
namespace {

class MinionControllerTest : public MinionBattleTest {};

TEST_F(MinionControllerTest, TheSpringSplitsLongFramesAndClampsAMovingMinion) {
  auto row = RowOf(2501);
  row->moveType = EMinionMoveType::Fast;
  engine::Transform* hero = Hero({0.0f, 0.0f});
  MinionKindController* minion = Place(row, hero, {0.0f, 0.0f}, {1.0f, 0.0f});
  ASSERT_NE(minion, nullptr);
  hero->SetPosition({2.0f, -1.0f});
  RunFrames(1, 0.05f);
  EXPECT_EQ(minion->LastSubStepCount(), 3);
  RunFrames(1, 0.01f);
  EXPECT_EQ(minion->LastSubStepCount(), 1);
  // The anchor at x 6: the minion walks but never past x 3.
  hero->SetPosition({5.0f, -1.0f});
  for (int32_t i = 0; i < 120; ++i) {
    RunFrames(1, 1.0f / 30.0f);
    ASSERT_LE(minion->transform()->position().x, BaseMinionController::HeroMaxX + 1e-4f);
  }
  EXPECT_NEAR(minion->transform()->position().x, 3.0f, 1e-3f);
}

TEST_F(MinionControllerTest, AStopMinionOnlyJumpsWhenFarther15) {
  auto row = RowOf(2501);
  row->moveType = EMinionMoveType::Stop;
  engine::Transform* hero = Hero({0.0f, 0.0f});
  MinionKindController* minion = Place(row, hero, {}, {1.0f, 0.0f});
  ASSERT_NE(minion, nullptr);
  const engine::Vector2 start = minion->transform()->position();
  hero->SetPosition({0.0f, 10.0f});
  RunFrames(10);
  EXPECT_EQ(minion->transform()->position(), start);
  hero->SetPosition({0.0f, 20.0f});
  RunFrames(1);
  EXPECT_NEAR(minion->transform()->position().y, 20.0f, 0.11f);
  EXPECT_NEAR(minion->transform()->position().x, 1.0f, 1e-4f);
}

TEST_F(MinionControllerTest, AMinionWithoutASkillObjectAttacksOnItsTimerAndStandsWhileTheClipPlays) {
  // Every shipped kind has a skill class: this test takes the spear minion's away (its base row
  // gives the default cooldown of 1.5 s).
  MinionSkillRegistry::Initialize();
  MinionSkillRegistry::Register(EMinionSkillType::OskelSpear, nullptr);
  auto row = RowOf(2502);
  row->skillType = EMinionSkillType::None;
  row->attackType = EMinionAttackType::Melee;  // BasicMelee has no class
  engine::Transform* hero = Hero({0.0f, -4.0f});
  MinionKindController* minion = Place(row, hero, {0.0f, -4.0f}, {1.0f, 0.0f});
  ASSERT_NE(minion, nullptr);
  EXPECT_EQ(minion->Skill(), nullptr);
  BaseEnemyController* enemy = Enemy({1.0f, -1.0f}, 1.0e6f);
  const float before = enemy->CurrentHealth;
  RunFrames(2);
  EXPECT_EQ(minion->AttackCount(), 1);
  EXPECT_GT(minion->AttackLockEndTime(), engine::SceneTime::time());
  EXPECT_EQ(minion->CurrentVelocity(), engine::Vector2{});
  RunFor(1.0f);
  EXPECT_EQ(minion->AttackCount(), 1);  // cooldown 1.5 s
  RunFor(2.0f);
  EXPECT_GE(minion->AttackCount(), 2);
  RunFor(1.0f);  // the shots land
  EXPECT_LT(enemy->CurrentHealth, before);
  EXPECT_EQ(minion->AttackSfxName(), "2502_Normal");
  EXPECT_EQ(minion->SkillSfxName(), "2502_Skill");
}

// A shipped minion's animation set overrides the minions' shared base set with its own clips, so
// its special skill plays the skill clip; an override that keeps the base's skill clip plays the
// attack clip for the skill instead.
TEST_F(MinionControllerTest, ASkillPlaysTheSkillClipOnlyWhenTheOverrideSetReplacesIt) {
  engine::Transform* hero = Hero({0.0f, -4.0f});
  for (const bool ownSkillClip : {true, false}) {
    engine::GameObject* object = engine::Object::Instantiate(MinionTemplates::PrefabPath(2101));
    ASSERT_NE(object, nullptr);
    auto* minion = object->GetComponent<MinionKindController>();
    auto* animator = object->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    const auto shipped = animator->runtimeAnimatorController();
    ASSERT_NE(shipped->baseController(), nullptr) << "the shipped set overrides the shared base";
    if (!ownSkillClip) {
      std::vector<engine::AnimationClip> attackOnly;
      for (const engine::AnimationClip& clip : shipped->clips)
        if (clip.name.find("Attack") != std::string::npos) attackOnly.push_back(clip);
      animator->SetRuntimeAnimatorController(engine::AnimatorController::Override(shipped->baseController(), attackOnly));
    }
    auto entry = std::make_shared<MinionSaveData>();
    entry->minionId = 2101;
    entry->isUnlocked = true;
    entry->currentRarity = RowOf(2101)->minionRarity;
    entry->currentRank = 1;
    minion->Initialize(RowOf(2101), entry, hero, {});
    minion->TriggerSkillAnimation();
    RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(ownSkillClip ? "Skill" : "Attack")) << ownSkillClip;
    engine::Object::DestroyImmediate(object);
  }
}

TEST_F(MinionControllerTest, ARentalStandsStillAndDealsItsOwnAttack) {
  auto row = RowOf(2102);  // the ghost hits directly
  engine::Transform* hero = Hero({0.0f, -4.9f});
  engine::GameObject* object = engine::Object::Instantiate(MinionTemplates::PrefabPath(2102));
  ASSERT_NE(object, nullptr);
  object->transform()->SetPosition({-2.0f, -4.9f});
  auto* minion = object->GetComponent<MinionKindController>();
  minion->PrepareAsRental(MinionStatOverride(EMinionRarity::Epic, 1234.0f));
  auto entry = std::make_shared<MinionSaveData>();
  entry->minionId = 2102;
  minion->Initialize(row, entry, hero, {});
  EXPECT_EQ(minion->MinionStatKey(), 2102 + 1000000);
  EXPECT_FLOAT_EQ(minion->CalculateDamage(), 1234.0f);
  BaseEnemyController* enemy = Enemy({-2.0f, 0.0f}, 1.0e6f);
  const float before = enemy->CurrentHealth;
  hero->SetPosition({2.0f, -4.9f});
  RunFor(1.0f);
  EXPECT_EQ(minion->transform()->position(), (engine::Vector2{-2.0f, -4.9f}));
  EXPECT_EQ(minion->CurrentVelocity(), engine::Vector2{});
  // The ghost's first shot lands 0.9 s after it is fired, at its row's 300 % of the rental attack.
  EXPECT_NEAR(before - enemy->CurrentHealth,
              3.0f * 1234.0f * damage->CalculateDistanceBasedDamageMultiplier(enemy->Position()), 1.0f);
}

TEST_F(MinionControllerTest, TheKindsStandWhereTheirTableSaysAndTheDisplayStartsHidden) {
  engine::Transform* hero = Hero({0.0f, -3.0f});
  MinionKindController* cruiser = Place(RowOf(2201), hero, {}, {-1.0f, 0.0f});
  MinionKindController* spear = Place(RowOf(2502), hero, {}, {1.0f, 0.0f});
  ASSERT_NE(cruiser, nullptr);
  ASSERT_NE(spear, nullptr);
  EXPECT_NEAR(cruiser->transform()->position().y, -3.0f - 0.1f + 0.5f, 1e-4f);
  EXPECT_NEAR(cruiser->TargetOffset().y, 0.5f, 1e-4f);
  EXPECT_NEAR(spear->transform()->position().y, -5.24f, 1e-4f);
  ASSERT_NE(cruiser->_cooldownUI.Get(), nullptr);
  EXPECT_FALSE(cruiser->_cooldownUI.Get()->gameObject()->activeSelf());
  // Every minion's indicator is set up, with or without a special skill, before it is hidden.
  int32_t special = 0;
  for (MinionKindController* minion : {cruiser, spear}) {
    game::MinionSkillCooldownUI* indicator = minion->_cooldownUI.Get();
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(indicator->_iconRenderer.Get(), nullptr);
    EXPECT_TRUE(indicator->_iconRenderer->enabled());
    if (!minion->SkillContext() || !minion->SkillContext()->HasSpecialSkill()) {
      EXPECT_EQ(indicator->_iconRenderer->sprite(), minion->_icon) << "no special skill: the minion's own icon";
    } else {
      ++special;
      auto skillIcon = game::MinionUtility::GetMinionSkillIcon(minion->SkillContext()->BaseSpecialSkillData().get());
      if (skillIcon) {
        EXPECT_EQ(indicator->_iconRenderer->sprite(), skillIcon) << "a special skill: its own icon";
      } else {
        EXPECT_EQ(indicator->_iconRenderer->sprite(),
                  engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/UI/Minion/Icon/" +
                                                                        std::to_string(minion->MinionId())))
            << "a special skill without an icon: the indicator keeps its own picture";
      }
    }
  }
  EXPECT_GT(special, 0);
  // A devouring minion without a row keeps its default skill type; a row's type wins.
  auto row = RowOf(2302);
  row->skillType = EMinionSkillType::BasicArea;
  MinionKindController* glutton = Place(row, hero);
  ASSERT_NE(glutton, nullptr);
  ASSERT_NE(glutton->Skill(), nullptr);
  EXPECT_EQ(glutton->SkillContext()->Data()->skillType, EMinionSkillType::BasicArea);
  glutton->SetAnimatorSpeed(0.0f);
  EXPECT_FLOAT_EQ(glutton->_animator.Get()->speed(), 0.01f);
}

TEST_F(MinionControllerTest, AVordanSearchMeasuresFromTheVordan) {
  ASSERT_NE(bases->CurrentBase(), nullptr);
  const engine::Vector2 vordan = bases->CurrentBase()->transform()->position();
  engine::Transform* hero = Hero(vordan);
  auto row = RowOf(2102);
  row->range = 3.0f;
  MinionKindController* ghost = Place(row, hero, vordan);
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->GetVordanPosition(), vordan);
  auto zero = RowOf(2102);
  zero->range = 0.0f;
  MinionKindController* blind = Place(zero, hero, vordan);
  Enemy(vordan + engine::Vector2{0.0f, 1.0f});
  RunFrames(2);
  EXPECT_EQ(blind->AttackCount(), 0);  // a range of 0 finds nothing
  EXPECT_EQ(ghost->AttackCount(), 1);
}

}  // namespace
}  // namespace game::enemytest
