// The Ninja: chains with limits 0 and 3, reservations between chains, the priority order of extra
// targets, the blizzard combo with a stand-in DrFrost, clone distributions, a target that dies in
// the strike's delay, the kill bonus, the horde limits, shuriken throws and splits, the
// reflective shuriken's bounce rules, the chip clones and additional attacks; and a battle on the
// shipped data with the Ninja alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/Template.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/heroes/ArchonTestSupport.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/ninja/NinjaController.h"
#include "game/battle/heroes/ninja/ShurikenProjectile.h"
#include "game/battle/heroes/turret/TurretController.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/stage/StageManager.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game::enemytest {
namespace {

// A DrFrost that reports the enemies it was told stand in its blizzards.
class FakeDrFrost : public HeroDataController<DrFrostDataSO>, public IBlizzardPartner {
 public:
  EUnitType UnitType() const override { return EUnitType::DrFrost; }
  EAttackType AttackType() const override { return EAttackType::Area; }
  bool CanDetectStealth() const override { return false; }
  void CreateMiniBlizzardAtPosition(engine::Vector2) override {}
  bool IsEnemyInBlizzardArea(const BaseEnemyController* enemy) override { return inside.count(enemy) > 0; }
  std::set<const BaseEnemyController*> inside;
};

class NinjaFakeHorde : public IHordeDungeonService {
 public:
  bool IsBuffSystemInitialized() const override { return true; }
  bool IsBuffActive(int32_t buffId) const override { return active.count(buffId) > 0; }
  int32_t GetBuffValueByEffectType(int32_t effectType) const override { return effectType == 10 ? basicDamage : 0; }
  bool IsBuffEffectActive(int32_t effectType) const override { return effectType == 10 && basicDamageActive; }
  void OnUnitAttack(EUnitType) override {}
  void OnCriticalHit(EUnitType) override {}
  std::set<int32_t> active;
  int32_t basicDamage = 0;
  bool basicDamageActive = false;
};

class NinjaTest : public MarineTest {
 protected:
  void SetUp() override {
    MarineTest::SetUp();
    UnitSpawnManager::RegisterHeroClass<NinjaController>(EUnitType::Ninja);
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<ISkinSkillSource>();
    UnitSpawnManager::RegisterHeroClass<TurretController>(EUnitType::Turret);
    MarineTest::TearDown();
  }
  static std::shared_ptr<NinjaDataSO> Row(int32_t maxAttackCount) {
    auto data = std::make_shared<NinjaDataSO>();
    data->unitRaceType = EUnitRaceType::Human;
    data->damage = 10.0f;
    data->cooldown = 1000.0f;
    data->range = 7.0f;
    data->maxAttackCount = maxAttackCount;
    return data;
  }
  NinjaController* MakeNinja(int32_t maxAttackCount = 0) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::NINJA_PATH));
    object->transform()->SetPosition({0.0f, -4.9f});
    auto* ninja = object->GetComponent<NinjaController>();
    Await(ninja->InitializeAsync(Row(maxAttackCount), 0));
    ninja->BaseCooldown = 1.0e9f;  // the tests start the sequences themselves
    return ninja;
  }
  RecordingEnemy* Foe(engine::Vector2 at, float health = 1.0e6f, EEnemyType type = EEnemyType::Normal) {
    auto* enemy = Spawn<RecordingEnemy>(game::enemytest::Row(type == EEnemyType::Normal ? 11001 : 11002, type, health), at);
    detection->RegisterEnemy(enemy);
    return enemy;
  }
  // Runs one sequence on the target to its end.
  void Sequence(NinjaController& ninja, BaseEnemyController* target) {
    auto task = ninja.PerformAttackSequence(engine::Ref<BaseEnemyController>(target));
    RunUntil([&] { return task.IsCompleted(); }, 600);
  }
  std::vector<ShurikenProjectile*> Shurikens() {
    std::vector<ShurikenProjectile*> found;
    for (ShurikenProjectile* s : engine::Object::FindObjectsOfType<ShurikenProjectile>(true)) {
      if (s->IsInUse()) found.push_back(s);
    }
    return found;
  }
};

TEST_F(NinjaTest, AChainStrikesItsTargetOnceWithLimit0AndThreeMoreTargetsWithLimit3) {
  NinjaController* ninja = MakeNinja(0);
  EXPECT_EQ(ninja->UnitRace(), EUnitRaceType::Human);
  RecordingEnemy* main = Foe({0.0f, -1.0f});
  Foe({1.0f, -3.0f});
  Sequence(*ninja, main);
  EXPECT_EQ(ninja->Statistics().strikes, 1);
  EXPECT_EQ(main->HitsBy(EUnitType::Ninja), 1);

  NinjaController* chained = MakeNinja(3);
  const float start = engine::SceneTime::time();
  Sequence(*chained, main);
  EXPECT_EQ(chained->Statistics().strikes, 4);
  // The first strike lands 100 ms after the start animation; each next one 300 ms later.
  std::vector<float> times;
  for (auto* enemy : engine::Object::FindObjectsOfType<RecordingEnemy>(false)) {
    for (const RecordingEnemy::Hit& hit : enemy->hits) {
      if (hit.time > start) times.push_back(hit.time - start);
    }
  }
  std::sort(times.begin(), times.end());
  ASSERT_EQ(times.size(), 4u);
  EXPECT_NEAR(times[0], 1.1f, 0.03f);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.3f, 0.03f);
}

TEST_F(NinjaTest, ReservedTargetsAreNeverSharedAndPriorityPutsNormalEnemiesFirst) {
  NinjaController* ninja = MakeNinja(3);
  RecordingEnemy* elite = Foe({0.0f, -4.0f}, 1.0e6f, EEnemyType::Elite);
  RecordingEnemy* nearNormal = Foe({0.0f, -3.0f});
  RecordingEnemy* farNormal = Foe({0.0f, -1.0f});
  NinjaController::EngagedSet engaged;
  NinjaController::EngagedLock lock;
  bool reserved = false;
  EXPECT_EQ(ninja->AcquireNextExtraAttackTarget(engaged, lock, reserved), nearNormal);
  EXPECT_TRUE(reserved);
  EXPECT_EQ(ninja->AcquireNextExtraAttackTarget(engaged, lock, reserved), farNormal);  // the nearer one is taken
  EXPECT_EQ(ninja->AcquireNextExtraAttackTarget(engaged, lock, reserved), elite);      // bosses and elites last
  EXPECT_EQ(ninja->AcquireNextExtraAttackTarget(engaged, lock, reserved), nullptr);
  EXPECT_FALSE(reserved);
  EXPECT_FALSE(NinjaController::TryReserveTarget(elite, engaged, lock));
  NinjaController::ReleaseTarget(nearNormal, engaged, lock);
  EXPECT_EQ(ninja->AcquireNextExtraAttackTarget(engaged, lock, reserved), nearNormal);  // free again after its strike
  // Without the priority setting the nearest of all comes first.
  engine::Prefs::Default().SetInt(UnitController::PRIORITY_TARGET_KEY, 0);
  NinjaController::EngagedSet fresh;
  EXPECT_EQ(ninja->AcquireNextExtraAttackTarget(fresh, lock, reserved), elite);
  engine::Prefs::Default().SetInt(UnitController::PRIORITY_TARGET_KEY, 1);

  // Two chains of one sequence never strike the same extra target at the same time.
  ninja->IncreaseCardShadowCloneCount(1);
  auto sequence = ninja->PerformAttackSequence(engine::Ref<BaseEnemyController>(farNormal));
  RunUntil([&] { return sequence.IsCompleted(); }, 600);
  EXPECT_EQ(ninja->Statistics().chains, 2);
  EXPECT_EQ(ninja->Statistics().strikes, 8);
  for (RecordingEnemy* enemy : {elite, nearNormal, farNormal}) {
    for (size_t i = 1; i < enemy->hits.size(); ++i) EXPECT_GT(enemy->hits[i].time - enemy->hits[i - 1].time, 0.01f);
  }
}

TEST_F(NinjaTest, ABlizzardAroundTheMainTargetDoublesTheLimitOfEveryChain) {
  UnitSpawnManager::RegisterHeroClass<FakeDrFrost>(EUnitType::Turret);
  StartMarine();
  auto* frost = dynamic_cast<FakeDrFrost*>(Await(slots->SpawnUnitAsync(EUnitType::Turret)).Get());
  ASSERT_NE(frost, nullptr);
  NinjaController* ninja = MakeNinja(1);
  RecordingEnemy* main = Foe({0.0f, -1.0f});
  Foe({1.0f, -2.0f});
  Sequence(*ninja, main);
  EXPECT_EQ(ninja->Statistics().strikes, 2);
  frost->inside.insert(main);
  Sequence(*ninja, main);
  EXPECT_EQ(ninja->Statistics().strikes, 2 + 3);
  EXPECT_FALSE(ninja->IsBlizzardComboActive());  // cleared when the sequence ends
}

TEST_F(NinjaTest, ClonesGoOverTheDetectedEnemiesInTurnOrOnTheMainTarget) {
  NinjaController* ninja = MakeNinja();
  RecordingEnemy* main = Foe({0.0f, -1.0f}, 1.0e6f, EEnemyType::Elite);
  std::vector<BaseEnemyController*> alone = ninja->CloneTargets(2, main);
  RecordingEnemy* a = Foe({1.0f, -1.0f});
  RecordingEnemy* b = Foe({2.0f, -1.0f});
  const std::vector<BaseEnemyController*> five = ninja->CloneTargets(5, main);
  // Normal enemies first, then the elite: A, B, main(elite), A, B.
  ASSERT_EQ(five.size(), 5u);
  EXPECT_EQ(five[0], a);
  EXPECT_EQ(five[1], b);
  EXPECT_EQ(five[2], main);
  EXPECT_EQ(five[3], a);
  EXPECT_EQ(five[4], b);
  main->TakeDamage(1.0e9f, EUnitRaceType::Human, false, EUnitType::Marine, {});
  const std::vector<BaseEnemyController*> abab = ninja->CloneTargets(5, main);
  EXPECT_EQ(abab, (std::vector<BaseEnemyController*>{a, b, a, b, a}));
  EXPECT_EQ(alone, (std::vector<BaseEnemyController*>{main, main}));  // no other enemy then
}

TEST_F(NinjaTest, ATargetThatDiesDuringTheDelayTakesNoStrikeAndKillsRaiseTheBonusTo250) {
  NinjaController* ninja = MakeNinja();
  RecordingEnemy* foe = Foe({0.0f, -1.0f});
  engine::Ref<RecordingEnemy> dying(foe);  // freed after its death
  auto strike = ninja->PerformSingleAttack(engine::Ref<BaseEnemyController>(foe));
  RunFrames(3);
  foe->TakeDamage(1.0e9f, EUnitRaceType::Human, false, EUnitType::Marine, {});
  RunUntil([&] { return strike.IsCompleted(); }, 30);
  EXPECT_FALSE(Await(strike));
  EXPECT_TRUE(!dying || dying->HitsBy(EUnitType::Ninja) == 0);

  NinjaController* killer = MakeNinja(3);
  killer->damageOnKillMax = 250.0f;
  std::vector<RecordingEnemy*> weak;
  for (int32_t i = 0; i < 4; ++i) weak.push_back(Foe({0.5f * static_cast<float>(i), -2.0f}, 1.0f));
  auto sequence = killer->PerformAttackSequence(engine::Ref<BaseEnemyController>(weak[0]));
  std::vector<float> bonuses;
  RunUntil([&] {
    if (bonuses.empty() || bonuses.back() != killer->CurrentDamageOnKillBonus()) bonuses.push_back(killer->CurrentDamageOnKillBonus());
    return sequence.IsCompleted();
  }, 600);
  EXPECT_EQ(bonuses, (std::vector<float>{0.0f, 100.0f, 200.0f, 250.0f}));
  RecordingEnemy* fresh = Foe({0.0f, -1.5f});  // the four weak ones are dead and freed
  auto next = killer->PerformAttackSequence(engine::Ref<BaseEnemyController>(fresh));
  EXPECT_FLOAT_EQ(killer->CurrentDamageOnKillBonus(), 0.0f);  // each sequence starts at 0
  RunUntil([&] { return next.IsCompleted(); }, 600);
}

// The upgrade row's limit replaces the data's when it reads as a whole number; the row's reader
// answers "0" for a parameter it lacks.
TEST_F(NinjaTest, TheUpgradeRowsWholeNumberReplacesTheDataLimit) {
  std::shared_ptr<BaseUpgradeDataSO> row = StartUpgradeRow(EUnitType::Ninja);
  ASSERT_NE(row, nullptr);
  const std::string shipped = row->parametersJson;
  struct Case {
    const char* parameters;
    int32_t limit;
  };
  for (const Case& c : {Case{shipped.c_str(), 2}, Case{R"({"parameters":[{"name":"damage","value":"0.1"}]})", 0},
                        Case{R"({"parameters":[{"name":"maxAttackCount","value":"3.0"}]})", 5},
                        Case{R"({"parameters":[{"name":"maxAttackCount","value":" 4 "}]})", 4}}) {
    const std::string parameters = c.parameters;
    row->parametersJson = parameters;
    EXPECT_EQ(MakeNinja(5)->MaxAttackCount(), c.limit) << parameters;
  }
  row->parametersJson = shipped;
}

TEST_F(NinjaTest, HordeBuffsCutTheLimitTwiceButNeverBelowOne) {
  struct Case {
    int32_t limit;
    bool limitBuff;
    int32_t basicDamage;
    bool basicDamageActive;
    int32_t expected;
  };
  // An active basic-damage buff cuts the limit even at value 0; a value without an active buff does not.
  for (const Case& c : {Case{3, true, 5, true, 1}, Case{5, true, 0, false, 3}, Case{5, false, 5, true, 3},
                        Case{4, true, 5, true, 1}, Case{5, false, 0, true, 3}, Case{5, false, 5, false, 5}}) {
    NinjaController* ninja = MakeNinja(c.limit);
    NinjaFakeHorde horde;
    if (c.limitBuff) horde.active.insert(100009);
    horde.basicDamage = c.basicDamage;
    horde.basicDamageActive = c.basicDamageActive;
    ninja->ApplyHordeDungeonBuffsToMaxAttackCount(horde);
    EXPECT_EQ(ninja->MaxAttackCount(), c.expected) << c.limit;
  }
}

// In a horde stage with the limit buff on, the set-up cuts the limit only where the upgrade manager
// stands; without it the data's limit is kept as it is.
TEST_F(NinjaTest, WithoutTheUpgradeManagerTheSetUpKeepsTheDataLimitUncut) {
  NinjaFakeHorde horde;
  horde.active.insert(100009);
  pellum::MainInstaller::Bind<IHordeDungeonService>(&horde);
  auto scenes = AddService<SceneManager>();
  scenes->CurrentGameMode = GameModeType::Horde;
  auto* stages = AddManager<StageManager>("StageManager");
  stages->CurrentStageData = std::make_shared<StageDataSO>();
  stages->CurrentStageData->stageID = 4001;
  ASSERT_TRUE(UnitController::IsHordeDungeonStage());
  EXPECT_EQ(MakeNinja(5)->MaxAttackCount(), 5);
  pellum::MainInstaller::Clean<IHordeDungeonService>();
}

TEST_F(NinjaTest, TheThrowCardThrowsTwoOrFourShurikensAndTheSplitBonusRaisesTheirChance) {
  NinjaController* ninja = MakeNinja();
  ninja->SetShurikenThrowChance(1.0f);
  ninja->SetShurikenSplitChance(0.3f);
  ninja->ThrowShurikensAfterAttack({0.0f, -1.0f});
  const size_t thrown = Shurikens().size();
  EXPECT_TRUE(thrown == 2u || thrown == 4u);
  for (ShurikenProjectile* s : Shurikens()) {
    EXPECT_EQ(s->Type(), EShurikenType::Normal);
    EXPECT_FLOAT_EQ(s->SplitChance(), 0.3f);
    EXPECT_GE(s->Direction().y, 0.0f);
    s->DestroyShuriken();
  }
  ninja->allShurikenSplitBonus = 100.0f;  // four every time, and every normal shuriken splits in four
  ninja->ThrowShurikensAfterAttack({0.0f, -1.0f});
  ASSERT_EQ(Shurikens().size(), 4u);
  for (ShurikenProjectile* s : Shurikens()) EXPECT_FLOAT_EQ(s->SplitChance(), 1.0f);
  // A zero direction flies straight up; the ultra ring is twelve small penetrating shurikens.
  EXPECT_EQ(ShurikenLaunchDirection({}), (engine::Vector2{0.0f, 1.0f}));
  for (ShurikenProjectile* s : Shurikens()) s->DestroyShuriken();
  ninja->CreateCircularShurikens({0.0f, 0.0f});
  ASSERT_EQ(Shurikens().size(), 12u);
  for (ShurikenProjectile* s : Shurikens()) {
    EXPECT_EQ(s->Type(), EShurikenType::Small);
    EXPECT_TRUE(s->ShouldPenetrate());
  }
}

// A shuriken's lifetime is a wait of whole milliseconds from its launch: 12.5 ms end after 12 ms,
// and a shuriken ended early and thrown again lives its new lifetime only.
TEST_F(NinjaTest, AShurikensLifetimeIsAWaitOfWholeMillisecondsFromItsLaunch) {
  NinjaController* ninja = MakeNinja();
  ninja->CreateCircularShurikens({0.0f, 0.0f});
  std::vector<ShurikenProjectile*> ring = Shurikens();
  ASSERT_EQ(ring.size(), 12u);
  RunFrames(3, 0.001f);
  for (ShurikenProjectile* s : ring) {
    s->DestroyShuriken();
    s->_lifeTime = 0.0125f;
  }
  ninja->CreateCircularShurikens({0.0f, 0.0f});
  ASSERT_EQ(Shurikens().size(), 12u);
  RunFrames(11, 0.001f);
  EXPECT_EQ(Shurikens().size(), 12u);
  RunFrames(1, 0.001f);
  EXPECT_TRUE(Shurikens().empty());
}

// The shuriken template is loaded through the resources at set-up; a missing one is reported and
// leaves the Ninja without throws.
// Left of the centre the Ninja turns its flip target; without one it mirrors no sprite, though it
// still counts as flipped.
TEST_F(NinjaTest, LeftOfTheCentreOnlyTheFlipTargetTurns) {
  for (const bool withTarget : {true, false}) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::NINJA_PATH));
    object->transform()->SetPosition({-1.5f, -4.9f});
    auto* ninja = object->GetComponent<NinjaController>();
    engine::GameObject* look = object->transform()->Find("FlipTarget")->gameObject();
    if (!withTarget) ninja->SetFlipTargetObject(nullptr);
    Await(ninja->InitializeAsync(Row(0), 0));
    RunFrames(1);
    EXPECT_TRUE(ninja->IsFlipSprite()) << withTarget;
    EXPECT_FLOAT_EQ(look->transform()->localScale().x, withTarget ? -1.0f : 1.0f) << withTarget;
    for (engine::SpriteRenderer* sprite : object->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      EXPECT_FALSE(sprite->flipX()) << withTarget;
    }
  }
}

TEST_F(NinjaTest, AMissingShurikenTemplateIsReportedAndNoShurikenIsThrown) {
  engine::Templates::Unregister(BattleTemplates::NINJA_SHURIKEN_PATH);
  NinjaController* ninja = MakeNinja();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "수리검 프리팹 로드 실패: "));
  ninja->SetShurikenThrowChance(1.0f);
  ninja->ThrowShurikensAfterAttack({0.0f, -1.0f});
  EXPECT_TRUE(Shurikens().empty());
}

TEST_F(NinjaTest, AReflectiveShurikenBouncesOffOtherWallsAndTheVordanOnlyAfterAReflectingWall) {
  using O = ReflectiveShurikenProjectile::EObstacle;
  struct Case {
    O obstacle;
    bool hasHitWall;
    bool insideBase;
    bool bounces;
  };
  for (const Case& c : {Case{O::ReflectingWall, false, false, true}, Case{O::Wall, false, false, false},
                        Case{O::Wall, true, false, true}, Case{O::Wall, true, true, false}, Case{O::Vordan, false, false, false},
                        Case{O::Vordan, true, true, true}, Case{O::Other, true, false, false}}) {
    EXPECT_EQ(ReflectiveShurikenProjectile::MayBounce(c.obstacle, c.hasHitWall, c.insideBase), c.bounces)
        << static_cast<int>(c.obstacle) << c.hasHitWall << c.insideBase;
  }
  // The skin skill: every 15 distinct enemies struck launch one (the excess kept).
  FakeSkinSkills skins;
  skins.scissor = {3.0f};
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  NinjaController* ninja = MakeNinja();
  ASSERT_TRUE(ninja->HasReflectiveShurikenSkill());
  std::vector<RecordingEnemy*> foes;
  for (int32_t i = 0; i < 31; ++i) foes.push_back(Foe({-3.0f + 0.2f * static_cast<float>(i), 2.0f}));
  for (RecordingEnemy* foe : foes) ninja->OnMainAttackHit(*foe);
  ninja->OnMainAttackHit(*foes.front());  // the same enemy again counts once
  EXPECT_EQ(ninja->Statistics().reflectiveShurikens, 2);
  EXPECT_EQ(ninja->ReflectiveShurikenHitCounter(), 1);
  bool flying = false;
  for (auto* s : engine::Object::FindObjectsOfType<ReflectiveShurikenProjectile>(true)) {
    if (s->IsInUse()) {
      flying = true;
      EXPECT_EQ(s->MaxReflections(), 3);
    }
  }
  EXPECT_TRUE(flying);
  RunFor(1.0f);
}

// A shuriken taken from its pool again starts its flight with an empty trail, not with a streak
// from where its last flight ended.
TEST_F(NinjaTest, AReflectiveShurikenTakenFromThePoolAgainStartsWithAnEmptyTrail) {
  FakeSkinSkills skins;
  skins.scissor = {3.0f};
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  NinjaController* ninja = MakeNinja();
  auto flying = [] {
    std::vector<ReflectiveShurikenProjectile*> found;
    for (auto* s : engine::Object::FindObjectsOfType<ReflectiveShurikenProjectile>(true)) {
      if (s->IsInUse()) found.push_back(s);
    }
    return found;
  };
  ninja->LaunchReflectiveShuriken({0.0f, -2.0f});
  ASSERT_EQ(flying().size(), 1u);
  ReflectiveShurikenProjectile* first = flying().front();
  const auto trails = first->gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true);
  ASSERT_FALSE(trails.empty());
  RunFor(0.3f);
  ASSERT_GT(trails.front()->positionCount(), 1);
  first->DestroyProjectile();
  ninja->LaunchReflectiveShuriken({2.0f, -2.0f});
  ASSERT_EQ(flying().size(), 1u);
  ASSERT_EQ(flying().front(), first);
  EXPECT_EQ(trails.front()->positionCount(), 0);
}

// A reflective-shuriken template without its projectile part is reported when loaded, and nothing flies.
TEST_F(NinjaTest, AReflectiveShurikenTemplateWithoutItsProjectilePartIsReported) {
  const auto shipped = engine::Templates::Find(BattleTemplates::NINJA_REFLECTIVE_SHURIKEN_PATH);
  ASSERT_NE(shipped, nullptr);
  engine::Templates::Register(BattleTemplates::NINJA_REFLECTIVE_SHURIKEN_PATH, [](engine::GameObject&) {});
  NinjaController* ninja = MakeNinja();
  ninja->LaunchReflectiveShuriken({0.0f, -2.0f});
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[NinjaController] 반사 표창 프리팹에 ReflectiveShurikenProjectile 컴포넌트가 없습니다."));
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "풀 아이템 생성 실패"));
  engine::Templates::Register(BattleTemplates::NINJA_REFLECTIVE_SHURIKEN_PATH, shipped->builder());
  ninja->LaunchReflectiveShuriken({0.0f, -2.0f});  // the template is looked up again, not kept broken
  int32_t flying = 0;
  for (auto* s : engine::Object::FindObjectsOfType<ReflectiveShurikenProjectile>(true)) flying += s->IsInUse() ? 1 : 0;
  EXPECT_EQ(flying, 1);
}

TEST_F(NinjaTest, ChipClonesAreClampedAndChipAttacksAreSkippedWhileASequenceRuns) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::Ninja, {{EChipEffectType::NinjaShadowClone, 30.0f, 1.0f},
                                               {EChipEffectType::NinjaShadowClone, 80.0f, 2.0f},
                                               {EChipEffectType::AdditionalAttackOnAttack, 100.0f, 3.0f}});
  NinjaController* ninja = MakeNinja();
  EXPECT_FLOAT_EQ(ninja->CardState().chipShadowCloneChance, 100.0f);
  EXPECT_EQ(ninja->CardState().chipShadowCloneCount, 3);
  RecordingEnemy* main = Foe({0.0f, -1.0f});
  Sequence(*ninja, main);
  EXPECT_EQ(ninja->Statistics().chains, 1 + 3);
  // 250 ms after the sequence one more starts; the next two find it running and are skipped.
  RunFor(0.3f);
  EXPECT_TRUE(ninja->IsAttacking());
  EXPECT_EQ(ninja->Statistics().chipAttacks, 1);
  EXPECT_EQ(ninja->Statistics().sequences, 2);
  // That sequence rolls again at its end, as every sequence does: one more attack a roll.
  RunUntil([&] { return ninja->Statistics().sequences == 3; }, 600);
  EXPECT_EQ(ninja->Statistics().chipAttacks, 2);
  EXPECT_EQ(ninja->Statistics().sequences, 3);
}

class NinjaBattle : public NinjaTest {};

// The Ninja alone, placed by its shipped spawn card, against the first two waves of 2001.
TEST_F(NinjaBattle, TheNinjaAloneClearsTheFirstTwoWavesOfStage2001) {
  StartStageAndEnemies();
  auto* ninja = PlaceAloneBySpawnCard<NinjaController>(208101);
  ASSERT_NE(ninja, nullptr);
  const WaveOutcome outcome = PlayWaves(2001, 2);
  RunUntil([&] { return !ninja->IsAttacking(); }, 600, 1.0f / 30.0f);
  const NinjaStatistics& s = ninja->Statistics();
  std::printf("ninja: sequences %d strikes %d kills %d of %d\n", s.sequences, s.strikes, outcome.kills, outcome.spawned);
  EXPECT_GE(s.sequences, 1);
  EXPECT_GE(s.strikes, s.sequences);
  EXPECT_GT(outcome.spawned, 0);
  EXPECT_EQ(outcome.kills, outcome.spawned);
}

}  // namespace
}  // namespace game::enemytest
