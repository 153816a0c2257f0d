// The coupon popup: the typed code is cleaned as it is typed, and a redemption against the peer's
// authored coupons grants once (wallet, reward popup, close after 1.5 s); every other outcome is
// a toast that leaves the popup open. The outcome table runs over a scripted server facade.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/ui/InputField.h"
#include "game/server/services/CouponService.h"
#include "game/social/account/CouponInputPopupUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "SocialPeerFixture.h"

namespace {

using game::CouponInputPopupUI;
using game::ECurrencyType;

TEST(CouponCodeTest, TheCodeKeepsAsciiLettersAndDigitsInUpperCaseUpToTwenty) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // The limit counts kept characters, not typed ones: the hyphenated row types 41 characters, of
  // which 21 are letters, and keeps a to t. Cutting to 20 first would leave only ten letters, a to
  // j. Characters outside ASCII vanish whole, so the Korean row comes out empty.
  const Case cases[] = {
      {"abc-123 ä", "ABC123"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},  // 25 letters: the first 20
      {"a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p-q-r-s-t-u", "ABCDEFGHIJKLMNOPQRST"},
      {"  vordan 2025  ", "VORDAN2025"},
      {"쿠폰", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CouponInputPopupUI::SanitizeCouponCode(c.typed), c.kept) << c.typed;
}

class CouponRedemption : public test_social::SocialPeerTest {
 protected:
  CouponInputPopupUI* Open() {
    auto* popup = ui().Show<CouponInputPopupUI>();
    EXPECT_NE(popup, nullptr);
    RunFor(0.5f);  // the show animation ends with the field focused
    return popup;
  }
  // Goes through the field and the button as a player would, then waits for an end of either kind:
  // the processing flag drops, or the popup is gone because a grant closed it.
  void Redeem(CouponInputPopupUI* popup, const std::string& typed) {
    popup->_couponInputField->SetText(typed);
    ASSERT_TRUE(popup->_confirmButton->Click());
    ASSERT_TRUE(Pump([&] { return !popup->IsProcessing() || popup->IsDestroyed(); }, 3000));
  }
};

// The first redemption clicks the button by hand instead of calling Redeem, because Redeem waits
// until processing is over and the locked state in between could not be checked.
TEST_F(CouponRedemption, TheAuthoredCodeGrantsItsGemsOnceAndASecondTryIsInvalid) {
  StartPlayer();
  const int32_t gemsBefore = wallet->GetCurrency(ECurrencyType::Gem);
  CouponInputPopupUI* popup = Open();
  EXPECT_FALSE(popup->_confirmButton->interactable()) << "an empty field";
  popup->_couponInputField->SetText("vordan-2025");
  EXPECT_EQ(popup->_couponInputField->text(), "VORDAN2025");
  EXPECT_TRUE(popup->_confirmButton->interactable());
  ASSERT_TRUE(popup->_confirmButton->Click());
  // No frame runs between the click and this check, so the flag has to be set by the click itself,
  // which is what keeps a second click from sending a second redemption.
  EXPECT_TRUE(popup->IsProcessing());
  EXPECT_FALSE(popup->_confirmButton->interactable()) << "one redemption at a time";
  popup->_cancelButton->Click();  // ignored while processing
  ASSERT_TRUE(Pump([&] { return wallet->GetCurrency(ECurrencyType::Gem) == gemsBefore + 100; }));
  EXPECT_EQ(LastToast(), Text("mail_received"));
  EXPECT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
  EXPECT_NE(ui().IsOpened<CouponInputPopupUI>(), nullptr) << "open until 1.5 s have passed";
  RunFor(1.6f);
  EXPECT_EQ(ui().IsOpened<CouponInputPopupUI>(), nullptr);
  // The save travels through a queue, so it has to go out before the peer is asked; a load sent
  // earlier could still answer with the old amount.
  ASSERT_TRUE(QueueSent(*store));
  auto stored = peer->Post("/gameData/load", {{"key", "currency"}}, game::AuthTokenHelper::GetAccessToken());
  EXPECT_EQ((*stored.envelope)["data"]["data"]["gem"], gemsBefore + 100) << "the wallet was saved";

  ui().HideAllPopups().Forget();
  RunFrames(3);
  popup = Open();
  EXPECT_EQ(popup->_couponInputField->text(), "") << "each opening empties the field";
  Redeem(popup, "VORDAN2025");
  EXPECT_EQ(LastToast(), Text("coupon_invalid"));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gemsBefore + 100);
  EXPECT_NE(ui().IsOpened<CouponInputPopupUI>(), nullptr);
  EXPECT_EQ(popup->_couponInputField->text(), "VORDAN2025") << "the typed text stays after a failure";
}

TEST_F(CouponRedemption, UnknownAndExpiredCodesAreInvalidAndGrantNothing) {
  StartPlayer();
  const auto before = wallet->GetAllCurrencies();
  CouponInputPopupUI* popup = Open();
  for (const char* code : {"NOSUCHCODE", "SUMMER2024"}) {
    SCOPED_TRACE(code);
    popup->_couponInputField->SetText("");
    Redeem(popup, code);
    EXPECT_EQ(LastToast(), Text("coupon_invalid"));
  }
  EXPECT_EQ(wallet->GetAllCurrencies(), before);
}

// Answers the redemption with what the test put in place.
class ScriptedCouponServer final : public game::ServerManager {
 public:
  // Records the code before it may throw, so the exception case can check what was sent too. This
  // is no coroutine: the throw leaves the call itself, and a reply comes as an already finished
  // task, so the caller needs only a couple of frames.
  engine::Task<std::optional<game::ServerResponse<game::CouponResponse>>> UseCouponAsync(std::string code) override {
    lastCode = code;
    if (throws) throw std::runtime_error("broken pipe");
    return engine::FromResult(reply);
  }
  std::optional<game::ServerResponse<game::CouponResponse>> reply;
  std::string lastCode;
  bool throws = false;
};

class CouponOutcomeTest : public test_social::SocialPeerTest {};

TEST_F(CouponOutcomeTest, EveryOutcomeOfTheTableIsToldAndOnlyAGrantCloses) {
  StartPlayer();
  auto* scripted = engine::GameObject::Create("ScriptedCoupons")->AddComponent<ScriptedCouponServer>();
  // Replaced only after StartPlayer, so the player's start still runs against the fixture's own
  // server; the end of the test puts that one back.
  locator.Put<game::ServerManager>(scripted);
  using R = game::ServerResponse<game::CouponResponse>;
  // With withItems false the list stays unset, which the table keeps apart from a list that is
  // present but empty.
  auto Data = [](bool success, std::vector<game::RewardItem> items, bool withItems = true) {
    R r;
    r.code = 200;
    game::CouponResponse data;
    data.success = success;
    if (withItems) data.changedItems = std::move(items);
    r.data = data;
    return r;
  };
  auto Error = [](std::string message) {
    R r;
    r.hasError = true;
    r.message = std::move(message);
    return r;
  };
  R noData;
  struct Case {
    const char* name;
    std::optional<R> reply;
    bool throws;
    std::string toast;
    bool closes;
  };
  // An error message that is a text key is shown translated, any other is shown as it came, and an
  // empty one falls back to the general failure text. In the last row the list is not empty, so
  // the popup counts it as a grant and closes, though no currency is found in it.
  const std::vector<Case> cases = {
      {"no reply", std::nullopt, false, Text("coupon_use_failed"), false},
      {"error with a plain message", Error("Coupon server busy"), false, "Coupon server busy", false},
      {"error with a key", Error("coupon_invalid"), false, Text("coupon_invalid"), false},
      {"error without message", Error(""), false, Text("coupon_use_failed"), false},
      {"no data", noData, false, Text("coupon_use_failed"), false},
      {"no items, not a success", Data(false, {}), false, Text("coupon_invalid"), false},
      {"no items, a success", Data(true, {}, false), false, Text("coupon_use_failed"), false},
      {"an exception", std::nullopt, true, Text("coupon_use_error"), false},
      {"items naming no currency", Data(true, {{"NotACurrency", 5, ""}}), false, Text("mail_received"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scripted->reply = c.reply;
    scripted->throws = c.throws;
    engine::Ref<CouponInputPopupUI> popup = ui().Show<CouponInputPopupUI>();  // a grant closes and frees it
    RunFor(0.5f);
    popup->_couponInputField->SetText(" code1 ");
    popup->OnConfirmClicked();
    RunFrames(2);
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_EQ(scripted->lastCode, "CODE1") << "sent trimmed";
    RunFor(1.6f);
    EXPECT_EQ(ui().IsOpened<CouponInputPopupUI>() == nullptr, c.closes);
    EXPECT_EQ(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr) << "nothing was obtained";
    // A Ref turns false once its object is destroyed, so this reads the flag only on a live popup;
    // it must be cleared on every path, the exception included.
    EXPECT_TRUE(!popup || !popup->IsProcessing());
    ui().HideAllPopups().Forget();
    RunFrames(3);
  }
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[CouponInputPopupUI] 쿠폰 사용 실패: broken pipe"));

  // Two items of one currency are summed into one reward entry.
  const int32_t gold = wallet->GetCurrency(ECurrencyType::Gold);
  // Gold is named once by its name and once by the number 0, giving 5 + 7 = 12; the unknown name
  // adds nothing and makes no entry.
  auto summed = CouponInputPopupUI::ApplyAllCurrencyFromChangedItems(
      std::vector<game::RewardItem>{{"Gold", 5, ""}, {"0", 7, ""}, {"Nope", 1, ""}}, false);
  EXPECT_EQ(summed, (CouponInputPopupUI::CurrencyAmounts{{ECurrencyType::Gold, 12}}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), gold + 12);
  // The entries keep the order the items named them in, not the currencies' order.
  auto ordered = CouponInputPopupUI::ApplyAllCurrencyFromChangedItems(
      std::vector<game::RewardItem>{{"Gem", 2, ""}, {"Gold", 3, ""}, {"Gem", 1, ""}}, false);
  ASSERT_EQ(ordered.size(), 2u);
  EXPECT_EQ(ordered.begin()->first, ECurrencyType::Gem) << "the first item's currency comes first";
  EXPECT_EQ(ordered, (CouponInputPopupUI::CurrencyAmounts{{ECurrencyType::Gem, 3}, {ECurrencyType::Gold, 3}}));
  // The real server goes back before the scripted one is destroyed, so the locator holds no
  // pointer to a freed object.
  locator.Put<game::ServerManager>(server);
  engine::Object::DestroyImmediate(scripted->gameObject());
}

}  // namespace
