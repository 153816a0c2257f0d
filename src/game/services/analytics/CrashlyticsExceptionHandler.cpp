/*
 * Turns error and exception log entries, and exceptions passed in directly, into calls on the
 * crash reporter. Awake subscribes the component to the engine log and OnDestroy ends the
 * subscription; in between, entries arrive through HandleLog. Both handlers format their text with
 * BuildDetailedMessage and hold _reporting while they talk to the reporter, so that a failure
 * logged meanwhile does not start another report. Exceptions thrown by the reporter are caught in
 * both.
 */
#include "game/services/analytics/CrashlyticsExceptionHandler.h"

#include <stdexcept>

#include "engine/object/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/VendorServices.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/Managers.h"
#include "game/core/util/RLog.h"
#include "game/save/PlayerDataManager.h"

namespace game {

namespace {
constexpr const char* ENGINE_VERSION = "Vordan engine 1.0";
constexpr const char* PLATFORM_NAME = "LinuxPlayer";

std::string UtcNowText(const char* format) { return engine::DateTime::UtcNow().ToString(format).value_or(""); }

bool IsBlankText(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Clears the reporting mark when a report ends, however it ends.
struct ReportScope {
  bool& flag;
  explicit ReportScope(bool& f) : flag(f) { flag = true; }
  ~ReportScope() { flag = false; }
};
}  // namespace

void CrashlyticsExceptionHandler::Initialize() {
  // The pointer tested here is set by Awake, not by this method, so the guard takes effect once
  // the component has woken.
  if (_instance != nullptr) return;
  engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
  engine::Object::DontDestroyOnLoad(object);
  object->AddComponent<CrashlyticsExceptionHandler>();
}

void CrashlyticsExceptionHandler::Awake() {
  if (_instance == nullptr) _instance = this;
  // The log hands over what it knows of an entry's origin (the logging frame) as its stack trace.
  _logListener = engine::Log::AddEntryListener(
      [this](engine::LogLevel level, std::string_view message, std::string_view stackTrace) {
        HandleLog(message, stackTrace, level);
      });
}

void CrashlyticsExceptionHandler::OnDestroy() {
  // The listener captured this component's address, so it has to be removed before the component
  // goes away; a later log entry would otherwise call into a destroyed object.
  engine::Log::RemoveListener(_logListener);
  // Only the registered instance clears the pointer; another copy being destroyed leaves it in
  // place.
  if (_instance == this) _instance = nullptr;
}

std::string CrashlyticsExceptionHandler::BuildDetailedMessage(std::string_view message, std::string_view stackTrace) {
  std::string text;
  text += "=== DETAILED EXCEPTION REPORT ===\n";
  text += "Message: " + std::string(message) + "\n";
  text += "Time: " + UtcNowText("yyyy-MM-dd HH:mm:ss.fff") + " UTC\n";
  text += std::string("Engine: ") + ENGINE_VERSION + "\n";
  text += std::string("Platform: ") + PLATFORM_NAME + "\n";
  text += "\n";
  text += "=== STACK TRACE ===\n";
  text += (stackTrace.empty() ? std::string(NO_STACK_TRACE) : std::string(stackTrace)) + "\n";
  return text;
}

void CrashlyticsExceptionHandler::LogCollectionModificationContext(std::string_view stackTrace) {
  // The context is optional: a failure while collecting it is swallowed, and HandleLog goes on to
  // send its report without it.
  try {
    auto& reporter = engine::CrashReporterServices::Reporter();
    // The first match wins, so a trace naming both PatrolManager and PatrolUI is filed under
    // PatrolManager. The third case writes a different key, suspected_collection.
    if (stackTrace.find("PatrolManager") != std::string_view::npos) {
      reporter.SetCustomKey("suspected_location", "PatrolManager");
    } else if (stackTrace.find("PatrolUI") != std::string_view::npos) {
      reporter.SetCustomKey("suspected_location", "PatrolUI");
    } else if (stackTrace.find("ClearedStages") != std::string_view::npos) {
      reporter.SetCustomKey("suspected_collection", "ClearedStages");
    }
    Managers* root = Managers::Instance();
    if (PlayerDataManager* player = root != nullptr ? root->GetManager<PlayerDataManager>() : nullptr) {
      // The player data always holds a cleared-stage list (an empty one before the load).
      reporter.SetCustomKey("cleared_stages_count", std::to_string(player->ClearedStages().size()));
    }
  } catch (...) {
  }
}

void CrashlyticsExceptionHandler::HandleLog(std::string_view logString, std::string_view stackTrace,
                                            engine::LogLevel level) {
  if (level != engine::LogLevel::Error && level != engine::LogLevel::Exception) return;
  if (_reporting) return;  // the failure line of the report being made
  // Declared outside the try block so that the mark is still set while the catch block logs; the
  // entry this produces then stops at the check above.
  ReportScope scope(_reporting);
  try {
    const std::string detailed = BuildDetailedMessage(logString, stackTrace);
    auto& reporter = engine::CrashReporterServices::Reporter();
    reporter.SetCustomKey("error_type", level == engine::LogLevel::Error ? "Error" : "Exception");
    reporter.SetCustomKey("timestamp", UtcNowText("yyyy-MM-dd HH:mm:ss"));
    reporter.SetCustomKey("device_model", engine::DeviceInfo::Model());
    reporter.SetCustomKey("os_version", engine::DeviceInfo::OperatingSystem());
    if (logString.find("Collection was modified") != std::string_view::npos) {
      reporter.SetCustomKey("collection_error", "true");
      LogCollectionModificationContext(stackTrace);
    }
    // An exception entry is recorded as an exception, while an error entry only adds a line to the
    // reporter's log. A trace of nothing but spaces or line breaks counts as missing here, whereas
    // BuildDetailedMessage replaces only an empty one.
    if (level == engine::LogLevel::Exception) {
      reporter.RecordException("LogMessageException", detailed,
                               IsBlankText(stackTrace) ? std::string(NO_STACK_TRACE) : std::string(stackTrace));
    } else {
      reporter.Log("[ERROR] " + detailed);
    }
  } catch (...) {
    RLog::LogError("[CrashlyticsExceptionHandler] Crashlytics 전송 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void CrashlyticsExceptionHandler::HandleUnhandledException(const std::exception_ptr& exception, bool isTerminating) {
  if (!exception) return;
  std::string message = RLog::MessageOf(exception);
  // Whatever was thrown is filed under this one type name; the message is what tells the cases
  // apart.
  std::string typeName = "std::exception";
  const std::string detailed = BuildDetailedMessage(message, {});
  {
    // The inner block ends the mark before the final log line is written, so HandleLog does not
    // drop that line as part of this report.
    ReportScope scope(_reporting);
    try {
      auto& reporter = engine::CrashReporterServices::Reporter();
      reporter.SetCustomKey("is_terminating", isTerminating ? "True" : "False");
      reporter.Log(detailed);
      reporter.RecordException(typeName, message, NO_STACK_TRACE);
    } catch (...) {
    }
  }
  RLog::LogError("[CrashlyticsExceptionHandler] Unhandled Exception: " + detailed);
}

}  // namespace game
