// The settings panel's mail tab against the peer's authored mail: the list loaded at the switch to
// the tab in the mail order, the rows, and the receive-all that claims every receivable mail once
// and credits what the reply lists; the order and the days-left rule on their own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/util/DateTime.h"
#include "game/social/SocialPeerFixture.h"
#include "game/ui/lobby/LobbyTemplates.h"
#include "game/ui/lobby/settings/SettingsUI.h"
#include "game/ui/widgets/mail/MailItemComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/popups/CommonPopupTemplates.h"

namespace {

using game::ECurrencyType;
using game::MailData;
using game::SettingsUI;

// Each pair of neighbours in the expected order is settled by one rule. received-new has the
// latest date yet ends last, read-old and unread-old share a date and differ only in the read
// flag, and "soon" is no date, so undated follows the dated unread mails but still precedes the
// read one.
TEST(SettingsMailOrderTest, NotReceivedThenUnreadThenNewerFirst) {
  auto Mail = [](const char* id, bool received, bool read, const char* created) {
    auto mail = std::make_shared<MailData>();
    mail->mail_uuid = id;
    mail->received = received;
    mail->is_read = read;
    mail->createdAt = created;
    return mail;
  };
  // The mail that must end last is listed first, so a sort that left the list alone would fail.
  std::vector<std::shared_ptr<MailData>> mails{
      Mail("received-new", true, true, "2026-03-09T00:00:00Z"), Mail("read-old", false, true, "2026-03-01T00:00:00Z"),
      Mail("unread-old", false, false, "2026-03-01T00:00:00Z"), Mail("unread-new", false, false, "2026-03-05T00:00:00Z"),
      Mail("undated", false, false, "soon")};
  SettingsUI::SortMails(mails);
  std::vector<std::string> order;
  for (const auto& mail : mails) order.push_back(mail->mail_uuid);
  EXPECT_EQ(order, (std::vector<std::string>{"unread-new", "unread-old", "undated", "read-old", "received-new"}));
}

TEST(SettingsMailOrderTest, DaysLeftDropTheFractionAndNeverGoBelowZero) {
  // Noon makes the first case a fraction: from 10 March 12:00 to 13 March 00:00 is 2.5 days, which
  // must give 2. A date already past and a text that is no date both give 0.
  const engine::DateTime now = *engine::DateTime::TryParseIso("2026-03-10T12:00:00Z");
  // The clock source is shared by the whole process, so the former one is kept and put back at the
  // end. The checks between are EXPECT, which do not leave the test early and skip that.
  auto previous = engine::DateTime::SetUtcNowSource([now] { return now.Ticks(); });
  EXPECT_EQ(SettingsUI::CalculateExpiredDays("2026-03-13T00:00:00Z"), 2);
  EXPECT_EQ(SettingsUI::CalculateExpiredDays("2026-03-01T00:00:00Z"), 0);
  EXPECT_EQ(SettingsUI::CalculateExpiredDays("never"), 0);
  engine::DateTime::SetUtcNowSource(previous);
}

class SettingsMailTab : public test_social::SocialPeerTest {
 protected:
  // gtest runs the constructor before SetUp, so the content path is already set when the base
  // SetUp runs.
  SettingsMailTab() {
    peerOptions.contentDir = (engine::DefaultAssetsRoot().parent_path() / "tools" / "devserver" / "content").string();
  }
  void SetUp() override {
    SocialPeerTest::SetUp();
    game::CommonPopupTemplates::RegisterAll();
    game::LobbyTemplates::RegisterAll();
  }
};

TEST_F(SettingsMailTab, TheTabListsTheMailsAndReceiveAllClaimsTheRewardsOnce) {
  StartPlayer();
  auto* panel = ui().Show<SettingsUI>();
  ASSERT_NE(panel, nullptr);
  RunFrames(2);
  panel->SwitchToTab(game::ESettingsTab::Mail);
  // The rows arrive some frames after the switch, so the test pumps until both exist; the indexing
  // below relies on it.
  ASSERT_TRUE(Pump([&] { return panel->MailItemObjects().size() == 2; }));
  ASSERT_EQ(panel->MailList().size(), 2u);
  EXPECT_TRUE(panel->_receiveAllButton->gameObject()->activeSelf());
  EXPECT_FALSE(panel->_mailEmptyText->gameObject()->activeSelf());
  auto* row = panel->MailItemObjects()[0]->GetComponent<game::MailItemComponent>();
  ASSERT_NE(row, nullptr);

  // Balances are read before the claim, so the checks hold for whatever amount the player starts
  // with.
  const int32_t gems = wallet->GetCurrency(ECurrencyType::Gem);
  const int32_t gold = wallet->GetCurrency(ECurrencyType::Gold);
  panel->OnReceiveAllMailClicked();
  // No frame runs between the two calls, so the second meets the first still in progress.
  panel->OnReceiveAllMailClicked();  // ignored while the first runs
  ASSERT_TRUE(Pump([&] { return !panel->IsReceivingAllMail(); }));
  // One credit gives 300 gems and 2000 gold; a doubled one would give 600 and 4000.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), gems + 300);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), gold + 2000);
  EXPECT_EQ(LastToast(), game::LocalizationManager::GetLocalizedTextFormat("mail_received_count", 1));
  // The journal shows a second request even if it had credited nothing.
  size_t claims = 0;
  for (const auto& line : Journal())
    if (line["path"] == "/post/receiveAll") ++claims;
  EXPECT_EQ(claims, 1u);
  EXPECT_FALSE(panel->_receiveAllButton->gameObject()->activeSelf()) << "nothing left to receive";
  ASSERT_EQ(panel->MailList().size(), 2u);
  // Claimed mail stays in the list, and received mail sorts last, so the last entry is the one to
  // look at.
  EXPECT_TRUE(panel->MailList()[1]->received);
}

// A mail page with nothing listed takes the lobby popup's short height, anything listed or the
// settings page the full one back, and the title keeps its distance from the top through both.
TEST_F(SettingsMailTab, AnEmptyMailPageShortensThePanelAndTheOtherPagesGetItsHeightBack) {
  StartPlayer();
  auto* panel = ui().Show<SettingsUI>();
  ASSERT_NE(panel, nullptr);
  RunFrames(2);
  auto* body = dynamic_cast<engine::RectTransform*>(panel->_titleText->transform()->parent());
  ASSERT_NE(body, nullptr);
  const float full = body->sizeDelta().y;
  // Half the height less the title's offset from the middle. At height 1000 and offset 400 the
  // distance is 100; at height 600 the offset must become 200 to keep it.
  const auto titleFromTop = [&] { return body->sizeDelta().y / 2.0f - panel->_titleText->rectTransform()->anchoredPosition().y; };
  const float fromTop = titleFromTop();
  panel->SwitchToTab(game::ESettingsTab::Mail);
  ASSERT_TRUE(Pump([&] { return panel->MailItemObjects().size() == 2; }));
  EXPECT_FLOAT_EQ(body->sizeDelta().y, full) << "two mails listed";
  const std::vector<MailData> none;
  struct Step {
    const char* what;
    std::function<void()> act;
    float height;
  };
  // The steps build on each other: the fourth needs the list still empty from the second, and the
  // repeat shows that shortening twice takes off nothing more. The last lists one default mail, as
  // only the count matters here.
  const Step steps[] = {
      {"the list emptied", [&] { panel->UpdateMailListFromServerData(none); }, game::LOBBY_POPUP_SHORT_HEIGHT},
      {"emptied again", [&] { panel->UpdateMailListFromServerData(none); }, game::LOBBY_POPUP_SHORT_HEIGHT},
      {"back on the settings page", [&] { panel->SwitchToTab(game::ESettingsTab::Settings); }, full},
      {"the empty mail page again", [&] { panel->SwitchToTab(game::ESettingsTab::Mail); }, game::LOBBY_POPUP_SHORT_HEIGHT},
      {"a mail listed", [&] { panel->UpdateMailListFromServerData(std::vector<MailData>(1)); }, full},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // No frame is pumped after the action, so the new height must be in place when the call
    // returns.
    step.act();
    EXPECT_FLOAT_EQ(body->sizeDelta().y, step.height);
    EXPECT_FLOAT_EQ(titleFromTop(), fromTop);
  }
}

}  // namespace
