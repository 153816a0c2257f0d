#pragma once
// The tables that ship in assets/: every one parses through the game's own parser with nothing
// repaired or replaced, every id a row names exists where it points, the text and data-asset
// forms of one table hold the same rows, every text key the rows use exists in English and
// Korean, every resource path passes the asset path guard, and a stage's wave health never falls
// from one stage to the next.
//
// The fixture and helpers the shipped-table tests share (ShippedTablesTest.cpp,
// ShippedTablesFormsTest.cpp): the tables are loaded once per suite.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/util/Json.h"
#include "game/data/units/CardDataSO.h"
#include "game/data/meta/CurrencyDataAssets.h"
#include "game/data/meta/CurrencyTableParsers.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/data/meta/MinionAssetRecords.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/data/skins/SkinTableRecords.h"
#include "game/social/guild/core/GuildDataLoader.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/data/units/HeroUnitDataSO.h"
#include "game/data/stage/ArkStageDataSOParser.h"
#include "game/data/stage/StageDataSOParser.h"
#include "game/data/stage/StageExtraRewardDataSOParser.h"
#include "game/data/stage/StageRewardDataSOParser.h"
#include "game/data/stage/StageTablesSO.h"
#include "game/data/stage/WaveDataSOParser.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "support/LogCapture.h"

namespace game {

// One fixture class for the suite in every file that holds its tests (GoogleTest requires it), so
// it lives in the named namespace and its members are inline.
inline constexpr int32_t GUILD_RAID_STAGE_ID = 8001;


class ShippedTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterTableAssetLoaders();
    db = std::make_unique<engine::AssetDatabase>(engine::DefaultAssetsRoot());
  }
  static void TearDownTestSuite() { db.reset(); }
  void SetUp() override { AnalyticsServices::Recorder().Clear(); }
  void TearDown() override {
    // Nothing the shipped tables hold may need a repair or a fallback.
    EXPECT_EQ(logs.CountAtLeast(engine::LogLevel::Warning), 0u) << ::testing::PrintToString(logs.messages());
    EXPECT_TRUE(AnalyticsServices::Recorder().analyticsEvents.empty());
    AnalyticsServices::Recorder().Clear();
  }

  // The shipped text of a table, read as its wrapper's rows.
  template <class Row>
  static std::vector<Row> Rows(const char* table) {
    auto asset = db->Load<engine::TextAsset>(TableTextPath(table));
    EXPECT_NE(asset, nullptr) << table;
    if (!asset) return {};
    engine::json::JsonError error;
    auto rows = engine::json::TryReadDatas<Row>(asset->textWithoutBom(), &error);
    EXPECT_TRUE(rows.has_value()) << table << ": " << error.ToString();
    EXPECT_FALSE(rows && rows->empty()) << table << " has no rows";
    return rows ? *rows : std::vector<Row>{};
  }
  static std::string TableTextPath(const char* table) { return std::string("JsonFiles/") + table; }

  // Every asset of a shipped folder (none is fine); each that loads is a record.
  template <class T>
  static std::vector<std::shared_ptr<T>> Folder(std::string_view path) {
    auto rows = db->LoadAll<T>(path);
    for (const auto& row : rows) EXPECT_NE(row, nullptr) << path;
    return rows;
  }
  // A single shipped asset, or null when none ships; one that ships must load.
  template <class T>
  static std::shared_ptr<T> Single(const char* path) {
    const bool shipped = std::filesystem::exists(engine::DefaultAssetsRoot() / (std::string(path) + ".json"));
    auto asset = shipped ? db->Load<T>(path) : nullptr;
    EXPECT_EQ(asset != nullptr, shipped) << path;
    return asset;
  }

  // The chapter and boss stages. The punch-king and horde dungeons' stages and the guild raid's
  // share the table but follow their modes' own rules (a training or raid boss; escalating waves; no
  // chapter rewards), checked on their own below.
  static bool IsLuckyStage(int32_t id) { return id >= 5000 && id <= 5999; }
  static std::map<int32_t, std::shared_ptr<StageDataSO>> Stages() {
    auto stages = AllStages();
    std::erase_if(stages, [](const auto& entry) {
      return PunchKingDungeonManager::IsPunchKingStage(entry.first) || HordeDungeonManager::IsHordeStage(entry.first) ||
             IsLuckyStage(entry.first) || entry.first == GUILD_RAID_STAGE_ID;
    });
    return stages;
  }
  static std::map<int32_t, std::shared_ptr<StageDataSO>> AllStages() {
    return StageTableRules::KeyStages(Rows<StageDataJsonData>("StageData"));
  }
  static std::map<int32_t, std::shared_ptr<WaveDataData>> Waves() {
    std::map<int32_t, std::shared_ptr<WaveDataData>> waves;
    for (auto& wave : WaveDataSOParser::FromJsonList(Rows<WaveDataJson>("WaveData"))) waves[wave->waveID] = wave;
    return waves;
  }
  static std::map<int32_t, std::shared_ptr<EnemyDataSO>> Enemies() {
    std::map<int32_t, std::shared_ptr<EnemyDataSO>> enemies;
    for (auto& enemy : EnemyDataSOConverter::FromJsonList(Rows<EnemyDataJson>("EnemyData"))) {
      enemies[enemy->enemyID] = enemy;
    }
    return enemies;
  }

  static nlohmann::ordered_json Locale(const char* code) {
    std::ifstream in(engine::DefaultAssetsRoot() / "Localization" / "LocalizationTables" / (std::string(code) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << code;
    return json.is_discarded() ? nlohmann::ordered_json::object() : json["entries"];
  }

  inline static std::unique_ptr<engine::AssetDatabase> db;
  support::LogCapture logs;
};


// The wave health of a stage: count x maxHealth x wave factor x stage factor over its waves.
inline double WaveHealth(const StageDataSO& stage, const std::map<int32_t, std::shared_ptr<WaveDataData>>& waves,
                  const std::map<int32_t, std::shared_ptr<EnemyDataSO>>& enemies) {
  double health = 0.0;
  for (int32_t waveID : stage.waveIDs) {
    const WaveDataData& wave = *waves.at(waveID);
    for (size_t i = 0; i < wave.enemyIDs.size(); ++i) {
      health += static_cast<double>(wave.enemyCounts[i]) * enemies.at(wave.enemyIDs[i])->maxHealth *
                wave.waveHpCoefficients * stage.stageHpCoefficient;
    }
  }
  return health;
}

}  // namespace game
