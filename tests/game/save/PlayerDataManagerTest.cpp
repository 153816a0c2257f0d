// The player profile: level-ups and their rewards, stage records, treasure-box claims, the
// server currency guard, read notices and the wallet view.

#include "game/save/PlayerProfileFixture.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/modes/ark/ArkManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/services/analytics/AnalyticsServices.h"

namespace test_profile {
namespace {

using game::ETreasureBoxType;

// Filters the recorded analytics events down to the names that begin with the level prefix, in the
// order they were recorded. The rfind call with position 0 can match nowhere but at the start, so
// a name holding the prefix further in is left out.
std::vector<std::string> LevelEvents() {
  std::vector<std::string> names;
  for (const auto& event : game::AnalyticsServices::Recorder().analyticsEvents)
    if (event.name.rfind("player_level_", 0) == 0) names.push_back(event.name);
  return names;
}

// All rows run on one profile and one wallet, so each row first puts back everything the previous
// one could have changed: level, exp, requirement, pending records, both balances and the message
// list.
TEST_F(PlayerProfileTest, LevelUpsGrantTheirRewardsAndPendingRecordsInLevelOrder) {
  RecordMessages();
  struct Case {
    const char* name;
    int32_t startLevel;
    int32_t startExp;
    int32_t add;
    int32_t level;
    int32_t exp;
    std::vector<std::string> levelMessages;
    int32_t gold;
    int32_t gem;
  };
  // Rows: level 2 needs 10 (5 gold, 1 gem), 3 needs 20 (7, 2), 4 needs 30 (9, 3); 4 is the last.
  const Case cases[] = {
      {"25 over 10 and 20", 1, 0, 25, 2, 15, {"level:1>2"}, 5, 1},
      {"three levels at once", 1, 0, 60, 4, 0, {"level:1>2", "level:2>3", "level:3>4"}, 21, 6},
      {"the last level keeps adding up", 4, 0, 1000, 4, 1000, {}, 0, 0},
      {"nothing for 0", 1, 3, 0, 1, 3, {}, 0, 0},
      {"nothing for a negative amount", 1, 3, -5, 1, 3, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile->SetCurrentLevel(c.startLevel);
    profile->SetCurrentExp(c.startExp);
    // The requirement has to follow the level that was just set by hand, because AddExp measures
    // against it and the last expected message reads it back.
    profile->UpdateRequiredExp();
    profile->ClearPendingLevelUpRewards();
    wallet->SetCurrency(ECurrencyType::Gold, 0);
    wallet->SetCurrency(ECurrencyType::Gem, 0);
    messages.clear();
    // Exp is spent level by level. With 25 at level 1, 10 pays for level 2 and the 15 left over is
    // short of 20, so it stays as current exp. With 60, the costs 10, 20 and 30 use it up exactly,
    // ending at level 4 with 0 exp and the summed rewards 5+7+9 gold and 1+2+3 gems.
    profile->AddExp(c.add);
    EXPECT_EQ(profile->CurrentLevel(), c.level);
    EXPECT_EQ(profile->CurrentExp(), c.exp);
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), c.gold);
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), c.gem);
    // One pending record is kept for each level gained, so three levels in one call leave three
    // records and not one merged record.
    EXPECT_EQ(profile->PendingLevelUpRewards().size(), c.levelMessages.size());
    std::vector<std::string> expected = c.levelMessages;
    // A positive amount ends with a single exp message after all the level messages, even when
    // several levels were gained. Zero and negative amounts publish nothing at all.
    if (c.add > 0)
      expected.push_back("exp:" + std::to_string(c.exp) + "/" + std::to_string(profile->RequiredExpForNextLevel()));
    EXPECT_EQ(messages, expected);
  }
}

TEST_F(PlayerProfileTest, MilestonesZeroRewardRowsAndAnUnloadedTable) {
  std::vector<LevelRow> rows;
  // Level 1 needs nothing and every later level needs 1 exp, so the amount added is also the
  // number of levels gained, up to level 12. All rewards are 0.
  for (int32_t level = 1; level <= 12; ++level) rows.push_back({level, level == 1 ? 0 : 1, 0, 0});
  WriteLevelRows(rows);
  // Events recorded before this point must not be counted by LevelEvents below.
  game::AnalyticsServices::Recorder().Clear();
  profile->SetCurrentLevel(9);
  profile->SetCurrentExp(0);
  profile->UpdateRequiredExp();
  profile->AddExp(2);  // 9 -> 11
  EXPECT_EQ(profile->CurrentLevel(), 11);
  // The step to 10 is reported and the step to 11 is not, so passing a level is not enough by
  // itself to produce an event.
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"player_level_10"}));
  // Levels without any reward still get their records: 9 to 10 is at index 0 and 10 to 11 at index
  // 1.
  ASSERT_EQ(profile->PendingLevelUpRewards().size(), 2u);
  EXPECT_EQ(profile->PendingLevelUpRewards()[1].fromLevel, 10);
  EXPECT_EQ(profile->PendingLevelUpRewards()[1].rewardGold, 0);
  // One of the 5 exp pays for level 12. No row follows it, so the rest buys nothing and the
  // requirement becomes the constant for having no next level.
  profile->AddExp(5);
  EXPECT_EQ(profile->CurrentLevel(), 12);
  EXPECT_EQ(profile->RequiredExpForNextLevel(), game::PlayerDataManager::NO_NEXT_LEVEL_EXP);

  // Without the table the requirement keeps its value and no level-up happens.
  game::PlayerDataManager fresh;
  // This manager is built outside the root and never loads a level table, so 7 is simply the value
  // it starts with.
  EXPECT_EQ(fresh.RequiredExpForNextLevel(), 7);
  EXPECT_FALSE(fresh.CanLevelUp());
  fresh.UpdateRequiredExp();
  EXPECT_EQ(fresh.RequiredExpForNextLevel(), 7);
}

// The same root with the content unlocks and the Ark (neither started); the unlock table opens
// the Marauder at level 2.
class ProfileNeighboursTest : public PlayerProfileTest {
 protected:
  // SetUp calls this through the virtual function, after construction, so the override is in
  // effect and _rows is already filled. The span points into the member, which lives as long as
  // the test object.
  std::span<const game::ManagerFactory::ManagerDefinition> ManagerRows() const override { return _rows; }
  // Starts from a copy of the base rows, so a row added to the base fixture reaches these tests
  // too.
  std::vector<game::ManagerFactory::ManagerDefinition> _rows = [] {
    std::vector<game::ManagerFactory::ManagerDefinition> rows(std::begin(ROWS), std::end(ROWS));
    for (std::string_view type : {"ContentUnlockManager", "ArkManager"}) {
      // Priority and category are taken from the factory's own definition and not repeated here. A
      // type the factory doesn't know gets no row, and the ASSERT_NE on the manager in each test
      // then stops that test.
      const game::ManagerFactory::ManagerDefinition* known = game::ManagerFactory::FindDefinition(type);
      if (known != nullptr) rows.push_back({type, known->Priority, known->Category, false, true, false});
    }
    return rows;
  }();
};

// Each AddExp here is exactly the cost of the next level under the default rows (10, 20, 30), so
// every call is one level-up and one chance to queue the unit.
TEST_F(ProfileNeighboursTest, ALevelUpQueuesTheUnitsItOpensOnceUntilTheyAreUnlocked) {
  auto* unlocks = root->GetManager<game::ContentUnlockManager>();
  ASSERT_NE(unlocks, nullptr);
  using game::EUnitType;
  profile->AddExp(10);  // 1 -> 2
  EXPECT_EQ(profile->GetPendingUnlockedUnits(), std::vector<EUnitType>{EUnitType::Marauder});
  profile->AddExp(20);  // 2 -> 3: still pending, not twice
  EXPECT_EQ(profile->GetPendingUnlockedUnits(), std::vector<EUnitType>{EUnitType::Marauder});
  // The queue is emptied before the unit is marked as unlocked. The next level-up therefore starts
  // from an empty queue, and finding it still empty shows that an unlocked unit is not queued
  // again.
  profile->ClearPendingUnlockedUnits();
  unlocks->LoadUnlockData({static_cast<int32_t>(game::EContentType::Unit_Marauder)});
  profile->AddExp(30);  // 3 -> 4: the Marauder is open now
  EXPECT_FALSE(profile->HasPendingUnlockedUnits());
}

// The server's flag is enough by itself. Without it the answer is worked out from the Ark record:
// a previous season's best stage that reaches a reward band, or a current best stage whose season
// has already run out.
TEST_F(ProfileNeighboursTest, AnUnclaimedArkRewardComesFromTheServerOrTheArkRecord) {
  SyncClock();  // 2024-02-25 12:00 UTC
  auto* ark = root->GetManager<game::ArkManager>();
  ASSERT_NE(ark, nullptr);
  support::TempDir tables;
  // A single band that begins at stage 10. It is why a previous best of 10 counts and 5 does not,
  // and why the 12 in the season rows is high enough for the date to decide.
  tables.Write(std::string(game::ArkStageRewardDataSO::FOLDER) + "/1.json", R"({"index":1,"reqStage":10})");
  engine::AssetDatabase database(tables.Path());
  ark->UseAssetDatabase(&database);
  struct Case {
    const char* name;
    bool serverFlag;
    int32_t previousBest, best;
    const char* seasonStart;
    bool expected;
  };
  const Case cases[] = {
      {"the server's flag", true, 0, 0, "", true},
      {"a previous season with a reward band", false, 10, 0, "", true},
      {"a previous season below every band", false, 5, 0, "", false},
      {"an expired season, three days after its start's day", false, 0, 12, "2024-02-22T23:00:00Z", true},
      {"a season still running", false, 0, 12, "2024-02-23T01:00:00Z", false},
      {"a best stage without a season start", false, 0, 12, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each row, so no stage or date from the row before can influence the result.
    auto record = std::make_shared<game::ArkSaveDataType>();
    record->prevSeasonMaxClearedStage = c.previousBest;
    record->maxClearedStage = c.best;
    record->lastSeasonStartDate = c.seasonStart;
    ark->UseSaveData(record);
    profile->SetHasUnReceivedArkReward(c.serverFlag);
    // The three days run from midnight of the start day, not from the start hour. A start on 22
    // February at 23:00 expires on 25 February at 00:00, which is before the synced noon; a full
    // 72 hours would still be running. A start on 23 February at 01:00 expires on the 26th, so
    // that season is still open.
    EXPECT_EQ(profile->HasUnReceivedArkReward(), c.expected);
  }
}

TEST_F(PlayerProfileTest, ClearRecordsKeepTheBestHealthAndTheSelectionSkipsDungeons) {
  // Sets the stored best: 90 percent health and a perfect clear. The weaker clear that follows
  // must change neither value.
  profile->AddStageClearRecord(2003, 90.0f, true);
  profile->AddStageClearRecord(2003, 80.0f, false);
  EXPECT_EQ(profile->GetStageClearRecord(2003)->baseHealthPercentage, 90.0f);
  EXPECT_TRUE(profile->GetStageClearRecord(2003)->isPerfectClear);
  // A better health value replaces the perfect flag along with it, so the flag describes the best
  // run and not any run. The first-clear mark survives the replacement, and the stage is still
  // listed once.
  profile->AddStageClearRecord(2003, 95.0f, false);
  EXPECT_EQ(profile->GetStageClearRecord(2003)->baseHealthPercentage, 95.0f);
  EXPECT_FALSE(profile->GetStageClearRecord(2003)->isPerfectClear);
  EXPECT_TRUE(profile->GetStageClearRecord(2003)->isFirstClear);
  EXPECT_EQ(profile->ClearedStages(), (std::vector<std::string>{"2003"}));

  // This id is refused and the selection keeps the value it had, 2001. The normal stage 2003 is
  // accepted right after.
  profile->SetLastSelectedNormalStageID(4501);
  EXPECT_EQ(profile->LastSelectedNormalStageID(), 2001);
  profile->SetLastSelectedNormalStageID(2003);
  EXPECT_EQ(profile->LastSelectedNormalStageID(), 2003);

  // The highest stage is looked up per kind: 2010 wins among the normal ids and 3002 is the elite
  // one. The larger 4005 belongs to neither, and after the reset it leaves both answers at 0 when
  // it is the only cleared stage.
  for (int32_t id : {2001, 2010, 3002, 4005}) profile->AddClearedStage(id);
  EXPECT_EQ(profile->GetHighestClearedNormalStageID(), 2010);
  EXPECT_EQ(profile->GetHighestClearedEliteStageID(), 3002);
  profile->ResetToDefaultValues();
  profile->AddClearedStage(4005);
  EXPECT_EQ(profile->GetHighestClearedNormalStageID(), 0);
  EXPECT_EQ(profile->GetHighestClearedEliteStageID(), 0);
}

// A clear is stamped with the server's unscaled time, and with the device's clock until the
// server clock has synced (an unsynced clock reads 0001-01-01).
TEST_F(PlayerProfileTest, ClearTimesComeFromTheServerClockOnceItSynced) {
  const engine::DateTime device(2026, 3, 4, 5, 6, 7, 0, engine::DateTimeKind::Utc);
  // The time source is shared by the whole process, so the previous one is kept and put back at
  // the end of the test.
  auto previous = engine::DateTime::SetUtcNowSource([device] { return device.Ticks(); });
  ASSERT_FALSE(clock->IsServerTimeSynced());
  profile->AddStageClearRecord(2004, 50.0f, false);
  EXPECT_EQ(profile->GetStageClearRecord(2004)->clearTime, device.ToBinary());
  // The record stamps itself on construction, so the same rule holds for one built without the
  // profile.
  EXPECT_EQ(game::StageClearRecord(2005, 1.0f, false, true).clearTime, device.ToBinary());
  SyncClock();
  // The two readings can be compared for equality because the test's clock doesn't advance between
  // them. The device source still says 2026 while the server clock was synced to 2024, so the next
  // check really tells the two sources apart.
  EXPECT_EQ(game::StageClearRecord(2005, 1.0f, false, true).clearTime, clock->NowUnscaled().ToBinary());
  EXPECT_NE(clock->NowUnscaled().ToBinary(), device.ToBinary());
  engine::DateTime::SetUtcNowSource(previous);
}

TEST_F(PlayerProfileTest, CountsAndTheirProgressWrites) {
  SyncClock();
  StartStore({}, true);
  // Each count change queues a progress record by itself. The record found below holds both
  // stages, so a write carries the whole set of counts and not just the one that changed.
  Await(profile->IncrementStageAttemptCount(2001));
  Await(profile->IncrementStageAttemptCount(3001));
  EXPECT_EQ(profile->TotalGamePlayCount(), 2);
  EXPECT_EQ(profile->GetStageAttemptCount(2001), 1);
  auto progress = store->QueuedRecords()[ESaveDataType::Progress].As<game::ProgressSaveDataType>();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->stageAttemptCounts.size(), 2u);

  // A reset of a stage without failures saves nothing.
  Pump([&] { return store->QueuedRecords().empty(); });
  // The queue must be empty before the reset, or an earlier write could be mistaken for one made
  // by the reset. The wait above gives up after its frame limit, so this line confirms the result.
  ASSERT_TRUE(store->QueuedRecords().empty());
  Await(profile->ResetStageFailureCount(2002));
  EXPECT_TRUE(store->QueuedRecords().empty());
  // With failures to clear, the reset does write. The stage's entry stays in the record with a
  // count of 0 and is not removed.
  for (int i = 0; i < 3; ++i) Await(profile->IncrementStageFailureCount(2002));
  Await(profile->ResetStageFailureCount(2002));
  EXPECT_EQ(profile->GetStageFailureCount(2002), 0);
  auto written = store->QueuedRecords()[ESaveDataType::Progress].As<game::ProgressSaveDataType>();
  ASSERT_NE(written, nullptr);
  ASSERT_EQ(written->stageFailureCounts.size(), 1u);
  EXPECT_EQ(written->stageFailureCounts[0].failureCount, 0);
}

// Whichever of icon, frame or nickname changed, the record carries all three as they are now.
TEST_F(PlayerProfileTest, AProfileChangeCarriesTheCurrentIconFrameAndNickname) {
  SyncClock();
  StartStore({}, true);
  std::vector<game::ProfileChangedEventData> changes;
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->Subscribe<game::ProfileChangedEventData>(
      this, std::function<void(const game::ProfileChangedEventData&)>([&](const auto& m) { changes.push_back(m); }));
  // Setting the user info publishes no change event, as the two equip calls below account for both
  // of the recorded messages.
  profile->SetUserInfo("Pilot", "gamer-1", 0);
  Await(profile->ChangeEquippedFrame(3));
  Await(profile->ChangeEquippedIcon(5));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_TRUE(changes[0].FrameChanged && !changes[0].IconChanged && !changes[0].NicknameChanged);
  EXPECT_TRUE(changes[1].IconChanged && !changes[1].FrameChanged && !changes[1].NicknameChanged);
  // The second event reports an icon change, yet it also holds frame 3 from the change before it
  // and the nickname set at the start.
  EXPECT_EQ(changes[1].NewIconIndex, 5);
  EXPECT_EQ(changes[1].NewFrameIndex, 3);
  EXPECT_EQ(changes[1].NewNickname, "Pilot");
  // Building the event changes nothing on the profile: the flags come from the arguments, and icon
  // 5 and frame 3 from the current state.
  const game::ProfileChangedEventData renamed = profile->MakeProfileChangedEvent(false, false, true);
  EXPECT_EQ(renamed.NewIconIndex, 5);
  EXPECT_EQ(renamed.NewFrameIndex, 3);
  // The handler holds a reference to the local list, so it has to be removed before the list goes
  // out of scope.
  pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->UnsubscribeAll(this);
}

// A claim keeps the time it was made, across saves and across a load (stamped at each save,
// the time would move with every save).
// A claimed box is written with the time of each save, not of its claim.
TEST_F(PlayerProfileTest, TreasureBoxClaimsAreStampedWithTheTimeOfEachSave) {
  // Three different moments, one for the claim and one for each save, so the stamp shows which
  // call read the clock.
  const engine::DateTime claimTime(2026, 1, 2, 3, 4, 5, 0, engine::DateTimeKind::Utc);
  const engine::DateTime firstSave(2026, 3, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
  const engine::DateTime secondSave(2026, 3, 2, 12, 0, 0, 0, engine::DateTimeKind::Utc);
  auto previous = engine::DateTime::SetUtcNowSource([claimTime] { return claimTime.Ticks(); });
  profile->SetTreasureBoxClaimed(2005, ETreasureBoxType::Perfect);
  engine::DateTime::SetUtcNowSource([firstSave] { return firstSave.Ticks(); });
  // Building the list for a save reads the current time and stamps every claim with it. The claim
  // itself contributes the stage and the box type, not a time.
  auto first = profile->GetClaimedTreasureBoxesForSave();
  engine::DateTime::SetUtcNowSource([secondSave] { return secondSave.Ticks(); });
  auto second = profile->GetClaimedTreasureBoxesForSave();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0].claimTime, firstSave.ToBinary());
  EXPECT_EQ(second[0].claimTime, secondSave.ToBinary());
  // Box types are saved as their numbers: Perfect is 2 here, and the 0 loaded below reads back as
  // FirstClear.
  EXPECT_EQ(first[0].boxType, 2);

  // A loaded list replaces the claims; its saved times are not kept.
  profile->LoadClaimedTreasureBoxes({{2006, 0, claimTime.ToBinary()}, {2007, 1, 0}});
  EXPECT_TRUE(profile->IsTreasureBoxClaimed(2006, ETreasureBoxType::FirstClear));
  EXPECT_FALSE(profile->IsTreasureBoxClaimed(2005, ETreasureBoxType::Perfect));
  auto loaded = profile->GetClaimedTreasureBoxesForSave();
  ASSERT_EQ(loaded.size(), 2u);
  // The time source still stands at the second save, so both loaded claims get that time, whether
  // they arrived with a time of their own or with 0.
  EXPECT_EQ(loaded[0].claimTime, secondSave.ToBinary());
  EXPECT_EQ(loaded[1].claimTime, secondSave.ToBinary());
  engine::DateTime::SetUtcNowSource(previous);
}

// A payload whose core amounts are all 0 is refused when the account is not new, has been played
// and the stamina is 0 as well. Changing any one of these three lets it through, as the other rows
// show.
TEST_F(PlayerProfileTest, AllZeroGuardTable) {
  struct Case {
    const char* name;
    bool newAccount;
    int32_t playCount;
    int32_t stamina;
    bool applied;
  };
  const Case cases[] = {
      {"played once: refused", false, 1, 0, false},
      {"new account: applied", true, 1, 0, true},
      {"never played: applied", false, 0, 0, true},
      {"stamina 5: applied", false, 1, 5, true},
  };
  // Once applied, the wallet stays applied: the refused case runs first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An error logged by an earlier row would otherwise be found again by the log check below.
    ClearLogs();
    wallet->SetCurrency(ECurrencyType::Gold, 77);
    server->StartSession(true, c.newAccount);
    profile->SetTotalGamePlayCount(c.playCount);
    game::UserCurrencyData data;
    data.stamina = c.stamina;
    profile->ApplyServerCurrencyData(&data);
    // The applied flag is checked where it can still tell something: the refused row needs it
    // false, and the new account is the first to turn it on. For the later rows it is already on,
    // so their proof is the gold.
    if (!c.applied || c.newAccount) {
      EXPECT_EQ(wallet->IsServerDataApplied(), c.applied);
    }
    // A refused payload leaves the 77 in place, while an accepted one overwrites it with its own
    // 0.
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), c.applied ? 0 : 77);
    EXPECT_EQ(HasLog(engine::LogLevel::Error,
                     "[CurrencyResetGuard] ApplyServerCurrencyData 핵심 재화 모두 0 - 적용 차단, gamerId="),
              !c.applied);
  }
}

TEST_F(PlayerProfileTest, ServerCurrencyDataPublishesEveryPairAndTheExtraCurrencies) {
  RecordMessages();
  game::UserCurrencyData same;  // what the wallet holds: every change is 0
  same.gold = 10;
  wallet->SetCurrency(ECurrencyType::Gold, 10);
  profile->ApplyServerCurrencyData(&same);
  // A message is published for every currency pair even when nothing changed. Setting the wallet
  // directly publishes none, otherwise the first entry would show a change of 10.
  EXPECT_EQ(currencyMessages.size(), 75u);
  EXPECT_EQ(currencyMessages.front(), "Gold:10:0");
  EXPECT_EQ(currencyMessages.back(), "SkinPassCurrency:0:0");

  // A payload without data touches nothing.
  server->StartSession(true, false);
  // The reply holds a response object, but that object has no currency record inside. The load
  // reports false and the wallet is left as it was.
  ProfileServer::CurrencyReply empty;
  empty.data = game::GameDataLoadResponse{};
  server->currencyReplies.push_back(empty);
  EXPECT_FALSE(Await(profile->LoadAndApplyServerCurrencyDataAsync()));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 10);

  currencyMessages.clear();
  game::CurrencySaveDataType record;
  record.additionalCurrencies = {{static_cast<int32_t>(ECurrencyType::VordanRare), 3},
                                 {13, 50},
                                 {1001, 9},
                                 {static_cast<int32_t>(ECurrencyType::VordanRare), 4}};
  // The old single field is ignored as long as the list has entries. From the list, the ids 13 and
  // 1001 are skipped and the later VordanRare entry wins, so one message reports 4 with a change
  // of 4 from an empty balance.
  record.ninjaKit = 8;
  profile->ApplyAdditionalCurrenciesFromSaveData(wallet, &record);
  EXPECT_EQ(currencyMessages, (std::vector<std::string>{"VordanRare:4:4"}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::NinjaKit), 0);

  currencyMessages.clear();
  wallet->SetCurrency(ECurrencyType::NinjaKit, 2);
  game::CurrencySaveDataType legacy;
  // Without a list the old fields are used. A negative amount is raised to 0, so the balance falls
  // from 2 to 0 and the change is -2, not -7.
  legacy.ninjaKit = -5;
  profile->ApplyAdditionalCurrenciesFromSaveData(wallet, &legacy);
  EXPECT_EQ(currencyMessages, (std::vector<std::string>{"NinjaKit:0:-2"}));
}

// The server's form of the saved wallet: the amounts both records name alike, the kits under the
// server's spelling, the lucky-dungeon ticket under its server name.
TEST(PlayerProfileCurrencyForm, TheServerRecordTakesTheSharedAmountsAndTheRenamedOnes) {
  // The amounts all differ, so a value copied into the wrong field can't go unnoticed.
  game::CurrencySaveDataType saved;
  saved.gold = 11;
  saved.stamina = 7;
  saved.weaponKit = 3;
  saved.vordanEpic = 4;
  saved.ninjaMythicSkinA = 5;
  saved.skinPassCurrency = 6;
  saved.marineKit = 8;
  saved.carrierKit = 9;
  saved.luckyDungeonEntrance = 2;
  saved.maxStamina = 99;
  saved.ninjaKit = 12;
  saved.thorKit = 13;
  saved.airManKit = 14;
  const game::UserCurrencyData sent = game::PlayerDataManager::BuildUserCurrencyData(saved);
  EXPECT_EQ(sent.gold, 11);
  EXPECT_EQ(sent.stamina, 7);
  EXPECT_EQ(sent.weaponKit, 3);
  EXPECT_EQ(sent.vordanEpic, 4);
  EXPECT_EQ(sent.ninjaMythicSkinA, 5);
  EXPECT_EQ(sent.skinPassCurrency, 6);
  EXPECT_EQ(sent.marineKit, 8);
  EXPECT_EQ(sent.carrierKit, 9);
  EXPECT_EQ(sent.luckyEntrance, 2);
  // The older single kit fields stay 0: the record's extra currencies (or, without them, those
  // fields themselves) are applied after this record.
  EXPECT_EQ(sent.ninjaKit, 0);
  EXPECT_EQ(sent.thorKit, 0);
  EXPECT_EQ(sent.airManKit, 0);
  EXPECT_EQ(sent.randomkit, 0);
  const std::string text = engine::json::ToJsonText(sent);
  // The text must begin with these keys in this order, which pins the spelling as well: the member
  // marineKit is written as marinekit.
  EXPECT_EQ(text.rfind(R"({"gold":11,"gem":0,"stamina":7,"randomkit":0,"marinekit":8,)", 0), 0u) << text;
}

TEST_F(PlayerProfileTest, ReadNoticesAndTheWalletView) {
  // The doubled comma leaves an empty piece between the ids, and loading drops it.
  engine::Prefs::Default().SetString("ReadNoticeIds", "n1,,n2");
  profile->LoadReadNoticeIds();
  EXPECT_EQ(profile->ReadNoticeIds(), (std::set<std::string>{"n1", "n2"}));
  server->StartSession(true, false);
  // An id that is already read ends the call early, with no reload of the list and no write. The
  // stored text still has its doubled comma, which a write would have removed.
  profile->MarkNoticeAsRead("n1");
  EXPECT_EQ(server->noticeLoads, 0);
  EXPECT_EQ(engine::Prefs::Default().GetString("ReadNoticeIds"), "n1,,n2");  // nothing saved
  // A new id reloads the notice list once and saves the whole set, joined in the set's sorted
  // order.
  profile->MarkNoticeAsRead("n3");
  RunFrames(2);
  EXPECT_EQ(server->noticeLoads, 1);
  EXPECT_EQ(engine::Prefs::Default().GetString("ReadNoticeIds"), "n1,n2,n3");

  wallet->SetCurrency(ECurrencyType::Gold, 12);
  wallet->SetCurrency(ECurrencyType::Stamina, 4);
  EXPECT_EQ(profile->Gold(), 12);
  EXPECT_EQ(profile->Stamina(), 4);
  EXPECT_TRUE(profile->ConsumeStamina(3));
  EXPECT_EQ(profile->Stamina(), 1);
  profile->SetUserInfo("nick", "id-1", 2);
  // A change count of -1 means that the count is left alone: it stays at 2 while the nickname is
  // replaced.
  profile->SetUserInfo("nick2", "id-1", -1);
  EXPECT_EQ(profile->NicknameChangeCount(), 2);
  EXPECT_EQ(profile->UserNickname(), "nick2");
}

TEST_F(PlayerProfileTest, TheNoticeBadgeWaitsForItsNodeInTheRedDotTree) {
  auto* redDots = root->GetManager<game::RedDotManager>();
  ASSERT_NE(redDots, nullptr);
  // The task is kept and not awaited, because it can't finish until the tree and the node exist,
  // and this test creates both later.
  engine::Task<> update = profile->UpdateNoticeRedDot(true);
  RunFor(2.5f);  // the tree is not initialised yet: asked again each second
  EXPECT_FALSE(update.IsCompleted());
  engine::Task<> start = redDots->InitializeAsync();  // no configuration here: an empty tree
  ASSERT_TRUE(RunUntil([&] { return start.IsCompleted(); }));
  // An initialised tree is not enough. The node itself is still missing, so the update goes on
  // waiting.
  RunFor(1.5f);
  EXPECT_FALSE(update.IsCompleted());
  // The parent is added before its child, since the child names it as the node it hangs under.
  redDots->AddNode("Setting", "설정", "");
  redDots->AddNode("Setting.Notice", "공지사항", "Setting");
  ASSERT_TRUE(RunUntil([&] { return update.IsCompleted(); }, 90));
  EXPECT_TRUE(redDots->IsRedDotActive("Setting.Notice"));
  EXPECT_TRUE(redDots->IsRedDotActive("Setting"));  // the parent lights with it
}

}  // namespace
}  // namespace test_profile
