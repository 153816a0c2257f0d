// Record texts of new records against their constructor defaults, and the two stored forms the
// store settles itself (the play-time list, the curtain call's pending reward).

#include <gtest/gtest.h>

#include "game/save/SaveDataManager.h"

namespace {

using engine::json::Json;
using engine::json::ToJsonText;
using namespace game;

// Rows compare a fragment rather than the whole record, so a row pins the defaults it names and
// leaves the rest of that record free to grow. A default changed in a constructor shows up here as
// a changed text. What a new account would store depends on it.
TEST(SaveRecordsTest, NewRecordsWriteTheirDefaults) {
  struct Case {
    std::string name;
    std::string text;
    // Searched for as plain text, so key order, missing spaces and brackets all count. A fragment
    // that starts with `{"` fixes the first keys of a record, one that ends in `}` fixes the last.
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
      {"tutorial", ToJsonText(TutorialSaveDataType{}),
       R"({"currentStep":0,"isCompleted":false,"completedSteps":[],"currentStageForTutorial":2001,"currentBlock":0,)"
       R"("completedBlocks":[],"epicRefinementTutorialShown":false,"block2TempData":{"hasTreasureBoxReward":false,)"
       R"("hasEquippedChip":false,"hasEquippedEquipment":false,"hasHeroUpgrade":false},)"
       R"("block3TempData":{"hasTurretUpgrade":false}})"},
      {"tutorial step as a step", ToJsonText([] {
         // Built in a lambda because the setter has to run before the record is turned into text.
         // The enum is stored as its number: Block2_Start comes out as `"currentStep":200`, and
         // the step's name does not appear.
         TutorialSaveDataType record;
         record.SetCurrentStepEnum(ETutorialStep::Block2_Start);
         return record;
       }()),
       R"({"currentStep":200,"isCompleted":false,)"},
  };
  // EXPECT and not ASSERT, so one wrong default does not hide the rows after it. The message
  // prints the row's name and the full text, which shows what was written instead.
  for (const Case& c : cases) EXPECT_NE(c.text.find(c.expected), std::string::npos) << c.name << ": " << c.text;
}

// A record goes to text, back to an object and to text again. Comparing the two texts covers every
// key the record writes, nested clear records included, without listing fields here.
TEST(SaveRecordsTest, RecordsReadBackWhatTheyWrite) {
  ProgressSaveDataType progress;
  progress.clearedStages = {"2001", "2002"};
  progress.stageClearRecords.push_back(StageClearRecord{});
  // A value other than the default, so that a nested record which came back freshly constructed
  // would give a different text.
  progress.stageClearRecords.back().stageID = 2002;
  const std::string text = ToJsonText(progress);
  auto back = engine::json::FromJsonText<ProgressSaveDataType>(text);
  // Has to stop the test on failure, because the next line dereferences the result.
  ASSERT_TRUE(back);
  EXPECT_EQ(ToJsonText(*back), text);
}

// The gacha and package records as stored by earlier builds: read through the store they give the
// owners' typed entries, and written again they are the same text, so existing saves load as
// they were. A damaged entry is left out and the rest of its record still loads.
TEST(SaveRecordsTest, FeatureEntriesReadTypedAndWriteTheStoredTextAgain) {
  // One string serves as input and as expected output. It must therefore be written just as Dump
  // writes it: compact, with the keys in the record's own order. A row that is merely equivalent
  // JSON would fail.
  struct Case {
    ESaveDataType type;
    const char* stored;
  };
  const Case cases[] = {
      {ESaveDataType::Gacha,
       R"({"gachaProgressCounts":[{"gachaType":0,"progressCount":7},{"gachaType":1,"progressCount":0}],)"
       R"("dailyAdGachaCounts":[{"gachaType":0,"usedCount":2}],"lastAdGachaResetDate":5250626978427387904})"},
      {ESaveDataType::NewbiePackage,
       R"({"purchaseDataList":[{"productId":"tq_newbie_1","purchaseUnixTime":5250626978427387904,"claimedDays":[1,2]}]})"},
      {ESaveDataType::ClearPackage,
       R"({"purchaseDataList":[{"productId":"tq_clearpackage_2","purchaseUnixTime":42}],)"
       R"("shownUnlockPopupProductIds":["tq_clearpackage_2"],"shownHighTierForcedPopupProductIds":[]})"},
      {ESaveDataType::EquipmentPackage,
       R"({"startTimeBinary":1,"endTimeBinary":2,"lastPopupStartBinary":1,"currentProductId":"eq_2","hasActivated":true,)"
       R"("purchaseDataList":[{"productId":"eq_1","purchaseCount":3}]})"},
      {ESaveDataType::LimitedPackage,
       R"({"unlockDataList":[{"productId":"lp_1","unlockUnixTime":10,"popupShownUnixTime":11}],)"
       R"("purchaseDataList":[{"productId":"lp_1","purchaseUnixTime":12}],"shownUnlockPopupProductIds":["lp_1"],)"
       R"("totalStageFailCount":4,"expiredFailDataList":[{"productId":"lp_0","failCount":2}],"deferredLimitedPackagePopup":true})"},
  };
  for (const Case& c : cases) {
    // Adds the record's save key to a failure message, since the checks in the loop are the same
    // for all rows.
    SCOPED_TRACE(SaveDataManager::GetSaveKey(c.type));
    const Json stored = Json::parse(c.stored);
    SaveRecord record = SaveDataManager::DeserializeDataByType(c.type, &stored);
    ASSERT_TRUE(static_cast<bool>(record));
    // Compares text, not parsed JSON, so a key that moved, vanished or was added with a default
    // fails too.
    EXPECT_EQ(engine::json::Dump(record.ToJson()), c.stored);
  }

  // Equal text alone would also come from a record that just kept its JSON. The gacha and limited
  // rows are therefore read through their classes as well. They are picked by position, 0 and 4,
  // so a row inserted before them must move these indices.
  const Json gachaText = Json::parse(cases[0].stored);
  auto gacha = SaveDataManager::DeserializeDataByType(ESaveDataType::Gacha, &gachaText).As<GachaSaveDataType>();
  ASSERT_NE(gacha, nullptr);
  // Stops the test before the elements are indexed if entries were lost.
  ASSERT_EQ(gacha->gachaProgressCounts.size(), 2u);
  EXPECT_EQ(gacha->gachaProgressCounts[0].progressCount, 7);
  EXPECT_EQ(gacha->dailyAdGachaCounts[0].usedCount, 2);
  const Json limitedText = Json::parse(cases[4].stored);
  auto limited =
      SaveDataManager::DeserializeDataByType(ESaveDataType::LimitedPackage, &limitedText).As<LimitedPackageSaveData>();
  ASSERT_NE(limited, nullptr);
  EXPECT_EQ(limited->unlockDataList[0].popupShownUnixTime, 11);
  EXPECT_EQ(limited->expiredFailDataList[0].failCount, 2);

  // Three list elements, two of them damaged in different ways: a string where an object belongs,
  // and an object whose count is a text. Just `eq_2` is left, giving a list of one.
  // `currentProductId` stands after the list and shows that reading went on past the damage.
  const Json damaged = Json::parse(
      R"({"purchaseDataList":["junk",{"productId":"eq_1","purchaseCount":"many"},{"productId":"eq_2","purchaseCount":1}],)"
      R"("currentProductId":"eq_2"})");
  auto kept =
      SaveDataManager::DeserializeDataByType(ESaveDataType::EquipmentPackage, &damaged).As<EquipmentPackageSaveData>();
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->purchaseDataList.size(), 1u);
  EXPECT_EQ(kept->purchaseDataList[0].productId, "eq_2");
  EXPECT_EQ(kept->currentProductId, "eq_2");
}

// The list has one form for writing and two for reading. It is written as an object with a
// `records` array, while a bare entry without that key is accepted and becomes a list of one.
TEST(SaveRecordsTest, PlayTimeListIsStoredAsRecordsAndASingleEntryReadsAsOne) {
  StagePlayTimeRecordListSaveData list;
  // Both times are exact in binary, so the expected text can be spelled out. The whole number 3 is
  // written as `3.0`, with its fraction.
  list.records = {{2001, 12.5f}, {2002, 3.0f}};
  const std::string text = ToJsonText(list);
  EXPECT_EQ(text, R"({"records":[{"stageID":2001,"playTime":12.5},{"stageID":2002,"playTime":3.0}]})");
  auto back = engine::json::FromJsonText<StagePlayTimeRecordListSaveData>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->records.size(), 2u);

  // This goes through DeserializeDataByType and not FromJsonText, as the store is what turns the
  // bare entry into a list.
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
  // The reward hangs on a pointer that is null when nothing is pending, so it has to be created
  // before its fields are set. With the pointer left null the record writes
  // `"ccPendingReward":{}`, as the defaults test shows.
  record.ccPendingReward = std::make_shared<CurtainCallPendingRewardData>();
  record.ccPendingReward->pointReward = 40;
  record.ccPendingReward->isRoulette = true;
  record.ccPendingReward->currencyRewards.push_back({1, 500});
  auto back = engine::json::FromJsonText<CurtainCallSaveData>(ToJsonText(record));
  // Both halves are needed: the first says the record was read, the second that its reward came
  // back as an object. The lines below dereference both.
  ASSERT_TRUE(back && back->ccPendingReward);
  EXPECT_EQ(back->ccPendingReward->pointReward, 40);
  EXPECT_TRUE(back->ccPendingReward->isRoulette);
  ASSERT_EQ(back->ccPendingReward->currencyRewards.size(), 1u);
  EXPECT_EQ(back->ccPendingReward->currencyRewards[0].amount, 500);

  // An empty object must come back as null, not as a reward full of defaults. Otherwise every
  // record written without a reward would seem to have one pending after the next load.
  auto old = engine::json::FromJsonText<CurtainCallSaveData>(R"({"seasonNumber":2,"ccPendingReward":{}})");
  ASSERT_TRUE(old);
  EXPECT_EQ(old->ccPendingReward, nullptr);
}

}  // namespace

namespace {

using namespace game;

TEST(SaveRecordOperationsTest, ArkRanksConfigurationsAndCards) {
  ArkSaveDataType ark;
  // The second number of an equipped pair is the unit. In the rank list below it is the first, so
  // unit 5 is equipped and unit 6 is not. An equipped unit never reads below rank 1 in these
  // cases, whatever is stored for it.
  ark.equippedUnits = {{2, 5}};
  ark.unitRanks = {{6, 0, 0}, {5, 0, 0}};
  EXPECT_EQ(ark.GetUnitRank(5), 1);   // stored 0, equipped
  EXPECT_EQ(ark.GetUnitRank(6), 0);   // stored 0, not equipped
  EXPECT_EQ(ark.GetUnitRank(7), 0);   // no entry, not equipped
  ark.equippedUnits.push_back({3, 7});
  EXPECT_EQ(ark.GetUnitRank(7), 1);   // no entry, equipped
  // Asking for a configuration that does not exist creates it and hands back the stored entry
  // itself. The card pushed here is thus still there on the next call, and the second call adds no
  // further entry.
  ark.GetUnitConfiguration(9).equippedCardIds.push_back(4);
  EXPECT_EQ(ark.GetUnitConfiguration(9).equippedCardIds.size(), 1u);
  EXPECT_EQ(ark.unitConfigurations.size(), 1u);
  // A configuration made on request starts at unlocked rank level 1, not 0.
  EXPECT_EQ(ark.unitConfigurations[0].unlockedRankLevel, 1);
  // Adding the same card twice sums into one entry, 2 + 3 = 5. The separate id list must stay in
  // step with the entries and name the card once, not once per call.
  ark.AddCard(11, 2);
  ark.AddCard(11, 3);
  EXPECT_EQ(ark.GetCardOwnedCount(11), 5);
  EXPECT_EQ(ark.ownedCards.size(), 1u);
  EXPECT_EQ(ark.ownedCardIds, (std::vector<int32_t>{11}));
  EXPECT_EQ(ark.GetCardOwnedCount(12), 0);
}

TEST(SaveRecordOperationsTest, GemPackagePurchasesAndWindow) {
  GemPackageSaveData gems;
  // An empty product id is ignored: it makes no entry, and asking for its count below gives 0.
  gems.IncrementPurchase("");
  EXPECT_TRUE(gems.purchaseEntries.empty());
  gems.IncrementPurchase("gem_a");
  gems.IncrementPurchase("gem_a");
  EXPECT_EQ(gems.GetPurchaseCount("gem_a"), 2);
  EXPECT_EQ(gems.GetPurchaseCount("gem_b"), 0);
  EXPECT_EQ(gems.GetPurchaseCount(""), 0);
  const engine::DateTime start(2026, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
  // MarkPopupShown remembers the start of the current window, so the window must be set first. The
  // later window starts seven days on, which clears the mark to 0 and lets its popup count as not
  // yet shown.
  gems.SetWindow(start, start.AddDays(3));
  gems.MarkPopupShown();
  EXPECT_EQ(gems.popupShownWindowStart, start.ToBinary());
  gems.SetWindow(start.AddDays(7), start.AddDays(10));
  EXPECT_EQ(gems.popupShownWindowStart, 0);
}

TEST(SaveRecordOperationsTest, NewbiePackagePurchasesOnePerProduct) {
  NewbiePackageSaveData newbie;
  EXPECT_FALSE(newbie.IsPurchased("tq_newbie_1"));
  // A product without a purchase gives null, so callers have to check before they read the entry.
  EXPECT_EQ(newbie.GetPurchaseData("tq_newbie_1"), nullptr);
  NewbiePackagePurchaseData first("tq_newbie_1", 10);
  // Claimed before the entry is added, so that the replacement further down has a claimed day to
  // lose.
  first.ClaimDay(1);
  newbie.AddOrUpdatePurchaseData(first);
  newbie.AddOrUpdatePurchaseData(NewbiePackagePurchaseData("tq_newbie_2", 20));
  // A second entry of a product replaces the first and goes to the end.
  newbie.AddOrUpdatePurchaseData(NewbiePackagePurchaseData("tq_newbie_1", 30));
  // After the three calls the list is tq_newbie_2, tq_newbie_1. The replacement is a whole new
  // entry: its time is 30 and the claimed day of the first one is gone, not merged in.
  ASSERT_EQ(newbie.purchaseDataList.size(), 2u);
  EXPECT_EQ(newbie.purchaseDataList[0].productId, "tq_newbie_2");
  ASSERT_NE(newbie.GetPurchaseData("tq_newbie_1"), nullptr);
  EXPECT_EQ(newbie.GetPurchaseData("tq_newbie_1")->purchaseUnixTime, 30);
  EXPECT_TRUE(newbie.GetPurchaseData("tq_newbie_1")->claimedDays.empty());
  EXPECT_FALSE(newbie.IsPurchased("TQ_NEWBIE_1")) << "product ids match exactly";
}

TEST(SaveRecordOperationsTest, ClearPackagePurchasesAndPopupMarksOncePerProduct) {
  // A record read from an older save without the two mark lists.
  std::optional<ClearPackageSaveData> clear =
      engine::json::FromJsonText<ClearPackageSaveData>(R"({"purchaseDataList":[]})");
  ASSERT_TRUE(clear.has_value());
  // Lists absent from the text read as empty, so the question is answered with no and the marks
  // below can be added.
  EXPECT_FALSE(clear->HasShownUnlockPopup("tq_clearpackage_1"));
  clear->MarkUnlockPopupShown("tq_clearpackage_1");
  clear->MarkUnlockPopupShown("tq_clearpackage_1");
  EXPECT_EQ(clear->shownUnlockPopupProductIds.size(), 1u);
  clear->MarkHighTierForcedPopupShown("tq_clearpackage_9");
  clear->MarkHighTierForcedPopupShown("tq_clearpackage_9");
  EXPECT_TRUE(clear->HasShownHighTierForcedPopup("tq_clearpackage_9"));
  EXPECT_EQ(clear->shownHighTierForcedPopupProductIds.size(), 1u);
  // The first purchase of a product keeps its time.
  clear->AddPurchaseData(ClearPackagePurchaseData("tq_clearpackage_1", 10));
  // Here the second purchase is dropped and the time stays 10. The newbie package does the
  // opposite and takes the newer entry, so the two methods cannot stand in for each other.
  clear->AddPurchaseData(ClearPackagePurchaseData("tq_clearpackage_1", 20));
  ASSERT_EQ(clear->purchaseDataList.size(), 1u);
  EXPECT_EQ(clear->GetPurchaseData("tq_clearpackage_1")->purchaseUnixTime, 10);
  EXPECT_FALSE(clear->IsPurchased("tq_clearpackage_2"));
}

TEST(SaveRecordOperationsTest, ShopPurchasesCountPerStamp) {
  std::vector<ShopPurchaseEntry> daily;
  CountPurchase(daily, 3, 100);
  CountPurchase(daily, 3, 100);
  EXPECT_EQ(PurchaseCount(daily, 3, 100), 2);
  EXPECT_EQ(PurchaseCount(daily, 3, 101), 0);  // yesterday's count reads as 0 today
  // A new stamp reuses the product's entry and starts its count over: 2 at stamp 100 becomes 1 at
  // stamp 101. The list holds one entry per product and does not grow from day to day.
  CountPurchase(daily, 3, 101);
  EXPECT_EQ(daily.size(), 1u);
  EXPECT_EQ(daily[0].count, 1);
  EXPECT_EQ(daily[0].stamp, 101);
  EXPECT_EQ(PurchaseCount(daily, 4, 101), 0);
}

TEST(SaveRecordOperationsTest, TimesOfStageClearsFramesLevelUpsAndHordeThemes) {
  const engine::DateTime now(2026, 3, 4, 5, 6, 7, 0, engine::DateTimeKind::Utc);
  // Replaces the clock for the whole process and returns the previous source, which the last line
  // puts back. The test uses EXPECT throughout, so a failed check does not skip that line. With
  // time standing still, stamps can be compared exactly.
  auto previous = engine::DateTime::SetUtcNowSource([now] { return now.Ticks(); });
  StageClearRecord clear(2005, 80.5f, true, false);  // no server clock: the device's UTC time
  EXPECT_EQ(clear.clearTime, now.ToBinary());
  EXPECT_EQ(clear.stageID, 2005);
  EXPECT_FLOAT_EQ(clear.baseHealthPercentage, 80.5f);
  EXPECT_FLOAT_EQ(StageClearRecord{}.baseHealthPercentage, 0.0f);

  TimedProfileFrameSaveData frame;
  // The boundary belongs to the expired side: a frame is expired at its expiration time itself and
  // still valid one second before.
  frame.expirationTime = now.ToBinary();
  EXPECT_TRUE(frame.IsExpired(now));
  EXPECT_FALSE(frame.IsExpired(now.AddSeconds(-1)));

  LevelUpRecord up;
  up.fromLevel = 3;
  up.toLevel = 4;
  up.rewardGold = 50;
  up.levelUpTime = now;
  // The level-up goes through its stored form and back. The time is compared in ticks, so a
  // conversion that rounded it would fail.
  LevelUpRecordSaveData stored(up);
  LevelUpRecord back = stored.ToLevelUpRecord();
  EXPECT_EQ(back.toLevel, 4);
  EXPECT_EQ(back.rewardGold, 50);
  EXPECT_EQ(back.levelUpTime.Ticks(), now.Ticks());

  // The default constructor leaves the play times at 0, while the one taking a theme and a stage
  // stamps both with the current time. A record about to be filled from a save should not look as
  // if it had just been played.
  HordeThemeProgressSaveData fresh;
  EXPECT_EQ(fresh.themeNumber, 40);
  EXPECT_EQ(fresh.highestStageID, 4001);
  EXPECT_EQ(fresh.firstPlayTime, 0);
  HordeThemeProgressSaveData theme(42, 4201);
  EXPECT_EQ(theme.firstPlayTime, now.ToBinary());
  EXPECT_EQ(theme.lastPlayTime, now.ToBinary());
  engine::DateTime::SetUtcNowSource(previous);
}

}  // namespace
