// The Vordan skills in battle (five traps, the damage area, the barrier blast with its cooldown
// and the cripple burn) and the skin skills (magic circle, push field, periodic shield, counter
// attack, space orbs, emergency defence), on the manual clock with the seeded enemy source.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/vordan/KnockbackPushController.h"
#include "game/battle/vordan/MagicCircleController.h"
#include "game/battle/vordan/SpaceOrbProjectileController.h"
#include "game/battle/vordan/VordanDeviceSupport.h"
#include "game/battle/vordan/VordanTrapComponent.h"

namespace game::vordantest {
namespace {

// Checks timed skills by bracketing them: time runs to just before an effect is due, the test sees
// nothing, then a short run past that moment must show it. Learnt levels or skin strengths are set
// first, MakeVordan then builds the structure with its devices, enemies are placed around it, and
// results are read from the devices' counters and from the health left. Damage figures rest on
// enemies of 1000 health, unless a test gives another value, and on a base attack power of 70. The
// space orb tests at the end need no structure and fly a single orb against enemies.
class VordanSkillsTest : public VordanDeviceTest {
 protected:
  // A circle of the strength slows an enemy inside by the factor for 15 s, every 55 s.
  void CheckMagicCircle(float strength, float delayFactor) {
    skins.strengths = {{EVordanSkinSkillType::MagicCircleSlow, strength}};
    MakeVordan();
    BaseEnemyController* enemy = Enemy(base->Position() + engine::Vector2{0.0f, 3.0f});
    // The first circle is due at about 40 s, so 39.8 s shows none and 40.2 s shows one. It lasts
    // 15 s and the next follows 40 s after its end, which gives the 55 s period: 40 s, then 95 s.
    RunFor(39.8f);
    EXPECT_EQ(SkinDevice()->ActiveMagicCircle(), nullptr);
    RunFor(0.4f);
    ASSERT_NE(SkinDevice()->ActiveMagicCircle(), nullptr);
    // The multiplier stretches the time between attacks, so a slow of 30 % reads as 1 / (1 - 0.3),
    // about 1.43, and not as 0.7.
    EXPECT_NEAR(enemy->GetMagicCircleAttackDelayMultiplier(), delayFactor, 0.01f);
    RunFor(15.1f);
    EXPECT_EQ(SkinDevice()->ActiveMagicCircle(), nullptr);
    // The end of the circle has to give the enemy its normal delay back; a multiplier left behind
    // would slow it for good.
    EXPECT_FLOAT_EQ(enemy->GetMagicCircleAttackDelayMultiplier(), 1.0f);
    RunFor(39.6f);
    EXPECT_EQ(SkinDevice()->ActiveMagicCircle(), nullptr);
    RunFor(0.6f);
    EXPECT_NE(SkinDevice()->ActiveMagicCircle(), nullptr);
  }
};

TEST_F(VordanSkillsTest, FiveTrapsFanOutAboveTheTopEdgeAndAFiredTrapLeavesAnAreaTickingFourTimes) {
  LearnSkills({{EVordanSkillType::VordanTrap, 1}, {EVordanSkillType::TrapAreaDamage, 1}});
  MakeVordan();
  // This is a reference to the device's own list, so the later check of the fired trap sees the
  // live entry and not a copy.
  const auto& traps = SkillDevice()->ActiveVordanTraps();
  ASSERT_EQ(traps.size(), 5u);
  const engine::Vector2 top = base->Position() + engine::Vector2{0.0f, 1.4f};
  EXPECT_NEAR(engine::Vector2::Distance(traps[2].Get()->transform()->position(), top), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(traps[0].Get()->transform()->rotation(), 25.0f);
  EXPECT_FLOAT_EQ(traps[4].Get()->transform()->rotation(), -25.0f);

  // Level 1: the blast is 100 % and each area tick 20 % of the base attack power (70).
  BaseEnemyController* enemy = Enemy(top + engine::Vector2{0.0f, 0.5f});
  // The enemy stands 0.5 above the middle trap. Its blast takes 70 of 1000 health, which leaves
  // 930, and no area tick has landed yet after three frames.
  RunFrames(3);
  EXPECT_EQ(SkillDevice()->FiredTrapCount(), 1);
  EXPECT_EQ(SkillDevice()->DamageAreaCount(), 1);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 930.0f);
  // The list keeps the entry of a fired trap and only its reference goes empty, so index 2 still
  // means the middle trap.
  EXPECT_EQ(traps[2].Get(), nullptr);  // gone with its blast
  RunFor(5.5f);
  // A tick is 20 % of 70, which is 14, so four ticks take 56 and leave 874. The 5.5 s outlast the
  // area, so a fifth tick would show here.
  EXPECT_NEAR(enemy->CurrentHealth, 930.0f - 4.0f * 14.0f, 0.01f);
  EXPECT_EQ(SkillDevice()->FiredTrapCount(), 1);
}

TEST_F(VordanSkillsTest, AnEnemyLeavingATrapsCircleBeforeComingCloseLeavesItIdleAndALockedAreaLeavesNothing) {
  LearnSkills({{EVordanSkillType::VordanTrap, 1}});
  MakeVordan();
  RunFrames(1);  // the traps start and make their circles
  VordanTrapComponent* trap = SkillDevice()->ActiveVordanTraps()[2].Get()->GetComponent<VordanTrapComponent>();
  trap->_explosionDistance = 0.2f;  // firing needs the enemy within 0.2 of the centre
  const engine::Vector2 at = trap->transform()->position();
  // The circle was made with the default 1: the enemy touches it from 0.9 away.
  BaseEnemyController* enemy = Enemy(at + engine::Vector2{0.0f, 0.9f});
  RunFrames(2);
  EXPECT_TRUE(trap->IsAlert());
  // At 4 away the enemy is well outside the circle, so the trap must drop both its alert and its
  // record of the enemy.
  enemy->transform()->SetPosition(at + engine::Vector2{0.0f, 4.0f});
  RunFrames(2);
  EXPECT_FALSE(trap->IsAlert());
  EXPECT_EQ(trap->DetectedCount(), 0u);
  // Now 0.1 from the centre, inside the firing distance of 0.2, so the trap that went idle has to
  // detect the enemy anew and fire. TrapAreaDamage was not learnt, hence no area.
  enemy->transform()->SetPosition(at + engine::Vector2{0.1f, 0.0f});
  RunFrames(3);
  EXPECT_EQ(SkillDevice()->FiredTrapCount(), 1);
  EXPECT_EQ(SkillDevice()->DamageAreaCount(), 0);
}

TEST_F(VordanSkillsTest, TwoContactsTenSecondsApartBlastOnceAndTheCrippleBurnsThreeTimesForTwoAndAHalfSeconds) {
  // BarrierDamage level 1: 150 %; CrippleBarrier level 2: 2.5 s.
  LearnSkills({{EVordanSkillType::BarrierDamage, 1}, {EVordanSkillType::CrippleBarrier, 2}});
  MakeVordan();
  // Measured from the point 4 below the structure, this enemy is at (1, 8.5), about 8.56 away and
  // outside the radius of 6. The toucher is 4.9 away and inside it.
  BaseEnemyController* target = Enemy(base->Position() + engine::Vector2{1.0f, 4.5f});
  BaseEnemyController* toucher = Enemy(base->Position() + engine::Vector2{0.0f, 0.9f});
  RunFor(0.2f);  // detection measures them; the toucher's contact sets the blast off
  EXPECT_EQ(SkillDevice()->BarrierBlastCount(), 1);
  EXPECT_GT(SkillDevice()->BarrierCooldownRemaining(), 39.0f);
  // The blast is 150 % of 70, which is 105. The first burn has not landed yet.
  EXPECT_FLOAT_EQ(toucher->CurrentHealth, 1000.0f - 105.0f);
  EXPECT_FLOAT_EQ(target->CurrentHealth, 1000.0f);  // farther than 6 from the point 4 below
  RunFor(3.2f);
  // Each burn takes the full 70, so three take 210 and the toucher is left with 685. The run goes
  // past the 2.5 s so that a fourth burn would be noticed.
  EXPECT_FLOAT_EQ(toucher->CurrentHealth, 1000.0f - 105.0f - 3.0f * 70.0f);
  RunFor(7.0f);
  // A new enemy is used so that this is a fresh contact. More than 28 s of the cooldown are still
  // left, so it must not blast.
  Enemy(base->Position() + engine::Vector2{-1.0f, 0.85f});  // a second contact at 10 s
  RunFor(0.2f);
  EXPECT_EQ(SkillDevice()->BarrierBlastCount(), 1);
}

TEST_F(VordanSkillsTest, WithoutTheSkillManagerNoTrapIsPlacedAndAContactBlastsNothing) {
  // LearnSkills is left out on purpose: the structure has to work with no skills to ask for.
  MakeVordan();
  EXPECT_TRUE(SkillDevice()->ActiveVordanTraps().empty());
  Enemy(base->Position() + engine::Vector2{0.0f, 0.9f});
  RunFor(0.2f);
  EXPECT_EQ(SkillDevice()->BarrierBlastCount(), 0);
}

// --- skin skills ------------------------------------------------------------------------------

TEST_F(VordanSkillsTest, MagicCircleOfThirtySlowsWhoIsInsideForFifteenSecondsEveryFiftyFive) {
  CheckMagicCircle(30.0f, 1.0f / 0.7f);
}

// The cap gives 1 / (1 - 0.99) = 100. Without it 150 % would give 1 / (1 - 1.5) = -2, a negative
// delay.
TEST_F(VordanSkillsTest, MagicCircleOfAHundredAndFiftyIsCappedAtNinetyNinePercent) { CheckMagicCircle(150.0f, 100.0f); }

TEST_F(VordanSkillsTest, PeriodicShieldReplacesTheShieldEverySixtySeconds) {
  skins.strengths = {{EVordanSkinSkillType::PeriodicShield, 20.0f}};
  MakeVordan();
  RunFor(59.9f);
  EXPECT_FLOAT_EQ(base->CurrentShield, 0.0f);
  RunFor(0.2f);
  // The strength is a percentage of the maximum health: 20 % of 1000 is 200.
  EXPECT_FLOAT_EQ(base->CurrentShield, 200.0f);
  base->TakeDamage(50.0f);
  EXPECT_FLOAT_EQ(base->CurrentShield, 150.0f);
  // The second grant sets the shield to 200 again; added to the 150 still there it would read 350.
  RunFor(60.0f);
  EXPECT_FLOAT_EQ(base->CurrentShield, 200.0f);
}

TEST_F(VordanSkillsTest, EmergencyDefenceCountsTwoStacksFromOneHeavyHitAndHealsFourTimes) {
  skins.strengths = {{EVordanSkinSkillType::EmergencyDefense, 5.0f}};
  MakeVordan();
  auto config = std::make_shared<EmergencyDefenseConfigData>();
  config->maxTriggers = 2;
  config->thresholdPercent = 30.0f;
  config->immunityDuration = 3.0f;
  // The settings are swapped in before the hit, so the numbers below do not depend on the shipped
  // ones.
  SkinDevice()->_emergencyDefenseConfig = config;
  // A loss of 65 % of the maximum holds the 30 % threshold twice, so one hit counts two stacks and
  // uses up both triggers. The two immunities of 3 s add up to 6 s.
  base->TakeDamage(650.0f);
  EXPECT_EQ(SkinDevice()->EmergencyDefenseTriggerCount(), 2);
  EXPECT_TRUE(base->IsImmune());
  RunFor(4.1f);
  EXPECT_FLOAT_EQ(base->CurrentHealth, 350.0f + 4.0f * 50.0f);
  RunFor(1.5f);
  base->TakeDamage(10.0f);  // 5.6 s: still immune
  EXPECT_FLOAT_EQ(base->CurrentHealth, 550.0f);
  RunFor(0.6f);
  // At 6.2 s the immunity is over. This hit is 40 % and above the threshold, but no trigger is
  // left, so it lands in full: 550 - 400 = 150.
  base->TakeDamage(400.0f);
  EXPECT_FLOAT_EQ(base->CurrentHealth, 150.0f);
  EXPECT_EQ(SkinDevice()->EmergencyDefenseTriggerCount(), 2);
  EXPECT_FALSE(base->IsImmune());
}

TEST_F(VordanSkillsTest, OrbsLeaveInPairsOnTheTopEdgeAndAnOddCountLeavesItsLastBehind) {
  const engine::Vector2 centre{0.0f, -4.34f};
  // Point on the upper half of an ellipse 3.28 wide and 0.97 high from its centre. For b = 0.5 the
  // height is about 0.959, for b = 1.5 about 0.863.
  const auto edge = [&](float b) {
    const float c = b / 3.28f;
    return centre + engine::Vector2{b, 0.97f * std::sqrt(1.0f - c * c)};
  };
  // With a spacing of 1 the pairs stand at ±0.5 and ±1.5, the inner pair first and the left one of
  // each pair first.
  const auto four = VordanSkinSkillController::SpaceOrbStartPositions(centre, 4, 1.0f);
  ASSERT_EQ(four.size(), 4u);
  for (auto [got, want] : {std::pair{four[0], edge(-0.5f)}, {four[1], edge(0.5f)}, {four[2], edge(-1.5f)}, {four[3], edge(1.5f)}}) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
  }
  const auto three = VordanSkinSkillController::SpaceOrbStartPositions(centre, 3, 1.0f);
  ASSERT_EQ(three.size(), 2u);  // only the pair at ±0.5
  EXPECT_NEAR(three[0].x, -0.5f, 1e-4f);
  EXPECT_NEAR(three[1].x, 0.5f, 1e-4f);
  EXPECT_TRUE(VordanSkinSkillController::SpaceOrbStartPositions(centre, 1, 1.0f).empty());
}

TEST_F(VordanSkillsTest, ASpaceOrbLaunchSendsItsPairsOnceAnEnemyIsNear) {
  skins.strengths = {{EVordanSkinSkillType::SpaceOrb, 3.0f}};
  MakeVordan();
  // The launch falls due in this time but waits for an enemy, which is why two frames are enough
  // once one is placed.
  RunFor(21.0f);
  EXPECT_EQ(SkinDevice()->LaunchedOrbCount(), 0);  // nobody within the detection radius yet
  Enemy(base->Position() + engine::Vector2{0.0f, 5.0f});
  RunFrames(2);
  EXPECT_EQ(SkinDevice()->LaunchedOrbCount(), 2);  // a strength of 3 flies one pair
}

TEST_F(VordanSkillsTest, PushFieldBelowTheVordanPushesTheEnemiesAtItsTopEveryEightSeconds) {
  skins.strengths = {{EVordanSkinSkillType::KnockbackPush, 3.0f}};
  MakeVordan();
  KnockbackPushController* push = SkinDevice()->ActiveKnockbackPush();
  ASSERT_NE(push, nullptr);
  EXPECT_FLOAT_EQ(push->Radius(), 6.5f);
  EXPECT_NEAR(push->transform()->position().y, -9.34f, 1e-4f);
  int32_t pushes = 0;
  push->OnKnockbackTriggered.Add([&pushes] { ++pushes; });
  // The field's top is at -9.34 + 6.5 = -2.84. For a centre at x 0 the enemy is about 6.42 away,
  // just inside the radius of 6.5.
  Enemy({1.0f, -3.0f});
  RunFrames(2);
  EXPECT_EQ(pushes, 1);
  RunFor(7.9f);
  EXPECT_EQ(pushes, 1);
  RunFor(0.2f);
  EXPECT_EQ(pushes, 2);
}

TEST_F(VordanSkillsTest, CounterAttackStrikesAroundTheAttackerOnAboutOneHitInSeven) {
  skins.strengths = {{EVordanSkinSkillType::CounterAttackAOE, 100.0f}};
  MakeVordan();
  // A million health keeps the attacker alive through all counters: even 400 of them would take
  // only 28000.
  BaseEnemyController* attacker = Enemy({0.0f, -2.0f}, 1e6f);
  // Hits of 0 damage still roll for a counter and leave the structure unhurt. One in seven of 400
  // is about 57, and the bounds of 30 and 95 leave wide room for chance.
  for (int i = 0; i < 400; ++i) base->TakeDamage(0.0f, attacker);
  const int32_t counters = SkinDevice()->CounterAttackCount();
  EXPECT_GT(counters, 30);
  EXPECT_LT(counters, 95);
  EXPECT_NEAR(attacker->CurrentHealth, 1e6f - 70.0f * static_cast<float>(counters), 1.0f);
  base->TakeDamage(0.0f, nullptr);  // never without an attacker
  EXPECT_EQ(SkinDevice()->CounterAttackCount(), counters);
}

// --- space orb ----------------------------------------------------------------------------------

class SpaceOrbTest : public VordanDeviceTest {
 protected:
  // Makes an orb at the point that flies straight up. The last two arguments bound the throw
  // distance, so equal values make the landing point exact.
  SpaceOrbProjectileController* Orb(engine::Vector2 at, float speed, float minThrow = 2.0f, float maxThrow = 4.0f) {
    auto config = std::make_shared<SpaceOrbConfigData>();
    config->teleportMinDistance = minThrow;
    config->teleportMaxDistance = maxThrow;
    config->screenTopY = 7.0f;
    config->maxLifetime = 3.0f;
    config->projectileRadius = 0.25f;
    config->teleportEffectType = EEffectType::None;
    auto* orb = engine::GameObject::Create("Orb")->AddComponent<SpaceOrbProjectileController>();
    orb->Initialize(at, {0.0f, 1.0f}, speed, config);
    return orb;
  }
};

TEST_F(SpaceOrbTest, TheFirstEnemyMetIsThrownUpOnceCappedAtTheTopAndATeleportImmuneOneStopsTheOrbUnmoved) {
  BaseEnemyController* low = Enemy({0.0f, 1.0f});
  engine::Ref<SpaceOrbProjectileController> orb(Orb({0.0f, 0.0f}, 6.0f));
  RunFor(0.5f);
  EXPECT_EQ(orb.Get(), nullptr);
  // A throw of 2 to 4 from height 1 lands between 3 and 5; the lower bound leaves half a unit of
  // slack.
  EXPECT_GE(low->Position().y, 3.0f - 0.5f);
  EXPECT_LE(low->Position().y, 5.0f);

  BaseEnemyController* high = Enemy({2.0f, 6.0f});
  Orb({2.0f, 5.0f}, 6.0f);
  RunFor(0.5f);
  // Even the shortest throw would end at 8, so the result is exactly the screen top of 7.
  EXPECT_FLOAT_EQ(high->Position().y, 7.0f);

  auto row = Row(11002, EEnemyType::Normal, 100.0f);
  row->isImmunTeleport = true;
  // With no movement of its own, the enemy could only change its height by being thrown.
  row->moveSpeed = 0.0f;
  BaseEnemyController* immune = Spawn(row, {-2.0f, 1.0f});
  engine::Ref<SpaceOrbProjectileController> stopped(Orb({-2.0f, 0.0f}, 6.0f));
  RunFor(0.5f);
  EXPECT_EQ(stopped.Get(), nullptr);
  EXPECT_FLOAT_EQ(immune->Position().y, 1.0f);
}

TEST_F(SpaceOrbTest, AnEnemyMetByTheTriggerAndTheSweepInOneFrameIsThrownOnce) {
  BaseEnemyController* enemy = Enemy({0.0f, 0.3f});
  Orb({0.0f, 0.0f}, 6.0f, 2.0f, 2.0f);  // overlapping at once, and straight in its path
  RunFor(0.3f);
  // One throw of exactly 2 ends at 2.3; a second one in the same frame would end at 4.3.
  EXPECT_NEAR(enemy->Position().y, 2.3f, 1e-3f);
}

TEST_F(SpaceOrbTest, WithSpeedZeroTheOrbWaitsForAnEnemyUntilItsLifetimeEnds) {
  engine::Ref<SpaceOrbProjectileController> orb(Orb({0.0f, 0.0f}, 0.0f));
  RunFor(2.0f);
  ASSERT_NE(orb.Get(), nullptr);
  EXPECT_FLOAT_EQ(orb.Get()->transform()->position().y, 0.0f);
  // This passes the lifetime of 3 s; no enemy was placed, so only the timeout can have removed the
  // orb.
  RunFor(1.1f);
  EXPECT_EQ(orb.Get(), nullptr);
}

}  // namespace
}  // namespace game::vordantest
