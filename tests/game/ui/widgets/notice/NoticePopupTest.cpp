// Notices and alerts: the row's day texts and "new" mark, the content links and which targets
// may be opened, the popup's action button, read marks in list and alert mode, and the lobby's
// alert fetch with its 10-minute gate against the peer's authored alert.

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>
#include <utility>

#include "devserver/routes/MailRoutes.h"
#include "engine/assets/AssetPath.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/DateTime.h"
#include "game/save/PlayerDataManager.h"
#include "game/services/audio/AudioTestFixture.h"
#include "game/ui/core/UIManager.h"
#include "game/scenes/SceneManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/social/SocialPeerFixture.h"
#include "game/ui/widgets/notice/NoticeDetailPopupUI.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/notice/NoticeItemComponent.h"
#include "game/ui/widgets/notice/TextLinkHandlers.h"
#include "game/ui/widgets/popups/CommonPopupTemplates.h"

namespace {

using game::NoticeContentLinkHandler;
using game::NoticeDetailPopupUI;
using game::NoticeItemComponent;

// A notice titled "Title", posted on 2026-01-01.
game::NoticeData TitledNotice(std::string id, std::string content, std::string action) {
  // Fields not set here keep NoticeData's defaults. The action stays raw "KIND|argument" text,
  // because splitting and judging it is the popup's work. The fixed creation time is what makes
  // the popup's date line predictable.
  game::NoticeData notice;
  notice._id = std::move(id);
  notice.title = "Title";
  notice.content = std::move(content);
  notice.click_action = std::move(action);
  notice.createdAt = "2026-01-01T00:00:00Z";
  return notice;
}

// The scene service with the lobby's alert step callable on its own.
class AlertFetchingScenes final : public game::SceneManager {
 public:
  using SceneManager::FetchAndShowAlertsAsync;
};

// A bracketed text turns into a link only when its target starts with a scheme, and a one-letter
// scheme such as x: is enough. A target without one, like example.com/page, leaves the whole
// markdown untouched, brackets included. Two links in one text are converted separately, and the
// words between them are kept.
TEST(NoticeTextTest, MarkdownLinksWithASchemeBecomeColouredLinksAndOthersStayPlain) {
  EXPECT_EQ(NoticeDetailPopupUI::ConvertMarkdownLinks("Read [the guide](https://example.com/g?a=1) now", "#4A9EFF"),
            "Read <link=\"https://example.com/g?a=1\"><color=#4A9EFF>the guide</color></link> now");
  EXPECT_EQ(NoticeDetailPopupUI::ConvertMarkdownLinks("[plain](example.com/page)", "#4A9EFF"), "[plain](example.com/page)");
  EXPECT_EQ(NoticeDetailPopupUI::ConvertMarkdownLinks("[a](x:1) and [b](y:2)", "#FFF"),
            "<link=\"x:1\"><color=#FFF>a</color></link> and <link=\"y:2\"><color=#FFF>b</color></link>");
}

// Being blocked and being openable are two separate answers, so the table holds both. An address
// with a space in it and the empty target are on no deny list, yet neither may be opened. Schemes
// are compared without regard to case, in both directions: DATA: is refused and HTTPS: is
// accepted.
TEST(NoticeTextTest, EveryTargetButTheFourBlockedSchemesIsOpened) {
  struct Case {
    const char* target;
    bool blocked;  // the deny list
    bool opened;
  };
  const Case cases[] = {
      {"javascript:alert(1)", true, false}, {"JavaScript:alert(1)", true, false}, {"DATA:text/html,x", true, false},
      {"vbscript:x", true, false},          {"file:///etc/passwd", true, false},  {"https://example.com/a", false, true},
      {"HTTPS://Example.com", false, true}, {"http://example.com", false, true},  {"mailto:help@example.com", false, true},
      {"market://details?id=x", false, true}, {"https://exa mple.com", false, false}, {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(NoticeContentLinkHandler::IsBlockedScheme(c.target), c.blocked);
    EXPECT_EQ(NoticeContentLinkHandler::IsOpenableTarget(c.target), c.opened);
  }
}

TEST(NoticeTextTest, ClickActionsArePlayableOnlyWithAKnownKindAndArgument) {
  using game::EAcquisitionRouteType;
  using game::ENoticeActionType;
  // The lower-case "shop" finds the route Shop, so route names ignore case. The kind does not:
  // "custom_action|Shop" is among the refused texts below.
  auto shop = NoticeDetailPopupUI::ParseClickAction("CUSTOM_ACTION|shop");
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->type, ENoticeActionType::CUSTOM_ACTION);
  EXPECT_EQ(shop->route, EAcquisitionRouteType::Shop);
  // A kind may also be given by its number, here 0 for OPEN_URL. Whatever follows a second bar is
  // dropped, so the argument ends before "|ignored".
  auto byNumber = NoticeDetailPopupUI::ParseClickAction("0|https://example.com|ignored");
  ASSERT_TRUE(byNumber);
  EXPECT_EQ(byNumber->type, ENoticeActionType::OPEN_URL);
  EXPECT_EQ(byNumber->argument, "https://example.com");
  // Each text fails for its own reason: nothing or only blanks, a route that does not exist, a
  // missing argument, an empty argument after the bar, a kind in the wrong case, and a number that
  // belongs to no kind.
  for (const char* unplayable : {"", "   ", "CUSTOM_ACTION|NoSuchRoute", "OPEN_URL", "OPEN_URL|", "custom_action|Shop",
                                 "7|Shop"})
    EXPECT_FALSE(NoticeDetailPopupUI::ParseClickAction(unplayable)) << unplayable;
}

class NoticeAgainstPeer : public test_social::SocialPeerTest {
 protected:
  // The constructor runs before SetUp, so the base class already finds the content folder in its
  // options when it sets up. The folder is found beside the assets root: a root of /repo/assets
  // would give /repo/tools/devserver/content.
  NoticeAgainstPeer() {
    peerOptions.contentDir = (engine::DefaultAssetsRoot().parent_path() / "tools" / "devserver" / "content").string();
  }
  // The base set-up goes first, and the popup templates are registered before any test body shows
  // a popup.
  void SetUp() override {
    SocialPeerTest::SetUp();
    game::CommonPopupTemplates::RegisterAll();
  }
  // Walks the journal from its start on every call, so the result is the total since the last
  // ClearJournal and not the number since the previous call.
  size_t AlertFetches() {
    size_t count = 0;
    for (const auto& line : Journal())
      if (line["path"] == "/notice/list") ++count;
    return count;
  }
  // Outlives the locator's entry when a test stops early.
  std::shared_ptr<AlertFetchingScenes> _scenes;
};

TEST_F(NoticeAgainstPeer, RowDayTextsAndTheNewMarkFollowTheNoticesAge) {
  // A fixed "now" keeps the day borders out of reach of the real clock. Counted back from noon UTC
  // on 10 March, 2 hours is the same day, 30 hours is 06:00 on the 9th, 3 days and 5 hours is
  // 07:00 on the 7th, and 8 days is the 2nd, which is shown as a plain date.
  const engine::DateTime now = *engine::DateTime::TryParseIso("2026-03-10T12:00:00Z");
  auto At = [&](double hoursAgo) {
    return devserver::IsoInstant((now - engine::TimeSpan::FromHours(hoursAgo)).ToUnixTimeMilliseconds());
  };
  struct Case {
    double hoursAgo;
    std::string text;
    // The mark outlasts the "today" and "yesterday" texts: a notice a little over three days old
    // still has it, one of eight days does not.
    bool isNew;
  };
  const Case cases[] = {
      {2.0, Text("notice_today"), true},
      {30.0, Text("notice_yesterday"), true},
      {3 * 24.0 + 5, game::LocalizationManager::GetLocalizedTextFormat("notice_dayago", 3), true},
      {8 * 24.0, "2026.03.02", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hoursAgo);
    const std::string created = At(c.hoursAgo);
    // AgeText returns an optional. With "none" standing in for a missing text, a failure shows up
    // as a readable mismatch and an empty optional is never read.
    EXPECT_EQ(NoticeItemComponent::AgeText(created, now).value_or("none"), c.text) << created;
    EXPECT_EQ(NoticeItemComponent::IsNew(created, now), c.isNew);
  }
  // A date that cannot be parsed gives no text at all, and such a notice does not count as new.
  EXPECT_FALSE(NoticeItemComponent::AgeText("not a date", now));
  EXPECT_FALSE(NoticeItemComponent::IsNew("not a date", now));
}

TEST_F(NoticeAgainstPeer, ListModeRecordsTheReadNoticeAlertModeLeavesItAlone) {
  StartPlayer();
  auto profile = Make<game::PlayerDataManager>();
  // The body holds an ordinary link while the action holds a script address, so one notice covers
  // both the allowed and the refused path.
  const game::NoticeData notice =
      TitledNotice("notice-read-check", "See [the page](https://example.com/p).", "OPEN_URL|javascript:alert(1)");

  // The second parameter, true, asks for alert mode. Further down the same notice is shown without
  // it, which gives list mode.
  NoticeDetailPopupUI* popup = ui().Show<NoticeDetailPopupUI>(game::UIParams{notice, true});
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsAlertMode());
  EXPECT_FALSE(profile->IsNoticeRead(notice._id)) << "alerts are never recorded as read";
  EXPECT_EQ(popup->_titleText->text(), "Title");
  EXPECT_EQ(popup->_dateText->text(), "Posted 2026.01.01") << "the date says what it is";
  EXPECT_NE(popup->_contentText->text().find("<link=\"https://example.com/p\">"), std::string::npos);
  EXPECT_TRUE(popup->_actionButton->gameObject()->activeSelf());
  EXPECT_GT(popup->_confirmButton->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0.0f)
      << "beside the action button";
  // The list of opened addresses is shared by the whole process, so the checks compare with its
  // size at this point and not with zero.
  const size_t opened = engine::Application::OpenedURLs().size();
  popup->OnActionButtonClicked();
  RunFrames(3);
  EXPECT_EQ(engine::Application::OpenedURLs().size(), opened) << "the action does not open a script address";
  EXPECT_EQ(ui().IsOpened<NoticeDetailPopupUI>(), nullptr) << "the action closes the popup";

  // Opening the notice in list mode is enough to record it as read; nothing has to be tapped. The
  // id was still unread after the alert opening, so the mark can only come from this one.
  popup = ui().Show<NoticeDetailPopupUI>(game::UIParams{notice});
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsAlertMode());
  EXPECT_TRUE(profile->IsNoticeRead(notice._id));
  // The result tells whether the target was opened. The accepted address adds one entry and the
  // refused one adds none, which is why the size after both calls is exactly one more than before.
  EXPECT_TRUE(NoticeContentLinkHandler::OpenLinkTarget("https://example.com/p", "test"));
  EXPECT_FALSE(NoticeContentLinkHandler::OpenLinkTarget("javascript:alert(1)", "test"));
  EXPECT_EQ(engine::Application::OpenedURLs().size(), opened + 1);
  EXPECT_EQ(engine::Application::OpenedURLs().back(), "https://example.com/p");
}

TEST_F(NoticeAgainstPeer, ThePanelFitsAShortNoticeAndALongOneScrollsInsideIt) {
  StartPlayer();
  auto profile = Make<game::PlayerDataManager>();
  game::NoticeData notice;
  notice._id = "notice-fit";
  notice.title = "Title";
  notice.createdAt = "2026-01-01T00:00:00Z";
  auto RectOf = [](engine::Component* c) { return c->gameObject()->GetComponent<engine::RectTransform>(); };
  struct Shown {
    // Both bottoms are measured from the panel's centre with y pointing up. A button at -200 that
    // is 80 high ends at -240, and a panel 600 high ends at -300, so the button is inside when its
    // value is the greater one.
    float panel, view, body, confirmBottom, panelBottom, confirmX;
    engine::TextAlignment align;
  };
  // Shows the shared notice with a new body and action, copies the measurements out, then closes
  // the popup. Callers get plain numbers and never touch a popup that is already gone.
  auto Open = [&](const std::string& content, const std::string& action) {
    notice.content = content;
    notice.click_action = action;
    NoticeDetailPopupUI* popup = ui().Show<NoticeDetailPopupUI>(game::UIParams{notice, true});
    EXPECT_NE(popup, nullptr);
    engine::RectTransform* panel = popup->_popupContainer->GetComponent<engine::RectTransform>();
    engine::RectTransform* confirm = RectOf(popup->_confirmButton.Get());
    Shown shown{panel->sizeDelta().y, RectOf(popup->_contentScrollRect.Get())->sizeDelta().y,
                popup->_contentScrollRect->content()->sizeDelta().y,
                confirm->anchoredPosition().y - confirm->sizeDelta().y / 2, -panel->sizeDelta().y / 2,
                confirm->anchoredPosition().x, popup->_contentText->alignment()};
    popup->OnCloseClicked();
    // The closing is given a few frames to finish, so that the next call starts from a closed
    // popup.
    RunFrames(3);
    return shown;
  };
  std::string longText;
  // Sixty copies of a 43-character sentence make 2580 characters, enough to outgrow the viewport.
  for (int i = 0; i < 60; ++i) longText += "A long maintenance notice line that wraps. ";
  const Shown brief = Open("Back soon.", "");
  const Shown full = Open(longText, "OPEN_URL|https://example.com/p");
  // The short notice is opened again right after the long one, so a height or alignment left over
  // from the long one would show here.
  const Shown again = Open("Back soon.", "");
  // Over the lobby the panel takes the short height or the tall one, never one whose edge would
  // run through the stage panel's rows.
  EXPECT_EQ(brief.panel, game::LOBBY_POPUP_SHORT_HEIGHT);
  EXPECT_EQ(full.panel, game::LOBBY_POPUP_TALL_HEIGHT);
  // The viewport stops at its maximum height while the body inside keeps its full height. The
  // difference between the two is what can be scrolled.
  EXPECT_EQ(full.view, NoticeDetailPopupUI::MAX_CONTENT_HEIGHT);
  EXPECT_GT(full.body, full.view) << "a notice taller than the viewport scrolls";
  EXPECT_LT(brief.panel, full.panel - 400.0f) << "a short notice draws the panel in";
  EXPECT_EQ(again.panel, brief.panel) << "reopening fits afresh";
  for (const Shown& s : {brief, full}) EXPECT_GT(s.confirmBottom, s.panelBottom) << "the buttons stay inside the panel";
  EXPECT_EQ(brief.confirmX, 0.0f) << "alone, the confirm button is centred";
  EXPECT_GT(full.confirmX, 0.0f) << "beside the action it stands opposite it";
  // Mend: a short notice stood at the top of its well over two empty thirds. It reads in the
  // well's middle; a long one starts at the top and scrolls.
  EXPECT_EQ(brief.align, engine::TextAlignment::Left) << "a short notice in the middle of its well";
  EXPECT_EQ(full.align, engine::TextAlignment::TopLeft) << "a long notice from the top";
  EXPECT_EQ(again.align, engine::TextAlignment::Left);
}

TEST_F(NoticeAgainstPeer, TheLobbyFetchesAlertsOnceInTenMinutesAndQueuesOnePopupPerAlert) {
  StartPlayer();
  auto clock = Make<game::ServerTimeManager>();
  // The server time has to be synced before the alert step runs, since this test measures the gate
  // by game time.
  Init(*clock);
  ASSERT_TRUE(clock->IsServerTimeSynced());
  _scenes = std::make_shared<AlertFetchingScenes>();
  AlertFetchingScenes* scenes = _scenes.get();
  locator.Put<game::SceneManager>(scenes);
  // Starts the alert step and pumps frames until its task has completed, so the journal can be
  // read straight afterwards. The failing ASSERT leaves only this lambda, not the test.
  auto Fetch = [&] {
    engine::Task<> fetch = scenes->FetchAndShowAlertsAsync();
    ASSERT_TRUE(Pump([&] { return fetch.IsCompleted(); }));
  };
  // Cleared after the player has started, so requests made during the start do not count as alert
  // fetches.
  ClearJournal();

  Fetch();
  EXPECT_EQ(AlertFetches(), 1u) << "the first arrival fetches";
  EXPECT_TRUE(scenes->HasCheckedAlertOnLogin());
  RunFrames(3);
  auto* popup = dynamic_cast<NoticeDetailPopupUI*>(ui().IsOpened<NoticeDetailPopupUI>());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsAlertMode());
  EXPECT_EQ(popup->_titleText->text(), "Server maintenance notice");
  EXPECT_FALSE(popup->_actionButton->gameObject()->activeSelf()) << "the alert has no action";
  EXPECT_FLOAT_EQ(popup->_confirmButton->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0.0f)
      << "alone, the confirm button stands centred";

  // Game time on the manual clock: five minutes on nothing is asked; past ten the next one is.
  RunFor(5 * 60.0f, 1.0f);
  Fetch();
  EXPECT_EQ(AlertFetches(), 1u) << "within 10 minutes nothing is fetched";
  // Together with the five minutes before, this makes 300 + 290 = 590 seconds, ten short of the
  // gate's 600. The 20 seconds that follow bring it to 610, and the next call fetches again.
  RunFor(4 * 60.0f + 50.0f, 1.0f);
  Fetch();
  EXPECT_EQ(AlertFetches(), 1u) << "9 min 50 s is still within the gate";
  RunFor(20.0f, 1.0f);
  Fetch();
  EXPECT_EQ(AlertFetches(), 2u);
}

// The action button of an outside page clicks once: its own tap's sound, not a second one from
// opening the page.
class NoticeActionSound : public test_audio::AudioFixture {};

TEST_F(NoticeActionSound, AnOpenUrlActionClicksOnceAndOpensThePage) {
  // Only the managers this test needs are listed. The rows must be set before the Managers object
  // is created further down, because that object works from them.
  static constexpr game::ManagerFactory::ManagerDefinition rows[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"AudioManager", 165, "System", true, true},
  };
  game::WidgetTemplates::RegisterAll();
  game::CommonPopupTemplates::RegisterAll();
  game::Managers::SetManagerDefinitions(rows);
  engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
  // Managers come up over several frames. The full pool of 15 sources is waited for because the
  // clicks are counted by looking through it.
  ASSERT_TRUE(RunUntil([this] { return audio() != nullptr && audio()->sfxPool().size() == 15; }));
  RunFrames(3);
  auto* ui = game::Managers::Instance()->GetManager<game::UIManager>();
  ASSERT_NE(ui, nullptr);
  const game::NoticeData notice = TitledNotice("notice-action-sound", "Body", "OPEN_URL|https://example.com/event");
  auto* popup = dynamic_cast<NoticeDetailPopupUI*>(ui->Show<NoticeDetailPopupUI>(game::UIParams{notice, true}));
  ASSERT_NE(popup, nullptr);
  RunFor(1.0f);  // the opening sound has ended
  const size_t opened = engine::Application::OpenedURLs().size();
  popup->OnActionButtonClicked();
  // Only two frames pass, because the count below sees a sound only while it is still playing.
  RunFrames(2);
  int32_t clicks = 0;
  for (const auto& source : audio()->sfxPool())
    clicks += source && source->isPlaying() && source->clip() && source->clip()->name() == "ButtonClick" ? 1 : 0;
  EXPECT_EQ(clicks, 1);
  // This has to be an ASSERT: reading back() of an empty list would be undefined behaviour.
  ASSERT_EQ(engine::Application::OpenedURLs().size(), opened + 1);
  EXPECT_EQ(engine::Application::OpenedURLs().back(), "https://example.com/event");
}

}  // namespace
