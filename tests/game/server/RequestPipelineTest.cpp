/*
 * Drives requests through the server manager's pipeline and checks what goes out, what is tried
 * again, what the player sees and what is logged. Tests queue faults on a peer path, send a
 * request, pump frames until its task ends or a popup opens, and compare the peer's journal with
 * the expected lines. The header test sends to a raw listener instead, because it needs the bytes
 * as they arrived. The journal, the log, the stored token and the pending count live on through a
 * test, so a part that measures them clears or resets them first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/net/SaveOrdering.h"
#include "game/server/PipelineFixture.h"
#include "engine/crypto/BodyCipher.h"
#include "engine/platform/Application.h"
#include "engine/ui/Selectable.h"
#include "game/core/automation/AutoPlayer.h"

namespace {

using devserver::Fault;
using devserver::FaultKind;
using test_server::Json;
using test_server::Reply;

// Adds timing to the pipeline fixture: the arrival of journal lines is noted on the engine's
// clock, which makes the waits between tries visible as whole seconds.
class RequestPipelineTest : public test_server::PipelineTest {
 protected:
  // Pumps until pred holds; the real time at which each new journal line appeared.
  std::vector<double> PumpRecordingTimes(const std::function<bool()>& pred) {
    // Recording happens inside the predicate, which Pump evaluates before each frame and once more
    // at the end. New lines are noted before pred is asked, so the line that fulfils pred is
    // included.
    std::vector<double> times;
    // Lines already in the journal are skipped, so a second recording in the same test starts from
    // its own first try.
    size_t seen = Journal().size();
    Pump([&] {
      // Lines that turn up within one frame get the same time and so a gap of 0.
      for (size_t now = Journal().size(); seen < now; ++seen) times.push_back(RealNow());
      return pred();
    });
    return times;
  }
  // Differences between neighbours, rounded to whole seconds by adding a half and cutting off:
  // 1.02 gives 1 and 0.03 gives 0. This absorbs the frame or two that a reply takes. Seven times
  // give six gaps; one time or none gives an empty list.
  static std::vector<int> Gaps(const std::vector<double>& times) {
    std::vector<int> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(static_cast<int>(times[i] - times[i - 1] + 0.5));
    return gaps;
  }
};

// Three requests are queued together. The second meets a 503 and the third a 401, and neither the
// retry nor the relogin may let a later request overtake an earlier one.
TEST_F(RequestPipelineTest, ThreeQueuedRequestsRetryReloginInOrder) {
  LoginAsGuest();
  peer->Server().AddFault("/server-v2/connInfo", Fault::Status(503));
  peer->Server().AddFault("/account/sessionCheck", Fault::Status(401));

  std::vector<std::string> completed;
  // Notes the order in which the requests end. Name and task are taken by value, so they live in
  // the coroutine's frame, but the capture lives in the closure; record therefore has to outlive
  // the tasks it started.
  auto record = [&completed](std::string name, engine::Task<std::optional<Reply>> task) -> engine::Task<bool> {
    std::optional<Reply> reply = co_await task;
    completed.push_back(name);
    co_return reply && !reply->hasError;
  };
  // Started one after another without waiting for their ends, so the later two find a request
  // pending before them.
  engine::Task<bool> time = record("getServerTime", Send("/server-v2/getServerTime"));
  engine::Task<bool> conn = record("connInfo", Send("/server-v2/connInfo"));
  engine::Task<bool> session = record("sessionCheck", Send("/account/sessionCheck"));

  ASSERT_TRUE(Pump([&] { return time.IsCompleted() && conn.IsCompleted() && session.IsCompleted(); }));
  EXPECT_TRUE(time.GetResult());
  EXPECT_TRUE(conn.GetResult());
  EXPECT_TRUE(session.GetResult());
  EXPECT_EQ(completed, (std::vector<std::string>{"getServerTime", "connInfo", "sessionCheck"}));
  // Reading from the first getServerTime line leaves out the login made at the start. The 503 is
  // followed directly by its retry, and the 401 by a relogin and one resend.
  EXPECT_EQ(Lines(Journal("/server-v2/getServerTime")),
            (std::vector<std::string>{"/server-v2/getServerTime 200 0", "/server-v2/connInfo 503 503",
                                      "/server-v2/connInfo 200 0", "/account/sessionCheck 401 401",
                                      "/account/createAccountOrLogin 200 0", "/account/sessionCheck 200 0"}));
  // The queue must be empty and the busy flag down again, or the next request would wait behind
  // them.
  EXPECT_EQ(game::ServerManager::PendingRequestCount(), 0);
  EXPECT_FALSE(game::ServerManager::ProcessingNetworkPacket());
  EXPECT_EQ(Popup(), nullptr);
}

}  // namespace

namespace {

// The header names of a raw request, in the order they were sent, without those the HTTP
// library adds itself.
std::vector<std::string> HeaderNames(const std::string& request) {
  std::vector<std::string> names;
  // Skips the request line; the headers begin after the first line break.
  size_t at = request.find("\r\n") + 2;
  // The blank line's first break also ends the last header, so after that header the position lies
  // two past end and the loop stops.
  const size_t end = request.find("\r\n\r\n");
  while (at < end) {
    size_t lineEnd = request.find("\r\n", at);
    std::string name = request.substr(at, request.find(':', at) - at);
    if (name != "Host" && name != "Accept" && name != "Content-Length") names.push_back(name);
    at = lineEnd + 2;
  }
  return names;
}
// The line break in front of the name keeps the search from matching inside another header. A
// header that is absent and one with an empty value both give an empty string.
std::string HeaderValue(const std::string& request, const std::string& name) {
  size_t at = request.find("\r\n" + name + ": ");
  if (at == std::string::npos) return {};
  // Four characters surround the name: two for the line break and two for the colon and space. For
  // Platform the value starts 8 + 4 = 12 after the match.
  at += name.size() + 4;
  return request.substr(at, request.find("\r\n", at) - at);
}
// What follows the first blank line, still enciphered if the path calls for that.
std::string Body(const std::string& request) { return request.substr(request.find("\r\n\r\n") + 4); }

// Sends one request for each kind of path to the raw listener and checks the order of the headers,
// the content type, the token and the form of the body.
TEST_F(RequestPipelineTest, HeadersInOrderAndBodyCipherByPath) {
  // The listener needs the peer's pass phrase, because its enciphered replies have to be readable
  // to the client.
  test_server::CaptureServer capture(peer->PassPhrase());
  // The token is stored by hand, without a login, so its exact text can be expected in the header.
  game::AuthTokenHelper::SaveAccessToken("token-1");
  struct Case {
    const char* path;
    bool plain;
    const char* contentType;
    bool bearer;
  };
  // The properties do not follow from one another. The body of gameData/load is plain JSON under
  // the form content type, getServerTime is enciphered but carries no token, and of the three
  // punchKing paths one is plain, so the whole path decides and not its first part.
  const Case cases[] = {
      {"/gameData/saveAll", true, "application/json", true},
      {"/gameData/load", true, "application/x-www-form-urlencoded", true},
      {"/server-v2/getServerTime", false, "application/x-www-form-urlencoded", false},
      {"/account/sessionCheck", false, "application/x-www-form-urlencoded", true},
      {"/punchKing/enter", true, "application/x-www-form-urlencoded", true},
      {"/punchKing/clear", false, "application/x-www-form-urlencoded", true},
      {"/punchKing/resetLastSeasonData", false, "application/x-www-form-urlencoded", true},
  };
  for (const Case& c : cases) {
    auto reply = Await(server->RequestApiWithAutoReloginAsync<Reply>(capture.BaseUrl() + c.path, Json{{"a", 1}}, 1,
                                                                     false, false));
    EXPECT_TRUE(reply) << c.path;
    // Await has run the call to its end, so the last captured request belongs to this case.
    const std::string request = capture.Requests().back();
    EXPECT_TRUE(request.starts_with(std::string("POST ") + c.path + " HTTP/1.1\r\n")) << request;
    // Compared as a list, so a header in another position fails as well as a missing one;
    // Authorization comes last.
    std::vector<std::string> expected = {"content-type", "Platform", "AppVersion", "ModelNo", "ModelOS"};
    if (c.bearer) expected.push_back("Authorization");
    EXPECT_EQ(HeaderNames(request), expected) << c.path;
    EXPECT_EQ(HeaderValue(request, "content-type"), c.contentType) << c.path;
    EXPECT_EQ(HeaderValue(request, "Platform"), "ANDROID");
    EXPECT_EQ(HeaderValue(request, "AppVersion"), engine::DeviceInfo::AppVersion());
    if (c.bearer) {
      EXPECT_EQ(HeaderValue(request, "Authorization"), "Bearer token-1");
    }
    std::string text = Body(request);
    // Deciphering must succeed on the enciphered paths, which shows that the body was really sent
    // in that form and not as plain text.
    if (!c.plain) {
      auto deciphered = engine::crypto::DecryptEnvelope(text, peer->PassPhrase());
      ASSERT_TRUE(deciphered.Ok()) << c.path;
      text = deciphered.text;
    }
    Json body = Json::parse(text);
    // A request whose effect must not happen twice carries its request id (engine/net/SaveOrdering.h).
    EXPECT_EQ(body.contains("requestId"), engine::net::IsResentEffectPath(c.path)) << c.path;
    // The id's value is not known beforehand, so its presence alone is checked and it is taken out
    // before the body is compared. Erasing is harmless where there was none.
    body.erase("requestId");
    // Json keeps the order of its members, so comparing the dumped text also fixes that the device
    // id follows the caller's own members.
    EXPECT_EQ(body.dump(), Json({{"a", 1}, {"deviceUniqId", engine::DeviceInfo::UniqueIdentifier()}}).dump()) << c.path;
  }
  // Without a stored token an authenticated path goes out without the header.
  game::AuthTokenHelper::InvalidateAccessToken();
  // This call passes no body object at all; the request still has to go out.
  Await(server->RequestApiWithAutoReloginAsync<Reply>(capture.BaseUrl() + "/account/sessionCheck", std::nullopt, 1,
                                                      false, true));
  EXPECT_EQ(HeaderValue(capture.Requests().back(), "Authorization"), "");
}




// Six refusals and a seventh try that succeeds. The waits after the tries are 1, 2, 3, 4, 0 and 1
// seconds, that is the number of failed tries modulo 5.
TEST_F(RequestPipelineTest, RetryWaitsGrowByASecondAndWrapAfterFour) {
  peer->Server().AddFault("/server-v2/getServerTime", Fault::Status(500, 6));
  // Silent mode: no popup may appear over the whole series, which the last check confirms.
  auto request = Send("/server-v2/getServerTime", Json::object(), 7, false, true);
  std::vector<double> times = PumpRecordingTimes([&] { return request.IsCompleted(); });
  EXPECT_TRUE(request.GetResult());
  EXPECT_EQ(Gaps(times), (std::vector<int>{1, 2, 3, 4, 0, 1}));
  EXPECT_EQ(Popup(), nullptr);
}

// Six refusals cover two rounds of three tries, one before the player's retry and one after it.
TEST_F(RequestPipelineTest, UsedUpTriesAskTheTimeoutPopupWhoseRetryStartsThemAfresh) {
  peer->Server().AddFault("/server-v2/connInfo", Fault::Status(503, 6));
  auto request = Send("/server-v2/connInfo");
  std::vector<double> times = PumpRecordingTimes([&] { return Popup() != nullptr; });
  // Three tries have two waits between them. The third failure leads to the popup without a
  // further wait.
  EXPECT_EQ(Gaps(times), (std::vector<int>{1, 2}));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] 최대 재시도 횟수 도달: 3. 네트워크 타임아웃 팝업 표시."));
  EXPECT_EQ(PopupMessage(), L("network_timeout_message"));
  EXPECT_EQ(game::ServerManager::PendingRequestCount(), 1);  // the same entry waits for the answer

  ASSERT_TRUE(Popup()->_confirmButton->Click());  // retry
  // Pump asks its predicate before the first frame, so this works because the click has already
  // closed the first popup; otherwise the recording would end at once with no times.
  times = PumpRecordingTimes([&] { return Popup() != nullptr; });
  // The retry grants three new tries, and the waits begin at one second again.
  EXPECT_EQ(times.size(), 3u);
  EXPECT_EQ(Gaps(times), (std::vector<int>{1, 2}));
  ASSERT_TRUE(Popup()->_cancelButton->Click());  // exit
  ASSERT_TRUE(Pump([&] { return request.IsCompleted(); }));
  // Leaving gives the caller an empty result, not an error reply, and the entry goes from the
  // queue.
  EXPECT_FALSE(request.GetResult());
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_EQ(game::ServerManager::PendingRequestCount(), 0);
  // Two rounds of three; the exit sends nothing more.
  EXPECT_EQ(Journal().size(), 6u);
}

TEST_F(RequestPipelineTest, TimedOutTryIsAFailedTry) {
  // The client gives up after 0.3 s while the peer holds the first reply back for 5 s. The second
  // try is answered at once, so the call succeeds.
  game::ServerManager::OverrideHttpTimeoutsForTests(0.3);
  peer->Server().AddFault("/server-v2/getServerTime", Fault::Delay(5000));
  auto reply = Await(Send("/server-v2/getServerTime"));
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->hasError);
  // The line is compared up to Message= and the text after it is left open.
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] 요청 처리 오류: URL=" + peer->BaseUrl() +
                                                  "/server-v2/getServerTime, Message="));
}

TEST_F(RequestPipelineTest, ReloginOnceAndResendOnce) {
  LoginAsGuest();
  ClearJournal();
  // Refused again after the relogin: the resend ends the call; there is no second relogin.
  peer->Server().AddFault("/account/sessionCheck", Fault::Status(401, -1));
  // The stored refusal repeats, so the resend meets it too: one 401, one relogin, one more 401 and
  // an empty result without a popup.
  auto refused = Await(Send("/account/sessionCheck"));
  EXPECT_FALSE(refused);
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/sessionCheck 401 401",
                                                        "/account/createAccountOrLogin 200 0",
                                                        "/account/sessionCheck 401 401"}));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] 인증 에러로 인한 요청 중단 (재로그인 시 새 요청 생성됨): 401 - "));
  // The relogin had stored a new token; the second refusal has dropped that one as well.
  EXPECT_FALSE(game::AuthTokenHelper::HasAccessToken());
  EXPECT_EQ(Popup(), nullptr);

  // A resend that fails otherwise has its single try, then the timeout popup.
  peer->Server().ClearFaults();
  // Faults on one path are used up in the order they were added: the first try gets the 403, the
  // resend the 500. A 403 leads to a relogin just as a 401 does.
  peer->Server().AddFault("/account/sessionCheck", Fault::Status(403));
  peer->Server().AddFault("/account/sessionCheck", Fault::Status(500));
  ClearJournal();
  // Three tries are allowed by default, yet after the relogin the resend has one, so the journal
  // shows a single 500 before the popup.
  auto failing = Send("/account/sessionCheck");
  ASSERT_TRUE(Pump([&] { return Popup() != nullptr; }));
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/sessionCheck 403 403",
                                                        "/account/createAccountOrLogin 200 0",
                                                        "/account/sessionCheck 500 500"}));
  // No fault is left by now, so the try that the player asks for is answered.
  ASSERT_TRUE(Popup()->_confirmButton->Click());
  auto reply = Await(failing);
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->hasError);
}

// On a path that carries no token, a 401 is an ordinary failure: it uses up the tries like a 500
// would, and the journal holds no login.
TEST_F(RequestPipelineTest, UnauthenticatedPathIsNotFollowedByARelogin) {
  peer->Server().AddFault("/server-v2/getServerTime", Fault::Status(401, 3));
  auto request = Send("/server-v2/getServerTime", Json::object(), 3, false, true);
  EXPECT_FALSE(Await(request));
  EXPECT_EQ(Journal().size(), 3u);  // three tries, no relogin
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] HTTP 요청 실패: StatusCode=401, Message=Unauthorized, "
                                              "State=ProtocolError, URL="));
}

// Three ways for a silent request to fail: no network, a refused authorization and a server error.
// None may open a popup, log in again or leave an entry in the queue.
TEST_F(RequestPipelineTest, SilentModeWaitsForNothingShowsNothingAndStartsNoRelogin) {
  LoginAsGuest();
  ClearJournal();
  // Reachability is a static setting of the application, so it is switched back before the parts
  // that need the peer.
  engine::Application::SetInternetReachable(false);
  auto offline = Send("/server-v2/getServerTime", Json::object(), 3, false, true);
  // No frame has been pumped since the call, so the task has ended within the call itself.
  ASSERT_TRUE(offline.IsCompleted());  // at once, nothing queued
  EXPECT_FALSE(offline.GetResult());
  EXPECT_EQ(game::ServerManager::PendingRequestCount(), 0);
  engine::Application::SetInternetReachable(true);

  peer->Server().AddFault("/account/sessionCheck", Fault::Status(401));
  // The 401 ends the call after one try although three are allowed, while the 503 below uses both
  // of its two.
  EXPECT_FALSE(Await(Send("/account/sessionCheck", Json::object(), 3, false, true)));
  peer->Server().AddFault("/server-v2/connInfo", Fault::Status(503, 2));
  EXPECT_FALSE(Await(Send("/server-v2/connInfo", Json::object(), 2, false, true)));
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/sessionCheck 401 401", "/server-v2/connInfo 503 503",
                                                        "/server-v2/connInfo 503 503"}));
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(game::ServerManager::PendingRequestCount(), 0);
}

// Going offline holds the request back instead of using up its tries. Each retry while still
// offline brings the network popup again.
TEST_F(RequestPipelineTest, WithoutNetworkTheRequestWaitsBehindTheNetworkPopup) {
  engine::Application::SetInternetReachable(false);
  auto request = Send("/server-v2/getServerTime");
  ASSERT_TRUE(Pump([&] { return Popup() != nullptr; }));
  EXPECT_EQ(PopupMessage(), L("network_error_message"));
  ASSERT_TRUE(Popup()->_confirmButton->Click());  // retry while still offline: a new popup
  ASSERT_TRUE(Pump([&] { return Popup() != nullptr; }));
  // Two popups so far and nothing has reached the peer.
  EXPECT_TRUE(Journal().empty());
  engine::Application::SetInternetReachable(true);
  ASSERT_TRUE(Popup()->_confirmButton->Click());
  auto reply = Await(request);
  EXPECT_TRUE(reply);
  // The waiting request went out exactly once after the network returned.
  EXPECT_EQ(Journal().size(), 1u);
}

TEST_F(RequestPipelineTest, BanAndSessionCodesShowTheirPopupOnceAndCountAsFailedTries) {
  // Two of the three tries meet the ban. They count as failed tries, so the third can still bring
  // the normal reply while the popup stands.
  peer->Server().AddFault("/server-v2/getServerTime", Fault::Banned(601, "G-77", 2));
  auto banned = Await(Send("/server-v2/getServerTime"));
  EXPECT_TRUE(banned);  // the third try is answered normally
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] 밴 유저 감지 (code: 601). 계정 이용 제한 팝업을 표시합니다."));
  EXPECT_TRUE(game::ServerManager::IsBannedPopupShown());
  ASSERT_NE(Popup(), nullptr);
  // This is the ban's own message, not the timeout message that used-up tries would show.
  EXPECT_EQ(PopupMessage(), L("server_error_101"));
  ASSERT_TRUE(Popup()->_cancelButton->Click());  // inquiry: the mail names the banned account
  ASSERT_FALSE(engine::Application::OpenedURLs().empty());
  const std::string mail = engine::Application::OpenedURLs().back();
  EXPECT_TRUE(mail.starts_with(std::string("mailto:") + game::ServerManager::SUPPORT_MAIL_ADDRESS + "?subject="));
  // Decoded, the mail's body starts with the words gamerId : G-77 and a line break. The id is the
  // one the refusal carried, since this test has not logged in.
  EXPECT_NE(mail.find("&body=gamerId%20%3A%20G-77%0A"), std::string::npos) << mail;
  // The inquiry button leaves the popup open, so the quit button can still be pressed on it.
  ASSERT_TRUE(Popup()->_confirmButton->Click());  // quit
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  // Gives the closed popup a few frames to go before the next one is looked for.
  PumpFrames(3);

  peer->Server().AddFault("/server-v2/getServerTime", Fault::SessionExpired());
  EXPECT_TRUE(Await(Send("/server-v2/getServerTime")));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] 세션 만료 감지 (code: 9997). 세션 만료 팝업을 표시합니다."));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(PopupMessage(), L("server_error_9997"));
  // Hidden by hand, so that a popup found after the second expiry could only be a new one.
  ui().Hide<game::ConfirmPopupUI>();
  PumpFrames(3);
  // The same refusal again: the call still recovers on its second try, but the popup is not shown
  // a second time.
  peer->Server().AddFault("/server-v2/getServerTime", Fault::SessionExpired());
  EXPECT_TRUE(Await(Send("/server-v2/getServerTime")));
  EXPECT_EQ(Popup(), nullptr) << "shown once";
}

// Replies in an unexpected form are either read after all or count as a failed try that the next
// one makes good.
TEST_F(RequestPipelineTest, ReplyFormsOnPlainAndEncipheredPaths) {
  LoginAsGuest();
  // Replaces the load route by one with a known answer, so the content can be checked at the end.
  peer->Server().AddRoute("/gameData/load", [](devserver::RequestContext&) {
    return devserver::RouteReply::Ok(devserver::Json{{"items", 3}});
  });
  struct Case {
    const char* path;
    FaultKind fault;
    size_t tries;       // until the reply is taken
    const char* log;    // logged for the refused try
  };
  // A plain path accepts an enciphered reply, but an enciphered path does not accept a plain one.
  // On a plain path, text that does not parse is tried as enciphered before it is given up, so the
  // malformed body is logged differently there.
  const Case cases[] = {
      {"/server-v2/getServerTime", FaultKind::GzipReply, 1, nullptr},
      {"/gameData/load", FaultKind::GzipReply, 1, nullptr},  // a plain path answered enciphered
      {"/server-v2/getServerTime", FaultKind::PlainReplyOnCipherPath, 2, "[ServerManager] 응답 복호화 실패"},
      {"/server-v2/getServerTime", FaultKind::MalformedBody, 2, "[ServerManager] JSON 파싱 오류: "},
      {"/gameData/load", FaultKind::MalformedBody, 2, "[ServerManager] 복호화도 실패 - 응답 처리 불가"},
  };
  for (const Case& c : cases) {
    // Journal and log are emptied for each case; otherwise the tries of earlier cases would be
    // counted and an old log line could satisfy the check.
    ClearJournal();
    ClearLogs();
    peer->Server().AddFault(c.path, Fault::Of(c.fault));
    auto reply = Await(Send(c.path));
    ASSERT_TRUE(reply) << c.path;
    EXPECT_FALSE(reply->hasError);
    // One line if the odd reply was taken, two if it was refused and the retry got the normal one.
    EXPECT_EQ(Journal().size(), c.tries) << c.path;
    if (c.log) {
      EXPECT_TRUE(HasLog(engine::LogLevel::Error, c.log)) << c.log;
    }
  }
  // With no fault left, the reply arrives in its regular plain form and its content is read.
  auto plain = Await(Send("/gameData/load"));
  ASSERT_TRUE(plain && plain->data);
  EXPECT_EQ((*plain->data)["items"], 3);
}

// Separates two kinds of refusal. A failed HTTP status gives an empty result; an envelope with an
// error code is handed to the caller as a reply.
TEST_F(RequestPipelineTest, RefusalEnvelopeIsAReply) {
  // A single silent try, so that the 404 neither causes waits nor opens a popup.
  auto reply = Await(Send("/no/such/path", Json::object(), 1, false, true));
  ASSERT_FALSE(reply) << "404 is a failed status";
  peer->Server().AddRoute("/coupon/useCoupon", [](devserver::RequestContext&) {
    return devserver::RouteReply::Error(409, "Already used");
  });
  LoginAsGuest();
  ClearJournal();
  auto refused = Await(Send("/coupon/useCoupon"));
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->hasError);
  EXPECT_EQ(refused->code, 409);
  // One journal line: the refusal was an answer, so it was not tried again.
  EXPECT_EQ(Journal().size(), 1u);
}

// Both calls start before a frame runs, so the second finds the first still under way. Both report
// success from a single login in the journal.
TEST_F(RequestPipelineTest, TwoReloginsTogetherShareTheFirst) {
  auto first = server->TryAutoReloginAsync();
  auto second = server->TryAutoReloginAsync();
  ASSERT_TRUE(Pump([&] { return first.IsCompleted() && second.IsCompleted(); }));
  EXPECT_TRUE(first.GetResult());
  EXPECT_TRUE(second.GetResult());
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/createAccountOrLogin 200 0"}));
}

}  // namespace

namespace {

// Opens the pipeline's core to a reader that throws, as an unforeseen failure inside a request would.
class ExposedServerManager : public game::ServerManager {
 public:
  using ServerManager::ReplyReader;
  using ServerManager::RequestInternalCoreAsync;
};

}  // namespace

namespace {

// An exception in the middle of a request must reach the caller through the task and still take
// the request's entry out of the queue.
TEST_F(RequestPipelineTest, ExceptionInsideARequestRemovesItsEntry) {
  peer->Server().AddRoute("/stage/clear", [](devserver::RequestContext&) { return devserver::RouteReply::Ok(); });
  LoginAsGuest();
  // A second manager, because the plain type does not open the core to the test. The pending count
  // is static, so an entry left by this one would hold up the first manager too.
  auto* exposed = engine::GameObject::Create("Exposed")->AddComponent<ExposedServerManager>();
  // The throw happens where the reply is read, after the request has been sent and queued.
  ExposedServerManager::ReplyReader explode = [](const std::string&, std::string&) -> bool {
    throw std::logic_error("reader blew up");
  };
  auto exploding = exposed->RequestInternalCoreAsync(peer->BaseUrl() + "/stage/clear", Json::object(), 3, false, false,
                                                     explode);
  ASSERT_TRUE(Pump([&] { return exploding.IsCompleted(); }));
  // The task keeps the exception; this test asks for the state and does not fetch the result,
  // which is where it would surface.
  EXPECT_TRUE(exploding.IsFaulted());
  EXPECT_EQ(game::ServerManager::PendingRequestCount(), 0);
  // The next request is not held in the queue wait by a dead entry.
  auto next = Send("/server-v2/getServerTime");
  // The frame limit is far below the usual 3000, as the request should go out without waiting.
  ASSERT_TRUE(Pump([&] { return next.IsCompleted(); }, 600));
  EXPECT_TRUE(next.GetResult());
}

// A save is refused while another request is still being retried. It must go through a relogin and
// one resend and not end in the timeout popup.
TEST_F(RequestPipelineTest, AuthorizationFailureWhileAnotherRequestIsPendingGoesToTheRelogin) {
  LoginAsGuest();
  ClearJournal();
  // A save beside the queue is refused while a queued request is pending through 10 s of retries.
  peer->Server().AddRoute("/gameData/save", [](devserver::RequestContext&) { return devserver::RouteReply::Ok(); });
  // Four refusals and five tries: the waits of 1, 2, 3 and 4 seconds keep this request pending for
  // the ten seconds.
  peer->Server().AddFault("/server-v2/getServerTime", Fault::Status(503, 4));
  peer->Server().AddFault("/gameData/save", Fault::Status(401));
  auto time = Send("/server-v2/getServerTime", Json::object(), 5);
  // The skipped queue wait lets the save out at once, beside the request that is still retrying.
  auto save = Send("/gameData/save", Json{{"key", "player"}}, 3, true, false);
  ASSERT_TRUE(Pump([&] { return save.IsCompleted() && time.IsCompleted(); }));
  EXPECT_TRUE(time.GetResult());
  auto reply = save.GetResult();
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->hasError);
  EXPECT_EQ(Popup(), nullptr) << "no network timeout popup";
  std::vector<std::string> lines = Lines(Journal());
  // Five lines for getServerTime, two for the save and one for the login.
  ASSERT_EQ(lines.size(), 8u);
  // Where the save's 401 falls among the retries is not fixed, so it is counted; just the last
  // three lines are compared in order.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "/gameData/save 401 401"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "/server-v2/getServerTime 503 503"), 4);
  // The relogin waits for the pending request to end, then the save is sent once more.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"/server-v2/getServerTime 200 0", "/account/createAccountOrLogin 200 0",
                                      "/gameData/save 200 0"}));
}

}  // namespace

namespace {

// Fix: the save store's last batch at shutdown goes out within the call; normally a request waits
// for the end of the frame, which never comes once the game has stopped running frames.
TEST_F(RequestPipelineTest, ARequestSentWithoutTheFrameWaitIsInFlightAtOnce) {
  LoginAsGuest();
  engine::Task<std::optional<Reply>> waiting = Send("/server-v2/getServerTime", Json::object(), 3, true);
  // No frame has run since the call, so nothing is on the wire yet although the queue wait was
  // skipped.
  EXPECT_EQ(engine::net::HttpClient::Current().InFlight(), 0u) << "a request waits for the frame's end";
  ASSERT_TRUE(Pump([&] { return waiting.IsCompleted(); }));
  engine::Task<std::optional<Reply>> now;
  {
    // The effect is bound to this object's life. The block keeps it to the one call, and the task
    // is declared outside so that it can be awaited afterwards.
    game::ServerManager::ScopedSendWithoutFrameWait sendNow;
    now = Send("/server-v2/getServerTime", Json::object(), 3, true);
  }
  // In flight with no frame in between, even though the scope has already ended.
  EXPECT_EQ(engine::net::HttpClient::Current().InFlight(), 1u);
  ASSERT_TRUE(Pump([&] { return now.IsCompleted(); }));
  ASSERT_TRUE(now.GetResult().has_value());
  EXPECT_FALSE(now.GetResult()->hasError);
}

}  // namespace

// A clear may reach the peer several times within one call and must count once. The first half
// shows this over a lost reply and a relogin, the second looks at how the ids are given out.
TEST_F(RequestPipelineTest, AnEffectRequestKeepsItsRequestIdOverItsTriesAndTheResendAfterARelogin) {
  LoginAsGuest();
  ClearJournal();
  // The first try's clear is stored but its reply lost; the second try is refused (401); after the
  // relogin the resend carries the first id, so the peer answers the first outcome again.
  peer->Server().AddFault("/stage/clear", Fault::DropAfter());
  // The two faults are used in turn: the first try is carried out but loses its reply, which the
  // journal shows as status 0 with no code, and the second is refused.
  peer->Server().AddFault("/stage/clear", Fault::Status(401));
  auto reply = Await(Send("/stage/clear", Json{{"stage_id", 2001}, {"atk", 700}}));
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->hasError);
  // Were the resend taken for a new clear, the stage would already be cleared and this would be
  // false.
  EXPECT_TRUE((*reply->data)["firstClear"].get<bool>());
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/stage/clear 0 null", "/stage/clear 401 401",
                                                        "/account/createAccountOrLogin 200 0",
                                                        "/stage/clear 200 0"}));

  // Each call of its own takes a new id; the calls of one facade call (a rerun after the
  // time-out popup) share theirs; a body's own id and other paths are left alone.
  Json a = Json::object(), b = Json::object(), rank = Json::object(), own = {{"requestId", "mine"}};
  // Two separate calls on the same path, made without a shared slot, so their ids must differ.
  server->AttachRequestId("/stage/clear", a);
  server->AttachRequestId("/stage/clear", b);
  server->AttachRequestId("/stage/getRank", rank);
  // The body already has an id, and it must stay even though the path is one whose effect counts
  // once.
  server->AttachRequestId("/post/receiveAll", own);
  EXPECT_NE(a["requestId"], b["requestId"]);
  EXPECT_FALSE(rank.contains("requestId"));
  EXPECT_EQ(own["requestId"], "mine");
  // The slot starts empty. The first run writes its new id into it, and the rerun finds it there
  // and uses it again.
  auto slot = std::make_shared<std::string>();
  Json firstRun = Json::object(), rerun = Json::object();
  {
    // The slot applies while this object lives. The two blocks stand for two runs of one facade
    // call, which have nothing in common but the shared string.
    game::ServerManager::RequestIdSlot call(slot);
    server->AttachRequestId("/post/receive", firstRun);
  }
  {
    game::ServerManager::RequestIdSlot call(slot);
    server->AttachRequestId("/post/receive", rerun);
  }
  EXPECT_EQ(firstRun["requestId"], rerun["requestId"]);
  // The id is kept in the slot itself, so it outlasts the scope that made it.
  EXPECT_EQ(*slot, firstRun["requestId"].get<std::string>());
}

// With the autoplay running, the timeout popup is answered with retry and not with exit; a popup
// with another question must stay open.
TEST_F(RequestPipelineTest, TheAutoplayAnswersTheTimeoutPopupWithRetryAndNoOtherQuestion) {
  game::AutoPlayer autoplay(3);
  engine::CancellationTokenSource stop;
  engine::Task<> run = autoplay.RunAsync(stop.Token());
  // Three refusals use up one round of tries, which is what opens the popup; the next try finds no
  // fault.
  peer->Server().AddFault("/server-v2/connInfo", Fault::Status(503, 3));
  auto request = Send("/server-v2/connInfo");
  ASSERT_TRUE(Pump([&] { return Popup() != nullptr; }));
  // Nobody clicks in this test, so the request can end only if the autoplay does.
  ASSERT_TRUE(Pump([&] { return request.IsCompleted(); }, 600));
  ASSERT_TRUE(request.GetResult());  // retried: the fourth try went through
  EXPECT_EQ(autoplay.TapsMade(), 1);
  EXPECT_FALSE(engine::Application::IsQuitRequested());

  // Any other question waits for a player.
  game::ConfirmPopupUI::ShowConfirmPopup("other", "ok", "cancel");
  ASSERT_NE(Popup(), nullptr);
  // Three seconds in which the autoplay could have tapped; the popup is still there and the count
  // has stayed at 1.
  RunFor(3.0f);
  EXPECT_NE(Popup(), nullptr);
  EXPECT_EQ(autoplay.TapsMade(), 1);
  // The run has to end while the player and the token source still exist, so it is cancelled and
  // given two frames before they leave scope.
  stop.Cancel();
  RunFrames(2);
}

// No server behind the address: after the request's three tries the run ends naming it, and
// nobody is asked.
TEST_F(RequestPipelineTest, TheAutoplayEndsTheRunAtAServerThatIsNotThere) {
  game::AutoPlayer autoplay(3);
  engine::CancellationTokenSource stop;
  engine::Task<> run = autoplay.RunAsync(stop.Token());
  // The address is copied before the peer goes. Send builds its address from the peer, so the
  // request is made directly on the manager here, with the same three tries.
  const std::string gone = peer->BaseUrl();
  peer.reset();
  auto request = server->RequestApiWithAutoReloginAsync<Reply>(gone + "/server-v2/getServerTime", Json::object(), 3,
                                                               false, false);
  ASSERT_TRUE(Pump([&] { return request.IsCompleted(); }));
  // An empty result, as when a player chooses to exit, but reached without a question.
  EXPECT_FALSE(request.GetResult());
  // Compared up to the count of tries; what the log says after that is left open.
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] 최대 재시도 횟수 도달: 3."));
  // The difference to a server that answers 503: there the popup opens and is tapped, here the
  // address does not answer at all, so there is no popup and no tap.
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(autoplay.TapsMade(), 0);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  // The exit code tells whoever started the run that the server was missing, and the address is
  // kept without the request's path.
  EXPECT_EQ(engine::Application::ExitCode(), game::ServerManager::SERVER_UNREACHABLE_EXIT_CODE);
  EXPECT_EQ(game::ServerManager::AbandonedServer(), gone);
  // As above, the autoplay's task is brought to its end before its objects are destroyed.
  stop.Cancel();
  RunFrames(2);
}
