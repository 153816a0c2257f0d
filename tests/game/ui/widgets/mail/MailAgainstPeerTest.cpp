// The mailbox and the coupons against the loopback peer over real HTTP, with the peer's authored
// content: the list, the read mark, one receive through the mail popup credited to the wallet
// exactly as the reply's changedItems say, every refusal (repeat, unknown, foreign, expired)
// changing nothing, receive-all skipping what was received, and a coupon granted once.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "game/server/services/CouponService.h"
#include "game/server/services/MailService.h"
#include "game/social/SocialPeerFixture.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/mail/MailDetailPopupUI.h"
#include "game/ui/widgets/popups/CommonPopupTemplates.h"

namespace {

using game::ECurrencyType;
using game::MailData;
using game::MailDetailPopupUI;

// The 64-bit factor matters: 31 days are 2,678,400,000 ms, more than a 32-bit int can hold.
constexpr int64_t MAIL_DAY_MS = 24LL * 60 * 60 * 1000;

class MailAgainstPeer : public test_social::SocialPeerTest {
 protected:
  MailAgainstPeer() {
    // Set in the constructor so that the option is in place before SetUp runs. The content folder
    // is found next to the assets root, not inside it.
    peerOptions.contentDir = (engine::DefaultAssetsRoot().parent_path() / "tools" / "devserver" / "content").string();
  }
  void SetUp() override {
    SocialPeerTest::SetUp();
    game::CommonPopupTemplates::RegisterAll();
  }

  std::vector<MailData> Mailbox() {
    // A bad reply is recorded as a failure and turned into an empty list, because a fatal
    // assertion cannot be used in a function that returns a value. Callers therefore check the
    // size or the mails they find before using them.
    auto reply = Await(server->GetMailListAsync());
    EXPECT_TRUE(reply && !reply->hasError && reply->data && reply->data->userMailData);
    return reply && reply->data && reply->data->userMailData ? *reply->data->userMailData : std::vector<MailData>{};
  }
  // The result points into the vector passed in, so that vector must be a named one that outlives
  // the pointer. Mails without a title are skipped, and no match gives null.
  static const MailData* Titled(const std::vector<MailData>& mails, const std::string& title) {
    for (const MailData& mail : mails)
      if (mail.post_title && *mail.post_title == title) return &mail;
    return nullptr;
  }
  // Counts the matching requests the journal holds so far, whoever sent them, so a test that has
  // already sent some must compare with an earlier count.
  size_t Sent(const std::string& path) {
    size_t count = 0;
    for (const auto& line : Journal())
      if (line["path"] == path) ++count;
    return count;
  }
};

TEST_F(MailAgainstPeer, TheWelcomeMailIsReceivedOnceThroughThePopupAndTheCouponOnce) {
  StartPlayer();
  std::vector<MailData> mails = Mailbox();
  ASSERT_EQ(mails.size(), 2u);
  const MailData* welcome = Titled(mails, "Welcome, Commander");
  ASSERT_NE(welcome, nullptr);
  EXPECT_FALSE(welcome->is_read);
  EXPECT_FALSE(welcome->received);
  ASSERT_TRUE(welcome->expired_time.has_value());
  auto unread = Await(server->HasUnreadMailAsync());
  ASSERT_TRUE(unread && unread->data);
  EXPECT_TRUE(unread->data->hasUnreadMail);

  // The balances before the receive; later checks look at the difference, so the starting amounts
  // do not matter.
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  const int32_t gold = wallet->GetCurrency(ECurrencyType::Gold);
  // The popup shares this object and marks it read and received, which is what the test waits for.
  // The copy keeps the mailbox read above as it was.
  auto shared = std::make_shared<MailData>(*welcome);
  std::vector<MailData> listed;
  MailDetailPopupUI::MailListUpdateCallback update = [&listed](const std::vector<MailData>& after) { listed = after; };
  MailDetailPopupUI* popup = ui().Show<MailDetailPopupUI>(game::UIParams{shared, update});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->RewardDisplayCount(), 2u);
  EXPECT_EQ(popup->_receiveButtonText->text(), Text("mail_btn_receive"));
  ASSERT_TRUE(Pump([&] { return shared->is_read; })) << "the read mark is sent on opening";

  // Two quick taps: one receive.
  popup->OnReceiveClicked();
  // No time passes between the two calls, so the second comes while the first request is still
  // under way and must be dropped. The journal then shows a single receive.
  popup->OnReceiveClicked();
  ASSERT_TRUE(Pump([&] { return shared->received; }));
  EXPECT_EQ(Sent("/post/receive"), 1u);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems + 300);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), gold + 2000);
  EXPECT_EQ(popup->_receiveButtonText->text(), Text("mail_btn_received"));
  EXPECT_FALSE(popup->_receiveButton->interactable());
  EXPECT_NE(ui().IsOpened<game::RewardClaimPopupUI>(), nullptr);
  EXPECT_EQ(LastToast(), Text("mail_received"));
  // The update callback filled this list after the receive, so it shows the server's view and not
  // the flag that the popup set on its own copy.
  const MailData* listedWelcome = Titled(listed, "Welcome, Commander");
  ASSERT_NE(listedWelcome, nullptr) << "the list takes the server's mailbox";
  EXPECT_TRUE(listedWelcome->received);
  EXPECT_NE(ui().IsOpened<MailDetailPopupUI>(), nullptr);
  // The popup is still open just after the receive; 1.6 s is enough to pass its delay of 1.5 s.
  RunFor(1.6f);
  EXPECT_EQ(ui().IsOpened<MailDetailPopupUI>(), nullptr) << "closed 1.5 s after the receive";

  // A repeat is refused and credits nothing.
  auto again = Await(server->ReceiveMailAsync(welcome->mail_uuid));
  ASSERT_TRUE(again);
  const bool repeatRefused = again->hasError;
  EXPECT_TRUE(repeatRefused);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems + 300);

  // The received mail shows as received in a new opening.
  ui().HideAllPopups().Forget();
  RunFrames(3);
  // Opened with the mail alone, without a list callback: the button state must come from the
  // mail's received flag.
  popup = ui().Show<MailDetailPopupUI>(game::UIParams{shared});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_receiveButtonText->text(), Text("mail_btn_received"));
  EXPECT_FALSE(popup->_receiveButton->interactable());

  // The coupon: once per account; the reuse is the invalid-code verdict, told in the player's text.
  auto coupon = Await(server->UseCouponAsync("VORDAN2025"));
  ASSERT_TRUE(coupon && !coupon->hasError && coupon->data && coupon->data->changedItems);
  ASSERT_EQ(coupon->data->changedItems->size(), 1u);
  EXPECT_EQ((*coupon->data->changedItems)[0].item_id, "Gem");
  EXPECT_EQ((*coupon->data->changedItems)[0].item_count, 100);
  // Blanks around the code must not make it count as a fresh one.
  auto reuse = Await(server->UseCouponAsync("  VORDAN2025 "));
  ASSERT_TRUE(reuse);
  EXPECT_TRUE(reuse->hasError);
  EXPECT_EQ(reuse->localizeKey, "coupon_invalid");
  EXPECT_EQ(reuse->message, Text("coupon_invalid"));
  // Rules out that the message and the expected text are both just the bare key.
  EXPECT_NE(reuse->message, "coupon_invalid");

  // The line is printed only when all these results hold. Gem is expected at +300 and not +400, as
  // the coupon's 100 was requested from the service directly and is not counted in the wallet
  // here.
  if (wallet->GetCurrency(ECurrencyType::Gem) == gems + 300 && wallet->GetCurrency(ECurrencyType::Gold) == gold + 2000 &&
      repeatRefused && coupon->data->success && reuse->hasError)
    std::printf("mail: received 300 Gem 2000 Gold once, repeat refused; coupon VORDAN2025 once, reuse refused\n");
}

TEST_F(MailAgainstPeer, UnknownForeignAndExpiredMailsAreRefusedAndReceiveAllSkipsWhatWasReceived) {
  StartPlayer();
  std::vector<MailData> mails = Mailbox();
  const MailData* welcome = Titled(mails, "Welcome, Commander");
  const MailData* note = Titled(mails, "A note from the operations team");
  ASSERT_TRUE(welcome && note);
  EXPECT_FALSE(note->HasRewards());

  // Another account's mail.
  const std::string otherToken = peer->LoginAsGuest("other-device-0002");
  ASSERT_FALSE(otherToken.empty());
  auto otherBox = peer->Post("/post/find", test_server::Json::object(), otherToken);
  ASSERT_TRUE(otherBox.envelope);
  const auto& otherMails = (*otherBox.envelope)["data"]["userMailData"];
  ASSERT_EQ(otherMails.size(), 2u);
  // Taken as a copy: otherMails refers into otherBox, which is assigned anew below.
  const std::string foreign = otherMails[0]["mail_uuid"].get<std::string>();

  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  // One id exists but belongs to someone else, the other does not exist; both must be refused, and
  // neither may change anything.
  for (const std::string& id : {foreign, std::string("mail-nobody-0")}) {
    SCOPED_TRACE(id);
    auto refused = Await(server->ReceiveMailAsync(id));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->hasError);
  }
  otherBox = peer->Post("/post/find", test_server::Json::object(), otherToken);
  EXPECT_FALSE((*otherBox.envelope)["data"]["userMailData"][0]["received"].get<bool>()) << "the foreign mail is untouched";

  auto one = Await(server->ReceiveMailAsync(welcome->mail_uuid));
  ASSERT_TRUE(one && !one->hasError && one->data && one->data->changedItems);
  EXPECT_EQ(one->data->changedItems->size(), 2u);
  // A mixed batch is no error as a whole: the mail already received and the foreign one are passed
  // over, and the note brings no items. Afterwards both of the player's mails count as received,
  // the note included, while the foreign one does not.
  auto all = Await(server->ReceiveAllMailAsync({welcome->mail_uuid, note->mail_uuid, foreign}));
  ASSERT_TRUE(all && !all->hasError && all->data);
  EXPECT_TRUE(!all->data->changedItems || all->data->changedItems->empty()) << "the received one is skipped";
  for (const MailData& mail : Mailbox()) EXPECT_TRUE(mail.received) << *mail.post_title;
  otherBox = peer->Post("/post/find", test_server::Json::object(), otherToken);
  EXPECT_FALSE((*otherBox.envelope)["data"]["userMailData"][0]["received"].get<bool>());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems) << "the client credits only a popup's receive";

  // A mail without rewards: no reward section, the button is "confirm" and closes the popup.
  const size_t receivesBefore = Sent("/post/receive");
  // The note comes from the mailbox read at the start, so it still has its flags from before
  // receive-all.
  MailDetailPopupUI* popup = ui().Show<MailDetailPopupUI>(game::UIParams{std::make_shared<MailData>(*note)});
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_rewardSection->activeSelf());
  EXPECT_EQ(popup->_receiveButtonText->text(), Text("confirm"));
  EXPECT_TRUE(popup->_receiveButton->interactable());
  popup->OnReceiveClicked();
  RunFrames(3);
  EXPECT_EQ(ui().IsOpened<MailDetailPopupUI>(), nullptr);
  EXPECT_EQ(Sent("/post/receive"), receivesBefore) << "no receive for a mail without rewards";

  // 31 days on, the other account's mails have expired: not listed, not receivable.
  peer->AdvanceServerTimeMs(31 * MAIL_DAY_MS);
  const std::string later = peer->LoginAsGuest("other-device-0002");
  auto expired = peer->Post("/post/receive", {{"mail_uuid", foreign}}, later);
  ASSERT_TRUE(expired.envelope);
  // The refusal comes as a regular reply with its error flag set, so the envelope must be there
  // even though the receive failed.
  EXPECT_TRUE((*expired.envelope)["hasError"].get<bool>());
  auto gone = peer->Post("/post/find", test_server::Json::object(), later);
  EXPECT_TRUE((*gone.envelope)["data"]["userMailData"].empty());
}

}  // namespace
