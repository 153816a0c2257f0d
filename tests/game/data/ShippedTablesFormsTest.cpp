// The shipped tables, continued: the text and data-asset forms hold the same rows (the heroes' base
// levels and the first loop's pay are in ShippedTablesLoadsTest.cpp).

#include "game/data/ShippedTablesFixture.h"

namespace game {
namespace {

using engine::json::ToJson;

// Each block reads one table twice, through Rows from the text form and through the asset database
// from the data-asset form, and compares the two as ToJson output of the same type. Blocks keyed
// by id in a map ignore the order of the folder. Blocks that fill vectors go through sameRows,
// where row i must equal row i.
TEST_F(ShippedTablesTest, TextAndAssetFormsHoldTheSameRows) {
  auto sameRows = [](const char* table, const std::vector<nlohmann::ordered_json>& fromText,
                     const std::vector<nlohmann::ordered_json>& fromAssets) {
    SCOPED_TRACE(table);
    // A failed ASSERT leaves only this lambda, so the tables after it are still compared. It also
    // keeps the loop below from indexing past the end of the shorter list.
    ASSERT_EQ(fromText.size(), fromAssets.size());
    for (size_t i = 0; i < fromText.size(); ++i) EXPECT_EQ(fromText[i], fromAssets[i]) << "row " << i;
  };

  {
    std::map<int32_t, nlohmann::ordered_json> text, assets;
    for (auto& e : EnemyDataSOConverter::FromJsonList(Rows<EnemyDataJson>("EnemyData"))) {
      // The cast to EnemyData makes both sides serialise the same set of fields; anything
      // EnemyDataSO adds on top stays out of the comparison.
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
      // Only the key matters here: the null value is never compared, and the map serves the count
      // check below. The contents are read from each asset's own text further down.
      assets[r->stageID] = nlohmann::ordered_json();
    }
    EXPECT_EQ(text.size(), assets.size()) << "StageRewardData";  // one asset per stage, same keys
    for (const auto& [stageID, row] : text) {
      // The file is opened by the stage id from the text table, so an asset filed under another
      // name fails here even when the counts agree.
      auto asset = db->Load<engine::TextAsset>("ScriptableObjects/StageRewardData/" + std::to_string(stageID));
      ASSERT_NE(asset, nullptr) << stageID;
      // The asset is parsed into the same row type as the text table and serialised again, so
      // layout and key order in the file make no difference.
      auto fromAsset = engine::json::FromJsonText<StageRewardDataJson>(asset->textWithoutBom());
      ASSERT_TRUE(fromAsset.has_value()) << stageID;
      EXPECT_EQ(ToJson(*fromAsset), row) << "StageRewardData " << stageID;
    }
  }
  {
    // The Ark stages: the game falls back to these assets when the server has no copy, by folder
    // and one at a time by stage id.
    std::map<int32_t, nlohmann::ordered_json> text, assets;
    for (const ArkStageDataJson& row : Rows<ArkStageDataJson>("ArkStageData")) text[row.stageID] = ToJson(row);
    for (auto& stage : db->LoadAll<ArkStageDataSO>(ArkStageDataSO::FOLDER)) {
      // The record gives its own path, so the raw text read here belongs to the record just
      // loaded.
      auto asset = db->Load<engine::TextAsset>(stage->path());
      ASSERT_NE(asset, nullptr);
      auto fromAsset = engine::json::FromJsonText<ArkStageDataJson>(asset->textWithoutBom());
      ASSERT_TRUE(fromAsset.has_value()) << stage->stageID;
      assets[stage->stageID] = ToJson(*fromAsset);
      EXPECT_EQ(db->Load<ArkStageDataSO>(std::string(ArkStageDataSO::FOLDER) + "/" + std::to_string(stage->stageID)), stage);
    }
    // Two empty maps would compare equal below, so the table must hold at least one row for that
    // check to mean anything.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text, assets) << "ArkStageData";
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
    // The rows carry no key here, so the order in which LoadAll returns the folder must match the
    // order of the text table.
    sameRows("StageExtraRewardData", text, assets);
  }
  {
    std::map<int32_t, nlohmann::ordered_json> text, assets;
    for (auto& c : CurrencyDataSOParser::FromJsonList(Rows<CurrencyDataJsonData>("CurrencyData"))) {
      // A copy is changed, so the record the parser returned keeps its own scale.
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
    // The rows are already of the final type, but they still pass through the parser, so the
    // assets are held to what the parser returns and not to the raw rows.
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

}  // namespace
}  // namespace game
