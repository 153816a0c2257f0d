// The row conversions and record rules of the stage, enemy, hero and card tables and
// the shared plain records: name lists, absent lists, enum fallbacks, option and parameter
// lookups, relief factors, the built-in stage merge, and the quest, minion, level-up and chip
// synthesis records.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/util/DateTime.h"
#include "engine/util/Json.h"
#include "game/data/units/CardDataSO.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/data/meta/CurrencyDataAssets.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/data/PlainDataRecords.h"
#include "game/data/stage/StageRewardDataSO.h"
#include "game/data/stage/StageTablesSO.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace game {
namespace {

// One row is converted twice, with its resist and immunity lists trading places, so each list is
// seen both filled and empty. Names match here without regard to case ("machine" gives Machine,
// "FREEZE" gives Freeze), and a name that is no enumerator, such as "Robot", is dropped without
// failing the row.
TEST(TableRecordsTest, EnemyRowNameListsAndAbsentLists) {
  EnemyDataJson row;
  row.enemyID = 11001;
  row.typeName = 99;  // unchecked: copied as it is
  row.enemyResist = {"machine", "Robot"};
  // The rates are not filtered along with the names: "Robot" goes, yet both 0.3 and 0.5 stay, so
  // the rate list can end up longer than the race list.
  row.enemyResistRate = {0.3f, 0.5f};
  row.immunDebuffTypes = {};
  auto enemy = EnemyDataSOConverter::FromJson(row);
  ASSERT_TRUE(enemy->enemyResist.has_value());
  EXPECT_EQ(*enemy->enemyResist, std::vector<EUnitRaceType>{EUnitRaceType::Machine});
  EXPECT_EQ(*enemy->enemyResistRate, (std::vector<float>{0.3f, 0.5f}));  // Machine pairs with 0.3
  EXPECT_FALSE(enemy->immunDebuffTypes.has_value());                    // [] stays absent, not empty
  EXPECT_EQ(static_cast<int32_t>(enemy->typeName), 99);
  EXPECT_EQ(enemy->attackSoundName, "");

  // With the unknown name in the middle, the kept ones close up and keep their order.
  row.immunDebuffTypes = {"slow", "Nothing", "FREEZE"};
  row.enemyResist = {};
  // The second conversion starts from the row alone, so the Machine entry of the first result does
  // not linger once the row's list is empty.
  enemy = EnemyDataSOConverter::FromJson(row);
  EXPECT_EQ(*enemy->immunDebuffTypes, (std::vector<EDebuffType>{EDebuffType::Slow, EDebuffType::Freeze}));
  EXPECT_FALSE(enemy->enemyResist.has_value());
}

// Effect names follow a stricter rule than the enemy table's names: a difference in case is enough
// to drop one. The plain numbers of the row are turned into their enums directly.
TEST(TableRecordsTest, CardEffectNamesMatchInTheirExactCase) {
  CardBalanceData row;
  row.cardID = 201102;
  row.cardType = 4;
  row.targetUnit = 2;
  row.combineCondition = 2;
  // Of the four entries two survive. The first matches as written, the second differs in case and
  // is dropped, "300" is read as an enumerator's number and gives ArchonIncreaseLaserDuration, and
  // the last matches nothing.
  row.effectTypes = {"CommonIncreaseDamage", "commonincreasedamage", "300", "NoSuchEffect"};
  row.effectValues = {20.0f, 30.0f};
  auto card = CardDataSOConverter::ConvertToCardDataSO(&row);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->effectTypes, (std::vector<ECardEffectType>{ECardEffectType::CommonIncreaseDamage,
                                                             ECardEffectType::ArchonIncreaseLaserDuration}));
  // The numbers are copied as they stand, whatever names were left out.
  EXPECT_EQ(card->effectValues, (std::vector<float>{20.0f, 30.0f}));
  EXPECT_EQ(card->cardType, ECardType::Combo);
  EXPECT_EQ(card->targetUnit, EUnitType::Archon);
  // Marine stands at position 0, so its second rank is 4 x 0 + 2 = 2, the number in the row.
  EXPECT_EQ(card->combineCondition, EUnitRankType::Marine2);
  EXPECT_TRUE(card->parentCardIDs.empty());
  // A null row is answered with a null record, so callers have to check the result before using
  // it.
  EXPECT_EQ(CardDataSOConverter::ConvertToCardDataSO(nullptr), nullptr);

  // The rank names carry hero and rank: 4 x position + rank.
  EXPECT_EQ(static_cast<int32_t>(EUnitRankType::Turret1), 5);
  // AirMan stands at position 11, counted from zero: 4 x 11 + 4 = 48. Card rows store these
  // numbers in combineCondition, so moving a hero within the enum would change what existing rows
  // mean.
  EXPECT_EQ(static_cast<int32_t>(EUnitRankType::AirMan4), 48);
  // Pins the size of the enum: adding or removing an effect fails here until the number is changed
  // with it.
  EXPECT_EQ(engine::EnumValues<ECardEffectType>().size(), 221u);
}

// Covers the lookups of the two card offer records on their built-in defaults first, then with
// duplicate entries added, where the order of the entries decides which one answers.
TEST(TableRecordsTest, CardOfferSettings) {
  RecommendedCardConfigSO config;
  EXPECT_EQ(config.GetCardTypePriority(ECardType::Combo), 4);
  EXPECT_EQ(config.GetCardTypePriority(ECardType::Common), 1);
  EXPECT_EQ(config.GetCardTypePriority(ECardType::Spawn), 0);
  // Spawn reads 0 from the config but 5 from the fallback, so the two lookups hold different
  // numbers and cannot stand in for each other. A type outside the enum gets 999 from the
  // fallback.
  EXPECT_EQ(RecommendedCardConfigSO::FallbackCardTypePriority(ECardType::Spawn), 5);
  EXPECT_EQ(RecommendedCardConfigSO::FallbackCardTypePriority(static_cast<ECardType>(9)), 999);
  // Two overrides for one card: the lookup stops at the first, so 7 is returned and 9 is not
  // reached. A card without an override gets 0.
  config._cardPriorityOverrides = {{205102, 7}, {205102, 9}};
  EXPECT_EQ(config.GetCardPriorityBonus(205102), 7);
  EXPECT_EQ(config.GetCardPriorityBonus(1), 0);

  LuckyCardChanceDataSO chances;
  EXPECT_EQ(chances.GetChanceByCount(2), 55);
  EXPECT_EQ(chances.GetChanceByCount(7), 30);
  // A second entry for count 2 splits the two readers: GetChanceByCount still finds the first one
  // (55), while the map from GetAllChances ends up with the last (70).
  chances._chanceEntries.push_back({2, 70});
  EXPECT_EQ(chances.GetChanceByCount(2), 55);
  EXPECT_EQ(chances.GetAllChances().at(2), 70);
}

// Follows the option count of a hero rank through lists of unequal, absent and empty length, then
// the text parameters of a unit upgrade level. An option is valid only while each list that is
// present reaches its index.
TEST(TableRecordsTest, HeroUpgradeOptionsAndUnitUpgradeParameters) {
  HeroUpgradeDataSO rank;
  rank.parameterTypes = {EHeroUpgradeParameter::Damage, EHeroUpgradeParameter::CriticalRate,
                         EHeroUpgradeParameter::CriticalDamage};
  // Two rates against three types, counts and labels: the shortest list sets the limit, so two
  // options are valid.
  rank.parameterIncreaseRates = {0.1f, 0.2f};
  rank.maxUpgradeCounts = {3, 4, 5};
  rank.upgradeDisplayTexts = {"a", "b", "c"};
  EXPECT_EQ(rank.GetValidOptionCount(), 2);
  EXPECT_EQ(rank.GetParameterType(1), EHeroUpgradeParameter::CriticalRate);
  // The type list does hold CriticalDamage at index 2, but the option is past the valid count, so
  // the getters answer with their neutral values instead of the stored ones.
  EXPECT_EQ(rank.GetParameterType(2), EHeroUpgradeParameter::None);
  EXPECT_EQ(rank.GetIncreaseRate(2), 0.0f);
  EXPECT_EQ(rank.GetMaxUpgradeCount(2), 0);
  EXPECT_EQ(rank.GetDisplayText(2), "");
  EXPECT_FALSE(rank.IsUpgradeOptionValid(-1));
  // The promotion total adds up the whole count list, 3 + 4 + 5 = 12, including the third entry
  // that is no valid option.
  EXPECT_EQ(rank.TotalUpgradesForPromotion(), 12);
  rank.parameterIncreaseRates->push_back(0.3f);
  EXPECT_EQ(rank.GetValidOptionCount(), 2);  // kept until the asset is edited
  // OnValidate discards the remembered count. Without it the third rate would stay unnoticed, as
  // the check before shows.
  rank.OnValidate();
  EXPECT_EQ(rank.GetValidOptionCount(), 3);

  // An asset without a label list still offers its options; the labels read empty.
  auto unlabelled = engine::json::FromJsonText<HeroUpgradeData>(
      R"({"rankID":2,"parameterTypes":[1,2],"parameterIncreaseRates":[0.1,0.2],"maxUpgradeCounts":[3,4]})");
  ASSERT_TRUE(unlabelled.has_value());
  HeroUpgradeDataSO absentLabels;
  // The decoder yields the base type, so its fields are assigned through a base reference to the
  // asset record.
  static_cast<HeroUpgradeData&>(absentLabels) = *unlabelled;
  EXPECT_EQ(absentLabels.GetValidOptionCount(), 2);
  EXPECT_EQ(absentLabels.GetMaxUpgradeCount(1), 4);
  EXPECT_EQ(absentLabels.GetDisplayText(1), "");
  HeroUpgradeDataSO emptyLabels;
  static_cast<HeroUpgradeData&>(emptyLabels) = *unlabelled;
  // Absent and empty differ: an absent label list is left out of the comparison and two options
  // remain, while an empty one has length 0 and takes the count down to 0.
  emptyLabels.upgradeDisplayTexts.emplace();  // a present, empty list does limit
  EXPECT_EQ(emptyLabels.GetValidOptionCount(), 0);
  EXPECT_EQ(HeroUpgradeDataSO{}.TotalUpgradesForPromotion(), 0);

  BaseUpgradeDataSO level;
  level.level = 4;
  level.goldCost = 250;
  level.unitName = "unit_name_marine";
  // The pairs hold "damage" twice and one null value, so the duplicate rule and the null rule can
  // both be read from one text.
  level.parametersJson =
      R"({"parameters":[{"name":"damage","value":"12"},{"name":"explosionRadius","value":"1.5"},)"
      R"({"name":"damage","value":"14"},{"name":"empty","value":null}]})";
  EXPECT_EQ(level.GetParameterValue("damage"), "12");  // the first pair
  // Names must match in full. A missing name and a null value both read "0", so a caller cannot
  // tell them apart.
  EXPECT_EQ(level.GetParameterValue("damageRadius"), "0");
  EXPECT_EQ(level.GetParameterValue("empty"), "0");
  // These three names are not in the JSON text; they are answered from the record's own fields,
  // with numbers turned into text.
  EXPECT_EQ(level.GetParameterValue("level"), "4");
  EXPECT_EQ(level.GetParameterValue("goldCost"), "250");
  EXPECT_EQ(level.GetParameterValue("unitName"), "unit_name_marine");
  EXPECT_EQ(level.GetAllParameters().at("damage"), "14");  // a later pair replaces an earlier one
  // Text that does not parse, or whose "parameters" is not a list, behaves like a record without
  // parameters: lookups give "0" and the map is empty, and no error reaches the caller.
  for (const char* broken : {"", "not json", R"({"parameters":"x"})"}) {
    level.parametersJson = broken;
    EXPECT_EQ(level.GetParameterValue("damage"), "0") << broken;
    EXPECT_TRUE(level.GetAllParameters().empty()) << broken;
  }
}

// Pins the values a record has before any asset is read. In hours, 21600 seconds is 6 and 648000
// seconds is 180, or seven and a half days.
TEST(TableRecordsTest, ANewSupplyStaminaRecordHoldsTheShippedDefaults) {
  SupplyStaminaSettingDataSO supply;
  EXPECT_EQ(supply.creationTimeSeconds, 21600);
  EXPECT_EQ(supply.expirationTimeSeconds, 648000);
  EXPECT_EQ(supply.staminaPerBundle, 15);
  EXPECT_EQ(supply.maxStorageLimit, 28);
  // The Korean texts are compared byte for byte, so this source and the record's must be kept in
  // the same encoding.
  EXPECT_EQ(supply.displayTitle, "보급 스태미나");
  EXPECT_EQ(supply.displayDescription, "시간에 따라 자동으로 생성되는 스태미나입니다.");
}

// Three separate rules of the stage tables: which relief value an attempt gets, which field pays a
// level reward, and whose row wins when server and built-in stages share an id.
TEST(TableRecordsTest, ReliefFactorsLevelRewardsAndTheBuiltInStageMerge) {
  DynamicBalancingDataData relief;
  relief.tryValue1 = 1.0f;
  relief.tryValue9 = 0.8f;
  // Attempt 1 reads its own 1.0. Attempt 5 has no value set and takes 0.8, the one set for 9;
  // attempts past 9 take it too, and so does 0, which lies below the range.
  const struct {
    int32_t attempt;
    float factor;
  } cases[] = {{1, 1.0f}, {5, 0.8f}, {9, 0.8f}, {10, 0.8f}, {40, 0.8f}, {0, 0.8f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(relief.GetHealthFactor(c.attempt), c.factor) << c.attempt;
  // With no values at all the factor is the neutral 1.0, not 0, which as a multiplier would wipe
  // out the health.
  EXPECT_FLOAT_EQ(DynamicBalancingDataData{}.GetHealthFactor(3), 1.0f);
  // Both arguments have to agree: stage 2001 is refused with the flag off, and stage 3001 is
  // refused even with it on.
  EXPECT_TRUE(DynamicBalancingDataData::AppliesTo(2001, true));
  EXPECT_FALSE(DynamicBalancingDataData::AppliesTo(2001, false));
  EXPECT_FALSE(DynamicBalancingDataData::AppliesTo(3001, true));

  StageExtraRewardDataSO extra;
  extra.level1Reward = 5;
  extra.level20Reward = 9;
  // The fields are shifted by one: level1Reward is paid on level 2 and level20Reward on level 21.
  // Level 1 and level 22 have no field behind them and pay 0.
  EXPECT_EQ(StageTableRules::GetLevelReward(extra, 1), 0);
  EXPECT_EQ(StageTableRules::GetLevelReward(extra, 2), 5);
  EXPECT_EQ(StageTableRules::GetLevelReward(extra, 21), 9);
  EXPECT_EQ(StageTableRules::GetLevelReward(extra, 22), 0);

  auto server = engine::json::ReadDatas<StageDataJsonData>(
      R"({"datas":[{"stageID":2001,"stageName":"old"},{"stageID":2001,"stageName":"server"}]})");
  auto builtIn = engine::json::ReadDatas<StageDataJsonData>(
      R"({"datas":[{"stageID":2001,"stageName":"built-in"},{"stageID":2002,"stageName":"a"},)"
      R"({"stageID":2002,"stageName":"b"}]})");
  auto stages = StageTableRules::KeyStages(server);
  // The merge changes the map in place and returns how many ids it added. Stage 2001 is already
  // there and 2002 counts once, hence 1. Duplicates resolve in opposite ways: KeyStages keeps the
  // last row, the merge keeps the first.
  EXPECT_EQ(StageTableRules::MergeBuiltInStages(stages, builtIn), 1);
  ASSERT_EQ(stages.size(), 2u);
  EXPECT_EQ(stages.at(2001)->stageName, "server");  // the server row, its last one, wins
  EXPECT_EQ(stages.at(2002)->stageName, "a");       // built-in rows only fill missing ids
}

// Goes the whole way from a JSON file on disk to a typed record. The loaders are registered before
// the first load, and asset paths are given without the ".json" the files carry.
TEST(TableRecordsTest, DataAssetsDecodeByTheirRegisteredLoaders) {
  support::TempDir dir;
  RegisterTableAssetLoaders();
  auto write = [&](const std::string& path, const std::string& text) { dir.Write(path, text); };
  // Enum fields of an asset are accepted as numbers, as here, or as names, as in the card below.
  write("ScriptableObjects/StageRewardData/2001.json", R"({"stageID":2001,"firstClearTreasureType1":11})");
  write("ScriptableObjects/CardData/1.json", R"({"cardID":1,"cardType":"Chain","effectTypes":["MarineIncreasePenetration"]})");
  write("ScriptableObjects/BaseData/broken.json", R"({"maxHealth":"lots"})");
  engine::AssetDatabase db(dir.Path());
  auto reward = db.Load<StageRewardDataSO>("ScriptableObjects/StageRewardData/2001");
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->firstClearTreasureType1, ECurrencyType::MarineKit);
  auto card = db.Load<CardDataSO>("ScriptableObjects/CardData/1");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->cardType, ECardType::Chain);
  EXPECT_EQ(card->effectTypes, std::vector<ECardEffectType>{ECardEffectType::MarineIncreasePenetration});
  // The capture starts after the two good loads, so the error it finds belongs to the broken file.
  // A text in a number field fails the whole asset: the load returns null and logs.
  support::LogCapture logs;
  EXPECT_EQ(db.Load<BaseDataSO>("ScriptableObjects/BaseData/broken"), nullptr);
  EXPECT_TRUE(logs.AnyErrorStartsWith("[AssetDatabase]"));
}

// Walks the quest records from bare counters, through the progress of one quest, to the daily save
// that holds several. Times are passed in by the caller, which keeps the results fixed.
TEST(TableRecordsTest, QuestCountersAndProgress) {
  CumulativeTrackingData counters;
  EXPECT_EQ(counters.GetCount(2001), 0);
  // Reading an unknown condition does not create an entry for it.
  EXPECT_TRUE(counters.counts.empty());
  counters.AddCount(2001, 5);
  counters.AddCount(2001, -2);
  EXPECT_EQ(counters.GetCount(2001), 3);
  // Pushing into the list goes around the lookup cache, so the cache has to be invalidated before
  // the next read. After that the later entry is the one read and also the one AddCount raises,
  // from 40 to 41.
  counters.counts.push_back({2001, 40});  // a later entry of the same condition
  counters.InvalidateCache();
  EXPECT_EQ(counters.GetCount(2001), 40);
  counters.AddCount(2001, 1);
  EXPECT_EQ(counters.counts.back().totalCount, 41);
  counters.Reset();
  EXPECT_TRUE(counters.counts.empty());
  // Reset has to clear the cache along with the list, or 41 would still be read here.
  EXPECT_EQ(counters.GetCount(2001), 0);

  const auto t1 = engine::DateTime(2026, 3, 4, 10, 0, 0, 0, engine::DateTimeKind::Utc);
  const auto t2 = engine::DateTime(2026, 3, 4, 11, 0, 0, 0, engine::DateTimeKind::Utc);
  DailyQuestProgress quest;
  quest.UpdateProgress(1, t1);  // target 1: done on the first update
  EXPECT_TRUE(quest.isCompleted);
  EXPECT_EQ(quest.completionTime, t1.ToBinary());
  quest.UpdateProgress(3, t2);
  // Progress is not capped at the target: 1 + 3 gives 4 against a target of 1.
  EXPECT_EQ(quest.currentProgress, 4);
  EXPECT_EQ(quest.completionTime, t1.ToBinary());  // the first completion stays
  DailyQuestProgress open;
  open.targetValue = 5;
  // Claiming an unfinished quest, 0 of 5, changes nothing.
  open.ClaimReward();
  EXPECT_FALSE(open.isRewardClaimed);
  quest.ClaimReward();
  EXPECT_TRUE(quest.isRewardClaimed);
  EXPECT_FALSE(quest.CanClaimReward());

  DailyQuestSaveData save;
  // This quest was given no id and is stored under 0, which is why the lookups below ask for 0.
  save.SetQuestProgress(quest);
  open.questID = 7;
  save.SetQuestProgress(open);
  quest.currentProgress = 99;
  save.SetQuestProgress(quest);  // replaces the entry of the same id
  ASSERT_EQ(save.questProgress.size(), 2u);
  EXPECT_EQ(save.GetQuestProgress(0)->currentProgress, 99);
  save.InitializeWithServerTime(t2);
  // The reset date keeps only the day of t2, while each quest's start keeps its full time.
  EXPECT_EQ(save.lastResetDate, t2.Date().ToBinary());
  EXPECT_EQ(save.GetQuestProgress(7)->startTime, t2.ToBinary());
  save.hasDailyLogin = true;
  // The reset puts the entries back to their start but does not remove them, so quest 0 is still
  // found afterwards.
  save.ResetAllProgress(t2);
  EXPECT_FALSE(save.hasDailyLogin);
  EXPECT_FALSE(save.GetQuestProgress(0)->isCompleted);
  EXPECT_EQ(save.GetQuestProgress(0)->currentProgress, 0);
  EXPECT_EQ(save.GetQuestProgress(99), nullptr);
}

// Each record type here is built by hand and checked on its own; the minion part depends on the
// order in which the records are created.
TEST(TableRecordsTest, MinionsLevelUpsAndChipSynthesis) {
  MinionSystemSaveData minions;
  // The reference points into the save's own list. This record is filled in before the next one is
  // created, since growing the list may move its records.
  MinionSaveData& created = minions.GetOrCreateMinionData(3);
  EXPECT_EQ(created.level, 1);
  EXPECT_EQ(created.equipSlot, -1);
  created.isEquipped = true;
  created.equipSlot = 1;  // equipped but locked
  MinionSaveData& unlocked = minions.GetOrCreateMinionData(4);
  unlocked.isUnlocked = true;
  unlocked.isEquipped = true;
  unlocked.equipSlot = 0;
  // A second call for a known id returns the same record instead of adding another.
  EXPECT_EQ(&minions.GetOrCreateMinionData(4), &minions.minions[1]);
  // Minion 3 is equipped but locked, so only minion 4 counts as equipped.
  auto equipped = minions.GetEquippedMinions();
  ASSERT_EQ(equipped.size(), 1u);
  EXPECT_EQ(equipped[0].minionId, 4);
  ASSERT_NE(minions.GetMinionAtSlot(1), nullptr);
  EXPECT_EQ(minions.GetMinionAtSlot(1)->minionId, 3);  // the unlocked flag is not tested here
  EXPECT_EQ(minions.GetMinionData(9), nullptr);

  LevelUpRecord levelUp;
  levelUp.rewardGem = 5;
  // Only the currency that was set appears; rewards of 0 get no entry in the map.
  EXPECT_EQ(levelUp.GetRewardsAsDictionary(), (std::map<ECurrencyType, int32_t>{{ECurrencyType::Gem, 5}}));

  Chip a;
  a.chipId = "a";
  a.quantity = 7;
  Chip b;
  b.chipId = "b";
  b.quantity = 5;
  // Five chips make one synthesis: 7 + 5 = 12 gives two, with 2 chips left over. The request lists
  // the chips it uses up, so its quantities add up to 10, not 12.
  auto request = SynthesizeDtos::ForGroup(EChipRarityType::Rare, EquipmentType::Helmet, {a, b});
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->SynthCount, 2);
  int32_t consumed = 0;
  for (const Chip& chip : request->SourceChips) consumed += chip.quantity;
  EXPECT_EQ(consumed, 10);
  a.quantity = 4;
  // Four chips are one short of a synthesis, so there is no request at all instead of one with a
  // count of 0.
  EXPECT_FALSE(SynthesizeDtos::ForGroup(EChipRarityType::Rare, EquipmentType::Helmet, {a}).has_value());

  // The short constructor leaves the upgrade multiplier at 1 and the critical chance at 0, so
  // neither alters the damage unless it is set.
  DamageCalculationData input(EUnitType::Marine, 10.0f, 1.5f);
  EXPECT_EQ(input.upgradeMultiplier, 1.0f);
  EXPECT_EQ(input.criticalChance, 0.0f);
  DamageResult result{10.0f, 15.0f, false, input};
  EXPECT_EQ(result.calculationData.attackMultiplier, 1.5f);
}

// Small classification and lookup rules, mostly checked on both sides of their limit.
TEST(TableRecordsTest, PackagesMembershipsFreeRewardsRelicsAndEquipment) {
  LimitedPackageData row;
  row.chipId = 5;
  row.currencyType = 1;
  row.amount = 10;
  row.unlockType = 9;
  // A chip id takes precedence: the row also names a currency and an amount, yet it counts as a
  // chip reward until the id is 0.
  EXPECT_TRUE(LimitedPackageDataExtensions::IsChipReward(row));
  EXPECT_FALSE(LimitedPackageDataExtensions::IsCurrencyReward(row));
  // An unlock number outside the enum, 9 here, falls back to None.
  EXPECT_EQ(LimitedPackageDataExtensions::GetUnlockType(row), ELimitedPackageUnlockType::None);
  row.chipId = 0;
  row.unlockType = 2;
  EXPECT_TRUE(LimitedPackageDataExtensions::IsCurrencyReward(row));
  EXPECT_EQ(LimitedPackageDataExtensions::GetUnlockType(row), ELimitedPackageUnlockType::StageClear);

  MembershipData membership;
  // One day below the limit: a membership counts as permanent from 36500 days, which is 100 x 365.
  // The speed unlock needs both its flag and permanence, so the flag alone is not enough.
  membership.durationDays = 36499;
  membership.unlockSpeed = true;
  EXPECT_FALSE(MembershipDataSOParser::IsPermanent(&membership));
  EXPECT_FALSE(MembershipDataSOParser::HasTripleSpeedUnlock(&membership));
  membership.durationDays = 36500;
  EXPECT_TRUE(MembershipDataSOParser::IsPermanent(&membership));
  EXPECT_TRUE(MembershipDataSOParser::HasTripleSpeedUnlock(&membership));
  EXPECT_FALSE(MembershipDataSOParser::IsPermanent(nullptr));
  EXPECT_EQ(MembershipDataSOParser::GetLinkedTimeLimitedIndex(nullptr), 0);
  EXPECT_FALSE(MembershipDataSOParser::HasDiscountProduct(&membership));
  membership.discountProductId = "vordan.membership.discount";
  EXPECT_TRUE(MembershipDataSOParser::HasDiscountProduct(&membership));

  FreeRewardSO catalogue;
  EXPECT_EQ(catalogue.GetById(EFreeRewardId::FirstPurchaseBenefit), nullptr);  // empty catalogue
  FreeRewardDefinition gem;
  gem.rewardId = EFreeRewardId::ShopDailyDailyFreeGem;
  gem.legacyId = "old_daily_gem";
  catalogue.rewards.push_back(gem);
  // The result points into the rewards list itself, so it holds only until that list changes.
  EXPECT_EQ(catalogue.GetById(EFreeRewardId::ShopDailyDailyFreeGem), &catalogue.rewards[0]);
  EXPECT_EQ(catalogue.GetById(EFreeRewardId::None), nullptr);
  EXPECT_EQ(catalogue.GetById("old_daily_gem"), &catalogue.rewards[0]);  // no id maps the text; its legacy id does
  EXPECT_EQ(catalogue.GetById(""), nullptr);
  EXPECT_EQ(catalogue.GetById("unknown"), nullptr);
  EXPECT_EQ(FreeRewardDefinition{}.rule, EFreeRewardRule::PermanentOneTime);
  EXPECT_EQ(FreeRewardGrant{}.currencyType, ECurrencyType::Gem);

  RelicData relic;
  relic.grade = ERelicGrade::Epic;
  relic.unitDmgBase = 5.0f;
  relic.unitDmgPerRank = 1.0f;
  // An Epic relic gives no unit damage even with its numbers filled in. As a Legendary at rank 3
  // it gives 5 + 1 x 3 = 8.
  EXPECT_EQ(relic.GetUnitDamageBonus(3), 0.0f);
  relic.grade = ERelicGrade::Legendary;
  EXPECT_EQ(relic.GetUnitDamageBonus(3), 8.0f);
  EXPECT_EQ(RelicSaveData{}.slotIndex, -1);

  EquipmentTierData tier;
  tier.Epic = 12.7f;
  EXPECT_EQ(tier.GetValue(EquipmentRarity::Epic), 12.7f);
  // The whole-number reading cuts off the fraction: 12.7 becomes 12, not 13.
  EXPECT_EQ(tier.GetIntValue(EquipmentRarity::Epic), 12);
  EXPECT_EQ(tier.GetValue(static_cast<EquipmentRarity>(7)), 0.0f);
}

}  // namespace
}  // namespace game
