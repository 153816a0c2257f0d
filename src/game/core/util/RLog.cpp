#include "game/core/util/RLog.h"

#include "engine/core/Log.h"

namespace game {

void RLog::LogError(std::string_view message) noexcept {
  try {
    engine::Log::Write(engine::LogLevel::Error, message);
  } catch (...) {
    // A failing sink must not take the caller down.
  }
}

void RLog::LogError(std::string_view message, std::string_view contextName) noexcept {
  if (contextName.empty()) {
    LogError(message);
    return;
  }
  try {
    std::string text(message);
    text += " (";
    text += contextName;
    text += ")";
    LogError(std::string_view(text));
  } catch (...) {
    LogError(message);
  }
}

void RLog::LogException(const std::exception& exception) noexcept {
  try {
    engine::Log::Write(engine::LogLevel::Exception, exception.what());
  } catch (...) {
  }
}

void RLog::LogException(const std::exception_ptr& exception) noexcept {
  if (!exception) return;
  try {
    engine::Log::Write(engine::LogLevel::Exception, MessageOf(exception));
  } catch (...) {
  }
}

std::string RLog::MessageOf(const std::exception_ptr& exception) {
  if (!exception) return {};
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace game
