// The shipped upgrade tables read back through the managers that use them, and one Marine hit
// on the shipped hero data (its critical pair is a fraction and a factor).

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetPath.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/meta/upgrades/UpgradeFixture.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/vordan/VordanSkillManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/save/SaveDataManager.h"

namespace {

using game::ECurrencyType;
using game::EUnitType;
using game::UpgradeDataHelper;

// Runs the real managers over the data folder at VORDAN_ASSETS_DIR, so a bad row, label or price
// in that data fails here. SetUp first lets the base fixture build everything over its temporary
// folder, then points the resource manager, the label mapping and the Vordan table at one shared
// database. Each test then starts the managers it needs and reads rows back through them. The
// static overrides are cleared by the base TearDown, which runs before the database member is
// destroyed.
class ShippedUpgradeTablesTest : public test_meta::UpgradeTest {
 protected:
  void SetUp() override {
    UpgradeTest::SetUp();
    shipped.emplace(VORDAN_ASSETS_DIR);
    resources->UseAssetDatabase(&*shipped);
    UpgradeDataHelper::ResetMappingForTests(&*shipped);
    // The Vordan level table bypasses the resource manager, so it needs its own redirect.
    game::VordanUpgradeManager::UseTableDatabaseForTests(&*shipped);
  }
  std::optional<engine::AssetDatabase> shipped;
};

TEST_F(ShippedUpgradeTablesTest, EveryUnitHasTenLevelsWhoseLabelsNameTheirParameters) {
  auto& units = Give<game::UnitUpgradeManager>();
  ASSERT_TRUE(Start(units));
  UpgradeDataHelper::InitializeParameterMapping();
  EXPECT_GT(UpgradeDataHelper::MappingSize(), 0u);
  for (EUnitType unit : game::UnitUpgradeManager::UPGRADEABLE_UNITS) {
    const auto rows = units.GetAllUpgradeData(unit);
    ASSERT_EQ(rows.size(), 10u) << engine::EnumToString(unit);
    for (int level = 1; level <= 10; ++level) {
      auto row = units.GetUpgradeData(unit, level);
      ASSERT_NE(row, nullptr) << engine::EnumToString(unit) << " " << level;
      // A row holds the price of reaching its level, so level 1 must be free and levels 2 to 10
      // must cost both gold and kits.
      EXPECT_EQ(UpgradeDataHelper::GetGoldCost(row) > 0, level > 1);
      EXPECT_EQ(UpgradeDataHelper::GetKitCost(row) > 0, level > 1);
      auto parameters = UpgradeDataHelper::CastToBaseUpgrade(row)->GetAllParameters();
      for (const std::string& label : UpgradeDataHelper::GetUITypeList(row)) {
        // A label without a mapping comes back as its own key, so an unmapped label fails here
        // unless a parameter has that very name.
        EXPECT_TRUE(parameters.contains(UpgradeDataHelper::GetParameterKey(label)))
            << engine::EnumToString(unit) << " " << level << " " << label;
      }
      // The damage formula's upgrade term is a fraction added to 1.
      const float damage = std::stof(UpgradeDataHelper::GetParameterValue(row, "damage"));
      // Level 1 gives 0, level 4 gives 0.3 and level 10 gives 0.9; the tolerance absorbs the
      // text-to-float conversion.
      EXPECT_NEAR(damage, 0.1f * static_cast<float>(level - 1), 1e-4f);
    }
    EXPECT_TRUE(UpgradeDataHelper::IsMaxLevel(units.GetUpgradeData(unit, 10), rows));
    EXPECT_FALSE(UpgradeDataHelper::CastToBaseUpgrade(rows[0])->unitName.empty());
  }
  // std::stof throws on text that does not start with a number.
  EXPECT_NO_THROW((void)std::stof(UpgradeDataHelper::GetParameterValue(units.GetUpgradeData(EUnitType::DrFrost, 3), "duration")));
}

TEST_F(ShippedUpgradeTablesTest, TheMarineVordanAndSkillTablesAreComplete) {
  auto& hero = Give<game::HeroUpgradeManager>();
  ASSERT_TRUE(Start(hero));
  for (int rank = 1; rank <= 5; ++rank) {
    auto row = hero.GetRankData(rank);
    ASSERT_NE(row, nullptr) << rank;
    EXPECT_EQ(row->GetValidOptionCount(), 3);
    EXPECT_GT(row->TotalUpgradesForPromotion(), 0);
  }
  EXPECT_EQ(hero.GetRankData(6), nullptr);

  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_VordanUpgrade)});
  Give<game::SaveDataManager>();
  auto& upgrades = Give<game::VordanUpgradeManager>();
  ASSERT_TRUE(Start(upgrades));
  // This counts rows, including a level-0 row if there is one, and is not the highest level
  // number.
  EXPECT_EQ(upgrades.MaxUpgradeLevel(), 30);
  auto& skills = Give<game::VordanSkillManager>();
  ASSERT_TRUE(Start(skills));
  EXPECT_EQ(skills.GetSkillsOrderedByUnlockLevel().size(), 6u);
  // Unlocking a skill already gives level 1, so the first price is the row for level 2.
  for (int level = 2; level <= 10; ++level) {
    auto price = skills.GetSkillUpgradeData(level);
    ASSERT_NE(price, nullptr) << level;
    // A step priced in gold can never be bought, so one wrong currency would block the skill at
    // that level.
    EXPECT_EQ(price->costType, ECurrencyType::VordanRare);
  }
  // A missing next row is what marks the top level.
  EXPECT_EQ(skills.GetSkillUpgradeData(11), nullptr);

  for (const char* locale : {"en", "ko"}) {
    std::ifstream file(std::string(VORDAN_ASSETS_DIR) + "/Localization/LocalizationTables/" + locale + ".json");
    const auto table = test_meta::Json::parse(file);
    EXPECT_TRUE(table["entries"].contains("toast_marine_upgrade")) << locale;
    EXPECT_TRUE(table["entries"].contains("unit_name_airman")) << locale;
  }
}

// The shipped Marine's critical pair is (0.05, 1.5): one hit stays within 1.5 x 70 x 12.
TEST_F(ShippedUpgradeTablesTest, AMarineHitOnTheShippedDataStaysWithinItsCriticalFactor) {
  auto* damage = engine::GameObject::Create("DamageCalculationManager")->AddComponent<game::DamageCalculationManager>();
  damage->UseResourceManager(resources);
  damage->UseRandom(random);
  engine::Task<> init = damage->InitializeAsync();
  RunUntil([&] { return init.IsCompleted(); }, 30);
  const game::CriticalInfo critical = damage->GetUnitCriticalInfo(EUnitType::Marine);
  EXPECT_FLOAT_EQ(critical.chance, 0.05f);
  EXPECT_FLOAT_EQ(critical.multiplier, 1.5f);
  float highest = 0.0f;
  // At a chance of 0.05, 200 hits give about 10 criticals on average, so the highest is very
  // likely a critical one.
  for (int i = 0; i < 200; ++i) highest = std::max(highest, damage->CalculateUnitDamage(EUnitType::Marine).finalDamage);
  EXPECT_FLOAT_EQ(damage->CalculateBaseDamageOnly(EUnitType::Marine), 70.0f * 12.0f);
  // The limit is 840 x 1.5 = 1260, with 0.01 of slack for float rounding.
  EXPECT_LE(highest, 70.0f * 12.0f * 1.5f + 0.01f);
}

}  // namespace
