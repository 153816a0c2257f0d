// The stage treasure boxes against the real wallet and player data: the states derived from the
// clear records, the reward pairs of a row, the claims (refused, locked, claimed, a reward the
// wallet cannot grant, all boxes of a stage in one write) and the stage that has something to
// claim.

#include <algorithm>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/TreasureBoxManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveRecords.h"

namespace {

using game::ECurrencyType;
using game::ETreasureBoxState;
using game::ETreasureBoxType;

// Keeps the records of each write instead of queueing them with a store.
class RecordingBoxes final : public game::TreasureBoxManager {
 public:
  // Gains one entry per QueueRecordsAsync call, so its size is the number of writes and an entry
  // shows which records travelled together.
  std::vector<game::SaveDataManager::RecordMap> writes;

 protected:
  engine::Task<bool> QueueRecordsAsync(game::SaveDataManager&, game::SaveDataManager::RecordMap records) override {
    writes.push_back(std::move(records));
    // Reports a successful write at once, so a claim goes on as if the records had been stored.
    co_return true;
  }
};

// A balance store whose disk fails under every read.
class FailingStore final : public game::BalanceDataManager {
 public:
  std::optional<std::string> LoadBalanceData(std::string_view) override { throw std::runtime_error("disk gone"); }
};

// Counts the wallet's own saves.
class CountingWallet final : public game::CurrencyManager {
 public:
  // Has to stay 0 through a claim-all, where the wallet's record goes out with the claims instead
  // of in a save of its own.
  int32_t saves = 0;
  engine::Task<> SaveCurrencyDataAsync() override {
    ++saves;
    co_return;
  }
};

// The first-clear pairs exercise both pair rules: the gem pair has count 0 and is dropped, and the
// second gold pair replaces the first, so that box holds 50 gold, not 150. The health box holds 10
// gems, the perfect box 300 gold and 20 gems. The later totals are built from these amounts.
std::shared_ptr<game::StageRewardDataSO> Row(int32_t stageID) {
  auto row = std::make_shared<game::StageRewardDataSO>();
  row->stageID = stageID;
  row->firstClearTreasureType1 = ECurrencyType::Gold;
  row->firstClearTreasureCount1 = 100;
  row->firstClearTreasureType2 = ECurrencyType::Gem;
  row->firstClearTreasureCount2 = 0;
  row->firstClearTreasureType3 = ECurrencyType::Gold;
  row->firstClearTreasureCount3 = 50;
  row->healthOverClearTreasureType1 = ECurrencyType::Gem;
  row->healthOverClearTreasureCount1 = 10;
  row->perfectClearTreasureType1 = ECurrencyType::Gold;
  row->perfectClearTreasureCount1 = 300;
  row->perfectClearTreasureType2 = ECurrencyType::Gem;
  row->perfectClearTreasureCount2 = 20;
  return row;
}

// Joins the box manager, wallet and player data through one locator and records what the box
// manager publishes, so a test can compare the stored state with what was announced.
class TreasureBoxTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    // The wallet is swapped for the counting one, and the locator entry has to follow, or lookups
    // would not reach the wallet that the tests read.
    wallet = std::make_shared<CountingWallet>();
    // Borrowed view of the object that wallet owns, kept to read the save counter that the base
    // type does not have.
    counting = static_cast<CountingWallet*>(wallet.get());
    locator.Put<game::CurrencyManager>(wallet.get());
    wallet->MarkServerDataApplied();
    players = &Give<game::PlayerDataManager>();
    store = &Give<game::SaveDataManager>();
    object = engine::GameObject::Create("TreasureBoxManager");
    boxes = object->AddComponent<RecordingBoxes>();
    // Initialisation has to finish without a frame being run; the rows are then cached by hand, so
    // the tests do not depend on a loaded table.
    engine::Task<> init = boxes->InitializeAsync();
    ASSERT_TRUE(init.IsCompleted());
    // The null row and the row with id 0 are here to be dropped. Stage 2003 is left out so that
    // tests have a stage without a row.
    boxes->CacheStageRewardRows({Row(2001), Row(2002), Row(2005), Row(3001), Row(3002), nullptr, Row(0)});
    broker.Subscribe<game::TreasureBoxStateChangedEventData>(
        this, std::function<void(const game::TreasureBoxStateChangedEventData&)>(
                  [this](const game::TreasureBoxStateChangedEventData& m) { stateChanges.push_back(m.BoxType); }));
    broker.Subscribe<game::TreasureBoxRewardClaimedEventData>(
        this, std::function<void(const game::TreasureBoxRewardClaimedEventData&)>(
                  [this](const game::TreasureBoxRewardClaimedEventData& m) { claims.push_back(m.ClaimedRewards); }));
    broker.Subscribe<game::TreasureBoxAvailableMessage>(
        this, std::function<void(const game::TreasureBoxAvailableMessage&)>(
                  [this](const game::TreasureBoxAvailableMessage&) { ++availableMessages; }));
    broker.Subscribe<game::TreasureBoxClickEventData>(
        this, std::function<void(const game::TreasureBoxClickEventData&)>(
                  [this](const game::TreasureBoxClickEventData& m) { clicks.push_back(m); }));
  }
  void TearDown() override {
    // The handlers capture this fixture, so they are removed before the box manager and the base
    // fixture are torn down.
    broker.UnsubscribeAll(this);
    engine::Object::DestroyImmediate(object);
    WalletTest::TearDown();
  }
  // The order is first clear, health over, perfect; the expected lists in the tests rely on it.
  std::vector<ETreasureBoxState> States(int32_t stage) {
    return {boxes->GetTreasureBoxState(stage, ETreasureBoxType::FirstClear),
            boxes->GetTreasureBoxState(stage, ETreasureBoxType::HealthOver),
            boxes->GetTreasureBoxState(stage, ETreasureBoxType::Perfect)};
  }
  // The percentage runs from 0 to 100, not 0 to 1; the box info later reports it divided by 100.
  void ClearAt(int32_t stage, float percentage) { boxes->UpdateTreasureBoxStatesByGameResult(stage, percentage, true); }

  CountingWallet* counting = nullptr;
  game::PlayerDataManager* players = nullptr;
  game::SaveDataManager* store = nullptr;
  engine::GameObject* object = nullptr;
  // Belongs to object and is destroyed with it in TearDown, so it must not be used after that.
  RecordingBoxes* boxes = nullptr;
  // Box types in the order they were published. The stage is not kept, so a test that claims on
  // several stages could not tell them apart here.
  std::vector<ETreasureBoxType> stateChanges;
  // Holds one reward map per claimed box, so a claim-all of two boxes adds two entries.
  std::vector<std::map<ECurrencyType, int32_t>> claims;
  std::vector<game::TreasureBoxClickEventData> clicks;
  int32_t availableMessages = 0;
};

constexpr auto L = ETreasureBoxState::Locked;
constexpr auto A = ETreasureBoxState::Available;

TEST_F(TreasureBoxTest, StatesFollowTheBestClearAndAGameResultThatOpensBoxesIsAnnouncedOnce) {
  EXPECT_EQ(States(2001), (std::vector{L, L, L}));
  EXPECT_EQ(boxes->CountAvailableRewards(2001), 0);

  // A message is sent when a result opens a further box: 40 opens the first, 100 opens the other
  // two, and a second 100 opens nothing, so the count goes 1, 2, 2.
  ClearAt(2001, 40.0f);
  EXPECT_EQ(States(2001), (std::vector{A, L, L}));
  EXPECT_EQ(availableMessages, 1);
  ClearAt(2001, 100.0f);
  EXPECT_EQ(States(2001), (std::vector{A, A, A}));
  EXPECT_EQ(availableMessages, 2);
  ClearAt(2001, 100.0f);
  EXPECT_EQ(availableMessages, 2);

  struct Case {
    float percentage;
    std::vector<ETreasureBoxState> states;
  };
  // The limits are inclusive: 50 opens the health box and 49.9 does not, while 99.9 still leaves
  // the perfect box locked. Player data is reset in each round so that a result is not judged on
  // top of the record left by the one before.
  for (const Case& c : {Case{50.0f, {A, A, L}}, Case{49.9f, {A, L, L}}, Case{99.9f, {A, A, L}}, Case{100.0f, {A, A, A}}}) {
    players->ResetToDefaultValues();
    ClearAt(2002, c.percentage);
    EXPECT_EQ(States(2002), c.states) << c.percentage;
    EXPECT_FLOAT_EQ(boxes->GetStageTreasureBoxInfo(2002)->Progress, c.percentage / 100.0f);
  }
  // A cleared stage without a clear record opens its first box only.
  players->ResetToDefaultValues();
  players->AddClearedStage(2005);
  EXPECT_EQ(States(2005), (std::vector{A, L, L}));
}

TEST_F(TreasureBoxTest, ABattlesClearRecordedByTheStageManagerAnnouncesTheBoxesItOpened) {
  // The stage manager records the clear before StageCompletedMessage; the statistics manager's
  // handler of that message then asks the boxes again with the same result.
  locator.Put<game::TreasureBoxManager>(boxes);
  engine::GameObject* stageObject = engine::GameObject::Create("StageManager");
  auto* stage = stageObject->AddComponent<game::StageManager>();
  // Recording the clear must itself reach the box manager through the locator and announce the
  // three boxes. The ClearAt that follows brings the same result and opens nothing new, so the
  // total is one message, not two.
  stage->RecordStageClear(2001, 100.0f, true);
  ClearAt(2001, 100.0f);
  EXPECT_EQ(States(2001), (std::vector{A, A, A}));
  EXPECT_EQ(availableMessages, 1);
  EXPECT_TRUE(players->HasStageClearRecord(2001));

  // Without a box manager the clear is still recorded.
  locator.Remove<game::TreasureBoxManager>();
  // At 60 percent this clear would open two boxes of 2002, yet the count stays at 1 because no box
  // manager is registered to announce them.
  stage->RecordStageClear(2002, 60.0f, false);
  EXPECT_TRUE(players->HasStageClearRecord(2002));
  EXPECT_EQ(availableMessages, 1);
  engine::Object::DestroyImmediate(stageObject);
}

TEST_F(TreasureBoxTest, ARowsPairsDropEmptyCountsAndALaterPairOfTheSameTypeReplaces) {
  const auto info = boxes->GetStageTreasureBoxInfo(2001);
  ASSERT_TRUE(info.has_value());
  // Stage 2001 has not been cleared in this test, so the info lists its three boxes even while
  // they are locked.
  ASSERT_EQ(info->TreasureBoxes.size(), 3u);
  EXPECT_EQ(info->TreasureBoxes[0].BoxType, ETreasureBoxType::FirstClear);
  EXPECT_EQ(info->TreasureBoxes[0].Rewards, (std::map<ECurrencyType, int32_t>{{ECurrencyType::Gold, 50}}));
  EXPECT_EQ(info->TreasureBoxes[2].BoxType, ETreasureBoxType::Perfect);
  // Rows with id 0 and null rows are not kept; a stage without a row has no boxes.
  EXPECT_FALSE(boxes->StageRewardDataCache().contains(0));
  EXPECT_FALSE(boxes->GetStageTreasureBoxInfo(2003).has_value());
  EXPECT_EQ(boxes->CountAvailableRewards(2003), 0);
  boxes->UpdateStageTreasureBoxInfo(2001);
  // An update for a stage without a row leaves the current info as it was, so 2001 is still the
  // current stage afterwards.
  boxes->UpdateStageTreasureBoxInfo(2003);
  EXPECT_EQ(boxes->CurrentStageTreasureBoxInfo()->StageID, 2001);
}

TEST_F(TreasureBoxTest, AClickPreviewsAnAvailableBoxWithoutGrantingAndTheClaimGrantsOnce) {
  ClearAt(2001, 100.0f);
  // Clicking twice would expose a grant hidden in the click: after both, the wallet still has no
  // gold and no change has been recorded.
  boxes->OnTreasureBoxClicked(2001, ETreasureBoxType::Perfect, {});
  boxes->OnTreasureBoxClicked(2001, ETreasureBoxType::Perfect, {});
  ASSERT_EQ(clicks.size(), 2u);
  ASSERT_TRUE(clicks[0].ActualRewards.has_value());
  EXPECT_EQ(*clicks[0].ActualRewards, (std::map<ECurrencyType, int32_t>{{ECurrencyType::Gold, 300}, {ECurrencyType::Gem, 20}}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 0);
  EXPECT_TRUE(changes.empty());

  std::map<ECurrencyType, int32_t> granted;
  ASSERT_TRUE(boxes->ClaimTreasureBoxReward(2001, ETreasureBoxType::Perfect, granted));
  // The claim must hand out just what the click previewed, 300 gold and 20 gems, and the wallet
  // must hold the same amounts.
  EXPECT_EQ(granted, *clicks[0].ActualRewards);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 300);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 20);
  EXPECT_EQ(boxes->GetTreasureBoxState(2001, ETreasureBoxType::Perfect), ETreasureBoxState::Claimed);
  EXPECT_EQ(stateChanges, (std::vector{ETreasureBoxType::Perfect}));
  ASSERT_EQ(claims.size(), 1u);

  // A claimed box and a locked one are refused and grant nothing; their clicks carry no rewards.
  EXPECT_FALSE(boxes->ClaimTreasureBoxReward(2001, ETreasureBoxType::Perfect, granted));
  // The map still held the amounts of the successful claim, so a refusal has to empty it;
  // otherwise a caller could show rewards that were not granted.
  EXPECT_TRUE(granted.empty());
  // Two different reasons give the same refusal: 2002 has a row but no clear, and 2003 has no row
  // at all.
  EXPECT_FALSE(boxes->ClaimTreasureBoxReward(2002, ETreasureBoxType::FirstClear, granted));
  EXPECT_FALSE(boxes->ClaimTreasureBoxReward(2003, ETreasureBoxType::FirstClear, granted));
  boxes->OnTreasureBoxClicked(2001, ETreasureBoxType::Perfect, {});
  EXPECT_FALSE(clicks.back().ActualRewards.has_value());
  EXPECT_EQ(clicks.back().State, ETreasureBoxState::Claimed);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 300);
}

// A table load that fails is logged with its message, a line break and where it failed; the
// rows cached before stay.
TEST_F(TreasureBoxTest, AFailedTableLoadIsLoggedWithWhereItFailed) {
  // Registered under its base type, so that a lookup of the balance store finds the one that
  // throws.
  Give<FailingStore, game::BalanceDataManager>();
  // A second manager is needed because the fixture's own went through InitializeAsync before this
  // store was registered.
  engine::GameObject* holder = engine::GameObject::Create("FailingTreasureBoxes");
  auto* failing = holder->AddComponent<game::TreasureBoxManager>();
  failing->CacheStageRewardRows({Row(2001)});
  // The task is finished on return although the read threw; the failure shows in the log.
  ASSERT_TRUE(failing->InitializeAsync().IsCompleted());
  // The message, a line break, then the stack of the throw, a frame a line.
  const std::string prefix = "[TreasureBoxManager] 스테이지 보상 데이터 로드 실패: disk gone\n";
  std::string logged;
  for (const auto& entry : Logs())
    if (entry.level == engine::LogLevel::Error && entry.message.starts_with(prefix)) logged = entry.message;
  // This has to stop the test when no entry matched, because the next line steps prefix.size()
  // characters into the string and would run past the end of an empty one.
  ASSERT_FALSE(logged.empty());
  // The prefix already takes in the break after the message, so the breaks counted here lie within
  // the trace, and two of them mean at least two frame lines.
  EXPECT_GE(std::count(logged.begin() + prefix.size(), logged.end(), '\n'), 2) << logged;
  EXPECT_EQ(failing->StageRewardDataCache().size(), 1u);
  engine::Object::DestroyImmediate(holder);
}

TEST_F(TreasureBoxTest, ABoxHoldingARewardTheWalletWouldRefuseStaysAvailableAndGrantsNothing) {
  // The box mixes gold, which the wallet accepts, with a currency it refuses. If the pairs were
  // granted one at a time, 50 gold could land before the refusal; a balance of 0 shows that the
  // box is granted whole or not at all.
  auto row = Row(2005);
  row->firstClearTreasureType2 = ECurrencyType::ArkGold;  // refused: there is no Ark owner
  row->firstClearTreasureCount2 = 30;
  boxes->CacheStageRewardRows({row});
  ClearAt(2005, 100.0f);
  std::map<ECurrencyType, int32_t> granted;
  EXPECT_FALSE(boxes->ClaimTreasureBoxReward(2005, ETreasureBoxType::FirstClear, granted));
  EXPECT_TRUE(granted.empty());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 0);
  EXPECT_EQ(boxes->GetTreasureBoxState(2005, ETreasureBoxType::FirstClear), ETreasureBoxState::Available);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "stage 2005, box FirstClear, currency ArkGold"));
  EXPECT_TRUE(stateChanges.empty());
  // A refused claim changes nothing, so it must not queue a write either.
  EXPECT_TRUE(boxes->writes.empty());

  // Claim-all leaves that box and claims the others.
  std::vector<std::shared_ptr<game::Chip>> chips;
  std::vector<std::shared_ptr<game::Equipment>> equipments;
  // The result is true although one box was refused, so a caller cannot take it to mean that no
  // box is left. The 300 gold comes from the perfect box alone; the first box's 50 is missing.
  ASSERT_TRUE(boxes->ClaimAllAvailableTreasureBoxReward(2005, granted, chips, equipments));
  EXPECT_EQ(stateChanges, (std::vector{ETreasureBoxType::HealthOver, ETreasureBoxType::Perfect}));
  EXPECT_EQ(boxes->GetTreasureBoxState(2005, ETreasureBoxType::FirstClear), ETreasureBoxState::Available);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 300);
}

TEST_F(TreasureBoxTest, ClaimAllClaimsTheAvailableBoxesInOrderAndWritesTheWalletWithTheClaimsOnce) {
  ClearAt(2001, 100.0f);
  // Marking the health box as claimed beforehand makes claim-all pass over it, so its 10 gems are
  // missing from the total: 50 + 300 = 350 gold and 20 gems.
  players->SetTreasureBoxClaimed(2001, ETreasureBoxType::HealthOver);
  std::map<ECurrencyType, int32_t> granted;
  std::vector<std::shared_ptr<game::Chip>> chips;
  std::vector<std::shared_ptr<game::Equipment>> equipments;
  ASSERT_TRUE(boxes->ClaimAllAvailableTreasureBoxReward(2001, granted, chips, equipments));
  // Frames are run before the writes are counted, so that a save which finishes later is not
  // missed.
  RunFrames(2);
  EXPECT_EQ(stateChanges, (std::vector{ETreasureBoxType::FirstClear, ETreasureBoxType::Perfect}));
  EXPECT_EQ(claims.size(), 2u);
  EXPECT_EQ(granted, (std::map<ECurrencyType, int32_t>{{ECurrencyType::Gold, 350}, {ECurrencyType::Gem, 20}}));
  // The wallet and the claims must go out in one write. Saved apart, a failure between the two
  // could keep the gold while the box stays open, or mark the box without its gold.
  EXPECT_EQ(counting->saves, 0);
  ASSERT_EQ(boxes->writes.size(), 1u);
  const auto& write = boxes->writes[0];
  ASSERT_TRUE(write.contains(game::ESaveDataType::Currency));
  ASSERT_TRUE(write.contains(game::ESaveDataType::Rewards));
  // The record carries the whole set of claims, not just the new ones: the two boxes claimed here
  // and the health box marked before.
  EXPECT_EQ(write.at(game::ESaveDataType::Rewards).As<game::RewardsSaveDataType>()->claimedTreasureBoxes.size(), 3u);
  EXPECT_EQ(write.at(game::ESaveDataType::Currency).As<game::CurrencySaveDataType>()->gold, 350);

  // Nothing left to claim: still true, with one more save of the claims and the wallet.
  EXPECT_TRUE(boxes->ClaimAllAvailableTreasureBoxReward(2001, granted, chips, equipments));
  // The map held 350 gold from the first call, so it is emptied even when there is nothing to
  // claim.
  EXPECT_TRUE(granted.empty());
  RunFrames(2);
  EXPECT_EQ(boxes->writes.size(), 2u);
  EXPECT_EQ(stateChanges.size(), 2u);
}

TEST_F(TreasureBoxTest, TheStageWithSomethingToClaimIsSearchedPerKindInEitherDirection) {
  // -1 is the answer when no stage has an open box, so a caller has to test for it before using
  // the result as a stage id.
  EXPECT_EQ(boxes->GetStageWithAvailableRewards(), -1);
  ClearAt(2001, 100.0f);
  ClearAt(2005, 40.0f);
  ClearAt(3002, 60.0f);
  // At 40 percent 2005 opened just its first box, so claiming that one leaves it nothing to offer.
  // A search from the high end must then pass over 2005 and arrive at 2001, and the elite stage
  // 3002 must not turn up in the normal search.
  players->SetTreasureBoxClaimed(2005, ETreasureBoxType::FirstClear);
  EXPECT_EQ(boxes->GetStageWithAvailableRewards(), 2001);
  EXPECT_EQ(boxes->GetStageWithAvailableRewards(game::EStageType::Normal, true), 2001);
  // Even 10 percent opens the first box, so 2001 and 2002 now both qualify and the flag decides:
  // true gives the highest id, false the lowest.
  ClearAt(2002, 10.0f);
  EXPECT_EQ(boxes->GetStageWithAvailableRewards(game::EStageType::Normal, true), 2002);
  EXPECT_EQ(boxes->GetStageWithAvailableRewards(game::EStageType::Normal, false), 2001);
  EXPECT_EQ(boxes->GetStageWithAvailableRewards(game::EStageType::Elite, true), 3002);
}

}  // namespace
