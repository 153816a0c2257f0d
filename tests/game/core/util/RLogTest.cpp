/*
 * Checks what RLog passes on to the engine log and how it behaves when things go wrong: values are
 * written in their text form, exceptions get their own level, and a failing sink stays hidden from
 * the caller. Most tests read the entries back from a LogCapture; the last one examines the stack
 * traces kept for thrown failures.
 */
#include "game/core/util/RLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "support/LogCapture.h"

using engine::LogLevel;
using game::RLog;

namespace {

// Has no text form but its stream operator, so logging it shows that LogError accepts a streamable
// type.
struct Point {
  int x, y;
};
// Stands in the same namespace as Point, so that argument-dependent lookup finds it from inside
// the logger.
std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }

TEST(RLogTest, ErrorLevelEntriesCarryTheirTextForm) {
  support::LogCapture log;
  RLog::LogError("[Managers] 언어 설정 로드 실패: boom");
  RLog::LogError(std::string("[X] text"));
  RLog::LogError(42);
  RLog::LogError(Point{1, 2});
  // A second argument is added in parentheses; an empty one adds nothing, not even the brackets.
  RLog::LogError("[UIManager] 화면 없음", "PopupRoot");
  RLog::LogError("[UIManager] 화면 없음", "");

  ASSERT_EQ(log.entries().size(), 6u);
  for (const auto& e : log.entries()) EXPECT_EQ(e.level, LogLevel::Error);
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"[Managers] 언어 설정 로드 실패: boom", "[X] text", "42",
                                                   "(1, 2)", "[UIManager] 화면 없음 (PopupRoot)",
                                                   "[UIManager] 화면 없음"}));
}

TEST(RLogTest, ExceptionsAreWrittenAtExceptionLevel) {
  support::LogCapture log;
  RLog::LogException(std::runtime_error("disk full"));
  RLog::LogException(std::make_exception_ptr(std::logic_error("bad state")));
  // An int is no std::exception and has no message to read, so a fixed text is logged. The null
  // pointer after it logs nothing, which leaves three entries from four calls.
  RLog::LogException(std::make_exception_ptr(7));
  RLog::LogException(std::exception_ptr{});  // nothing

  ASSERT_EQ(log.entries().size(), 3u);
  for (const auto& e : log.entries()) EXPECT_EQ(e.level, LogLevel::Exception);
  EXPECT_EQ(log.entries()[0].message, "disk full");
  EXPECT_EQ(log.entries()[1].message, "bad state");
  EXPECT_EQ(log.entries()[2].message, "unknown exception");
}

TEST(RLogTest, AThrowingSinkDoesNotReachTheCaller) {
  // SetSink hands back the sink it replaces. It is put back at the end, or later tests would log
  // into the throwing one.
  auto previous = engine::Log::SetSink([](LogLevel, std::string_view) { throw std::runtime_error("sink down"); });
  EXPECT_NO_THROW(RLog::LogError("x"));
  EXPECT_NO_THROW(RLog::LogException(std::runtime_error("y")));
  engine::Log::SetSink(std::move(previous));
}

// Kept out of line because the test counts trace lines. Starting from 4, the calls run through 3,
// 2 and 1 to 0, which throws.
[[gnu::noinline]] void FailDeepInside(int depth) {
  if (depth == 0) throw std::runtime_error("deep");
  FailDeepInside(depth - 1);
}

// A caught failure's trace is the stack of its throw, also once captured; a failure that was never
// thrown, or is no std::exception, gives the place that caught it.
TEST(RLogTest, TheStackTraceOfAFailureIsItsThrowsStack) {
  std::exception_ptr captured;
  try {
    FailDeepInside(4);
  } catch (const std::exception& e) {
    const std::string direct = RLog::StackTraceOf(e);
    EXPECT_GE(std::count(direct.begin(), direct.end(), '\n'), 4) << direct;
    // Holds the exception beyond the handler, so the trace read afterwards must come from the
    // throw and not from the current stack.
    captured = std::current_exception();
  }
  const std::string later = RLog::StackTraceOf(captured);
  EXPECT_GE(std::count(later.begin(), later.end(), '\n'), 4) << later;
  const std::string here = RLog::StackTraceOf(std::make_exception_ptr(7));
  EXPECT_NE(here.find("RLogTest.cpp:"), std::string::npos) << here;
  // Nothing was thrown, so no deep stack exists and the answer is a single line.
  EXPECT_EQ(RLog::StackTraceOf(std::runtime_error("never thrown")).find('\n'), std::string::npos);
}

}  // namespace
