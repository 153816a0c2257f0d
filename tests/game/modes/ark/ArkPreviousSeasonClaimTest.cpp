// The previous-season claim's order: the result panel grants the band reward and saves it with a
// "sent" mark before it asks the server to close the season; a lost reply keeps the mark, and the
// next entry sends only the close again, offers no result and grants nothing more. Also the band
// of a rank.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/object/GameObject.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/ArkResultPanel.h"
#include "game/server/ServerManager.h"

namespace {

// Answers "/ark/enter" and "/ark/resetLastSeasonData" as the test sets them, counting the closes.
class ClaimScriptedArkServer final : public game::ServerManager {
 public:
  engine::Task<std::optional<game::ServerResponse<game::ArkEnterResponse>>> EnterArkAsync() override {
    return engine::FromResult(enter);
  }
  engine::Task<std::optional<game::ServerObjectResponse>> ResetArkLastSeasonDataAsync() override {
    ++closes;
    return engine::FromResult(reset);
  }
  std::optional<game::ServerResponse<game::ArkEnterResponse>> enter;
  std::optional<game::ServerObjectResponse> reset;
  int32_t closes = 0;
};

class ArkPreviousSeasonClaimTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    server = engine::GameObject::Create("ServerManager")->AddComponent<ClaimScriptedArkServer>();
    locator.Put<game::ServerManager>(server);
    ark = &Give<game::ArkManager>();
    record = std::make_shared<game::ArkSaveDataType>();
    ark->UseSaveData(record);
    // A season whose previous one ranked the player first.
    game::ServerResponse<game::ArkEnterResponse> reply;
    reply.data.emplace();
    reply.data->seasonData.emplace();
    reply.data->seasonData->_id = "s2";
    reply.data->seasonData->rankingStartDate = "2026-01-09T00:00:00Z";
    reply.data->seasonData->rankingEndDate = "2026-01-11T23:59:59Z";
    reply.data->prevSeasonEndTime = "2026-01-04T23:59:59Z";
    reply.data->prevRankingInfo.emplace();
    reply.data->prevRankingInfo->myRankInfo = game::ArkMyRankingItem{1, "g"};
    server->enter = reply;
  }
  void TearDown() override {
    if (panelObject != nullptr) engine::Object::DestroyImmediate(panelObject);
    engine::Object::DestroyImmediate(server->gameObject());
    WalletTest::TearDown();
  }
  game::ArkEnterResult Enter() {
    engine::Task<game::ArkEnterResult> entry = ark->EnterArkSeasonAsync();
    EXPECT_TRUE(RunUntil([&] { return entry.IsCompleted(); }));
    return entry.GetResult();
  }
  // The result panel of an entry, claimed; whether its callback ran.
  bool Claim(const game::ArkEnterResult& entry) {
    if (panelObject == nullptr) panelObject = engine::GameObject::Create("ArkResultPanel");
    auto* panel = panelObject->GetComponent<game::ArkResultPanel>();
    if (panel == nullptr) panel = panelObject->AddComponent<game::ArkResultPanel>();
    bool calledBack = false;
    panel->OpenPanel(entry.PreviousSeasonRank.value_or(0), entry.PreviousSeasonMaxStage.value_or(0),
                     [&calledBack] { calledBack = true; }, entry.PreviousRankingInfo);
    engine::Task<> claim = panel->ClaimRewardAsync();
    EXPECT_TRUE(RunUntil([&] { return claim.IsCompleted(); }));
    return calledBack;
  }

  ClaimScriptedArkServer* server = nullptr;
  game::ArkManager* ark = nullptr;
  std::shared_ptr<game::ArkSaveDataType> record;
  engine::GameObject* panelObject = nullptr;
};

TEST_F(ArkPreviousSeasonClaimTest, ALostCloseAfterTheGrantIsSentAgainAndNeverGrantedTwice) {
  const game::ArkEnterResult first = Enter();
  ASSERT_TRUE(first.IsSuccess);
  ASSERT_EQ(first.PreviousSeasonRank, 1);
  const auto band = ark->DataService() != nullptr
                        ? game::ArkResultPanel::GetRewardDataForRank(ark->DataService()->GetArkRankingRewardList(), 1)
                        : nullptr;
  ASSERT_NE(band, nullptr);
  ASSERT_EQ(band->currency1Type, game::ECurrencyType::ArkGem);
  const int32_t gems = band->rank1Count;
  ASSERT_GT(gems, 0);

  // The close's reply is lost: the reward is already granted and marked as sent.
  server->reset.reset();
  EXPECT_TRUE(Claim(first));
  EXPECT_EQ(server->closes, 1);
  EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), gems);
  EXPECT_EQ(record->prevSeasonClaimSentFor, "2026-01-04T23:59:59Z");
  EXPECT_FALSE(record->hasPendingSeasonReward);

  // The next entry sends only the close, which now succeeds, and offers nothing.
  server->reset = game::ServerObjectResponse{};
  const game::ArkEnterResult second = Enter();
  ASSERT_TRUE(second.IsSuccess);
  EXPECT_FALSE(second.HasPreviousSeasonReward);
  EXPECT_FALSE(second.PreviousSeasonRank.has_value());
  EXPECT_EQ(server->closes, 2);
  EXPECT_TRUE(record->prevSeasonClaimSentFor.empty());
  EXPECT_FALSE(record->hasPendingSeasonReward);

  // A panel shown again from a stale entry grants nothing more: the season is closed only.
  server->reset.reset();
  const game::ArkEnterResult third = Enter();
  EXPECT_TRUE(third.HasPreviousSeasonReward);  // the scripted server still holds it
  record->prevSeasonClaimSentFor = "2026-01-04T23:59:59Z";
  EXPECT_TRUE(Claim(third));
  EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), gems);
}

TEST_F(ArkPreviousSeasonClaimTest, AnotherSeasonsMarkIsDroppedAndItsResultOffered) {
  record->prevSeasonClaimSentFor = "2025-12-28T23:59:59Z";
  const game::ArkEnterResult entry = Enter();
  EXPECT_TRUE(entry.HasPreviousSeasonReward);
  EXPECT_EQ(server->closes, 0);
  EXPECT_TRUE(record->prevSeasonClaimSentFor.empty());
}

TEST(ArkResultPanelBands, TheBandOfARank) {
  std::vector<std::shared_ptr<game::ArkRankingDataSO>> rows;
  for (int32_t rank : {1, 2, 3, 4, 11}) {
    auto row = std::make_shared<game::ArkRankingDataSO>();
    row->rank = rank;
    rows.push_back(row);
  }
  struct Case {
    int32_t rank;
    int32_t band;  // 0: none
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{7, 4}, Case{10, 4}, Case{11, 11}, Case{500, 11}}) {
    const auto found = game::ArkResultPanel::GetRewardDataForRank(rows, c.rank);
    EXPECT_EQ(found ? found->rank : 0, c.band) << c.rank;
  }
  EXPECT_EQ(game::ArkResultPanel::GetRewardDataForRank({}, 1), nullptr);
}

}  // namespace
