// The tables of the skins, minions, the Ark, the side modes, the events, the guild, the quests and
// profile, and the battle passes: their lookups, sorting and fallbacks over small fixtures, and
// the free-reward claim outcomes.

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/util/Json.h"
#include "engine/util/Random.h"
#include "game/core/managers/IServiceLocator.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/data/guild/ClanConstDataParser.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/data/meta/BattlePassDataParser.h"
#include "game/data/meta/MinionAssetRecords.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/modes/ark/ArkPatrolService.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/data/skins/SkinTableRecords.h"
#include "game/social/guild/core/tables/GuildCatalogModules.h"
#include "game/social/guild/ui/raid/GuildRaidLobbyUI.h"
#include "game/meta/packages/FreeRewardClaimResult.h"
#include "pellum/services/Installer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace game {
namespace {

// A table store that answers from a map (no file, no sync).
class MapTableStore final : public BalanceDataManager {
 public:
  // A table missing from the map gives nullopt, which callers can tell apart from a table whose
  // text is empty. The name is copied into a std::string because the map's default comparison has
  // no lookup by string_view.
  std::optional<std::string> LoadBalanceData(std::string_view tableName) override {
    auto found = tables.find(std::string(tableName));
    if (found == tables.end()) return std::nullopt;
    return found->second;
  }
  // Public so that a test can add or replace a table halfway through. Nothing is cached in this
  // class, so the next LoadBalanceData returns the new text.
  std::map<std::string, std::string> tables;
};

// Stands in for the manager root with a single service. The lookup compares exact types, so the
// store is found under BalanceDataManager, not under its own class, and a request for another
// manager gets null.
class StoreLocator final : public IServiceLocator {
 public:
  explicit StoreLocator(BalanceDataManager* store) : _store(store) {}

 protected:
  IBaseManager* FindManager(std::type_index type) const override {
    return type == std::type_index(typeid(BalanceDataManager)) ? _store : nullptr;
  }

 private:
  // Borrowed, not owned. The fixture declares the store before the locator, so the store is
  // destroyed after it.
  BalanceDataManager* _store;
};

// Gives each test an empty table store reachable through the installer, an empty asset directory
// and a log capture. Tests fill the store for server tables and the directory for assets, then
// compare which source answered.
class LaterFeatureTablesTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, since the registration does not depend on the
  // state of a single test.
  static void SetUpTestSuite() { RegisterTableAssetLoaders(); }
  void SetUp() override {
    pellum::MainInstaller::Bind<IServiceLocator>(&locator);
    // The parser's state is static and outlives a fixture. Without this reset, a row read in
    // another test could answer in place of this test's store.
    ClanConstDataParser::Reset();
  }
  // The binding points into this fixture, so it has to be removed before the members are
  // destroyed. The parser is cleared too, so that the next user starts without this test's row.
  void TearDown() override {
    ClanConstDataParser::Reset();
    pellum::MainInstaller::Clean<IServiceLocator>();
  }

  // Returns a snapshot by value. A test has to call it again after each load to see newly logged
  // lines.
  std::vector<std::string> Errors() const { return logs.errors(); }

  MapTableStore store;
  StoreLocator locator{&store};
  support::TempDir dir;
  support::LogCapture logs;
};

// ---------------------------------------------------------------- skins and minions

TEST_F(LaterFeatureTablesTest, UnitSkinResourcesAnswerByExactIdAndByUnitInListOrder) {
  // Two entries share unit 8 with another unit between them, and the first holds two sub-objects
  // of type 2. This lets the checks below tell list order and first match apart from other
  // choices.
  dir.Write("ScriptableObjects/SkinSystem/UnitSkinResourceConfig.json", R"({"_entries":[
    {"_unitSkinId":"carrier_gold","_targetUnit":8,"_hitEffect":0,"_subObjectResources":[
      {"_subObjectType":2,"_animator":"","_prefab":"Prefabs/Skins/GoldInterceptor"},
      {"_subObjectType":2,"_stage2Sprite":"Sprites/Skins/second"}]},
    {"_unitSkinId":"marauder_red","_targetUnit":4,"_subObjectResources":[
      {"_subObjectType":5,"_stage3Sprite":"Sprites/Skins/red3"}]},
    {"_unitSkinId":"carrier_void","_targetUnit":8}]})");
  engine::AssetDatabase db(dir.Path());
  auto config = db.Load<UnitSkinResourceConfigSO>(UnitSkinResourceConfigSO::PATH);
  ASSERT_NE(config, nullptr);

  // An empty id is answered with null like an unknown one, so a caller without a skin needs no
  // check of its own.
  EXPECT_EQ(config->GetEntry(""), nullptr);
  EXPECT_EQ(config->GetEntry("CARRIER_GOLD"), nullptr);  // exact case only
  const UnitSkinResourceEntry* gold = config->GetEntry("carrier_gold");
  ASSERT_NE(gold, nullptr);
  const SubObjectSkinResource* interceptor = gold->GetSubObjectResource(ESubObjectType::Interceptor);
  ASSERT_NE(interceptor, nullptr);
  EXPECT_EQ(interceptor->prefab(), "Prefabs/Skins/GoldInterceptor");  // the first of its type
  // The second type 2 row has a sprite and the first has just a prefab, so false here confirms
  // that the two rows were not merged.
  EXPECT_FALSE(interceptor->HasSprites());
  EXPECT_EQ(gold->GetSubObjectResource(ESubObjectType::BlizzardDrone), nullptr);
  // This row fills the third stage sprite alone, which is enough for HasSprites.
  EXPECT_TRUE(config->GetEntry("marauder_red")->SubObjectResources()[0].HasSprites());

  // The unit is taken from the loaded entry, which ties the lookup to the 8 in the fixture. The
  // red entry between the two carriers is left out and their order in the list is kept.
  auto carriers = config->GetEntriesByUnitType(gold->TargetUnit());
  ASSERT_EQ(carriers.size(), 2u);
  EXPECT_EQ(carriers[0]->UnitSkinId(), "carrier_gold");
  EXPECT_EQ(carriers[1]->UnitSkinId(), "carrier_void");
  // A unit without skins gives an empty list, so callers can loop over the result directly.
  EXPECT_TRUE(config->GetEntriesByUnitType(EUnitType::Marine).empty());
}

TEST_F(LaterFeatureTablesTest, SkinSkillConfigsStartAtTheirTuningDefaults) {
  // These objects are built without reading an asset, so the checks pin the values written into
  // the types themselves.
  SpaceOrbConfigSO orb;
  EXPECT_EQ(static_cast<int32_t>(orb.teleportEffectType), 1806);
  EXPECT_EQ(orb.hitEffectType, EEffectType::None);
  EXPECT_FLOAT_EQ(orb.cooldown, 12.0f);
  EmergencyDefenseConfigSO defense;
  EXPECT_EQ(defense.maxTriggers, 4);
  EXPECT_FLOAT_EQ(defense.thresholdPercent, 40.0f);
}

TEST_F(LaterFeatureTablesTest, MinionSkillEffectsTakeTheLastEntryAndFallBackToTheDefaults) {
  // The list mixes a null entry, an entry for skill 0 and two entries for skill 2302. The first
  // two must neither stop the load nor become reachable through a lookup.
  dir.Write("ScriptableObjects/MinionSkillEffectMapping.json", R"({
    "_defaultHitEffect": 1, "_defaultCastEffect": 2,
    "_mappings": [
      null,
      {"skillType": 0, "hitEffectType": 99},
      {"skillType": 2302, "hitEffectType": 5, "castEffectType": 6, "projectileEffectType": 7},
      {"skillType": 2302, "hitEffectType": 0, "castEffectType": 8, "projectileEffectType": 9}]})");
  engine::AssetDatabase db(dir.Path());
  auto mapping = db.Load<MinionSkillEffectMappingSO>(MinionSkillEffectMappingSO::PATH);
  ASSERT_NE(mapping, nullptr);

  // The second Gluttony entry answers; its hit effect is None, so the default stands in.
  EXPECT_EQ(static_cast<int32_t>(mapping->GetCastEffectType(EMinionSkillType::Gluttony)), 8);
  // The answer is 1, not the 5 of the earlier entry: the later entry replaces the earlier one
  // whole, and an effect it leaves at 0 goes straight to the default.
  EXPECT_EQ(static_cast<int32_t>(mapping->GetHitEffectType(EMinionSkillType::Gluttony)), 1);
  // The projectile comes from the later entry as well, 9 and not 7.
  EXPECT_EQ(static_cast<int32_t>(mapping->GetProjectileEffectType(EMinionSkillType::Gluttony)), 9);
  // No entry: the defaults, and no projectile default; the None entry was skipped.
  EXPECT_EQ(mapping->GetEffectEntry(EMinionSkillType::None), nullptr);
  EXPECT_EQ(static_cast<int32_t>(mapping->GetHitEffectType(EMinionSkillType::GhostSniper)), 1);
  EXPECT_EQ(static_cast<int32_t>(mapping->GetCastEffectType(EMinionSkillType::GhostSniper)), 2);
  EXPECT_EQ(mapping->GetProjectileEffectType(EMinionSkillType::GhostSniper), EEffectType::None);
}

// ---------------------------------------------------------------- the Ark

TEST_F(LaterFeatureTablesTest, ArkFoldersLeaveOutModuleZeroAndSortByTheirKeys) {
  // This row would be a valid module but for its id of 0, so a result of size 1 shows that the id
  // alone keeps it out.
  dir.Write("ScriptableObjects/ArkModuleData/a.json", R"({"moduleId":0,"moduleType":1})");
  dir.Write("ScriptableObjects/ArkModuleData/b.json", R"({"moduleId":7,"moduleType":37,"effectValues":[10.5]})");
  // File name and index both put stage 30 first. Getting stage 10 first therefore proves that the
  // sort goes by reqStage.
  dir.Write("ScriptableObjects/ArkStageRewardData/a.json", R"({"index":1,"reqStage":30})");
  dir.Write("ScriptableObjects/ArkStageRewardData/b.json", R"({"index":2,"reqStage":10})");
  dir.Write("ScriptableObjects/ArkSkipPackageData/a.json", R"({"index":3,"productId":"ark_skip"})");
  engine::AssetDatabase db(dir.Path());

  auto modules = ArkDataTables::LoadModules(db);
  ASSERT_EQ(modules.size(), 1u);
  // The type is stored as the number 37 in the file and must arrive as this enum member.
  EXPECT_EQ(modules[0]->moduleType, EModuleType::EnemyHealReduction);
  auto rewards = ArkDataTables::LoadStageRewards(db);
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0]->reqStage, 10);
  EXPECT_EQ(rewards[1]->reqStage, 30);
  auto packages = ArkDataTables::LoadSkipPackages(db);
  ASSERT_EQ(packages.size(), 1u);
  // The file names just an index and a product, so these three amounts come from the defaults in
  // the type. A change to those defaults changes what such a package grants.
  EXPECT_EQ(packages[0]->rewardArkGem, 1000);
  EXPECT_EQ(packages[0]->rewardArkEpicGachaKey, 5);
  EXPECT_EQ(packages[0]->rewardArkRareGachaKey, 20);
  // With no file for it, this single-asset load answers null, where the loads above return lists.
  EXPECT_EQ(ArkDataTables::LoadOptionData1(db), nullptr);

  // The shipped gameplay configuration holds -1.5 (the Ark manager reads 0 without one).
  EXPECT_EQ(db.Load<ArkGameplayConfigSO>(ArkGameplayConfigSO::PATH), nullptr);
  // A second database reads the shipped assets, because the temporary directory holds nothing but
  // the small fixtures of this test.
  engine::AssetDatabase shipped(engine::DefaultAssetsRoot());
  auto config = shipped.Load<ArkGameplayConfigSO>(ArkGameplayConfigSO::PATH);
  ASSERT_NE(config, nullptr);
  EXPECT_FLOAT_EQ(config->SpawnYOffset(), -1.5f);
}

// ---------------------------------------------------------------- side modes

TEST_F(LaterFeatureTablesTest, PunchKingBandsWithoutUpperBoundAndMissingFiles) {
  auto rows = engine::json::FromJsonText<PunchKingRewardDataWrapper>(
      R"({"datas":[{"id":1,"minDamage":1000},{"id":2,"minDamage":10,"maxDamage":9000000000}]})");
  ASSERT_TRUE(rows.has_value());
  const PunchKingRewardData& open = rows->datas[0];
  // A missing maxDamage reads as -1, which means no upper end. The first row therefore starts at
  // 1000 inclusive and has no top: 999 is out, 1000 is in, and so is the largest 64-bit value.
  EXPECT_EQ(open.maxDamage, -1);
  // The missing reward type is also -1, not 0, because 0 is a real currency.
  EXPECT_EQ(static_cast<int32_t>(open.rewardType), -1);
  EXPECT_FALSE(open.IsInRange(999));
  EXPECT_TRUE(open.IsInRange(1000));
  EXPECT_TRUE(open.IsInRange(INT64_MAX));
  EXPECT_TRUE(rows->datas[1].IsInRange(9000000000));  // 64-bit bounds kept exactly
  // One above the bound is out, so the upper end is inclusive. Both numbers exceed 2147483647 and
  // would be cut if the field had 32 bits.
  EXPECT_FALSE(rows->datas[1].IsInRange(9000000001));

  // The directory is still empty, so both loads report a missing file through nullopt and a log
  // line, without throwing.
  engine::AssetDatabase db(dir.Path());
  EXPECT_FALSE(PunchKingTableFiles::LoadRanking(db).has_value());
  EXPECT_FALSE(PunchKingTableFiles::LoadReward(db).has_value());
  const std::vector<std::string> errors = Errors();
  // Searches the whole capture for a full line, so neither the order of the two messages nor other
  // logged lines matter.
  auto logged = [&errors](const std::string& line) {
    return std::find(errors.begin(), errors.end(), line) != errors.end();
  };
  EXPECT_TRUE(logged("[PunchKingDungeonManager] 랭킹 데이터 파일을 찾을 수 없습니다: JsonFiles/PunchKingRankingData"));
  EXPECT_TRUE(logged("[PunchKingDungeonManager] 보상 데이터 파일을 찾을 수 없습니다: JsonFiles/PunchKingRewardData"));

  // A text that does not read is a failed load for the service, not an empty table.
  dir.Write("JsonFiles/PunchKingRewardData.json", "{\"datas\":[{\"id\":");
  // Uses a new database because the one above has already been asked for this path while the file
  // was missing.
  engine::AssetDatabase broken(dir.Path());
  // The three outcomes stay distinct: nullopt for a missing file, an exception for a text that is
  // cut off, rows for a good one.
  EXPECT_THROW(PunchKingTableFiles::LoadReward(broken), std::runtime_error);
  // The shipped texts read.
  engine::AssetDatabase shipped(engine::DefaultAssetsRoot());
  // A missing file is turned into an empty list here, so one check covers both a missing and an
  // empty shipped table.
  EXPECT_FALSE(PunchKingTableFiles::LoadReward(shipped).value_or(std::vector<PunchKingRewardData>{}).empty());
  EXPECT_FALSE(PunchKingTableFiles::LoadRanking(shipped).value_or(std::vector<PunchKingRankingData>{}).empty());
}

TEST_F(LaterFeatureTablesTest, FastPatrolCountsFollowTheirWeights) {
  FastPatrolRewardDataSO defaults;
  EXPECT_FLOAT_EQ(defaults.AverageChipCount(), 1.8f);
  EXPECT_FLOAT_EQ(defaults.AverageEquipmentCount(), 1.0f);

  using Weights = FastPatrolRewardDataSO::Weights;
  // The two tables cover opposite edges: one has no weight at all, the other puts its whole weight
  // on the last entry.
  const Weights allZero = std::vector<RewardWeightEntry>{{3, 0}, {4, 0}};
  const Weights onlyThird = std::vector<RewardWeightEntry>{{0, 0}, {1, 0}, {7, 5}};
  engine::Random random(7);
  // With no table or an empty one there is nothing to draw from, and the count is 1, so a patrol
  // still pays something.
  EXPECT_EQ(FastPatrolRewardDataSO::DrawCount(std::nullopt, random), 1);
  EXPECT_EQ(FastPatrolRewardDataSO::DrawCount(std::vector<RewardWeightEntry>{}, random), 1);
  // The entries exist but their weights add up to 0, so no draw is possible and the first entry's
  // count, 3, is given.
  EXPECT_EQ(FastPatrolRewardDataSO::DrawCount(allZero, random), 3);
  // The average of the same table is 0 although a draw gives 3. A total weight of 0 must not be
  // used as a divisor.
  EXPECT_FLOAT_EQ(FastPatrolRewardDataSO::AverageCount(allZero), 0.0f);
  EXPECT_FLOAT_EQ(FastPatrolRewardDataSO::AverageCount(std::nullopt), 0.0f);
  // The total weight is 5 and belongs to count 7, so whatever the random source yields, the
  // entries with weight 0 must not come up.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(FastPatrolRewardDataSO::DrawCount(onlyThird, random), 7);

  // A seeded source replays its draws, and every count of the default table turns up.
  engine::Random first(42);
  // Carries the same seed as the first source. Both are advanced once per pass, so their draws
  // stay paired through the loop.
  engine::Random second(42);
  std::set<int32_t> seen;
  // The seed fixes the whole sequence, so the check that five counts turn up in 400 draws gives
  // the same result on each run.
  for (int i = 0; i < 400; ++i) {
    const int32_t count = defaults.GetRandomChipCount(first);
    EXPECT_EQ(count, defaults.GetRandomChipCount(second));
    seen.insert(count);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2, 3, 4}));
  // Matches the average of 1 above: the default equipment table gives one piece.
  EXPECT_EQ(defaults.GetRandomEquipmentCount(first), 1);

  // The shipped asset holds the same weights.
  engine::AssetDatabase shipped(engine::DefaultAssetsRoot());
  auto asset = shipped.Load<FastPatrolRewardDataSO>(FastPatrolRewardDataSO::PATH);
  ASSERT_NE(asset, nullptr);
  EXPECT_FLOAT_EQ(asset->AverageChipCount(), 1.8f);
  EXPECT_FLOAT_EQ(asset->AverageEquipmentCount(), 1.0f);
}

// A patrol row's stage increase is worked out wide and saturates: a row may hold any 32-bit
// amount, and its amount times the stage steps can pass the range (undefined behaviour in 32 bits).
TEST_F(LaterFeatureTablesTest, APatrolRowsStageIncreaseSaturatesInsteadOfOverflowing) {
  dir.Write("ScriptableObjects/PatrolRewardData/1.json",
            R"({"patrolRewardID":1,"increaseAmount":2147483647,"stageIncreaseInterval":1})");
  dir.Write("ScriptableObjects/PatrolRewardData/2.json",
            R"({"patrolRewardID":2,"increaseAmount":-2147483648,"stageIncreaseInterval":1})");
  dir.Write("ScriptableObjects/PatrolRewardData/3.json",
            R"({"patrolRewardID":3,"increaseAmount":20,"stageIncreaseInterval":5})");
  dir.Write("ScriptableObjects/ArkPatrolData/1.json",
            R"({"patrolRewardID":1,"increaseAmount":2147483647,"stageIncreaseInterval":1})");
  engine::AssetDatabase db(dir.Path());
  std::map<int32_t, std::shared_ptr<PatrolRewardDataSO>> rows;
  // Keyed by id, so the checks below do not depend on the order in which the folder is read.
  for (auto& row : db.LoadAll<PatrolRewardDataSO>(PatrolRewardDataSO::FOLDER)) rows[row->patrolRewardID] = row;
  ASSERT_EQ(rows.size(), 3u);
  // Stage 2 at an interval of 1 makes two steps: 2 x 2147483647 = 4294967294, which is held at
  // INT32_MAX.
  EXPECT_EQ(PatrolRewardDataSO::StageIncreaseAmount(*rows[1], 2), INT32_MAX);
  // One step gives exactly INT32_MAX, so the largest value that fits must pass unchanged.
  EXPECT_EQ(PatrolRewardDataSO::StageIncreaseAmount(*rows[1], 1), INT32_MAX);
  // Three steps of -2147483648 make -6442450944, which is held at the lower end instead of
  // wrapping round.
  EXPECT_EQ(PatrolRewardDataSO::StageIncreaseAmount(*rows[2], 3), INT32_MIN);
  // 12 / 5 is two whole steps, so 2 x 20 = 40. Stage 4 has not completed a step and adds nothing.
  EXPECT_EQ(PatrolRewardDataSO::StageIncreaseAmount(*rows[3], 12), 40);
  EXPECT_EQ(PatrolRewardDataSO::StageIncreaseAmount(*rows[3], 4), 0);

  const auto ark = db.LoadAll<ArkPatrolDataSO>(ArkPatrolDataSO::FOLDER);
  ASSERT_EQ(ark.size(), 1u);
  // The Ark's bonus has to follow the same limits: 3 x 2147483647 is held at INT32_MAX.
  EXPECT_EQ(ArkPatrolService::GetStageBonus(*ark[0], 3), INT32_MAX);
  // GetStageBonus also takes a row of the ordinary patrol and must agree with StageIncreaseAmount
  // on it.
  EXPECT_EQ(ArkPatrolService::GetStageBonus(*rows[3], 12), 40);
}

// The quick patrol's asset may hold any 32-bit counts and weights: three entries of 2147483647
// each pass a 64-bit sum of products (undefined behaviour), while their average is plainly the
// count itself.
TEST_F(LaterFeatureTablesTest, AFastPatrolAverageOverHugeWeightsIsExact) {
  // The three chip entries share one count, so the weights cancel out. The equipment list ends
  // with a count of 0 at weight 1, which is tiny beside the other weights.
  dir.Write(std::string(FastPatrolRewardDataSO::PATH) + ".json",
            R"({"_chipRewardWeights":[{"count":2147483647,"weight":2147483647},{"count":2147483647,"weight":2147483647},)"
            R"({"count":2147483647,"weight":2147483647}],"_equipmentRewardWeights":[{"count":-2147483648,"weight":2147483647},)"
            R"({"count":-2147483648,"weight":2147483647},{"count":-2147483648,"weight":2147483647},{"count":0,"weight":1}]})");
  engine::AssetDatabase db(dir.Path());
  auto asset = db.Load<FastPatrolRewardDataSO>(FastPatrolRewardDataSO::PATH);
  ASSERT_NE(asset, nullptr);
  EXPECT_FLOAT_EQ(asset->AverageChipCount(), 2147483647.0f);
  // The extra entry moves the true average by about a third, from -2147483648 to roughly
  // -2147483647.67. Floats of this size lie more than 100 apart, so the result still rounds to
  // -2147483648.
  EXPECT_FLOAT_EQ(asset->AverageEquipmentCount(), -2147483648.0f);
}

TEST_F(LaterFeatureTablesTest, PatrolStageIncreaseCountsWholeSteps) {
  PatrolRewardData row;
  row.increaseAmount = 3;
  row.stageIncreaseInterval = 10;
  // The stage is divided by 10 and the rest is dropped: 29 gives two steps and 6, 30 gives three
  // steps and 9.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {9, 0}, {10, 3}, {29, 6}, {30, 9}};
  for (const auto& [stage, amount] : cases) EXPECT_EQ(PatrolRewardDataSO::StageIncreaseAmount(row, stage), amount) << stage;
  // An interval of 0 means no increase. It has to be caught before the division, which would
  // otherwise be by zero.
  row.stageIncreaseInterval = 0;
  EXPECT_EQ(PatrolRewardDataSO::StageIncreaseAmount(row, 100), 0);
}

TEST_F(LaterFeatureTablesTest, WeeklyRaceRowsTakeExactNamesAndTheFirstRowOfADay) {
  // The day 3 row mixes good names with one in the wrong case and one that is unknown. A second
  // row for the same day would add Nature if rows were merged.
  auto raw = engine::json::ReadDatas<RaceTowerWeeklyOpenRawData>(R"({"datas":[
    {"id":1,"Day":3,"unitRaceTypeList":["Human","machine","Dragon","Alien"]},
    {"id":2,"Day":3,"unitRaceTypeList":["Nature"]},
    {"id":3,"Day":4,"unitRaceTypeList":[]}]})");
  auto rows = RaceTowerTableParsers::FromJsonList(raw);
  // The names \"machine\" and \"Dragon\" are dropped one by one while Human and Alien stay, so a
  // bad name does not cost the row its other races.
  EXPECT_EQ(RaceTowerTableParsers::GetOpenRaces(rows, 3),
            (std::vector<EUnitRaceType>{EUnitRaceType::Human, EUnitRaceType::Alien}));
  // Day 4 has a row without races and day 6 has no row. Both give an empty list, so the caller
  // cannot tell them apart by the result.
  EXPECT_TRUE(RaceTowerTableParsers::GetOpenRaces(rows, 4).empty());
  EXPECT_TRUE(RaceTowerTableParsers::GetOpenRaces(rows, 6).empty());

  // Stages settle duplicates the other way round from the weekly rows: here the last row of an id
  // replaces the earlier one.
  auto stages = RaceTowerTableParsers::KeyStages(engine::json::ReadDatas<RaceTowerStageDataData>(
      R"({"datas":[{"stageID":1,"alienHpCoefficient":1.5},{"stageID":1,"alienHpCoefficient":2.5}]})"));
  ASSERT_EQ(stages.size(), 1u);
  EXPECT_FLOAT_EQ(stages.at(1)->alienHpCoefficient, 2.5f);  // the later row of an id
}

// The two race-tower forms kept only as data assets: the weekly row holds its races typed, as
// numbers or exact names; the patrol reward keeps its amounts.
TEST_F(LaterFeatureTablesTest, RaceTowerAssetFormsLoadTheirTypedRows) {
  dir.Write("RaceTower/Weekly/numbers.json", R"({"id":5,"Day":2,"unitRaceTypeList":[1,4]})");
  dir.Write("RaceTower/Weekly/names.json", R"({"id":6,"Day":3,"unitRaceTypeList":["Machine","Ancient"]})");
  // The typed asset form is stricter than the table parser above: one unknown race name refuses
  // the whole asset, where the parser would just leave the name out.
  dir.Write("RaceTower/Weekly/bad.json", R"({"id":7,"Day":3,"unitRaceTypeList":["Dragon"]})");
  dir.Write("RaceTower/Patrol/a.json",
            R"({"patrolRewardID":3,"currencyType":1,"baseAmount":100,"increaseAmount":5,"stageIncreaseInterval":10})");
  engine::AssetDatabase db(dir.Path());

  auto numbers = db.Load<RaceTowerWeeklyOepnDataSO>("RaceTower/Weekly/numbers");
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(numbers->Day, 2);
  // The numbers 1 and 4 arrive as Human and Alien, the same values the names would give.
  EXPECT_EQ(numbers->unitRaceTypeList, (std::vector<EUnitRaceType>{EUnitRaceType::Human, EUnitRaceType::Alien}));
  auto names = db.Load<RaceTowerWeeklyOepnDataSO>("RaceTower/Weekly/names");
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->unitRaceTypeList, (std::vector<EUnitRaceType>{EUnitRaceType::Machine, EUnitRaceType::Ancient}));
  EXPECT_EQ(db.Load<RaceTowerWeeklyOepnDataSO>("RaceTower/Weekly/bad"), nullptr);  // refused, logged
  // The two good files load without complaint being checked, so a logged error is expected from
  // the refused one at the latest.
  EXPECT_FALSE(Errors().empty());

  auto patrol = db.Load<RaceTowerPatrolDataSO>("RaceTower/Patrol/a");
  ASSERT_NE(patrol, nullptr);
  EXPECT_EQ(patrol->patrolRewardID, 3);
  EXPECT_EQ(patrol->currencyType, static_cast<ECurrencyType>(1));
  EXPECT_EQ(patrol->baseAmount, 100);
  EXPECT_EQ(patrol->increaseAmount, 5);
  EXPECT_EQ(patrol->stageIncreaseInterval, 10);
}

// ---------------------------------------------------------------- events

TEST_F(LaterFeatureTablesTest, LuckyRollTablesFallThroughToTheirAssets) {
  dir.Write("ScriptableObjects/LuckyRoll2PackageData/a.json",
            R"({"id":4,"purchaseType":9,"costType":-1,"iapProductId":"lucky2_pack"})");
  engine::AssetDatabase db(dir.Path());
  // The store has no such table yet, so the rows come from the asset folder. The flag true selects
  // the second Lucky Roll, whose name is in the table and folder.
  auto packages = EventAssetTables::LoadLuckyRollPackages(&store, db, true);
  ASSERT_EQ(packages.size(), 1u);
  // The list holds pointers to a shared base, so the cast checks that the rows were created as the
  // type of the second Lucky Roll.
  EXPECT_NE(dynamic_cast<LuckyRoll2PackageDataSO*>(packages[0].get()), nullptr);
  EXPECT_EQ(packages[0]->purchaseType, EPurchaseType::Free);  // replaced as a server row would be
  // Compares the whole list of errors: the bad purchase type is logged with its id, and the
  // absence of a server table is not logged as an error.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[LuckyRoll2PackageDataSOParser] 유효하지 않은 purchaseType: 9 (id=4)"}));

  // A server copy with rows wins over the assets.
  store.tables["LuckyRoll2PackageData"] = R"({"datas":[{"id":8,"purchaseType":0},{"id":9,"purchaseType":2}]})";
  packages = EventAssetTables::LoadLuckyRollPackages(&store, db, true);
  // Two rows, not three: the server list replaces the asset rows and is not merged with them.
  ASSERT_EQ(packages.size(), 2u);
  EXPECT_EQ(packages[1]->purchaseType, EPurchaseType::Ad);
  // An empty server list falls through again, logged.
  store.tables["LuckyRoll2PackageData"] = R"({"datas":[]})";
  // The single row is the asset again, so a server table without rows cannot empty the shop.
  EXPECT_EQ(EventAssetTables::LoadLuckyRollPackages(&store, db, true).size(), 1u);
  EXPECT_EQ(Errors().back(), "[LRShopService] JSON 파싱 실패 또는 데이터 없음: LuckyRoll2PackageData");
  // A text that cannot be read at all is logged as a reading error, once, and falls through too.
  store.tables["LuckyRoll2PackageData"] = R"({"datas":[{"id":8,)";
  // Counted just before the call, so the check below sees what this one load adds: a single line
  // for the unreadable text.
  const size_t before = Errors().size();
  EXPECT_EQ(EventAssetTables::LoadLuckyRollPackages(&store, db, true).size(), 1u);
  ASSERT_EQ(Errors().size(), before + 1);
  // rfind with start 0 tests for a prefix. The rest of the line is the reader's own message and is
  // deliberately left open, except that it must not be empty.
  EXPECT_EQ(Errors().back().rfind("[LRShopService] JSON 파싱 중 오류: ", 0), 0u) << Errors().back();
  EXPECT_GT(Errors().back().size(), std::string("[LRShopService] JSON 파싱 중 오류: ").size()) << "with the reader's message";
  // Neither a server table nor an asset exists for the pass, so the result is an empty list and
  // not a failure.
  EXPECT_TRUE(EventAssetTables::LoadLuckyRollPass(&store, db, false).empty());
}

TEST_F(LaterFeatureTablesTest, LuckyRollProgressTextThatFailsFallsToTheAssetsNotTheShippedText) {
  // The asset row has index 3 and the shipped text has index 7, so the index of the result tells
  // which source answered.
  dir.Write("ScriptableObjects/LuckyRollProgressRewardData/a.json",
            R"({"index":3,"requiredTickets":50,"rewardType":1,"rewardAmount":10})");
  dir.Write("JsonFiles/LuckyRollProgressRewardData.json", R"({"datas":[{"index":7,"requiredTickets":5}]})");
  engine::AssetDatabase db(dir.Path());
  const std::string assets = "ScriptableObjects/LuckyRollProgressRewardData";
  // Pairs a server text with the start of the error line it must cause, since a cut-off text and
  // an empty list are logged differently.
  struct Case {
    const char* text;
    const char* logStart;
  };
  for (const Case& c : {Case{R"({"datas":[)", "[LuckyRollRouletteService] 진행도 보상 JSON 파싱 실패: "},
                        Case{R"({"datas":[]})", "[LuckyRollRouletteService] JSON 파싱 실패 또는 데이터 없음: LuckyRollProgressRewardData"}}) {
    store.tables["LuckyRollProgressRewardData"] = c.text;
    // Once the store has given a text, even a bad one, the shipped text with index 7 is passed
    // over and the assets answer.
    auto rows = EventAssetTables::LoadLuckyRollProgressRewards(&store, db, false, assets);
    ASSERT_EQ(rows.size(), 1u) << c.text;
    EXPECT_EQ(rows[0]->index, 3) << c.text;
    // Stops the test before back() is called on an empty list, which would be undefined.
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors().back().rfind(c.logStart, 0), 0u) << Errors().back();
  }

  // An empty shipped text is no text: the assets, without a log.
  store.tables.clear();
  // With the store cleared, the shipped text is next in line. Overwriting it with nothing checks
  // that an empty file leads on to the assets.
  dir.Write("JsonFiles/LuckyRollProgressRewardData.json", "");
  engine::AssetDatabase fresh(dir.Path());
  // The count is taken before the load so that an unchanged count proves the silent path, in
  // contrast to the two logged cases above.
  const size_t logged = Errors().size();
  auto rows = EventAssetTables::LoadLuckyRollProgressRewards(&store, fresh, false, assets);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->index, 3);
  EXPECT_EQ(Errors().size(), logged);
}

// ---------------------------------------------------------------- the guild

TEST_F(LaterFeatureTablesTest, ClanConstantsFallBackUntilTheTableGivesARow) {
  // The store is empty here, so this value and those below are the built-in fallbacks.
  EXPECT_EQ(ClanConstDataParser::ChatMaxLen(), 200);
  EXPECT_EQ(ClanConstDataParser::RaidSpendGem(), 50);
  EXPECT_EQ(GuildRaidLobbyUI::PaidCost(), 50);
  EXPECT_EQ(ClanConstDataParser::GuildNameMaxLen(), 8);
  EXPECT_EQ(ClanConstDataParser::RaidRewards(),
            (std::vector<ClanConstDataParser::RaidReward>{{ECurrencyType::ClanCurrency, 500}, {ECurrencyType::Gold, 500}}));

  // The table arrives later: the next access reads it, first row only.
  store.tables["ClanConstData"] =
      R"({"datas":[{"CHAT_MAX_LEN":120,"RAID_REWARD_TYPE_1":-1,"RAID_REWARD_CURENCY_1":300,)"
      R"("RAID_REWARD_TYPE_2":1,"RAID_REWARD_CURENCY_2":40},{"CHAT_MAX_LEN":999}]})";
  // Works without a Reset, so a fallback given earlier must not be kept as the answer. The 999 in
  // the second row is ignored.
  EXPECT_EQ(ClanConstDataParser::ChatMaxLen(), 120);
  EXPECT_EQ(ClanConstDataParser::RaidSpendGem(), 0);  // a key the row lacks reads 0
  // The raid lobby shows and checks the price the guild manager charges, not a figure of its own.
  EXPECT_EQ(GuildRaidLobbyUI::PaidCost(), 0);
  // The first pair has type -1 and is dropped despite its amount of 300. The second, type 1 with
  // amount 40, becomes 40 Gem.
  EXPECT_EQ(ClanConstDataParser::RaidRewards(),
            (std::vector<ClanConstDataParser::RaidReward>{{ECurrencyType::Gem, 40}}));

  // Needed before a table is replaced: the row read above would otherwise go on answering.
  ClanConstDataParser::Reset();
  store.tables["ClanConstData"] = R"({"datas":[{"RAID_REWARD_TYPE_1":1128,"RAID_REWARD_TYPE_2":0}]})";
  EXPECT_TRUE(ClanConstDataParser::RaidRewards().empty());  // both amounts 0

  // Two pairs of one currency add up, and past the int32 range their total holds at its end.
  ClanConstDataParser::Reset();
  // Both pairs name currency 0 with the largest amount, so adding them in 32 bits would overflow.
  store.tables["ClanConstData"] = R"({"datas":[{"RAID_REWARD_TYPE_1":0,"RAID_REWARD_CURENCY_1":2147483647,)"
                                  R"("RAID_REWARD_TYPE_2":0,"RAID_REWARD_CURENCY_2":2147483647}]})";
  // 2147483647 + 2147483647 = 4294967294, which is held at INT32_MAX. The currency appears once
  // because the totals are keyed by it.
  EXPECT_EQ(ClanConstDataParser::RaidRewardTotals(), (std::map<ECurrencyType, int32_t>{{ECurrencyType::Gold, INT32_MAX}}));
  ClanConstDataParser::Reset();
  store.tables["ClanConstData"] = R"({"datas":[{"RAID_REWARD_TYPE_1":0,"RAID_REWARD_CURENCY_1":300,)"
                                  R"("RAID_REWARD_TYPE_2":0,"RAID_REWARD_CURENCY_2":40}]})";
  // Within the range the sum is exact: 300 + 40 = 340 under one key.
  EXPECT_EQ(ClanConstDataParser::RaidRewardTotals(), (std::map<ECurrencyType, int32_t>{{ECurrencyType::Gold, 340}}));
}

TEST_F(LaterFeatureTablesTest, GuildRowsKeyedLevelsGiftSeasonsAndDiscounts) {
  // Level 2 stands before level 1 and appears twice, so the fixture tests the sorting and the
  // choice between duplicates together.
  store.tables["ClanLevelData"] = R"({"datas":[
        {"clanLevel":2,"clanLevelDesc":"ClanLevelEffect_EXP","arg1":1},
        {"clanLevel":1,"clanLevelDesc":"ClanLevelEffect_MEMBER","arg1":5,"clanLevelDesc2":"ClanLevelEffect_UNKNOWN",)"
                                  R"("arg2":9,"clanLevelDesc4":"ClanLevelEffect_FINAL_ATK","arg4":2},
        {"clanLevel":2,"clanLevelDesc":"ClanLevelEffect_CONTRIBUTION","arg1":3}]})";
  game::GuildLevelTableModule levels;
  // The module gets its rows through the locator bound in SetUp, so the table has to be in the
  // store before this call.
  levels.Initialize();
  ASSERT_EQ(levels.All().size(), 3u);  // both rows of level 2 listed
  EXPECT_EQ(levels.All()[0]->clanLevel, 1);
  const std::array<float, 5> first = GuildTableRules::LevelEffects(*levels.GetByLevel(1));
  // Each described effect adds its argument at its own place: MEMBER puts 5 in slot 2 and
  // FINAL_ATK puts 2 in slot 4. The 9 of the unknown effect lands nowhere.
  EXPECT_EQ(first, (std::array<float, 5>{0, 0, 5, 0, 2}));
  // The later row of level 2 is the level's row, for the lookup and for the effects alike.
  EXPECT_EQ(levels.GetEffectValue(2, EGuildLevelEffect::Contribution), 3.0f);
  // The earlier row of level 2 gave Exp 1. Reading 0 here shows that the later row replaces it and
  // that the two are not combined.
  EXPECT_EQ(levels.GetEffectValue(2, EGuildLevelEffect::Exp), 0.0f);
  EXPECT_EQ(GuildTableRules::LevelEffects(*levels.GetByLevel(2))[static_cast<size_t>(EGuildLevelEffect::Contribution)], 3.0f);

  // The three spans overlap, so the lookups must choose. Season 1 starts at 0 and is not given at
  // a time checked below, although its span covers them.
  store.tables["ClanGiftSeasonData"] = R"({"datas":[
        {"index":5,"startTimestamp":100,"endTimestamp":500},
        {"index":3,"startTimestamp":200,"endTimestamp":400},
        {"index":1,"startTimestamp":0,"endTimestamp":900}]})";
  game::GuildGiftSeasonModule seasons;
  seasons.Initialize();
  ASSERT_NE(seasons.GetActiveSeason(engine::DateTime::FromUnixTimeSeconds(300)), nullptr);
  // Seasons 5 and 3 both cover 300. The answer is 3, which starts later and ends earlier than 5.
  EXPECT_EQ(seasons.GetActiveSeason(engine::DateTime::FromUnixTimeSeconds(300))->index, 3);
  // By 450 season 3 is over, so the answer goes back to season 5, which runs until 500.
  EXPECT_EQ(seasons.GetActiveSeason(engine::DateTime::FromUnixTimeSeconds(450))->index, 5);
  EXPECT_EQ(seasons.GetActiveSeason(engine::DateTime::FromUnixTimeSeconds(500)), nullptr);  // the end is outside
  EXPECT_EQ(seasons.GetActiveSeasonEndUtc(engine::DateTime::FromUnixTimeSeconds(450)), engine::DateTime::FromUnixTimeSeconds(500));
  // An end written in milliseconds lies past the calendar: the season shows no end, as one without.
  store.tables["ClanGiftSeasonData"] = R"({"datas":[{"index":1,"startTimestamp":100,"endTimestamp":1798761600000}]})";
  game::GuildGiftSeasonModule later;
  later.Initialize();
  // The season itself still counts as running, since 300 lies after its start and before its huge
  // end. Only the end shown to the player is lost.
  ASSERT_NE(later.GetActiveSeason(engine::DateTime::FromUnixTimeSeconds(300)), nullptr);
  // Read as seconds, 1798761600000 is far beyond the year 9999, the last a DateTime can hold, so
  // MinValue is returned instead of a failed conversion.
  EXPECT_EQ(later.GetActiveSeasonEndUtc(engine::DateTime::FromUnixTimeSeconds(300)), engine::DateTime::MinValue());

  // Currency names are matched here without regard to case, unlike the race names and battle pass
  // types elsewhere in these tests.
  auto discounts = GuildTableRules::FromJsonList(engine::json::ReadDatas<ClanDiscountDataJsonData>(
      R"({"datas":[{"index":1,"rewardTypes":["gem","NoSuchCurrency","GOLD","99999"],"rewardCounts":[10,20,30,40],)"
      R"("touchRewardType":424242}]})"));
  ASSERT_EQ(discounts.size(), 1u);
  // The unknown name becomes -1 and keeps its place. Dropping it would shift GOLD from amount 30
  // to amount 20.
  EXPECT_EQ(discounts[0].rewardTypes,
            (std::vector<ECurrencyType>{ECurrencyType::Gem, static_cast<ECurrencyType>(-1), ECurrencyType::Gold,
                                        static_cast<ECurrencyType>(99999)}))
      << "a decimal text is taken as the value, declared or not";
  EXPECT_EQ(discounts[0].rewardCounts, (std::vector<int32_t>{10, 20, 30, 40}));
  // The number 424242 names no currency and becomes -1, while the text \"99999\" in the list above
  // is kept as its value.
  EXPECT_EQ(static_cast<int32_t>(discounts[0].touchRewardType), -1);
  EXPECT_TRUE(Errors().empty()) << "an undefined touch reward becomes None without a word";
}

TEST_F(LaterFeatureTablesTest, GiftIconsAnswerByGrade) {
  // The list starts with a null entry, which the lookup has to step over to reach grade 1,
  // Legendary.
  dir.Write("CustomSO/Guild/ClanGiftIconConfig.json",
            R"({"_grades":[null,{"grade":1,"closedSprite":"Sprites/Guild/gift_closed","sentSprite":"Sprites/Guild/gift_sent"}]})");
  engine::AssetDatabase db(dir.Path());
  auto config = db.Load<ClanGiftIconConfigSO>(ClanGiftIconConfigSO::PATH);
  ASSERT_NE(config, nullptr);
  ASSERT_NE(config->GetClosedSprite(ERelicGrade::Legendary), nullptr);
  EXPECT_EQ(*config->GetSentSprite(ERelicGrade::Legendary), "Sprites/Guild/gift_sent");
  EXPECT_EQ(config->GetEntry(ERelicGrade::Mythic), nullptr);
  // A grade without an entry gives a null pointer, so callers must check before they read the
  // sprite path.
  EXPECT_EQ(config->GetClosedSprite(ERelicGrade::Mythic), nullptr);
}

// ---------------------------------------------------------------- quests, tutorial, profile

TEST_F(LaterFeatureTablesTest, ProfileUnlocksFollowTheirCondition) {
  // The rules get the player's state through these functions alone, so the test can own exactly
  // one unit, one unit skin, one hero skin and one grant.
  ProfileUnlockLookups lookups;
  lookups.hasUnit = [](EUnitType unit) { return unit == EUnitType::Archon; };
  lookups.hasUnitSkin = [](std::string_view id) { return id == "carrier_gold"; };
  lookups.hasHeroSkin = [](int32_t id) { return id == 3001; };
  lookups.hasGrant = [](EProfileUnlockCondition condition) { return condition == EProfileUnlockCondition::TimedReward; };
  // One row of the table: the condition with its value text, the player's level and the expected
  // answer.
  struct Case {
    EProfileUnlockCondition condition;
    const char* value;
    int32_t level;
    bool unlocked;
  };
  // The level rows stand on both sides of the limit, 9 against 10. Unit names must match in case,
  // and a hero skin value must be a plain number from end to end, so a prefix or a trailing blank
  // keeps it locked.
  const Case cases[] = {
      {EProfileUnlockCondition::None, "", 1, true},
      {EProfileUnlockCondition::Level10, "", 9, false},
      {EProfileUnlockCondition::Level10, "", 10, true},
      {EProfileUnlockCondition::Level30, "", 29, false},
      {EProfileUnlockCondition::UnitUnlocked, "Archon", 1, true},
      {EProfileUnlockCondition::UnitUnlocked, "archon", 1, false},
      {EProfileUnlockCondition::UnitUnlocked, "Marine", 1, false},
      {EProfileUnlockCondition::UnitSkinUnlocked, "carrier_gold", 1, true},
      {EProfileUnlockCondition::HeroSkinUnlocked, "3001", 1, true},
      {EProfileUnlockCondition::HeroSkinUnlocked, "skin3001", 1, false},
      {EProfileUnlockCondition::HeroSkinUnlocked, "3001 ", 1, false},
      {EProfileUnlockCondition::TimedReward, "", 1, true},
      {EProfileUnlockCondition::PermanentReward, "", 1, false},
      {EProfileUnlockCondition::HordeTierUnlocked, "", 99, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProfileUnlockRules::IsUnlocked(c.condition, c.value, c.level, lookups), c.unlocked)
        << engine::EnumToString(c.condition) << " '" << c.value << "' level " << c.level;
  }
  // No lookups at all: only the level rules can unlock.
  EXPECT_FALSE(ProfileUnlockRules::IsUnlocked(EProfileUnlockCondition::UnitUnlocked, "Archon", 1, {}));
}

TEST_F(LaterFeatureTablesTest, TutorialAndNotificationLookups) {
  // The rows are built by a lambda that is called on the spot. Ids 0 and -1 are left out, and of
  // the two rows with id 2 the later text stays.
  auto texts = TutorialDataSO::KeyTexts([] {
    std::vector<std::shared_ptr<TutorialDataSO>> rows;
    for (auto [id, text] : {std::pair{0, "ignored"}, {2, "first"}, {-1, "ignored"}, {2, "second"}}) {
      auto row = std::make_shared<TutorialDataSO>();
      row->tutorialID = id;
      row->tutorialText = text;
      rows.push_back(row);
    }
    return rows;
  }());
  EXPECT_EQ(texts, (std::map<int32_t, std::string>{{2, "second"}}));

  TutorialNavigationDataSO navigation;
  // Two entries share a target and differ in their distance, so the lookup below shows which of
  // them counts.
  navigation._navigationDataList = {{ETutorialTarget::LobbyTabButton, "", false, "LobbyTab", 12.0f},
                                    {ETutorialTarget::LobbyTabButton, "", false, "Other", 50.0f}};
  // The first entry answers with 12, the opposite of the tutorial texts above, where the last one
  // wins.
  EXPECT_FLOAT_EQ(navigation.GetAnimationDistance(ETutorialTarget::LobbyTabButton), 12.0f);
  // A target without an entry gets the default distance of 30. HasTarget is the way to learn that
  // there was no entry.
  EXPECT_FLOAT_EQ(navigation.GetAnimationDistance(ETutorialTarget::HeroUpgradeTabButton), 30.0f);
  EXPECT_FALSE(navigation.HasTarget(ETutorialTarget::HeroUpgradeTabButton));
  // The full list still holds both entries of the shared target, so duplicates are settled at
  // lookup and not removed.
  EXPECT_EQ(navigation.GetAllNavigationData().size(), 2u);

  PushNotificationDataSO push;
  // The two rows differ in their id and in the last flag, which is the one GetActiveData filters
  // by.
  push.dataList = {{"stamina_full", "", "", 0, false, false, true}, {"comeback", "", "", 0, false, false, false}};
  // The result points into dataList itself, so it is valid just as long as that list is not
  // changed. Inactive rows are found too.
  EXPECT_EQ(push.GetData("comeback"), &push.dataList[1]);
  EXPECT_EQ(push.GetData("none"), nullptr);
  ASSERT_EQ(push.GetActiveData().size(), 1u);
  EXPECT_EQ(push.GetActiveData()[0].pushNoteID, "stamina_full");
}

// ---------------------------------------------------------------- battle passes, free rewards

TEST_F(LaterFeatureTablesTest, BattlePassTextsParseRowByRow) {
  auto level = BattlePassDataParser::ParseLevelBattlePassJson(
      R"({"datas":[{"level":1,"secondRewardType":["Gem","Jewel","Gold"],"secondRewardValue":[10,20,30]},)"
      R"({"level":2,"secondRewardType":["gem","1"]},{"level":3,"secondRewardType":["9999","+2","x1"]}]})");
  ASSERT_EQ(level.size(), 3u);
  // The unknown \"Jewel\" is dropped from the types while the amounts stay as written, so the two
  // lists can differ in length.
  EXPECT_EQ(level[0]->secondRewardType, (std::vector<ECurrencyType>{ECurrencyType::Gem, ECurrencyType::Gold}));
  EXPECT_EQ(level[0]->secondRewardValue, (std::vector<int32_t>{10, 20, 30}));
  // The text \"gem\" fails on its case, and \"1\" is read as the number of Gem, so a single type
  // is left.
  EXPECT_EQ(level[1]->secondRewardType, (std::vector<ECurrencyType>{ECurrencyType::Gem}));  // exact case; a number
  EXPECT_TRUE(level[1]->secondRewardValue.empty());
  // A decimal code parses whether or not it names a member.
  EXPECT_EQ(level[2]->secondRewardType, (std::vector<ECurrencyType>{static_cast<ECurrencyType>(9999), ECurrencyType::Stamina}));

  auto daily = BattlePassDataParser::ParseDailyBattlePassJson(R"({"datas":[{"level":3},{"level":3,"thirdRewardType":1}]})");
  // Both rows of level 3 are kept: the parser lists rows as they come and does not key them by
  // level.
  ASSERT_EQ(daily.size(), 2u);
  EXPECT_EQ(daily[0]->level, 3);
  // A key the row lacks reads as 0, and 0 is Gold, so a missing reward type looks the same as a
  // Gold reward.
  EXPECT_EQ(daily[0]->firstRewardType, ECurrencyType::Gold);
  EXPECT_EQ(daily[0]->battlePassLevelXP, 0);
  EXPECT_EQ(daily[1]->thirdRewardType, ECurrencyType::Gem);
  EXPECT_EQ(BattlePassDataParser::ParseMinionBattlePassJson(R"({"datas":[{"level":4}]})")[0]->level, 4);

  EXPECT_TRUE(BattlePassDataParser::ParseSkinBattlePassJson(R"({"datas":[]})").empty());
  // A valid text without the expected list counts as an empty table, just like an empty list. An
  // exception is kept for text that cannot be parsed.
  EXPECT_TRUE(BattlePassDataParser::ParseHordeBattlePassJson(R"({"other":1})").empty());
  // Text that is not JSON, an empty or blank text among it, fails and reaches the caller.
  for (const char* text : {"{not json", "", "  \n"})
    EXPECT_THROW(BattlePassDataParser::ParseDailyBattlePassJson(text), BattlePassJsonError) << '"' << text << '"';
}

TEST_F(LaterFeatureTablesTest, FreeRewardClaimOutcomesAlwaysShowTheOverlay) {
  // This outcome takes no rule because an undefined id has none. The result still has to carry one
  // and reports PermanentOneTime.
  const FreeRewardClaimResult notFound = FreeRewardClaimResult::NotFound(EFreeRewardId::ShopTimeDailyFreeGem2);
  EXPECT_FALSE(notFound.success);
  EXPECT_EQ(notFound.errorCode, "NotFound");
  // The message ends with the name of the enum member, not its number.
  EXPECT_EQ(notFound.message, "정의되지 않은 보상 ID: ShopTimeDailyFreeGem2");
  EXPECT_EQ(notFound.rule, EFreeRewardRule::PermanentOneTime);

  const FreeRewardClaimResult early =
      FreeRewardClaimResult::PrerequisiteNotMet(EFreeRewardId::FirstPurchaseBenefit, EFreeRewardRule::PermanentOneTime);
  EXPECT_EQ(early.errorCode, "PrerequisiteNotMet");
  EXPECT_EQ(early.message, "최초 결제 이력이 없습니다.");

  const FreeRewardClaimResult later =
      FreeRewardClaimResult::NotClaimable(EFreeRewardId::ShopDailyDailyFreeGem, EFreeRewardRule::DailyReset);
  EXPECT_EQ(later.errorCode, "NotClaimable");
  // Just the presence of a text is checked here, so its wording may change without breaking the
  // test.
  EXPECT_FALSE(later.message.empty());
  EXPECT_EQ(later.rule, EFreeRewardRule::DailyReset);

  const FreeRewardClaimResult granted =
      FreeRewardClaimResult::Granted(EFreeRewardId::ShopDailyDailyFreeGem, EFreeRewardRule::DailyReset);
  EXPECT_TRUE(granted.success);
  // Success is marked by an empty error code as well as by the flag, so the two must agree.
  EXPECT_TRUE(granted.errorCode.empty());
  EXPECT_EQ(granted.message, "보상을 획득했습니다.");
  for (const FreeRewardClaimResult* result : {&notFound, &early, &later, &granted}) EXPECT_TRUE(result->overlayActive);
  // A result built without one of the four functions above leaves the flag off, so it is those
  // functions that turn it on.
  EXPECT_FALSE(FreeRewardClaimResult{}.overlayActive);
}

// ---------------------------------------------------------------- the summary line

TEST_F(LaterFeatureTablesTest, SummaryOfTheFixtures) {
  // Built without an asset, so the averages in the line come from the default weights.
  const FastPatrolRewardDataSO patrol;
  ClanLevelDataData level;
  level.clanLevel = 1;
  level.clanLevelDesc = "ClanLevelEffect_MEMBER";
  level.arg1 = 5;
  // The effects come back as an array indexed by the enum, hence the cast. MEMBER with arg1 5
  // gives 5 in its slot.
  const float member = GuildTableRules::LevelEffects(level)[static_cast<size_t>(EGuildLevelEffect::Member)];
  auto pass = BattlePassDataParser::ParseLevelBattlePassJson(
      R"({"datas":[{"level":1,"secondRewardType":["Gem","bad","Gold"],"secondRewardValue":[10,20,30]}]})");
  ASSERT_EQ(pass.size(), 1u);

  std::ostringstream line;
  line << "tables: fast patrol chips " << patrol.AverageChipCount() << " equipment " << patrol.AverageEquipmentCount()
       << "; clan chat " << ClanConstDataParser::ChatMaxLen() << " raid gem " << ClanConstDataParser::RaidSpendGem()
       << " raid rewards " << ClanConstDataParser::RaidRewards().size() << "; guild level member " << member
       << "; level pass types " << pass[0]->secondRewardType.size() << " amounts " << pass[0]->secondRewardValue.size();
  // The store is empty, so 200, 50 and 2 are the fallbacks of the clan constants. The pass shows
  // two types and three amounts because \"bad\" is dropped from the types alone.
  EXPECT_EQ(line.str(),
            "tables: fast patrol chips 1.8 equipment 1; clan chat 200 raid gem 50 raid rewards 2; guild level member 5; "
            "level pass types 2 amounts 3");
  std::cout << line.str() << std::endl;
}

}  // namespace
}  // namespace game
