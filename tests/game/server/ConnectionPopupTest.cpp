/*
 * Drives the popups that ServerManager raises for updates, maintenance, bans, expired sessions and
 * network trouble. The tests check which popup appears, which ones an earlier state holds back,
 * and when the game is asked to quit. A state is usually raised by a direct call, after which
 * frames are pumped so that the popup can open and be read or clicked. The last tests destroy the
 * Managers object first, to see how the same calls end with no screen manager.
 */
#include <gtest/gtest.h>

#include "game/server/PipelineFixture.h"
#include "engine/platform/Application.h"
#include "engine/ui/Selectable.h"
#include "game/server/records/AccountRecords.h"

namespace {

using devserver::Fault;
using test_server::Json;

class ConnectionPopupTest : public test_server::PipelineTest {
 protected:
  // The extra frames let the popup finish closing, so that a later check for an open popup does
  // not find this one.
  void Close() {
    ui().Hide<game::ConfirmPopupUI>();
    PumpFrames(3);
  }
};

TEST_F(ConnectionPopupTest, OptionalUpdateDoesNotSuppressALaterSessionExpiredPopup) {
  server->HandleUpdate(false, true);
  PumpFrames(1);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(PopupMessage(), L("optional_update"));
  ASSERT_TRUE(Popup()->_cancelButton->Click());  // "continue_button" closes it
  PumpFrames(3);
  server->HandleUpdate(false, true);
  PumpFrames(1);
  EXPECT_EQ(Popup(), nullptr) << "the optional notice shows once";

  // Here the popup is raised by a server reply, not by a direct call, which covers the path from
  // the request to the popup.
  peer->Server().AddFault("/server-v2/getServerTime", Fault::SessionExpired());
  EXPECT_TRUE(Await(Send("/server-v2/getServerTime")));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(PopupMessage(), L("server_error_9997"));
  Close();
  // Even a required update is held back now. The next test takes the two states in the other
  // order, and there the update holds back the session popup: whichever comes first wins.
  server->HandleUpdate(true, false);
  PumpFrames(1);
  EXPECT_EQ(Popup(), nullptr) << "an update notice after the expired session shows nothing";
}

TEST_F(ConnectionPopupTest, RequiredUpdateKeepsTheSessionPopupAwayAndBanStillShows) {
  server->HandleUpdate(true, false);
  PumpFrames(1);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(PopupMessage(), L("update_required"));
  // Closed first, so that a popup found afterwards can only come from the calls below.
  Close();
  server->HandleSessionExpired();
  PumpFrames(1);
  EXPECT_EQ(Popup(), nullptr);
  // Unlike the expired session, a ban is not held back by the required update shown before it.
  server->HandleBannedUser(std::nullopt);
  PumpFrames(1);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(PopupMessage(), L("server_error_101"));
}

TEST_F(ConnectionPopupTest, MaintenancePopupShowsItsTimesOnce) {
  game::UserData data;
  data.maintenance = true;
  data.maintenance_endTime = "2026-01-02T03:04:00Z";
  server->HandleMaintenance(data);
  PumpFrames(1);
  ASSERT_NE(Popup(), nullptr);
  // The popup shows the end time to the minute, with a blank for the T and UTC spelled out for the
  // Z.
  EXPECT_NE(PopupMessage().find("2026-01-02 03:04 UTC"), std::string::npos) << PopupMessage();
  EXPECT_NE(PopupMessage().find(L("maintenance_end_scheduled")), std::string::npos);
  ASSERT_TRUE(Popup()->_confirmButton->Click());
  // The quit is only recorded as a request, so the test can go on and raise the same maintenance
  // again.
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  PumpFrames(3);
  server->HandleMaintenance(data);
  PumpFrames(1);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(ConnectionPopupTest, TimeoutPopupLeftAloneClosesAfterFiveMinutesOfGameTimeAndRetries) {
  clock().SetDeltaTime(kFrame);
  auto answer = server->ShowNetworkTimeoutPopupAsync();
  PumpFrames(2);
  ASSERT_NE(Popup(), nullptr);
  // The limit is 300 s. After 299 s in steps of 0.5 s the answer is still open; the next 1.5 s
  // carry the total past 300 and complete it.
  RunFor(299.0f, 0.5f);
  EXPECT_FALSE(answer.IsCompleted());
  RunFor(1.5f, 0.5f);
  ASSERT_TRUE(answer.IsCompleted());
  // True asks for a retry, so a popup nobody answers retries and does not quit the game.
  EXPECT_TRUE(answer.GetResult());
  PumpFrames(3);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(ConnectionPopupTest, TimeoutPopupWaitsForTheAnswerWhileTheTimeScaleIsZero) {
  clock().SetTimeScale(0.0f);
  clock().SetDeltaTime(kFrame);
  auto answer = server->ShowNetworkTimeoutPopupAsync();
  PumpFrames(2);
  ASSERT_NE(Popup(), nullptr);
  // 400 s would be well past the five-minute limit if it ran on unscaled time.
  RunFor(400.0f, 0.5f);
  EXPECT_FALSE(answer.IsCompleted()) << "the limit stands still with the game's time";
  ASSERT_NE(Popup(), nullptr);
  ASSERT_TRUE(Popup()->_cancelButton->Click());  // "network_exit"
  PumpFrames(2);
  ASSERT_TRUE(answer.IsCompleted());
  // Choosing exit answers false, so the caller does not retry, and also requests the quit.
  EXPECT_FALSE(answer.GetResult());
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  clock().SetTimeScale(1.0f);
}

TEST_F(ConnectionPopupTest, InquiryMailWithoutAnyGamerIdSaysUnknown) {
  server->OpenInquiryEmail(std::nullopt);
  ASSERT_EQ(engine::Application::OpenedURLs().size(), 1u);
  const std::string mail = engine::Application::OpenedURLs()[0];
  // The body is percent-encoded: %20 is a blank, %3A a colon and %0A a line break, so this reads
  // "gamerId : Unknown" with "Version : " on the next line.
  EXPECT_NE(mail.find("body=gamerId%20%3A%20Unknown%0AVersion%20%3A%20"), std::string::npos) << mail;
  EXPECT_NE(mail.find("%0A%0ADevice%20OS%20%3A%20"), std::string::npos);
  // The divider is forty underscores on a line of their own; underscores need no encoding.
  EXPECT_NE(mail.find("%0A" + std::string(40, '_') + "%0A%0A"), std::string::npos);
}

TEST_F(ConnectionPopupTest, WithoutAScreenManagerTheNetworkPopupsAnswerFalse) {
  engine::Object::DestroyImmediate(game::Managers::Instance()->gameObject());
  auto timeout = server->ShowNetworkTimeoutPopupAsync();
  // No frame is pumped before this check: the call must answer at once, or a caller awaiting it
  // would wait for a popup that cannot open.
  ASSERT_TRUE(timeout.IsCompleted());
  EXPECT_FALSE(timeout.GetResult());
  engine::Application::SetInternetReachable(false);
  auto network = server->ShowNetworkErrorPopupAndWaitAsync();
  ASSERT_TRUE(network.IsCompleted());
  EXPECT_FALSE(network.GetResult());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] UIManager를 찾을 수 없습니다."));
}

// A state popup that cannot come up (here: no screen manager) is logged and ends the game, as the
// popup itself would have; the optional update notice only has nothing to show.
struct UnshownStatePopup {
  const char* name;
  // A plain function pointer, so the lambdas in the table below cannot capture anything; the
  // manager reaches them as the argument.
  void (*raise)(game::ServerManager&);
  // The error text to look for; an empty string means that no popup failure may be logged.
  const char* log;
  bool quits;
};

class UnshownStatePopupTest : public test_server::PipelineTest,
                              public ::testing::WithParamInterface<UnshownStatePopup> {};

TEST_P(UnshownStatePopupTest, IsLoggedAndEndsTheGame) {
  engine::Object::DestroyImmediate(game::Managers::Instance()->gameObject());
  GetParam().raise(*server);
  PumpFrames(1);
  if (GetParam().log[0] != '\0') {
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, GetParam().log)) << GetParam().name;
  } else {
    // Looks for the wording that the three failure messages share, so none of them may appear.
    EXPECT_FALSE(HasLog(engine::LogLevel::Error, "팝업 표시 실패")) << GetParam().name;
  }
  EXPECT_EQ(engine::Application::IsQuitRequested(), GetParam().quits) << GetParam().name;
}

// The last argument names each test after its entry, so the names must be unique and made of
// characters that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    StatePopups, UnshownStatePopupTest,
    ::testing::Values(
        UnshownStatePopup{"SessionExpired", [](game::ServerManager& s) { s.HandleSessionExpired(); },
                          "[ServerManager] 세션 만료 팝업 표시 실패: ", true},
        UnshownStatePopup{"Banned", [](game::ServerManager& s) { s.HandleBannedUser(std::string("gamer-1")); },
                          "[ServerManager] 밴 유저 팝업 표시 실패: ", true},
        UnshownStatePopup{"Maintenance",
                          [](game::ServerManager& s) {
                            game::UserData data;
                            data.maintenance = true;
                            s.HandleMaintenance(data);
                          },
                          "[ServerManager] 점검 팝업 표시 실패: ", true},
        UnshownStatePopup{"OptionalUpdate", [](game::ServerManager& s) { s.HandleUpdate(false, true); }, "", false}),
    [](const ::testing::TestParamInfo<UnshownStatePopup>& info) { return std::string(info.param.name); });

}  // namespace
