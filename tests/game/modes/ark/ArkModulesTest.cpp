// The Ark modules: ownership (a repeated add changes nothing, a toggle needs ownership), the
// effect queries (neutral outside the Ark mode, the caps, the largest cost caps, the extra slots,
// the chance rolls on a seeded source) and the guards of the timed cooldown bonus.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <limits>
#include <tuple>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"
#include "engine/util/Random.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/modes/ark/ArkFixture.h"

namespace test_ark {
namespace {

using game::EModuleType;

class ArkModulesTest : public ArkTest {
 protected:
  game::ArkModuleService& modules() { return *ark->Modules(); }
};

TEST_F(ArkModulesTest, AddingTwiceChangesNothingAndTogglingNeedsOwnership) {
  Module(4, 15, "[20]");
  Wire();
  int notices = 0;
  broker.Subscribe<game::ArkModuleStatusChangedMessage>(
      this, std::function<void(const game::ArkModuleStatusChangedMessage&)>([&notices](const auto&) { ++notices; }));
  ark->ToggleModule(4);  // not owned
  EXPECT_FALSE(ark->IsModuleActive(4));
  EXPECT_EQ(notices, 0);
  ark->AddModule(4);
  EXPECT_TRUE(ark->IsModuleOwned(4));
  EXPECT_TRUE(ark->IsModuleActive(4));  // a new module starts switched on
  EXPECT_EQ(record->newModules, std::vector<int32_t>{4});
  ark->AddModule(4);
  EXPECT_EQ(record->ownedModules.size(), 1u);
  EXPECT_EQ(notices, 1);
  ark->ToggleModule(4);
  EXPECT_FALSE(ark->IsModuleActive(4));
  EXPECT_TRUE(ark->IsModuleOwned(4));
  EXPECT_EQ(notices, 2);
  // An entry that is no number, or an id without a row, is skipped by the lookups.
  record->activeModules = {"x", "99", "4"};
  EXPECT_EQ(modules().GetAllActiveModules().size(), 1u);
  EXPECT_TRUE(modules().GetActiveModulesByType(EModuleType::None).empty()) << "None is a type, not every type";
  EXPECT_FLOAT_EQ(ark->CalculateModuleEffect(EModuleType::EliteHealthReduction, 0), 20.0f);
  EXPECT_FLOAT_EQ(ark->CalculateModuleEffect(EModuleType::EliteHealthReduction, 3), 0.0f);
}

TEST_F(ArkModulesTest, ReductionsAreNeutralOutsideTheArkModeAndCappedInIt) {
  Module(11, 11, "[70]");
  Module(12, 11, "[60]");   // suicide damage: 130 % in all
  Module(15, 15, "[150]");  // elite health
  Module(16, 16, "[100]");  // elite damage
  Module(19, 19, "[100]");  // normal enemy count
  Module(25, 25, "[80]");
  Module(26, 25, "[40]");   // Vordan damage
  Module(37, 37, "[250]");  // enemy healing
  for (int32_t id : {11, 12, 15, 16, 19, 25, 26, 37}) Activate(id);
  Wire();
  struct Case {
    const char* name;
    std::function<float()> query;
    float outside;
    float inside;
  };
  const Case cases[] = {
      {"suicide", [&] { return ark->GetSuicideEnemyDamageReduction(); }, 1.0f, 0.0f},
      {"elite health", [&] { return ark->GetEliteHealthReductionPercent(); }, 0.0f, 0.99f},
      {"elite damage", [&] { return ark->GetEliteEnemyDamageReduction(); }, 1.0f, 0.0f},
      {"normal count", [&] { return ark->GetNormalEnemyCountReductionPercent(); }, 0.0f, 0.99f},
      {"vordan", [&] { return ark->GetVordanDamageReduction(); }, 0.0f, 100.0f},
      {"heal", [&] { return ark->GetEnemyHealReductionMultiplier(); }, 1.0f, 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.query(), c.outside) << c.name;
  ark->EnterArkMode();
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.query(), c.inside) << c.name;
}

TEST_F(ArkModulesTest, ANegativeReductionValueRaisesTheFactorAboveOne) {
  Module(11, 11, "[-20]");
  Module(37, 37, "[-50]");
  Activate(11);
  Activate(37);
  Wire();
  ark->EnterArkMode();
  EXPECT_FLOAT_EQ(ark->GetSuicideEnemyDamageReduction(), 1.2f);
  EXPECT_FLOAT_EQ(ark->GetEnemyHealReductionMultiplier(), 1.5f);
}

TEST_F(ArkModulesTest, BonusesCapsAndSlotsFollowTheirRules) {
  Module(21, 21, "[50, 20]");
  Module(22, 21, "[25, 30]");  // low-health bonuses at 50 % and 25 %
  Module(23, 22, "[2]");       // per owned module
  Module(31, 31, "[120.5]");
  Module(32, 31, "[80]");      // gold caps: the largest, nearest to even
  Module(33, 36, "[2]");
  Module(34, 36, "[2]");       // extra slots
  Module(35, 28, "[20]");      // gem bonus (any mode)
  Module(36, 30, "[2.5]");
  Module(38, 30, "[3.5]");     // gold per pick: 2 + 4
  for (int32_t id : {21, 22, 23, 31, 32, 33, 34, 35, 36, 38}) Activate(id);
  record->ownedModules.push_back("90");  // owned, switched off
  Wire();
  EXPECT_FLOAT_EQ(ark->GetLowHealthDamageBonus(0.4f), 0.0f);  // outside the Ark mode
  EXPECT_EQ(ark->GetStatUpgradeGoldCostCap(), 120);
  EXPECT_EQ(ark->GetGachaExtraSlotCount(), 2);
  EXPECT_FLOAT_EQ(ark->GetArkGemRewardBonus(), 0.2f);
  EXPECT_EQ(ark->GetGachaGoldBonus(), 6);
  ark->EnterArkMode();
  EXPECT_FLOAT_EQ(ark->GetLowHealthDamageBonus(0.4f), 0.2f);
  EXPECT_FLOAT_EQ(ark->GetLowHealthDamageBonus(0.2f), 0.5f);
  // Eleven owned modules, one per-module bonus of 2 %.
  EXPECT_FLOAT_EQ(ark->GetModuleCountDamageBonus(), 0.22f);
}

// A hero's hit in the Ark mode takes the modules' damage bonus into its percentage, and so into
// its damage; outside the Ark mode the same modules add nothing.
TEST_F(ArkModulesTest, AHitInTheArkModeTakesTheModulesDamageBonus) {
  Module(23, 22, "[2]");  // 2 % per owned module
  Activate(23);
  Wire();
  auto& damage = Give<game::DamageCalculationManager>();
  auto hit = [&damage] {
    game::DamageCalculationData data =
        damage.CreateAdvancedDamageCalculationData(game::EUnitType::Turret, 1.0f, 0.0f, {}, false, 0.0f);
    data.criticalChance = 0.0f;
    return std::tuple{data.percentageModifiers, data.baseAttackPower, damage.CalculateDamageWithAdvancedFormula(data).baseDamage};
  };
  const auto [outsidePercentage, outsideAttack, outsideDamage] = hit();
  EXPECT_FLOAT_EQ(damage.GetArkModulePercentageDamageBonus(game::EUnitType::Turret), 0.0f);
  ark->EnterArkMode();
  ASSERT_FLOAT_EQ(damage.GetArkModulePercentageDamageBonus(game::EUnitType::Turret), 0.02f);
  const auto [arkPercentage, arkAttack, arkDamage] = hit();
  EXPECT_NEAR(arkPercentage - outsidePercentage, 0.02f, 1e-6f);
  ASSERT_GT(outsideDamage, 0.0f);
  // The Ark mode has its own attack power; the rest of the hit scales with the percentage.
  EXPECT_NEAR(arkDamage / outsideDamage, (arkAttack / outsideAttack) * (arkPercentage / outsidePercentage), 1e-4f);
}

TEST_F(ArkModulesTest, TheChanceRollsTakeTheSeededSource) {
  Module(40, 32, "[0]");
  Activate(40);
  Wire();
  engine::Random random(7);
  modules().UseRandom(&random);
  ark->EnterArkMode();
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(ark->CheckStageRewardDoubleChance());  // a chance of 0 never doubles
  ark->ExitArkMode();
  record->activeModules.clear();
  Module(41, 32, "[100]");
  Module(42, 35, "[150]");
  // Reload the rows written after the wiring.
  Wire();
  Activate(41);
  Activate(42);
  modules().UseRandom(&random);
  EXPECT_FALSE(ark->CheckStageRewardDoubleChance());  // outside the Ark mode
  EXPECT_FLOAT_EQ(ark->GetNormalGachaExtraCardChanceRate(), 100.0f);
  ark->EnterArkMode();
  int doubled = 0;
  for (int i = 0; i < 50; ++i) doubled += ark->CheckStageRewardDoubleChance() ? 1 : 0;
  EXPECT_EQ(doubled, 50);  // 100: every draw below 100
}

TEST_F(ArkModulesTest, TheTimedCooldownBonusRefusesABadFactorAndRetriesWithoutAHero) {
  Module(17, 17, "[5, 100]");
  Activate(17);
  Wire();
  EXPECT_FALSE(modules().ApplyRandomUnitCooldownBonus(std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(modules().ApplyRandomUnitCooldownBonus(std::nanf("")));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ArkModuleService] 쿨다운 가속 배율이 유효하지 않음"));
  // No hero but the Marine (none here): nothing fires, and the next update tries again.
  ark->EnterArkMode();
  modules().UpdateTimeBasedModules(10.0f);
  EXPECT_FALSE(modules().ApplyRandomUnitCooldownBonus(100.0f));
}

TEST_F(ArkModulesTest, RaceBonusesFollowTheEnemyRaceInTheArkMode) {
  Module(60, 4, "[30]");  // Void
  Activate(60);
  Wire();
  EXPECT_FLOAT_EQ(ark->GetEnemyRaceDamageMultiplier(game::EEnemyRaceType::Void), 1.0f);
  ark->EnterArkMode();
  EXPECT_FLOAT_EQ(ark->GetEnemyRaceDamageMultiplier(game::EEnemyRaceType::Void), 1.3f);
  EXPECT_FLOAT_EQ(ark->GetEnemyRaceDamageMultiplier(game::EEnemyRaceType::Fire), 1.0f);
  EXPECT_EQ(game::ArkModuleService::RaceBonusTypeOf(game::EEnemyRaceType::Sea), EModuleType::SeaEnemyDamageBonus);
  EXPECT_EQ(game::ArkModuleService::RaceBonusTypeOf(game::EEnemyRaceType::None), EModuleType::None);
}

}  // namespace
}  // namespace test_ark

// Every shipped module reads a name and a filled-in description in each shipped language, never its
// table key or an unfilled placeholder.
TEST(ArkModuleTexts, EveryShippedModuleIsNamedAndDescribedInEachLanguage) {
  game::RegisterTableAssetLoaders();
  engine::AssetDatabase db(VORDAN_ASSETS_DIR);
  const auto modules = game::ArkDataTables::LoadModules(db);
  ASSERT_FALSE(modules.empty());
  for (const char* locale : {"en", "ko"}) {
    std::ifstream in(std::filesystem::path(VORDAN_ASSETS_DIR) / "Localization/LocalizationTables" / (std::string(locale) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    const auto table = engine::json::Parse(text.str());
    ASSERT_TRUE(table.has_value()) << locale;
    ASSERT_TRUE(table->contains("entries")) << locale;
    const auto& entries = (*table)["entries"];
    for (const auto& module : modules) {
      SCOPED_TRACE(std::string(locale) + " module " + std::to_string(module->moduleId));
      ASSERT_TRUE(entries.contains(module->moduleName));
      ASSERT_TRUE(entries.contains(module->moduleDescription));
      const std::string format = entries[module->moduleDescription].get<std::string>();
      std::vector<engine::FormatArg> args(module->effectValues.begin(), module->effectValues.end());
      const auto described = engine::TryFormatList(format, args);
      ASSERT_TRUE(described.has_value()) << format;
      EXPECT_EQ(described->find('{'), std::string::npos) << *described;
    }
  }
}
