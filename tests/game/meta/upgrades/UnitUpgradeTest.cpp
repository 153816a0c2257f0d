// The unit upgrade rows through the display mapping, and the unit levels: locked, loaded,
// bought (at the next row's price, whole or not at all), saved and reset.

#include <gtest/gtest.h>

#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/upgrades/UpgradeFixture.h"
#include "game/save/SaveRecords.h"

namespace {

using game::ECurrencyType;
using game::EUnitType;
using game::UpgradeDataHelper;
using test_meta::Json;

Json UnitRow(const std::string& unit, int level, int gold, int kit, Json parameters = Json::array(),
             Json labels = Json::array()) {
  return {{"unitType", unit}, {"typeName", unit}, {"level", level}, {"goldCost", gold}, {"kitCost", kit},
          {"uiTypeList", labels}, {"parametersJson", Json{{"parameters", parameters}}.dump()}};
}
Json Param(const std::string& name, const std::string& value) { return {{"name", name}, {"value", value}}; }

std::shared_ptr<const engine::DataAsset> Row(const Json& row) {
  auto asset = std::make_shared<game::BaseUpgradeDataSO>();
  static_cast<game::BaseUpgradeData&>(*asset) = *engine::json::FromJsonText<game::BaseUpgradeData>(row.dump());
  return asset;
}

class UnitUpgradeTest : public test_meta::UpgradeTest {
 protected:
  // Turret rows 1-5 (the level L row costs 100 L gold and L kits), Ninja rows 1-3.
  void WriteRows() {
    for (int level = 1; level <= 5; ++level)
      Write("ScriptableObjects/UnitUpgradeData/Turret_" + std::to_string(level) + ".json",
            UnitRow("Turret", level, 100 * level, level, Json::array({Param("damage", std::to_string(0.1 * (level - 1)))})));
    for (int level = 1; level <= 3; ++level)
      Write("ScriptableObjects/UnitUpgradeData/Ninja_" + std::to_string(level) + ".json", UnitRow("Ninja", level, 10, 1));
  }
  game::UnitUpgradeManager& Started() {
    WriteRows();
    auto& units = Give<game::UnitUpgradeManager>();
    EXPECT_TRUE(Start(units));
    return units;
  }
};

TEST_F(UnitUpgradeTest, DisplayLabelsMapThroughTheFileWithTheirFallbacks) {
  struct Case {
    bool withFile;
    std::string label;
    std::string key;
  };
  const Case cases[] = {
      {false, "폭발 피해", "damage"},   // the built-in fallback
      {false, "지속 시간", "지속 시간"},  // neither mapped nor a fallback: the label itself
      {true, "폭발 피해", "splashDamage"},  // an entry wins over the fallback
      {true, "지속 시간", "duration"},
      {true, "없는 라벨", "없는 라벨"},
  };
  for (const Case& c : cases) {
    database.emplace(assets.Path());  // a fresh database: the file is read anew
    UpgradeDataHelper::ResetMappingForTests(&*database);
    if (c.withFile) {
      Write("JsonFiles/UIParameterMapping.json",
            Json{{"datas", Json::array({Json{{"koreanName", "폭발 피해"}, {"englishName", "splashDamage"}},
                                        Json{{"koreanName", "지속 시간"}, {"englishName", "duration"}},
                                        Json{{"koreanName", ""}, {"englishName", "ignored"}}})}});
    } else {
      std::filesystem::remove(assets.Path() / "JsonFiles/UIParameterMapping.json");
    }
    EXPECT_EQ(UpgradeDataHelper::GetParameterKey(c.label), c.key) << c.label << " file " << c.withFile;
  }
  // A broken file is logged; the label stays its own key.
  database.emplace(assets.Path());
  UpgradeDataHelper::ResetMappingForTests(&*database);
  assets.Write("JsonFiles/UIParameterMapping.json", "{not json");
  EXPECT_EQ(UpgradeDataHelper::GetParameterKey("지속 시간"), "지속 시간");
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "UIParameterMapping 초기화 실패: "));
}

TEST_F(UnitUpgradeTest, RowsReadThroughTheHelperAndNonRowsReadNeutral) {
  auto current = Row(UnitRow("Vessel", 2, 300, 4, Json::array({Param("damage", "0.1"), Param("explosionRadius", "1.5")}),
                             Json::array({"폭발 피해", "피해 반경"})));
  auto next = Row(UnitRow("Vessel", 3, 400, 5, Json::array({Param("damage", "0.2"), Param("damageRadius", "2")}),
                          Json::array({"폭발 피해"})));
  EXPECT_EQ(UpgradeDataHelper::GetParameterValue(current, "damageRadius"), "1.5");  // missing: explosionRadius
  EXPECT_EQ(UpgradeDataHelper::GetParameterValue(next, "damageRadius"), "2");
  EXPECT_EQ(UpgradeDataHelper::GetParameterValue(next, "explosionRadius"), "0");
  const auto rows = UpgradeDataHelper::BuildDisplayParams(current, next);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].paramName, "damage");
  EXPECT_EQ(rows[0].currentValue, "0.1");
  EXPECT_EQ(rows[0].nextValue, "0.2");
  EXPECT_EQ(rows[1].paramName, "피해 반경");
  EXPECT_TRUE(UpgradeDataHelper::BuildDisplayParams(current, nullptr)[0].isMaxLevel);
  EXPECT_TRUE(UpgradeDataHelper::BuildDisplayParams(Row(UnitRow("Vessel", 1, 0, 0)), next).empty());

  // Levels 1, 2 and 4: level 2 is the last reachable one.
  const std::vector<std::shared_ptr<const engine::DataAsset>> gap = {Row(UnitRow("Thor", 1, 0, 0)), Row(UnitRow("Thor", 2, 0, 0)),
                                                                     Row(UnitRow("Thor", 4, 0, 0))};
  EXPECT_FALSE(UpgradeDataHelper::IsMaxLevel(gap[0], gap));
  EXPECT_TRUE(UpgradeDataHelper::IsMaxLevel(gap[1], gap));

  // A reference that is not a row: logged at each access, neutral values.
  auto other = std::make_shared<game::VordanLevelUPDataSO>();
  EXPECT_EQ(UpgradeDataHelper::GetGoldCost(other), 0);
  EXPECT_EQ(UpgradeDataHelper::GetLevel(other), 1);
  EXPECT_TRUE(UpgradeDataHelper::GetUITypeList(nullptr).empty());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "업그레이드 데이터가 BaseUpgradeDataSO 타입이 아닙니다: "));
  // A parameter read goes through the same cast: both errors, then "0".
  ClearLogs();
  EXPECT_EQ(UpgradeDataHelper::GetParameterValue(other, "damage"), "0");
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "업그레이드 데이터가 BaseUpgradeDataSO 타입이 아닙니다: "));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "BaseUpgradeDataSO 캐스팅 실패: "));
}

TEST_F(UnitUpgradeTest, LevelsReadLockedZeroAndLoadAsStored) {
  auto& units = Started();
  // Ninja's content is locked: level 0, not upgradeable, at its maximum, saved as 0.
  EXPECT_EQ(units.GetUnitLevel(EUnitType::Ninja), 0);
  EXPECT_FALSE(units.CanUpgradeUnit(EUnitType::Ninja));
  EXPECT_TRUE(units.IsMaxLevel(EUnitType::Ninja));
  EXPECT_EQ(units.BuildSaveData()->ninjaLevel, 0);

  struct Case {
    int32_t saved;
    int32_t reads;
    bool canUpgrade;
    bool isMax;
  };
  // Saved 0 and below read 1; 7 stays 7 though the rows end at 5 (no row: at the maximum).
  const Case cases[] = {{0, 1, true, false}, {-3, 1, true, false}, {4, 4, true, false}, {5, 5, false, true}, {7, 7, false, true}};
  wallet->SetCurrency(ECurrencyType::Gold, 10000);
  wallet->SetCurrency(ECurrencyType::TurretKit, 100);
  for (const Case& c : cases) {
    units.LoadUnitLevels(1, 1, 1, 1, 1, 1, c.saved, 1, 0, 1, 1);
    EXPECT_EQ(units.GetUnitLevel(EUnitType::Turret), c.reads) << c.saved;
    EXPECT_EQ(units.CanUpgradeUnit(EUnitType::Turret), c.canUpgrade) << c.saved;
    EXPECT_EQ(units.IsMaxLevel(EUnitType::Turret), c.isMax) << c.saved;
  }
  // The locked Ninja's saved 0 came back as 1 once it opens.
  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Unit_Ninja)});
  EXPECT_EQ(units.GetUnitLevel(EUnitType::Ninja), 1);
  // The Marine and the Vordan read 1 and pay in gold.
  EXPECT_EQ(units.GetUnitLevel(EUnitType::Marine), 1);
  EXPECT_EQ(units.GetKitTypeForUnit(EUnitType::Vordan), ECurrencyType::Gold);
  EXPECT_EQ(units.GetKitTypeForUnit(EUnitType::AirMan), ECurrencyType::AirManKit);
}

TEST_F(UnitUpgradeTest, AnUpgradePaysTheNextRowsPriceAndAnnouncesIt) {
  auto& units = Started();
  wallet->SetCurrency(ECurrencyType::Gold, 1000);
  wallet->SetCurrency(ECurrencyType::TurretKit, 10);
  ASSERT_TRUE(Await(units.UpgradeUnitAsync(EUnitType::Turret)));
  EXPECT_EQ(units.GetUnitLevel(EUnitType::Turret), 2);
  // The level-2 row's price; the level-1 row's is never paid.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 800);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::TurretKit), 8);
  ASSERT_EQ(unitMessages.size(), 1u);
  EXPECT_EQ(unitMessages[0].PreviousLevel, 1);
  EXPECT_EQ(unitMessages[0].NewLevel, 2);
  EXPECT_EQ(unitMessages[0].GoldSpent, 200);
  EXPECT_EQ(unitMessages[0].KitSpent, 2);
  EXPECT_EQ(unitMessages[0].KitType, ECurrencyType::TurretKit);
  // Short of the level-3 kit: refused, nothing spent.
  wallet->SetCurrency(ECurrencyType::TurretKit, 2);
  EXPECT_FALSE(units.UpgradeUnit(EUnitType::Turret));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 800);
}

// The kit spend refused after the gold was taken (a listener of the gold change used the kits):
// the gold comes back and the level stays.
TEST_F(UnitUpgradeTest, AKitSpendRefusedAfterTheGoldGivesTheGoldBackAndKeepsTheLevel) {
  auto& units = Started();
  wallet->SetCurrency(ECurrencyType::Gold, 1000);
  wallet->SetCurrency(ECurrencyType::TurretKit, 10);
  broker.Subscribe<game::CurrencyChangedEventData>(
      &units, std::function<void(const game::CurrencyChangedEventData&)>([this](const game::CurrencyChangedEventData& m) {
        if (m.CurrencyType == ECurrencyType::Gold && m.ChangeAmount < 0) wallet->SetCurrency(ECurrencyType::TurretKit, 0);
      }));
  EXPECT_FALSE(units.UpgradeUnit(EUnitType::Turret));
  broker.UnsubscribeAll(&units);
  EXPECT_EQ(units.GetUnitLevel(EUnitType::Turret), 1);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 1000);
  EXPECT_TRUE(unitMessages.empty());
}

TEST_F(UnitUpgradeTest, ResetAnnouncesElevenUnitsFromTwoToOne) {
  auto& units = Started();
  units.LoadUnitLevels(3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3);
  units.ResetToDefaultLevels();
  EXPECT_EQ(units.GetUnitLevel(EUnitType::Turret), 1);
  EXPECT_EQ(units.GetUnitLevel(EUnitType::Ninja), 0);  // still locked
  ASSERT_EQ(unitMessages.size(), 11u);
  for (size_t i = 0; i < unitMessages.size(); ++i) {
    EXPECT_EQ(unitMessages[i].UnitType, game::UnitUpgradeManager::UPGRADEABLE_UNITS[i]);
    EXPECT_EQ(unitMessages[i].PreviousLevel, 2);
    EXPECT_EQ(unitMessages[i].NewLevel, 1);
    EXPECT_EQ(unitMessages[i].GoldSpent, 0);
  }
}

// Without the content unlocks the manager still reports itself initialised (start-up goes on),
// logs it, and has no rows: every unit is at its maximum.
TEST_F(UnitUpgradeTest, AMissingNeighbourStillCompletesTheInitialisationWithNoRows) {
  WriteRows();
  locator.Remove<game::ContentUnlockManager>();
  auto& units = Give<game::UnitUpgradeManager>();
  EXPECT_TRUE(Start(units));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[UnitUpgradeManager]"));
  EXPECT_TRUE(units.GetAllUpgradeData(EUnitType::Turret).empty());
  EXPECT_TRUE(units.AreAllUnitsMaxLevel());
  EXPECT_FALSE(units.CanUpgradeUnit(EUnitType::Turret));
}

}  // namespace
