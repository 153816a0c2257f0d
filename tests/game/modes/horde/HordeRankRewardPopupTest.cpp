// The horde season reward popup: a reply with both a legacy and a tier result shows the tier result,
// which the one claim settles and grants; a refused settlement grants nothing and leaves the claim
// switched off; and the legacy score leaves locked days out.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/server/records/ServerResponse.h"
#include "support/LogCapture.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/horde/ui/HordeRankRewardPopupUI.h"

namespace {

using game::ECurrencyType;
using game::ETierType;

// Drives the season reward popup from a filled enter reply to the wallet, without a server. The
// fixture gives the horde manager one tier row and one rank row, so the currency that arrives
// tells which result was granted: gems for the tier, gold for the legacy rank. A test fills the
// popup, claims, lets a few frames pass and then reads the wallet, the callbacks and the button.
// The score tests need no popup and call the static sum directly.
game::ServerObjectResponse Reply(bool error) {
  game::ServerObjectResponse reply;
  reply.hasError = error;
  reply.message = error ? "refused" : "";
  return reply;
}

// The horde manager must be in place and hold its reward rows before a test fills the popup,
// because the expected rewards come from those rows.
class HordeRankRewardPopupTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    horde = &Give<game::HordeDungeonManager>();
    game::HordeTierRewardData gold;
    gold.HordeRank = ETierType::Gold;
    // The reply's settlement below says Gold, grade 2, which is this row, so the tier reward is 40
    // gems.
    gold.rankingCutline = 6;  // grade 2
    gold.currency1Type = ECurrencyType::Gem;
    gold.rank1Count = 40;
    horde->RankingService().SetTierRows({gold});
    game::HordeRankRewardData first;
    // Rank 1 meets this cutline, so the legacy result is worth 700 gold.
    first.rankingCutline = 1;
    first.currency1Type = ECurrencyType::Gold;
    first.rank1Count = 700;
    horde->RankingService().SetRankRows({first});

    data.prevMyRank = 1;
    data.prevTotalRanking = std::vector<game::HordeRankingItem>{game::HordeRankingItem{}};
    data.prevMyScoreData = std::vector<game::PrevMyScoreData>{{1, "", 100}, {2, "", -1}, {3, "", 50}};
    // The settlement is optional and has to exist before its tier and grade are written through
    // the arrow.
    data.prevSeasonSettlement.emplace();
    data.prevSeasonSettlement->tier = static_cast<int32_t>(ETierType::Gold);
    data.prevSeasonSettlement->grade = 2;

    popupObject = engine::GameObject::Create("HordeRankRewardPopupUI");
    popup = popupObject->AddComponent<game::HordeRankRewardPopupUI>();
    // The button sits on an object of its own, not under the popup, so TearDown destroys both.
    claimButton = engine::GameObject::Create("ClaimRewardButton")->AddComponent<engine::Button>();
    popup->_claimRewardButton = claimButton;
    // Stands in for the server call. It captures the fixture, so refuse is read when the claim
    // runs and a test may set it after SetUp.
    popup->ClaimCall = [this]() -> engine::Task<std::optional<game::ServerObjectResponse>> {
      ++claims;
      co_return Reply(refuse);
    };
  }
  void TearDown() override {
    engine::Object::DestroyImmediate(claimButton->gameObject());
    engine::Object::DestroyImmediate(popupObject);
    WalletTest::TearDown();
  }
  void Claim() {
    popup->OnClaimRewardButtonClicked();
    // The claim is a coroutine; these frames let it finish before a test checks its effects.
    RunFrames(3);
  }

  game::HordeDungeonManager* horde = nullptr;
  game::HordeEnterResponse data;
  engine::GameObject* popupObject = nullptr;
  game::HordeRankRewardPopupUI* popup = nullptr;
  engine::Button* claimButton = nullptr;
  int claims = 0;
  bool refuse = false;
};

TEST_F(HordeRankRewardPopupTest, ASecondFillingReplacesTheFirstAndOneClaimGrantsWhatIsShown) {
  int firstCalledBack = 0;
  int secondCalledBack = 0;
  // With true as the last argument the popup shows the legacy rank result, with false the tier
  // result, from the same data.
  popup->ShowRankRewardPopup(data, [&firstCalledBack] { ++firstCalledBack; }, true);
  EXPECT_FALSE(popup->UsesTierDisplay());
  EXPECT_EQ(popup->RewardData(), (game::RewardMap{{ECurrencyType::Gold, 700}}));
  popup->ShowRankRewardPopup(data, [&secondCalledBack] { ++secondCalledBack; }, false);
  EXPECT_TRUE(popup->UsesTierDisplay()) << "the tier result replaces the legacy one";
  EXPECT_EQ(popup->RewardData(), (game::RewardMap{{ECurrencyType::Gem, 40}}));

  Claim();
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 40);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 0) << "the replaced result grants nothing";
  EXPECT_EQ(horde->HighestAchievedTier(), ETierType::Gold);
  EXPECT_EQ(firstCalledBack, 0);
  EXPECT_EQ(secondCalledBack, 1) << "the last filling's callback, once";
  // Both fillings are used up by the single claim, so the replaced one cannot be granted later.
  EXPECT_EQ(popup->PendingResults(), 0u);
}

TEST_F(HordeRankRewardPopupTest, ARefusedClaimGrantsNothingIsLoggedAndLeavesTheButtonOff) {
  refuse = true;
  int calledBack = 0;
  popup->ShowRankRewardPopup(data, [&calledBack] { ++calledBack; }, true);
  support::LogCapture logs;
  Claim();
  EXPECT_EQ(claims, 1);
  // A granted claim would have put 700 gold here.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 0);
  EXPECT_FALSE(claimButton->IsInteractable()) << "the popup stays open with its claim switched off";
  EXPECT_TRUE(logs.AnyErrorStartsWith("[HordeRankRewardPopupUI] 보상 수령 실패: "));
  EXPECT_EQ(calledBack, 0);
}

TEST(HordeRankRewardPopupScoreTest, TheLegacyScoreLeavesLockedDaysOut) {
  game::HordeEnterResponse data;
  EXPECT_EQ(game::HordeRankRewardPopupUI::LegacyScoreOf(data), 0);
  data.prevMyScoreData = std::vector<game::PrevMyScoreData>{{1, "", 100}, {2, "", -1}, {3, "", 50}};
  // 100 + 50 = 150; adding the locked day's -1 as a number would give 149.
  EXPECT_EQ(game::HordeRankRewardPopupUI::LegacyScoreOf(data), 150);
}

// Any non-negative 32-bit day score is the server's to send: the season's sum stays at
// 2147483647 instead of overflowing 32 bits, in both views of an enter reply.
TEST(HordeRankRewardPopupScoreTest, ASeasonScorePastTheRangeStaysAtItsTop) {
  std::string error;
  const auto reply = game::ParseServerResponse<game::HordeEnterResponse>(
      R"({"data":{"prevMyRank":1,"prevTotalRanking":[{}],"prevMyScoreData":[{"score":2147483647},{"score":1}]}})", &error);
  ASSERT_TRUE(reply && reply->data) << error;
  const auto info = reply->data->GetPrevRankingInfo();
  ASSERT_TRUE(info);
  // 2147483647 + 1 does not fit in 32 bits and would wrap to a negative score if it were added
  // plainly.
  EXPECT_EQ(info->myRankInfo.score, 2147483647);
  EXPECT_EQ(game::HordeRankRewardPopupUI::LegacyScoreOf(*reply->data), 2147483647);
}

}  // namespace
