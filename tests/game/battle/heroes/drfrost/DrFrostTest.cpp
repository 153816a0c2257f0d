// DrFrost: the attack cycle (the first attack at once, none while a blizzard runs, a full
// cooldown after the drone's report), the drones of card 414 and the burst, the attack that can
// send no drone, the card rows, the Ninja's question, the blizzard's ticks, slow, disrupt
// explosions, knockback limits, the gone hero, relic growth and the end explosion, the relic freeze
// explosion of one spawn only, the fan polygon and angles, the worn skin's drone animation, and a
// battle on the shipped data.

#include <gtest/gtest.h>

#include "game/battle/damage/EffectInstance.h"
#include "game/battle/heroes/ShippedUnitSkinLooks.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/heroes/ArchonTestSupport.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/heroes/drfrost/BlizzardController.h"
#include "game/battle/heroes/drfrost/BlizzardDroneController.h"
#include "game/battle/heroes/drfrost/DisruptExplosionController.h"
#include "game/battle/heroes/drfrost/DrFrostController.h"
#include "game/battle/heroes/drfrost/FanBlizzardController.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"
#include "game/battle/heroes/turret/TurretController.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/data/units/HeroUnitDataSO.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game::enemytest {
namespace {

// A skin source with the burst skill of the given count.
struct FrostFakeSkins : ISkinSkillSource {
  float multiAttack = 0.0f;
  std::vector<float> GetEquippedSkillValues(EUnitType, ESkinSkillCategoryType category) const override {
    if (category == ESkinSkillCategoryType::MultiAttackEveryFourth && multiAttack > 0.0f) return {multiAttack};
    return {};
  }
  std::optional<float> ScissorLaserDamageMultiplier() const override { return std::nullopt; }
};

// A worn skin that gives the drone its own animation controller, with a longer attack clip.
struct FrostFakeSkinLooks : IUnitSkinResourceSource {
  std::shared_ptr<const engine::AnimatorController> droneController;
  std::shared_ptr<const engine::GameObjectTemplate> GetSubObjectTemplate(EUnitType, const std::string&) const override {
    return nullptr;
  }
  std::shared_ptr<const engine::AnimatorController> GetSubObjectAnimator(EUnitType unitType,
                                                                         const std::string& subObject) const override {
    return unitType == EUnitType::DrFrost && subObject == "BlizzardDrone" ? droneController : nullptr;
  }
  std::optional<EEffectType> GetHitEffect(EUnitType) const override { return std::nullopt; }
};

// A relic of rank 10: growth every 2 s by 10 %, a freeze of 1 s and a freeze explosion of 100 %.
struct FrostFakeRelics : IRelicSkillSource {
  bool IsInitialized() const override { return true; }
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType) const override { return 10; }
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType type, int32_t) const override {
    RelicSkillDataData growth{.id = 1, .skillType = type, .rank = 0, .skllDesc = {}};
    growth.arg1 = 2.0f;
    growth.arg2 = 10.0f;
    RelicSkillDataData freeze{.id = 2, .skillType = type, .rank = 5, .skllDesc = {}};
    freeze.arg1 = 1.0f;
    RelicSkillDataData explosion{.id = 3, .skillType = type, .rank = 10, .skllDesc = {}};
    explosion.arg1 = 100.0f;
    return {growth, freeze, explosion};
  }
};

class DrFrostTest : public MarineTest {
 protected:
  void SetUp() override {
    MarineTest::SetUp();
    UnitSpawnManager::RegisterHeroClass<DrFrostController>(EUnitType::DrFrost);
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<IRelicSkillSource>();
    pellum::MainInstaller::Clean<ISkinSkillSource>();
    pellum::MainInstaller::Clean<IUnitSkinResourceSource>();
    MarineTest::TearDown();
  }
  static std::shared_ptr<DrFrostDataSO> FrostRow(float duration = 3.0f, float interval = 1.0f, float cooldown = 2.0f) {
    auto data = std::make_shared<DrFrostDataSO>();
    data->unitRaceType = EUnitRaceType::Nature;
    data->splashDamage = 10.0f;
    data->critPercentage = 0.0f;
    data->duration = duration;
    data->width = 2.0f;
    data->damageInterval = interval;
    data->cooldown = cooldown;
    data->range = 9.0f;
    return data;
  }
  DrFrostController* MakeFrost(std::shared_ptr<DrFrostDataSO> data = FrostRow()) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::DRFROST_PATH));
    object->transform()->SetPosition({0.0f, -4.9f});
    auto* frost = object->GetComponent<DrFrostController>();
    Await(frost->InitializeAsync(std::move(data), 0));
    return frost;
  }
  // A hero that never attacks (not initialised): the owner of blizzards made by the test.
  DrFrostController* IdleFrost() {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::DRFROST_PATH));
    object->transform()->SetPosition({0.0f, -4.9f});
    return object->GetComponent<DrFrostController>();
  }
  // A blizzard of the hero's template at a height, as a drone raises it.
  BlizzardController* Blizzard(DrFrostController* hero, float y, float duration = 3.0f, float interval = 1.0f,
                               float damage = 10.0f, float increment = 0.0f) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::DRFROST_BLIZZARD_PATH));
    object->transform()->SetPosition({0.0f, y});
    auto* blizzard = object->GetComponent<BlizzardController>();
    blizzard->Initialize(damage, duration, 2.0f, interval, 0.3f, increment, hero, EUnitRaceType::Human);
    return blizzard;
  }
  float Now() const { return engine::SceneTime::time(); }
};

TEST_F(DrFrostTest, TheFirstAttackComesAtOnceNoneWhileItsBlizzardRunsAndAFullCooldownFollowsTheReport) {
  DrFrostController* frost = MakeFrost(FrostRow(1.0f, 0.5f, 2.0f));
  auto* enemy = Enemy<RecordingEnemy>({1.5f, 2.0f});
  ASSERT_TRUE(RunUntil([&] { return frost->Statistics().attacks == 1; }, 10));
  EXPECT_TRUE(frost->IsBlizzardInProgress());
  // The drone leaves 350 ms later toward x -3.1 at the target's height; its blizzard rises at x 0.
  ASSERT_TRUE(RunUntil([&] { return frost->Statistics().blizzards == 1; }, 600));
  ASSERT_EQ(frost->ActiveBlizzardCount(), 1u);
  const std::vector<BlizzardDroneController*> drones = engine::Object::FindObjectsOfType<BlizzardDroneController>(false);
  ASSERT_EQ(drones.size(), 1u);
  EXPECT_FLOAT_EQ(drones[0]->TargetPosition().x, -3.1f);
  EXPECT_FLOAT_EQ(drones[0]->TargetPosition().y, 2.0f);
  const std::vector<BlizzardController*> blizzards = engine::Object::FindObjectsOfType<BlizzardController>(false);
  ASSERT_EQ(blizzards.size(), 1u);
  EXPECT_FLOAT_EQ(blizzards[0]->transform()->position().x, 0.0f);
  EXPECT_FLOAT_EQ(blizzards[0]->transform()->position().y, 2.0f);
  EXPECT_EQ(frost->Statistics().attacks, 1);  // the cooldown alone is long over: the blizzard holds it
  ASSERT_TRUE(RunUntil([&] { return frost->Statistics().reports == 1; }, 600));
  const float reported = Now();
  EXPECT_FALSE(frost->IsBlizzardInProgress());
  ASSERT_TRUE(RunUntil([&] { return frost->Statistics().attacks == 2; }, 600));
  EXPECT_NEAR(Now() - reported, 2.0f, 0.05f);
  EXPECT_GE(enemy->HitsBy(EUnitType::DrFrost), 1);
  EXPECT_EQ(frost->Statistics().reports, 1);  // one drone, one report
}

// The chip's extra attacks: 500 ms after the report, one launch per count 1 s apart; a count that
// finds no living enemy in range goes on at once, so an enemy that walks in later gets none.
TEST_F(DrFrostTest, TheChipsExtraAttacksSkipACountWithoutATargetWithoutWaiting) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::DrFrost, {{EChipEffectType::AdditionalAttackOnAttack, 100.0f, 2.0f}});
  DrFrostController* frost = MakeFrost(FrostRow(1.0f, 0.5f, 1000.0f));
  auto* enemy = Enemy<RecordingEnemy>({1.5f, 2.0f});
  ASSERT_TRUE(RunUntil([&] { return frost->Statistics().reports == 1; }, 600));
  const float reported = Now();
  enemy->transform()->SetPosition({1.5f, 60.0f});  // out of range when the counts come
  RunUntil([&] { return Now() - reported >= 0.8f; }, 600);
  enemy->transform()->SetPosition({1.5f, 2.0f});
  RunUntil([&] { return Now() - reported >= 3.0f; }, 600);
  EXPECT_EQ(frost->Statistics().drones, 1);
}

TEST_F(DrFrostTest, CardFourFourteenSendsASecondDroneToTheCardsHeightAndTheBurstComesEveryFourthLaunch) {
  DrFrostController* frost = MakeFrost(FrostRow(0.3f, 0.1f, 0.1f));
  frost->SetAdditionalBlizzard(2.5f);
  Enemy<RecordingEnemy>({1.0f, 0.5f});
  ASSERT_TRUE(RunUntil([&] { return frost->Statistics().drones == 2; }, 120));
  const std::vector<BlizzardDroneController*> drones = engine::Object::FindObjectsOfType<BlizzardDroneController>(false);
  std::vector<float> heights;
  for (auto* drone : drones) heights.push_back(drone->TargetPosition().y);
  std::sort(heights.begin(), heights.end());
  EXPECT_EQ(heights, (std::vector<float>{0.5f, 2.5f}));
}

TEST_F(DrFrostTest, TheBurstOfTheSkinStartsOnTheFourthLaunchAndItsLaunchesNeverAdvanceTheCounter) {
  FrostFakeSkins skins;
  skins.multiAttack = 2.0f;
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  DrFrostController* frost = MakeFrost(FrostRow(0.3f, 0.1f, 0.1f));
  Enemy<RecordingEnemy>({1.0f, 0.5f});
  Enemy<RecordingEnemy>({-1.5f, 3.0f});
  ASSERT_TRUE(RunUntil([&] { return frost->Statistics().attacks == 4; }, 1200));
  RunFrames(30);
  // Four attacks and a burst of two: six drones; the counter is back at 0.
  EXPECT_EQ(frost->Statistics().drones, 6);
  EXPECT_EQ(frost->AttackCounter(), 0);
}

// The shipped DrFrost skin dresses the drone: worn as the game wears it, the drone flies with the
// skin's own animator, whose attack clip sets the wait before the blizzard and whose frames are
// the skin's drone pictures.
TEST_F(DrFrostTest, TheShippedSkinGivesTheDroneItsOwnAnimator) {
  ShippedUnitSkinLooks looks;
  ASSERT_TRUE(looks.GetEquippedSkinId(EUnitType::DrFrost).has_value()) << "a shipped DrFrost skin";
  const auto skinController = looks.GetSubObjectAnimator(EUnitType::DrFrost, "BlizzardDrone");
  ASSERT_NE(skinController, nullptr);
  for (const char* state : {"Flying", "Attack_Start", "Attack_Active", "FrozenDrone_Attack"})
    EXPECT_GE(skinController->FindState(engine::Animator::StringToHash(state)), 0) << state;
  pellum::MainInstaller::Bind<IUnitSkinResourceSource>(&looks);
  DrFrostController* frost = MakeFrost(FrostRow(1.0f, 0.5f, 2.0f));
  Enemy<RecordingEnemy>({1.5f, 2.0f});
  ASSERT_TRUE(RunUntil([&] { return frost->Statistics().drones == 1; }, 120));
  const std::vector<BlizzardDroneController*> drones = engine::Object::FindObjectsOfType<BlizzardDroneController>(false);
  ASSERT_EQ(drones.size(), 1u);
  EXPECT_EQ(drones[0]->GetComponentInChildren<engine::Animator>()->runtimeAnimatorController(), skinController);
  EXPECT_GT(drones[0]->GetAnimationLength("FrozenDrone_Attack"), 0.0f);
}

TEST_F(DrFrostTest, ADroneFliesWithTheWornSkinsAnimationControllerOrElseWithItsOwn) {
  auto skinController = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip clip;
  clip.name = "FrozenDrone_Attack";
  clip.length = 0.9f;
  skinController->clips.push_back(clip);
  engine::AnimatorState state;
  state.name = clip.name;
  state.nameHash = engine::Animator::StringToHash(clip.name);
  state.clip = 0;
  skinController->states.push_back(state);
  FrostFakeSkinLooks looks;
  looks.droneController = skinController;
  pellum::MainInstaller::Bind<IUnitSkinResourceSource>(&looks);
  DrFrostController* frost = MakeFrost(FrostRow(1.0f, 0.5f, 2.0f));
  Enemy<RecordingEnemy>({1.5f, 2.0f});
  ASSERT_TRUE(RunUntil([&] { return frost->Statistics().drones == 1; }, 120));
  const std::vector<BlizzardDroneController*> drones = engine::Object::FindObjectsOfType<BlizzardDroneController>(false);
  ASSERT_EQ(drones.size(), 1u);
  const engine::Ref<BlizzardDroneController> drone(drones[0]);
  const engine::Animator* animator = drone->GetComponentInChildren<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->runtimeAnimatorController(), skinController);
  EXPECT_FLOAT_EQ(drone->GetAnimationLength("FrozenDrone_Attack"), 0.9f);

  // Without a skin controller the drone keeps the one of its template (a 0.3 s attack clip).
  looks.droneController = nullptr;
  ASSERT_TRUE(RunUntil([&] { return frost->Statistics().drones == 2; }, 900));
  for (BlizzardDroneController* other : engine::Object::FindObjectsOfType<BlizzardDroneController>(false)) {
    if (other == drone.Get()) continue;
    EXPECT_FLOAT_EQ(other->GetAnimationLength("FrozenDrone_Attack"), 0.3f);
  }
}

// An attack that can send no drone reopens at once: otherwise no report would ever come and the
// hero would stop attacking for the rest of the battle.
TEST_F(DrFrostTest, AnAttackThatCanSendNoDroneReopensAtOnceWithTheErrorLogged) {
  DrFrostController* frost = MakeFrost(FrostRow(1.0f, 0.5f, 0.5f));
  frost->_droneTemplate = nullptr;
  Enemy<RecordingEnemy>({1.0f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return frost->Statistics().attacks == 1; }, 10));
  RunUntil([&] { return !frost->IsBlizzardInProgress(); }, 60);
  EXPECT_FALSE(frost->IsBlizzardInProgress());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "드론 프리팹이 없습니다!"));
  EXPECT_TRUE(RunUntil([&] { return frost->Statistics().attacks == 2; }, 120));
}

// A blizzard template without a BlizzardController still lets the drone report.
TEST_F(DrFrostTest, ADroneWhoseBlizzardCannotBeMadeStillReportsOnce) {
  engine::Templates::RegisterOnce("Prefabs/Effects/TestEmptyBlizzard", [](engine::GameObject&) {});
  DrFrostController* frost = MakeFrost(FrostRow(1.0f, 0.5f, 0.5f));
  frost->_blizzardTemplate = engine::Templates::Find("Prefabs/Effects/TestEmptyBlizzard");
  Enemy<RecordingEnemy>({1.0f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return frost->Statistics().reports == 1; }, 600));
  EXPECT_EQ(frost->Statistics().blizzards, 0);
  EXPECT_FALSE(frost->IsBlizzardInProgress());
  EXPECT_TRUE(RunUntil([&] { return frost->Statistics().attacks == 2; }, 120));
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "BlizzardController"));  // destroyed without a word
}

// Without its blizzard template the hero sends no drone and says nothing of it; only the
// reopening of the attack is logged.
TEST_F(DrFrostTest, WithoutTheBlizzardTemplateNoDroneLeavesSilentlyAndTheAttackReopens) {
  DrFrostController* frost = MakeFrost(FrostRow(1.0f, 0.5f, 0.5f));
  frost->_blizzardTemplate = nullptr;
  Enemy<RecordingEnemy>({1.0f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return frost->Statistics().attacks == 1; }, 10));
  RunUntil([&] { return !frost->IsBlizzardInProgress(); }, 60);
  EXPECT_FALSE(frost->IsBlizzardInProgress());
  EXPECT_TRUE(engine::Object::FindObjectsOfType<BlizzardDroneController>(true).empty());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[DrFrostController] 드론을 보낼 수 없어 공격을 다시 엽니다."));
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "프리팹"));
}

// The disrupt explosion grows and fades only when it has its sprite drawer.
TEST_F(DrFrostTest, ADisruptExplosionWithoutItsSpriteDrawerKeepsItsScale) {
  engine::GameObject* object = engine::GameObject::Create("DisruptExplosion");
  auto* explosion = object->AddComponent<DisruptExplosionController>();
  explosion->Initialize(1.0f, 2.0f, EUnitRaceType::Human, DamageResult{});
  engine::Object::DestroyImmediate(object->GetComponent<engine::SpriteRenderer>());
  explosion->OnSpawn();
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 2.0f);
}

TEST_F(DrFrostTest, CardRowsExplosionCountsTheKnockbackCardAndTheNinjasQuestion) {
  DrFrostController* frost = IdleFrost();
  frost->SetDisruptExplosionCount(3);
  frost->SetDisruptExplosionCount(3);
  EXPECT_EQ(frost->CardState().disruptExplosionCount, 6);
  DrFrostController* other = IdleFrost();
  other->SetDisruptExplosionCount(0);
  EXPECT_EQ(other->CardState().disruptExplosionCount, 1);
  frost->SetKnockbackToStartChance(0.4f);
  frost->AddKnockbackEffect();
  EXPECT_FLOAT_EQ(frost->CardState().knockbackToStartChance, 0.05f);
  const float width = frost->CardState().currentWidth;
  frost->ActivateUltraEnergyMode();  // locked: the level source answers 0
  EXPECT_FLOAT_EQ(frost->CardState().currentWidth, width);

  auto* enemy = Enemy<RecordingEnemy>({0.5f, 1.0f});
  engine::Ref<BlizzardController> blizzard(Blizzard(frost, 1.0f));
  RunFrames(3);
  ASSERT_TRUE(blizzard->IsEnemyInArea(enemy));
  EXPECT_FALSE(frost->IsEnemyInBlizzardArea(enemy));
  frost->EnableNinjaComboDoubleExtraAttackLimit();
  EXPECT_TRUE(frost->IsEnemyInBlizzardArea(enemy));
  RunUntil([&] { return !blizzard || !blizzard->IsActive(); }, 400);
  EXPECT_FALSE(frost->IsEnemyInBlizzardArea(enemy));
}

TEST_F(DrFrostTest, ABlizzardTicksEveryIntervalWithoutAFinalTickAndSlowsByItsIncrementEachTick) {
  DrFrostController* frost = IdleFrost();
  auto* enemy = Enemy<RecordingEnemy>({0.5f, 3.0f});
  engine::Ref<BlizzardController> blizzard(Blizzard(frost, 3.0f, 3.0f, 1.0f, 10.0f, 0.1f));
  const float start = Now();
  std::vector<float> times;
  RunUntil([&] {
    if (static_cast<int32_t>(times.size()) < enemy->HitsBy(EUnitType::DrFrost)) times.push_back(Now() - start);
    return !blizzard;
  }, 400);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[0], 1.0f, 0.04f);
  EXPECT_NEAR(times[1], 2.0f, 0.04f);
  EXPECT_TRUE(enemy->HasDebuff(EDebuffType::Slow));
}

// The frost hit mark shows on every enemy a tick hits, also on one that the tick kills.
TEST_F(DrFrostTest, TheHitMarkShowsOnAnEnemyTheTickKills) {
  DrFrostController* frost = IdleFrost();
  const engine::Ref<RecordingEnemy> enemy(Enemy<RecordingEnemy>({0.5f, 3.0f}, 1.0f));
  engine::Ref<BlizzardController> blizzard(Blizzard(frost, 3.0f, 3.0f, 1.0f, 10.0f, 0.0f));
  // The killed enemy may be freed within the tick, so only its handle is looked at after that.
  ASSERT_TRUE(RunUntil([&] { return !enemy || !enemy->IsAlive(); }, 200));
  RunFrames(2);
  int32_t marks = 0;
  for (EffectInstance* effect : engine::Object::FindObjectsOfType<EffectInstance>(true)) {
    if (effect->IsPlaying() && effect->CachedEffectID() == static_cast<int32_t>(EEffectType::VFX_Frost_Hit)) ++marks;
  }
  EXPECT_EQ(marks, 1);
}

TEST_F(DrFrostTest, DisruptStacksExplodeOnTheThirdTickTwoHundredMillisecondsApartWithinSevenTenths) {
  DrFrostController* frost = IdleFrost();
  auto* first = Enemy<RecordingEnemy>({0.0f, 2.0f});
  auto* near = Enemy<RecordingEnemy>({0.6f, 2.0f});
  auto* far = Enemy<RecordingEnemy>({2.5f, 2.0f});
  BlizzardController* blizzard = Blizzard(frost, 2.0f, 10.0f, 1.0f, 40.0f);
  blizzard->EnableDisruptStack();
  blizzard->EnableExplosionOnDisrupt(2);
  blizzard->SetDisruptMaxStack(3);
  const float start = Now();
  RunUntil([&] { return Now() - start >= 3.5f; }, 400);
  // Three ticks each; every enemy exploded once on its third tick, twice 200 ms apart: 40 x 0.25.
  auto explosions = [](const RecordingEnemy* e) {
    int32_t n = 0;
    for (const auto& hit : e->hits) n += std::fabs(hit.damage - 10.0f) < 0.01f ? 1 : 0;
    return n;
  };
  EXPECT_EQ(explosions(far), 2);  // only its own
  EXPECT_EQ(explosions(first), 4);  // its own and its neighbour's
  EXPECT_EQ(explosions(near), 4);
  std::vector<float> times;
  for (const auto& hit : far->hits) {
    if (std::fabs(hit.damage - 10.0f) < 0.01f) times.push_back(hit.time);
  }
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[1] - times[0], 0.2f, 0.04f);
}

TEST_F(DrFrostTest, KnockbacksStopAtSevenAndNeverMoveABossOrATeleportImmuneEnemy) {
  DrFrostController* frost = IdleFrost();
  auto* low = Enemy<RecordingEnemy>({0.0f, 6.0f});
  auto* high = Enemy<RecordingEnemy>({1.0f, 6.2f});
  RecordingEnemy* boss = Spawn<RecordingEnemy>(Row(11002, EEnemyType::Boss, 1.0e12f), {-1.0f, 6.0f});
  detection->RegisterEnemy(boss);
  auto* immune = Enemy<RecordingEnemy>({2.0f, 6.0f});
  immune->SetSkillImmunity(false, true);
  BlizzardController* blizzard = Blizzard(frost, 6.0f, 1.5f, 1.0f);
  blizzard->EnableKnockbackToStart(1.0f);
  const float start = Now();
  RunUntil([&] { return Now() - start >= 1.4f; }, 200);
  EXPECT_FLOAT_EQ(low->Position().y, 7.0f);
  EXPECT_FLOAT_EQ(high->Position().y, 7.0f);
  EXPECT_FLOAT_EQ(boss->Position().y, 6.0f);
  EXPECT_FLOAT_EQ(immune->Position().y, 6.0f);
}

TEST_F(DrFrostTest, WithTheHeroGoneAMainBlizzardEndsOnTimeAndDealsNothingAFanKeepsItsFixedDamage) {
  DrFrostController* frost = IdleFrost();
  auto* enemy = Enemy<RecordingEnemy>({0.5f, 2.0f});
  engine::Ref<BlizzardController> blizzard(Blizzard(frost, 2.0f, 2.5f, 1.0f));
  engine::GameObject* fanObject = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::DRFROST_FAN_BLIZZARD_PATH));
  engine::Ref<FanBlizzardController> fan(fanObject->GetComponent<FanBlizzardController>());
  fan->InitializeAsFanBlizzard({0.0f, -4.4f}, 90.0f, 7.0f, 2.5f, 1.0f, 1.0f, frost, EUnitRaceType::Nature);
  engine::Object::DestroyImmediate(frost->gameObject());
  const float start = Now();
  RunUntil([&] { return !blizzard && !fan; }, 400);
  EXPECT_NEAR(Now() - start, 2.5f, 0.05f);
  EXPECT_EQ(enemy->hits.size(), 2u);  // the fan's two ticks alone
  for (const auto& hit : enemy->hits) EXPECT_FLOAT_EQ(hit.damage, 7.0f);
}

TEST_F(DrFrostTest, RelicGrowthRaisesTheBandEveryTwoSecondsAndTheFreezeExplosionHitsTheSameSpawnOnly) {
  FrostFakeRelics relics;
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  DrFrostController* frost = IdleFrost();
  frost->InitializeRelicSkills();
  ASSERT_TRUE(frost->RelicGrowthEnabled());
  BlizzardController* blizzard = Blizzard(frost, 5.0f, 7.0f, 10.0f);
  RunFrames(1);
  const float base = blizzard->transform()->localScale().y;
  const float start = Now();
  std::vector<float> scales;
  for (float at : {1.9f, 2.1f, 4.1f, 6.1f}) {
    RunUntil([&] { return Now() - start >= at; }, 400);
    scales.push_back(blizzard->transform()->localScale().y - base);
  }
  EXPECT_NEAR(scales[0], 0.0f, 1e-4f);
  EXPECT_NEAR(scales[1], 0.1f, 1e-4f);
  EXPECT_NEAR(scales[2], 0.2f, 1e-4f);
  EXPECT_NEAR(scales[3], 0.3f, 1e-4f);

  auto* enemy = Enemy<RecordingEnemy>({0.0f, 0.0f});
  DebuffController* debuffs = enemy->GetDebuffController();
  ASSERT_NE(debuffs, nullptr);
  enemy->ApplyDebuff(EDebuffType::Freeze, 1.0f, 1, 0.0f, frost, 0.5f, 1.0f);
  frost->RegisterFreezeExplosionHandler(enemy, debuffs);
  frost->RegisterFreezeExplosionHandler(enemy, debuffs);  // the same spawn: still one handler
  const size_t before = enemy->hits.size();
  RunFrames(45);
  EXPECT_EQ(enemy->hits.size(), before + 1);  // the freeze ended: one explosion
  // An enemy that dies while frozen does not explode.
  auto* doomed = Enemy<RecordingEnemy>({1.0f, 0.0f});
  engine::Ref<RecordingEnemy> doomedRef(doomed);
  doomed->ApplyDebuff(EDebuffType::Freeze, 1.0f, 1, 0.0f, frost, 0.5f, 1.0f);
  frost->RegisterFreezeExplosionHandler(doomed, doomed->GetDebuffController());
  doomed->Die();
  RunFrames(45);
  EXPECT_TRUE(!doomedRef || doomedRef->hits.empty());
}

TEST_F(DrFrostTest, TheEndExplosionHitsOnlyThoseInsideThatStillLiveFourHundredMillisecondsLater) {
  DrFrostController* frost = IdleFrost();
  auto* stays = Enemy<RecordingEnemy>({0.5f, 2.0f});
  auto* dies = Enemy<RecordingEnemy>({-0.5f, 2.0f});
  engine::Ref<RecordingEnemy> diesRef(dies);
  auto* outside = Enemy<RecordingEnemy>({0.5f, 5.0f});
  engine::Ref<BlizzardController> blizzard(Blizzard(frost, 2.0f, 1.5f, 10.0f, 20.0f));
  blizzard->EnableBlizzardEndExplosion();
  const float start = Now();
  RunUntil([&] { return Now() - start >= 1.55f; }, 200);
  dies->Die();
  RunUntil([&] { return !blizzard; }, 200);
  ASSERT_EQ(stays->hits.size(), 1u);
  EXPECT_FLOAT_EQ(stays->hits[0].damage, 5.0f);
  EXPECT_NEAR(stays->hits[0].time - start, 1.9f, 0.05f);
  EXPECT_TRUE(!diesRef || diesRef->hits.empty());
  EXPECT_TRUE(outside->hits.empty());
}

// The fan's trigger is its polygon in convex pieces: an enemy walking from one piece into the
// next stays in the area, one beside the fan never enters it, and leaving the fan ends it.
TEST_F(DrFrostTest, AnEnemyStaysInTheFanAcrossItsPiecesAndLeavesItOutsideTheSpread) {
  DrFrostController* frost = IdleFrost();
  auto* walker = Enemy<RecordingEnemy>({5.0f, 0.1f});
  auto* beside = Enemy<RecordingEnemy>({0.0f, 3.0f});
  walker->SetColliderRadius(0.1f);
  beside->SetColliderRadius(0.1f);
  engine::GameObject* fanObject = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::DRFROST_FAN_BLIZZARD_PATH));
  engine::Ref<FanBlizzardController> fan(fanObject->GetComponent<FanBlizzardController>());
  fan->InitializeAsFanBlizzard({0.0f, 0.0f}, 0.0f, 7.0f, 10.0f, 1.0f, 1.0f, frost, EUnitRaceType::Nature);
  RunFrames(3);
  ASSERT_GE(fan->Body().shapes().size(), 2u);  // ten points: more than one convex piece
  EXPECT_TRUE(fan->IsEnemyInArea(walker));
  EXPECT_FALSE(fan->IsEnemyInArea(beside));
  walker->transform()->SetPosition({5.0f, 1.0f});  // from the first piece into the second only
  RunFrames(3);
  EXPECT_TRUE(fan->IsEnemyInArea(walker));
  walker->transform()->SetPosition({5.0f, 2.0f});  // 22 degrees off the axis: outside
  RunFrames(3);
  EXPECT_FALSE(fan->IsEnemyInArea(walker));
  EXPECT_FALSE(fan->IsEnemyInArea(beside));
}

TEST_F(DrFrostTest, TheFanOpensAlongItsAxisAndThreeFansAtFortyDegreesPointAtTwentyFiveFortyAndFiftyFive) {
  const std::vector<engine::Vector2> points = FanBlizzardController::GenerateFanVertices(8.0f, 30.0f, 8);
  ASSERT_EQ(points.size(), 10u);
  EXPECT_FLOAT_EQ(points[0].x, 0.0f);
  EXPECT_NEAR(std::atan2(points[1].y, points[1].x) * 180.0f / 3.14159265f, -15.0f, 1e-3f);
  EXPECT_NEAR(std::atan2(points[9].y, points[9].x) * 180.0f / 3.14159265f, 15.0f, 1e-3f);
  EXPECT_NEAR(points[5].magnitude(), 8.0f, 1e-4f);
  EXPECT_EQ(FanBlizzardController::GenerateFanVertices(8.0f, 30.0f, 1).size(), 4u);  // at least two segments
  const auto config = SkinSkillEffectConfigSO::LoadOrDefaults();
  std::vector<float> angles;
  for (float offset : config->GetFanBlizzardAngles(3)) angles.push_back(40.0f + offset);
  EXPECT_EQ(angles, (std::vector<float>{25.0f, 40.0f, 55.0f}));
}

class DrFrostBattle : public DrFrostTest {};

// DrFrost alone, placed by its shipped spawn card, against the first two waves of 2001.
TEST_F(DrFrostBattle, DrFrostAloneClearsTheFirstTwoWavesOfStage2001) {
  StartStageAndEnemies();
  auto* hero = PlaceAloneBySpawnCard<DrFrostController>(211101);
  ASSERT_NE(hero, nullptr);
  const WaveOutcome outcome = PlayWaves(2001, 2);
  RunUntil([&] { return !hero->IsBlizzardInProgress() && hero->ActiveBlizzardCount() == 0; }, 1200, 1.0f / 30.0f);
  const DrFrostStatistics& s = hero->Statistics();
  std::printf("drfrost: drones %d blizzards %d ticks %d kills %d of %d\n", s.drones, s.blizzards, s.ticks, outcome.kills,
              outcome.spawned);
  EXPECT_GE(s.drones, 1);
  EXPECT_EQ(s.blizzards, s.drones);
  EXPECT_GE(s.ticks, 1);
  EXPECT_GT(outcome.spawned, 0);
  EXPECT_EQ(outcome.kills, outcome.spawned);
}

}  // namespace
}  // namespace game::enemytest
