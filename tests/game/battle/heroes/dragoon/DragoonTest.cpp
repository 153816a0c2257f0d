// The Dragoon: the attack cycle (no target through the cast, a dead target replaced within one
// 16 ms step, the interval floor, the loop sound, the kill boost, the same-target stack and its
// reset, the cooldown cards), the line machinery, refraction sets, the Archon's one-shot lasers,
// the Thor's fixed starts, the auxiliary target rule, the bounded slow-chip refraction, the
// relic and skin-skill lasers, the penetrating volleys, and a battle on the shipped data.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/heroes/ArchonTestSupport.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/heroes/dragoon/DragoonController.h"
#include "game/battle/heroes/dragoon/DragoonPenetratingLaserConfigSO.h"
#include "game/battle/heroes/dragoon/PenetratingLaserController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/data/units/HeroUnitDataSO.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game::enemytest {
namespace {

// The Dragoon's relic rows: a bind of 1, a relic laser of 50 % within `radius`, the dual strike.
struct DragoonFakeRelics : IRelicSkillSource {
  // The default of 10 reaches all three rows below, so a test that leaves it alone runs with every
  // relic effect on.
  int32_t rank = 10;
  float radius = 2.0f;
  bool IsInitialized() const override { return true; }
  // The rank is reported for the bind type alone; every other relic type answers nullopt, as if
  // not owned.
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType type) const override {
    return type == ERelicSkillType::DragoonLaserBind ? std::optional<int32_t>(rank) : std::nullopt;
  }
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType type, int32_t upTo) const override {
    RelicSkillDataData bind{.id = 1, .skillType = type, .rank = 0, .skllDesc = {}};
    bind.arg1 = 1.0f;
    RelicSkillDataData laser{.id = 2, .skillType = type, .rank = 5, .skllDesc = {}};
    laser.arg1 = 50.0f;
    laser.arg2 = radius;
    RelicSkillDataData dual{.id = 3, .skillType = type, .rank = 10, .skllDesc = {}};
    std::vector<RelicSkillDataData> rows;
    // Rows are kept in rising order of rank and cut at `upTo`: 4 gives the bind alone, 5 to 9 add
    // the laser, and 10 adds the dual strike.
    for (const RelicSkillDataData& row : {bind, laser, dual}) {
      if (row.rank <= upTo) rows.push_back(row);
    }
    return rows;
  }
};

// Fixture shared by the tests below. MakeDragoon gives a hero with a data record that starts
// attacking by itself once an enemy is in range, while IdleDragoon gives one whose methods a test
// calls by hand, with no attack of its own to disturb the counts. Services a test binds are
// dropped again in TearDown.
class DragoonTest : public MarineTest {
 protected:
  void SetUp() override {
    MarineTest::SetUp();
    UnitSpawnManager::RegisterHeroClass<DragoonController>(EUnitType::Dragoon);
  }
  // Duration, tick interval and cooldown are in seconds and vary from test to test. The critical
  // chance is 0, so damage ratios between hits can be compared exactly.
  static std::shared_ptr<DragoonDataSO> DragoonRow(float duration = 2.0f, float interval = 0.2f, float cooldown = 1.0f) {
    auto data = std::make_shared<DragoonDataSO>();
    data->unitRaceType = EUnitRaceType::Alien;
    data->damage = 10.0f;
    data->critPercentage = 0.0f;
    data->duration = duration;
    data->damageInterval = interval;
    data->cooldown = cooldown;
    data->range = 9.0f;
    data->deflectCount = 3;
    return data;
  }
  // The default argument is evaluated at each call, so two Dragoons made without a record do not
  // share one. The hero is moved into place before it is initialised, because it may attack from
  // then on.
  DragoonController* MakeDragoon(std::shared_ptr<DragoonDataSO> data = DragoonRow()) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::DRAGOON_PATH));
    object->transform()->SetPosition({0.0f, -4.9f});
    auto* dragoon = object->GetComponent<DragoonController>();
    // Waits for the initialisation to finish, so callers get a hero that is ready to attack.
    Await(dragoon->InitializeAsync(std::move(data), 0));
    return dragoon;
  }
  // A Dragoon that never attacks (not initialised), for the lasers lent to other heroes.
  DragoonController* IdleDragoon() {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::DRAGOON_PATH));
    object->transform()->SetPosition({0.0f, -4.9f});
    return object->GetComponent<DragoonController>();
  }
  float Now() const { return engine::SceneTime::time(); }
  // The fake sources are locals of the test bodies and are gone by the time this runs, so their
  // bindings must be dropped before the base class tears down the rest. Both are cleaned after
  // every test, including those that bound neither.
  void TearDown() override {
    pellum::MainInstaller::Clean<IRelicSkillSource>();
    pellum::MainInstaller::Clean<ISkinSkillSource>();
    MarineTest::TearDown();
  }
};

TEST_F(DragoonTest, TheLineMachineryDrawsTwentyPointsWithTheBulgeAndThePoolsStartWithFive) {
  DragoonController* dragoon = IdleDragoon();
  EXPECT_EQ(dragoon->LinePoolCount(), 5u);
  EXPECT_EQ(dragoon->ConnectEffectPoolCount(), 5u);
  // Point i lies at the fraction i / 19 of the segment, and the bulge follows a sine that is zero
  // at both ends. That keeps the first and last points on the endpoints, while point 10 is pushed
  // sideways by 0.2 x sin(10 pi / 19), about 0.199.
  const std::vector<engine::Vector2> points = DragoonController::LinePoints({0.0f, 0.0f}, {0.0f, 4.0f}, -1.0f, 20);
  ASSERT_EQ(points.size(), 20u);
  EXPECT_FLOAT_EQ(points.front().x, 0.0f);
  EXPECT_NEAR(points.back().x, 0.0f, 1e-5f);
  EXPECT_NEAR(points.back().y, 4.0f, 1e-5f);
  EXPECT_NEAR(points[10].x, -0.2f * std::sin(3.14159265f * 10.0f / 19.0f), 1e-5f);
  // A segment heading up on the right of the origin bends toward it (a negative strength pushes
  // the middle to the left), by 0.8 to 1.2.
  for (int32_t i = 0; i < 5; ++i) {
    const float s = dragoon->CalculateOptimalWaveDirection({2.0f, 0.0f}, {2.0f, 4.0f});
    EXPECT_LE(s, -0.8f);
    EXPECT_GE(s, -1.2f);
    // The mirrored segment on the left has to bend the other way, so the sign turns positive while
    // the least strength stays 0.8.
    EXPECT_GE(dragoon->CalculateOptimalWaveDirection({-2.0f, 0.0f}, {-2.0f, 4.0f}), 0.8f);
  }
}

// A record of another type: the error is logged and the Dragoon stays uninitialised, so it
// never attacks with its construction defaults.
TEST_F(DragoonTest, ARecordOfAnotherTypeLeavesTheDragoonUninitialisedAndIdle) {
  // An enemy is present from the start, so zero hits after three seconds cannot be put down to an
  // empty field.
  RecordingEnemy* foe = Enemy<RecordingEnemy>({0.0f, 1.0f});
  engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::DRAGOON_PATH));
  auto* dragoon = object->GetComponent<DragoonController>();
  Await(dragoon->InitializeAsync(std::make_shared<MarauderDataSO>(), 0));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, DragoonController::MISSING_DATA_TEXT));
  EXPECT_FALSE(dragoon->IsInitialized());
  RunFor(3.0f);
  EXPECT_EQ(foe->HitsBy(EUnitType::Dragoon), 0);
}

TEST_F(DragoonTest, WithoutATargetThroughTheCastTheLaserStaysHiddenAndTheCooldownStillFollows) {
  DragoonController* dragoon = MakeDragoon(DragoonRow(1.0f, 0.2f, 1.0f));
  auto* enemy = Enemy<RecordingEnemy>({1.0f, 1.0f});
  // The enemy has to live until the attack has begun; without a target there would be no cast to
  // observe.
  ASSERT_TRUE(RunUntil([&] { return dragoon->IsLightningActive(); }, 10));
  enemy->Die();
  bool everShown = false;
  RunUntil([&] {
    // Sampled on every step, because a laser shown for a single frame would be missed by one check
    // at the end.
    everShown = everShown || dragoon->IsMainLaserShown();
    return !dragoon->IsLightningActive();
  }, 200);
  const float ended = Now();
  EXPECT_EQ(dragoon->CurrentState(), EUnitState::Attacking);  // the closing steps leave the state as the attack set it
  EXPECT_FALSE(everShown);
  // No tick was counted, yet the attack itself counts: the next one is expected as number 2 below.
  EXPECT_EQ(dragoon->Statistics().ticks, 0);
  // Placed only after the laser has ended, so the time to the second attack is the cooldown of 1 s
  // and not a wait for a target. The tolerance of 0.05 s covers the steps in between.
  auto* next = Enemy<RecordingEnemy>({0.5f, 1.0f});
  (void)next;
  ASSERT_TRUE(RunUntil([&] { return dragoon->Statistics().attacks == 2; }, 200));
  EXPECT_NEAR(Now() - ended, 1.0f, 0.05f);
}

TEST_F(DragoonTest, ADeadTargetIsReplacedWithinOneStepAndTheFloorIntervalTicksEverySixteenMilliseconds) {
  DragoonController* dragoon = MakeDragoon(DragoonRow(3.0f, 0.2f, 5.0f));
  auto* first = Enemy<RecordingEnemy>({0.5f, 0.0f});
  // Stands ready as the replacement before the first target dies, farther from the hero than
  // `first`, so the first choice is settled.
  auto* second = Enemy<RecordingEnemy>({-1.5f, 2.0f});
  ASSERT_TRUE(RunUntil([&] { return first->HitsBy(EUnitType::Dragoon) >= 1; }, 120));
  EXPECT_EQ(dragoon->CurrentTarget(), first);
  first->Die();
  RunFrames(2);
  EXPECT_EQ(dragoon->CurrentTarget(), second);
  ASSERT_TRUE(RunUntil([&] { return second->HitsBy(EUnitType::Dragoon) >= 1; }, 60));
  // Taking 99.9 % off 0.2 s would leave 0.0002 s, so the delay is held at its floor of 0.01 s.
  dragoon->DecreaseLaserInterval(99.9f);
  EXPECT_FLOAT_EQ(dragoon->ChainDelay(), 0.01f);
  RunFrames(3);
  const size_t before = second->hits.size();
  // The floor is shorter than a step of 0.016 s, so nearly every step should bring a hit. Ten
  // steps must give at least eight, which leaves two as slack.
  RunFrames(10, 0.016f);
  EXPECT_GE(second->hits.size() - before, 8u);
}

TEST_F(DragoonTest, TheLoopSoundStartsOnlyForALaserOfMoreThanFiveSeconds) {
  struct Case {
    float duration;
    bool loops;
  };
  // The limit itself is one of the cases: exactly 5 s stays silent, so the comparison has to be
  // strict.
  for (const Case c : {Case{5.0f, false}, Case{6.0f, true}}) {
    DragoonController* dragoon = MakeDragoon(DragoonRow(c.duration, 0.5f, 30.0f));
    auto* enemy = Enemy<RecordingEnemy>({0.5f, 1.0f});
    // At most 480 steps of 1/30 s, that is 16 s: room for the 6 s laser, and well short of the 30
    // s cooldown, so no second attack mixes in.
    RunUntil([&] { return dragoon->Statistics().attacks == 1 && !dragoon->IsLightningActive(); }, 60 * 8, 1.0f / 30.0f);
    EXPECT_EQ(dragoon->WasLoopSoundStarted(), c.loops) << c.duration;
    // Both rounds share one scene. The hero goes first and the enemy after it, so the next round
    // starts with neither left over.
    engine::Object::DestroyImmediate(dragoon->gameObject());
    enemy->Die();
    RunFrames(2);
  }
}

// The chip's extra attacks after a laser: each slot aims at the best enemy then; a slot that finds
// none is passed over at once, so an enemy arriving later gets no extra laser of that roll.
TEST_F(DragoonTest, TheChipsExtraLasersPassOverASlotWithoutAnEnemyAtOnce) {
  for (const bool enemyAtRoll : {true, false}) {
    auto chips = AddService<ChipEffectManager>();
    chips->SetUnitChipEffects(EUnitType::Dragoon, {{EChipEffectType::AdditionalAttackOnAttack, 100.0f, 2.0f}});
    // With a cooldown of 100 s the regular attack cannot come round again during the test, so any
    // attack counted after the first belongs to the chip's roll.
    DragoonController* dragoon = MakeDragoon(DragoonRow(1.0f, 0.2f, 100.0f));
    auto* first = Enemy<RecordingEnemy>({0.5f, 1.0f});
    const engine::Ref<RecordingEnemy> firstRef(first);  // a dead enemy is destroyed meanwhile
    ASSERT_TRUE(RunUntil([&] { return dragoon->IsLightningActive(); }, 10));
    // Killed during the laser, so the field is empty when the extra attacks look for their
    // targets.
    if (!enemyAtRoll) first->Die();
    ASSERT_TRUE(RunUntil([&] { return !dragoon->IsLightningActive(); }, 200));
    RunFor(0.6f);
    EXPECT_EQ(dragoon->Statistics().attacks, enemyAtRoll ? 2 : 1) << enemyAtRoll;
    if (!enemyAtRoll) {
      Enemy<RecordingEnemy>({0.5f, 1.0f});
      // Three seconds would be enough for two extra lasers of 1 s each, had the empty slots been
      // kept waiting for an enemy.
      RunFor(3.0f);
      EXPECT_EQ(dragoon->Statistics().attacks, 1);
    }
    engine::Object::DestroyImmediate(dragoon->gameObject());
    // The raw pointer `first` may be stale here, since a dead enemy gets destroyed; only the
    // reference can tell whether there is still something to kill.
    if (RecordingEnemy* left = firstRef.Get(); left != nullptr && left->IsAlive()) left->Die();
    RunFrames(2);
  }
}

TEST_F(DragoonTest, TenKillStacksDoubleTheNextLaserAndLengthenTheCooldownByHalf) {
  DragoonController* dragoon = MakeDragoon(DragoonRow(1.0f, 0.2f, 2.0f));
  dragoon->EnableStatsBoostOnKill(10);
  std::vector<RecordingEnemy*> killed;
  // These stand about 11.6 from the hero (4 across, 10.9 up), outside its range of 9, so no attack
  // starts and uses up the stacks while they are being recorded. Eleven enemies are one more than
  // the cap of 10.
  for (int32_t i = 0; i < 11; ++i) killed.push_back(Enemy<RecordingEnemy>({4.0f, 6.0f + 0.01f * static_cast<float>(i)}));
  for (RecordingEnemy* enemy : killed) dragoon->RecordKillForStatsBoost(enemy);
  dragoon->RecordKillForStatsBoost(killed[0]);  // counted once per attack
  EXPECT_EQ(dragoon->KillStatsBoostStacks(), 10);
  // The recorded enemies are cleared away before a fresh one is placed within range, so the
  // boosted attack opens on a known target.
  for (RecordingEnemy* enemy : killed) enemy->Die();
  RunFrames(2);
  Enemy<RecordingEnemy>({0.5f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return dragoon->IsLightningActive(); }, 60));
  // Ten stacks turn the duration of 1 s into 2 s and the cooldown of 2 s into 3 s. Starting the
  // laser spends them, hence the count of 0 below.
  EXPECT_FLOAT_EQ(dragoon->CardState().lineDuration, 2.0f);
  EXPECT_FLOAT_EQ(dragoon->BaseCooldown, 3.0f);
  EXPECT_EQ(dragoon->KillStatsBoostStacks(), 0);
}

TEST_F(DragoonTest, TheSameTargetStackGrowsATenthPerTickUpToTheCardsMaximumAndResetsOnASwitch) {
  // Five seconds at 0.1 s a tick allow about fifty ticks, so the same attack is still running when
  // the target is switched after a dozen.
  DragoonController* dragoon = MakeDragoon(DragoonRow(5.0f, 0.1f, 30.0f));
  // The maximum is a percentage of the normal damage: 200 caps the multiplier at 2.0.
  dragoon->EnableSameTargetDamageStack(200.0f);
  auto* first = Enemy<RecordingEnemy>({0.5f, 0.0f});
  auto* second = Enemy<RecordingEnemy>({-1.5f, 2.0f});
  std::vector<float> multipliers;
  RunUntil([&] {
    const int32_t ticks = dragoon->Statistics().ticks;
    // One sample per tick, taken after it: entry i holds the multiplier that follows tick i + 1.
    // Entry 0 is therefore 1.1, entry 9 is 1 + 10 x 0.1 = 2.0, and entry 10 shows the cap holding.
    if (ticks > static_cast<int32_t>(multipliers.size())) multipliers.push_back(dragoon->CurrentDamageMultiplier());
    return ticks >= 12;
  }, 400);
  // Asserted and not merely expected, because entry 10 is read below.
  ASSERT_GE(multipliers.size(), 11u);
  EXPECT_NEAR(multipliers[0], 1.1f, 1e-4f);  // after the first, unstacked hit
  EXPECT_NEAR(multipliers[9], 2.0f, 1e-4f);
  EXPECT_NEAR(multipliers[10], 2.0f, 1e-4f);
  first->Die();
  // Stops at the first hit on the new target, before a second one could raise the multiplier
  // again.
  RunUntil([&] { return second->HitsBy(EUnitType::Dragoon) >= 1; }, 120);
  EXPECT_NEAR(dragoon->CurrentDamageMultiplier(), 1.1f, 1e-4f);  // reset to 1, then one hit
}

TEST_F(DragoonTest, TwoCooldownCardsOfHalfTakeOneSecondToAQuarterAndAThirdStopsAtATenth) {
  DragoonController* dragoon = IdleDragoon();
  dragoon->BaseCooldown = 1.0f;
  // Each cut applies to what the one before it left, so the halves multiply and do not add up: 1 s
  // becomes 0.5 s, then 0.25 s, where two halves of the original would leave nothing.
  dragoon->DecreaseLaserCooldown(50.0f);
  dragoon->DecreaseLaserCooldown(50.0f);
  EXPECT_FLOAT_EQ(dragoon->BaseCooldown, 0.25f);
  dragoon->DecreaseLaserCooldown(50.0f);
  EXPECT_FLOAT_EQ(dragoon->BaseCooldown, 0.125f);
  // The fourth half would give 0.0625 s, below the floor, so the cooldown is held at 0.1 s.
  dragoon->DecreaseLaserCooldown(50.0f);
  EXPECT_FLOAT_EQ(dragoon->BaseCooldown, 0.1f);
}

TEST_F(DragoonTest, ARefractionSetHoldsOneLaserWithOneOtherEnemyAndNoneWithoutAndLosesTheDead) {
  DragoonController* dragoon = MakeDragoon(DragoonRow(3.0f, 0.2f, 30.0f));
  // The card allows more lasers than there will be other enemies, so the set is limited by the
  // targets at hand: none at first, then one.
  dragoon->IncreaseRefractionCount(2);
  auto* main = Enemy<RecordingEnemy>({0.5f, 0.0f});
  ASSERT_TRUE(RunUntil([&] { return main->HitsBy(EUnitType::Dragoon) >= 1; }, 120));
  EXPECT_EQ(dragoon->RefractionCount(), 0u);
  auto* other = Enemy<RecordingEnemy>({1.5f, 1.0f});
  // Called directly because `other` arrives when the attack is already under way. The main target
  // is passed as the source and must not be chosen as a target itself.
  dragoon->CreateRefractionLasers(main);
  ASSERT_EQ(dragoon->RefractionCount(), 1u);
  EXPECT_EQ(dragoon->RefractionTargets()[0].Get(), other);
  const size_t before = other->hits.size();
  RunFrames(30);
  EXPECT_GT(other->hits.size(), before);  // hit on the main laser's ticks
  other->Die();
  RunFrames(2);
  EXPECT_EQ(dragoon->RefractionCount(), 0u);
}

TEST_F(DragoonTest, TheArchonsOneShotLaserDealsItsDamageOnceWhetherFinishedEarlyOrLate) {
  DragoonController* dragoon = IdleDragoon();
  auto* early = Enemy<RecordingEnemy>({0.5f, 1.0f});
  dragoon->CreateOneShotRefractionLaser({0.0f, 0.0f}, early);
  const float start = Now();
  // At 0.1 s the laser is still well short of the 0.35 s at which it deals its damage unaided.
  RunUntil([&] { return Now() - start >= 0.1f; }, 60);
  EXPECT_TRUE(early->hits.empty());
  // Finishing early brings the pending damage forward; it does not cancel it.
  dragoon->FinishAllOneShotRefractionLasers();
  RunFrames(2);
  EXPECT_EQ(early->HitsBy(EUnitType::Dragoon), 1);
  EXPECT_EQ(dragoon->RunningOneShotCount(), 0);

  auto* late = Enemy<RecordingEnemy>({-0.5f, 1.0f});
  dragoon->CreateOneShotRefractionLaser({0.0f, 0.0f}, late);
  const float again = Now();
  RunUntil([&] { return Now() - again >= 0.4f; }, 60);
  EXPECT_EQ(late->HitsBy(EUnitType::Dragoon), 1);
  EXPECT_NEAR(late->hits[0].time - again, 0.35f, 0.04f);
  // The damage has already been dealt at this point, so finishing again must not add a second hit,
  // and the frames that follow give a late one time to show.
  dragoon->FinishAllOneShotRefractionLasers();
  RunFrames(20);
  EXPECT_EQ(late->HitsBy(EUnitType::Dragoon), 1);
  EXPECT_EQ(dragoon->RunningOneShotCount(), 0);
}

TEST_F(DragoonTest, TheThorsLasersKeepTheirFixedStartAndAreCountedOnlyWhileTheirTargetsLive) {
  DragoonController* dragoon = IdleDragoon();
  auto* a = Enemy<RecordingEnemy>({1.0f, 2.0f});
  auto* b = Enemy<RecordingEnemy>({-1.0f, 2.0f});
  const engine::Vector2 start{0.5f, -3.0f};
  dragoon->CreateSingleRefractionLaserFromPosition(start, a, nullptr);
  dragoon->CreateSingleRefractionLaserFromPosition(start, b, nullptr);
  // Shares its target `b` with the laser above but has another start, so it tells counting by
  // start from counting by target.
  dragoon->CreateSingleRefractionLaserFromPosition({2.0f, -3.0f}, b, nullptr);
  EXPECT_EQ(dragoon->GetRefractionLaserCountByStartPos(start), 2);
  // Moving the target may move the far end of its laser, but the start stays the key under which
  // the laser is counted.
  a->transform()->SetPosition({1.5f, 3.0f});
  RunFrames(20);
  EXPECT_EQ(dragoon->RefractionCount(), 3u);
  a->Die();
  // Read right after the death with no frame run in between: the count itself has to leave out
  // dead targets and cannot rely on a later cleanup.
  EXPECT_EQ(dragoon->GetRefractionLaserCountByStartPos(start), 1);
  // Removal goes by start as well, so the laser from the other start survives although it aims at
  // the same enemy.
  dragoon->RemoveRefractionLasersByStartPos(start);
  EXPECT_EQ(dragoon->GetRefractionLaserCountByStartPos(start), 0);
  EXPECT_EQ(dragoon->GetRefractionLaserCountByStartPos({2.0f, -3.0f}), 1);
}

TEST_F(DragoonTest, TheAuxiliaryTargetIsTheEnemyNearestTheStartAtLeastThreeFromTheMainTarget) {
  StartStageAndEnemies();
  DragoonController* dragoon = IdleDragoon();
  auto* main = Enemy<RecordingEnemy>({0.0f, 0.0f});
  auto* close = Enemy<RecordingEnemy>({0.5f, -1.0f});  // nearest the start, but within 3 of the main target
  // About 3.35 from the main target, so it passes the limit of 3, while `close` is only about 1.12
  // away. Seen from the hero, `close` is the nearer one (about 3.9 against 4.5), so distance to
  // the start alone would pick wrongly.
  auto* far = Enemy<RecordingEnemy>({3.0f, -1.5f});
  for (auto* e : {main, close, far}) enemies->RegisterEnemy(e);
  EXPECT_EQ(dragoon->FindAuxiliaryTarget(main), far);
  far->Die();
  RunFrames(1);
  EXPECT_EQ(dragoon->FindAuxiliaryTarget(main), close);  // none that far: the nearest to the start
  EXPECT_EQ(dragoon->FindChipAuxiliaryTarget(main, 0), close);
}

// The slow chip adds a laser from a slowed target only to an enemy that has none from it yet, so
// the set cannot grow on every tick of one attack; chips whose counts add up past the int32 range
// want every laser there is room for, not none.
TEST_F(DragoonTest, TheSlowChipsLasersFromOneSlowedTargetStayAtItsCount) {
  struct Case {
    std::vector<AppliedChipEffect> chips;
    size_t lasers;
  };
  StartStageAndEnemies();
  auto chips = AddService<ChipEffectManager>();
  const Case cases[] = {
      {{{EChipEffectType::DragoonRefractionOnSlow, 2.0f, 0.0f}}, 2u},
      {{{EChipEffectType::DragoonRefractionOnSlow, 3.0e9f, 0.0f}, {EChipEffectType::DragoonRefractionOnSlow, 3.0e9f, 0.0f}}, 4u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lasers);
    chips->SetUnitChipEffects(EUnitType::Dragoon, c.chips);
    DragoonController* dragoon = IdleDragoon();
    auto* slowed = Enemy<RecordingEnemy>({0.0f, 0.0f});
    std::vector<RecordingEnemy*> around;
    // Placed at x = 1, 2, 3 and 4, each farther from the slowed enemy than the one before, so the
    // expected order of targets is the order of creation.
    for (int32_t i = 0; i < 4; ++i) around.push_back(Enemy<RecordingEnemy>({1.0f + static_cast<float>(i), 0.5f}));
    for (auto* e : around) enemies->RegisterEnemy(e);
    // The slowed enemy is registered too, yet must not be a target of its own lasers: the second
    // case expects four, not five.
    enemies->RegisterEnemy(slowed);
    slowed->ApplyDebuff(EDebuffType::Slow, 1.0f, 1, 0.0f, dragoon, 10.0f, 1.0f);
    ASSERT_TRUE(slowed->HasDebuff(EDebuffType::Slow));
    // Five calls stand for five ticks on the same slowed target. If each call added its full
    // count, the first case would ask for ten lasers instead of two.
    for (int32_t tick = 0; tick < 5; ++tick) dragoon->TryCreateRefractionOnSlow(slowed);
    ASSERT_EQ(dragoon->RefractionCount(), c.lasers);
    EXPECT_EQ(dragoon->RefractionTargets()[0].Get(), around[0]);
    EXPECT_EQ(dragoon->RefractionTargets()[1].Get(), around[1]);
    // Added only now, after the checks on the others, so that one loop clears every enemy of this
    // round.
    around.push_back(slowed);
    for (RecordingEnemy* e : around) {
      // Each enemy is taken out of both registries before it is destroyed at once, so that neither
      // keeps a pointer to it for the next case.
      enemies->UnregisterEnemy(e);
      detection->UnregisterEnemy(e);
      engine::Object::DestroyImmediate(e->gameObject());
    }
    engine::Object::DestroyImmediate(dragoon->gameObject());
  }
}

// Adds nothing to the fixture; it gives the battle on shipped data a suite name of its own.
class DragoonBattle : public DragoonTest {};

// The Dragoon alone, placed by its shipped spawn card, against the first two waves of 2001.
TEST_F(DragoonTest, RelicRanksFourNineAndTenSwitchOnTheBindThenTheRelicLaserThenTheDualStrike) {
  struct Case {
    int32_t rank;
    bool bind;
    bool laser;
    bool dual;
  };
  DragoonFakeRelics relics;
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  DragoonController* dragoon = IdleDragoon();
  // Ranks 4 and 9 are the last ones before the rows at 5 and 10 come in, so an effect switched on
  // one rank early would show.
  for (const Case& c : {Case{4, true, false, false}, Case{9, true, true, false}, Case{10, true, true, true}}) {
    relics.rank = c.rank;
    dragoon->InitializeRelicSkills();
    EXPECT_EQ(dragoon->RelicBindEnabled(), c.bind) << c.rank;
    EXPECT_EQ(dragoon->RelicExtraLaserEnabled(), c.laser) << c.rank;
    EXPECT_EQ(dragoon->RelicDualStrikeEnabled(), c.dual) << c.rank;
  }
  // The row gives 50 as a percentage, which becomes the factor 0.5; the radius is passed on
  // unchanged.
  EXPECT_FLOAT_EQ(dragoon->RelicExtraLaserDamageMultiplier(), 0.5f);
  EXPECT_FLOAT_EQ(dragoon->RelicExtraLaserRadius(), 2.0f);
}

TEST_F(DragoonTest, TheRelicLaserOnTheMainTargetBindsItAndIsFollowedByAPlainDualStrike) {
  DragoonFakeRelics relics;
  relics.radius = 0.5f;  // only the main target itself is close enough
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  StartStageAndEnemies();
  DragoonController* dragoon = MakeDragoon(DragoonRow(2.0f, 0.2f, 5.0f));
  auto* main = Enemy<RecordingEnemy>({0.5f, 0.0f});
  // Registered as a candidate but about 5.3 from the main target, far outside the radius of 0.5,
  // so the relic laser has to fall on the main target itself.
  auto* far = Enemy<RecordingEnemy>({-3.0f, 4.0f});
  for (auto* e : {main, far}) enemies->RegisterEnemy(e);
  ASSERT_TRUE(RunUntil([&] { return dragoon->Statistics().ticks >= 2; }, 200));
  EXPECT_EQ(dragoon->CurrentTarget(), main);
  EXPECT_EQ(dragoon->RelicExtraLaser().target.Get(), main);
  EXPECT_TRUE(main->HasDebuff(EDebuffType::Bind));
  EXPECT_EQ(far->HitsBy(EUnitType::Dragoon), 0);
  // Per tick: the main hit (1), the relic hit (x 0.5), the dual strike (x 1.5, never critical).
  ASSERT_GE(main->hits.size(), 3u);
  const float base = main->hits[0].damage;
  EXPECT_NEAR(main->hits[1].damage, base * 0.5f, 1e-3f);
  EXPECT_NEAR(main->hits[2].damage, base * 1.5f, 1e-3f);
  EXPECT_FALSE(main->hits[2].isCritical);
  RunUntil([&] { return !dragoon->IsLightningActive(); }, 400);
  EXPECT_EQ(dragoon->RelicExtraLaser().line.Get(), nullptr);  // back in the pool at the attack's end
}

TEST_F(DragoonTest, EveryFourthAttackOpensTheSkinLasersOnTheEnemiesNearestTheStart) {
  FakeSkinSkills skins;
  // The fraction is dropped, not rounded: 2.9 gives two extra lasers.
  skins.multiAttack = {2.9f};
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  StartStageAndEnemies();
  // A laser of 0.5 s with a cooldown of 0.1 s takes about 0.6 s per round, so nine attacks fit
  // easily into the steps allowed.
  DragoonController* dragoon = MakeDragoon(DragoonRow(0.5f, 0.1f, 0.1f));
  EXPECT_TRUE(dragoon->HasMultiAttackSkill());
  EXPECT_EQ(dragoon->MultiAttackExtraCount(), 2);
  EXPECT_FALSE(dragoon->HasPenetratingLaserSkill());  // no volley reaches `second` in this test
  const engine::Vector2 start = dragoon->StartPoint();
  // Offsets are taken from the laser's start point, which the choice of targets is measured from:
  // the three stand about 2.1, 3.2 and 7.3 away.
  auto* nearest = Enemy<RecordingEnemy>(start + engine::Vector2{0.5f, 2.0f});
  auto* second = Enemy<RecordingEnemy>(start + engine::Vector2{-1.0f, 3.0f});
  auto* far = Enemy<RecordingEnemy>(start + engine::Vector2{2.0f, 7.0f});
  for (auto* e : {nearest, second, far}) enemies->RegisterEnemy(e);
  std::vector<int32_t> multiAttacks;
  size_t lasers = 0;
  std::vector<BaseEnemyController*> targets;
  RunUntil([&] {
    if (dragoon->IsMultiAttackActive() && !dragoon->SkillExtraLasers().empty()) {
      const int32_t attack = dragoon->Statistics().attacks;
      // Many steps fall into one attack, so its number is noted once. The laser count and the
      // targets are overwritten on each sample and end up describing the last multi-attack seen.
      if (multiAttacks.empty() || multiAttacks.back() != attack) multiAttacks.push_back(attack);
      lasers = dragoon->SkillExtraLasers().size();
      targets.clear();
      for (const auto& laser : dragoon->SkillExtraLasers()) targets.push_back(laser.target.Get());
    }
    // Running on to the ninth attack lets the eighth finish and shows that the one after it opens
    // no extra lasers.
    return dragoon->Statistics().attacks >= 9;
  }, 3000);
  EXPECT_EQ(multiAttacks, (std::vector<int32_t>{4, 8}));
  EXPECT_EQ(lasers, 2u);
  EXPECT_EQ(targets, (std::vector<BaseEnemyController*>{nearest, second}));
  EXPECT_GT(second->HitsBy(EUnitType::Dragoon), 0);
  (void)far;
}

TEST_F(DragoonTest, EveryThirdMainHitFiresAVolleyThatPiercesItsAimToTheWallAndSparesTheMainTargetOffItsPath) {
  FakeSkinSkills skins;
  skins.scissor = {1.0f, 1.9f};  // the on-hit skills' counts, each truncated, add up: two lasers a volley
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  StartStageAndEnemies();
  DragoonController* dragoon = MakeDragoon(DragoonRow(3.0f, 0.2f, 1.0f));
  ASSERT_TRUE(dragoon->HasPenetratingLaserSkill());
  EXPECT_EQ(dragoon->PenetratingLaserCount(), 2);
  const engine::Vector2 start = dragoon->StartPoint();
  // The main target stands more than a laser's reach (width plus its collider) off both rays.
  auto* main = Enemy<RecordingEnemy>(start + engine::Vector2{0.0f, 1.5f});
  // After the main target, this enemy (about 2.1 from the start) and `second` (about 2.8) are the
  // nearest, so the two lasers aim at them. The main target lies about 1.06 off the first ray and
  // 0.95 off the second.
  auto* nearest = Enemy<RecordingEnemy>(start + engine::Vector2{1.5f, 1.5f});
  auto* second = Enemy<RecordingEnemy>(start + engine::Vector2{-1.8f, 2.2f});
  auto* behind = Enemy<RecordingEnemy>(start + engine::Vector2{3.0f, 3.0f});  // on the ray through `nearest`
  // About 2.05 to the side of the ray through `nearest`, and farther from the start than both
  // aims, so it is neither aimed at nor pierced.
  auto* aside = Enemy<RecordingEnemy>(start + engine::Vector2{3.2f, 0.3f});
  for (auto* e : {main, nearest, second, behind, aside}) enemies->RegisterEnemy(e);
  // A second shape of `behind` on the same ray: still one hit per laser.
  engine::PhysicsBodyDefinition extraBody;
  extraBody.position = behind->Position();
  // The body names `behind` as its owner, so a laser that touches both shapes can tell that they
  // are one enemy.
  extraBody.userData.owner = engine::Ref<engine::Object>(behind);
  engine::PhysicsBody extra = engine::PhysicsWorld::Default().CreateBody(extraBody);
  engine::PhysicsShapeDefinition extraShape;
  extraShape.categories = physics::PhysicsLayerMapping::Enemy;
  extraShape.isTrigger = true;
  // The circle is shifted by equal amounts in x and y, which keeps its centre on the diagonal ray
  // through `nearest` and `behind`.
  extra.CreateShape(extraShape, engine::CircleGeometry{{0.1f, 0.1f}, 0.3f});

  ASSERT_TRUE(RunUntil([&] { return dragoon->Statistics().ticks >= 2; }, 300));
  ASSERT_EQ(dragoon->CurrentTarget(), main);
  // Two main hits have only raised the counter; the volley comes with the third, which also sets
  // the counter back to 0.
  EXPECT_EQ(nearest->HitsBy(EUnitType::Dragoon), 0);
  EXPECT_EQ(dragoon->PenetratingLaserHitCounter(), 2);
  ASSERT_TRUE(RunUntil([&] { return dragoon->Statistics().ticks >= 3; }, 300));
  EXPECT_EQ(dragoon->PenetratingLaserHitCounter(), 0);
  EXPECT_EQ(nearest->HitsBy(EUnitType::Dragoon), 1);
  EXPECT_EQ(second->HitsBy(EUnitType::Dragoon), 1);
  EXPECT_EQ(behind->HitsBy(EUnitType::Dragoon), 1);
  EXPECT_EQ(aside->HitsBy(EUnitType::Dragoon), 0);
  EXPECT_EQ(main->HitsBy(EUnitType::Dragoon), 3);  // the main laser's hits only
  // Both shots run from the start point through their aims and end on the side walls (z 0).
  const std::vector<PenetratingLaserController*> shots = engine::Object::FindObjectsOfType<PenetratingLaserController>(false);
  ASSERT_EQ(shots.size(), 2u);
  std::vector<float> wallXs;
  for (PenetratingLaserController* shot : shots) {
    const engine::Vector3 from = shot->StartPointValue();
    const engine::Vector3 to = shot->EndPointValue();
    EXPECT_NEAR((from.xy() - start).magnitude(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(to.z, 0.0f);
    // One aim lies to the right of the start and the other to the left, so the side on which a
    // shot ends tells which enemy it was meant for.
    const engine::Vector2 aim = (to.x > 0.0f ? nearest : second)->Position() - start;
    const engine::Vector2 run = to.xy() - start;
    // A cross product of zero means that the shot runs parallel to its aim; together with the
    // greater length this places the enemy on the path, before the wall.
    EXPECT_NEAR(aim.x * run.y - aim.y * run.x, 0.0f, 1e-3f);  // along the aim
    EXPECT_GT(run.magnitude(), aim.magnitude());               // and beyond it
    wallXs.push_back(to.x);
  }
  // Sorted because the order in which the shots are found is not part of the rule; the left wall
  // then comes first.
  std::sort(wallXs.begin(), wallXs.end());
  EXPECT_NEAR(wallXs[0], -3.35f, 1e-3f);   // the left wall's inner face
  EXPECT_NEAR(wallXs[1], 3.4217f, 1e-3f);  // the right wall's inner face
  // Ticks 4 to 6 fill the counter a second time, so each enemy on a ray has taken one hit per
  // volley, two in all.
  ASSERT_TRUE(RunUntil([&] { return dragoon->Statistics().ticks >= 6; }, 300));
  EXPECT_EQ(nearest->HitsBy(EUnitType::Dragoon), 2);
  EXPECT_EQ(behind->HitsBy(EUnitType::Dragoon), 2);
  EXPECT_EQ(aside->HitsBy(EUnitType::Dragoon), 0);
  // This body was created by hand and belongs to no game object, so the test has to destroy it
  // itself.
  physics::LowLevelPhysicsHelper::SafeDestroy(extra);
}

TEST_F(DragoonTest, WithOnlyTheMainTargetAVolleyFansOutAroundItsDirection) {
  FakeSkinSkills skins;
  skins.scissor = {3.0f};
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  StartStageAndEnemies();
  DragoonController* dragoon = MakeDragoon(DragoonRow(3.0f, 0.2f, 1.0f));
  const engine::Vector2 start = dragoon->StartPoint();
  // About 4.12 from the start, so a ray turned by 15 degrees passes it at 4.12 x sin 15, roughly
  // 1.07, and the one turned by 30 at roughly 2.06.
  auto* main = Enemy<RecordingEnemy>(start + engine::Vector2{1.0f, 4.0f});
  enemies->RegisterEnemy(main);
  ASSERT_TRUE(RunUntil([&] { return dragoon->Statistics().ticks >= 3; }, 300));
  ASSERT_EQ(dragoon->CurrentTarget(), main);
  const float toMain = std::atan2(4.0f, 1.0f) * 180.0f / 3.14159265f;
  std::vector<float> turns;
  for (PenetratingLaserController* shot : engine::Object::FindObjectsOfType<PenetratingLaserController>(false)) {
    const engine::Vector2 run = shot->EndPointValue().xy() - start;
    // The main target lies at about 76 degrees, so even a turn of 30 ends near 106 and the
    // difference needs no wrapping at 180. Rounding takes out the small float error before the
    // exact comparison.
    turns.push_back(std::round(std::atan2(run.y, run.x) * 180.0f / 3.14159265f - toMain));
  }
  std::sort(turns.begin(), turns.end());
  EXPECT_EQ(turns, (std::vector<float>{-15.0f, 15.0f, 30.0f}));
  // The fanned shots pass the main target more than a reach away: only the main laser hits it.
  EXPECT_EQ(main->HitsBy(EUnitType::Dragoon), 3);
}

TEST_F(DragoonTest, FallbackTurnsFanOutAndALaserFadesBackToItsPoolOnce) {
  // The sides alternate, starting with the positive one, and the angle grows by a step after each
  // pair: k = 2 gives 30, k = 3 gives -30, k = 4 gives 45. A volley of three thus uses 15, -15 and
  // 30.
  for (const auto& [k, degrees] : std::vector<std::pair<int32_t, float>>{{0, 15.0f}, {1, -15.0f}, {2, 30.0f}, {3, -30.0f}, {4, 45.0f}}) {
    EXPECT_FLOAT_EQ(DragoonController::PenetratingFallbackAngle(k, 15.0f), degrees) << k;
  }
  auto config = engine::AssetDatabase::Default().Load<DragoonPenetratingLaserConfigSO>(
      DragoonPenetratingLaserConfigSO::ASSET_PATH);
  ASSERT_NE(config, nullptr);
  ASSERT_NE(config->LaserPrefab(), nullptr);
  auto pool = pools->GetPool<PenetratingLaserController>(config->LaserPrefab());
  ASSERT_NE(pool, nullptr);
  PenetratingLaserController* laser = pool->Spawn();
  ASSERT_NE(laser, nullptr);
  laser->Initialize({0.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, config, nullptr);
  EXPECT_TRUE(laser->gameObject()->activeSelf());
  EXPECT_EQ(laser->_line->positionCount(), 2);
  // The two waits bracket the laser's life: still lit at 0.2 s, gone by 0.35 s.
  RunFor(0.2f);
  EXPECT_FALSE(laser->IsReturning());
  RunFor(0.15f);
  EXPECT_TRUE(laser->IsReturning());
  EXPECT_FALSE(laser->gameObject()->activeSelf());
  // The line is emptied on return, so a reused laser cannot show its old path.
  EXPECT_EQ(laser->_line->positionCount(), 0);
  laser->ReturnSelfToPool();  // a second request is harmless
  // Getting the same object back proves that it really went into the pool, and the flag must be
  // clear again or its next return would be taken for a repeat.
  EXPECT_EQ(pool->Spawn(), laser);
  EXPECT_FALSE(laser->IsReturning());
}

TEST_F(DragoonBattle, TheDragoonAloneClearsTheFirstTwoWavesOfStage2001) {
  StartStageAndEnemies();
  auto* hero = PlaceAloneBySpawnCard<DragoonController>(212101);
  ASSERT_NE(hero, nullptr);
  const WaveOutcome outcome = PlayWaves(2001, 2);
  // The last enemy may fall while a laser is still running; the numbers are read once it has
  // ended, with 1200 steps of 1/30 s, or 40 s, as the limit.
  RunUntil([&] { return !hero->IsLightningActive(); }, 1200, 1.0f / 30.0f);
  const DragoonStatistics& s = hero->Statistics();
  std::printf("dragoon: attacks %d ticks %d kills %d of %d\n", s.attacks, s.ticks, outcome.kills, outcome.spawned);
  EXPECT_GE(s.attacks, 1);
  // This holds for the sum and not for each attack, since a cast that loses its target can end
  // without a tick.
  EXPECT_GE(s.ticks, s.attacks);
  // Without this check the comparison below would also pass when nothing had spawned, as 0 equals
  // 0.
  EXPECT_GT(outcome.spawned, 0);
  EXPECT_EQ(outcome.kills, outcome.spawned);
}

}  // namespace
}  // namespace game::enemytest
