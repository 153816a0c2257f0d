// Last season's punch-king rank reward against the loopback server: the reward is granted only
// once the server has closed the season for the player; a refusal grants nothing, says so and
// lets the player try again; without a server the claim button simply comes back.

#include <gtest/gtest.h>

#include <memory>

#include "game/core/localization/LocalizationManager.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/punch_king/ui/PunchKingRankRewardPopupUI.h"
#include "game/modes/punch_king/ui/PunchKingScreenTemplates.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/ToastUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "support/PunchKingSeasonReply.h"

namespace {

using game::ECurrencyType;

// The value -1 cast to the currency type marks an unused reward slot. A ranking row holds three
// currency and amount pairs, and the slots that pay nothing carry this marker with an amount of 0.
constexpr auto PK_NO_CURRENCY = static_cast<ECurrencyType>(-1);

// Logs in against the loopback server and hands the popup a wallet and a dungeon manager of its
// own, so a test can read the balance before and after a claim.
class PunchKingRankRewardClaimAgainstPeer : public test_meta::PeerAccountTest {
 protected:
  void SetUp() override {
    PeerAccountTest::SetUp();
    game::PunchKingScreenTemplates::RegisterAll();
    LogIn();
    wallet = Make<game::CurrencyManager>();
    Init(*wallet);
    wallet->MarkServerDataApplied();
    dungeon = Make<game::PunchKingDungeonManager>();
    // One row is enough here: rank 1 pays 300 gems and its other two slots are empty. The granted
    // case therefore expects the balance from before plus 300.
    dungeon->SetRankingRows({{1, ECurrencyType::Gem, 300, PK_NO_CURRENCY, 0, PK_NO_CURRENCY, 0}});
  }
  void TearDown() override {
    // Hiding is started but not awaited, so a few frames run for it while the login, the managers
    // and the server of the base fixture still exist.
    ui().HideAllPopups().Forget();
    RunFrames(3);
    PeerAccountTest::TearDown();
  }
  // Returns null both when the popup cannot be shown and when it is no longer open a frame later.
  // Callers assert on the result before touching the claim button.
  game::PunchKingRankRewardPopupUI* OpenFirstPlace() {
    auto* popup = dynamic_cast<game::PunchKingRankRewardPopupUI*>(ui().Show<game::PunchKingRankRewardPopupUI>());
    if (popup == nullptr) return nullptr;
    popup->ShowRankRewardPopup(support::PunchKingPreviousSeason(1), [this] { ++claimedCallbacks; });
    RunFrames(1);
    return ui().IsOpened<game::PunchKingRankRewardPopupUI>() != nullptr ? popup : nullptr;
  }
  // Taps the claim button and runs until its request is answered (the button is usable again or
  // the popup has gone).
  void Claim(game::PunchKingRankRewardPopupUI* popup) {
    // The popup may be destroyed while its request runs, so the wait condition asks this reference
    // before it reads the button.
    engine::Ref<game::PunchKingRankRewardPopupUI> ref(popup);
    popup->_claimRewardButton->onClick.Invoke();
    ASSERT_TRUE(PumpWithWorker([&] {
      return !ref || !ui().IsOpened<game::PunchKingRankRewardPopupUI>() || ref->_claimRewardButton->IsInteractable();
    }));
    RunFrames(2);
  }
  // Compares with the localized text of the key, so the check does not depend on the language.
  // With no toast manager, no toast or no text on it, the answer is false.
  bool ToastShows(const char* key) {
    auto* toasts = game::FindRootManager<game::ToastManager>();
    game::ToastUI* view = toasts != nullptr ? toasts->CurrentToast() : nullptr;
    return view != nullptr && view->messageText && view->messageText->text() == game::LocalizationManager::GetLocalizedText(key);
  }

  std::shared_ptr<game::CurrencyManager> wallet;
  std::shared_ptr<game::PunchKingDungeonManager> dungeon;
  int claimedCallbacks = 0;
};

TEST_F(PunchKingRankRewardClaimAgainstPeer, TheRewardIsGrantedOnlyOnceTheServerClosedTheSeason) {
  auto* popup = OpenFirstPlace();
  ASSERT_NE(popup, nullptr);
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);

  // The fault is never removed by the test, yet the second claim below succeeds: it is used up by
  // the first request.
  peer->Server().AddFault("/punchKing/resetLastSeasonData", devserver::Fault::Refused());
  Claim(popup);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems) << "a refused close grants nothing";
  EXPECT_TRUE(ToastShows("reward_claim_failed"));
  ASSERT_NE(ui().IsOpened<game::PunchKingRankRewardPopupUI>(), nullptr) << "the popup stays for another try";
  EXPECT_TRUE(popup->_claimRewardButton->IsInteractable());
  EXPECT_EQ(claimedCallbacks, 0);

  // The pointer is still good for a second tap because the popup was asserted open after the
  // refusal.
  Claim(popup);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems + 300);
  EXPECT_EQ(ui().IsOpened<game::PunchKingRankRewardPopupUI>(), nullptr);
  EXPECT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
}

// A rank whose row pays nothing: the season is closed, nothing is granted without a word, and the
// notice shows the empty map and calls back when it closes.
TEST_F(PunchKingRankRewardClaimAgainstPeer, ARowThatPaysNothingStillShowsItsNoticeAndCallsBackOnItsClose) {
  dungeon->SetRankingRows({{1, PK_NO_CURRENCY, 0, PK_NO_CURRENCY, 0, PK_NO_CURRENCY, 0}});
  auto* popup = OpenFirstPlace();
  ASSERT_NE(popup, nullptr);
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  // Logs from opening the popup are dropped, so the checks below speak of the claim alone.
  ClearLogs();
  Claim(popup);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems);
  EXPECT_EQ(ui().IsOpened<game::PunchKingRankRewardPopupUI>(), nullptr);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "CurrencyManager 또는 보상 데이터를 찾을 수 없습니다!"));
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "RewardClaimPopupUI 생성 실패!")) << "an empty reward is no missing data";
  auto* notice = dynamic_cast<game::RewardClaimPopupUI*>(ui().IsOpened<game::RewardClaimPopupUI>());
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->Rewards().empty());
  EXPECT_EQ(claimedCallbacks, 0) << "the lobby refresh waits for the notice";
  notice->ClosePopup();
  RunFrames(3);
  EXPECT_EQ(claimedCallbacks, 1);
}

TEST_F(PunchKingRankRewardClaimAgainstPeer, WithoutAServerTheClaimOnlyComesBack) {
  auto* popup = OpenFirstPlace();
  ASSERT_NE(popup, nullptr);
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  // The server manager is taken away after the popup has opened, so it is the claim itself that
  // misses it. The last line puts it back for the teardown.
  locator.Put<game::ServerManager>(nullptr);
  ClearLogs();
  Claim(popup);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[PunchKingRankRewardPopupUI] ServerManager를 찾을 수 없습니다!"));
  // A missing server is told apart from a refusal: it logs its own error and shows neither the
  // failure log nor the toast.
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "보상 수령 실패"));
  EXPECT_FALSE(ToastShows("reward_claim_failed"));
  EXPECT_TRUE(popup->_claimRewardButton->IsInteractable());
  locator.Put<game::ServerManager>(server);
}

}  // namespace
