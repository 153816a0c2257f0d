/*
 * Sorts captured log lines into errors and the rest, so that a test can search them.
 */
#pragma once
// Collects what is logged while it lives and restores the previous sink afterwards.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace servertest {

class LogCapture {
 public:
  LogCapture() {
    _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
      if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception) {
        errors.emplace_back(message);
      } else {
        others.emplace_back(message);
      }
    });
  }
  // Nested captures must end in reverse order, since each puts back the sink it found.
  ~LogCapture() { engine::Log::SetSink(std::move(_previous)); }
  // The sink holds this object's address, so a copy would not receive any lines and would restore
  // the old sink a second time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool AnyErrorStartsWith(std::string_view prefix) const {
    for (const auto& line : errors) {
      if (line.starts_with(prefix)) return true;
    }
    return false;
  }

  std::vector<std::string> errors;
  std::vector<std::string> others;

 private:
  engine::LogSink _previous;
};

}  // namespace servertest
