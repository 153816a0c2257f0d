#pragma once
// The one log entry point of the game's own code. It has the error level only; the entries go to
// the engine log, where the root object listens for exceptions and reports them to analytics.
//
// Convention (not enforced here): a message begins with the reporting class's name in square
// brackets, "[ClassName] ", followed by a short description and, for a caught failure, ": " and
// the failure's message.
//
// Each entry carries the place that wrote it (the caller's function, file and line) as its stack
// trace text, so the crash reports name the code that failed.

#include <concepts>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>

namespace game {

class RLog {
 public:
  // Where an entry was written: taken at the call, from the compiler builtins (clang 14 with this
  // standard library has no std::source_location).
  struct Place {
    explicit Place(const char* callerFunction = __builtin_FUNCTION(), const char* callerFile = __builtin_FILE(),
                   int callerLine = __builtin_LINE()) noexcept
        : function(callerFunction), file(callerFile), line(callerLine) {}
    const char* function;
    const char* file;
    int line;
  };

  // Writes an entry of type error. Never throws.
  static void LogError(std::string_view message, Place where = Place()) noexcept;

  // Any other value is logged in its text form (what operator<< prints).
  template <class T>
    requires(!std::convertible_to<const T&, std::string_view>)
  static void LogError(const T& value, Place where = Place()) noexcept {
    try {
      std::ostringstream text;
      text << value;
      LogError(std::string_view(text.str()), where);
    } catch (...) {
      LogError(std::string_view("[RLog] 로그 메시지를 텍스트로 만들 수 없습니다"), where);
    }
  }

  // The same entry, with the object it concerns named after the message so a reader can find it.
  // `contextName` is the object's name (empty: the message alone).
  static void LogError(std::string_view message, std::string_view contextName, Place where = Place()) noexcept;

  // Writes an entry of type exception with the exception's message. Never throws.
  static void LogException(const std::exception& exception, Place where = Place()) noexcept;
  // The same for a captured exception; an empty pointer writes nothing.
  static void LogException(const std::exception_ptr& exception, Place where = Place()) noexcept;

  // The text form of a captured exception: its message for a std::exception, a fixed text for
  // anything else. Used wherever a caught failure's message is appended to a log line.
  static std::string MessageOf(const std::exception_ptr& exception);

  // The stack trace a log line appends after a caught failure: the stack of its throw, or, when
  // the throw left none, the place that caught it.
  static std::string StackTraceOf(const std::exception& exception, Place caughtAt = Place());
  // The same for a captured exception (anything but a std::exception: the place that caught it).
  static std::string StackTraceOf(const std::exception_ptr& exception, Place caughtAt = Place());
};

}  // namespace game
