/*
 * Swaps the engine's log sink for a lambda that copies each message into a vector, which tests
 * then search by exact text or read in order.
 */
#pragma once
// Collects the engine log entries written while it lives; restores the previous sink afterwards.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace coretest {

struct LogEntry {
  engine::LogLevel level;
  std::string text;
};

class CoreLog {
 public:
  CoreLog() {
    _previous = engine::Log::SetSink(
        [this](engine::LogLevel level, std::string_view text) { entries.push_back({level, std::string(text)}); });
  }
  ~CoreLog() { engine::Log::SetSink(std::move(_previous)); }
  // The installed sink holds this object's address, so a copy would not receive the entries.
  // Nested logs must end newest first to restore the right sink.
  CoreLog(const CoreLog&) = delete;
  CoreLog& operator=(const CoreLog&) = delete;

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.text);
    return out;
  }
  bool Has(std::string_view text) const {
    for (const auto& e : entries) {
      if (e.text == text) return true;
    }
    return false;
  }

  std::vector<LogEntry> entries;

 private:
  engine::LogSink _previous;
};

}  // namespace coretest
