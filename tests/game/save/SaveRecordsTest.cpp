// Record texts of new records against their constructor defaults, and the two stored forms the
// store settles itself (the play-time list, the curtain call's pending reward).

#include <gtest/gtest.h>

#include "game/save/SaveDataManager.h"

namespace {

using engine::json::Json;
using engine::json::ToJsonText;
using namespace game;

TEST(SaveRecordsTest, NewRecordsWriteTheirDefaults) {
  struct Case {
    std::string name;
    std::string text;
    std::string expected;  // a part of the compact text
  };
  const Case cases[] = {
      {"player", ToJsonText(PlayerSaveDataType{}),
       R"({"level":1,"exp":0,"cumulativeLoginDays":0,"lastLoginDate":0,"lastSaveTime":0,"totalGamePlayCount":0})"},
      {"currency", ToJsonText(CurrencySaveDataType{}), R"({"gold":0,"gem":0,"stamina":0,"maxStamina":30,)"},
      {"currency tail", ToJsonText(CurrencySaveDataType{}), R"("skinPassCurrency":0,"additionalCurrencies":[]})"},
      {"progress", ToJsonText(ProgressSaveDataType{}), R"("lastSelectedNormalStageID":2001,"lastSelectedEliteStageID":3001)"},
      {"units", ToJsonText(UnitsSaveDataType{}), R"("airManLevel":1})"},
      {"system", ToJsonText(SystemSaveDataType{}), R"({"statistics":{},"isPushNotificationEnabled":true})"},
      {"equipment item", ToJsonText(EquipmentItemSaveData{}), R"("quantity":1)"},
      {"chip item", ToJsonText(ChipItemSaveData{}), R"("quantity":1)"},
      {"bundle", ToJsonText(SupplyStaminaBundleSaveData{}), R"("staminaAmount":15)"},
      {"skill", ToJsonText(EquippedSkillSaveData{}), R"("skillLevel":1)"},
      {"special price", ToJsonText(SpecialPriceShopSaveDataType{}), R"("shownUnlockPopupSeason":-1)"},
      {"horde", ToJsonText(HordeDungeonSaveDataType{}), R"("themeRotationBaseDate":5250626978427387904)"},
      {"horde absent reset", ToJsonText(HordeDungeonSaveDataType{}), R"("weeklyRewardReset":{)"},
      {"burger", ToJsonText(BurgerPyramidSaveData{}), R"("bpFloorSpinCounts":[0,0,0,0,0])"},
      {"wasteland", ToJsonText(WastelandRevivalSaveData{}), R"("milestoneClaimed":[false,false,false])"},
      {"infinity", ToJsonText(InfinityCraftSaveData{}), R"("icSequenceStartDataIdx":-1)"},
      {"lucky minion", ToJsonText(LuckyMinionSaveData{}), R"("lmGuaranteedMinionPieceType":-1)"},
      {"preset", ToJsonText(PresetSlot{}), R"("presetDataMap":{"keys":[],"values":[],"nulls":[]})"},
      {"play time", ToJsonText(StagePlayTimeRecordListSaveData{}), R"({"records":[]})"},
      {"curtain call none", ToJsonText(CurtainCallSaveData{}), R"("ccPendingReward":{})"},
  };
  for (const Case& c : cases) EXPECT_NE(c.text.find(c.expected), std::string::npos) << c.name << ": " << c.text;
}

TEST(SaveRecordsTest, RecordsReadBackWhatTheyWrite) {
  ProgressSaveDataType progress;
  progress.clearedStages = {"2001", "2002"};
  progress.stageClearRecords.push_back(StageClearRecord{});
  progress.stageClearRecords.back().stageID = 2002;
  const std::string text = ToJsonText(progress);
  auto back = engine::json::FromJsonText<ProgressSaveDataType>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(ToJsonText(*back), text);
}

TEST(SaveRecordsTest, PlayTimeListIsStoredAsRecordsAndASingleEntryReadsAsOne) {
  StagePlayTimeRecordListSaveData list;
  list.records = {{2001, 12.5f}, {2002, 3.0f}};
  const std::string text = ToJsonText(list);
  EXPECT_EQ(text, R"({"records":[{"stageID":2001,"playTime":12.5},{"stageID":2002,"playTime":3.0}]})");
  auto back = engine::json::FromJsonText<StagePlayTimeRecordListSaveData>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->records.size(), 2u);

  const Json single = Json::parse(R"({"stageID":2005,"playTime":7.25})");
  auto one = SaveDataManager::DeserializeDataByType(ESaveDataType::StagePlayTimeRecord, &single)
                 .As<StagePlayTimeRecordListSaveData>();
  ASSERT_NE(one, nullptr);
  ASSERT_EQ(one->records.size(), 1u);
  EXPECT_EQ(one->records[0].stageID, 2005);
  EXPECT_FLOAT_EQ(one->records[0].playTime, 7.25f);
}

TEST(SaveRecordsTest, PendingCurtainCallRewardIsWrittenAndAnOldEmptyObjectReadsAsNone) {
  CurtainCallSaveData record;
  record.ccPendingReward = std::make_shared<CurtainCallRewardResult>();
  record.ccPendingReward->pointReward = 40;
  record.ccPendingReward->isRoulette = true;
  record.ccPendingReward->currencyRewards.push_back({1, 500});
  auto back = engine::json::FromJsonText<CurtainCallSaveData>(ToJsonText(record));
  ASSERT_TRUE(back && back->ccPendingReward);
  EXPECT_EQ(back->ccPendingReward->pointReward, 40);
  EXPECT_TRUE(back->ccPendingReward->isRoulette);
  ASSERT_EQ(back->ccPendingReward->currencyRewards.size(), 1u);
  EXPECT_EQ(back->ccPendingReward->currencyRewards[0].amount, 500);

  auto old = engine::json::FromJsonText<CurtainCallSaveData>(R"({"seasonNumber":2,"ccPendingReward":{}})");
  ASSERT_TRUE(old);
  EXPECT_EQ(old->ccPendingReward, nullptr);
}

}  // namespace
