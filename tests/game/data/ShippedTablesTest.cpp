// The tables that ship in assets/: every one parses through the game's own parser with nothing
// repaired or replaced, every id a row names exists where it points, the text and data-asset
// forms of one table hold the same rows, every text key the rows use exists in English and
// Korean, every resource path passes the asset path guard, and a stage's wave health never falls
// from one stage to the next.

#include "game/data/ShippedTablesFixture.h"

namespace game {
namespace {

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

}  // namespace
}  // namespace game
