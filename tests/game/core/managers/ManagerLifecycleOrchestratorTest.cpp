/*
 * Runs the whole start-up and shutdown of managers against scripted doubles. Each case lists rows,
 * scripts how the doubles behave, creates the managers, starts the task and then steps frames by
 * hand, so waits and retries pass in simulated time. Results are read from the shared journal, the
 * attempt counters, the logs and the quit request. Scripts are set before Start, since much of the
 * start-up already runs inside that call.
 */
#include "game/core/managers/ManagerLifecycleOrchestrator.h"

#include "engine/localization/LocalizationService.h"

#include <gtest/gtest.h>

#include "game/core/LifecycleFixture.h"

namespace coretest {
namespace {

using support::JournalWith;
using support::ManagerJournal;
using support::ScriptedComponent;
using support::ScriptedService;
using Strings = std::vector<std::string>;

template <class T>
std::string NameOf() {
  // The journal and the logs name a manager by its class, not by its row, so expected texts are
  // built from the type.
  return engine::ShortTypeName(typeid(T));
}

// Starts most of the log lines matched below. The cleanup failure line is matched without it.
const std::string kPrefix = "[ManagerLifecycleOrchestrator] ";

TEST_F(LifecycleTest, GroupsRunByPriorityConcurrentlyInsideAndReportProgress) {
  using C1 = ScriptedComponent<1>;
  using S1 = ScriptedService<1>;
  using S2 = ScriptedService<2>;
  using S3 = ScriptedService<3>;
  using C2 = ScriptedComponent<2>;
  // Rows are deliberately out of priority order: the 200 row comes before the 100 row, yet C1 must
  // start first.
  Row<S1>("S1", 200);
  Row<C1>("C1", 100);
  Row<S2>("S2", 200);
  Row<S3>("S3", 300, /*autoInitialize=*/false);
  Row<C2>("C2", 300);
  // Holds both managers of the 200 group inside their initialisation until released is set, which
  // keeps the group open for the checks.
  S1::Script().waitForRelease = true;
  S2::Script().waitForRelease = true;
  Create();

  engine::Task<> run = Start();
  EXPECT_FALSE(run.IsCompleted());
  // C1 finished within Start, so the 200 group has already begun and both of its members have
  // started.
  EXPECT_EQ(JournalWith("init:"), (Strings{"init:" + NameOf<C1>(), "init:" + NameOf<S1>(), "init:" + NameOf<S2>()}));
  EXPECT_EQ(S1::Script().startFrame, S2::Script().startFrame);  // one group starts together

  RunFrames(5);
  EXPECT_EQ(C2::Script().attempts, 0);  // the next group waits for the whole group
  // Releasing one member is not enough: C2 may start only when S2 is done as well.
  S1::Script().released = true;
  RunFrames(2);
  EXPECT_EQ(C2::Script().attempts, 0);
  S2::Script().released = true;
  RunFrames(2);
  ASSERT_TRUE(run.IsSucceeded());

  EXPECT_EQ(S3::Script().attempts, 0);  // not auto-initialised
  // The callback gets the active scene's name after the completion notice.
  const Strings tail(ManagerJournal().end() - 7, ManagerJournal().end());
  // After the 200 group three of the four auto-initialised managers are done, enough for the first
  // two keys. The ready key has to wait for C2, and the completion notice and scene name follow
  // it.
  EXPECT_EQ(tail, (Strings{"progress:title_loading_connecting_server", "progress:title_loading_syncing_data",
                           "init:" + NameOf<C2>(), "ready:" + NameOf<C2>(), "progress:title_loading_ready",
                           "initialized", "scene:Untitled"}));
}

TEST_F(LifecycleTest, ProgressThresholdsFollowTheDoneFraction) {
  // 10 auto-initialised managers: groups of 2, 7 and 1. After the second group 9/10 are done,
  // so all three keys go out at once, in order; the last group adds none.
  Row<ScriptedService<10>>("A0", 100);
  Row<ScriptedService<11>>("A1", 100);
  Row<ScriptedService<12>>("B0", 200);
  Row<ScriptedService<13>>("B1", 200);
  Row<ScriptedService<14>>("B2", 200);
  Row<ScriptedService<15>>("B3", 200);
  Row<ScriptedService<16>>("B4", 200);
  Row<ScriptedService<17>>("B5", 200);
  Row<ScriptedService<18>>("B6", 200);
  Row<ScriptedService<19>>("C0", 300);
  Create();
  engine::Task<> run = Start();
  ASSERT_TRUE(run.IsSucceeded());  // nothing waits: the whole start-up runs inside the call

  Strings seen;
  for (const auto& entry : ManagerJournal()) {
    // Only the last group's init entry is kept beside the progress entries, so the list shows that
    // all three keys went out before that group started.
    if (entry.starts_with("progress:") || entry == "init:" + NameOf<ScriptedService<19>>()) seen.push_back(entry);
  }
  EXPECT_EQ(seen, (Strings{"progress:title_loading_connecting_server", "progress:title_loading_syncing_data",
                           "progress:title_loading_ready", "init:" + NameOf<ScriptedService<19>>()}));
}

TEST_F(LifecycleTest, EssentialManagerRetriesTwoSecondsApart) {
  using E = ScriptedService<1>;
  Row<E>("E", 100);
  // Attempts 1 and 2 fail and attempt 3, the last one before a popup would be needed, succeeds.
  E::Script().failuresBeforeSuccess = 2;
  Create();
  engine::Task<> run = Start();
  EXPECT_EQ(E::Script().attempts, 1);
  EXPECT_TRUE(Logged(kPrefix + "필수 매니저 초기화 실패 (1/3): " + NameOf<E>() + " - init failed"));

  // The wait has not run out at 1.9 s. The two frames after it bring the total to 2.1 s, past the
  // two-second mark.
  RunFrames(19, 0.1f);  // 1.9 s
  EXPECT_EQ(E::Script().attempts, 1);
  RunFrames(2, 0.1f);
  EXPECT_EQ(E::Script().attempts, 2);
  EXPECT_TRUE(Logged(kPrefix + "필수 매니저 초기화 실패 (2/3): " + NameOf<E>() + " - init failed"));
  RunFrames(21, 0.1f);
  EXPECT_EQ(E::Script().attempts, 3);
  ASSERT_TRUE(run.IsSucceeded());
  // One line for each failed attempt. The success afterwards adds none.
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 2u);
  EXPECT_EQ(JournalWith("initialized").size(), 1u);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(LifecycleTest, ExhaustedRetriesWithoutUiQuitWithoutAsking) {
  using E = ScriptedService<1>;
  using Later = ScriptedService<2>;
  Row<E>("E", 100);
  Row<Later>("Later", 200);
  // A negative count makes every attempt fail.
  E::Script().failuresBeforeSuccess = -1;
  Create();
  engine::Task<> run = Start();
  // Six seconds leave room for both two-second waits between the three attempts.
  RunFrames(60, 0.1f);

  // Giving up is a normal end of the task, not a fault. The quit request and the absent completion
  // notice tell this outcome from a finished start-up.
  ASSERT_TRUE(run.IsSucceeded());
  EXPECT_EQ(E::Script().attempts, 3);
  EXPECT_TRUE(Logged(kPrefix + "필수 매니저 초기화 실패 (3/3): " + NameOf<E>() + " - init failed"));
  EXPECT_TRUE(Logged(kPrefix + "UIManager가 초기화되지 않아 재시도 팝업을 표시할 수 없습니다 - 자동 종료"));
  EXPECT_TRUE(Logged(kPrefix + "사용자가 필수 매니저 초기화 재시도 포기: " + NameOf<E>()));
  EXPECT_TRUE(Logged(kPrefix + "필수 매니저 초기화 최종 실패: " + NameOf<E>() + " - 게임을 종료합니다"));
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  // The failed group blocks the one behind it, so no later manager is attempted.
  EXPECT_EQ(Later::Script().attempts, 0);
  EXPECT_TRUE(JournalWith("initialized").empty());
  EXPECT_TRUE(JournalWith("scene:").empty());
}

TEST_F(LifecycleTest, RetryPopupRunsThreeMoreAttemptsThenExitQuits) {
  using E = ScriptedService<1>;
  // Priority 50 brings the UI manager up before E fails at 100. Without it the popup could not be
  // shown.
  Row<support::TestUIManager>("UIManager", 50);
  Row<E>("E", 100);
  E::Script().failuresBeforeSuccess = -1;
  struct Shown {
    std::string message, confirm, cancel;
    std::function<void()> onConfirm, onCancel;
  };
  std::vector<Shown> shown;
  // The callbacks are stored, not called, so the case decides when the player answers.
  popups.showConfirm = [&](const std::string& m, const std::string& c, const std::string& x, std::function<void()> ok,
                           std::function<void()> no) { shown.push_back({m, c, x, std::move(ok), std::move(no)}); };
  // Only the message has a translation. The button texts come back as their own keys.
  popups.localize = [](const std::string& key) { return key == "network_error_message" ? std::string("연결 오류") : key; };
  Create();
  engine::Task<> run = Start();
  // 4.5 s cover attempts at about 0, 2 and 4 s, and the popup after the third.
  RunFrames(45, 0.1f);

  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(E::Script().attempts, 3);
  EXPECT_EQ(shown[0].message, "연결 오류\n(" + NameOf<E>() + ")");
  EXPECT_EQ(shown[0].confirm, "Retry");  // the localised text equals its key: fallback
  EXPECT_EQ(shown[0].cancel, "Exit");
  RunFrames(5);
  EXPECT_FALSE(run.IsCompleted());  // waits for an answer

  shown[0].onConfirm();
  RunFrames(45, 0.1f);
  // A retry grants a full new round: 3 + 3 = 6 attempts, then a second popup.
  EXPECT_EQ(E::Script().attempts, 6);
  ASSERT_EQ(shown.size(), 2u);
  shown[1].onCancel();
  RunFrames(2);
  ASSERT_TRUE(run.IsSucceeded());
  // Cancelling ends in the same log line and quit request as having no UI at all.
  EXPECT_TRUE(Logged(kPrefix + "사용자가 필수 매니저 초기화 재시도 포기: " + NameOf<E>()));
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(LifecycleTest, RetryPopupWithoutTranslationsUsesTheFallbackTexts) {
  using E = ScriptedService<1>;
  Row<support::TestUIManager>("UIManager", 50);
  Row<E>("E", 100);
  E::Script().failuresBeforeSuccess = 3;  // succeeds on the first attempt after the popup
  engine::LocalizationService::Default().Initialize();
  // The shipped tables hold the popup's texts: taken out here.
  for (const char* locale : {"en", "ko"}) {
    // A locale may have no such table, so the pointer is checked before entries are removed.
    if (engine::StringTable* table = engine::LocalizationService::Default().GetTable("LocalizationTables", locale)) {
      for (const char* key : {"network_error_message", "network_retry", "network_exit"}) table->RemoveEntry(key);
    }
  }
  std::string message;
  std::function<void()> retry;
  popups.showConfirm = [&](const std::string& m, const std::string&, const std::string&, std::function<void()> ok,
                           std::function<void()>) {
    message = m;
    // Kept for later, so that the shown message can be checked before the retry begins.
    retry = std::move(ok);
  };
  Create();
  engine::Task<> run = Start();
  RunFrames(45, 0.1f);
  // The fallback is a complete text of its own and, unlike the translated message, does not carry
  // the manager's name.
  EXPECT_EQ(message, "Failed to initialize essential system.\n\nRetry?");
  // The three scripted failures are used up, so the fourth attempt succeeds and the start-up
  // finishes.
  retry();
  RunFrames(2);
  ASSERT_TRUE(run.IsSucceeded());
  EXPECT_EQ(JournalWith("initialized").size(), 1u);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(LifecycleTest, NonEssentialFailuresAreLoggedOnceAndIgnored) {
  using N = ScriptedService<1>;
  using E = ScriptedService<2>;
  Row<N>("N", 100, true, /*essential=*/false);
  Row<E>("E", 100);
  N::Script().failuresBeforeSuccess = -1;
  Create();
  // A registered manager without a row is non-essential as well.
  auto unlisted = std::make_shared<ScriptedService<3>>();
  ScriptedService<3>::Script().failuresBeforeSuccess = -1;
  registry.Register(unlisted);
  // The unlisted manager was added after Create, so the registry is sorted again before the
  // start-up reads it.
  registry.SortByPriority();

  engine::Task<> run = Start();
  ASSERT_TRUE(run.IsSucceeded());
  EXPECT_EQ(N::Script().attempts, 1);
  EXPECT_EQ(ScriptedService<3>::Script().attempts, 1);
  EXPECT_TRUE(Logged(kPrefix + "매니저 초기화 실패 (비필수): " + NameOf<N>() + " - init failed"));
  // One line for N and one for the unlisted manager: neither is tried a second time.
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 2u);
  EXPECT_EQ(JournalWith("initialized").size(), 1u);
  // Non-essential managers start before the essential ones of their group.
  EXPECT_EQ(JournalWith("init:").front(), "init:" + NameOf<N>());
}

TEST_F(LifecycleTest, HooksAfterServerAndServerTimeManagers) {
  Row<support::TestServerManager>("ServerManager", 165);
  Row<support::TestBalanceDataManager>("BalanceDataManager", 171);
  Row<support::TestServerTimeManager>("ServerTimeManager", 171);
  Row<support::TestSaveDataManager>("SaveDataManager", 290);
  Create();
  engine::Task<> run = Start();
  ASSERT_TRUE(run.IsSucceeded());
  EXPECT_EQ(JournalWith("prewarm:"), (Strings{"prewarm:balance", "prewarm:time", "prewarm:save"}));
  // The balance and time pre-warm follow the server manager's group, before the next group starts.
  const auto& j = ManagerJournal();
  // If the pre-warm never happened, this is the end iterator and the comparison below fails.
  const auto balance = std::find(j.begin(), j.end(), "prewarm:balance");
  const auto nextGroup = std::find(j.begin(), j.end(), "init:" + NameOf<support::TestBalanceDataManager>());
  EXPECT_LT(balance, nextGroup);
}

TEST_F(LifecycleTest, MaintenanceStopsStartUpAfterThePopup) {
  Row<support::TestResourceManager>("ResourceManager", 100);
  // The UI manager has to be up before the remote config group at 165 reports maintenance, or
  // there is no popup to show.
  Row<support::TestUIManager>("UIManager", 120);
  Row<support::TestRemoteConfigManager>("FirebaseRemoteConfigManager", 165);
  Row<ScriptedService<1>>("Later", 200);
  // The second value is a localisation key. The popup must receive its translation, not the key.
  support::TestRemoteConfigManager::Next() = {true, "maintenance_key"};
  std::vector<std::string> maintenance;
  popups.showMaintenance = [&](const std::string& m) { maintenance.push_back(m); };
  popups.localize = [](const std::string& key) { return key == "maintenance_key" ? std::string("점검 중") : key; };
  Create();
  engine::Task<> run = Start();
  RunFrames(3);
  // Stopping for maintenance also completes the task normally, so the missing completion notice
  // and the untouched later manager are what prove the stop.
  ASSERT_TRUE(run.IsSucceeded());
  EXPECT_EQ(maintenance, (Strings{"점검 중"}));
  EXPECT_EQ(ScriptedService<1>::Script().attempts, 0);
  EXPECT_TRUE(JournalWith("initialized").empty());
  EXPECT_TRUE(JournalWith("progress:").size() < 3u);
}

TEST_F(LifecycleTest, MaintenanceWithoutUiLogsAndStillStops) {
  Row<support::TestRemoteConfigManager>("FirebaseRemoteConfigManager", 165);
  Row<ScriptedService<1>>("Later", 200);
  // This text has no translation here, and there is no UI manager to show it: only the log line
  // remains.
  support::TestRemoteConfigManager::Next() = {true, "closed"};
  Create();
  engine::Task<> run = Start();
  // With no popup to wait for, the task is already complete when Start returns, without a single
  // frame.
  ASSERT_TRUE(run.IsSucceeded());
  EXPECT_TRUE(Logged(kPrefix + "UIManager가 초기화되지 않아 점검 팝업을 표시할 수 없습니다"));
  EXPECT_EQ(ScriptedService<1>::Script().attempts, 0);
  EXPECT_TRUE(JournalWith("initialized").empty());
}

TEST_F(LifecycleTest, CurrencyCheckOfThePlayerDataGroup) {
  using Outcome = support::TestPlayerDataManager::Outcome;
  // One row of the table: what the server, currency and player data doubles report, then how many
  // loads are expected and whether the start-up gets to its end.
  struct Case {
    const char* name;
    bool newAccount;
    bool withCurrency;
    bool startsApplied;
    // One result per load, in order. When none is left a load does not apply the data, which is
    // how an empty list gives three failed loads.
    std::vector<Outcome> outcomes;
    size_t expectedLoads;
    bool expectedCompleted;
    std::string expectedLog;
  };
  // The third case shows that an exception counts as one failed load: rejected, thrown, applied
  // makes three loads and a finished start-up. No case has a UI manager, so a failed round goes
  // straight to giving up.
  const std::vector<Case> cases = {
      {"new account skips the check", true, true, false, {}, 0, true, ""},
      {"already applied needs no load", false, true, true, {}, 0, true, ""},
      {"third load applies", false, true, false, {Outcome::Rejected, Outcome::Throws, Outcome::Applied}, 3, true,
       kPrefix + "재화 서버 데이터 재로드 중 예외: currency load failed"},
      {"missing currency manager", false, false, false, {}, 0, false,
       kPrefix + "CurrencyManager null - 재화 서버 데이터 검증 불가"},
      {"three failed loads, no popup possible", false, true, false, {}, 3, false,
       kPrefix + "사용자가 재화 서버 데이터 재적용 재시도 포기"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already set the fixture up once, so each case first takes that down
    // and builds a fresh one. The last one is left to the framework.
    TearDown();
    SetUp();
    rows.clear();
    Row<support::TestServerManager>("ServerManager", 165);
    // Leaving the row out is what makes the currency manager missing in the fourth case.
    if (c.withCurrency) Row<support::TestCurrencyManager>("CurrencyManager", 295);
    Row<support::TestPlayerDataManager>("PlayerDataManager", 301);
    Row<ScriptedService<1>>("Later", 321);
    support::TestServerManager::NewAccount() = c.newAccount;
    support::TestCurrencyManager::StartsApplied() = c.startsApplied;
    support::TestPlayerDataManager::Outcomes() = c.outcomes;
    Create();
    engine::Task<> run = Start();
    RunFrames(60, 0.1f);
    ASSERT_TRUE(run.IsSucceeded());
    EXPECT_EQ(JournalWith("currency-load").size(), c.expectedLoads);
    // Priority 321 lies behind the player data group at 301, so this manager runs only if the
    // check let the start-up go on.
    EXPECT_EQ(ScriptedService<1>::Script().attempts, c.expectedCompleted ? 1 : 0);
    EXPECT_EQ(JournalWith("initialized").size(), c.expectedCompleted ? 1u : 0u);
    // The two outcomes exclude each other: the start-up finishes, or the game is asked to quit.
    EXPECT_EQ(engine::Application::IsQuitRequested(), !c.expectedCompleted);
    if (!c.expectedCompleted) {
      EXPECT_TRUE(Logged(kPrefix + "재화 서버 데이터 적용 최종 실패 - 게임을 종료합니다"));
    }
    if (!c.expectedLog.empty()) {
      EXPECT_TRUE(Logged(c.expectedLog));
    }
  }
}

TEST_F(LifecycleTest, CurrencyRetryFromThePopupStartsAgainAtTheFirstLoad) {
  using Outcome = support::TestPlayerDataManager::Outcome;
  Row<support::TestUIManager>("UIManager", 50);
  Row<support::TestServerManager>("ServerManager", 165);
  Row<support::TestCurrencyManager>("CurrencyManager", 295);
  Row<support::TestPlayerDataManager>("PlayerDataManager", 301);
  // The first three use up one round and open the popup. The fourth is there for the retry.
  support::TestPlayerDataManager::Outcomes() = {Outcome::Rejected, Outcome::Rejected, Outcome::Rejected,
                                                Outcome::Applied};
  std::vector<std::function<void()>> retries;
  popups.showConfirm = [&](const std::string&, const std::string&, const std::string&, std::function<void()> ok,
                           std::function<void()>) { retries.push_back(std::move(ok)); };
  Create();
  engine::Task<> run = Start();
  RunFrames(60, 0.1f);
  ASSERT_EQ(retries.size(), 1u);
  EXPECT_EQ(JournalWith("currency-load").size(), 3u);

  // The currency data turns up while the popup is open; the retry still loads again first.
  support::TestCurrencyManager::Current()->SetServerDataApplied(true);
  retries[0]();
  RunFrames(5, 0.1f);
  ASSERT_TRUE(run.IsSucceeded());
  // Data that was applied before the first check needs no load, but a retry does not return to
  // that shortcut: 3 + 1 = 4 loads.
  EXPECT_EQ(JournalWith("currency-load").size(), 4u);
  EXPECT_EQ(JournalWith("initialized").size(), 1u);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(LifecycleTest, CleanupAllWalksBackwardsPastFailures) {
  using A = ScriptedComponent<1>;
  using B = ScriptedService<1>;
  using C = ScriptedService<2>;
  Row<C>("C", 300);
  Row<A>("A", 100);
  Row<B>("B", 200);
  // B sits in the middle of the walk, so A is cleaned up only if the exception is caught for each
  // manager.
  B::Script().cleanupThrows = true;
  Create();
  ASSERT_TRUE(Start().IsSucceeded());
  // Drops the start-up entries, so that only the shutdown is compared.
  ManagerJournal().clear();

  orchestrator->CleanupAll();
  // Reverse priority order, 300, 200, 100, whatever order the rows were added in.
  EXPECT_EQ(JournalWith("cleanup:"), (Strings{"cleanup:" + NameOf<C>(), "cleanup:" + NameOf<B>(), "cleanup:" + NameOf<A>()}));
  EXPECT_TRUE(Logged("매니저 정리 실패: " + NameOf<B>() + " - cleanup failed"));
  EXPECT_FALSE(registry.Get<A>()->IsInitialized());
  EXPECT_EQ(registry.GetSortedManagers().size(), 3u);  // the registry itself is unchanged

  // Plain-object managers are disposed: a second walk does not clean them up again.
  ManagerJournal().clear();
  orchestrator->CleanupAll();
  // B is not repeated although its first cleanup threw. A is a scene component, whose cleanup runs
  // again on each walk.
  EXPECT_EQ(JournalWith("cleanup:"), (Strings{"cleanup:" + NameOf<A>()}));
}

TEST_F(LifecycleTest, CleanupDuringStartUpStopsItAtItsNextStep) {
  using E = ScriptedService<1>;
  using Later = ScriptedService<2>;
  Row<E>("E", 100);
  Row<Later>("Later", 200);
  // The first attempt fails inside Start, so the cleanup arrives while the start-up is waiting to
  // retry.
  E::Script().failuresBeforeSuccess = 1;
  Create();
  engine::Task<> run = Start();
  orchestrator->CleanupAll();
  // Three seconds go past the two-second wait. Had the start-up not stopped, a second attempt
  // would show in the counter.
  RunFrames(30, 0.1f);
  // Cancelled, unlike giving up or maintenance, which end as succeeded.
  EXPECT_TRUE(run.IsCanceled());
  EXPECT_EQ(E::Script().attempts, 1);
  EXPECT_EQ(Later::Script().attempts, 0);
}

TEST_F(LifecycleTest, ANonEssentialFailureAfterTeardownDoesNotReadTheReleasedManager) {
  // The root's teardown cleans up and drops the managers while a non-essential one is still
  // initialising; when that attempt fails afterwards, the manager is already freed.
  using N = ScriptedService<1>;
  Row<N>("N", 100, true, /*essential=*/false);
  N::Script().failuresBeforeSuccess = -1;
  N::Script().waitForRelease = true;
  Create();
  engine::Task<> run = Start();
  orchestrator->CleanupAll();
  registry.Clear();
  // Only now does the held attempt go on, and it fails with its manager gone.
  N::Script().released = true;
  RunFrames(3, 0.1f);
  EXPECT_TRUE(run.IsCanceled());
  // The name must still be printed, so it has to be taken while the manager is alive.
  EXPECT_TRUE(Logged(kPrefix + "매니저 초기화 실패 (비필수): " + NameOf<N>() + " - init failed"));
}

TEST_F(LifecycleTest, ConstructorNamesTheMissingArgument) {
  auto message = [](auto&& make) {
    try {
      make();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    // An empty text means nothing was thrown. The search then finds no name and the expectation
    // fails.
    return std::string();
  };
  // Arguments are checked in order, so each call supplies one more valid argument than the last to
  // reach the next check.
  EXPECT_NE(message([&] { game::ManagerLifecycleOrchestrator(nullptr, nullptr, {}); }).find("'registry'"),
            std::string::npos);
  EXPECT_NE(message([&] { game::ManagerLifecycleOrchestrator(&registry, nullptr, {}); }).find("'messageBroker'"),
            std::string::npos);
  // An empty list of definitions is refused just like a null pointer.
  EXPECT_NE(message([&] { game::ManagerLifecycleOrchestrator(&registry, &broker, {}); }).find("'managerDefinitions'"),
            std::string::npos);
}

}  // namespace
}  // namespace coretest
