// The hero base: the cooldown test and its acceleration, AccelerateCooldown, the priority-target
// setting, ultra-energy unlocks, mirroring, the horde dungeon's stage rule and relic skill rows.

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/stage/StageManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/battle/heroes/MarineTestSupport.h"

namespace game::enemytest {
namespace {

// A hero of any type that records what the base hands it.
class ProbeHero : public UnitController {
 public:
  // type and relic are plain fields behind the virtual getters, so a test can change what the base
  // sees at any time, even after set-up.
  EUnitType type = EUnitType::Turret;
  ERelicSkillType relic = ERelicSkillType::None;
  int32_t attacks = 0;
  // Ranks in the order the base delivers them. Nothing clears the list, so a second delivery would
  // append to the first.
  std::vector<int32_t> relicRanks;

  EUnitType UnitType() const override { return type; }
  EAttackType AttackType() const override { return EAttackType::Missile; }
  bool CanDetectStealth() const override { return false; }
  ERelicSkillType RelicSkillType() const override { return relic; }
  using UnitController::CanAttackNow;
  using UnitController::ExecuteAttack;
  using UnitController::LastAttackTime;
  using UnitController::SetLastAttackTime;

 protected:
  // Ignores the data and finishes at once, which lets a test initialize this hero with a null data
  // object.
  engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO>) override { return engine::CompletedTask(); }
  void UpdateUnitSpecific() override {}
  void AttackTarget(BaseEnemyController*) override { ++attacks; }
  void OnApplyRelicRankEffect(const RelicSkillDataData& row) override { relicRanks.push_back(row.rank); }
};

// One object plays both sources, but each interface needs its own binding. The bonuses stay 0, so
// only rank and level matter.
struct FakeUpgrades : IHeroUpgradeSource, IUnitLevelSource {
  int32_t rank = 0, level = 0;
  int32_t CurrentRankID() const override { return rank; }
  float GetParameterTotalBonus(EHeroUpgradeParameter) const override { return 0.0f; }
  float GetAuxiliaryProjectileDamageBonus() const override { return 0.0f; }
  int32_t GetUnitLevel(EUnitType) const override { return level; }
};

// Counts the notifications and reports no active buff, so the service itself adds nothing to an
// attack.
struct FakeHorde : IHordeDungeonService {
  int32_t attacks = 0, criticals = 0;
  bool IsBuffSystemInitialized() const override { return true; }
  bool IsBuffActive(int32_t) const override { return false; }
  int32_t GetBuffValueByEffectType(int32_t) const override { return 0; }
  void OnUnitAttack(EUnitType) override { ++attacks; }
  void OnCriticalHit(EUnitType) override { ++criticals; }
};

// Owns the rows of ranks 1, 2 and 3 and hands out those up to the asked rank.
struct FakeRelics : IRelicSkillSource {
  // Empty means the relic is not equipped; a number is the rank the hero may use.
  std::optional<int32_t> owned;
  bool IsInitialized() const override { return true; }
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType) const override { return owned; }
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType type, int32_t rank) const override {
    std::vector<RelicSkillDataData> rows;
    // Rank 2 gives the rows 1 and 2; a rank above 3 still gives three rows, and a rank of 0 gives
    // none.
    for (int32_t r = 1; r <= 3 && r <= rank; ++r) rows.push_back({.id = r, .skillType = type, .rank = r, .skllDesc = {}});
    return rows;
  }
};

class UnitControllerTest : public MarineTest {
 protected:
  // The fakes are locals of the test bodies and no longer exist at this point, so their bindings
  // are removed before the base fixture tears down the rest. This also covers a test that ended
  // early.
  void TearDown() override {
    pellum::MainInstaller::Clean<IHeroUpgradeSource>();
    pellum::MainInstaller::Clean<IUnitLevelSource>();
    pellum::MainInstaller::Clean<IHordeDungeonService>();
    pellum::MainInstaller::Clean<IRelicSkillSource>();
    MarineTest::TearDown();
  }
  // Builds a hero by hand instead of from a template, with a sprite on a child object. The type is
  // set before InitializeAsync, so set-up already sees the requested one. No frame runs here, so a
  // test can still add components or change fields before the start hook.
  ProbeHero* Hero(EUnitType type = EUnitType::Turret, engine::Vector2 at = {0.0f, -4.9f}, float cooldown = 1.0f) {
    engine::GameObject* object = engine::GameObject::Create("Hero");
    object->transform()->SetPosition(at);
    engine::GameObject::Create("Sprite")->transform()->SetParent(object->transform(), false);
    object->transform()->GetChild(0)->gameObject()->AddComponent<engine::SpriteRenderer>();
    ProbeHero* hero = object->AddComponent<ProbeHero>();
    hero->type = type;
    hero->BaseCooldown = cooldown;
    // Wide enough for the enemies of these tests: from y -4.9 to an elite at y 3 is 7.9 units.
    hero->BaseRange = 20.0f;
    Await(hero->InitializeAsync(nullptr, 0));
    return hero;
  }
};

TEST_F(UnitControllerTest, CooldownEqualityCountsAsReadyAndTheAccelerationShortensIt) {
  ProbeHero* hero = Hero();
  const float now = engine::SceneTime::time();
  hero->SetLastAttackTime(now - 1.0f);
  EXPECT_TRUE(hero->CanAttackNow());  // exactly one cooldown
  hero->SetLastAttackTime(now - 0.99f);
  EXPECT_FALSE(hero->CanAttackNow());
  // An acceleration of 2 halves the 1 s cooldown, so 0.5 s since the last attack is ready and 0.49
  // s is not.
  cooldowns->SetGlobalAcceleration(2.0f);
  hero->SetLastAttackTime(now - 0.5f);
  EXPECT_TRUE(hero->CanAttackNow());
  hero->SetLastAttackTime(now - 0.49f);
  EXPECT_FALSE(hero->CanAttackNow());
}

// The percentage is taken from the wait that is left, not from the whole cooldown: 0.2 s into a 1
// s cooldown leaves 0.8 s, and 50 % cuts that to 0.4 s. From 100 % up the wait becomes exactly 0
// and the reset time is stamped. Zero, negative percentages and a wait already over change
// nothing.
TEST_F(UnitControllerTest, AccelerateCooldownShortensOnlyARemainingWait) {
  struct Case {
    float percent, elapsed, remainingAfter;
    bool reset;
  };
  // A cooldown of 1 s; remaining waits are measured without the acceleration.
  const Case cases[] = {{0.0f, 0.2f, 0.8f, false},  {-10.0f, 0.2f, 0.8f, false}, {50.0f, 0.2f, 0.4f, false},
                        {100.0f, 0.2f, 0.0f, true}, {150.0f, 0.2f, 0.0f, true},  {50.0f, 2.0f, -1.0f, false}};
  ProbeHero* hero = Hero();
  // Set to show that it stays out of the sum: counted in, the cooldown would be 0.5 s and the wait
  // only 0.3 s, not the 0.8 s expected.
  cooldowns->SetGlobalAcceleration(2.0f);
  for (const Case& c : cases) {
    // Moves the clock on, so a reset stamped in this case differs from one left by the case
    // before.
    RunFrame();
    const float now = engine::SceneTime::time();
    const float resetBefore = hero->LastCooldownResetTime();
    hero->SetLastAttackTime(now - c.elapsed);
    hero->AccelerateCooldown(c.percent);
    EXPECT_NEAR(hero->LastAttackTime() + hero->BaseCooldown - now, c.remainingAfter, 1e-5f) << c.percent;
    EXPECT_FLOAT_EQ(hero->LastCooldownResetTime(), c.reset ? now : resetBefore) << c.percent;
  }
}

TEST_F(UnitControllerTest, PrioritySettingOtherThanOneGivesThePlainNearestEnemy) {
  ProbeHero* hero = Hero();
  // This enemy is 4.9 units from the hero and the elite 7.9, so the elite can only win through its
  // priority.
  BaseEnemyController* near = Enemy({0.0f, 0.0f});
  BaseEnemyController* elite = Spawn(Row(11002, EEnemyType::Elite), {0.0f, 3.0f});
  detection->RegisterEnemy(elite);
  RunFor(0.15f);
  EXPECT_EQ(hero->GetPriorityTarget(), elite);  // the default 1
  for (int32_t setting : {0, 2}) {
    engine::Prefs::Default().SetInt(UnitController::PRIORITY_TARGET_KEY, setting);
    EXPECT_EQ(hero->GetPriorityTarget(), near) << setting;
  }
  engine::Prefs::Default().SetInt(UnitController::PRIORITY_TARGET_KEY, 1);
  EXPECT_EQ(hero->GetPriorityTarget(), elite);
  // The plain nearest search ignores the setting, even while it is 1.
  EXPECT_EQ(hero->GetNearestEnemy(), near);
}

TEST_F(UnitControllerTest, UltraEnergyUnlocksByMarineRankAndUnitLevelButNeverInArkMode) {
  FakeUpgrades upgrades;
  ProbeHero* marine = Hero(EUnitType::Marine);
  ProbeHero* turret = Hero(EUnitType::Turret);
  EXPECT_FALSE(marine->IsUltraEnergyUnlocked());  // no upgrade source: locked
  pellum::MainInstaller::Bind<IHeroUpgradeSource>(&upgrades);
  pellum::MainInstaller::Bind<IUnitLevelSource>(&upgrades);
  struct Case {
    int32_t rank, level;
    bool marine, turret;
  };
  // Each case moves both values at once, from one below the threshold to the threshold itself:
  // rank 8 for the Marine, level 18 for the other hero.
  for (const Case& c : {Case{7, 17, false, false}, Case{8, 18, true, true}}) {
    upgrades.rank = c.rank;
    upgrades.level = c.level;
    EXPECT_EQ(marine->IsUltraEnergyUnlocked(), c.marine) << c.rank;
    EXPECT_EQ(turret->IsUltraEnergyUnlocked(), c.turret) << c.level;
  }
  auto ark = AddService<ArkManager>();
  ark->EnterArkMode();
  EXPECT_FALSE(marine->IsUltraEnergyUnlocked());  // the rank reads 0 in Ark mode
  // The level is still 18 here, so only Ark mode can refuse the activation; the same call succeeds
  // after leaving it.
  turret->ActivateUltraEnergyMode();
  EXPECT_FALSE(turret->IsUltraEnergyMode());
  ark->ExitArkMode();
  turret->ActivateUltraEnergyMode();
  EXPECT_TRUE(turret->IsUltraEnergyMode());
  // Far below the threshold, yet the mode stays on: a failed unlock test does not switch off what
  // is already active.
  upgrades.level = 1;
  turret->ActivateUltraEnergyMode();  // a second activation changes nothing
  EXPECT_TRUE(turret->IsUltraEnergyMode());
}

TEST_F(UnitControllerTest, AHeroLeftOfTheCentreIsMirroredAtStart) {
  // The comparison is strict: x of -0.01 is mirrored, x of exactly 0 is not.
  ProbeHero* left = Hero(EUnitType::Turret, {-0.01f, -4.9f});
  ProbeHero* centre = Hero(EUnitType::Turret, {0.0f, -4.9f});
  // Mirroring happens in the start hook, so the flags can only be read after a frame.
  RunFrame();
  EXPECT_TRUE(left->IsFlipSprite());
  EXPECT_TRUE(left->GetComponentInChildren<engine::SpriteRenderer>()->flipX());
  EXPECT_FALSE(centre->IsFlipSprite());
  EXPECT_FALSE(centre->GetComponentInChildren<engine::SpriteRenderer>()->flipX());
}

// Two conditions must hold together: the Horde game mode and a stage id from 4000 to 4999, both
// ends included. The cases sit on each side of both ends.
TEST_F(UnitControllerTest, TheHordeDungeonHearsAttacksAndCriticalsOnlyInItsStages) {
  FakeHorde horde;
  pellum::MainInstaller::Bind<IHordeDungeonService>(&horde);
  auto scenes = AddService<SceneManager>();
  scenes->CurrentGameMode = GameModeType::Horde;
  auto* stages = AddManager<StageManager>("StageManager");
  stages->CurrentStageData = std::make_shared<StageDataSO>();
  ProbeHero* hero = Hero();
  BaseEnemyController* enemy = Enemy({0.0f, 0.0f});
  struct Case {
    int32_t stage;
    bool counted;
  };
  for (const Case& c : {Case{3999, false}, Case{4000, true}, Case{4999, true}, Case{5000, false}}) {
    // The stage data is edited in place, so the rule has to read the id at each attack rather than
    // remember it.
    stages->CurrentStageData->stageID = c.stage;
    horde.attacks = horde.criticals = 0;
    hero->ExecuteAttack(enemy);
    // The roll is static and has no hero to go through, so it has to reach the horde service by
    // itself. At 200 it must succeed in every case, which leaves the stage as the only thing that
    // can keep the count at 0.
    EXPECT_TRUE(UnitController::CalculateCriticalHitStatic(EUnitType::Turret, 200.0f, false)) << c.stage;
    EXPECT_EQ(horde.attacks, c.counted ? 1 : 0) << c.stage;
    EXPECT_EQ(horde.criticals, c.counted ? 1 : 0) << c.stage;
  }
  scenes->CurrentGameMode = GameModeType::Standard;
  stages->CurrentStageData->stageID = 4000;
  hero->ExecuteAttack(enemy);
  // The last case of the loop reset the counter and added nothing, so 0 means this attack went
  // unreported although the stage id fits.
  EXPECT_EQ(horde.attacks, 0);  // not a horde battle
  // Four attacks in the loop and one here: the hero attacks whether or not the dungeon hears of
  // it.
  EXPECT_EQ(hero->attacks, 5);
}

TEST_F(UnitControllerTest, RelicSkillRowsUpToTheOwnedRankReachTheHeroInOrder) {
  FakeRelics relics;
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  ProbeHero* hero = Hero();
  // Set after set-up, which still saw None, so the rows have to be requested again by hand.
  hero->relic = ERelicSkillType::TurretDelayedExplosion;
  hero->InitializeRelicSkills();
  EXPECT_FALSE(hero->HasRelicSkill());  // not equipped
  // Rank 2 of the three rows on offer, so the hero must receive ranks 1 and 2 and never 3.
  relics.owned = 2;
  hero->InitializeRelicSkills();
  EXPECT_TRUE(hero->HasRelicSkill());
  EXPECT_EQ(hero->RelicSkillRank(), 2);
  EXPECT_EQ(hero->relicRanks, (std::vector<int32_t>{1, 2}));
  auto ark = AddService<ArkManager>();
  ark->EnterArkMode();
  // The source still answers rank 2, so it is Ark mode that takes away the relic the hero already
  // held.
  hero->InitializeRelicSkills();
  EXPECT_FALSE(hero->HasRelicSkill());
  EXPECT_EQ(hero->RelicSkillRank(), 0);
}

// The worn unit skin's animator controller path, as the skin source answers it.
struct FakeSkinAnimators : IUnitSkinResourceSource {
  // Empty means that no skin is worn; a path may also name an asset that does not exist.
  std::optional<std::string> path;
  std::shared_ptr<const engine::GameObjectTemplate> GetSubObjectTemplate(EUnitType, const std::string&) const override {
    return nullptr;
  }
  std::optional<EEffectType> GetHitEffect(EUnitType) const override { return std::nullopt; }
  std::optional<std::string> GetEquippedSkinAnimatorPath(EUnitType) const override { return path; }
};

TEST_F(UnitControllerTest, AWornUnitSkinPutsItsAnimatorControllerOnTheHeroAtStart) {
  FakeSkinAnimators source;
  pellum::MainInstaller::Bind<IUnitSkinResourceSource>(&source);
  // Builds the smallest usable controller, one state that is also the default: "Skin" becomes
  // {"states":[{"name":"Skin"}],"defaultState":"Skin"}.
  auto oneState = [](const char* state) {
    return engine::AnimatorController::FromJson(engine::json::Json::parse(
        std::string(R"({"states":[{"name":")") + state + R"("}],"defaultState":")" + state + R"("})"));
  };
  std::shared_ptr<engine::AnimatorController> skinController = oneState("Skin");
  ASSERT_TRUE(skinController);
  // Registers the controller under the path the skin source will answer. The later comparison is
  // by pointer, so the hero must end up with this very object, not an equal copy.
  engine::AssetDatabase::Default().Add("Tests/Animators/TurretSkin", skinController);
  std::shared_ptr<engine::AnimatorController> fromTemplate = oneState("Template");
  struct Case {
    const char* name;
    std::optional<std::string> path;
    std::shared_ptr<const engine::AnimatorController> expected;
    bool failureLogged;
  };
  // Only a path that fails to load is an error; wearing no skin keeps the template's controller
  // silently.
  const Case cases[] = {
      {"the skin's controller", "Tests/Animators/TurretSkin", skinController, false},
      {"no skin worn", std::nullopt, fromTemplate, false},
      {"a controller that does not load", "Tests/Animators/Missing", fromTemplate, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, an error logged by an earlier case could count for the current one.
    ClearLogs();
    source.path = c.path;
    ProbeHero* hero = Hero();
    // The animator is added after set-up but before the first frame, in time for the start hook to
    // find it.
    auto* animator = engine::GameObject::Create("Body", hero->transform())->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(fromTemplate);
    RunFrame();  // the start hook
    EXPECT_EQ(animator->runtimeAnimatorController(), c.expected);
    EXPECT_EQ(HasLog(engine::LogLevel::Error, "[UnitController] 애니메이터 컨트롤러 로드 실패: Tests/Animators/Missing"),
              c.failureLogged);
    engine::Object::DestroyImmediate(hero->gameObject());
  }
  // The fixture's TearDown does not cover this interface, so it is unbound here while source still
  // exists.
  pellum::MainInstaller::Clean<IUnitSkinResourceSource>();
}

}  // namespace
}  // namespace game::enemytest
