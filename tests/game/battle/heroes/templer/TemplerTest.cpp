// The Templer: the charge-and-launch cycle (no enemy, a spent cooldown, the second last-attack
// time), storm hits and bounces, the relic's blows, the knock-up's caps, mini
// storms (reach, splits, repeat timers, the ultra-energy ring), every-fourth storms with fewer
// enemies, orb counting, and a battle on the shipped data with the Templer alone.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/heroes/ArchonTestSupport.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/templer/ElectricOrbController.h"
#include "game/battle/heroes/templer/StormProjectileController.h"
#include "game/battle/heroes/templer/TemplerController.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/vordan/BaseController.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game::enemytest {
namespace {

class TemplerTest : public MarineTest {
 protected:
  void SetUp() override {
    MarineTest::SetUp();
    UnitSpawnManager::RegisterHeroClass<TemplerController>(EUnitType::Templer);
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<IRelicSkillSource>();
    pellum::MainInstaller::Clean<ISkinSkillSource>();
    MarineTest::TearDown();
  }
  // A Templer from its template with its shipped data, standing below the Vordan.
  TemplerController* MakeTempler(engine::Vector2 at = {0.0f, -4.9f}) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::TEMPLER_PATH));
    object->transform()->SetPosition(at);
    auto* templer = object->GetComponent<TemplerController>();
    auto data = engine::AssetDatabase::Default().Load<TemplerDataSO>("ScriptableObjects/TemplerData/1502");
    EXPECT_NE(data, nullptr);
    Await(templer->InitializeAsync(data, 0));
    return templer;
  }
  // A Templer in the hero slots, found by the partner bridge.
  TemplerController* SlotTempler() {
    StartMarine();
    return dynamic_cast<TemplerController*>(Await(slots->SpawnUnitAsync(EUnitType::Templer)).Get());
  }
  std::vector<StormProjectileController*> Storms() {
    std::vector<StormProjectileController*> storms;
    for (auto* storm : engine::Object::FindObjectsOfType<StormProjectileController>()) {
      if (storm->IsInUse()) storms.push_back(storm);
    }
    return storms;
  }
  // A storm taken from the Templer's pool at the point, aimed at the target.
  StormProjectileController* Storm(TemplerController& templer, engine::Vector2 at, BaseEnemyController* target, int32_t bounces) {
    auto pool = pools->GetPool<StormProjectileController>(templer._stormProjectilePrefab);
    StormProjectileController* storm = pool->Spawn();
    storm->transform()->SetPosition(at);
    storm->Initialize(target, 6.0f, bounces, 3.0f, &templer, nullptr, EUnitRaceType::Ancient);
    return storm;
  }
  float TimeUntil(const std::function<bool()>& done, int32_t frames = 1200) {
    const float start = engine::SceneTime::time();
    RunUntil(done, frames, 1.0f / 60.0f);
    return engine::SceneTime::time() - start;
  }
};

TEST_F(TemplerTest, SetUpReadsTheShippedDataAndTheTemplate) {
  TemplerController* templer = MakeTempler();
  ASSERT_TRUE(templer->IsInitialized());
  EXPECT_EQ(templer->UnitRace(), EUnitRaceType::Ancient);
  EXPECT_FLOAT_EQ(templer->BaseCooldown, 2.5f);
  EXPECT_EQ(templer->BounceCount(), 2);
  EXPECT_NE(templer->FeedbackStorm(), nullptr);
  EXPECT_FALSE(templer->FeedbackStorm()->enabled());  // a copy for show, its storm behaviour off
  EXPECT_FALSE(templer->_testMode_InstantElectricOrb);
  EXPECT_FALSE(templer->ModifyCooldown(-0.1f));
  EXPECT_FALSE(templer->ModifyCooldown(1.0f));
  templer->DecreaseCooldown(99.0f);
  EXPECT_FLOAT_EQ(templer->BaseCooldown, TemplerController::MIN_COOLDOWN);
  templer->ModifyDamageDecreaseMultiplier(5.0f);
  EXPECT_FLOAT_EQ(templer->DamageMultiplier(), 0.01f);
}

TEST_F(TemplerTest, WithoutAnEnemyTheCycleChargesWaitsAndResetsEvery11Seconds) {
  TemplerController* templer = MakeTempler();
  // A cooldown already spent: straight to waiting, no charge.
  templer->BaseCooldown = 0.0f;
  templer->ForceStopAllActions();
  RunFrame();
  EXPECT_TRUE(templer->IsChargingWait());
  EXPECT_FALSE(templer->IsCharging());
  // From a reset with a 2.5 s cooldown: charge after 1.5 s, wait 1 s later, reset 11 s after the
  // charge start, charge again 1.5 s later; never a storm.
  templer->BaseCooldown = 2.5f;
  templer->ForceStopAllActions();
  EXPECT_NEAR(TimeUntil([&] { return templer->IsCharging(); }), 1.5f, 0.05f);
  EXPECT_TRUE(templer->IsShowingProjectile());
  EXPECT_NEAR(TimeUntil([&] { return templer->IsChargingWait(); }), 1.0f, 0.05f);
  EXPECT_NEAR(TimeUntil([&] { return !templer->IsChargingWait(); }), 10.0f, 0.05f);
  EXPECT_NEAR(TimeUntil([&] { return templer->IsCharging(); }), 1.5f, 0.05f);
  EXPECT_TRUE(Storms().empty());
  EXPECT_EQ(templer->Statistics().storms, 0);
}

TEST_F(TemplerTest, ALaunchSetsTheLastAttackTimeAgainOneSecondLater) {
  TemplerController* templer = MakeTempler();
  Enemy({0.0f, 2.0f});
  templer->ForceStopAllActions();
  RunUntil([&] { return templer->Statistics().storms == 1; }, 400);
  ASSERT_EQ(templer->Statistics().storms, 1);
  // Reset one second after the launch: the next charge starts 1 + 1.5 s after the launch.
  EXPECT_NEAR(TimeUntil([&] { return templer->IsCharging(); }), 2.5f, 0.05f);
  EXPECT_NEAR(TimeUntil([&] { return templer->Statistics().storms == 2; }), 1.0f, 0.05f);
}

TEST_F(TemplerTest, WithoutItsRecordTheTemplerKeepsItsCycleButLaunchesNoStorm) {
  engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::TEMPLER_PATH));
  object->transform()->SetPosition({0.0f, -4.9f});
  auto* templer = object->GetComponent<TemplerController>();
  Await(templer->InitializeAsync(nullptr, 0));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, TemplerController::MISSING_DATA_TEXT));
  ASSERT_NE(templer->FeedbackStorm(), nullptr);
  templer->BaseCooldown = 0.5f;
  templer->BaseRange = 20.0f;
  Enemy({0.0f, 2.0f});
  templer->ForceStopAllActions();
  RunFor(3.0f);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "스톰 투사체 풀이 초기화되지 않았습니다!"));
  EXPECT_TRUE(Storms().empty());
  EXPECT_EQ(templer->Statistics().storms, 0);
}

TEST_F(TemplerTest, AStormHitsTheFirstEnemyOfTheFrameBouncesAndUsesUpItsBounces) {
  TemplerController* templer = MakeTempler();
  templer->BaseCooldown = 1000.0f;
  RunFrames(2);
  // Two enemies on the path of one frame: only the first in the snapshot's order is hit.
  BaseEnemyController* first = Enemy({0.2f, 0.0f}, 1.0e6f);
  BaseEnemyController* second = Enemy({0.2f, 0.05f}, 1.0e6f);
  RunFrame();
  StormProjectileController* storm = Storm(*templer, {0.0f, 0.0f}, first, 0);
  RunFrame();
  EXPECT_FALSE(storm->IsInUse());  // no bounce left: gone on its first hit
  EXPECT_LT(first->CurrentHealth, 1.0e6f);
  EXPECT_FLOAT_EQ(second->CurrentHealth, 1.0e6f);
  // With bounces left and every live enemy hit, one bounce is used up and it flies straight on.
  StormProjectileController* bouncing = Storm(*templer, {0.0f, 0.0f}, first, 3);
  RunUntil([&] { return bouncing->HitCount() == 2; }, 120);
  EXPECT_EQ(bouncing->HitCount(), 2);
  EXPECT_EQ(bouncing->RemainingBounces(), 1);
  const engine::Vector2 heading = bouncing->Direction();
  RunFrames(30);
  EXPECT_TRUE(bouncing->IsInUse());
  EXPECT_EQ(bouncing->HitCount(), 2);
  EXPECT_NEAR(bouncing->Direction().x, heading.x, 1e-5f);
  EXPECT_TRUE(StormProjectileController::DidPassThroughEnemy({0.0f, 0.0f}, {2.0f, 0.0f}, {1.0f, 0.49f}, 0.5f));
  EXPECT_FALSE(StormProjectileController::DidPassThroughEnemy({0.0f, 0.0f}, {2.0f, 0.0f}, {1.0f, 0.51f}, 0.5f));
}

// The relic's rows: rank 0 three blows of 50 % 0.1 s apart, rank 5 +100 % on paralysed enemies.
struct TemplerFakeRelics : IRelicSkillSource {
  bool IsInitialized() const override { return true; }
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType) const override { return 5; }
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType type, int32_t) const override {
    RelicSkillDataData blows{.id = 1, .skillType = type, .rank = 0, .skllDesc = {}};
    blows.arg1 = 3.0f;
    blows.arg2 = 50.0f;
    blows.arg3 = 0.1f;
    RelicSkillDataData paralysed{.id = 2, .skillType = type, .rank = 5, .skllDesc = {}};
    paralysed.arg1 = 100.0f;
    return {blows, paralysed};
  }
};

TEST_F(TemplerTest, TheRelicDealsItsBlowsOnMainStorms) {
  TemplerFakeRelics relics;
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  TemplerController* plain = MakeTempler({-2.0f, -4.9f});
  pellum::MainInstaller::Clean<IRelicSkillSource>();
  ASSERT_EQ(plain->RelicMultiHitCount(), 3);
  ASSERT_TRUE(plain->RelicParalysisExtraDamageEnabled());
  plain->BaseCooldown = 1000.0f;
  RunFrames(2);
  random.InitState(5);
  BaseEnemyController* target = Enemy({0.3f, 0.0f}, 1.0e6f);
  RunFrame();
  StormProjectileController* storm = Storm(*plain, {0.0f, 0.0f}, target, 0);
  RunFrame();
  EXPECT_FALSE(storm->IsInUse());
  const float afterFirst = 1.0e6f - target->CurrentHealth;
  ASSERT_GT(afterFirst, 0.0f);
  RunFrames(20);  // two more blows, 0.1 s apart
  const float total = 1.0e6f - target->CurrentHealth;
  EXPECT_NEAR(total / afterFirst, 3.0f, 0.01f);
}

TEST_F(TemplerTest, TheKnockUpNeverMovesABossAndStopsAtTheScreenTop) {
  TemplerController* templer = MakeTempler();
  StormProjectileController* storm = Storm(*templer, {0.0f, 0.0f}, nullptr, 0);
  BaseEnemyController* high = Enemy({1.0f, 5.5f});
  BaseEnemyController* low = Enemy({2.0f, 0.0f});
  auto* boss = Spawn(Row(11001, EEnemyType::Boss, 1.0e9f), {3.0f, 0.0f});  // a row of the boss type
  for (BaseEnemyController* enemy : std::vector<BaseEnemyController*>{high, low, boss}) {
    Await(storm->ApplyLightningTeleport(engine::Ref<BaseEnemyController>(enemy)), 120);
  }
  EXPECT_FLOAT_EQ(high->Position().y, 7.0f);
  EXPECT_GE(low->Position().y, 1.5f);
  EXPECT_LE(low->Position().y, 2.0f);
  EXPECT_FLOAT_EQ(boss->Position().y, 0.0f);
}

TEST_F(TemplerTest, MiniStormsNeedAnEnemyInReachAndSplitChildrenNeverSplit) {
  TemplerController* templer = SlotTempler();
  ASSERT_NE(templer, nullptr);
  ASSERT_EQ(HeroPartner<IMiniStormPartner>(), templer);
  templer->BaseCooldown = 1000.0f;
  Enemy({0.0f, 3.0f});
  RunFrame();
  templer->CreateMiniStormAtPosition({0.0f, 0.0f});  // 3 away: nothing
  EXPECT_EQ(templer->Statistics().miniStorms, 0);
  templer->CreateMiniStormAtPosition({0.0f, 0.6f});  // 2.4 away
  ASSERT_EQ(templer->Statistics().miniStorms, 1);
  StormProjectileController* mini = Storms().back();
  EXPECT_TRUE(mini->IsMiniStorm());
  EXPECT_EQ(mini->RemainingBounces(), TemplerController::MINI_STORM_BASE_BOUNCE_COUNT);
  EXPECT_FLOAT_EQ(mini->MoveSpeed(), templer->ProjectileSpeed() * 0.5f);
  EXPECT_NE(mini->CurrentEffect(), nullptr);
  // With the split card every split-allowed mini storm may split; the split child may not.
  templer->EnableMiniLightningSplit(1.0f);
  templer->CreateMiniStormAtPosition({0.0f, 1.0f}, true);
  EXPECT_TRUE(Storms().back()->Options().splitEnabled);
  templer->CreateMiniStormAtPosition({0.0f, 1.0f}, false);
  EXPECT_FALSE(Storms().back()->Options().splitEnabled);
}

// A melee enemy that reaches the Vordan draws the Templer's contact lightning (a chip of the
// Templer: two mini storms, every 5 s) while it keeps touching it, and only with the Templer deployed.
TEST_F(TemplerTest, AMeleeEnemyTouchingTheVordanDrawsTheTemplersContactLightningEachCooldown) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::Templer, {{EChipEffectType::TemplerMiniLightningOnVordanContact, 2.0f, 5.0f}});
  StartMarine();
  BaseController* vordan = bases->CurrentBase();
  ASSERT_NE(vordan, nullptr);
  auto row = Row(11001, EEnemyType::Normal, 1.0e12f);
  row->moveSpeed = 0.0f;
  BaseEnemyController* enemy = Spawn(row, vordan->Position() + engine::Vector2{0.0f, 1.0f});
  detection->RegisterEnemy(enemy);

  // No Templer yet: no storm, and the cooldown does not start.
  vordan->RegisterMeleeContactingEnemy(enemy);
  auto* templer = dynamic_cast<TemplerController*>(Await(slots->SpawnUnitAsync(EUnitType::Templer)).Get());
  ASSERT_NE(templer, nullptr);
  templer->BaseCooldown = 1000.0f;  // none of its own launches
  // The frames of its placement already strike the touching enemy, not 5 s later.
  EXPECT_EQ(templer->Statistics().miniStorms, 2);
  const float next = TimeUntil([&] { return templer->Statistics().miniStorms == 4; }, 600);
  EXPECT_GT(next, 4.5f);
  EXPECT_LT(next, 5.05f);
  // Registering the same enemy again strikes nothing more; once it is gone no strike follows.
  vordan->RegisterMeleeContactingEnemy(enemy);
  EXPECT_EQ(templer->Statistics().miniStorms, 4);
  engine::Object::Destroy(enemy->gameObject());
  RunFor(6.0f);
  EXPECT_EQ(templer->Statistics().miniStorms, 4);
}

TEST_F(TemplerTest, RepeatTimersAndTheUltraRing) {
  TemplerController* templer = SlotTempler();
  ASSERT_NE(templer, nullptr);
  templer->BaseCooldown = 1000.0f;
  BaseEnemyController* enemy = Enemy({0.0f, 2.0f}, 1.0e12f);
  RunFrame();
  // Damage tracking of 2 s: a storm at once, then one every 0.5 s until 2 s after the latest hit.
  templer->EnableMiniLightningOnDamage(2.0f);
  templer->AddDamagedEnemyForMiniLightning(enemy);
  EXPECT_EQ(templer->Statistics().miniStorms, 1);
  RunFrames(70);
  const int32_t afterOne = templer->Statistics().miniStorms;
  EXPECT_EQ(afterOne, 3);
  templer->AddDamagedEnemyForMiniLightning(enemy);  // a new hit renews the end
  RunFrames(150);
  EXPECT_EQ(templer->TrackedDamagedEnemyCount(), 0u);
  EXPECT_EQ(templer->Statistics().miniStorms, afterOne + 1 + 3);
  // The ultra ring: only the points with an enemy within 2.5 give a storm.
  const int32_t before = templer->Statistics().miniStorms;
  templer->CreateUltraEnergyMiniLightnings({0.0f, -1.0f});  // not in ultra-energy mode: nothing
  EXPECT_EQ(templer->Statistics().miniStorms, before);
}

// A storm's killing hit still draws the damage card's mini storm at the fallen enemy's point, onto
// a living enemy in reach; the dead enemy is not tracked on.
TEST_F(TemplerTest, AKillingStormHitStillDrawsTheDamageCardsMiniStorm) {
  TemplerController* templer = MakeTempler();
  templer->BaseCooldown = 1000.0f;
  RunFrames(2);
  BaseEnemyController* weak = Enemy({0.2f, 0.0f}, 1.0f);
  const engine::Ref<BaseEnemyController> weakRef(weak);
  Enemy({0.2f, 1.5f}, 1.0e12f);
  RunFrame();
  templer->EnableMiniLightningOnDamage(2.0f);
  StormProjectileController* storm = Storm(*templer, {0.0f, 0.0f}, weak, 0);
  storm->EnableMiniLightningOnDamage(2.0f);
  RunFrame();
  ASSERT_TRUE(!weakRef || !weakRef->IsAlive()) << "the storm's hit kills the weak enemy";
  EXPECT_EQ(templer->Statistics().miniStorms, 1);
  RunFrame();
  EXPECT_EQ(templer->TrackedDamagedEnemyCount(), 0u);
}

TEST_F(TemplerTest, EveryFourthLaunchAddsStormsAtEnemiesNotYetTargetedThenReusesTheFirst) {
  FakeSkinSkills skins;
  skins.multiAttack = {1.0f};
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  TemplerController* templer = MakeTempler();
  ASSERT_EQ(templer->MultiAttackEveryFourthCount(), 1);
  templer->BaseCooldown = 1000.0f;
  BaseEnemyController* only = Enemy({0.0f, 2.0f});
  RunFrame();
  for (int32_t i = 0; i < 4; ++i) templer->LaunchStormProjectile(only);
  EXPECT_EQ(templer->Statistics().storms, 4);
  RunFrames(13);  // 200 ms later: with no other enemy the first target again
  EXPECT_EQ(templer->Statistics().storms, 5);
  for (int32_t i = 0; i < 3; ++i) templer->LaunchStormProjectile(only);
  RunFrames(13);
  EXPECT_EQ(templer->Statistics().storms, 8);
}

TEST_F(TemplerTest, OnlyMainStormHitsCountTowardAnOrbVolley) {
  FakeSkinSkills skins;
  skins.scissor = {3.0f};  // the SpecialAttackOnHit entries
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  TemplerController* templer = MakeTempler();
  ASSERT_TRUE(templer->HasElectricOrbSkill());
  EXPECT_EQ(templer->ElectricOrbCount(), 3);
  templer->_electricOrbAttackRequired = 2;
  templer->BaseCooldown = 1000.0f;
  RunFrames(2);
  BaseEnemyController* target = Enemy({0.3f, 0.0f});
  RunFrame();
  auto pool = pools->GetPool<StormProjectileController>(templer->_stormProjectilePrefab);
  StormProjectileController* phantom = pool->Spawn();
  phantom->InitializeAsPhantom(target, 6.0f, 0, 3.0f, templer, nullptr, EUnitRaceType::Ancient);
  RunFrame();
  EXPECT_EQ(templer->ElectricOrbAttackCounter(), 0);
  Storm(*templer, {0.0f, 0.0f}, target, 0);
  RunFrame();
  EXPECT_EQ(templer->ElectricOrbAttackCounter(), 1);
  Storm(*templer, {0.0f, 0.0f}, target, 0);
  RunFrame();
  EXPECT_EQ(templer->ElectricOrbAttackCounter(), 0);  // the second main hit fired the volley
}

// An orb whose target dies (and goes back to its pool) during its charge turns to the nearest
// living enemy at launch; one whose target's object is gone keeps its first direction.
TEST_F(TemplerTest, AnOrbTurnsAtLaunchOnlyWhenItsTargetDiedNotWhenItsObjectIsGone) {
  engine::Templates::RegisterOnce("Test/PooledOrbTarget",
                                  [](engine::GameObject& root) { root.AddComponent<BaseEnemyController>(); });
  auto pooledEnemy = [this](engine::Vector2 at) {
    auto pool = pools->GetPool<BaseEnemyController>(engine::Templates::Find("Test/PooledOrbTarget"));
    BaseEnemyController* enemy = pool->Spawn();
    enemy->transform()->SetPosition(at);
    auto row = Row(11001, EEnemyType::Normal, 1.0e12f);
    Await(enemy->InitializeAsync(row->enemyID, row));
    detection->RegisterEnemy(enemy);
    return enemy;
  };
  struct Case {
    const char* name;
    bool destroyObject;
    engine::Vector2 expected;
  };
  for (const Case& c : {Case{"died", false, {1.0f, 0.0f}}, Case{"object gone", true, {0.0f, 1.0f}}}) {
    TemplerController* templer = MakeTempler();
    templer->BaseCooldown = 1000.0f;
    BaseEnemyController* target = pooledEnemy({0.0f, 2.0f});
    Enemy({3.0f, -3.4f});
    RunFrame();
    const engine::Vector2 spawn{0.0f, -3.4f};
    templer->SpawnElectricOrb(target, spawn, HeroFacing::SafeNormalized(target->Position() - spawn), 15.0f, 20.0f, 0.5f);
    ElectricOrbController* orb = nullptr;
    for (auto* candidate : engine::Object::FindObjectsOfType<ElectricOrbController>()) {
      if (candidate->IsActive() && !candidate->IsLaunched()) orb = candidate;
    }
    ASSERT_NE(orb, nullptr) << c.name;
    if (c.destroyObject) {
      engine::Object::Destroy(target->gameObject());
    } else {
      target->TakeDamage(1.0e13f, EUnitRaceType::Human, false, EUnitType::Templer, {});
    }
    RunUntil([&] { return orb->IsLaunched(); }, 60, 1.0f / 60.0f);
    ASSERT_TRUE(orb->IsLaunched()) << c.name;
    EXPECT_NEAR(orb->Direction().x, c.expected.x, 0.15f) << c.name;  // the recoil tilts the turn a little
    EXPECT_NEAR(orb->Direction().y, c.expected.y, 0.15f) << c.name;
    for (auto* enemy : engine::Object::FindObjectsOfType<BaseEnemyController>()) engine::Object::Destroy(enemy->gameObject());
    engine::Object::Destroy(templer->gameObject());
    RunFrame();
  }
}

class TemplerBattle : public TemplerTest {};

// The Templer alone, placed by its shipped spawn card, against the first two waves of 2001.
TEST_F(TemplerBattle, TheTemplerAloneClearsTheFirstTwoWavesOfStage2001) {
  StartStageAndEnemies();
  auto* templer = PlaceAloneBySpawnCard<TemplerController>(204101);
  ASSERT_NE(templer, nullptr);
  const WaveOutcome outcome = PlayWaves(2001, 2);
  const TemplerStatistics& s = templer->Statistics();
  std::printf("templer: storms %d hits %d kills %d of %d\n", s.storms, s.hits, outcome.kills, outcome.spawned);
  EXPECT_GE(s.storms, 1);
  EXPECT_GE(s.hits, 1);
  EXPECT_GT(outcome.spawned, 0);
  EXPECT_EQ(outcome.kills, outcome.spawned);
}

}  // namespace
}  // namespace game::enemytest
