// The tables that ship in assets/: every one parses through the game's own parser with nothing
// repaired or replaced, every id a row names exists where it points, the text and data-asset
// forms of one table hold the same rows, every text key the rows use exists in English and
// Korean, every resource path passes the asset path guard, and a stage's wave health never falls
// from one stage to the next.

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
namespace {

constexpr int32_t GUILD_RAID_STAGE_ID = 8001;

using engine::json::ToJson;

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

  static std::unique_ptr<engine::AssetDatabase> db;
  support::LogCapture logs;
};

std::unique_ptr<engine::AssetDatabase> ShippedTablesTest::db;

// The wave health of a stage: count x maxHealth x wave factor x stage factor over its waves.
double WaveHealth(const StageDataSO& stage, const std::map<int32_t, std::shared_ptr<WaveDataData>>& waves,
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

TEST_F(ShippedTablesTest, PunchKingStagesResolveAndEachHoldsItsTrainingBoss) {
  auto stages = AllStages();
  auto waves = Waves();
  auto enemies = Enemies();
  for (size_t i = 0; i < std::size(PunchKingDungeonManager::STAGE_IDS); ++i) {
    const int32_t id = PunchKingDungeonManager::STAGE_IDS[i];
    SCOPED_TRACE("stage " + std::to_string(id));
    ASSERT_TRUE(stages.contains(id));
    for (int32_t waveID : stages.at(id)->waveIDs) {
      ASSERT_TRUE(waves.contains(waveID)) << "wave " << waveID;
      for (int32_t enemyID : waves.at(waveID)->enemyIDs) EXPECT_TRUE(enemies.contains(enemyID)) << "enemy " << enemyID;
    }
    EXPECT_EQ(stages.at(id)->bossID, PunchKingDungeonManager::BOSS_IDS[i]);
    ASSERT_TRUE(enemies.contains(PunchKingDungeonManager::BOSS_IDS[i]));
    EXPECT_EQ(enemies.at(PunchKingDungeonManager::BOSS_IDS[i])->enemyType, EEnemyType::PunchingBag);
  }
}

// The first stage of each horde theme: ordinary enemies in waves that only grow, a reward row of
// its own, and the day's buffs of the peer's pool (ids 1 to 12) in the buff table.
TEST_F(ShippedTablesTest, LuckyStagesFaceASlotBossOverWavesThatResolve) {
  auto stages = AllStages();
  auto waves = Waves();
  auto enemies = Enemies();
  for (int32_t id : {5000, 5001, 5002}) {
    SCOPED_TRACE("stage " + std::to_string(id));
    ASSERT_TRUE(stages.contains(id));
    const StageDataSO& stage = *stages.at(id);
    // The lobby's slot machine shows the bosses 11301, 12301, ... 15301.
    EXPECT_TRUE(stage.bossID >= 11301 && stage.bossID <= 15301 && stage.bossID % 1000 == 301) << stage.bossID;
    ASSERT_TRUE(enemies.contains(stage.bossID));
    EXPECT_EQ(enemies.at(stage.bossID)->enemyType, EEnemyType::Boss);
    ASSERT_FALSE(stage.waveIDs.empty());
    for (int32_t waveID : stage.waveIDs) {
      ASSERT_TRUE(waves.contains(waveID)) << waveID;
      for (int32_t enemyID : waves.at(waveID)->enemyIDs) EXPECT_TRUE(enemies.contains(enemyID)) << enemyID;
    }
  }
}

TEST_F(ShippedTablesTest, HordeThemesOpenWithAStageOfGrowingWavesAndItsRewardRow) {
  auto stages = AllStages();
  auto waves = Waves();
  auto enemies = Enemies();
  engine::AssetDatabase& db = engine::AssetDatabase::Default();
  for (int32_t theme = HordeDungeonManager::FIRST_THEME; theme <= HordeDungeonManager::LAST_THEME; ++theme) {
    const int32_t id = theme * 100 + 1;
    SCOPED_TRACE("stage " + std::to_string(id));
    ASSERT_TRUE(stages.contains(id));
    const StageDataSO& stage = *stages.at(id);
    EXPECT_LT(stage.bossID, 1);
    float health = 0.0f;
    size_t count = 0;
    for (int32_t waveID : stage.waveIDs) {
      ASSERT_TRUE(waves.contains(waveID));
      const WaveDataData& wave = *waves.at(waveID);
      for (int32_t enemyID : wave.enemyIDs) {
        ASSERT_TRUE(enemies.contains(enemyID)) << enemyID;
        EXPECT_EQ(enemies.at(enemyID)->enemyType, EEnemyType::Normal) << enemyID;
      }
      size_t total = 0;
      for (int32_t n : wave.enemyCounts) total += static_cast<size_t>(n);
      EXPECT_GT(wave.waveHpCoefficients, health);
      EXPECT_GT(total, count);
      health = wave.waveHpCoefficients;
      count = total;
    }
    auto reward = db.Load<HordeRewardDataSO>(std::string(HordeRewardDataSO::FOLDER) + "/" + std::to_string(id));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->stageID, id);
    EXPECT_GT(reward->clearRewardAmount, 0);
  }
  auto buffs = db.Load<engine::TextAsset>(HordeBuffDataList::PATH);
  ASSERT_TRUE(buffs);
  auto list = engine::json::FromJsonText<HordeBuffDataList>(buffs->textWithoutBom());
  ASSERT_TRUE(list);
  std::set<int32_t> ids;
  for (const HordeBuffData& row : list->datas) ids.insert(row.buffId);
  EXPECT_EQ(ids, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(ShippedTablesTest, TheGuildRaidStageHoldsTheRaidBossAndItsSeasonNamesIt) {
  auto stages = AllStages();
  auto waves = Waves();
  auto enemies = Enemies();
  ASSERT_TRUE(stages.contains(GUILD_RAID_STAGE_ID));
  const StageDataSO& stage = *stages.at(GUILD_RAID_STAGE_ID);
  for (int32_t waveID : stage.waveIDs) {
    ASSERT_TRUE(waves.contains(waveID)) << "wave " << waveID;
    for (int32_t enemyID : waves.at(waveID)->enemyIDs) EXPECT_TRUE(enemies.contains(enemyID)) << "enemy " << enemyID;
  }
  ASSERT_TRUE(enemies.contains(stage.bossID));
  EXPECT_EQ(enemies.at(stage.bossID)->enemyType, EEnemyType::RaidBoss);
  // The peer opens its seasons on the first season row's stage; the row names the same boss.
  auto text = db->Load<engine::TextAsset>(TableTextPath("ClanRaidSeasonData"));
  ASSERT_NE(text, nullptr);
  auto seasons = engine::json::Parse(text->textWithoutBom());
  ASSERT_TRUE(seasons && (*seasons)["datas"].is_array() && !(*seasons)["datas"].empty());
  EXPECT_EQ((*seasons)["datas"][0]["stageID"], GUILD_RAID_STAGE_ID);
  EXPECT_EQ((*seasons)["datas"][0]["bossID"], stage.bossID);
}

TEST_F(ShippedTablesTest, StagesWavesAndEnemiesResolveAndWaveHealthNeverFalls) {
  auto stages = Stages();
  auto waves = Waves();
  auto enemies = Enemies();
  ASSERT_FALSE(stages.empty());
  for (int32_t id = 2001; id <= 2030; ++id) EXPECT_TRUE(stages.contains(id)) << id;

  double previous = 0.0, first = 0.0, last = 0.0;
  for (const auto& [id, stage] : stages) {
    SCOPED_TRACE("stage " + std::to_string(id));
    EXPECT_GE(stage->waveIDs.size(), 5u);
    EXPECT_LE(stage->waveIDs.size(), 10u);
    EXPECT_GT(stage->stageHpCoefficient, 0.0f);
    for (int32_t waveID : stage->waveIDs) {
      ASSERT_TRUE(waves.contains(waveID)) << "wave " << waveID;
      const WaveDataData& wave = *waves.at(waveID);
      EXPECT_FALSE(wave.enemyIDs.empty()) << "wave " << waveID;
      for (int32_t enemyID : wave.enemyIDs) {
        ASSERT_TRUE(enemies.contains(enemyID)) << "wave " << waveID << " enemy " << enemyID;
        EXPECT_EQ(enemies.at(enemyID)->enemyType, EEnemyType::Normal) << enemyID;
      }
    }
    const auto waveCount = static_cast<int32_t>(stage->waveIDs.size());
    ASSERT_EQ(stage->eliteEnemyIDs.size(), stage->eliteSpawnWaves.size());
    for (size_t i = 0; i < stage->eliteEnemyIDs.size(); ++i) {
      ASSERT_TRUE(enemies.contains(stage->eliteEnemyIDs[i])) << "elite " << stage->eliteEnemyIDs[i];
      EXPECT_EQ(enemies.at(stage->eliteEnemyIDs[i])->enemyType, EEnemyType::Elite);
      EXPECT_GE(stage->eliteSpawnWaves[i], 1);
      EXPECT_LE(stage->eliteSpawnWaves[i], waveCount);
    }
    // Every fifth stage of the chapters ends in a boss, and so does each of the boss stages after
    // them (2031 on, one per stage boss), which bring no elites.
    const bool bossGallery = id > 2030;
    EXPECT_EQ(stage->eliteEnemyIDs.empty(), id < 2003 || bossGallery);
    const bool bossStage = id % 5 == 0 || bossGallery;
    EXPECT_EQ(stage->bossID >= 1, bossStage);
    if (stage->bossID >= 1) {
      ASSERT_TRUE(enemies.contains(stage->bossID)) << "boss " << stage->bossID;
      EXPECT_EQ(enemies.at(stage->bossID)->enemyType, EEnemyType::Boss);
      EXPECT_GE(stage->bossSpawnWave, 1);
      EXPECT_LE(stage->bossSpawnWave, waveCount);
    }
    const double health = WaveHealth(*stage, waves, enemies);
    EXPECT_GE(health, previous) << "wave health fell";
    previous = health;
    if (id == 2001) first = health;
    last = health;
  }
  EXPECT_GT(last, first);

  // Split targets, split parents and the bosses' escorts and summons.
  for (const auto& [id, enemy] : enemies) {
    if (enemy->canSplit) {
      ASSERT_TRUE(enemies.contains(enemy->splitTargetID)) << id;
      EXPECT_EQ(enemies.at(enemy->splitTargetID)->splitParentID, id);
    }
    if (enemy->splitParentID != 0) {
      EXPECT_TRUE(enemies.contains(enemy->splitParentID)) << id;
    }
  }
  for (int32_t escort : {11001, 11002, 12003}) EXPECT_TRUE(enemies.contains(escort)) << escort;
  std::set<EEnemyAttackType> attacks;
  bool splits = false;
  for (const auto& [id, enemy] : enemies) {
    if (enemy->enemyType == EEnemyType::Normal) attacks.insert(enemy->attackType);
    splits = splits || enemy->canSplit;
  }
  EXPECT_TRUE(attacks.contains(EEnemyAttackType::Melee));
  EXPECT_TRUE(attacks.contains(EEnemyAttackType::Ranged));
  EXPECT_TRUE(splits);

  // Stage 2001 is for a new account: ordinary enemies that walk down and strike the Vordan.
  const StageDataSO& opening = *stages.at(2001);
  EXPECT_TRUE(opening.eliteEnemyIDs.empty());
  EXPECT_LT(opening.bossID, 1);
  for (int32_t waveID : opening.waveIDs) {
    for (int32_t enemyID : waves.at(waveID)->enemyIDs) {
      EXPECT_GT(enemies.at(enemyID)->moveSpeed, 0.0f) << enemyID;
      EXPECT_GT(enemies.at(enemyID)->attackDamage, 0.0f) << enemyID;
    }
  }
}

TEST_F(ShippedTablesTest, RewardsReliefAndCurrenciesPointAtExistingRows) {
  auto stages = Stages();
  std::set<ECurrencyType> currencies;
  for (auto& currency : CurrencyDataSOParser::FromJsonList(Rows<CurrencyDataJsonData>("CurrencyData"))) {
    EXPECT_NE(currency->currencyType, ECurrencyType::None) << currency->currencyTypeS;
    EXPECT_EQ(engine::EnumToString(currency->currencyType), currency->currencyTypeS);
    EXPECT_EQ(currency->acquisitionPaths.size(), currency->acquisitionRouteTypes.size());
    for (auto route : currency->acquisitionRouteTypes) EXPECT_NE(route, EAcquisitionRouteType::Default);
    currencies.insert(currency->currencyType);
  }
  auto expectCurrency = [&](ECurrencyType type, const std::string& where) {
    EXPECT_TRUE(currencies.contains(type)) << where << " names currency " << static_cast<int32_t>(type);
  };

  auto text = db->Load<engine::TextAsset>("JsonFiles/StageRewardData");
  ASSERT_NE(text, nullptr);
  auto rewards = StageRewardDataSOParser::ParseJsonToSOList(text->textWithoutBom());
  EXPECT_EQ(rewards.size(), stages.size());
  for (auto& reward : rewards) {
    const std::string where = "StageRewardData " + std::to_string(reward->stageID);
    EXPECT_TRUE(stages.contains(reward->stageID)) << where;
    for (ECurrencyType type : {reward->firstClearTreasureType1, reward->firstClearTreasureType2,
                               reward->firstClearTreasureType3, reward->healthOverClearTreasureType1,
                               reward->healthOverClearTreasureType2, reward->healthOverClearTreasureType3,
                               reward->perfectClearTreasureType1, reward->perfectClearTreasureType2,
                               reward->perfectClearTreasureType3}) {
      expectCurrency(type, where);
    }
  }
  std::map<int32_t, int32_t> extraRowsPerStage;
  for (auto& extra : StageExtraRewardDataSOParser::FromJsonList(Rows<StageExtraRewardJsonData>("StageExtraRewardData"))) {
    const std::string where = "StageExtraRewardData " + std::to_string(extra->index);
    EXPECT_TRUE(stages.contains(extra->stageID)) << where;
    expectCurrency(extra->currencyType, where);
    ++extraRowsPerStage[extra->stageID];
  }
  EXPECT_EQ(extraRowsPerStage.size(), stages.size());
  std::set<int32_t> relieved;
  for (const DynamicBalancingDataData& row : Rows<DynamicBalancingDataData>("DynamicBalancingData")) {
    EXPECT_TRUE(stages.contains(row.stageID)) << row.stageID;
    for (int32_t attempt = 1; attempt <= 12; ++attempt) EXPECT_GT(row.GetHealthFactor(attempt), 0.0f);
    relieved.insert(row.stageID);
  }
  EXPECT_EQ(relieved.size(), stages.size());

  // Gains rise from stage to stage; the first stage's clear drops one equipment piece and up to
  // two chips (so a new player meets real gear), the other stages' chip and equipment rewards are
  // switched off for now.
  int32_t gold = 0, exp = 0, kits = 0;
  for (const auto& [id, stage] : stages) {
    EXPECT_GE(stage->minGoldGain, gold) << id;
    EXPECT_GE(stage->minExpGain, exp) << id;
    EXPECT_GE(stage->minKitGain, kits) << id;
    gold = stage->minGoldGain;
    exp = stage->minExpGain;
    kits = stage->minKitGain;
    const bool first = id == 2001;
    EXPECT_EQ(stage->clearChipReward, first ? ECurrencyType::RandomChip0_1 : ECurrencyType::None) << id;
    EXPECT_EQ(stage->chipDorpAmount, first ? 2 : 0) << id;
    EXPECT_EQ(stage->clearEquipReward, first ? ECurrencyType::RandomEquipment0_1 : ECurrencyType::None) << id;
    EXPECT_EQ(stage->equipDropAmount, first ? 1 : 0) << id;
  }

  std::map<std::string, int32_t> settings;
  for (auto& row : CurrencySettingsDataSOParser::FromJsonList(Rows<CurrencySettingsDataSO>("CurrencySettingsData"))) {
    settings[row->settingID] = row->defaultValue;
  }
  EXPECT_EQ(settings, (std::map<std::string, int32_t>{
                          {"GEM_START", 10}, {"GOLD_START", 1000}, {"MARINEKIT_START", 10}, {"TURRETKIT_START", 75}}));
  expectCurrency(ECurrencyType::Gold, "GOLD_START");
  expectCurrency(ECurrencyType::Gem, "GEM_START");
  expectCurrency(ECurrencyType::TurretKit, "TURRETKIT_START");
  expectCurrency(ECurrencyType::MarineKit, "MARINEKIT_START");
  std::map<EStaminaSettingID, int32_t> stamina;
  for (auto& row : StaminaSettingDataSOParser::FromJsonList(Rows<StaminaSettingDataJsonData>("StaminaSettingData"))) {
    EXPECT_EQ(engine::EnumToString(row->settingID), row->settingName);
    stamina[row->settingID] = row->value;
  }
  EXPECT_EQ(stamina, (std::map<EStaminaSettingID, int32_t>{{EStaminaSettingID::MAX_STAMINA, 30},
                                                           {EStaminaSettingID::START_STAMINA, 20},
                                                           {EStaminaSettingID::RECOVERY_TIME, 300},
                                                           {EStaminaSettingID::RECOVERY_AMOUNT, 1},
                                                           {EStaminaSettingID::OVERFLOW_LIMIT, 10000},
                                                           {EStaminaSettingID::GAME_STAMINA_COST, 5}}));
}

TEST_F(ShippedTablesTest, CardsOfTheMarineAndTheArchonResolve) {
  std::vector<CardBalanceData> rows = Rows<CardBalanceData>("CardData");
  std::map<int32_t, std::shared_ptr<CardDataSO>> cards;
  for (const CardBalanceData& row : rows) {
    auto card = CardDataSOConverter::ConvertToCardDataSO(&row);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->effectTypes.size(), row.effectTypes.size()) << row.cardID << ": an effect name was dropped";
    EXPECT_EQ(card->effectValues.size(), card->effectTypes.size()) << row.cardID;
    EXPECT_TRUE(cards.emplace(card->cardID, card).second) << "duplicate card " << card->cardID;
  }
  std::map<EUnitType, std::set<ECardType>> types;
  std::map<EUnitType, int32_t> counts;
  for (const auto& [id, card] : cards) {
    for (int32_t parent : card->parentCardIDs) {
      ASSERT_TRUE(cards.contains(parent)) << id << " names parent " << parent;
      EXPECT_EQ(cards.at(parent)->targetUnit, card->targetUnit) << id;
    }
    EXPECT_EQ(card->cardType == ECardType::Combo, card->combineCondition != EUnitRankType::None) << id;
    EXPECT_TRUE(engine::EnumIsDefined(card->combineCondition)) << id;
    if (card->cardType != ECardType::Spawn) {
      EXPECT_FALSE(card->effectTypes.empty()) << id;
    }
    types[card->targetUnit].insert(card->cardType);
    ++counts[card->targetUnit];
  }
  for (EUnitType hero : {EUnitType::Marine, EUnitType::Archon}) {
    SCOPED_TRACE(engine::EnumToString(hero));
    EXPECT_GE(counts[hero], 12);
    EXPECT_LE(counts[hero], 18);
    EXPECT_EQ(types[hero].size(), 5u);
  }
  // The Turret: its spawn card (asking for level 1, so a locked Turret is never offered), commons
  // and chains.
  EXPECT_EQ(counts[EUnitType::Turret], 9);
  EXPECT_EQ(types[EUnitType::Turret].size(), 3u);
  // The Marauder likewise.
  EXPECT_EQ(counts[EUnitType::Marauder], 9);
  EXPECT_EQ(types[EUnitType::Marauder].size(), 3u);
  // The Templer (spawn, commons, chains) and Thor (with a promotion card).
  EXPECT_EQ(counts[EUnitType::Templer], 8);
  EXPECT_EQ(types[EUnitType::Templer].size(), 3u);
  EXPECT_EQ(counts[EUnitType::Thor], 9);
  EXPECT_EQ(types[EUnitType::Thor].size(), 4u);
  // The AirMan (with its two combo cards) and the Ninja (with a promotion card).
  EXPECT_EQ(counts[EUnitType::AirMan], 9);
  EXPECT_EQ(types[EUnitType::AirMan].size(), 4u);
  EXPECT_EQ(counts[EUnitType::Ninja], 8);
  EXPECT_EQ(types[EUnitType::Ninja].size(), 4u);
  // The Vessel (spawn, commons, a promotion card) and the Carrier (with a chain card as well).
  EXPECT_EQ(counts[EUnitType::Vessel], 8);
  EXPECT_EQ(types[EUnitType::Vessel].size(), 3u);
  EXPECT_EQ(counts[EUnitType::Carrier], 8);
  EXPECT_EQ(types[EUnitType::Carrier].size(), 4u);
  // DrFrost and the Dragoon (spawn, commons, a chain and a promotion card each).
  EXPECT_EQ(counts[EUnitType::DrFrost], 8);
  EXPECT_EQ(types[EUnitType::DrFrost].size(), 4u);
  EXPECT_EQ(counts[EUnitType::Dragoon], 8);
  EXPECT_EQ(types[EUnitType::Dragoon].size(), 4u);
  EXPECT_EQ(counts.size(), 12u);
}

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

TEST_F(ShippedTablesTest, EveryTextKeyExistsInBothLocalesAndEveryPathIsGuarded) {
  std::vector<std::string> keys;
  std::vector<std::string> paths;
  for (auto& stage : Stages()) keys.push_back(stage.second->stageName);
  for (auto& [id, enemy] : Enemies()) {
    keys.push_back(enemy->enemyName);
    keys.push_back(enemy->enemyDescription);
  }
  for (const CardBalanceData& row : Rows<CardBalanceData>("CardData")) {
    keys.push_back(row.cardName);
    keys.push_back(row.cardDescription);
  }
  for (auto& c : CurrencyDataSOParser::FromJsonList(Rows<CurrencyDataJsonData>("CurrencyData"))) {
    keys.push_back(c->currencyName);
    keys.push_back(c->description);
    keys.insert(keys.end(), c->acquisitionPaths.begin(), c->acquisitionPaths.end());
    paths.push_back(c->iconPath);
  }
  auto marine = db->Load<MarineDataSO>(std::string(MarineDataSO::FOLDER) + "/1101");
  auto archon = db->Load<ArchonDataSO>(std::string(ArchonDataSO::FOLDER) + "/1501");
  ASSERT_NE(marine, nullptr);
  ASSERT_NE(archon, nullptr);
  keys.insert(keys.end(), {marine->unitName, marine->unitDescription, archon->unitName, archon->unitDescription});
  paths.insert(paths.end(), {marine->unitPrefab, archon->unitPrefab, archon->spritePath});
  for (auto& base : db->LoadAll<BaseDataSO>(BaseDataSO::FOLDER)) {
    keys.push_back(base->baseName);
    paths.push_back(base->basePrefabPath);
  }

  const auto en = Locale("en");
  const auto ko = Locale("ko");
  for (const std::string& key : keys) {
    ASSERT_FALSE(key.empty());
    EXPECT_TRUE(en.contains(key)) << "en lacks " << key;
    EXPECT_TRUE(ko.contains(key)) << "ko lacks " << key;
  }
  for (const std::string& path : paths) EXPECT_TRUE(engine::IsSafeAssetPath(path)) << path;
}

// The tables of the skins, minions, side modes, events, guild and quests: whatever rows ship in
// their folders load, and every resource path they carry passes the guard.
TEST_F(ShippedTablesTest, LaterFeatureTablesLoadAndCarryOnlyGuardedPaths) {
  std::vector<std::string> paths;

  Folder<VordanSkinDataSO>(VordanSkinDataSO::FOLDER);
  for (auto& skin : Folder<MarineSkinDataSO>(MarineSkinDataSO::FOLDER)) {
    paths.push_back(skin->skinAnimatorPath);
  }
  for (auto& skin : Folder<UnitSkinDataSO>(UnitSkinDataSO::FOLDER)) paths.push_back(skin->animatorPath);
  for (auto& skin : Folder<WeaponskinDataSO>(WeaponskinDataSO::FOLDER)) {
    paths.insert(paths.end(), {skin->normalProjectilePrefabPath, skin->stimpackProjectilePrefabPath});
  }
  if (auto config = Single<UnitSkinResourceConfigSO>(UnitSkinResourceConfigSO::PATH)) {
    for (const UnitSkinResourceEntry& entry : config->_entries) {
      for (const SubObjectSkinResource& r : entry.SubObjectResources()) {
        paths.insert(paths.end(), {r.animator(), r.prefab(), r.stage1Sprite(), r.stage2Sprite(), r.stage3Sprite()});
      }
    }
  }
  for (auto& minion : Folder<MinionDataSO>(MinionDataSO::FOLDER)) {
    paths.insert(paths.end(), {minion->prefabPath, minion->iconPath});
  }
  Folder<MinionDropDataSO>(MinionDropDataSO::FOLDER);
  Single<MinionSkillEffectMappingSO>(MinionSkillEffectMappingSO::PATH);

  ArkDataTables::LoadGachaConfigs(*db);
  ArkDataTables::LoadModules(*db);
  Single<ArkOptionData1SO>(ArkOptionData1SO::PATH);
  ArkDataTables::LoadOptionData2(*db);
  ArkDataTables::LoadPass(*db);
  ArkDataTables::LoadPatrol(*db);
  ArkDataTables::LoadRankings(*db);
  ArkDataTables::LoadRankingGroups(*db);
  ArkDataTables::LoadShop(*db);
  ArkDataTables::LoadSkipPackages(*db);
  ArkDataTables::LoadStageRewards(*db);
  EXPECT_NE(Single<ArkGameplayConfigSO>(ArkGameplayConfigSO::PATH), nullptr);

  Folder<RaceTowerShopDataSO>(RaceTowerShopDataSO::FOLDER);
  Folder<RaceTowerBuffDataSO>(RaceTowerBuffDataSO::FOLDER);
  Folder<RaceTowerRankRewardDataSO>(RaceTowerRankRewardDataSO::FOLDER);
  Folder<RaceTowerServerPriceDataSO>(RaceTowerServerPriceDataSO::FOLDER);
  Folder<RaceTowerAchieveDataSO>(RaceTowerAchieveDataSO::FOLDER);
  Folder<HordeRewardDataSO>(HordeRewardDataSO::FOLDER);
  Folder<HordeTierRewardDataSO>(HordeTierRewardDataSO::FOLDER);
  Folder<HordeRankRewardDataSO>(HordeRankRewardDataSO::FOLDER);
  Folder<HordeBattlePassSO>(HordeBattlePassSO::FOLDER);
  Folder<PatrolRewardDataSO>(PatrolRewardDataSO::FOLDER);
  EXPECT_NE(Single<FastPatrolRewardDataSO>(FastPatrolRewardDataSO::PATH), nullptr);

  Folder<CurtainCallPackageDataSO>(EventAssetTables::Folder("CurtainCallPackageData"));
  Folder<CurtainCallPassDataSO>(EventAssetTables::Folder("CurtainCallPassData"));
  Folder<CurtainCallPercentageDataSO>(EventAssetTables::Folder("CurtainCallPercentageData"));
  Folder<CurtainCallProgressDataSO>(EventAssetTables::Folder("CurtainCallProgressData"));
  Folder<CurtainCallQuestDataSO>(EventAssetTables::Folder("CurtainCallQuestData"));
  Folder<CurtainCallRankingDataSO>(EventAssetTables::Folder("CurtainCallRankingData"));
  EventAssetTables::LoadLuckyRollPackages(nullptr, *db, false);
  EventAssetTables::LoadLuckyRollPackages(nullptr, *db, true);
  EventAssetTables::LoadLuckyRollPass(nullptr, *db, false);
  EventAssetTables::LoadLuckyRollPass(nullptr, *db, true);
  EventAssetTables::LoadLuckyRollProgressRewards(nullptr, *db, false);
  EventAssetTables::LoadLuckyRollProgressRewards(nullptr, *db, true);
  Folder<LuckyRollTableSO>(EventAssetTables::Folder("LuckyRollTable"));
  Folder<LuckyRoll2TableSO>(EventAssetTables::Folder("LuckyRoll2Table"));
  Folder<LuckyCapsulePackageDataSO>(EventAssetTables::Folder("LuckyCapsulePackageData"));
  Folder<LuckyCapsuleProgressRewardDataSO>(EventAssetTables::Folder("LuckyCapsuleProgressRewardData"));
  Folder<LuckyCapsuleTableSO>(EventAssetTables::Folder("LuckyCapsuleTable"));
  Folder<LuckyMinionPackageDataSO>(EventAssetTables::Folder("LuckyMinionPackageData"));
  Folder<LuckyMinionProgressDataSO>(EventAssetTables::Folder("LuckyMinionProgressData"));
  Folder<WastelandRevivalEventPackageDataSO>(EventAssetTables::Folder("WastelandRevivalEventPackageData"));
  Folder<WastelandRevivalPassDataSO>(EventAssetTables::Folder("WastelandRevivalPassData"));
  Folder<WastelandRevivalQuestDataSO>(EventAssetTables::Folder("WastelandRevivalQuestData"));
  Folder<EventOptionDataSO>(EventAssetTables::Folder("EventOptionData"));
  Folder<GoldenZerglingSO>(EventAssetTables::Folder("GoldenZergling"));

  for (const ClanFlagDataData& flag : GuildDataLoader::LoadJson<ClanFlagDataData>("ClanFlagData", *db)) {
    paths.push_back(flag.flagPath);
  }
  if (auto gifts = Single<ClanGiftIconConfigSO>(ClanGiftIconConfigSO::PATH)) {
    for (const auto& grade : gifts->Grades()) {
      if (!grade) continue;
      paths.insert(paths.end(), {grade->closedSprite, grade->sentSprite, grade->effectBoxBottomSprite,
                                 grade->effectBoxTopSprite, grade->effectLockSprite, grade->slotBackgroundSprite,
                                 grade->arrowSprite});
    }
  }

  Folder<DailyQuestDataSO>(DailyQuestDataSO::FOLDER);
  Folder<GuideQuestDataSO>(GuideQuestDataSO::FOLDER);
  Folder<NewbieTrainingDataSO>(NewbieTrainingDataSO::FOLDER);
  Folder<NewbieTrainingRewardDataSO>(NewbieTrainingRewardDataSO::FOLDER);
  for (auto& frame : Folder<ProfileFrameDataSO>(ProfileFrameDataSO::FOLDER)) {
    paths.push_back(frame->framePath);
  }
  for (auto& icon : Folder<ProfileIconDataSO>(ProfileIconDataSO::FOLDER)) paths.push_back(icon->iconPath);
  Folder<TutorialDataSO>(TutorialDataSO::FOLDER);

  // An empty path means none; every other one must pass the guard.
  for (const std::string& path : paths) {
    if (!path.empty()) {
      EXPECT_TRUE(engine::IsSafeAssetPath(path)) << path;
    }
  }
}

}  // namespace
}  // namespace game
