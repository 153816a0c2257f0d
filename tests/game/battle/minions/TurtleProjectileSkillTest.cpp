// The turtle: the default volley (three shots 5 s apart at 380 %, the skill ending 2 s after the
// last), a base-attack arg2 of 0 that fires nothing but the attack trigger, and the Legendary
// explosion that reaches a stealthed enemy; its shots are new instances, not pooled.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Animator.h"
#include "game/battle/minions/MinionProjectile.h"
#include "game/battle/minions/MinionSkillFixture.h"
#include "game/battle/minions/skills/TurtleProjectileSkill.h"

namespace game::enemytest {
namespace {

// Drives one minion and its skill through simulated time and compares what a logging enemy records
// with the numbers the skill reports about itself. The Minion helper places the minion, swaps in
// the given skill rows and initializes the skill; each test then puts an enemy 3 units above it
// and steps frames until a state shows. With the templates removed, the enemy's hit log gives the
// firing times. With them kept, real projectiles fly, which the instance and explosion tests need.
constexpr int32_t kTurtle = 2401;
constexpr EMinionSkillType kTurtleSkill = EMinionSkillType::TurtleProjectile;

class TurtleProjectileSkillTest : public MinionSkillTestBase {
 protected:
  // The cast gives null if the minion carries a different skill class.
  static TurtleProjectileSkill* SkillOf(MinionKindController* minion) {
    return dynamic_cast<TurtleProjectileSkill*>(minion->Skill());
  }
  // The minion is placed as Mythic whatever rarity is asked for; the tested rarity goes in with
  // the rows through UseRows. Returns null when the placement fails, so tests assert on the result
  // first.
  MinionKindController* Minion(EMinionRarity rarity, std::vector<std::shared_ptr<MinionSkillDataSO>> rows,
                               bool withTemplates = false) {
    MinionKindController* minion = PlaceAt(kTurtle, EMinionRarity::Mythic, {0.0f, -4.0f});
    if (minion == nullptr) return nullptr;
    UseRows(minion, rarity, std::move(rows));
    minion->Skill()->Initialize(*minion->SkillContext());
    if (!withTemplates) {
      // Without templates each shot is a direct hit, so the log shows when it was fired.
      minion->SkillContext()->SetSkillData("ProjectilePrefab", std::shared_ptr<const engine::GameObjectTemplate>{});
      // The empty templates are stored after Initialize, so nothing it puts under these keys can
      // bring the projectiles back.
      minion->SkillContext()->SetSkillData("SkillProjectilePrefab", std::shared_ptr<const engine::GameObjectTemplate>{});
    }
    return minion;
  }
};

TEST_F(TurtleProjectileSkillTest, TheDefaultVolleyIsThreeShotsFiveSecondsApartAndEndsTwoSecondsLater) {
  MinionKindController* minion = Minion(EMinionRarity::Uncommon, {SkillRow(1, kTurtleSkill, EMinionRarity::Uncommon, false, {})});
  ASSERT_NE(minion, nullptr);
  TurtleProjectileSkill* skill = SkillOf(minion);
  engine::Ref<HitLogEnemy> enemy(Logged(minion->transform()->position() + engine::Vector2{0.0f, 3.0f}));
  RunUntilTrue([&] { return skill->IsExecuting(); }, 12.0f, 0.01f);
  ASSERT_TRUE(skill->IsExecuting());
  // Read as soon as the skill reports that it is executing, this is time zero for the checks
  // below.
  const float start = minion->SkillContext()->LastAttackTime;
  const auto params = skill->ComputeSkillParams(*minion->SkillContext());
  EXPECT_EQ(params.attackCount, 3);
  EXPECT_FLOAT_EQ(params.attackDelay, 5.0f);
  // The tolerance is a thousandth of the damage: a basic damage of 100 gives 380, give or take
  // 0.38.
  EXPECT_NEAR(params.damage, skill->CalculateDamage(*minion->SkillContext(), {}) * 3.8f, params.damage * 1e-3f);
  const float took = RunUntilTrue([&] { return !skill->IsExecuting(); }, 20.0f, 0.01f);
  EXPECT_NEAR(took, 12.0f, 0.05f);  // 0, 5 and 10 s, then one basic cooldown of 2 s
  ASSERT_TRUE(enemy);
  std::vector<HitLogEnemy::Hit> volley;
  // The window keeps the shots at 0, 5 and 10 s and shuts out basic attacks from before the skill
  // or after its end at 12 s. The small slack at the start keeps a hit of the very first frame
  // despite float rounding.
  for (const auto& hit : enemy.Get()->hits)
    if (hit.time >= start - 1e-4f && hit.time < start + 11.0f) volley.push_back(hit);
  ASSERT_EQ(volley.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(volley[i].time - start, 5.0f * static_cast<float>(i), 0.02f) << i;
    EXPECT_NEAR(volley[i].damage, params.damage, params.damage * 1e-3f);
    EXPECT_EQ(volley[i].key, minion->MinionStatKey());
  }
  // The skill time is stamped when the volley ends, not when it starts: 12 s after the first shot.
  EXPECT_NEAR(skill->LastSkillTime(), start + 12.0f, 0.05f);
}

TEST_F(TurtleProjectileSkillTest, ABaseArg2OfZeroFiresNothingButTheAttackTrigger) {
  // The second argument is the 0 under test. The instance test below uses the same row with 1
  // there and does get projectiles.
  MinionKindController* minion =
      Minion(EMinionRarity::Uncommon, {SkillRow(100, kTurtleSkill, EMinionRarity::Uncommon, true, {1.0f, 0.0f, 100.0f})});
  ASSERT_NE(minion, nullptr);
  // A probe animator under the skill's "Animator" key shows the trigger.
  auto probeController = std::make_shared<engine::AnimatorController>();
  engine::AnimatorParameter probe;
  probe.name = "Probe";
  probe.nameHash = engine::Animator::StringToHash("Probe");
  probe.type = engine::AnimatorParameterType::Trigger;
  probeController->parameters = {probe};
  engine::AnimatorState idle;
  idle.name = "Idle";
  idle.nameHash = engine::Animator::StringToHash("Idle");
  // The single state is given no transition, so the probe has none that could use up the trigger
  // before it is read.
  probeController->states = {idle};
  auto* animator = engine::GameObject::Create("Probe")->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(probeController);
  minion->SkillContext()->SetSkillData("Animator", engine::Ref<engine::Animator>(animator));
  minion->SkillContext()->SetSkillData("AttackTrigger", probe.nameHash);
  engine::Ref<HitLogEnemy> enemy(Logged(minion->transform()->position() + engine::Vector2{0.0f, 3.0f}));
  RunUntilTrue([&] { return minion->AttackCount() > 0; }, 5.0f, 0.01f);
  EXPECT_GT(minion->AttackCount(), 0);
  EXPECT_TRUE(animator->GetTrigger(probe.nameHash));
  // 120 frames of 1/60 s are 2 s, time for a late hit to show up before the count of zero is
  // trusted.
  RunFrames(120, 1.0f / 60.0f);
  ASSERT_TRUE(enemy);
  EXPECT_EQ(HitsBy(enemy.Get(), minion->MinionStatKey()), 0);
}

TEST_F(TurtleProjectileSkillTest, ItsShotsAreNewInstancesOfTheShippedTemplateNotPooled) {
  MinionKindController* minion =
      Minion(EMinionRarity::Uncommon, {SkillRow(100, kTurtleSkill, EMinionRarity::Uncommon, true, {1.0f, 1.0f, 100.0f})}, true);
  ASSERT_NE(minion, nullptr);
  // Without pools in the battle, a shot without a pool would prove nothing.
  ASSERT_NE(pools, nullptr) << "the battle has its object pools";
  engine::Ref<HitLogEnemy> enemy(Logged(minion->transform()->position() + engine::Vector2{0.0f, 3.0f}));
  RunUntilTrue([&] { return !engine::Object::FindObjectsOfType<MinionProjectile>().empty(); }, 5.0f, 0.01f);
  const auto shots = engine::Object::FindObjectsOfType<MinionProjectile>();
  // An empty list would let the loop below pass without checking a shot.
  ASSERT_FALSE(shots.empty());
  for (const MinionProjectile* shot : shots) {
    EXPECT_TRUE(shot->IsInitialized());
    EXPECT_FALSE(shot->HasPool()) << "a shot is its own instance and is destroyed when it ends";
  }
}

TEST_F(TurtleProjectileSkillTest, TheLegendaryExplosionReachesAStealthedEnemyFromTheMinion) {
  MinionKindController* minion =
      Minion(EMinionRarity::Legendary,
             {SkillRow(1, kTurtleSkill, EMinionRarity::Uncommon, false, {0.0f, 1.0f}),
              SkillRow(4, kTurtleSkill, EMinionRarity::Legendary, false, {100.0f, 1.5f})},
             true);
  ASSERT_NE(minion, nullptr);
  TurtleProjectileSkill* skill = SkillOf(minion);
  const engine::Vector2 at = minion->transform()->position() + engine::Vector2{0.0f, 3.0f};
  engine::Ref<HitLogEnemy> target(Logged(at));
  // The stealthed enemy stands 0.8 beside the target, so the explosion has to reach it while the
  // shot goes for the other one.
  engine::Ref<HitLogEnemy> hidden(Logged(at + engine::Vector2{0.8f, 0.0f}, 1.0e9f, true));
  ASSERT_TRUE(hidden.Get()->IsStealthed());
  RunUntilTrue([&] { return skill->IsExecuting(); }, 12.0f, 0.01f);
  ASSERT_TRUE(skill->IsExecuting());
  RunUntilTrue([&] { return hidden && !hidden.Get()->hits.empty(); }, 2.0f, 0.01f);
  ASSERT_TRUE(hidden && target);
  // Exactly one hit, whose damage equals aoeDamage below: the blast alone, not the shot.
  ASSERT_EQ(HitsBy(hidden.Get(), minion->MinionStatKey()), 1);
  const float blast = skill->ComputeSkillParams(*minion->SkillContext()).aoeDamage;
  EXPECT_NEAR(hidden.Get()->hits[0].damage, blast, blast * 1e-3f);
  EXPECT_GE(HitsBy(target.Get(), minion->MinionStatKey()), 2);  // the shot and its blast
  // The count is taken just before the minion retires and compared as a difference, so routines of
  // other minions do not matter. Retiring must end exactly one.
  const int32_t live = MinionSkillRoutines::LiveCount();
  Retire(minion);
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), live - 1);
}

}  // namespace
}  // namespace game::enemytest
