#pragma once
// Forwards the game's error-level log lines and its uncaught exceptions to the crash reporter
// (engine::CrashReporterServices) as non-fatal reports, each with a detailed text and crash keys
// that describe the moment. One instance per process, on a persistent object made by Initialize
// (app/main.cpp calls it before the first scene). A report that fails is logged, and that log
// line, coming back through HandleLog while the report is still being made, is dropped: nested
// reports never recurse.

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/object/Component.h"

namespace game {

class CrashlyticsExceptionHandler : public engine::Component {
 public:
  static constexpr const char* OBJECT_NAME = "[CrashlyticsExceptionHandler]";
  static constexpr const char* NO_STACK_TRACE = "(No stack trace available)";

  // Creates the handler's persistent object once; a second call does nothing.
  static void Initialize();
  static CrashlyticsExceptionHandler* Instance() { return _instance; }

  static std::string BuildDetailedMessage(std::string_view message, std::string_view stackTrace);
  static void LogCollectionModificationContext(std::string_view stackTrace);

  void HandleLog(std::string_view logString, std::string_view stackTrace, engine::LogLevel level);
  // An uncaught exception (none: not an exception, ignored).
  void HandleUnhandledException(const std::exception_ptr& exception, bool isTerminating);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline CrashlyticsExceptionHandler* _instance = nullptr;
  engine::Log::ListenerId _logListener = 0;
  bool _reporting = false;  // a report is being made (its own failure line is not reported again)
};

}  // namespace game
