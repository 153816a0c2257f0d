// The previous-season claim's order: the result panel asks the server to close the season and
// grants the band reward only once it agrees; a refusal or a lost reply grants nothing and the
// button works again. A record from an older build that granted the season before its close (its
// "sent" mark) has only the close sent again at entry, never the grant. Also the band of a rank.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/ArkResultPanel.h"
#include "game/server/ServerManager.h"

#include "game/modes/ark/ArkClaimServer.h"

namespace {

using test_ark::ClaimScriptedArkServer;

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
  // The result panel of an entry, with a claim button bound as the lobby's template binds it.
  game::ArkResultPanel* Open(const game::ArkEnterResult& entry) {
    if (panelObject == nullptr) panelObject = engine::GameObject::Create("ArkResultPanel");
    auto* panel = panelObject->GetComponent<game::ArkResultPanel>();
    if (panel == nullptr) {
      panel = panelObject->AddComponent<game::ArkResultPanel>();
      engine::GameObject* button = engine::GameObject::Create("ClaimButton");
      button->transform()->SetParent(panelObject->transform(), false);
      panel->_claimButton = button->AddComponent<engine::Button>();
    }
    panel->OpenPanel(entry.PreviousSeasonRank.value_or(0), entry.PreviousSeasonMaxStage.value_or(0),
                     [this] { ++calledBack; }, entry.PreviousRankingInfo);
    return panel;
  }
  // Taps the claim button; the scripted server answers at once.
  void Tap(game::ArkResultPanel* panel) {
    panel->_claimButton->onClick.Invoke();
    RunFrames(5);
  }
  int32_t FirstBandGems() const {
    const auto band = ark->DataService() != nullptr
                          ? game::ArkResultPanel::GetRewardDataForRank(ark->DataService()->GetArkRankingRewardList(), 1)
                          : nullptr;
    if (band == nullptr || band->currency1Type != game::ECurrencyType::ArkGem) return 0;
    return band->rank1Count;
  }

  ClaimScriptedArkServer* server = nullptr;
  game::ArkManager* ark = nullptr;
  std::shared_ptr<game::ArkSaveDataType> record;
  engine::GameObject* panelObject = nullptr;
  int32_t calledBack = 0;
};

TEST_F(ArkPreviousSeasonClaimTest, TheRewardIsGrantedOnlyOnceTheServerHasClosedTheSeason) {
  const game::ArkEnterResult entry = Enter();
  ASSERT_TRUE(entry.IsSuccess);
  ASSERT_EQ(entry.PreviousSeasonRank, 1);
  const int32_t gems = FirstBandGems();
  ASSERT_GT(gems, 0);
  game::ArkResultPanel* panel = Open(entry);

  // A refused close and a lost reply alike grant nothing and give the button back.
  game::ServerObjectResponse refused;
  refused.hasError = true;
  refused.message = "closed elsewhere";
  for (const std::optional<game::ServerObjectResponse>& reply : {std::optional(refused), std::optional<game::ServerObjectResponse>()}) {
    server->reset = reply;
    ClearLogs();
    Tap(panel);
    EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), 0) << reply.has_value();
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ArkResultPanel] Failed to claim previous season reward"));
    EXPECT_FALSE(panel->IsClaiming());
    EXPECT_TRUE(panel->_claimButton->IsInteractable());
    EXPECT_EQ(calledBack, 0);
    EXPECT_TRUE(record->prevSeasonClaimSentFor.empty()) << "no claim marks the season as granted";
  }
  EXPECT_EQ(server->closes, 2);

  // Accepted: granted once; the panel is done and a further tap sends nothing.
  server->reset = game::ServerObjectResponse{};
  Tap(panel);
  EXPECT_EQ(server->closes, 3);
  EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), gems);
  EXPECT_EQ(calledBack, 1);
  EXPECT_TRUE(panel->IsClaiming());
  EXPECT_FALSE(panel->_claimButton->IsInteractable());
  EXPECT_FALSE(record->hasPendingSeasonReward);
  EXPECT_TRUE(record->prevSeasonClaimSentFor.empty());
  Tap(panel);
  EXPECT_EQ(server->closes, 3);
  EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), gems);
}

// A record from an older build that granted the season before the server closed it.
TEST_F(ArkPreviousSeasonClaimTest, AnOldRecordsGrantedSeasonIsClosedAtEntryAndNotGrantedAgain) {
  record->prevSeasonClaimSentFor = "2026-01-04T23:59:59Z";

  // The close is lost once more: the entry offers nothing and keeps the mark for the next one.
  server->reset.reset();
  const game::ArkEnterResult lost = Enter();
  ASSERT_TRUE(lost.IsSuccess);
  EXPECT_FALSE(lost.HasPreviousSeasonReward);
  EXPECT_FALSE(lost.PreviousSeasonRank.has_value());
  EXPECT_EQ(server->closes, 1);
  EXPECT_EQ(record->prevSeasonClaimSentFor, "2026-01-04T23:59:59Z");

  // A panel still open from an earlier entry only closes the season.
  game::ArkEnterResult stale = lost;
  stale.PreviousSeasonRank = 1;
  game::ArkResultPanel* panel = Open(stale);
  server->reset = game::ServerObjectResponse{};
  Tap(panel);
  EXPECT_EQ(server->closes, 2);
  EXPECT_EQ(calledBack, 1);
  EXPECT_TRUE(record->prevSeasonClaimSentFor.empty());

  // Next time the server has closed it for good.
  record->prevSeasonClaimSentFor = "2026-01-04T23:59:59Z";
  const game::ArkEnterResult closed = Enter();
  ASSERT_TRUE(closed.IsSuccess);
  EXPECT_FALSE(closed.HasPreviousSeasonReward);
  EXPECT_EQ(server->closes, 3);
  EXPECT_TRUE(record->prevSeasonClaimSentFor.empty());
  EXPECT_FALSE(record->hasPendingSeasonReward);
  EXPECT_EQ(ark->GetCurrency(game::ECurrencyType::ArkGem), 0) << "granted by the older build, not here";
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
