// The table text parsers: the wave and Ark list repair, the enum fallbacks, name lists, the
// stage treasure-box whole-text entry point and the balance constants' parse.

#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "game/data/stage/ArkStageDataSOParser.h"
#include "game/data/BalanceValueManager.h"
#include "game/data/meta/CurrencyTableParsers.h"
#include "game/data/meta/MinionPassTableParsers.h"
#include "game/data/meta/RelicTableParsers.h"
#include "game/data/events/EventTableParsers.h"
#include "game/data/meta/MinionTableParsers.h"
#include "game/data/meta/SkinDropDataSOParser.h"
#include "game/data/stage/StageDataSOParser.h"
#include "game/data/stage/StageRewardDataSOParser.h"
#include "game/data/TableParsing.h"
#include "game/data/stage/WaveDataSOParser.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "support/LogCapture.h"

namespace game {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

class TableParserTest : public ::testing::Test {
 protected:
  void SetUp() override { AnalyticsServices::Recorder().Clear(); }
  void TearDown() override { AnalyticsServices::Recorder().Clear(); }

  std::vector<std::string> Errors() const { return logs.errors(); }
  const std::vector<RecordedAnalyticsEvent>& Events() const { return AnalyticsServices::Recorder().analyticsEvents; }
  size_t AttributionEvents() const { return AnalyticsServices::Recorder().attributionEvents.size(); }

  support::LogCapture logs;
};

TEST_F(TableParserTest, WaveListsAreRepairedToTheNumberOfEnemyIds) {
  struct Case {
    const char* name;
    std::vector<int32_t> ids, counts;
    std::vector<float> intervals;
    std::vector<int32_t> wantCounts;
    std::vector<float> wantIntervals;
    const char* details;  // nullptr: nothing repaired
  } cases[] = {
      {"short counts, long intervals", {1, 2, 3}, {5}, {0.5f, 0.5f, 0.5f, 0.5f}, {5, 1, 1}, {0.5f, 0.5f, 0.5f},
       "enemyCounts: 1 (expected: 3), spawnIntervals: 4 (expected: 3)"},
      {"no ids: nothing examined", {}, {1, 2, 3, 4, 5}, {}, {1, 2, 3, 4, 5}, {}, nullptr},
      {"matching lists", {7}, {2}, {1.5f}, {2}, {1.5f}, nullptr},
      {"missing intervals only", {1, 2}, {3, 4}, {}, {3, 4}, {1.0f, 1.0f}, "spawnIntervals: 0 (expected: 2)"},
      {"long counts only", {1}, {4, 4}, {2.0f}, {4}, {2.0f}, "enemyCounts: 2 (expected: 1), "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    AnalyticsServices::Recorder().Clear();
    WaveDataJson row;
    row.waveID = 301;
    row.enemyIDs = c.ids;
    row.enemyCounts = c.counts;
    row.spawnIntervals = c.intervals;
    row.spawnDelays = 2.5f;
    auto wave = WaveDataSOParser::FromJson(row);
    EXPECT_EQ(wave->enemyCounts, c.wantCounts);
    EXPECT_EQ(wave->spawnIntervals, c.wantIntervals);
    EXPECT_EQ(wave->spawnDelays, 2.5f);
    if (c.details == nullptr) {
      EXPECT_TRUE(Errors().empty());
      EXPECT_TRUE(Events().empty());
      continue;
    }
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], std::string("[WaveDataSOParser] 웨이브 데이터 리스트 크기 불일치 감지 및 수정 완료 - WaveID: 301, ") +
                               c.details);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].name, "wave_data_mismatch");
    EXPECT_EQ(Events()[0].parameters,
              (Params{{"wave_id", "301"},
                      {"enemy_ids_count", std::to_string(c.ids.size())},
                      {"enemy_counts_count", std::to_string(c.counts.size())},
                      {"spawn_intervals_count", std::to_string(c.intervals.size())},
                      {"details", c.details}}));
    EXPECT_EQ(AttributionEvents(), 0u);  // the analytics service alone
  }
}

TEST_F(TableParserTest, WaveTextWithoutListsGivesEmptyLists) {
  auto rows = engine::json::ReadDatas<WaveDataJson>(R"({"datas":[{"waveID":4,"spawnDelays":1.5}]})");
  ASSERT_EQ(rows.size(), 1u);
  auto waves = WaveDataSOParser::FromJsonList(rows);
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0]->waveID, 4);
  EXPECT_TRUE(waves[0]->enemyIDs.empty());
  EXPECT_TRUE(waves[0]->enemyCounts.empty());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TableParserTest, ArkStageRepairsNormalAndEliteListsSeparately) {
  ArkStageDataJson row;
  row.stageID = 9001;
  row.enemyIDs = {1, 2};
  row.enemyCounts = {3};
  row.spawnIntervals = {1.0f, 2.0f};
  row.eliteEnemyIDs = {50};
  row.eliteEnemyCounts = {1};
  row.eliteSpawnIntervals = {};
  row.rewardType1 = 987654;  // unchecked
  auto stage = ArkStageDataSOParser::FromJson(row);
  EXPECT_EQ(stage->enemyCounts, (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(stage->eliteSpawnIntervals, (std::vector<float>{1.0f}));
  EXPECT_EQ(static_cast<int32_t>(stage->rewardType1), 987654);
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{
                "[ArkStageDataSOParser] Ark 스테이지 데이터 리스트 크기 불일치 감지 및 수정 완료 - StageID: 9001, "
                "normalEnemyCounts: 1 (expected: 2), ",
                "[ArkStageDataSOParser] Ark 스테이지 데이터 리스트 크기 불일치 감지 및 수정 완료 - StageID: 9001, "
                "eliteSpawnIntervals: 0 (expected: 1)"}));
  ASSERT_EQ(Events().size(), 2u);
  EXPECT_EQ(Events()[0].name, "ark_stage_data_mismatch");
  EXPECT_EQ(Events()[0].parameters[1], (std::pair<std::string, std::string>{"list_type", "normal"}));
  EXPECT_EQ(Events()[1].parameters[1], (std::pair<std::string, std::string>{"list_type", "elite"}));
}

TEST_F(TableParserTest, StageRecommendationsKeepOnlyUnitTypeNames) {
  auto rows = engine::json::ReadDatas<StageDataJsonData>(
      R"({"datas":[{"stageID":2001,"recommands":["marine","Unknown",null,"ARCHON","9999","3","12x"],)"
      R"("randomRecommands":[],"clearChipReward":-1}]})");
  ASSERT_EQ(rows.size(), 1u);
  auto stage = StageDataSOParser::FromJson(rows[0]);
  // "9999" and "3" name members by value (None, DrFrost); names of no member are left out.
  EXPECT_EQ(stage->recommands,
            (std::vector<EUnitType>{EUnitType::Marine, EUnitType::Archon, EUnitType::None, EUnitType::DrFrost}));
  EXPECT_TRUE(stage->randomRecommands.empty());
  EXPECT_TRUE(stage->stageName.empty());
  EXPECT_TRUE(stage->description.empty());
  EXPECT_EQ(stage->clearChipReward, ECurrencyType::None);
}

TEST_F(TableParserTest, SkinDropSlotsWithoutWeightOrWithUnknownSkinGiveNothing) {
  SkinDropDataJsonData row;
  row.index = 1;
  row.skinboxType = 123456789;  // no currency
  row.weight1 = 10;
  row.randomskin1 = static_cast<int32_t>(ECurrencyType::Gem);
  row.weight2 = 0;
  row.randomskin2 = static_cast<int32_t>(ECurrencyType::Gem);
  row.weight3 = -5;
  row.randomskin3 = static_cast<int32_t>(ECurrencyType::Gold);
  row.weight4 = 3;
  row.randomskin4 = 55555555;  // weighted, but no currency
  auto drop = SkinDropDataSOParser::FromJson(row);
  EXPECT_EQ(drop->skinboxType, ECurrencyType::None);
  struct Slot {
    ECurrencyType skin;
    int32_t weight;
  } want[] = {{ECurrencyType::Gem, 10}, {ECurrencyType::None, 0}, {ECurrencyType::None, 0}, {ECurrencyType::None, 3}};
  for (int32_t slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(drop->RandomSkin(slot), want[slot - 1].skin);
    EXPECT_EQ(drop->Weight(slot), want[slot - 1].weight);
  }
  auto list = SkinDropDataSOParser::FromJsonList({row, SkinDropDataJsonData{}});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->index, 1);  // row order kept
}

TEST_F(TableParserTest, EnumFallbacksFollowTheFieldRules) {
  const TableParsing::FieldContext cost{"EventShopDataSOParser", "costType", "itemID", 7};
  struct Case {
    int64_t raw;
    ECurrencyType want;
    bool logged;
  } cases[] = {
      {static_cast<int64_t>(ECurrencyType::Gem), ECurrencyType::Gem, false},
      {-1, ECurrencyType::None, false},  // "none" is always accepted
      {99999999, ECurrencyType::None, true},
      {int64_t{1} << 40, ECurrencyType::None, true},  // outside the underlying type
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    logs.Clear();
    EXPECT_EQ(TableParsing::NoneOrValidLogged(c.raw, ECurrencyType::None, cost), c.want);
    if (c.logged) {
      EXPECT_EQ(Errors(), (std::vector<std::string>{"[EventShopDataSOParser] 유효하지 않은 costType: " +
                                                    std::to_string(c.raw) + " (itemID=7)"}));
    } else {
      EXPECT_TRUE(Errors().empty());
    }
  }
  // Without the "none" allowance, -1 is a value like any other; chip rarity falls back to 0.
  EXPECT_EQ(TableParsing::ValidOr(-1, EChipRarityType::Common), EChipRarityType::Common);
  EXPECT_EQ(TableParsing::ValidOr(3, EChipRarityType::Common), EChipRarityType::Epic);
  // Name lists: exact match when asked; a name of no member becomes -1 where positions count.
  EXPECT_EQ(TableParsing::NamesDroppingUnknown<ECurrencyType>({"gem", "Gem"}, false),
            (std::vector<ECurrencyType>{ECurrencyType::Gem}));
  EXPECT_EQ(TableParsing::NamesOrMinusOne<EUnitType>({"thor", "", "Nobody", "Turret"}, true),
            (std::vector<EUnitType>{EUnitType::Thor, static_cast<EUnitType>(-1), static_cast<EUnitType>(-1),
                                    EUnitType::Turret}));
}

TEST_F(TableParserTest, StageRewardWholeTextLogsEachFailureAndGivesNoRows) {
  struct Case {
    const char* text;
    const char* log;
  } cases[] = {
      {"", "[StageRewardDataSOParser] JSON 문자열이 비어있습니다."},
      {"{}", "[StageRewardDataSOParser] JSON 파싱 실패 또는 데이터 없음"},
      {R"({"datas":[]})", "[StageRewardDataSOParser] JSON 파싱 실패 또는 데이터 없음"},
      {R"({"datas":[{"stageID":"x"}]})", "[StageRewardDataSOParser] JSON 파싱 오류: "},
      {"{\"datas\":[", "[StageRewardDataSOParser] JSON 파싱 오류: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    logs.Clear();
    EXPECT_TRUE(StageRewardDataSOParser::ParseJsonToSOList(c.text).empty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Errors()[0].starts_with(c.log)) << Errors()[0];
    // A failure's message is followed by a line break and the stack of its throw, a frame a line.
    if (std::string_view(c.log).ends_with("오류: ")) {
      const std::string logged = Errors()[0];
      const size_t trace = logged.find('\n');
      ASSERT_NE(trace, std::string::npos) << logged;
      EXPECT_GE(std::count(logged.begin() + static_cast<std::ptrdiff_t>(trace) + 1, logged.end(), '\n'), 2) << logged;
    }
  }
  logs.Clear();
  auto rows = StageRewardDataSOParser::ParseJsonToSOList(
      R"({"datas":[{"stageID":2001,"firstClearTreasureType1":1,"firstClearTreasureCount1":30},{"stageID":2002}]})");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->firstClearTreasureType1, ECurrencyType::Gem);
  EXPECT_EQ(rows[0]->firstClearTreasureCount1, 30);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(StageRewardDataSOParser::FromJson(nullptr), nullptr);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[StageRewardDataSOParser] JSON 데이터가 null입니다."}));
}

TEST_F(TableParserTest, BalanceConstantsFirstRowOfAnIdOrNameWins) {
  BalanceValueManager values;
  EXPECT_EQ(values.GetValue(13), 0.0f);  // not loaded yet
  EXPECT_FALSE(values.HasData(13));
  values.ApplyBalanceText(
      R"({"datas":[{"id":13,"name":"LIMIT","value":3.9,"stringValue":"a"},{"id":13,"name":"OTHER","value":8},)"
      R"(null,{"id":14,"name":"LIMIT","value":7},{"id":20,"name":"","value":50,"stringValue":null}]})");
  EXPECT_FLOAT_EQ(values.GetValue(13), 3.9f);
  EXPECT_EQ(static_cast<int32_t>(values.GetValue(13)), 3);  // readers truncate toward zero
  EXPECT_EQ(values.GetStringValue(13), "a");
  EXPECT_FLOAT_EQ(values.GetValueByName("OTHER"), 8.0f);  // the second id-13 row still holds its name
  EXPECT_FLOAT_EQ(values.GetValueByName("LIMIT"), 3.9f);
  EXPECT_FLOAT_EQ(values.GetValue(20), 50.0f);
  EXPECT_EQ(values.GetStringValue(20), "");
  EXPECT_FALSE(values.HasDataByName(""));
  EXPECT_EQ(values.GetDataByName(""), nullptr);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TableParserTest, BalanceConstantsTextWithoutRowsKeepsEarlierRows) {
  BalanceValueManager values;
  values.ApplyBalanceText(R"({"datas":[{"id":9,"value":5}]})");
  values.ApplyBalanceText(R"({"rows":[]})");
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[BalanceValueManager] JSON 파싱 실패: 데이터가 비어있습니다."}));
  EXPECT_TRUE(values.IsDataLoaded());
  EXPECT_FLOAT_EQ(values.GetValue(9), 5.0f);
  logs.Clear();
  values.ApplyBalanceText("{\"datas\":[{\"id\":");
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(Errors()[0].starts_with("[BalanceValueManager] JSON 파싱 오류: "));
  EXPECT_FLOAT_EQ(values.GetValue(9), 5.0f);

  BalanceValueManager fresh;
  fresh.ApplyBalanceText("{}");  // loaded, with every lookup absent
  EXPECT_TRUE(fresh.IsDataLoaded());
  EXPECT_FALSE(fresh.HasData(9));
}

TEST_F(TableParserTest, ScheduleRowsOfNoEventKindAreLeftOut) {
  auto wrapper = engine::json::FromJsonText<EventScheduleListWrapper>(
      R"({"datas":[{"index":1,"eventType":3,"startTimestamp":1767225600,"endTimestamp":1767312000},)"
      R"({"index":2,"eventType":42},null,{"index":4,"eventType":11,"seasonNumber":2}]})");
  ASSERT_TRUE(wrapper);
  auto schedule = EventScheduleSOParser::FromJsonList(&*wrapper);
  ASSERT_EQ(schedule.size(), 2u);
  EXPECT_EQ(schedule[0]->eventType, EEventType::Ark);
  EXPECT_EQ(schedule[0]->endTimestamp, 1767312000);
  EXPECT_EQ(schedule[1]->eventType, EEventType::BurgerPyramid);
  EXPECT_EQ(schedule[1]->seasonNumber, 2);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[EventScheduleSOParser] jsonData is null"}));  // the null row only

  logs.Clear();
  auto noList = engine::json::FromJsonText<EventScheduleListWrapper>("{}");
  EXPECT_TRUE(EventScheduleSOParser::FromJsonList(&*noList).empty());
  EXPECT_TRUE(EventScheduleSOParser::FromJsonList(nullptr).empty());
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[EventScheduleSOParser] wrapper or datas is null",
                                                "[EventScheduleSOParser] wrapper or datas is null"}));
}

TEST_F(TableParserTest, EventRowsFallBackPerFieldAndLogTheirKey) {
  auto shop = engine::json::ReadDatas<EventShopDataJsonData>(
      R"({"datas":[{"itemID":5,"eventType":11,"productType":1},)"
      R"({"itemID":6,"eventType":77,"productType":4,"costType":999,"rewardCurrencyType":1,"shopCycleType":9}]})");
  ASSERT_EQ(shop.size(), 2u);
  auto plain = EventShopDataSOParser::FromJson(shop[0]);
  EXPECT_EQ(plain->costType, ECurrencyType::None);  // no key: None, without a log
  EXPECT_EQ(plain->rewardCurrencyType, ECurrencyType::None);
  EXPECT_EQ(plain->productType, EProductType::SelectionBox);
  EXPECT_TRUE(Errors().empty());
  auto bad = EventShopDataSOParser::FromJson(shop[1]);
  EXPECT_EQ(bad->eventType, EEventType::FindGoldenZergling);
  EXPECT_EQ(bad->productType, EProductType::Currency);
  EXPECT_EQ(bad->costType, ECurrencyType::None);
  EXPECT_EQ(bad->rewardCurrencyType, ECurrencyType::Gem);
  EXPECT_EQ(bad->shopCycleType, EShopCycleType::Daily);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[EventShopDataSOParser] 유효하지 않은 eventType: 77 (itemID=6)",
                                                "[EventShopDataSOParser] 유효하지 않은 productType: 4 (itemID=6)",
                                                "[EventShopDataSOParser] 유효하지 않은 costType: 999 (itemID=6)",
                                                "[EventShopDataSOParser] 유효하지 않은 shopCycleType: 9 (itemID=6)"}));

  logs.Clear();
  BurgerPyramidPackageDataJsonData package;
  package.id = 31;
  package.purchaseType = 9;
  EXPECT_EQ(BurgerPyramidPackageDataSOParser::FromJson(package)->purchaseType, EPurchaseType::Free);
  EventPassDataJsonData pass;
  pass.level = 4;
  pass.secondRewardType = 123456789;
  auto level = LuckyMinionPassDataSOParser::FromJson(pass);
  EXPECT_EQ(level->firstRewardType, ECurrencyType::None);
  EXPECT_EQ(level->secondRewardType, ECurrencyType::None);
  BurgerPyramidTableJsonData slot;
  slot.index = 8;
  slot.rewardType = static_cast<int32_t>(ECurrencyType::Gem);
  EXPECT_EQ(BurgerPyramidTableSOParser::FromJson(slot)->rewardType, ECurrencyType::Gem);
  EXPECT_EQ(Errors(),
            (std::vector<std::string>{"[BurgerPyramidPackageDataSOParser] 유효하지 않은 purchaseType: 9 (id=31)",
                                      "[LuckyMinionPassDataSOParser] 유효하지 않은 secondRewardType: 123456789 (level=4)"}));
}

TEST_F(TableParserTest, LuckyRollQuestsServeBothVariants) {
  EventQuestDataJsonData row;
  row.eventquestID = 12;
  row.questName = "spin";
  row.condition = static_cast<int32_t>(EDailyQuestCondition::LuckyRollEventCount);
  row.passExp = 40;
  auto first = LuckyRollQuestDataSOParser::FromJson(row);
  auto second = LuckyRollQuestDataSOParser::FromJson(row, true);
  EXPECT_EQ(dynamic_cast<LuckyRoll2QuestDataSO*>(first.get()), nullptr);
  ASSERT_NE(dynamic_cast<LuckyRoll2QuestDataSO*>(second.get()), nullptr);
  EXPECT_EQ(second->questName, "spin");
  EXPECT_EQ(second->condition, EDailyQuestCondition::LuckyRollEventCount);
  EXPECT_EQ(second->passExp, 40);
  row.condition = 1234;
  EXPECT_EQ(BurgerPyramidQuestDataSOParser::FromJson(row)->condition, EDailyQuestCondition::None);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"[BurgerPyramidQuestDataSOParser] 유효하지 않은 condition: 1234 (eventquestID=12)"}));
}

TEST_F(TableParserTest, InfinityCraftKeepsCurrenciesAndAmountsPaired) {
  struct Case {
    std::vector<std::string> names;
    std::vector<int32_t> amounts;
    std::vector<ECurrencyType> wantTypes;
    std::vector<int32_t> wantAmounts;
    std::vector<std::string> logs;
  } cases[] = {
      {{"Gem", "Nope", "Gold"}, {10, 20, 30}, {ECurrencyType::Gem, ECurrencyType::Gold}, {10, 30},
       {"[InfinityCraftTableDataSOParser] 유효하지 않은 currencyType: Nope (index=3)"}},
      {{"Gem", "Gold", "Stamina"}, {1, 2}, {ECurrencyType::Gem, ECurrencyType::Gold}, {1, 2}, {}},
      {{"gem", "0", "-1", ""}, {1, 2, 3, 4}, {ECurrencyType::Gold, ECurrencyType::None}, {2, 3},  // exact case; codes as text
       {"[InfinityCraftTableDataSOParser] 유효하지 않은 currencyType: gem (index=3)",
        "[InfinityCraftTableDataSOParser] 유효하지 않은 currencyType:  (index=3)"}},
  };
  for (const Case& c : cases) {
    logs.Clear();
    InfinityCraftTableDataJsonData row;
    row.index = 3;
    row.currencyType = c.names;
    row.amount = c.amounts;
    row.LinkPID = "pid";
    auto record = InfinityCraftTableDataSOParser::FromJson(row);
    EXPECT_EQ(record->currencyType, c.wantTypes);
    EXPECT_EQ(record->amount, c.wantAmounts);
    EXPECT_EQ(record->LinkPID, "pid");
    EXPECT_EQ(Errors(), c.logs);
  }
}

TEST_F(TableParserTest, MinionRowsCopyEveryFieldWithTheirTablesCostName) {
  auto skills = engine::json::ReadDatas<MinionSkillDataJsonData>(
      R"({"datas":[{"id":7,"skillType":2302,"skillRarity":9,"arg3":1.5,"skllDesc":null}]})");
  ASSERT_EQ(skills.size(), 1u);
  auto skill = MinionSkillDataSOParser::FromJson(skills[0]);
  EXPECT_EQ(skill->skillType, EMinionSkillType::Gluttony);
  EXPECT_EQ(static_cast<int32_t>(skill->skillRarity), 9);  // unchecked
  EXPECT_EQ(skill->arg3, 1.5f);
  EXPECT_TRUE(skill->iconPath.empty());
  EXPECT_TRUE(skill->skllDesc.empty());
  auto epic = engine::json::ReadDatas<EpicMinionGradeDataJsonData>(R"({"datas":[{"id":1,"rank":2,"EpicFragmentCost":40}]})");
  auto rare = engine::json::ReadDatas<RareMinionGradeDataJsonData>(R"({"datas":[{"id":1,"rareFragmentCost":25}]})");
  ASSERT_EQ(epic.size(), 1u);
  ASSERT_EQ(rare.size(), 1u);
  EXPECT_EQ(EpicMinionGradeDataSOParser::FromJsonList(epic)[0]->FragmentCost, 40);
  EXPECT_EQ(RareMinionGradeDataSOParser::FromJson(rare[0])->FragmentCost, 25);
}

TEST_F(TableParserTest, CurrencyRowsFallBackWithoutLogs) {
  auto rows = engine::json::ReadDatas<CurrencyDataJsonData>(
      R"({"datas":[{"currencyType":1,"rarity":9,"currencyName":null,"acquisitionRouteTypes":["shop","Nowhere","GACHA","2"]},)"
      R"({"currencyType":987654,"rarity":3,"acquisitionPaths":["stage clear"]}]})");
  ASSERT_EQ(rows.size(), 2u);
  auto currencies = CurrencyDataSOParser::FromJsonList(rows);
  EXPECT_EQ(currencies[0]->currencyType, ECurrencyType::Gem);
  EXPECT_EQ(currencies[0]->rarity, EChipRarityType::Common);
  EXPECT_EQ(currencies[0]->currencyName, "");
  EXPECT_TRUE(currencies[0]->acquisitionPaths.empty());
  EXPECT_EQ(currencies[0]->acquisitionRouteTypes,
            (std::vector<EAcquisitionRouteType>{EAcquisitionRouteType::Shop, EAcquisitionRouteType::Default,
                                                EAcquisitionRouteType::Gacha, EAcquisitionRouteType::Default}))
      << "a route text is a member name; a decimal text names none";
  EXPECT_EQ(currencies[0]->iconScale, 0.0f);  // not in the text form
  EXPECT_EQ(currencies[1]->currencyType, ECurrencyType::None);
  EXPECT_EQ(currencies[1]->rarity, EChipRarityType::Epic);
  EXPECT_EQ(currencies[1]->acquisitionPaths, (std::vector<std::string>{"stage clear"}));
  EXPECT_TRUE(currencies[1]->acquisitionRouteTypes.empty());

  auto settings = engine::json::ReadDatas<CurrencySettingsDataSO>(
      R"({"datas":[{"settingID":"GOLD_START","settingName":null,"defaultValue":1000}]})");
  ASSERT_EQ(settings.size(), 1u);
  auto setting = CurrencySettingsDataSOParser::FromJsonList(settings)[0];
  EXPECT_EQ(setting->settingName, "");
  EXPECT_EQ(setting->defaultValue, 1000);
  auto stamina = engine::json::ReadDatas<StaminaSettingDataJsonData>(R"({"datas":[{"settingID":77,"value":30}]})");
  EXPECT_EQ(static_cast<int32_t>(StaminaSettingDataSOParser::FromJson(stamina[0])->settingID), 77);  // unchecked
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TableParserTest, RelicRowsReadTheirKeysAsWritten) {
  RelicBoxDataJsonData box;
  box.id = 2;
  box.boxCurrency = 99999999;
  box.currencyType = static_cast<int32_t>(ECurrencyType::Gem);
  box.weight = -3;
  auto record = RelicBoxDataSOParser::FromJsonList({box})[0];
  EXPECT_EQ(record->boxCurrency, ECurrencyType::None);
  EXPECT_EQ(record->currencyType, ECurrencyType::Gem);
  EXPECT_EQ(record->weight, 0);

  auto drops = engine::json::ReadDatas<RelicDropTableJsonData>(R"({"datas":[{"index":1,"relicGrade":2,"weight":5}]})");
  auto weights = engine::json::ReadDatas<RelicWeightDataJsonData>(
      R"({"datas":[{"index":4,"relicGrade":-1,"ECurrencyType":1,"amount":3,"weight":9}]})");
  auto rotations = engine::json::ReadDatas<RelicRotateTableJsonData>(
      R"({"datas":[{"index":1,"ECurrencyType":1,"weightTableIndex":4,"addWeight":10,"endTimestamp":4102444800}]})");
  ASSERT_EQ(drops.size(), 1u);
  ASSERT_EQ(weights.size(), 1u);
  ASSERT_EQ(rotations.size(), 1u);
  EXPECT_EQ(RelicDropTableDataParser::FromJson(drops[0])->ERelicGrade, ERelicGrade::Mythic);
  auto weight = RelicWeightDataParser::FromJson(weights[0]);
  EXPECT_EQ(weight->relicGrade, ERelicGrade::Rare);
  EXPECT_EQ(weight->ECurrencyType, ECurrencyType::Gem);
  auto rotation = RelicRotateTableDataParser::FromJson(rotations[0]);
  EXPECT_EQ(rotation->seasonNumber, 0);
  EXPECT_EQ(rotation->endTimestamp, 4102444800);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TableParserTest, MinionPassVersionsReadWholeTexts) {
  EXPECT_TRUE(MinionPassVersionDataSOParser::ParseAll("").empty());
  EXPECT_TRUE(MinionPassVersionDataSOParser::ParseAll(R"({"rows":[]})").empty());
  EXPECT_THROW(MinionPassVersionDataSOParser::ParseAll("{\"datas\":["), std::runtime_error);
  auto rows = MinionPassVersionDataSOParser::ParseAll(
      R"({"datas":[{"index":1,"version":3,"level":2,"firstRewardType":1,"firstRewardValue":50,"thirdRewardType":0,)"
      R"("battlePassLevelXP":100}]})");
  ASSERT_EQ(rows.size(), 1u);
  auto level = MinionPassVersionDataSOParser::ConvertToMinionPassDataSO(rows[0].get());
  EXPECT_EQ(level->level, 2);
  EXPECT_EQ(level->firstRewardType, ECurrencyType::Gem);
  EXPECT_EQ(level->firstRewardValue, 50);
  EXPECT_EQ(level->battlePassLevelXP, 100);
  EXPECT_EQ(MinionPassVersionDataSOParser::ConvertToMinionPassDataSO(nullptr), nullptr);

  EXPECT_TRUE(MinionPassVersionScheduleSOParser::ParseList("").empty());
  EXPECT_TRUE(MinionPassVersionScheduleSOParser::ParseList("not json").empty());
  auto schedule = MinionPassVersionScheduleSOParser::ParseList(
      R"({"datas":[{"index":1,"passVersion":2,"startTimestamp":1767225600}]})");
  ASSERT_EQ(schedule.size(), 1u);
  EXPECT_EQ(schedule[0].startTimestamp, 1767225600);
}

}  // namespace
}  // namespace game
