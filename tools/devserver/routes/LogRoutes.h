#pragma once
// "/log/insert": every log record a client sends is stored with the sender's account and the
// time it arrived, so a test (or a developer) can read what was logged. The record's "data" is
// kept as text: a string as it came, an object as compact JSON.

#include <cstdint>
#include <string>
#include <vector>

#include "devserver/Database.h"
#include "devserver/RouteTable.h"

namespace devserver {

struct LoggedRecord {
  std::string gamerId;
  std::string logType;
  std::string data;
  int64_t receivedMs = 0;
};

class LogStore {
 public:
  static constexpr size_t MAX_LOG_TYPE_BYTES = 64;
  static constexpr size_t MAX_DATA_BYTES = 64 * 1024;

  explicit LogStore(Database& db);
  void Insert(const LoggedRecord& record);
  // Every stored record, oldest first.
  std::vector<LoggedRecord> All();

 private:
  Database& _db;
};

void RegisterLogRoutes(RouteTable& routes, LogStore& logs);

}  // namespace devserver
