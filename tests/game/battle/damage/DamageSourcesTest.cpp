// The damage formulas' sources: the unit data assets (attack multipliers, races, names, splash
// damage, critical pairs), the upgrade cache, the chip attack and percentage terms, and the
// splash, max-health, minion and race-skip formulas.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/util/Random.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using game::AppliedChipEffect;
using game::DamageCalculationManager;
using game::EChipEffectType;
using game::EUnitRaceType;
using game::EUnitType;

// Lets a test set the guild's final bonus directly, without a guild or a raid.
class GuildDamageCalculationManager : public DamageCalculationManager {
 public:
  float guild = 0.0f;

 protected:
  float GuildFinalBonus() const override { return guild; }
};

// Builds one upgrade asset. Its parametersJson field is a string that itself contains JSON, so the
// quotes inside it must stay escaped in the written file, which is why the literal carries a
// backslash and a quote for each of them.
std::string UpgradeRow(const std::string& unit, int level, const std::string& parameters) {
  return "{\"unitType\":\"" + unit + "\",\"level\":" + std::to_string(level) + ",\"parametersJson\":\"{\\\"parameters\\\":[" +
         parameters + "]}\"}";
}
// One entry for the inner JSON, escaped to match. The value is written as a string even when it is
// a number.
std::string Parameter(const std::string& name, const std::string& value) {
  return "{\\\"name\\\":\\\"" + name + "\\\",\\\"value\\\":\\\"" + value + "\\\"}";
}

// Fixture that feeds the damage manager from asset files in a temporary folder. Files, database,
// resource manager and damage manager are set up in that order, since each reads from the one
// before.
class DamageSourcesTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The empty name is deliberate test data for the default name. The Turret has both a direct
    // and a splash damage, unlike the Archon below, which has no "damage" entry at all.
    _assets.Write("ScriptableObjects/TurretData/1201.json",
                  R"({"unitName":"","unitRaceType":"Machine","damage":2.5,"splashDamage":4,"critPercentage":0.1,"critDamage":1.8})");
    _assets.Write("ScriptableObjects/ArchonData/1501.json",
                  R"({"unitName":"아콘","unitRaceType":"Alien","splashDamage":3,"critPercentage":0.2,"critDamage":2})");
    _assets.Write("ScriptableObjects/MarineData/1101.json",
                  R"({"unitName":"마린","unitRaceType":"Human","damage":1.2,"critPercentage":0.05,"critDamage":1.5})");
    _assets.Write("ScriptableObjects/UnitUpgradeData/a1.json",
                  UpgradeRow("Archon", 1, Parameter("damage", "0.5") + "," + Parameter("splashDamage", "0.2")));
    // Level 2 holds only "damage" and no "splashDamage", which is the gap the upgrade cache test
    // looks at.
    _assets.Write("ScriptableObjects/UnitUpgradeData/a2.json", UpgradeRow("Archon", 2, Parameter("damage", "0.7")));
    _assets.Write("ScriptableObjects/UnitUpgradeData/t1.json",
                  UpgradeRow("Turret", 1, Parameter("damage", "0.3") + "," + Parameter("splashDamage", "0.4")));
    // The database is optional so that it can be built here, once the files exist, and not
    // together with the fixture.
    database.emplace(_assets.Path());
    resources = engine::GameObject::Create("ResourceManager")->AddComponent<game::ResourceManager>();
    resources->UseAssetDatabase(&*database);
    damage = engine::GameObject::Create("DamageCalculationManager")->AddComponent<GuildDamageCalculationManager>();
    damage->UseResourceManager(resources);
    damage->UseChipEffectManager(&chips);
    damage->UseRandom(random);
    // The level is read through the fixture at each call, so a test can change archonLevel later
    // without setting the source again. The other units stay at 0, which means locked.
    damage->SetUnitLevelSource([this](EUnitType unit) { return unit == EUnitType::Archon ? archonLevel : 0; });
    // Initialisation comes after all the sources are in place. The loop runs the engine until it
    // completes, but gives up at its limit instead of hanging.
    auto init = damage->InitializeAsync();
    RunUntil([&] { return init.IsCompleted(); }, 10);
  }
  // Replaces all the global effects; an empty list removes them.
  void Chips(std::vector<AppliedChipEffect> global) { chips.SetGlobalChipEffects(std::move(global)); }

  support::TempDir _assets;
  std::optional<engine::AssetDatabase> database;
  game::ResourceManager* resources = nullptr;
  game::ChipEffectManager chips;
  engine::Random random{11};
  int32_t archonLevel = 0;
  GuildDamageCalculationManager* damage = nullptr;
};

TEST_F(DamageSourcesTest, UnitAssetsGiveMultipliersRacesNamesAndCriticalPairs) {
  EXPECT_FLOAT_EQ(damage->GetUnitAttackMultiplier(EUnitType::Turret), 2.5f);
  // The multiplier is the 3 of the splash entry, because the Archon's asset names no direct
  // damage.
  EXPECT_FLOAT_EQ(damage->GetUnitAttackMultiplier(EUnitType::Archon), 3.0f) << "the Archon's main stat is its splash";
  EXPECT_FLOAT_EQ(damage->GetUnitAttackMultiplier(EUnitType::Thor), 1.0f) << "no asset: 1";
  EXPECT_EQ(damage->GetUnitRaceType(EUnitType::Turret), EUnitRaceType::Machine);
  EXPECT_EQ(damage->GetUnitName(EUnitType::Turret), "미사일포탑") << "an empty name gives the default";
  EXPECT_EQ(damage->GetUnitName(EUnitType::Archon), "아콘");
  EXPECT_EQ(damage->GetUnitName(EUnitType::Thor), "토르");
  EXPECT_EQ(DamageCalculationManager::GetDefaultUnitName(EUnitType::Vordan), "Vordan");
  // The Vordan has no race to look up, so the answer is None together with a logged error.
  EXPECT_EQ(damage->GetUnitRaceType(EUnitType::Vordan), EUnitRaceType::None);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "종족 정보 로드 실패 (Vordan): 유닛 타입이 존재하지 않습니다."));
  EXPECT_EQ(DamageCalculationManager::GetPrimaryDamageParameter(EUnitType::Thor), "splashDamage");
  EXPECT_EQ(DamageCalculationManager::GetPrimaryDamageParameter(EUnitType::Marauder), "damage");

  const game::CriticalInfo turret = damage->GetUnitCriticalInfo(EUnitType::Turret, 10.0f);
  // The asset's 0.1 plus 10 % from the caller gives 0.2. The multiplier is the asset's plain 1.8,
  // since no unit here has a level to add to it.
  EXPECT_FLOAT_EQ(turret.chance, 0.2f);
  EXPECT_FLOAT_EQ(turret.multiplier, 1.8f);
  const game::CriticalInfo thor = damage->GetUnitCriticalInfo(EUnitType::Thor);
  // A unit without an asset has no critical chance, and its multiplier of 1 would change nothing
  // anyway.
  EXPECT_FLOAT_EQ(thor.chance, 0.0f);
  EXPECT_FLOAT_EQ(thor.multiplier, 1.0f);
  const game::CriticalInfo marine = damage->GetMarineBaseCriticalInfo();
  EXPECT_FLOAT_EQ(marine.chance, 0.05f);
  Chips({{EChipEffectType::CriticalRatePercent, 10}, {EChipEffectType::CriticalDamagePercent, 20}});
  const game::CriticalInfo chipped = damage->GetUnitCriticalInfo(EUnitType::Marine);
  // Chip percentages are added to the Marine's own pair and do not scale it: 0.05 + 0.10 = 0.15,
  // and 1.5 + 0.20 = 1.7.
  EXPECT_FLOAT_EQ(chipped.chance, 0.15f);
  EXPECT_FLOAT_EQ(chipped.multiplier, 1.7f);
}

TEST_F(DamageSourcesTest, UpgradeCacheReadsThePrimaryParameterPerLevel) {
  // The Archon's two levels of its primary "splashDamage" (a missing parameter reads "0"); the
  // Turret's "damage" and, as it also has a splash, "splashDamage".
  EXPECT_EQ(damage->UpgradeCacheSize(), 4u);
  // The cache already holds both Archon levels here; the 0 comes from the unit's level, not from
  // an empty cache.
  EXPECT_FLOAT_EQ(damage->GetUnitUpgradeMultiplierFromCache(EUnitType::Archon), 0.0f) << "locked";
  archonLevel = 1;
  EXPECT_FLOAT_EQ(damage->GetUnitUpgradeMultiplierFromCache(EUnitType::Archon), 0.2f);
  archonLevel = 2;
  // The result neither keeps the 0.2 of level 1 nor takes the 0.7 that level 2 has for "damage".
  // Levels are looked up one by one and do not add up.
  EXPECT_FLOAT_EQ(damage->GetUnitUpgradeMultiplierFromCache(EUnitType::Archon), 0.0f) << "level 2 names no splash";
  EXPECT_FLOAT_EQ(damage->GetUnitUpgradeMultiplierFromCache(EUnitType::Archon, "damage"), 0.0f)
      << "not cached for the Archon: the fall-back";
}

TEST_F(DamageSourcesTest, ChipAttackTerms) {
  EXPECT_FLOAT_EQ(damage->BaseAttackPower(), 70.0f);
  struct Case {
    float percent;
    float attack;
  } cases[] = {{20, 82}, {0, 80}, {-10, 80}};
  // The percentage scales only the flat chip attack, not the base of 70: 70 + 10 x 1.2 = 82, where
  // scaling the whole would give 96. A negative percentage is ignored, so -10 leaves 80 and not
  // 79.
  for (const Case& c : cases) {
    Chips({{EChipEffectType::AttackPowerFlat, 10}, {EChipEffectType::AttackPowerPercent, c.percent}});
    EXPECT_FLOAT_EQ(damage->BaseAttackPower(), c.attack) << c.percent;
  }
  Chips({{EChipEffectType::AttackPowerPerPlayerLevel, 5, 2}});
  // Without player data the whole term drops out, including the fixed 5 that does not depend on
  // the level.
  EXPECT_FLOAT_EQ(damage->GetChipAttackBonusPerPlayerLevel(), 0.0f) << "no player data";
}

TEST_F(DamageSourcesTest, ChipPercentageTerms) {
  // Sets the effects and asks for their sum in one step. By default no unit or parameter is named
  // and random terms are included.
  auto sum = [&](std::vector<AppliedChipEffect> effects, std::optional<EUnitType> unit = std::nullopt,
                 std::optional<std::string> parameter = std::nullopt, bool excludeRandom = false) {
    Chips(std::move(effects));
    return damage->GetChipPercentageDamageModifiers(unit, parameter, excludeRandom);
  };
  EXPECT_NEAR(sum({{EChipEffectType::AllDamagePercent, 10}, {EChipEffectType::AllDamagePercent, 15}}), 0.25f, 1e-6f);
  // The 1 % per card needs a card manager; without one the chip's own 5 % still counts.
  EXPECT_NEAR(sum({{EChipEffectType::AllDamagePercentWithCardBonus, 5, 1}}), 0.05f, 1e-6f);
  const float random = sum({{EChipEffectType::AllDamageRandomRange, 10, 20}});
  // The result is random within 10 to 20 %, so only the range can be checked.
  EXPECT_GE(random, 0.1f);
  EXPECT_LE(random, 0.2f);
  // Leaving out random terms gives exactly 0, not the lower end or the middle of the range.
  EXPECT_EQ(sum({{EChipEffectType::AllDamageRandomRange, 10, 20}}, std::nullopt, std::nullopt, true), 0.0f);
  // Without a Vordan, cards, enemies or heroes in play their terms add nothing.
  EXPECT_EQ(sum({{EChipEffectType::VordanCriticalDamageBoost, 30, 50}}), 0.0f);
  EXPECT_EQ(sum({{EChipEffectType::DeployedUnitDamageBoost, 5}}), 0.0f);
  EXPECT_EQ(sum({{EChipEffectType::EliteBossDamageBoost, 5}}), 0.0f);

  // The Turret's direct hit and splash read different effects.
  const std::vector<AppliedChipEffect> turret = {
      {EChipEffectType::ImpactDamagePercent, 1},     {EChipEffectType::ExplosionDamagePercent, 2},
      {EChipEffectType::TurretDamagePercent, 4},     {EChipEffectType::TurretMissileCountAndDamage, 0, 8},
      {EChipEffectType::TurretBasicDamagePercent, 16}, {EChipEffectType::TurretRangeDamageAndArea, 32},
      {EChipEffectType::AllSplashDamagePercent, 64}};
  // The effect values are powers of two, so a sum shows exactly which effects took part. Here 29 =
  // 1 + 4 + 8 + 16: impact, the Turret's own, missile and basic damage.
  EXPECT_NEAR(sum(turret, EUnitType::Turret, std::string("damage")), 0.29f, 1e-5f);
  // For the splash 110 = 2 + 4 + 8 + 32 + 64: explosion, range and general splash take the place
  // of impact and basic damage, while the Turret and missile effects count for both.
  EXPECT_NEAR(sum(turret, EUnitType::Turret, std::string("splashDamage")), 1.10f, 1e-5f);
  // The Archon's primary parameter is its splash; the Marine's is not.
  EXPECT_NEAR(sum({{EChipEffectType::AllSplashDamagePercent, 10}}, EUnitType::Archon), 0.1f, 1e-6f);
  // No parameter is named in this call, so the unit's primary one decides. The Marine's is its
  // direct damage, which a splash effect does not touch.
  EXPECT_EQ(sum({{EChipEffectType::AllSplashDamagePercent, 10}}, EUnitType::Marine), 0.0f);
  // A race effect counts for units of that race.
  EXPECT_NEAR(sum({{EChipEffectType::MachineRaceDamagePercent, 10}}, EUnitType::Turret), 0.1f, 1e-6f);
  // The Archon's asset gives it the Alien race, so a Machine effect passes it by.
  EXPECT_EQ(sum({{EChipEffectType::MachineRaceDamagePercent, 10}}, EUnitType::Archon), 0.0f);
}

TEST_F(DamageSourcesTest, SplashMaxHealthMinionAndRaceSkip) {
  // The Marine has an asset but no splash entry in it, while the Marauder has no asset at all.
  // Both give 0 instead of falling back on a multiplier of 1.
  EXPECT_EQ(damage->CalculateExplosionDamage(EUnitType::Marine), 0.0f);
  EXPECT_EQ(damage->CalculateExplosionDamage(EUnitType::Marauder), 0.0f) << "no asset";
  EXPECT_FLOAT_EQ(damage->CalculateExplosionDamage(EUnitType::Turret), 4.0f * 70.0f);
  damage->guild = 0.1f;
  // The guild's 10 % multiplies the whole splash: 280 becomes 308.
  EXPECT_FLOAT_EQ(damage->CalculateExplosionDamage(EUnitType::Turret), 1.1f * 4.0f * 70.0f);
  // The extra 0.5 is added to 1 before it multiplies, 1.5 x 280 x 1.1 = 462.
  EXPECT_FLOAT_EQ(damage->CalculateExplosionDamageWithMultiplier(EUnitType::Turret, 0.5f), 1.1f * 1.5f * 280.0f);
  damage->guild = 0.0f;

  // With the full attack of 70 the 3 % share of the health stays under the cap and comes through
  // unchanged.
  EXPECT_FLOAT_EQ(damage->CalculateMaxHealthDamage(1000000.0f, 0.03f), 30000.0f);
  // A negative flat chip does count, and brings the attack down from 70 to almost nothing. The cap
  // falls with it to about 6, so the same 30000 is now cut. The wide tolerance allows for float
  // rounding in so small a difference.
  Chips({{EChipEffectType::AttackPowerFlat, -69.9999f}});
  EXPECT_NEAR(damage->MaxHealthDamageCap(), 6.0f, 0.1f) << "an attack of about 0.0001";
  EXPECT_FLOAT_EQ(damage->CalculateMaxHealthDamage(1000000.0f, 0.03f), damage->MaxHealthDamageCap());
  // Removes the negative chip again, because the minion formulas below expect the attack of 70.
  Chips({});

  // The last argument gives the minion a fixed damage of its own. The 500 comes out unchanged,
  // untouched by the 1.5 and without a critical hit.
  const game::MinionDamageResult rental = damage->CalculateMinionDamage(7, {}, 0.0f, 1.5f, 500.0f);
  EXPECT_FLOAT_EQ(rental.baseDamage, 500.0f);
  EXPECT_FLOAT_EQ(rental.finalDamage, 500.0f);
  EXPECT_FALSE(rental.isCritical);
  const game::MinionDamageResult own = damage->CalculateMinionDamage(7, {}, 20.0f);
  // A minion without a fixed damage uses half of the attack, 70 x 0.5 = 35. The final damage is
  // left unchecked, since a 20 % chance may or may not make this hit critical.
  EXPECT_FLOAT_EQ(own.baseDamage, 35.0f);
  EXPECT_FLOAT_EQ(own.criticalChance, 0.2f);
  const game::MinionDamageResult scaled = damage->CalculateMinionDamageWithCoefficient(7, 150.0f);
  // The coefficient is a percentage of that same half: 35 x 1.5 = 52.5.
  EXPECT_FLOAT_EQ(scaled.baseDamage, 52.5f);
  EXPECT_FLOAT_EQ(scaled.finalDamage, 52.5f);

  // Puts every unit at level 0, so no level bonus enters the score.
  damage->SetUnitLevelSource([](EUnitType) { return 0; });
  // The expected value is only about 0.029, so the tolerance of 0.001 is a few percent of it and
  // not a close match.
  EXPECT_NEAR(damage->CalculateRaceSkipScore(EUnitType::Thor), std::pow(4900.0f, 1.22f) * 0.0000009f, 1e-3f);
}

}  // namespace
