// The Marauder: the fan and hit-count factors, pellet angles, the setters and properties, the
// burst timeline with dropped attacks, retargeting inside a salvo, the kill bonus, the relic
// volley, the rotation of attack-count mode with its extra salvos, the chip's extra bursts that
// never roll again, the floating lightning's arming, and a battle on the shipped data with the
// Marauder alone.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/Template.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/marauder/ExplosiveProjectileController.h"
#include "game/battle/heroes/marauder/FloatingLightningController.h"
#include "game/battle/heroes/marauder/MarauderController.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/data/units/CardDataSO.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game::enemytest {
namespace {

TEST(MarauderFanTest, TheFanIsInclusiveAtThePointAndHalfItsAngleEachSide) {
  MarauderFanBlast blast;
  blast.direction = {0.0f, 1.0f};
  blast.fanAngle = 90.0f;
  const engine::Vector2 point{0.0f, 0.0f};
  auto at = [](float degreesFromUp) { return HeroFacing::Rotate({0.0f, 1.5f}, degreesFromUp); };
  EXPECT_TRUE(blast.InFan(point, at(44.0f)));
  EXPECT_TRUE(blast.InFan(point, at(-44.0f)));
  EXPECT_FALSE(blast.InFan(point, at(46.0f)));
  EXPECT_FALSE(blast.InFan(point, at(180.0f)));
  EXPECT_TRUE(blast.InFan(point, point));  // an enemy exactly at the point
  // A zero flight direction opens toward the recorded hit, else toward +x.
  blast.direction = {};
  blast.hitEnemyPosition = {0.0f, -2.0f};
  EXPECT_NEAR(blast.FanDirection(point).y, -1.0f, 1e-6f);
  blast.hitEnemyPosition = {};
  EXPECT_NEAR(blast.FanDirection(point).x, 1.0f, 1e-6f);
}

TEST(MarauderFanTest, HitCountFactorsRiseByTheBonusUpToTheCap) {
  MarauderFanBlast blast;
  blast.hitCountDamageBonus = 0.2f;
  blast.maxHitCountDamage = 2.0f;
  const std::vector<float> five = {1.0f, 1.2f, 1.4f, 1.6f, 1.8f};
  for (int32_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(blast.HitCountFactor(i), five[static_cast<size_t>(i)]) << i;
  for (int32_t i = 10; i < 15; ++i) EXPECT_FLOAT_EQ(blast.HitCountFactor(i), 3.0f) << i;
  EXPECT_FLOAT_EQ(MarauderFanBlast{}.HitCountFactor(7), 1.0f);  // without the card
}

TEST(MarauderBuckshotTest, PelletAnglesAndPointVolleys) {
  using Angles = std::vector<float>;
  EXPECT_EQ(MarauderController::BuckshotAngles(1, false), (Angles{-15.0f}));
  EXPECT_EQ(MarauderController::BuckshotAngles(2, false), (Angles{-15.0f, 15.0f}));
  EXPECT_EQ(MarauderController::BuckshotAngles(3, false), (Angles{-15.0f, 0.0f, 15.0f}));
  const Angles four = MarauderController::BuckshotAngles(4, false);
  ASSERT_EQ(four.size(), 4u);
  EXPECT_NEAR(four[1], -5.0f, 1e-5f);
  EXPECT_NEAR(four[2], 5.0f, 1e-5f);
  EXPECT_EQ(MarauderController::BuckshotAngles(2, true), (Angles{-15.0f, -7.5f, 0.0f, 7.5f, 15.0f}));
  EXPECT_TRUE(MarauderController::BuckshotAngles(0, false).empty());
  const auto cross = MarauderController::PointVolleyDirections(4);
  ASSERT_EQ(cross.size(), 4u);
  const engine::Vector2 expected[] = {{0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}, {1.0f, 0.0f}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(cross[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(cross[i].y, expected[i].y, 1e-5f) << i;
  }
  const auto two = MarauderController::PointVolleyDirections(2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_FLOAT_EQ(two[1].y, -1.0f);
}

class MarauderTest : public MarineTest {
 protected:
  void SetUp() override {
    MarineTest::SetUp();
    UnitSpawnManager::RegisterHeroClass<MarauderController>(EUnitType::Marauder);
  }
  // A Marauder from its template with its shipped data, standing at the left slot.
  MarauderController* MakeMarauder(engine::Vector2 at = {-2.6f, -4.9f}) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::MARAUDER_PATH));
    object->transform()->SetPosition(at);
    auto* marauder = object->GetComponent<MarauderController>();
    auto data = engine::AssetDatabase::Default().Load<MarauderDataSO>("ScriptableObjects/MarauderData/1102");
    EXPECT_NE(data, nullptr);
    Await(marauder->InitializeAsync(data, 0));
    return marauder;
  }
  // Runs until the predicate holds; the game time it took.
  float TimeUntil(const std::function<bool()>& done, int32_t frames = 1200) {
    const float start = engine::SceneTime::time();
    RunUntil(done, frames, 1.0f / 60.0f);
    return engine::SceneTime::time() - start;
  }
  // The bursts of a Marauder with these chip effects in half a minute from its first burst, with
  // no regular burst after it.
  int32_t BurstsInHalfAMinute(ChipEffectManager& chips, const std::vector<AppliedChipEffect>& effects) {
    chips.SetUnitChipEffects(EUnitType::Marauder, effects);
    MarauderController* marauder = MakeMarauder();
    BaseEnemyController* enemy = Enemy({-2.6f, 1.5f}, 1.0e9f);
    const MarauderStatistics& s = marauder->Statistics();
    TimeUntil([&] { return s.bursts == 1; });
    marauder->BaseCooldown = 1.0e6f;
    RunFrames(1800);
    const int32_t bursts = s.bursts;
    engine::Object::Destroy(marauder->gameObject());
    engine::Object::Destroy(enemy->gameObject());
    RunFrame();
    return bursts;
  }
  std::vector<ExplosiveProjectileController*> Pellets() {
    std::vector<ExplosiveProjectileController*> pellets;
    for (auto* shot : engine::Object::FindObjectsOfType<ExplosiveProjectileController>()) {
      if (shot->IsInUse() && shot->IsPenetratingBuckshot()) pellets.push_back(shot);
    }
    return pellets;
  }
};

TEST_F(MarauderTest, SetUpReadsTheDataAndTheSettersKeepTheirFloors) {
  MarauderController* marauder = MakeMarauder();
  ASSERT_TRUE(marauder->IsInitialized());
  EXPECT_EQ(marauder->UnitRace(), EUnitRaceType::Human);
  EXPECT_FLOAT_EQ(marauder->BaseCooldown, 2.0f);
  EXPECT_FLOAT_EQ(marauder->LiveExplosionRadius(), 1.5f);  // no upgrade row: the data's radius
  EXPECT_FLOAT_EQ(marauder->FanAngle(), 90.0f);
  EXPECT_FLOAT_EQ(marauder->KnockbackForce(), 1.5f);
  EXPECT_TRUE(marauder->HasGigaMineSkill() == false);  // no skin source bound

  marauder->ModifyDamageMultiplier(-5.0f);
  EXPECT_FLOAT_EQ(marauder->DirectHitDamageMultiplier(), 0.01f);
  EXPECT_FLOAT_EQ(marauder->ExplosionDamageMultiplier(), 0.01f);
  marauder->ModifyExplosionRadius(0.2f);
  EXPECT_FLOAT_EQ(marauder->LiveExplosionRadius(), 1.7f);
  EXPECT_FLOAT_EQ(marauder->ExplosionRadius(), 1.5f);  // the property reports the asset's value
  marauder->EnableRuptureLasersOnShockHit(0);
  EXPECT_EQ(marauder->RuptureLasersPerShockHit(), 1);
  marauder->ModifyRange(50.0f);
  EXPECT_FLOAT_EQ(marauder->CurrentRange(), 10.5f);
  marauder->ModifyKnockbackPower(1.0f);
  EXPECT_FLOAT_EQ(marauder->KnockbackForce(), 3.0f);
  EXPECT_FALSE(marauder->ModifyAttackSpeed(1.0f));  // a divisor of 0 changes nothing
  // Ultra energy (only when unlocked): scale 2 and range + 2, once.
  const float range = marauder->CurrentExplosionRangeMultiplier();
  marauder->ActivateUltraEnergyMode();
  marauder->ActivateUltraEnergyMode();
  EXPECT_FLOAT_EQ(marauder->CurrentExplosionRangeMultiplier(), marauder->IsUltraEnergyMode() ? range + 2.0f : range);
}

// The row's reader answers "0" for a parameter the row lacks, and that is the radius; only a text
// that is no number keeps the asset's radius.
TEST_F(MarauderTest, TheUpgradeRowSetsTheRadiusAndARowWithoutItGivesRadiusZero) {
  const float radius[] = {2.5f, 0.0f, 1.5f};
  ForEachUpgradeParameters(EUnitType::Marauder,
                           {R"({"parameters":[{"name":"explosionRadius","value":" 2.5 "}]})",
                            R"({"parameters":[{"name":"damage","value":"0.1"}]})",
                            R"({"parameters":[{"name":"explosionRadius","value":"wide"}]})"},
                           [&](size_t i) { EXPECT_FLOAT_EQ(MakeMarauder()->LiveExplosionRadius(), radius[i]); });
}

TEST_F(MarauderTest, ABurstFiresShells350msApartThenPelletsThenIdleAndDropsAttacksMeanwhile) {
  MarauderController* marauder = MakeMarauder();
  marauder->BaseCooldown = 1.0f;
  marauder->AddShockCount(2);
  marauder->AddPenetratingBuckshot(1);
  Enemy({-2.6f, 1.5f});
  const MarauderStatistics& s = marauder->Statistics();
  TimeUntil([&] { return s.bursts == 1; });
  EXPECT_EQ(s.shells, 1);
  EXPECT_NEAR(TimeUntil([&] { return s.shells == 2; }), 0.35f, 0.02f);
  EXPECT_NEAR(TimeUntil([&] { return s.shells == 3; }), 0.35f, 0.02f);
  EXPECT_NEAR(TimeUntil([&] { return s.pellets == 1; }), 0.5f, 0.02f);
  EXPECT_TRUE(marauder->IsFiring());
  EXPECT_NEAR(TimeUntil([&] { return !marauder->IsFiring(); }), 0.5f, 0.02f);
  // The attack at 1 s fell inside the burst: dropped, but it restarted the cooldown, so the
  // next burst starts at 2 s, not when the burst ended at 1.7 s.
  EXPECT_EQ(s.bursts, 1);
  EXPECT_NEAR(TimeUntil([&] { return s.bursts == 2; }), 0.3f, 0.03f);
}

TEST_F(MarauderTest, ADeadTargetIsReplacedInsideTheSalvoAndAnEmptyRangeEndsItEarly) {
  MarauderController* marauder = MakeMarauder();
  marauder->AddShockCount(1);
  BaseEnemyController* first = Enemy({-2.6f, 1.0f}, 100.0f);
  BaseEnemyController* other = Enemy({2.0f, 1.5f}, 1.0e6f);
  const MarauderStatistics& s = marauder->Statistics();
  TimeUntil([&] { return s.shells == 1; });
  marauder->BaseCooldown = 1000.0f;
  first->TakeDamage(1000.0f, EUnitRaceType::Human, false, EUnitType::Marauder, {});
  TimeUntil([&] { return s.shells == 2; });
  EXPECT_EQ(s.shells, 2);
  RunUntil([&] { return other->CurrentHealth < 1.0e6f; }, 600);
  EXPECT_LT(other->CurrentHealth, 1.0e6f);  // the second shell went to the living enemy
  TimeUntil([&] { return !marauder->IsFiring(); });
  // No living enemy left in range after the first shell: the salvo ends early, the burst ends.
  engine::Ref<BaseEnemyController> last(Enemy({-2.6f, 1.0f}, 1.0e6f));
  other->TakeDamage(1.0e7f, EUnitRaceType::Human, false, EUnitType::Marauder, {});
  marauder->BaseCooldown = 0.1f;
  const int32_t shells = s.shells;
  TimeUntil([&] { return s.bursts == 2; });
  marauder->BaseCooldown = 1000.0f;
  last->TakeDamage(1.0e7f, EUnitRaceType::Human, false, EUnitType::Marauder, {});
  TimeUntil([&] { return !marauder->IsFiring(); });
  EXPECT_EQ(s.shells, shells + 1);
}

TEST_F(MarauderTest, KillsEarnBonusPelletsForTheNextVolleyAndPelletsTravelTheirDistance) {
  MarauderController* marauder = MakeMarauder();
  Enemy({-2.6f, 1.5f});
  TimeUntil([&] { return marauder->Statistics().bursts == 1; });
  marauder->BaseCooldown = 1000.0f;
  TimeUntil([&] { return !marauder->IsFiring(); });
  marauder->AddPenetratingBuckshot(1);
  marauder->SetBuckshotOnKill(3);
  for (int32_t i = 0; i < 5; ++i) marauder->OnEnemyKilledByShock();
  EXPECT_EQ(marauder->CurrentBonusBuckshot(), 3);
  const int32_t before = marauder->Statistics().pellets;
  marauder->FirePenetratingBuckshots(std::nullopt, std::nullopt, nullptr, false);
  EXPECT_EQ(marauder->Statistics().pellets - before, 4);
  EXPECT_EQ(marauder->CurrentBonusBuckshot(), 0);
  for (ExplosiveProjectileController* pellet : Pellets()) {
    EXPECT_GE(pellet->MaxTravelDistance(), 4.0f);
    EXPECT_LE(pellet->MaxTravelDistance(), 4.5f);
    EXPECT_EQ(pellet->RemainingPenetrations(), 30);
  }
  RunFrames(120);
  EXPECT_TRUE(Pellets().empty());  // gone at their travel limit
  marauder->ModifyBuckshotRange(50.0f);
  marauder->FireSinglePenetratingBuckshotFromPosition({0.0f, 0.0f}, {1.0f, 0.0f});
  ASSERT_EQ(Pellets().size(), 1u);
  EXPECT_GE(Pellets()[0]->MaxTravelDistance(), 6.0f);
  EXPECT_LE(Pellets()[0]->MaxTravelDistance(), 6.75f);
}

// A relic that owns ranks 0 and 5: the relic volley at 40 % and a 4 s vulnerability.
struct MarauderFakeRelics : IRelicSkillSource {
  bool IsInitialized() const override { return true; }
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType) const override { return 5; }
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType type, int32_t) const override {
    RelicSkillDataData volley{.id = 1, .skillType = type, .rank = 0, .skllDesc = {}};
    volley.arg1 = 40.0f;
    RelicSkillDataData vulnerable{.id = 2, .skillType = type, .rank = 5, .skllDesc = {}};
    vulnerable.arg1 = 4.0f;
    return {volley, vulnerable};
  }
};

TEST_F(MarauderTest, TheRelicVolleyLeavesHalfAUnitBeyondTheStruckEnemyAndMakesOthersVulnerable) {
  MarauderFakeRelics relics;
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  MarauderController* marauder = MakeMarauder();
  EXPECT_TRUE(marauder->HasRelicBuckshot());
  EXPECT_TRUE(marauder->RelicVulnerableEnabled());
  EXPECT_FALSE(marauder->RelicMineEnabled());
  marauder->BaseCooldown = 1000.0f;
  BaseEnemyController* struck = Enemy({0.0f, 0.0f}, 1000.0f);
  BaseEnemyController* behind = Enemy({0.0f, 2.0f}, 1000.0f);
  RunFrame();
  marauder->TriggerRelicBuckshot(struck, {0.0f, 1.0f});
  const auto pellets = Pellets();
  ASSERT_EQ(pellets.size(), 5u);
  for (ExplosiveProjectileController* pellet : pellets) {
    EXPECT_NEAR(pellet->transform()->position().y, 0.5f, 1e-4f);
    EXPECT_TRUE(pellet->IsRelicShotgun());
  }
  // The enemy behind may die of the volley and be gone: hold both weakly.
  const engine::Ref<BaseEnemyController> struckRef(struck);
  const engine::Ref<BaseEnemyController> behindRef(behind);
  RunFrames(60);
  ASSERT_TRUE(struckRef);
  EXPECT_FLOAT_EQ(struckRef->CurrentHealth, 1000.0f);
  EXPECT_TRUE(!behindRef || behindRef->CurrentHealth < 1000.0f);
  pellum::MainInstaller::Clean<IRelicSkillSource>();
}

TEST_F(MarauderTest, AttackCountModeRotatesTargetsAndEveryFourthBurstAddsItsExtraSalvos) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::Marauder, {{EChipEffectType::MarauderAttackCountDamageBoost, 4.0f, 2.0f}});
  MarauderController* marauder = MakeMarauder();
  EXPECT_EQ(marauder->RequiredAttackCount(), 4);
  EXPECT_EQ(marauder->AdditionalAttacksOnTrigger(), 2);
  marauder->BaseCooldown = 0.6f;
  Enemy({-2.0f, 1.0f});
  Enemy({0.0f, 1.5f});
  Enemy({2.0f, 2.0f});
  const MarauderStatistics& s = marauder->Statistics();
  std::set<BaseEnemyController*> targets;
  for (int32_t b = 1; b <= 3; ++b) {
    TimeUntil([&] { return s.bursts == b; });
    targets.insert(marauder->LastTarget());
  }
  EXPECT_EQ(targets.size(), 3u);  // three different enemies before any is attacked again
  EXPECT_EQ(s.shells, 3);
  TimeUntil([&] { return s.bursts == 4; });
  marauder->BaseCooldown = 1000.0f;
  TimeUntil([&] { return !marauder->IsFiring(); });
  EXPECT_EQ(s.shells, 3 + 1 + 2);  // the fourth burst's main shell and two extra salvos
}

TEST_F(MarauderTest, WithThePrioritySettingOffABossAtTheSameDistanceLosesToANormalEnemy) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::Marauder, {{EChipEffectType::MarauderAttackCountDamageBoost, 4.0f, 1.0f}});
  MarauderController* marauder = MakeMarauder({0.0f, -4.9f});
  marauder->BaseCooldown = 1000.0f;
  BaseEnemyController* normal = Enemy({-1.0f, 1.0f});
  BaseEnemyController* boss = Spawn<BaseEnemyController>(Row(11001, EEnemyType::Boss, 1e12f), {1.0f, 1.0f});
  detection->RegisterEnemy(boss);
  RunFrames(10);
  engine::Prefs::Default().SetInt(UnitController::PRIORITY_TARGET_KEY, 0);
  EXPECT_EQ(marauder->GetBestTargetForChipEffect(), normal);
  engine::Prefs::Default().SetInt(UnitController::PRIORITY_TARGET_KEY, 1);
  EXPECT_EQ(marauder->GetBestTargetForChipEffect(), boss);
}

TEST_F(MarauderTest, TheChipsExtraBurstsFollowAndNeverRollAgain) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::Marauder, {{EChipEffectType::AdditionalAttackOnAttack, 100.0f, 2.0f}});
  MarauderController* marauder = MakeMarauder();
  Enemy({-2.6f, 1.5f});
  const MarauderStatistics& s = marauder->Statistics();
  TimeUntil([&] { return s.bursts == 1; });
  marauder->BaseCooldown = 1000.0f;
  // The burst ends at 0.5 s; 0.5 s later the first extra burst, 1 s after it the second.
  EXPECT_NEAR(TimeUntil([&] { return s.bursts == 2; }), 1.0f, 0.03f);
  EXPECT_NEAR(TimeUntil([&] { return s.bursts == 3; }), 1.0f, 0.03f);
  RunFrames(600);
  EXPECT_EQ(s.bursts, 3);
}

// Below one extra burst per burst on average the extra bursts roll the chip again, so chains of
// them follow one another; the average is summed over the chip's entries, so two of 60 % each
// never roll again.
TEST_F(MarauderTest, TheChipsExtraBurstsRollAgainOnlyWhileTheyAverageBelowOnePerBurst) {
  auto chips = AddService<ChipEffectManager>();
  EXPECT_GE(BurstsInHalfAMinute(*chips, {{EChipEffectType::AdditionalAttackOnAttack, 90.0f, 1.0f}}), 4);
  EXPECT_LE(BurstsInHalfAMinute(*chips, {{EChipEffectType::AdditionalAttackOnAttack, 60.0f, 1.0f},
                                         {EChipEffectType::AdditionalAttackOnAttack, 60.0f, 1.0f}}),
            3);
}

TEST_F(MarauderTest, AChipExtraBurstSlotThatFindsNoEnemyIsPassedOverWithoutItsWait) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::Marauder, {{EChipEffectType::AdditionalAttackOnAttack, 100.0f, 2.0f}});
  MarauderController* marauder = MakeMarauder();
  BaseEnemyController* first = Enemy({-2.6f, 1.5f}, 1.0e6f);
  const MarauderStatistics& s = marauder->Statistics();
  TimeUntil([&] { return s.bursts == 1; });
  marauder->BaseCooldown = 1000.0f;
  TimeUntil([&] { return !marauder->IsFiring(); });
  // The range is empty when the two slots come due 0.5 s later: both pass at once, so an enemy
  // arriving after them is never attacked by this roll.
  first->TakeDamage(1.0e7f, EUnitRaceType::Human, false, EUnitType::Marauder, {});
  RunFrames(45);
  Enemy({-2.6f, 1.5f});
  RunFrames(120);
  EXPECT_EQ(s.bursts, 1);
}

TEST_F(MarauderTest, AFloatingLightningArmsAfterThreeSecondsAndStrikesOnce) {
  MarauderController* marauder = MakeMarauder();
  marauder->BaseCooldown = 1000.0f;
  BaseEnemyController* enemy = Enemy({2.0f, 8.0f}, 1000.0f);
  RunFrame();
  marauder->CreateFloatingLightningAtExactPosition({2.0f, 8.0f}, 1);
  auto lightnings = engine::Object::FindObjectsOfType<FloatingLightningController>();
  ASSERT_EQ(lightnings.size(), 1u);
  FloatingLightningController* lightning = lightnings[0];
  EXPECT_NEAR(lightning->Damage(), marauder->BaseDamage * 0.5f, marauder->BaseDamage * 0.5f);
  RunFrames(170);  // 2.8 s
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 1000.0f);
  EXPECT_FALSE(lightning->IsArmed());
  RunFrames(20);
  EXPECT_LT(enemy->CurrentHealth, 1000.0f);
  EXPECT_TRUE(lightning->IsTriggered());
  RunFrames(2);
  EXPECT_FALSE(lightning->IsInUse());
}

TEST_F(MarauderTest, AShellPassesItsPenetrationCountThenExplodesAndItsDelayedBlastOutlivesItsReuse) {
  MarauderController* marauder = MakeMarauder();
  marauder->BaseCooldown = 1000.0f;
  marauder->AddShockPenetration(2);
  marauder->EnableDelayedExplosionOnHit();
  BaseEnemyController* first = Enemy({-2.6f, -3.0f}, 1.0e6f);
  BaseEnemyController* second = Enemy({-2.6f, -2.0f}, 1.0e6f);
  BaseEnemyController* third = Enemy({-2.6f, -1.0f}, 1.0e6f);
  RunFrames(5);
  ExplosiveProjectileController* shell = marauder->FireExplosiveProjectile({0.0f, 1.0f}, nullptr, true);
  ASSERT_NE(shell, nullptr);
  RunUntil([&] { return !shell->IsInUse(); }, 300);
  EXPECT_EQ(marauder->Statistics().explosions, 1);  // only the third hit exploded
  for (BaseEnemyController* enemy : {first, second, third}) EXPECT_LT(enemy->CurrentHealth, 1.0e6f);
  // The same pooled shell flies off elsewhere; the delayed blast still strikes the third enemy.
  ExplosiveProjectileController* reused = marauder->FireExplosiveProjectile({0.0f, -1.0f}, nullptr, true);
  EXPECT_EQ(reused, shell);
  const float before = third->CurrentHealth;
  RunFrames(70);
  EXPECT_LT(third->CurrentHealth, before);
}

// An enemy that died this frame is still on the detection list: the fan counts it, so the live
// enemy after it takes the second hit-count factor.
TEST_F(MarauderTest, AnEnemyThatDiedThisFrameStillTakesItsPlaceInTheFansHitCount) {
  BaseEnemyController* fallen = Enemy({0.0f, 1.0f}, 100.0f);
  BaseEnemyController* standing = Enemy({0.0f, 1.5f}, 1000.0f);
  RunFrames(12);
  fallen->CurrentHealth = 0.0f;
  MarauderFanBlast blast;
  blast.direction = {0.0f, 1.0f};
  blast.fanAngle = 90.0f;
  blast.radius = 3.0f;
  blast.explosionDamage = 100.0f;
  blast.hitCountDamageBonus = 0.2f;
  blast.maxHitCountDamage = 2.0f;
  std::vector<BaseEnemyController*> affected;
  blast.Apply({0.0f, 0.0f}, affected);
  EXPECT_EQ(affected, (std::vector<BaseEnemyController*>{fallen, standing}));
  EXPECT_FLOAT_EQ(standing->CurrentHealth, 1000.0f - 120.0f);
  EXPECT_FLOAT_EQ(fallen->CurrentHealth, 0.0f);
}

class MarauderBattle : public MarauderTest {};

// The Marauder alone, placed by its shipped spawn card, against the first two waves of 2001.
TEST_F(MarauderBattle, TheMarauderAloneClearsTheFirstTwoWavesOfStage2001) {
  StartStageAndEnemies();
  auto* marauder = PlaceAloneBySpawnCard<MarauderController>(203101);
  ASSERT_NE(marauder, nullptr);
  const WaveOutcome outcome = PlayWaves(2001, 2);
  const int32_t kills = outcome.kills, spawned = outcome.spawned;
  const MarauderStatistics& s = marauder->Statistics();
  std::printf("marauder: bursts %d shells %d explosions %d kills %d of %d\n", s.bursts, s.shells, s.explosions, kills,
              spawned);
  EXPECT_GE(s.bursts, 1);
  EXPECT_GE(s.shells, s.bursts);
  EXPECT_GE(s.explosions, 1);
  EXPECT_GT(spawned, 0);
  EXPECT_EQ(kills, spawned);
}

}  // namespace
}  // namespace game::enemytest
