#pragma once
// Captures what is logged while it lives and puts the previous sink back when it ends.
//
//   support::LogCapture logs;
//   RunTheThing();
//   EXPECT_TRUE(logs.HasLog(engine::LogLevel::Error, "[SVCrypt]"));
//   EXPECT_TRUE(logs.errors().empty());
//
// The sink may be called from worker threads; every query takes a copy under a lock.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace support {

struct LogEntry {
  engine::LogLevel level;
  std::string message;
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Every captured entry, oldest first.
  std::vector<LogEntry> entries() const;
  // The texts of every entry, oldest first.
  std::vector<std::string> messages() const;
  // The texts of the Error and Exception entries, oldest first.
  std::vector<std::string> errors() const;

  bool HasLog(engine::LogLevel level, std::string_view contains) const;
  // Whether any entry of any level contains the text.
  bool AnyLogContains(std::string_view contains) const;
  // Whether an Error or Exception entry starts with the prefix.
  bool AnyErrorStartsWith(std::string_view prefix) const;
  size_t CountLogs(engine::LogLevel level) const;
  // Entries of the level or a graver one (Log < Warning < Error < Exception).
  size_t CountAtLeast(engine::LogLevel level) const;
  void Clear();

 private:
  static bool IsError(engine::LogLevel level) {
    return level == engine::LogLevel::Error || level == engine::LogLevel::Exception;
  }

  engine::LogSink _previous;
  mutable std::mutex _mutex;
  std::vector<LogEntry> _entries;
};

}  // namespace support
