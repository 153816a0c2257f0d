/*
 * Formats the game's errors and exceptions and passes them to the engine log. The logging calls
 * end in Write, which adds the caller's place, and they swallow whatever is thrown on the way, so
 * they can be used inside catch blocks. MessageOf and StackTraceOf only build text and are not
 * noexcept.
 */
#include "game/core/util/RLog.h"

#include "engine/core/Log.h"
#include "engine/core/ThrowTrace.h"

namespace game {

namespace {
// A null function or file name is replaced by an empty text before PlaceText sees it.
void Write(engine::LogLevel level, std::string_view message, const RLog::Place& where) {
  engine::Log::Write(level, message,
                     engine::Log::PlaceText(where.function != nullptr ? where.function : "",
                                            where.file != nullptr ? where.file : "", where.line));
}
}  // namespace

void RLog::LogError(std::string_view message, Place where) noexcept {
  try {
    Write(engine::LogLevel::Error, message, where);
  } catch (...) {
    // A failing sink must not take the caller down.
  }
}

void RLog::LogError(std::string_view message, std::string_view contextName, Place where) noexcept {
  if (contextName.empty()) {
    LogError(message, where);
    return;
  }
  try {
    // "Load failed" with the context "Shop" becomes "Load failed (Shop)".
    std::string text(message);
    text += " (";
    text += contextName;
    text += ")";
    LogError(std::string_view(text), where);
  } catch (...) {
    // Reached when building the longer text throws; the message is then logged without the name.
    LogError(message, where);
  }
}

void RLog::LogException(const std::exception& exception, Place where) noexcept {
  try {
    Write(engine::LogLevel::Exception, exception.what(), where);
  } catch (...) {
  }
}

void RLog::LogException(const std::exception_ptr& exception, Place where) noexcept {
  if (!exception) return;
  try {
    Write(engine::LogLevel::Exception, MessageOf(exception), where);
  } catch (...) {
  }
}

std::string RLog::MessageOf(const std::exception_ptr& exception) {
  if (!exception) return {};
  try {
    // Rethrowing is how the object behind an exception_ptr is reached, so the handlers below can
    // sort it by type.
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

std::string RLog::StackTraceOf(const std::exception& exception, Place caughtAt) {
  std::string trace = engine::StackTraceOf(exception);
  if (trace.empty()) trace = engine::Log::PlaceText(caughtAt.function, caughtAt.file, caughtAt.line);
  return trace;
}

std::string RLog::StackTraceOf(const std::exception_ptr& exception, Place caughtAt) {
  if (exception) {
    try {
      std::rethrow_exception(exception);
    } catch (const std::exception& e) {
      return StackTraceOf(e, caughtAt);
    } catch (...) {
    }
  }
  // Reached for an empty pointer and for a thrown value that is not a std::exception.
  return engine::Log::PlaceText(caughtAt.function, caughtAt.file, caughtAt.line);
}

}  // namespace game
