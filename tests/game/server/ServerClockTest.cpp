/*
 * Steps the game's server clock frame by frame against a scripted connection and checks how it
 * syncs, retries, gives up and turns its time into dates and texts. A test sets the connection's
 * replies, hold or network flag before it creates the root, because creating the root sets the
 * start-up going. It then runs frames until the clock reports a sync and compares the clock values
 * with the request count, the journal and the error logs. Where one test needs a second start-up,
 * ResetRuntime comes in between. The reply readers and time texts are static and are also tested
 * directly, without a sync.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/server/ServerClockFixture.h"
#include "engine/platform/Application.h"
#include "engine/tasks/Cancellation.h"

namespace servertest {
namespace {

using engine::DateTime;
using engine::LogLevel;
using game::ServerInfoService;
using game::ServerTimeManager;
using Strings = std::vector<std::string>;

class ServerClockTest : public ServerClockFixture {
 protected:
  // Frames until the clock has synced (the reset timers may still be starting).
  bool RunUntilSynced(int32_t maxFrames = 600) {
    // The null check comes first because frames may run before the manager exists; that just
    // counts as not synced yet. The callers assert the result, so a sync that doesn't come within
    // maxFrames fails the test instead of hanging it.
    return RunUntil([this] { return clockManager() != nullptr && clockManager()->IsServerTimeSynced(); }, maxFrames);
  }
  bool Logged(const std::string& text) const { return HasLog(LogLevel::Error, text); }
};

// 19,778 whole days after 1970-01-01 times 86,400 s, plus 43,200 s for noon.
constexpr int64_t kNoon20240225 = 1'708'862'400;  // 2024-02-25T12:00:00Z

TEST_F(ServerClockTest, SyncsAtStartUpThenBothClocksFollowTheirEngineTimes) {
  StartAndSync();
  ServerTimeManager& server = *clockManager();
  ASSERT_TRUE(server.IsInitialized());
  // Start-up took a few frames after the sync: measure from where the clocks are now.
  const DateTime start = server.NowUnscaled();
  EXPECT_LT((start - Utc(2024, 2, 25, 12, 0, 0)).TotalSeconds(), 0.2);
  // The time scale has been 1 so far, so the two clocks can't have parted yet.
  EXPECT_EQ(server.Now(), start);
  EXPECT_EQ(server.NowUnscaled().Kind(), engine::DateTimeKind::Utc);
  EXPECT_EQ(connection.requests, 1) << "the prewarmed request served the sync";

  RunFrames(96, 1.0f / 64.0f);  // 1.5 s in frames a float holds exactly
  EXPECT_EQ(server.NowUnscaled(), start + engine::TimeSpan::FromMilliseconds(1500));
  EXPECT_EQ(server.Now(), server.NowUnscaled());

  clock().SetTimeScale(0.0f);
  // 128 frames of 1/64 s are 2 s. The unscaled clock goes from 1.5 s to 3.5 s past start, while
  // the scaled one stays at 1.5 s.
  RunFrames(128, 1.0f / 64.0f);
  EXPECT_EQ(server.NowUnscaled(), start + engine::TimeSpan::FromMilliseconds(3500));
  EXPECT_EQ(server.Now(), start + engine::TimeSpan::FromMilliseconds(1500))
      << "the scaled clock stands still at time scale 0";

  EXPECT_EQ(server.NowUnscaledTick(), server.NowUnscaled().Ticks());
  // A second has 10,000,000 ticks; the integer division drops the part of a second.
  EXPECT_EQ(server.NowUnscaledSecTick(), server.NowUnscaled().Ticks() / 10'000'000);
  EXPECT_EQ(server.NowSecTick(), server.Now().Ticks() / 10'000'000);
  // The clocks are 2 s apart by now, so a safe read that took the wrong one would show here.
  EXPECT_EQ(ServerTimeManager::GetSafeServerTime(), server.NowUnscaled());
  EXPECT_EQ(ServerTimeManager::GetSafeServerTimeScaled(), server.Now());
}

TEST_F(ServerClockTest, TheClockStaysExactOverADayOfFrames) {
  StartAndSync();
  const DateTime synced = clockManager()->NowUnscaled();
  const double engineStart = engine::Time::unscaledTimeAsDouble();
  // A day of big frames, then small ones: at a day of play a float step rounds to 8 ms, so a
  // clock that summed frame deltas would be off here by much more than a microsecond.
  RunFrames(24 * 60 * 60 / 8, 8.0f);
  // 3,000 frames of 1/30 s add 100 s to the 86,400 s that 10,800 frames of 8 s make.
  RunFrames(3000, 1.0f / 30.0f);
  // Measured from the sync on, so the start-up frames don't count on either side.
  const double engineElapsed = engine::Time::unscaledTimeAsDouble() - engineStart;
  EXPECT_NEAR((clockManager()->NowUnscaled() - synced).TotalSeconds(), engineElapsed, 1e-6);
  // Looser than the microsecond above: 1/30 has no exact float form, and an error near 2e-9 s a
  // frame adds up to several microseconds over 3,000 frames. The clock must follow the engine's
  // time, not the ideal sum.
  EXPECT_NEAR(engineElapsed, 86400.0 + 100.0, 1e-3);
}

TEST_F(ServerClockTest, BeforeTheSyncTheClocksReadTheZeroInstantAndTheSafeReadsRefuse) {
  // No root exists at this point, so the read fails for want of a manager. The refusal further
  // down has another cause and another text.
  EXPECT_THROW(
      {
        try {
          ServerTimeManager::GetSafeServerTime();
        } catch (const std::logic_error& e) {
          EXPECT_STREQ(e.what(), "[ServerTimeManager] Managers.Instance가 null이거나 ServerTimeManager를 찾을 수 없습니다.");
          // Thrown on so that EXPECT_THROW still sees it; caught for good here, the statement
          // would count as one that threw nothing.
          throw;
        }
      },
      std::logic_error);

  // Holding the reply gives the state between: the manager exists, but its clock has no time yet.
  connection.holdReplies = true;
  CreateRoot();
  RunFrames(5);
  ASSERT_NE(clockManager(), nullptr);
  EXPECT_FALSE(clockManager()->IsServerTimeSynced());
  EXPECT_EQ(clockManager()->Now().Ticks(), 0);
  EXPECT_EQ(clockManager()->NowUnscaled().Ticks(), 0);
  try {
    ServerTimeManager::GetSafeServerTimeScaled();
    // A plain try block passes silently when nothing is thrown, so reaching this line has to fail
    // the test.
    ADD_FAILURE() << "no error before the sync";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "[ServerTimeManager] 서버 시간이 아직 동기화되지 않았습니다.");
  }
  EXPECT_FALSE(timeManager()->IsInitialized()) << "the reset timers wait for the clock";

  connection.ReleaseReplies();
  ASSERT_TRUE(RunUntilSynced());
  // Exact to the tick: the frames spent waiting for the held reply are not added to the time it
  // names.
  EXPECT_EQ(clockManager()->NowUnscaled(), Utc(2024, 2, 25, 12, 0, 0));
}

// A first reply and what the sync makes of it; the second request always succeeds.
struct ReplyCase {
  const char* name;
  // std::nullopt stands for a request that brought no reply at all, as opposed to one with
  // hasError set.
  Reply first;
  bool firstSyncs;           // the first reply sets the clock
  DateTime expected;         // the clock right after the sync
  const char* expectedLog;   // an error log the first reply leaves, or ""
};

TEST_F(ServerClockTest, ReplyFormsAndFailures) {
  ServerObjectResponse failed = TimeReply("2024-02-25T12:00:00Z", kNoon20240225);
  // The time fields stay valid on purpose. A sync that overlooked hasError would take them and be
  // done after one request instead of two.
  failed.hasError = true;
  failed.message = "server busy";
  ServerObjectResponse failedSilent = TimeReply("");
  failedSilent.hasError = true;
  const DateTime noon = Utc(2024, 2, 25, 12, 0, 0);
  const DateTime second = Utc(2030, 1, 1);
  // The text is read first and the number is the fallback; with neither, the try fails and a
  // second request follows. 21:00 at +09:00 is 12:00 UTC. In the case where the text wins, the
  // number 1 would have meant one second past 1970.
  const std::vector<ReplyCase> cases = {
      {"text with Z", TimeReply("2024-02-25T12:00:00Z"), true, noon, ""},
      {"text with an offset", TimeReply("2024-02-25T21:00:00+09:00"), true, noon, ""},
      {"text wins over the number", TimeReply("2024-02-25T12:00:00Z", 1), true, noon, ""},
      {"number only", TimeReply("", kNoon20240225), true, noon, ""},
      {"unreadable text, readable number", TimeReply("soon", kNoon20240225), true, noon,
       "[ServerInfoService] 서버 시간 파싱 실패: "},
      {"no time at all", TimeReply("", 0), false, second, "[ServerTimeManager] 서버 응답에 유효한 시간 데이터가 없습니다."},
      {"unreadable text only", TimeReply("soon", 0), false, second, "[ServerInfoService] 서버 시간 파싱 실패: "},
      {"number beyond year 9999", TimeReply("", 300'000'000'000), false, second,
       "[ServerInfoService] Unix 타임스탬프 파싱 실패: "},
      {"error reply", failed, false, second, "[ServerTimeManager] 서버 시간 API 호출 실패: server busy"},
      {"error reply without message", failedSilent, false, second,
       "[ServerTimeManager] 서버 시간 API 호출 실패: Unknown error"},
      {"no reply", std::nullopt, false, second, "[ServerTimeManager] 서버 시간 API 호출 실패: Unknown error"},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case uses the runtime the fixture already made; later ones need a new one. It has
    // to come before the device clock and the replies are set, as ending a runtime puts the real
    // clock back.
    if (&c != &cases.front()) ResetRuntime();
    // The device clock is far from both server times: taking it for server time would show.
    // (Each runtime puts the real one back when it ends.)
    engine::DateTime::SetUtcNowSource([] { return Utc(1999, 9, 9).Ticks(); });
    // Copied into the lambda, which the connection holds on to and calls for later requests. Index
    // 0 is the prewarmed request.
    Reply first = c.first;
    connection.replyFor = [first](int32_t index) {
      return index == 0 ? first : Reply(TimeReply("2030-01-01T00:00:00Z"));
    };
    CreateRoot();
    ASSERT_TRUE(RunUntilSynced());
    EXPECT_LT((clockManager()->NowUnscaled() - c.expected).TotalSeconds(), 0.2);
    // The count tells which reply set the clock: one request if the first reply did, two if the
    // sync had to ask again.
    EXPECT_EQ(connection.requests, c.firstSyncs ? 1 : 2);
    // A log doesn't imply a failed try: unreadable text beside a good number logs the parse
    // failure and still syncs on the first reply.
    if (*c.expectedLog != '\0') {
      EXPECT_TRUE(Logged(c.expectedLog)) << c.expectedLog;
    } else {
      EXPECT_EQ(CountLogs(LogLevel::Error), 0u);
    }
  }
}

TEST_F(ServerClockTest, WhileTheServerKeepsFailingTheTriesRepeatWithoutAskingThePlayer) {
  // Requests 0 to 5 fail and request 6 succeeds, which makes the seven requests counted below.
  connection.replyFor = [](int32_t index) {
    ServerObjectResponse reply = TimeReply(index < 6 ? "" : "2024-02-25T12:00:00Z");
    reply.hasError = index < 6;
    return Reply(reply);
  };
  CreateRoot();
  ASSERT_TRUE(RunUntilSynced(2000));
  // Tries come in rounds of three, with the loading popup shown and hidden around a round. The
  // prewarm goes out before the first "show" and two more tries follow; the second round sends
  // three; the third succeeds with its first.
  const Strings expected = {"request", "show", "request", "request", "hide", "show", "request",
                            "request",  "request", "hide", "show", "request", "hide"};
  EXPECT_EQ(connection.journal, expected) << "the prewarm request counts as the first try; no popup asks";
  ASSERT_EQ(connection.requestTimes.size(), 7u);
  EXPECT_NEAR(connection.requestTimes[2] - connection.requestTimes[1], 0.5, 0.02) << "500 ms after the second try";
  EXPECT_TRUE(Logged("[ServerTimeManager] 서버 시간 동기화 실패 - 사용자 재시도 대기"));
  EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(ServerClockTest, WaitsBetweenTriesAreHundredThenFiveHundredMilliseconds) {
  connection.replyFor = [](int32_t) { return Reply(std::nullopt); };
  CreateRoot();
  // The prewarm is taken at once by the first try; record the tries of the sync itself.
  ASSERT_TRUE(RunUntil([this] { return connection.requests >= 3; }, 600));
  ASSERT_GE(connection.requestTimes.size(), 3u);
  // The wait can end only when a frame runs, hence the 0.02 s of slack.
  EXPECT_NEAR(connection.requestTimes[1] - connection.requestTimes[0], 0.1, 0.02);
  EXPECT_NEAR(connection.requestTimes[2] - connection.requestTimes[1], 0.5, 0.02);
}

TEST_F(ServerClockTest, WithoutNetworkNoRequestIsSentAndTheNetworkPopupAsks) {
  connection.network = false;
  connection.onPopup = [this] { connection.network = true; };  // the player fixed the network
  CreateRoot();
  ASSERT_TRUE(RunUntilSynced());
  // No "request" stands before the popup, so the prewarm holds back without a network too. The
  // hook brings the network back while the popup asks, and the next round succeeds at once.
  const Strings expected = {"show", "hide", "network-popup", "show", "request", "hide"};
  EXPECT_EQ(connection.journal, expected);
}

TEST_F(ServerClockTest, WithoutNetworkThePlayerMayQuitTwoSecondsLater) {
  connection.network = false;
  // One scripted answer: the player declines to try again.
  connection.networkAnswers = {false};
  CreateRoot();
  ASSERT_TRUE(RunUntil([this] { return Logged("[ServerTimeManager] 서버 연결 실패 - 게임을 종료합니다."); }, 600));
  EXPECT_EQ(connection.requests, 0);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  // 1.9 s and then 0.2 s more put the two checks on either side of the 2 s mark, counted from the
  // log above.
  RunFor(1.9f);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  RunFor(0.2f);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_FALSE(clockManager()->IsServerTimeSynced());
  EXPECT_EQ(connection.journal.back(), "network-popup") << "the loading popup was hidden before the question";
}

TEST_F(ServerClockTest, WithoutServerManagerTheGameQuits) {
  // The installed connection is removed and the root is built from the rows without a server, so
  // the clock manager finds neither.
  pellum::MainInstaller::Clean<game::IServerTimeConnection>();
  CreateRoot(ROWS_WITHOUT_SERVER);
  ASSERT_TRUE(RunUntil([] { return engine::Application::IsQuitRequested(); }, 600));
  EXPECT_TRUE(Logged("[ServerTimeManager] ServerManager를 찾을 수 없습니다."));
  EXPECT_TRUE(Logged("[ServerTimeManager] 서버 연결 실패 - 게임을 종료합니다."));
  // Cleared so that the count below covers just the prewarm call and not the errors of the failed
  // start-up.
  ClearLogs();
  clockManager()->PreWarmTimeSync();
  EXPECT_FALSE(clockManager()->HasPreparedRequest());
  EXPECT_EQ(CountLogs(LogLevel::Error), 0u) << "the early request quietly does nothing";
}

TEST_F(ServerClockTest, APrewarmStillInFlightIsAwaitedAndAFailedOneIsUsedOnce) {
  // Answered late: the first try waits for it and sends nothing of its own.
  connection.holdReplies = true;
  CreateRoot();
  RunFrames(10);
  EXPECT_EQ(connection.requests, 1);
  connection.ReleaseReplies();
  connection.holdReplies = false;
  ASSERT_TRUE(RunUntilSynced());
  EXPECT_EQ(connection.requests, 1);

  // The request count starts over with the new runtime, so index 0 is the prewarm again.
  ResetRuntime();
  connection.replyFor = [](int32_t index) { return index == 0 ? Reply(std::nullopt) : Reply(TimeReply("2024-02-25T12:00:00Z")); };
  CreateRoot();
  ASSERT_TRUE(RunUntilSynced());
  EXPECT_EQ(connection.requests, 2) << "the failed prewarm was the first try; the second sent afresh";
}

TEST_F(ServerClockTest, WaitForSyncEndsWithTheSyncOrItsOwnCancellation) {
  connection.holdReplies = true;
  CreateRoot();
  RunFrames(3);
  ServerTimeManager& server = *clockManager();
  engine::CancellationTokenSource cancel;
  engine::Task<> cancelled = server.WaitForSyncAsync(cancel.Token());
  engine::Task<> plain = server.WaitForSyncAsync();
  // The token's source is a temporary that is gone after this statement. Its end must not count as
  // a cancellation: the wait stays open and ends with the sync.
  engine::Task<> other = server.WaitForSyncAsync(engine::CancellationTokenSource().Token());
  EXPECT_FALSE(cancelled.IsCompleted());
  cancel.Cancel();
  // Cancelled without a frame in between, and the other two waits are left alone.
  EXPECT_TRUE(cancelled.IsCanceled());
  EXPECT_FALSE(plain.IsCompleted());
  EXPECT_FALSE(other.IsCompleted());

  connection.ReleaseReplies();
  ASSERT_TRUE(RunUntilSynced());
  EXPECT_TRUE(plain.IsSucceeded());
  EXPECT_TRUE(other.IsSucceeded());
  EXPECT_TRUE(server.WaitForSyncAsync().IsSucceeded()) << "after the sync: completed at once";
}

TEST_F(ServerClockTest, TheTimeCallsRefuseBeforeTheServerIsInitialised) {
  // A bare component with no start-up run. Its calls still give a reply, with hasError set, so a
  // caller can read the message.
  auto* server = engine::GameObject::Create("Server")->AddComponent<game::ServerManager>();
  for (engine::Task<Reply> call : {server->GetServerTimeDirectAsync(), server->GetServerTimeAsync()}) {
    ASSERT_TRUE(call.IsCompleted()) << "at once, without the loading popup";
    ASSERT_TRUE(call.GetResult().has_value());
    EXPECT_TRUE(call.GetResult()->hasError);
    EXPECT_EQ(call.GetResult()->message, "Server not initialized");
  }
  // One error for each of the two calls in the loop.
  EXPECT_EQ(CountLogs(LogLevel::Error), 2u);
  EXPECT_TRUE(Logged("[ServerManager] 서버가 초기화되지 않았습니다."));

  auto service = std::make_shared<ServerInfoService>();
  engine::Task<Reply> call = service->GetServerTimeAsync();
  ASSERT_TRUE(call.IsCompleted() && call.GetResult().has_value());
  EXPECT_EQ(call.GetResult()->message, "Service not initialized");
  EXPECT_TRUE(Logged("[ServerInfoService] 서비스가 초기화되지 않았습니다."));
}

TEST_F(ServerClockTest, DateOperationsOnEitherClock) {
  connection.defaultTime = "2024-02-25T23:30:15Z";  // a Sunday
  StartAndSync();
  ServerTimeManager& server = *clockManager();
  clock().SetTimeScale(0.0f);
  // 23:30:15 plus an hour is 00:30:15 on the 26th, a Monday (1), while the frozen clock stays on
  // Sunday (0).
  RunFor(3600.0f, 60.0f);  // the unscaled clock passes midnight, the scaled one does not
  EXPECT_EQ(server.GetTodayStartTime(true), Utc(2024, 2, 26));
  EXPECT_EQ(server.GetTodayStartTime(false), Utc(2024, 2, 25));
  EXPECT_EQ(server.GetTodayDayOfWeek(true), 1);
  EXPECT_EQ(server.GetTodayDayOfWeek(false), 0);
  // Noon that day is 1,708,862,400; 11 h 30 min 15 s later is 41,415 s more. The few start-up
  // frames stay below a whole second.
  EXPECT_EQ(server.GetUnixTimeSeconds(false), 1'708'903'815);
  EXPECT_EQ(server.GetUnixTimeSeconds(true), 1'708'903'815 + 3600);
  // The given time minus the clock: 23:30:15 to midnight is 29 min 45 s.
  EXPECT_NEAR(server.GetTimeDifference(Utc(2024, 2, 26), false).TotalSeconds(), 29.0 * 60 + 45, 0.2);
  EXPECT_LT(server.GetTimeDifference(Utc(2024, 2, 26), true).Ticks(), 0) << "negative once passed";
}

TEST_F(ServerClockTest, TimeAgoSpansAndTheirTexts) {
  struct Case {
    const char* name;
    engine::TimeSpan span;
    const char* key;
    std::vector<int32_t> args;
  };
  // The cases sit on the borders between units: seconds up to 59, minutes with seconds up to
  // 59:59, hours with minutes up to 23:59, then whole days with no larger unit. Smaller parts are
  // dropped, not rounded, and a time in the future counts as 0 seconds.
  const std::vector<Case> cases = {
      {"59 s", engine::TimeSpan(0, 0, 59), "time_ago_seconds", {59}},
      {"60 s", engine::TimeSpan(0, 1, 0), "time_ago_minutes_seconds", {1, 0}},
      {"59:59", engine::TimeSpan(0, 59, 59), "time_ago_minutes_seconds", {59, 59}},
      {"1 h", engine::TimeSpan(1, 0, 0), "time_ago_hours_minutes", {1, 0}},
      {"23:59:59", engine::TimeSpan(23, 59, 59), "time_ago_hours_minutes", {23, 59}},
      {"24 h", engine::TimeSpan(24, 0, 0), "time_ago_days", {1}},
      {"400 days", engine::TimeSpan(400, 5, 0, 0), "time_ago_days", {400}},
      {"in the future", -engine::TimeSpan(0, 5, 0), "time_ago_seconds", {0}},
      {"half a second", engine::TimeSpan::FromMilliseconds(500), "time_ago_seconds", {0}},
  };
  const DateTime now = Utc(2024, 2, 25, 12, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string key;
    // The leftover 99 shows that the call replaces the list instead of appending to it.
    std::vector<int32_t> args{99};
    EXPECT_TRUE(ServerTimeManager::GetRelativeTime(now, now - c.span, key, args));
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(args, c.args);
  }
  std::string key;
  std::vector<int32_t> args{1};
  // A default DateTime means there is no time to compare with: the result is false, the key is the
  // dash and the old argument is cleared.
  EXPECT_FALSE(ServerTimeManager::GetRelativeTime(now, DateTime(), key, args));
  EXPECT_EQ(key, "time_ago_dash");
  EXPECT_TRUE(args.empty());
}

TEST_F(ServerClockTest, TimeAgoOfATextIsMeasuredOnTheUnscaledClock) {
  StartAndSync();
  std::string key;
  std::vector<int32_t> args;
  const ServerTimeManager& server = *clockManager();
  // Text without a zone is read as UTC: 11:58:30 is 90 s before noon, so 1 min 30 s. Below, 20:00
  // at +09:00 is 11:00 UTC, one hour before.
  EXPECT_TRUE(server.GetRelativeTime("2024-02-25 11:58:30", key, args));
  EXPECT_EQ(key, "time_ago_minutes_seconds");
  EXPECT_EQ(args, (std::vector<int32_t>{1, 30}));
  EXPECT_TRUE(server.GetRelativeTime("2024-02-25T20:00:00+09:00", key, args));
  EXPECT_EQ(key, "time_ago_hours_minutes");
  EXPECT_EQ(args, (std::vector<int32_t>{1, 0}));
  // Blank text and unreadable text both return false, but with different keys.
  EXPECT_FALSE(server.GetRelativeTime("  ", key, args));
  EXPECT_EQ(key, "time_ago_dash");
  EXPECT_FALSE(server.GetRelativeTime("yesterday", key, args));
  EXPECT_EQ(key, "time_ago_parse_failed");
}

TEST_F(ServerClockTest, UtcIsoFormsAndTheReplyReaders) {
  const DateTime noon = Utc(2024, 2, 25, 12, 0, 0);
  for (const char* text : {"2024-02-25 12:00:00", "2024-02-25T12:00:00Z", "2024-02-25T12:00:00.000Z",
                           "2024/02/25 12:00:00", "2024-02-25T13:00:00+01:00"}) {
    SCOPED_TRACE(text);
    DateTime parsed;
    ASSERT_TRUE(ServerTimeManager::TryParseUtcIso(text, parsed));
    EXPECT_EQ(parsed, noon);
    EXPECT_EQ(parsed.Kind(), engine::DateTimeKind::Utc);
  }
  DateTime parsed;
  EXPECT_FALSE(ServerTimeManager::TryParseUtcIso("25.02.2024", parsed));

  ClearLogs();
  // A device date unlike any reply's, so a reader that falls back to the device clock can be told
  // by its result.
  DateTime::SetUtcNowSource([] { return Utc(1999, 9, 9).Ticks(); });
  EXPECT_EQ(ServerInfoService::ParseServerTime(TimeReply("2024-02-25T21:00:00+09:00")), noon);
  // This reader takes 0 as the epoch, whereas the sync treats a reply with no text and the number
  // 0 as having no time.
  EXPECT_EQ(ServerInfoService::ParseServerTimeFromUnix(TimeReply("", 0)), Utc(1970, 1, 1));
  ServerObjectResponse failed = TimeReply("2024-02-25T12:00:00Z", kNoon20240225);
  failed.hasError = true;
  EXPECT_EQ(ServerInfoService::ParseServerTime(failed), Utc(1999, 9, 9));
  EXPECT_EQ(ServerInfoService::ParseServerTimeFromUnix(failed), Utc(1999, 9, 9));
  EXPECT_EQ(ServerInfoService::ParseServerTime(std::nullopt), Utc(1999, 9, 9));
  EXPECT_EQ(CountLogs(LogLevel::Error), 0u) << "an error reply falls back without a log";
  EXPECT_EQ(ServerInfoService::ParseServerTimeFromUnix(TimeReply("", 300'000'000'000)), Utc(1999, 9, 9));
  EXPECT_EQ(ServerInfoService::ParseServerTime(TimeReply("noon")), Utc(1999, 9, 9));
  // One from the number out of range and one from the unreadable text; unlike error replies, these
  // are logged before the fallback.
  EXPECT_EQ(CountLogs(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace servertest
