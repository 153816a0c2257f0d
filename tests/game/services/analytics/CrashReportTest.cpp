/*
 * Follows errors from the engine log, the game's own log and direct handler calls into the crash
 * reporter, and checks what arrives there. The handler turns an error line into a detailed text
 * plus a set of keys, while exceptions go to a list of their own. The tests read all three from
 * one shared recording reporter, which is cleared around each test. Special cases are a
 * "Collection was modified" message, whose trace is searched for known names, and a reporter that
 * itself fails, where the failure's own error line must not start another report.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/platform/VendorServices.h"
#include "game/core/managers/Managers.h"
#include "game/core/util/RLog.h"
#include "game/save/PlayerDataManager.h"
#include "game/services/analytics/CrashlyticsExceptionHandler.h"
#include "support/EngineFixture.h"

namespace {

using game::CrashlyticsExceptionHandler;

class CrashReportTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    reporter().Clear();
    CrashlyticsExceptionHandler::Initialize();
    CrashlyticsExceptionHandler::Initialize();  // a second call does nothing
  }
  void TearDown() override {
    reporter().Clear();
    EngineTest::TearDown();
  }
  static engine::RecordingCrashReporter& reporter() { return engine::CrashReporterServices::Recorder(); }
  // Dereferences the instance without a check, so it relies on SetUp having called Initialize
  // first.
  static CrashlyticsExceptionHandler& handler() { return *CrashlyticsExceptionHandler::Instance(); }
};

TEST_F(CrashReportTest, ErrorLinesBecomeReportLinesAndWarningsNothing) {
  engine::Log::Warning("just a warning");
  EXPECT_TRUE(reporter().logLines.empty());
  EXPECT_TRUE(reporter().keys.empty());

  engine::Log::Error("[Shop] 구매 실패");
  ASSERT_EQ(reporter().logLines.size(), 1u);
  const std::string& line = reporter().logLines[0];
  // A result of 0 from rfind with start position 0 means the line begins with this text. The
  // prefix stops at "Time: " because what follows changes from run to run.
  EXPECT_EQ(line.rfind("[ERROR] === DETAILED EXCEPTION REPORT ===\nMessage: [Shop] 구매 실패\nTime: ", 0), 0u);
  EXPECT_NE(line.find("\n\n=== STACK TRACE ===\n(No stack trace available)\n"), std::string::npos)
      << "an entry whose writer named no place";
  EXPECT_EQ(reporter().keys.at("error_type"), "Error");
  // These values depend on the machine and the moment, so the test asks for their presence alone.
  for (const char* key : {"timestamp", "device_model", "os_version"}) EXPECT_TRUE(reporter().keys.count(key)) << key;
}

// What the log knows of an entry's origin reaches the report: the game's own lines carry the
// function, file and line that wrote them, and a trace that names a suspect is looked at.
TEST_F(CrashReportTest, TheLogsStackTraceReachesTheReportAndItsSuspects) {
  // This must stay directly above the LogError call: the expected trace names the line of that
  // call, which is computed as this line plus one.
  const int line = __LINE__ + 1;
  game::RLog::LogError("[Shop] 구매 실패");
  ASSERT_EQ(reporter().logLines.size(), 1u);
  // The file is named from the checkout's root on, the same wherever the checkout lives.
  const std::string trace = "TestBody (at tests/game/services/analytics/CrashReportTest.cpp:" + std::to_string(line) + ")";
  EXPECT_NE(reporter().logLines[0].find("\n=== STACK TRACE ===\n" + trace + "\n"), std::string::npos) << reporter().logLines[0];

  game::RLog::LogException(std::runtime_error("boom"));
  ASSERT_EQ(reporter().exceptions.size(), 1u);
  // The prefix is enough here, since the exact place format has already been checked for the error
  // line above.
  EXPECT_EQ(reporter().exceptions[0].stackTrace.rfind("TestBody (at ", 0), 0u);

  // Writes the entry with a place given by hand. The leading "../../" must be gone from the
  // report, and the suspect PatrolUI is found through the file name in the trace, as neither the
  // message nor the function name contains it.
  engine::Log::Write(engine::LogLevel::Error, "InvalidOperationException: Collection was modified",
                     engine::Log::PlaceText("RefreshRows", "../../src/game/modes/patrol/PatrolUI.cpp", 88));
  EXPECT_EQ(reporter().keys.at("collection_error"), "true");
  EXPECT_EQ(reporter().keys.at("suspected_location"), "PatrolUI");
  EXPECT_NE(reporter().logLines.back().find("RefreshRows (at src/game/modes/patrol/PatrolUI.cpp:88)"), std::string::npos);
}

TEST_F(CrashReportTest, AnUncaughtExceptionGivesTwoReports) {
  handler().HandleUnhandledException(std::make_exception_ptr(std::runtime_error("broken")), false);
  ASSERT_EQ(reporter().exceptions.size(), 1u);
  EXPECT_EQ(reporter().exceptions[0].message, "broken");
  EXPECT_EQ(reporter().keys.at("is_terminating"), "False");
  ASSERT_EQ(reporter().logLines.size(), 2u);  // the detailed text, then its error line coming back
  EXPECT_EQ(reporter().logLines[1].rfind("[ERROR] === DETAILED EXCEPTION REPORT ===\n"
                                         "Message: [CrashlyticsExceptionHandler] Unhandled Exception: ",
                                         0),
            0u);

  // There is no exception object here, just text at Exception level, so the report gets the type
  // LogMessageException and carries the passed trace unchanged. A count of 2 also shows that the
  // error line logged by the first call added no exception of its own.
  handler().HandleLog("boom", "at Game.Update()", engine::LogLevel::Exception);
  ASSERT_EQ(reporter().exceptions.size(), 2u);
  EXPECT_EQ(reporter().exceptions[1].type, "LogMessageException");
  EXPECT_EQ(reporter().exceptions[1].stackTrace, "at Game.Update()");
}

TEST_F(CrashReportTest, ACollectionModifiedMessageNamesTheFirstSuspect) {
  // The trace holds both PatrolUI and ClearedStages. PatrolUI is the one reported, and no
  // collection key is written beside it.
  handler().HandleLog("InvalidOperationException: Collection was modified", "at PatrolUI.Refresh\nat ClearedStages.Add",
                      engine::LogLevel::Error);
  EXPECT_EQ(reporter().keys.at("collection_error"), "true");
  EXPECT_EQ(reporter().keys.at("suspected_location"), "PatrolUI");
  EXPECT_FALSE(reporter().keys.count("suspected_collection"));
  EXPECT_FALSE(reporter().keys.count("cleared_stages_count")) << "no root, no player data";
}

TEST_F(CrashReportTest, ACollectionModifiedMessageCountsThePlayersClearedStages) {
  static constexpr game::ManagerFactory::ManagerDefinition ROWS[] = {{"PlayerDataManager", 301, "Lobby", false, true, false}};
  game::Managers::SetManagerDefinitions(ROWS);
  auto* root = engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
  // StartTask is asked again on each pass, and IsValid is tested first so that IsCompleted is
  // asked of a valid task only.
  ASSERT_TRUE(RunUntil([root] {
    engine::Task<> start = root->StartTask();
    return start.IsValid() && start.IsCompleted();
  }));
  auto* player = root->GetManager<game::PlayerDataManager>();
  ASSERT_NE(player, nullptr);
  // Two different stages are added, so the report must read the live player data and give "2".
  player->AddClearedStage(2001);
  player->AddClearedStage(2002);
  handler().HandleLog("Collection was modified", "at ClearedStages.Add", engine::LogLevel::Error);
  EXPECT_EQ(reporter().keys.at("suspected_collection"), "ClearedStages");
  EXPECT_EQ(reporter().keys.at("cleared_stages_count"), "2");
  // Takes the one-row manager table away again so that it isn't left in place for later tests.
  game::Managers::SetManagerDefinitions({});
}

TEST_F(CrashReportTest, AFailingReporterLogsOnceAndNeverRecurses) {
  reporter().failWith = "no network";
  // Clearing first lets the count below cover this test's lines alone.
  ClearLogs();
  game::RLog::LogError("first");
  // The failure line is itself an error. Had it been sent to the failing reporter too, it would
  // have produced a further failure line and a count above 2.
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 2u);  // the line and the one failure line
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[CrashlyticsExceptionHandler] Crashlytics 전송 실패: no network"));
  reporter().failWith.reset();
  game::RLog::LogError("second");
  // The first line was lost with the failure and isn't sent later, so just "second" is recorded.
  EXPECT_EQ(reporter().logLines.size(), 1u);  // reporting works again
}

}  // namespace
