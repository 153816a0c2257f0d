// The Archon: the reflecting chain as a table, the damage tick's rules (each segment its own
// interval, auxiliary half damage and Slow only, main Paralysis and never Vulnerable, single-hit
// relic segments), the extra lasers' directions, the scissor count, the setters' floors, the
// cooldown from the laser's end, and the two mends: an attack ends however it ends (the laser is
// no longer active, the damage loop stops with its hero) and a level duration of 0 keeps the row's.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/heroes/ArchonTestSupport.h"
#include "game/battle/heroes/ScissorLaserController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "support/LogCapture.h"

namespace game::enemytest {
namespace {

constexpr float kDegrees = 57.29577951308232f;

float AngleBetween(engine::Vector2 from, engine::Vector2 to) {
  float angle = (std::atan2(to.y, to.x) - std::atan2(from.y, from.x)) * kDegrees;
  while (angle > 180.0f) angle -= 360.0f;
  while (angle < -180.0f) angle += 360.0f;
  return angle;
}

// An Archon whose level reads the test's "duration" text (none: no upgrade row).
class LevelledArchon : public ArchonController {
 public:
  static inline std::optional<std::string> durationText;

 protected:
  std::optional<std::string> UpgradeDurationParameter() const override { return durationText; }
};

using ArchonHeroTest = ArchonTest;

TEST_F(ArchonHeroTest, TheChainMakesOneSegmentPerReflectionPlusOneAndEachStartsAfterTheLastHasGrown) {
  struct Case {
    bool walls;
    int32_t reflections;
    size_t segments;
  };
  for (const Case& c : {Case{false, 0, 1u}, Case{true, 2, 3u}}) {
    SCOPED_TRACE(c.reflections);
    SwitchWalls(c.walls);
    ArchonController* archon = MakeArchon();
    archon->ModifyReflectionCount(c.reflections);
    FireAndWindUp(archon, {0.6f, 0.8f});
    RunFor(1.2f);
    const auto& lasers = archon->ActiveLasers();
    ASSERT_EQ(lasers.size(), c.segments);
    if (!c.walls) {
      EXPECT_NEAR((lasers[0]->endPos - lasers[0]->startPos).magnitude(), 100.0f, 1e-3f);
    }
    for (size_t i = 1; i < lasers.size(); ++i) {
      EXPECT_NEAR(lasers[i]->createdTime - lasers[i - 1]->createdTime, 0.35f, 0.035f);
      EXPECT_LT((lasers[i]->startPos - lasers[i - 1]->endPos).magnitude(), 0.01f);
    }
    for (const auto* laser : lasers) EXPECT_EQ(laser->laserType, ArchonController::LaserType::Main);
    engine::Object::DestroyImmediate(archon->gameObject());
  }
}

TEST_F(ArchonHeroTest, EachSegmentHitsOnItsOwnIntervalWithItsKindsDamageAndDebuffs) {
  SwitchWalls(false);
  ArchonController* archon = MakeArchon();
  archon->EnableVulnerabilityDebuff();
  archon->EnableSlowDebuff();
  archon->EnableParalysisDebuff();
  RecordingEnemy* both = Target({0.0f, 2.0f});     // in the vertical and the short horizontal segment
  RecordingEnemy* one = Target({0.0f, 4.0f});      // in the vertical segment only
  RecordingEnemy* side = Target({-1.5f, 0.0f});    // in the auxiliary segment
  RecordingEnemy* front = Target({1.5f, 0.0f});    // in a main segment, as far from the Vordan
  FireAndWindUp(archon, {-1.0f, 0.0f});            // the attack's own chain leaves to the left
  archon->ClearAllActiveLasers();
  using T = ArchonController::LaserType;
  archon->CreateLaserSegmentAsync({0.0f, 1.0f}, {0.0f, 5.0f}, T::Main).Forget();
  archon->CreateLaserSegmentAsync({-0.5f, 2.0f}, {0.5f, 2.0f}, T::Main).Forget();
  archon->CreateLaserSegmentAsync({-2.0f, 0.0f}, {-1.0f, 0.0f}, T::Auxiliary).Forget();
  archon->CreateLaserSegmentAsync({1.0f, 0.0f}, {2.0f, 0.0f}, T::Main).Forget();
  RunFor(1.5f);

  ASSERT_GE(one->HitsBy(EUnitType::Archon), 3);
  EXPECT_EQ(both->HitsBy(EUnitType::Archon), 2 * one->HitsBy(EUnitType::Archon));
  ASSERT_TRUE(side->FirstPlainDamage() && front->FirstPlainDamage());
  // Half the caller's term; the distance to the Vordan adds the same to both.
  const float sideShare = damage->CalculateBaseDamageOnly(EUnitType::Archon, 0.5f, 0.0f, side->Position()) /
                          damage->CalculateBaseDamageOnly(EUnitType::Archon, 1.0f, 0.0f, front->Position());
  EXPECT_LT(sideShare, 0.53f);
  EXPECT_NEAR(*side->FirstPlainDamage(), sideShare * *front->FirstPlainDamage(), 0.01f * *front->FirstPlainDamage());
  EXPECT_TRUE(side->HasDebuff(EDebuffType::Slow));
  EXPECT_FALSE(side->HasDebuff(EDebuffType::Paralysis));
  EXPECT_TRUE(front->HasDebuff(EDebuffType::Paralysis));
  EXPECT_FALSE(front->HasDebuff(EDebuffType::Slow));
  for (RecordingEnemy* enemy : {both, one, side, front}) EXPECT_FALSE(enemy->HasDebuff(EDebuffType::Vulnerable));
}

TEST_F(ArchonHeroTest, AnEnemyEnteringASegmentWaitsForTheSegmentsNextTick) {
  SwitchWalls(false);
  ArchonController* archon = MakeArchon();
  RecordingEnemy* staying = Target({0.0f, 2.0f});
  RecordingEnemy* entering = Target({3.0f, 6.5f});
  FireAndWindUp(archon, {-1.0f, 0.0f});
  archon->ClearAllActiveLasers();
  archon->CreateLaserSegmentAsync({0.0f, 0.0f}, {0.0f, 5.0f}, ArchonController::LaserType::Main).Forget();
  ASSERT_TRUE(RunUntil([&] { return staying->HitsBy(EUnitType::Archon) == 1; }, 120));
  RunFor(0.1f);
  entering->transform()->SetPosition({0.0f, 3.5f});
  ASSERT_TRUE(RunUntil([&] { return entering->HitsBy(EUnitType::Archon) == 1; }, 120));
  ASSERT_EQ(staying->HitsBy(EUnitType::Archon), 2);
  EXPECT_FLOAT_EQ(entering->hits.front().time, staying->hits[1].time);
}

TEST_F(ArchonHeroTest, RelicFlashlightSegmentsHitEachEnemyOnceAtTheirFactor) {
  relics.rank = 5;
  RelicSkillDataData row;
  row.rank = 5;
  row.arg1 = 0.2f;
  row.arg2 = 0.125f;
  relics.rows = {row};
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  SwitchWalls(false);
  ArchonController* archon = MakeArchon();
  ASSERT_TRUE(archon->HasRelicFlashlight());
  RecordingEnemy* target = Target({1.0f, 2.0f});
  RunFor(0.2f);  // the detection's distances settle
  FireAndWindUp(archon, {-1.0f, 0.0f});
  RunFor(2.0f);
  const int32_t fanSegments = archon->SegmentCount() - 1;  // all but the attack's main segment
  ASSERT_GE(fanSegments, 6);
  const int32_t hits = target->HitsBy(EUnitType::Archon);
  EXPECT_LE(hits, fanSegments);  // each lives two ticks, so it would hit twice without its set
  EXPECT_GE(hits, fanSegments - 2);
  const DamageResult plain = archon->CalculateCurrentDamage(1.0f, 0.0f, target->Position());
  ASSERT_TRUE(target->FirstPlainDamage());
  EXPECT_NEAR(*target->FirstPlainDamage(), plain.finalDamage * 0.125f, 0.01f * plain.finalDamage);
}

TEST_F(ArchonHeroTest, AuxiliaryLasersFanOutTenDegreesApartAlternatingSides) {
  const engine::Vector2 main{0.0f, 1.0f};
  const float expected[] = {10.0f, -10.0f, 20.0f, -20.0f, 30.0f};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(AngleBetween(main, ArchonController::AuxiliaryLaserDirection(main, i)), expected[i], 1e-3f) << i;
  }
}

TEST_F(ArchonHeroTest, SkinLasersTakeTheSpareTargetsThenFanAtPlusFifteenAndMinusThirty) {
  skins.multiAttack = {3.0f};
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  ArchonController* archon = MakeArchon();
  Target({-2.6f, 2.0f});                        // straight above the muzzle: the main laser's
  RecordingEnemy* spare = Target({2.0f, -1.0f});
  RunFor(0.2f);
  const engine::Vector2 main{0.0f, 1.0f};
  const std::vector<engine::Vector2> directions = archon->SkinSkillLaserDirections(main);
  ASSERT_EQ(directions.size(), 3u);
  const engine::Vector2 muzzle = archon->_laserStartTransform->position();
  EXPECT_LT((directions[0] - (spare->Position() - muzzle).normalized()).magnitude(), 1e-4f);
  EXPECT_NEAR(AngleBetween(main, directions[1]), 15.0f, 1e-3f);
  EXPECT_NEAR(AngleBetween(main, directions[2]), -30.0f, 1e-3f);
}

TEST_F(ArchonHeroTest, TwentyNewMainHitsInOneTickGiveOneScissorLaserAndLeaveFive) {
  skins.scissor = {2.0f};
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  SwitchWalls(false);
  ArchonController* archon = MakeArchon();
  std::vector<RecordingEnemy*> row;
  for (int32_t i = 0; i < 20; ++i) row.push_back(Target({0.0f, -2.0f + 0.45f * static_cast<float>(i)}));
  FireAndWindUp(archon, {-1.0f, 0.0f});
  archon->ClearAllActiveLasers();
  archon->CreateLaserSegmentAsync({0.0f, -2.5f}, {0.0f, 7.0f}, ArchonController::LaserType::Main).Forget();
  ASSERT_TRUE(RunUntil([&] { return row.back()->HitsBy(EUnitType::Archon) == 1; }, 120));
  EXPECT_EQ(archon->ScissorLasersTriggered(), 1);
  EXPECT_EQ(archon->ScissorLaserHitCounter(), 5);
  std::vector<ScissorLaserController*> scissors;
  for (auto* scissor : engine::Object::FindObjectsOfType<ScissorLaserController>()) {
    if (scissor->IsActive()) scissors.push_back(scissor);
  }
  ASSERT_EQ(scissors.size(), 1u);  // at the last new hit, for the skill's 2 s
  EXPECT_LT((scissors[0]->transform()->position() - row.back()->Position()).magnitude(), 1e-4f);
  EXPECT_NEAR(scissors[0]->RemainingDuration(), 2.0f, 0.05f);
  RunFor(0.6f);  // the same enemies again in the same attack count no more
  EXPECT_GE(row.back()->HitsBy(EUnitType::Archon), 2);
  EXPECT_EQ(archon->ScissorLaserHitCounter(), 5);
}

TEST_F(ArchonHeroTest, WithoutAScissorTemplateTheCountGoesOnAndNothingIsSpawnedOrLogged) {
  skins.scissor = {2.0f};
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  ArchonController* archon = MakeArchon();
  archon->_scissorLaserPrefab = {};
  support::LogCapture logs;
  archon->OnMainLaserHit(16, {0.0f, 3.0f});
  EXPECT_EQ(archon->ScissorLasersTriggered(), 1);
  EXPECT_EQ(archon->ScissorLaserHitCounter(), 1);
  for (auto* scissor : engine::Object::FindObjectsOfType<ScissorLaserController>()) EXPECT_FALSE(scissor->IsActive());
  EXPECT_TRUE(logs.errors().empty());
}

TEST_F(ArchonHeroTest, CardSettersKeepTheirFloorsAndUltraEnergyDoublesTheWidthOnce) {
  levels.level = 10;
  pellum::MainInstaller::Bind<IUnitLevelSource>(&levels);
  ArchonController* archon = MakeArchon();
  archon->ModifyDamageMultiplier(-50.0f);
  archon->ModifyLaserWidth(0.0f);
  archon->ModifyLaserDuration(0.0f);
  archon->ModifyReflectionCount(-3);
  archon->ModifyDebuffDuration(-5.0f);
  archon->SetRuptureEffectChance(2.0f);
  archon->EnableRefractionLaserOnHit(-1.0f);
  EXPECT_FLOAT_EQ(archon->DamageMultiplier(), 0.01f);
  EXPECT_FLOAT_EQ(archon->LaserWidth(), 0.1f);
  EXPECT_FLOAT_EQ(archon->LineDuration(), 0.1f);
  EXPECT_EQ(archon->MaxReflections(), 0);
  EXPECT_FLOAT_EQ(archon->CardState().debuffDurationMultiplier, 0.1f);
  EXPECT_FLOAT_EQ(archon->CardState().ruptureEffectChance, 1.0f);
  EXPECT_FLOAT_EQ(archon->CardState().refractionLaserOnHitChance, 0.0f);
  archon->ModifyLaserWidth(5.0f);
  archon->ActivateUltraEnergyMode();
  archon->ActivateUltraEnergyMode();
  EXPECT_TRUE(archon->IsUltraEnergyMode());
  EXPECT_FLOAT_EQ(archon->LaserWidth(), 1.0f);
}

TEST_F(ArchonHeroTest, TheCooldownRunsFromTheLasersEnd) {
  auto data = ArchonRow();
  data->duration = 0.5f;
  ArchonController* archon = MakeArchon(data);
  Target({0.0f, 2.0f});
  std::vector<float> starts;
  RunUntil(
      [&] {
        if (archon->AttackCount() > static_cast<int32_t>(starts.size())) starts.push_back(engine::SceneTime::time());
        return starts.size() >= 3;
      },
      600);
  ASSERT_EQ(starts.size(), 3u);
  // 0.3 s of wind-up, 0.5 s of laser, then the cooldown of 1 s.
  EXPECT_NEAR(starts[2] - starts[1], 1.8f, 0.05f);
  EXPECT_NEAR(starts[1] - starts[0], 1.8f, 0.05f);
}

TEST_F(ArchonHeroTest, NoEnemyInRangeStartsNoAttack) {
  ArchonController* archon = MakeArchon();
  Target({0.0f, 30.0f});  // beyond the range of the Vordan
  RunFor(3.0f);
  EXPECT_EQ(archon->AttackCount(), 0);
}

TEST_F(ArchonHeroTest, ARuptureHitsItsGuaranteedTargetOnceEvenOffTheBurst) {
  ArchonController* archon = MakeArchon();
  RecordingEnemy* onBurst = Target({0.0f, 2.0f});
  RecordingEnemy* far = Target({2.5f, 6.0f});
  RunFor(0.2f);
  archon->ApplyRuptureEffect({0.0f, 2.0f}, far);
  RunFor(0.2f);
  EXPECT_EQ(onBurst->HitsBy(EUnitType::Archon), 1);  // the burst runs through its centre
  EXPECT_EQ(far->HitsBy(EUnitType::Archon), 1);
}

TEST_F(ArchonHeroTest, AMarineBulletsRuptureIsTheArchonsOfTheSlots) {
  MarineController* marine = StartMarine();
  ASSERT_NE(marine, nullptr);
  marine->BaseCooldown = 1.0e6f;  // only the test's bullet flies
  ASSERT_TRUE(Await(slots->SpawnUnitAsync(EUnitType::Archon, 0)));
  RecordingEnemy* enemy = Target({0.0f, 1.0f});
  RunFor(0.2f);
  DamageResult roll;
  roll.baseDamage = roll.finalDamage = 10.0f;
  Bullet()->InitializeWithDamageResult({0.0f, -0.5f}, {0.0f, 1.0f}, roll, 10.0f, 0, EUnitRaceType::Human, 0.0f, 1.0f,
                                       1.0f, 0, 0, 1.0f, 0.0f, engine::Templates::Find(BattleTemplates::MARINE_BULLET_PATH),
                                       ProjectileBatchEffectTracker::GetNextBatchId());
  RunFor(0.5f);
  EXPECT_EQ(enemy->HitsBy(EUnitType::Marine), 1);
  EXPECT_EQ(enemy->HitsBy(EUnitType::Archon), 1);
}

// Fixed: an attack that ended in its wind-up (the hero deactivated) left its laser active, and
// the hero never fired again.
TEST_F(ArchonHeroTest, AnArchonDeactivatedDuringItsWindUpFiresAgainOnceActive) {
  ArchonController* archon = MakeArchon();
  archon->AddAuxiliaryLaser(1);
  Target({0.0f, 2.0f});
  ASSERT_TRUE(RunUntil([&] { return archon->AttackCount() == 1; }, 200));
  archon->gameObject()->SetActive(false);
  RunFor(0.5f);
  EXPECT_FALSE(archon->IsLaserActive());
  EXPECT_EQ(archon->AuxiliaryLaserCount(), 1);
  archon->gameObject()->SetActive(true);
  EXPECT_TRUE(RunUntil([&] { return archon->AttackCount() == 2; }, 200));
}

// Proc chips whose extra lasers add up past the int32 range fire a bounded number of lasers.
TEST_F(ArchonHeroTest, ProcLasersPastTheIntRangeHoldAtTheLoopBound) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::Archon, {{EChipEffectType::ArchonProcAuxiliaryLaser, 100.0f, 3.0e9f},
                                                {EChipEffectType::ArchonProcAuxiliaryLaser, 100.0f, 3.0e9f}});
  ArchonController* archon = MakeArchon();
  FireAndWindUp(archon, {0.0f, 1.0f});
  ASSERT_TRUE(archon->IsLaserActive());
  EXPECT_EQ(archon->AuxiliaryLaserCount(), engine::MAX_LOOP_COUNT);
}

// Fixed: the damage loop of a hero destroyed while firing ran on for good.
TEST_F(ArchonHeroTest, TheDamageLoopEndsWithADestroyedArchon) {
  ArchonController* archon = MakeArchon();
  FireAndWindUp(archon, {0.0f, 1.0f});
  ASSERT_TRUE(archon->IsLaserActive());
  EXPECT_EQ(ArchonController::RunningDamageLoopCount(), 1);
  engine::Object::DestroyImmediate(archon->gameObject());
  RunFor(0.6f);
  EXPECT_EQ(ArchonController::RunningDamageLoopCount(), 0);
}

// Fixed: a level whose "duration" reads 0 (an absent parameter) gave a laser of no time.
TEST_F(ArchonHeroTest, ALevelDurationOfZeroOrLessKeepsTheRowsDuration) {
  struct Case {
    std::optional<std::string> text;
    float duration;
  };
  const Case cases[] = {{"0", 3.0f}, {"-1", 3.0f}, {"", 3.0f}, {"2.5", 2.5f}, {std::nullopt, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("<no row>"));
    LevelledArchon::durationText = c.text;
    auto* archon = MakeArchon<LevelledArchon>();
    EXPECT_FLOAT_EQ(archon->LineDuration(), c.duration);
    engine::Object::DestroyImmediate(archon->gameObject());
  }
  LevelledArchon::durationText.reset();
}

}  // namespace
}  // namespace game::enemytest
