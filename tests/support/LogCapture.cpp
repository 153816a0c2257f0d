/*
 * Swaps itself in as the log sink and answers queries from the entries it stored. The sink and the
 * queries share one mutex, so a query sees whole entries even while other threads log.
 */
#include "support/LogCapture.h"

#include <utility>

namespace support {

LogCapture::LogCapture() {
  // The sink holds this, so the object must stay at its address until the destructor replaces the
  // sink. The message is copied, as a string_view does not own its text.
  _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
    std::lock_guard lock(_mutex);
    _entries.push_back({level, std::string(message)});
  });
}

// Puts back whatever sink was there at construction, so nested captures must end in reverse order.
LogCapture::~LogCapture() { engine::Log::SetSink(std::move(_previous)); }

std::vector<LogEntry> LogCapture::entries() const {
  std::lock_guard lock(_mutex);
  return _entries;
}

std::vector<std::string> LogCapture::messages() const {
  std::lock_guard lock(_mutex);
  std::vector<std::string> out;
  for (const auto& e : _entries) out.push_back(e.message);
  return out;
}

std::vector<std::string> LogCapture::errors() const {
  std::lock_guard lock(_mutex);
  std::vector<std::string> out;
  for (const auto& e : _entries)
    if (IsError(e.level)) out.push_back(e.message);
  return out;
}

// The level must match exactly, so an Exception entry does not satisfy a query for Error. An empty
// text matches any entry of that level.
bool LogCapture::HasLog(engine::LogLevel level, std::string_view contains) const {
  std::lock_guard lock(_mutex);
  for (const auto& e : _entries)
    if (e.level == level && e.message.find(contains) != std::string::npos) return true;
  return false;
}

bool LogCapture::AnyLogContains(std::string_view contains) const {
  std::lock_guard lock(_mutex);
  for (const auto& e : _entries)
    if (e.message.find(contains) != std::string::npos) return true;
  return false;
}

bool LogCapture::AnyErrorStartsWith(std::string_view prefix) const {
  std::lock_guard lock(_mutex);
  for (const auto& e : _entries)
    if (IsError(e.level) && e.message.starts_with(prefix)) return true;
  return false;
}

size_t LogCapture::CountLogs(engine::LogLevel level) const {
  std::lock_guard lock(_mutex);
  size_t n = 0;
  for (const auto& e : _entries) n += e.level == level ? 1 : 0;
  return n;
}

size_t LogCapture::CountAtLeast(engine::LogLevel level) const {
  std::lock_guard lock(_mutex);
  size_t n = 0;
  // Relies on the enumerators of LogLevel being declared in order of gravity.
  for (const auto& e : _entries) n += e.level >= level ? 1 : 0;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(_mutex);
  _entries.clear();
}

}  // namespace support
