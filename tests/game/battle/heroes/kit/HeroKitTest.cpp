// The hero kit's shared pieces: the upgrade-parameter read, the horde buff rows, the skin-skill
// value reads and counters, the chip's additional attacks, the partner bridge (with the Turret's
// explosion on a burning enemy's death) and the pooled weapon's reset and use numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Template.h"
#include "engine/util/Random.h"
#include "engine/time/SceneTime.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/heroes/kit/AdditionalAttackOnAttack.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/heroes/kit/HeroWeapon.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/kit/SkinSkillCounters.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/scenes/SceneManager.h"
#include "support/TempDir.h"

namespace game {
namespace {

// A hero of whichever type its data names that serves the whirlpool; counts its attacks.
class KitProbeHero : public UnitController, public IWhirlpoolPartner, public IIgniteDeathPartner {
 public:
  // The type comes from the loaded data; Turret is the fallback for as long as no data is set.
  EUnitType UnitType() const override { return UnitData() ? UnitData()->UnitType() : EUnitType::Turret; }
  EAttackType AttackType() const override { return EAttackType::Missile; }
  bool CanDetectStealth() const override { return false; }
  // The partner calls only store the position, so a test can check that a call reached this hero
  // without any real effect being made.
  void CreateWhirlpoolAtPosition(engine::Vector2 position) override { whirlpools.push_back(position); }
  bool HasExplosionOnIgniteDeath() const override { return igniteOption; }
  void TriggerExplosionOnIgniteDeath(engine::Vector2 position) override { igniteDeaths.push_back(position); }

  std::vector<engine::Vector2> whirlpools, igniteDeaths;
  bool igniteOption = true;

 protected:
  // Set-up finishes at once, so spawning the probe waits on nothing of its own.
  engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO>) override { return engine::CompletedTask(); }
  void UpdateUnitSpecific() override {}
  void AttackTarget(BaseEnemyController*) override {}
};

struct KitFakeHorde : IHordeDungeonService {
  std::vector<int32_t> active;
  std::map<int32_t, int32_t> values;
  bool IsBuffSystemInitialized() const override { return true; }
  bool IsBuffActive(int32_t buffId) const override {
    return std::find(active.begin(), active.end(), buffId) != active.end();
  }
  // An effect type with no entry reads as 0.
  int32_t GetBuffValueByEffectType(int32_t effectType) const override {
    auto it = values.find(effectType);
    return it != values.end() ? it->second : 0;
  }
  void OnUnitAttack(EUnitType) override {}
  void OnCriticalHit(EUnitType) override {}
};

class HeroKitTest : public testing::BattleTest {
 protected:
  // The hero files are written before the asset database is made over their directory, and the
  // loaders, template and hero class are registered before a test spawns anything. The Marine
  // needs data too, because the slots place it when they are initialised.
  void SetUp() override {
    BattleTest::SetUp();
    RegisterTableAssetLoaders();
    WriteHero("MarineData", 1101, "Prefabs/Units/Marine");
    WriteHero("TurretData", 1201, "Prefabs/Units/KitProbe");
    database = std::make_unique<engine::AssetDatabase>(dir.Path());
    AddManager<ResourceManager>("ResourceManager")->UseAssetDatabase(database.get());
    engine::Templates::Register("Prefabs/Units/KitProbe", [](engine::GameObject&) {});
    // The spawner builds this class for the Turret type, so the template above can stay empty and
    // Probe can cast the result to KitProbeHero.
    UnitSpawnManager::RegisterHeroClass<KitProbeHero>(EUnitType::Turret);
    AddService<SceneManager>();
    AddManager<EffectManager>("EffectManager");
    chips = AddService<ChipEffectManager>();
    // The generator is shared by all units through a static pointer to a fixture member with a
    // fixed seed, which makes the rolls repeatable.
    UnitController::UseRandom(&random);
  }
  // The random source and the hero class are registered statically and would outlast this fixture.
  // They are taken back here, while the member they point to is still alive, so that a later test
  // doesn't inherit them.
  void TearDown() override {
    UnitController::UseRandom(nullptr);
    UnitSpawnManager::UnregisterHeroClass(EUnitType::Turret);
    BattleTest::TearDown();
  }
  // The file name is the id inside the hero's folder, for example
  // ScriptableObjects/TurretData/1201.json. All heroes get the same damage, attack speed and
  // range.
  void WriteHero(const std::string& folder, int32_t id, const std::string& prefab) {
    dir.Write("ScriptableObjects/" + folder + "/" + std::to_string(id) + ".json",
              "{\"unitID\":" + std::to_string(id) + ",\"unitName\":\"\",\"unitPrefab\":\"" + prefab +
                  "\",\"damage\":12,\"attackSpeed\":2,\"range\":7}");
  }
  // Call this once the fixture is set up: it adds the spawner and waits for its initialisation,
  // after which the Marine already stands in a slot.
  UnitSpawnManager* Slots() {
    auto* slots = AddManager<UnitSpawnManager>("UnitSpawnManager");
    Await(slots->InitializeAsync());
    return slots;
  }
  // Gives null when the spawned hero is of another class, so callers assert on it before use.
  KitProbeHero* Probe(UnitSpawnManager& slots) {
    return dynamic_cast<KitProbeHero*>(Await(slots.SpawnUnitAsync(EUnitType::Turret)).Get());
  }

  // The directory is declared before the database, so it is destroyed after it and the files
  // outlive their reader.
  support::TempDir dir;
  std::unique_ptr<engine::AssetDatabase> database;
  std::shared_ptr<ChipEffectManager> chips;
  engine::Random random{7};
};

// The row's own reader answers "0" for a parameter it lacks, and that reads as 0; a text that is no
// number answers none, so the hero keeps its data value.
TEST(HeroKitUpgradeTest, AnAbsentParameterReadsAsZeroAndAnUnreadableOneAsNone) {
  struct Case {
    std::string json;
    std::optional<float> value;
  };
  // The rows separate two outcomes. A missing parameter, a null value, empty text and broken JSON
  // all read as 0, and blanks around a number are ignored; only a value that is present but not
  // numeric gives no result.
  const Case cases[] = {
      {R"({"parameters":[{"name":"explosionRadius","value":"2.5"}]})", 2.5f},
      {R"({"parameters":[{"name":"explosionRadius","value":" 0 "}]})", 0.0f},
      {R"({"parameters":[{"name":"damage","value":"3"}]})", 0.0f},
      {R"({"parameters":[{"name":"explosionRadius","value":"wide"}]})", std::nullopt},
      {R"({"parameters":[{"name":"explosionRadius","value":null}]})", 0.0f},
      {"", 0.0f},
      {"not json", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    BaseUpgradeDataSO row;
    row.parametersJson = c.json;
    EXPECT_EQ(HeroSetup::ReadUpgradeParameter(row, "explosionRadius"), c.value);
  }
  BaseUpgradeDataSO absent;
  absent.parametersJson = R"({"parameters":[]})";
  EXPECT_EQ(absent.GetParameterValue("explosionRadius"), "0");
  // With no manager to ask, the answer is empty and not 0, unlike a parameter missing from an
  // existing row.
  EXPECT_EQ(HeroSetup::UpgradeParameter(EUnitType::Turret, "explosionRadius"), std::nullopt);  // no manager
}

TEST(HeroKitHordeTest, EachRuleChangesItsTargetOnlyWhileItsBuffIsActive) {
  KitFakeHorde horde;
  horde.active = {100016, 100025, 100029};
  // Effects 1 and 3 are positive, 2 and 4 negative, so each rule can be tried with both signs.
  horde.values = {{1, 20}, {2, -10}, {3, 50}, {4, -3}};
  struct Case {
    int32_t buff, effect;
    EHordeBuffRule rule;
    float start, expected;
  };
  // ScaleCooldown takes the percentage off: 2 x (1 - 0.20) = 1.6, and -10 lengthens it to 2 x 1.10
  // = 2.2. The other rules leave the target alone when the value is negative. For 50,
  // AddWhenPositive adds it whole (1 + 50 = 51), MultiplyPercent gives 2 x 1.5 = 3, and
  // AddPercentWhenPositive adds 0.5.
  const Case cases[] = {
      {100016, 1, EHordeBuffRule::ScaleCooldown, 2.0f, 1.6f},
      {100016, 2, EHordeBuffRule::ScaleCooldown, 2.0f, 2.2f},  // whatever the sign
      {100025, 3, EHordeBuffRule::AddWhenPositive, 1.0f, 51.0f},
      {100025, 4, EHordeBuffRule::AddWhenPositive, 1.0f, 1.0f},
      {100029, 3, EHordeBuffRule::MultiplyPercent, 2.0f, 3.0f},
      {100029, 2, EHordeBuffRule::MultiplyPercent, 2.0f, 2.0f},
      {100029, 3, EHordeBuffRule::AddPercentWhenPositive, 1.0f, 1.5f},
      {100029, 4, EHordeBuffRule::AddPercentWhenPositive, 1.0f, 1.0f},
      {999999, 1, EHordeBuffRule::ScaleCooldown, 2.0f, 2.0f},  // not active
  };
  for (const Case& c : cases) {
    float target = c.start;
    // A row carries a pointer to the field it changes, and the result is written in place, so the
    // target must outlive the call.
    const HordeBuffRow row[] = {{c.buff, c.effect, c.rule, &target}};
    HeroSetup::ApplyHordeBuffs(horde, row);
    EXPECT_FLOAT_EQ(target, c.expected) << c.buff << " rule " << static_cast<int32_t>(c.rule);
  }
  // A row can also point at an integer field, which gets the same sum as the float: 1 + 50 = 51.
  int32_t count = 1;
  const HordeBuffRow counted[] = {{100025, 3, EHordeBuffRule::AddWhenPositive, &count}};
  HeroSetup::ApplyHordeBuffs(horde, counted);
  EXPECT_EQ(count, 51);
  // Outside a horde stage nothing applies (no stage, no bound service).
  float cooldown = 2.0f;
  const HordeBuffRow outside[] = {{100016, 1, EHordeBuffRule::ScaleCooldown, &cooldown}};
  // This overload looks up the service itself; false tells the caller that no buff was applied,
  // and the target keeps its value.
  EXPECT_FALSE(HeroSetup::ApplyHordeBuffs(outside));
  EXPECT_FLOAT_EQ(cooldown, 2.0f);
}

TEST(HeroKitSkinSkillTest, TheThreeValueReadsAndTheTwoCarryRules) {
  const std::vector<SkinSkillEntry> entries = {{2.7f, 1}, {1.9f, 3}, {3.2f, 2}};
  // Each value is cut to a whole number before adding. Adding first would give 7.8 and thus 7.
  EXPECT_EQ(ReadSkinSkillValue(entries, ESkinSkillValueRead::Sum), 6);  // 2 + 1 + 3
  EXPECT_EQ(ReadSkinSkillValue(entries, ESkinSkillValueRead::FirstEntry), 2);
  EXPECT_EQ(ReadSkinSkillValue(entries, ESkinSkillValueRead::HighestLevel), 3);
  // No entries means no value, which a caller can tell apart from a value of 0.
  EXPECT_EQ(ReadSkinSkillValue({}, ESkinSkillValueRead::Sum), std::nullopt);
  EXPECT_EQ(ReadSkinSkillValue(EUnitType::Turret, ESkinSkillCategoryType::MultiAttackEveryFourth,
                               ESkinSkillValueRead::Sum),
            std::nullopt);  // no skin source bound

  EveryFourthCounter fourth;
  std::vector<bool> fired;
  // Nine attacks cover two full rounds and the start of a third: the fourth and eighth fire, and
  // the ninth shows that counting began again.
  for (int32_t i = 0; i < 9; ++i) fired.push_back(fourth.CountAttack());
  EXPECT_EQ(fired, (std::vector<bool>{false, false, false, true, false, false, false, true, false}));

  // The 6 hits above 24 are lost under this rule. With KeepExcess and a threshold of 12, the same
  // 30 hits trigger twice and leave 30 - 24 = 6 for the next round.
  HitThresholdCounter reset(24, EHitCarryRule::ResetToZero);  // the Turret: 30 hits, one salvo, 0
  EXPECT_EQ(reset.AddHits(30), 1);
  EXPECT_EQ(reset.Count(), 0);
  HitThresholdCounter keep(12, EHitCarryRule::KeepExcess);
  EXPECT_EQ(keep.AddHits(30), 2);
  EXPECT_EQ(keep.Count(), 6);
  HitThresholdCounter shells(16, EHitCarryRule::ResetToZero);
  int32_t drops = 0;
  // Hits added one at a time trigger at the 16th and the 32nd, and the 33rd stays as the count of
  // 1.
  for (int32_t i = 0; i < 33; ++i) drops += shells.AddHits(1);
  EXPECT_EQ(drops, 2);
  EXPECT_EQ(shells.Count(), 1);
  EXPECT_EQ(HitThresholdCounter{}.Threshold(), 0);
}

// Fixed: an extra attack that rolled the chip again doubled the bursts every round at 100 %.
TEST_F(HeroKitTest, ChipAttacksFollowThePolicyAndNeverRollAgain) {
  UnitSpawnManager* slots = Slots();
  KitProbeHero* hero = Probe(*slots);
  ASSERT_NE(hero, nullptr);
  struct Case {
    float chance;
    int32_t expected;
  };
  for (const Case& c : {Case{0.0f, 0}, Case{100.0f, 2}}) {
    // The first number is the chance in percent and the second the count of extra attacks, where
    // 2.9 gives 2.
    chips->SetUnitChipEffects(EUnitType::Turret, {{EChipEffectType::AdditionalAttackOnAttack, c.chance, 2.9f}});
    AdditionalAttackOnAttack runner;
    std::vector<float> times;
    AdditionalAttackPolicy policy;
    policy.firstWaitMs = 500;
    policy.gapMs = [] { return 300; };
    // The callback runs inside the runner's own sequence and tries to trigger it again. If that
    // nested try rolled at 100 percent, its -1 entries would make the list longer than expected.
    auto attack = [&] {
      times.push_back(engine::SceneTime::time());
      // The extra attack reports itself as an attack that could roll: it must not.
      runner.TryTrigger(*hero, EUnitType::Turret, policy, [&] { times.push_back(-1.0f); }).Forget();
    };
    const float start = engine::SceneTime::time();
    engine::Task<> run = runner.TryTrigger(*hero, EUnitType::Turret, policy, attack);
    Await(std::move(run), 200);
    // The extra frames give a wrongly started nested sequence time to show up before the list is
    // counted.
    RunFrames(120);
    ASSERT_EQ(static_cast<int32_t>(times.size()), c.expected) << c.chance;
    if (c.expected == 2) {
      // The first attack comes 500 ms after the trigger and the second 300 ms after the first; the
      // tolerance allows for attacks landing on frame boundaries.
      EXPECT_NEAR(times[0] - start, 0.5f, 0.02f);
      EXPECT_NEAR(times[1] - times[0], 0.3f, 0.02f);
    }
    EXPECT_EQ(runner.ExtraAttackCount(), c.expected);
    // An attack that the hero marks as started by the chip does not roll either.
    bool rolled = false;
    // The last argument says whether this attack may roll. With false nothing is rolled, even at a
    // chance of 100.
    Await(runner.TryTrigger(*hero, EUnitType::Turret, policy, [&] { rolled = true; }, false));
    EXPECT_FALSE(rolled);
  }
}

// The lookup is repeated as the field changes: without a spawner, with the Marine alone, with the
// probe deployed, and after its removal. A caller must expect null at any of these stages, so the
// partner should be looked up when needed and not kept.
TEST_F(HeroKitTest, ThePartnerBridgeFindsOnlyADeployedHeroThatServesTheOperation) {
  EXPECT_EQ(HeroPartner<IWhirlpoolPartner>(), nullptr);  // no unit spawner
  UnitSpawnManager* slots = Slots();
  EXPECT_EQ(HeroPartner<IWhirlpoolPartner>(), nullptr);  // only the Marine stands
  KitProbeHero* hero = Probe(*slots);
  ASSERT_NE(hero, nullptr);
  ASSERT_EQ(HeroPartner<IWhirlpoolPartner>(), hero);
  HeroPartner<IWhirlpoolPartner>()->CreateWhirlpoolAtPosition({1.0f, 2.0f});
  EXPECT_EQ(hero->whirlpools.size(), 1u);
  EXPECT_EQ(HeroPartner<IMiniStormPartner>(), nullptr);  // no Templer: the caller does nothing
  // Removal ends the partnership at once. The hero pointer is not used after this line.
  slots->RemoveUnit(hero->SlotIndex());
  EXPECT_EQ(HeroPartner<IWhirlpoolPartner>(), nullptr);
}

// A weapon that counts its resets and records what its delayed step saw.
class KitProbeShell : public HeroWeapon<KitProbeShell> {
 public:
  float damage = 1.0f;
  int32_t resets = 0, ticks = 0;

 protected:
  // Brings back the value that a flight may have changed; without this a reused weapon would keep
  // the damage of its previous flight.
  void ResetWeapon() override {
    damage = 1.0f;
    ++resets;
  }
  void TickWeapon() override { ++ticks; }
};

// The weapon goes through two uses of one pooled object. Each spawn resets it and gives it a new
// use number, and a delayed step passes the number it started with, so that a step left from the
// first use has no effect on the second.
TEST_F(HeroKitTest, APooledWeaponResetsOnEveryUseAndAnEarlierUseCannotEndALaterOne) {
  // The template has to be registered first, because the pool is requested by the template found
  // under this name.
  engine::Templates::Register("Test/KitProbeShell", [](engine::GameObject& root) { root.AddComponent<KitProbeShell>(); });
  auto* pools = AddManager<ObjectPoolManager>("ObjectPoolManager");
  Await(pools->InitializeAsync());
  auto pool = pools->GetPool<KitProbeShell>(engine::Templates::Find("Test/KitProbeShell"));
  ASSERT_NE(pool, nullptr);
  KitProbeShell* shell = pool->Spawn();
  ASSERT_NE(shell, nullptr);
  shell->damage = 9.0f;  // an option of the first flight
  const int32_t firstUse = shell->UseNumber();
  RunFrames(2);
  EXPECT_EQ(shell->ticks, 2);
  shell->EndUse();
  // The count is taken after the use has ended, so a single tick in the next two frames would
  // show.
  const int32_t ticks = shell->ticks;
  RunFrames(2);
  EXPECT_EQ(shell->ticks, ticks);  // no work once back
  KitProbeShell* again = pool->Spawn();
  // The checks below mean something only if the pool returns the same object, so a different one
  // stops the test here.
  ASSERT_EQ(again, shell);  // the same object, reused
  EXPECT_FLOAT_EQ(again->damage, 1.0f);
  // One reset for each of the two spawns; ending a use adds none.
  EXPECT_EQ(again->resets, 2);
  EXPECT_FALSE(again->IsCurrentUse(firstUse));
  // The number is out of date, so the call is ignored and the weapon stays in use. The same call
  // with the current number ends the use.
  again->EndUse(firstUse);  // the first flight's delayed step
  EXPECT_TRUE(again->IsInUse());
  again->EndUse(again->UseNumber());
  EXPECT_FALSE(again->IsInUse());
}

}  // namespace
}  // namespace game
