// The shipped tables, continued: the text and data-asset forms hold the same rows, the heroes' base
// levels load and the first loop pays.

#include "game/data/ShippedTablesFixture.h"

namespace game {
namespace {

using engine::json::ToJson;

TEST_F(ShippedTablesTest, TextAndAssetFormsHoldTheSameRows) {
  auto sameRows = [](const char* table, const std::vector<nlohmann::ordered_json>& fromText,
                     const std::vector<nlohmann::ordered_json>& fromAssets) {
    SCOPED_TRACE(table);
    ASSERT_EQ(fromText.size(), fromAssets.size());
    for (size_t i = 0; i < fromText.size(); ++i) EXPECT_EQ(fromText[i], fromAssets[i]) << "row " << i;
  };

  {
    std::map<int32_t, nlohmann::ordered_json> text, assets;
    for (auto& e : EnemyDataSOConverter::FromJsonList(Rows<EnemyDataJson>("EnemyData"))) {
      text[e->enemyID] = ToJson(static_cast<const EnemyData&>(*e));
    }
    for (auto& e : db->LoadAll<EnemyDataSO>(EnemyDataSO::FOLDER)) {
      assets[e->enemyID] = ToJson(static_cast<const EnemyData&>(*e));
      // One at a time by id, as the enemy spawner loads them.
      EXPECT_EQ(db->Load<EnemyDataSO>(std::string(EnemyDataSO::FOLDER) + "/" + std::to_string(e->enemyID)), e);
    }
    EXPECT_EQ(text, assets) << "EnemyData";
  }
  {
    std::vector<nlohmann::ordered_json> text, assets;
    for (const CardBalanceData& row : Rows<CardBalanceData>("CardData")) {
      text.push_back(ToJson(static_cast<const CardData&>(*CardDataSOConverter::ConvertToCardDataSO(&row))));
    }
    for (auto& c : db->LoadAll<CardDataSO>(CardDataSO::FOLDER)) assets.push_back(ToJson(static_cast<const CardData&>(*c)));
    sameRows("CardData", text, assets);  // the folder's order is the table's order
  }
  {
    std::map<int32_t, nlohmann::ordered_json> text, assets;
    for (const StageRewardDataJson& row : Rows<StageRewardDataJson>("StageRewardData")) text[row.stageID] = ToJson(row);
    for (auto& r : db->LoadAll<StageRewardDataSO>("ScriptableObjects/StageRewardData")) {
      assets[r->stageID] = nlohmann::ordered_json();
    }
    EXPECT_EQ(text.size(), assets.size()) << "StageRewardData";  // one asset per stage, same keys
    for (const auto& [stageID, row] : text) {
      auto asset = db->Load<engine::TextAsset>("ScriptableObjects/StageRewardData/" + std::to_string(stageID));
      ASSERT_NE(asset, nullptr) << stageID;
      auto fromAsset = engine::json::FromJsonText<StageRewardDataJson>(asset->textWithoutBom());
      ASSERT_TRUE(fromAsset.has_value()) << stageID;
      EXPECT_EQ(ToJson(*fromAsset), row) << "StageRewardData " << stageID;
    }
  }
  {
    std::vector<nlohmann::ordered_json> text, assets;
    for (const auto& row : Rows<StageExtraRewardJsonData>("StageExtraRewardData")) text.push_back(ToJson(row));
    auto records = db->LoadAll<StageExtraRewardDataSO>("ScriptableObjects/StageExtraRewardData");
    EXPECT_EQ(records.size(), text.size());
    for (auto& r : records) {
      auto asset = db->Load<engine::TextAsset>(r->path());
      ASSERT_NE(asset, nullptr);
      auto fromAsset = engine::json::FromJsonText<StageExtraRewardJsonData>(asset->textWithoutBom());
      ASSERT_TRUE(fromAsset.has_value());
      assets.push_back(ToJson(*fromAsset));
    }
    sameRows("StageExtraRewardData", text, assets);
  }
  {
    std::map<int32_t, nlohmann::ordered_json> text, assets;
    for (auto& c : CurrencyDataSOParser::FromJsonList(Rows<CurrencyDataJsonData>("CurrencyData"))) {
      CurrencyDataSO record = *c;
      record.iconScale = 1.0f;  // the asset form's own field; the text form shows scale 1 too
      text[static_cast<int32_t>(c->currencyType)] = ToJson(record);
    }
    for (auto& c : db->LoadAll<CurrencyDataSOAsset>(CurrencyDataSOAsset::FOLDER)) {
      assets[static_cast<int32_t>(c->currencyType)] = ToJson(static_cast<const CurrencyDataSO&>(*c));
    }
    EXPECT_EQ(text, assets) << "CurrencyData";
  }
  {
    std::map<std::string, nlohmann::ordered_json> text, assets;
    for (auto& s : CurrencySettingsDataSOParser::FromJsonList(Rows<CurrencySettingsDataSO>("CurrencySettingsData"))) {
      text[s->settingID] = ToJson(*s);
    }
    for (auto& s : db->LoadAll<CurrencySettingsDataSOAsset>(CurrencySettingsDataSOAsset::FOLDER)) {
      assets[s->settingID] = ToJson(static_cast<const CurrencySettingsDataSO&>(*s));
    }
    EXPECT_EQ(text, assets) << "CurrencySettingsData";
  }
  {
    std::map<int32_t, nlohmann::ordered_json> text, assets;
    for (auto& s : StaminaSettingDataSOParser::FromJsonList(Rows<StaminaSettingDataJsonData>("StaminaSettingData"))) {
      text[static_cast<int32_t>(s->settingID)] = ToJson(*s);
    }
    for (auto& s : db->LoadAll<StaminaSettingDataSOAsset>(StaminaSettingDataSOAsset::FOLDER)) {
      assets[static_cast<int32_t>(s->settingID)] = ToJson(static_cast<const StaminaSettingDataSO&>(*s));
    }
    EXPECT_EQ(text, assets) << "StaminaSettingData";
  }
}

TEST_F(ShippedTablesTest, HeroesBaseLevelsAndOfferSettingsLoad) {
  auto marine = db->Load<MarineDataSO>(std::string(MarineDataSO::FOLDER) + "/1101");
  ASSERT_NE(marine, nullptr);
  EXPECT_EQ(marine->unitID, MarineDataSO::UNIT_ID);
  EXPECT_EQ(marine->unitType, "Marine");
  const HeroUnitDataSO& hero = *marine;
  EXPECT_EQ(hero.UnitPrefab(), marine->unitPrefab);
  EXPECT_EQ(hero.UnitType(), EUnitType::Marine);
  EXPECT_GT(marine->damage, 0.0f);
  EXPECT_GT(marine->attackSpeed, 0.0f);
  EXPECT_GT(marine->range, 0.0f);
  auto archon = db->Load<ArchonDataSO>(std::string(ArchonDataSO::FOLDER) + "/1501");
  ASSERT_NE(archon, nullptr);
  EXPECT_EQ(archon->unitID, ArchonDataSO::UNIT_ID);
  EXPECT_EQ(archon->unitType, "Archon");
  EXPECT_GT(archon->splashDamage, 0.0f);
  EXPECT_GT(archon->cooldown, 0.0f);

  auto bases = db->LoadAll<BaseDataSO>(BaseDataSO::FOLDER);
  ASSERT_EQ(bases.size(), 3u);  // the default look and the two a worn Vordan skin picks
  EXPECT_GT(bases[0]->maxHealth, 0.0f);

  std::map<int32_t, int32_t> required;
  for (auto& level : db->LoadAll<PlayerLevelDataSO>(PlayerLevelDataSO::FOLDER)) {
    required[level->playerLevel] = level->requiredExp;
  }
  // Levels 1 to 60, so the Ark (35), the punch king (40) and the race tower (60) can open.
  ASSERT_EQ(required.size(), 60u);
  EXPECT_EQ(required.begin()->first, 1);
  EXPECT_EQ(required.rbegin()->first, 60);
  EXPECT_EQ(required.at(2), 7);
  for (int32_t level = 3; level <= 60; ++level) EXPECT_GT(required.at(level), required.at(level - 1)) << level;

  auto elite = db->LoadAll<EliteRewardDataSO>(EliteRewardDataSO::FOLDER);
  ASSERT_FALSE(elite.empty());
  for (int32_t level = 1; level <= 60; ++level) {
    int32_t covering = 0;
    for (auto& setting : elite) covering += setting->isActive && setting->minLevel <= level && level <= setting->maxLevel;
    EXPECT_EQ(covering, 1) << "player level " << level;
  }
  auto stages = Stages();
  std::set<int32_t> weighted;
  for (auto& weight : db->LoadAll<UnitWeightSettingSO>(UnitWeightSettingSO::FOLDER)) {
    EXPECT_TRUE(stages.contains(weight->stageID)) << weight->stageID;
    weighted.insert(weight->stageID);
  }
  EXPECT_EQ(weighted.size(), stages.size());
}

// A new account's first loop: stage 1 pays gold and experience, and the lobby tells stage 2
// from stage 1 by name in each locale.
TEST_F(ShippedTablesTest, TheFirstStagePaysAndTheSecondHasANameOfItsOwn) {
  auto stages = Stages();
  ASSERT_TRUE(stages.contains(2001) && stages.contains(2002));
  EXPECT_GT(stages.at(2001)->minGoldGain, 0);
  EXPECT_GT(stages.at(2001)->minExpGain, 0);
  const std::string first = stages.at(2001)->stageName, second = stages.at(2002)->stageName;
  EXPECT_NE(first, second);
  for (const char* code : {"en", "ko"}) {
    const auto texts = Locale(code);
    ASSERT_TRUE(texts.contains(first) && texts.contains(second)) << code;
    EXPECT_NE(texts[first], texts[second]) << code;
  }
}

}  // namespace
}  // namespace game
