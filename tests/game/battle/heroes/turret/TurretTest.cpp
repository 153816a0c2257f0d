// The Turret: launch angles, the launch profiles, setter clamps, the missile's flight states and
// its area edge, ignite-death explosions four a frame, burn-area ticks at 60 and 30 frames a
// second, the super-missile counter, and a battle on the shipped data with the Turret alone.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/Template.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/heroes/turret/BurnAreaController.h"
#include "game/battle/heroes/turret/MissileController.h"
#include "game/battle/heroes/turret/TurretController.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"
#include "game/data/units/CardDataSO.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game::enemytest {
namespace {

// Fixture for the Turret tests. It offers two ways to get a hero: SlotTurret goes through the
// spawn manager and the slots, while MakeTurret instantiates the template directly and waits for
// its set-up with the shipped data. Missile then launches a single missile from such a Turret,
// without waiting for its attack cycle.
class TurretTest : public MarineTest {
 protected:
  void SetUp() override {
    MarineTest::SetUp();
    // The registration goes through a static call rather than a member of this fixture. The Vessel
    // tests put fakes under this same unit type and register TurretController again in their
    // TearDown.
    UnitSpawnManager::RegisterHeroClass<TurretController>(EUnitType::Turret);
  }
  // A Turret placed in the hero slots (the Marine in the centre), found by the partner bridge.
  TurretController* SlotTurret() {
    StartMarine();
    // The cast gives null when the spawned unit is of another class, so callers assert the result
    // before they use it.
    return dynamic_cast<TurretController*>(Await(slots->SpawnUnitAsync(EUnitType::Turret)).Get());
  }
  // A Turret from its template with its shipped data, standing at the left slot.
  TurretController* MakeTurret(engine::Vector2 at = {-2.6f, -4.9f}) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::TURRET_PATH));
    object->transform()->SetPosition(at);
    auto* turret = object->GetComponent<TurretController>();
    auto data = engine::AssetDatabase::Default().Load<TurretDataSO>("ScriptableObjects/TurretData/1201");
    // An EXPECT and not an ASSERT, because the fatal macros need a function that returns void.
    EXPECT_NE(data, nullptr);
    Await(turret->InitializeAsync(data, 0));
    return turret;
  }
  // The angle is fixed at 90 here, so the tests differ only in kind, start point and target. The
  // result is asserted by the callers before use.
  MissileController* Missile(EMissileKind kind, TurretController& turret, BaseEnemyController& target, engine::Vector2 from) {
    return turret.LaunchMissile(kind, from, &target, 90.0f);
  }
};

TEST_F(TurretTest, SuperMissilesTakeTheTemplateConfigsDamageFactorsElseTheMissilesOwn) {
  // The two factors differ from each other and from the missile's own 0.25, so a swapped or
  // ignored factor fails one of the checks below.
  auto config = std::make_shared<SkinSkillEffectConfigSO>();
  config->_superMissileDirectDamageMultiplier = 0.6f;
  config->_superMissileExplosionDamageMultiplier = 0.7f;
  struct Case {
    std::shared_ptr<const SkinSkillEffectConfigSO> config;
    float direct, explosion;
  };
  for (const Case& c : {Case{config, 0.6f, 0.7f}, Case{nullptr, 0.25f, 0.25f}}) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::TURRET_PATH));
    auto* turret = object->GetComponent<TurretController>();
    EXPECT_NE(turret->_skinSkillEffectConfig, nullptr);  // the template gives one
    // The config is replaced after the template is instantiated and before InitializeAsync. The
    // null case leaves the Turret with no config at all, and both factors must then come out at
    // 0.25.
    turret->_skinSkillEffectConfig = c.config;
    Await(turret->InitializeAsync(engine::AssetDatabase::Default().Load<TurretDataSO>("ScriptableObjects/TurretData/1201"), 0));
    const MissileProfile super = turret->Profile(EMissileKind::Super);
    EXPECT_FLOAT_EQ(super.superDirectDamageMultiplier, c.direct);
    EXPECT_FLOAT_EQ(super.superExplosionDamageMultiplier, c.explosion);
  }
}

// Needs no fixture, as the angle function is static. Row n - 1 of the table belongs to n missiles,
// and the order inside a row counts: angles above 90 come first, then those below 90 from the
// largest down.
TEST(TurretAnglesTest, LaunchAnglesForOneToFiveMissiles) {
  const std::vector<std::vector<float>> expected = {
      {140.0f}, {150.0f, 30.0f}, {140.0f, 60.0f, 20.0f}, {120.0f, 160.0f, 60.0f, 20.0f}, {120.0f, 160.0f, 60.0f, 40.0f, 20.0f}};
  for (size_t n = 1; n <= expected.size(); ++n) {
    const std::vector<float> angles = TurretController::CalculateLaunchAngles(static_cast<int32_t>(n));
    // Must be fatal: the loop below indexes angles up to n and would read past the end of a
    // shorter list.
    ASSERT_EQ(angles.size(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_FLOAT_EQ(angles[i], expected[n - 1][i]) << n << " missiles, entry " << i;
  }
}

// The shipped row's own reader answers "0" for a parameter the row lacks, and that is the radius;
// only a text that is no number keeps the asset's radius.
TEST_F(TurretTest, TheUpgradeRowSetsTheRadiusAndARowWithoutItGivesRadiusZero) {
  const float radius[] = {2.5f, 0.0f, 1.2f};
  // The Turret is made inside the callback, so its set-up runs while row i is the one in force.
  // The index pairs each row with its entry in radius: 2.5 is read, the row with only a damage
  // entry gives 0, and "wide" leaves 1.2.
  ForEachUpgradeParameters(EUnitType::Turret,
                           {R"({"parameters":[{"name":"explosionRadius","value":"2.5"}]})",
                            R"({"parameters":[{"name":"damage","value":"0.1"}]})",
                            R"({"parameters":[{"name":"explosionRadius","value":"wide"}]})"},
                           [&](size_t i) { EXPECT_FLOAT_EQ(MakeTurret()->CardState().explosionRadius, radius[i]); });
}

// One Turret carries through the whole test, so each block starts from the values the block before
// it left. Moving a call changes the numbers expected further down.
TEST_F(TurretTest, SetUpReadsTheDataAndTheUpgradeRowAndTheSettersKeepTheirClamps) {
  TurretController* turret = MakeTurret();
  ASSERT_TRUE(turret->IsInitialized());
  EXPECT_EQ(turret->UnitRace(), EUnitRaceType::Machine);
  EXPECT_FLOAT_EQ(turret->BaseCooldown, 2.5f);
  EXPECT_EQ(turret->CardState().missileCount, 2);
  EXPECT_FLOAT_EQ(turret->CardState().explosionRadius, 1.2f);  // no upgrade manager: the data's radius

  // Two steps of -0.6 take off more than the multiplier holds, so the direct and the explosion
  // factor both stop at the floor of 0.01.
  turret->ModifyDamageMultiplier(-0.6f);
  turret->ModifyDamageMultiplier(-0.6f);
  EXPECT_FLOAT_EQ(turret->CardState().directDamageMultiplier, 0.01f);
  EXPECT_FLOAT_EQ(turret->CardState().explosionDamageMultiplier, 0.01f);
  turret->ModifyMissileCount(-50);
  EXPECT_EQ(turret->CardState().missileCount, 1);
  // 2.5 less 10 would be negative; the cooldown stops at 0.1.
  turret->ModifyCooldown(-10.0f);
  EXPECT_FLOAT_EQ(turret->BaseCooldown, 0.1f);
  turret->ModifyMissileSpeed(-10.0f);
  turret->ModifyMissileLifetime(-10.0f);
  turret->ModifyBurnDuration(0.1f);
  // This setter has a higher floor than ModifyDamageMultiplier: 0 brings the explosion factor up
  // from the 0.01 left above to 0.1.
  turret->ModifyExplosionDamageMultiplier(0.0f);
  // A chance is kept as a share of at most 1, so 250 ends at 1 and not at 2.5.
  turret->SetSmallMissileExplosionChance(250.0f);
  EXPECT_FLOAT_EQ(turret->CardState().missileSpeed, 1.0f);
  EXPECT_FLOAT_EQ(turret->CardState().missileLifetime, 0.5f);
  EXPECT_FLOAT_EQ(turret->CardState().burnDuration, 0.5f);
  EXPECT_FLOAT_EQ(turret->CardState().explosionDamageMultiplier, 0.1f);
  EXPECT_FLOAT_EQ(turret->CardState().smallMissileExplosionChance, 1.0f);

  // The profile table: the kinds' factors on the Turret's values.
  turret->ModifyMissileSpeed(3.0f);  // 4
  const MissileProfile main = turret->Profile(EMissileKind::Main);
  const MissileProfile small = turret->Profile(EMissileKind::Small);
  const MissileProfile chained = turret->Profile(EMissileKind::Chained);
  const MissileProfile super = turret->Profile(EMissileKind::Super);
  // The speed is now 1 + 3 = 4, so the small missile's 6 is 1.5 times it and the super missile's
  // 4.8 is 1.2 times it.
  EXPECT_FLOAT_EQ(main.speed, 4.0f);
  EXPECT_FLOAT_EQ(small.speed, 6.0f);
  EXPECT_FLOAT_EQ(super.speed, 4.8f);
  // Follows from the lifetime clamped to 0.5 above: 0.5 x 0.7 = 0.35. The small radius on the next
  // line is the data's 1.2 x 0.6 = 0.72.
  EXPECT_FLOAT_EQ(small.lifetime, 0.35f);
  EXPECT_FLOAT_EQ(small.explosionRadius, 0.72f);
  EXPECT_FLOAT_EQ(super.explosionRadius, 2.0f);
  EXPECT_FLOAT_EQ(super.explosionRangeMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(small.convergenceSpeed, 20.0f);
  EXPECT_FLOAT_EQ(super.convergenceSpeed, 18.0f);
  EXPECT_TRUE(chained.isChained && !chained.isSmall);
  // A super missile also carries the chained flag, so isChained alone does not tell the two kinds
  // apart.
  EXPECT_TRUE(super.isChained && super.isSuper);
  EXPECT_TRUE(small.isSmall && !small.hasIgniteEffect);
  EXPECT_FLOAT_EQ(super.smallMissileChainChance, 0.0f);

  // Ultra energy doubles the range multiplier once.
  const float range = turret->CardState().explosionRangeMultiplier;
  turret->ActivateUltraEnergyMode();
  turret->ActivateUltraEnergyMode();
  // A second doubling would give four times the range. If the mode did not come on, the multiplier
  // has to be unchanged.
  EXPECT_FLOAT_EQ(turret->CardState().explosionRangeMultiplier, turret->IsUltraEnergyMode() ? 2.0f * range : range);
}

TEST_F(TurretTest, AMissileLaunchesApproachesConvergesAndSearchesWhenItsTargetIsGone) {
  TurretController* turret = MakeTurret();
  BaseEnemyController* enemy = Enemy({0.0f, 6.0f});
  MissileController* missile = Missile(EMissileKind::Main, *turret, *enemy, {0.0f, -4.0f});
  ASSERT_NE(missile, nullptr);
  EXPECT_EQ(missile->CurrentState(), EMissileState::Launching);
  EXPECT_FLOAT_EQ(missile->SteeringMultiplier(), 0.2f);
  // Thirty frames are half a second and the sixty after them bring the flight to 1.5 s, so the two
  // state checks lie on either side of the end of the launch curve.
  RunFrames(30);
  EXPECT_EQ(missile->CurrentState(), EMissileState::Launching);
  EXPECT_GT(missile->SteeringMultiplier(), 0.2f);  // easing toward 1
  RunFrames(60);  // past the 1.4 s curve
  EXPECT_EQ(missile->CurrentState(), EMissileState::Approaching);
  ASSERT_TRUE(RunUntil([&] { return missile->CurrentState() == EMissileState::Converging; }, 600));
  // The state changes at 2.5 from the enemy; the extra 0.2 allows for movement within the frame in
  // which it changes.
  EXPECT_LE((enemy->Position() - missile->transform()->position()).magnitude(), 2.5f + 0.2f);
  EXPECT_LE(missile->Velocity().magnitude(), 2.0f * turret->CardState().missileSpeed + 1e-3f);
  // The target leaves: no other enemy, so the missile circles.
  engine::Object::DestroyImmediate(enemy->gameObject());
  RunFrame();
  EXPECT_EQ(missile->CurrentState(), EMissileState::Searching);
}

TEST_F(TurretTest, TheAreaReachesAboutQuarterOfAUnitBeyondTheEnemysEdge) {
  TurretController* turret = MakeTurret();
  BaseEnemyController* enemy = Enemy({0.0f, 3.0f});
  MissileController* missile = Missile(EMissileKind::Main, *turret, *enemy, {0.0f, -4.0f});
  ASSERT_NE(missile, nullptr);
  // 1.2 x 0.5 / 1.7 is about 0.353. It is added to the enemy's collider radius, so the range is
  // measured from the body's edge and not from its centre. The two probes below lie 0.01 inside
  // and 0.01 outside that sum.
  const float reach = 1.2f * 0.5f / 1.7f;  // the shipped radius 1.2, range multiplier 1
  const float edge = enemy->GetColliderRadius();
  EXPECT_TRUE(missile->IsInExplosionRange(*enemy, enemy->Position() + engine::Vector2{edge + reach - 0.01f, 0.0f}));
  EXPECT_FALSE(missile->IsInExplosionRange(*enemy, enemy->Position() + engine::Vector2{edge + reach + 0.01f, 0.0f}));
  EXPECT_TRUE(missile->IsInExplosionRange(*enemy, enemy->Position()));
}

TEST_F(TurretTest, IgniteDeathExplosionsRunFourAFrameTheFirstInsideTheDeath) {
  StartStageAndEnemies();
  TurretController* turret = SlotTurret();
  ASSERT_NE(turret, nullptr);
  turret->EnableExplosionOnIgniteDeath();
  // Six burning enemies close together, and a seventh whose death starts the chain.
  std::vector<BaseEnemyController*> burning;
  // The enemies stand 0.1 apart, from x = 0 to 0.6, with 1 health each, so that one explosion
  // reaches and kills the others.
  for (int32_t i = 0; i < 7; ++i) {
    BaseEnemyController* enemy = Enemy({0.1f * static_cast<float>(i), 2.0f}, 1.0f);
    enemy->ApplyDebuff(EDebuffType::Ignite, 1.0f, 1, 0.0f, turret);
    burning.push_back(enemy);
  }
  RunFrame();
  for (BaseEnemyController* enemy : burning) ASSERT_TRUE(enemy->HasDebuff(EDebuffType::Ignite));
  const int32_t before = turret->Statistics().explosions;
  burning[0]->Die();
  // No frame runs between Die and this check, so these four explosions happen inside the call
  // itself. The pointers in burning are not read from here on, since a killed enemy may already be
  // freed.
  EXPECT_EQ(turret->Statistics().explosions - before, 4);  // the first and three of the six it killed
  RunFrame();
  // Seven deaths give seven explosions: the three left over from the limit of four come in the
  // next frame.
  EXPECT_EQ(turret->Statistics().explosions - before, 7);
}

TEST_F(TurretTest, ABurnAreaTicksTwiceAtSixtyAndThreeTimesAtThirtyFramesASecond) {
  auto pool = pools->GetPool<BurnAreaController>(engine::Templates::Find(BattleTemplates::TURRET_BURN_AREA_PATH));
  ASSERT_NE(pool, nullptr);
  struct Case {
    float dt;
    int32_t ticks;
  };
  // The same area is run at both frame lengths, and the tick count depends on the frame length: 2
  // at 1/60 s and 3 at 1/30 s.
  for (const Case& c : {Case{1.0f / 60.0f, 2}, Case{1.0f / 30.0f, 3}}) {
    BurnAreaController* area = pool->Spawn();
    ASSERT_NE(area, nullptr);
    area->Initialize({0.0f, 0.0f}, 0.7f, 3.0f, 5.0f, EUnitRaceType::Machine);
    RunUntil([&] { return !area->IsActive(); }, 400, c.dt);
    EXPECT_EQ(area->TickCount(), c.ticks) << c.dt;
    // IsActive turns false when the burning ends, but the area stays in use until it is back in
    // its pool. Sixty frames are a full second, enough for that delay.
    RunFrames(60, 1.0f / 60.0f);  // the 0.5 s return
    EXPECT_FALSE(area->IsInUse());
  }
  // At time scale 0 the area neither burns down nor ticks.
  BurnAreaController* paused = pool->Spawn();
  paused->Initialize({0.0f, 0.0f}, 0.7f, 3.0f, 5.0f, EUnitRaceType::Machine);
  clock().SetTimeScale(0.0f);
  RunFrame();
  // Read after one frame at time scale 0, so the 300 frames that follow are compared with a value
  // already taken under the pause.
  const float remaining = paused->RemainingDuration();
  RunFrames(300);
  EXPECT_TRUE(paused->IsActive());
  EXPECT_FLOAT_EQ(paused->RemainingDuration(), remaining);
  // The pool may hand out an area used in the loop above, so a count of 0 also needs the old ticks
  // to be cleared.
  EXPECT_EQ(paused->TickCount(), 0);
  clock().SetTimeScale(1.0f);
}

TEST_F(TurretTest, TheChipsExtraVolleysFollowHalfASecondLaterThreeTenthsApartAndNeverRollAgain) {
  StartStageAndEnemies();
  auto chips = AddService<ChipEffectManager>();
  // A chance of 100 makes the roll certain, and the 3 is the number of extra volleys.
  chips->SetUnitChipEffects(EUnitType::Turret, {{EChipEffectType::AdditionalAttackOnAttack, 100.0f, 3.0f}});
  TurretController* turret = MakeTurret();
  turret->ModifyCooldown(100.0f);  // no attack of the base loop meanwhile
  BaseEnemyController* enemy = Enemy({0.0f, 6.0f});
  enemies->RegisterEnemy(enemy);  // the extra volleys draw from the alive list
  turret->LaunchMissiles(enemy, true);
  std::vector<int32_t> volleys;
  const float start = engine::SceneTime::time();
  // The extra volleys are due at 0.5, 0.8 and 1.1 s. The first probe lies just before the first of
  // them, the next three 0.05 s after each, and the one at 4 s would show further volleys if an
  // extra one rolled again.
  for (float until : {0.45f, 0.55f, 0.85f, 1.15f, 4.0f}) {
    RunUntil([&] { return engine::SceneTime::time() - start >= until; }, 600, 1.0f / 60.0f);
    volleys.push_back(turret->Statistics().volleys);
  }
  EXPECT_EQ(volleys, (std::vector<int32_t>{1, 2, 3, 4, 4}));
}

// A relic that owns ranks 0 and 5: the delayed explosion's delay and share, and a zone factor
// of 0 that counts as 1.
struct TurretFakeRelics : IRelicSkillSource {
  bool IsInitialized() const override { return true; }
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType) const override { return 5; }
  // The rows take over whichever type is asked for, so every relic skill the Turret looks up gets
  // these same two.
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType type, int32_t) const override {
    RelicSkillDataData delay{.id = 1, .skillType = type, .rank = 0, .skllDesc = {}};
    delay.arg1 = 0.5f;
    delay.arg2 = 50.0f;
    RelicSkillDataData zone{.id = 2, .skillType = type, .rank = 5, .skllDesc = {}};
    zone.arg1 = 0.0f;
    return {delay, zone};
  }
};

TEST_F(TurretTest, TheRelicRepeatsAnExplosionHalfASecondLaterAtHalfItsDamageWithAZoneFactorOfZeroAsOne) {
  TurretFakeRelics relics;
  // The installer is given the address of a local, so the Clean at the end must run before relics
  // goes out of scope. The binding comes before MakeTurret because the relic is read during
  // set-up: HasDelayedExplosion is checked with no frame in between.
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  TurretController* turret = MakeTurret();
  ASSERT_TRUE(turret->HasDelayedExplosion());
  // With 10000 health the enemy outlives the hit, so its loss of health shows the whole damage.
  BaseEnemyController* enemy = Enemy({0.0f, 3.0f}, 10000.0f);
  RunFrame();
  const float full = turret->CalculateExplosionDamage(turret->CardState().damagePercentageModifier, enemy->Position());
  // With full at 0 the last comparison would hold without any hit.
  ASSERT_GT(full, 0.0f);
  const float before = enemy->CurrentHealth;
  turret->CreateDelayedExplosion(enemy->Position());
  // 25 frames are about 0.42 s, before the delay of 0.5 s is over; ten more bring it to about 0.58
  // s.
  RunFrames(25);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, before);  // not yet
  RunFrames(10);
  EXPECT_NEAR(before - enemy->CurrentHealth, full * 0.5f, full * 0.05f);
  pellum::MainInstaller::Clean<IRelicSkillSource>();
}

// Adds nothing to the fixture but gives the battle a suite name of its own, by which it can be run
// or left out.
class TurretBattle : public TurretTest {};

// The Turret alone, placed by its shipped spawn card, against the first two waves of 2001.
TEST_F(TurretBattle, TheTurretAloneClearsTheFirstTwoWavesOfStage2001) {
  StartStageAndEnemies();
  auto* turret = PlaceAloneBySpawnCard<TurretController>(202101);
  ASSERT_NE(turret, nullptr);
  const WaveOutcome outcome = PlayWaves(2001, 2);
  const int32_t kills = outcome.kills, spawned = outcome.spawned;
  const TurretStatistics& s = turret->Statistics();
  std::printf("turret: volleys %d missiles %d explosions %d kills %d of %d\n", s.volleys, s.missiles, s.explosions, kills,
              spawned);
  EXPECT_GE(s.volleys, 1);
  // Holds because a volley launches at least one missile: the missile count never falls below 1.
  EXPECT_GE(s.missiles, s.volleys);
  EXPECT_GE(s.explosions, 1);
  // Guards the next check, which would also pass with 0 kills of 0 enemies.
  EXPECT_GT(spawned, 0);
  EXPECT_EQ(kills, spawned);
}

}  // namespace
}  // namespace game::enemytest
