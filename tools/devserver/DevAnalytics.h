#pragma once
// "/dev/analytics": the peer's own path (not part of the game's protocol) where the client's
// analytics and attribution stand-ins post a copy of every event they receive, so tests and
// developers can read what the game reported. Each event is stored with its sink ("analytics" or
// "attribution"), name, parameters and attributes (JSON text). The body is plain JSON:
//   {"sink": "analytics", "name": "first_loading", "parameters": {...}, "attributes": {...}}

#include <cstdint>
#include <string>
#include <vector>

#include "devserver/Database.h"

namespace devserver {

struct DevAnalyticsEvent {
  std::string sink;
  std::string name;
  std::string parameters;  // JSON object text
  std::string attributes;  // JSON object text
  int64_t receivedMs = 0;
};

class DevAnalyticsStore {
 public:
  static constexpr const char* PATH = "/dev/analytics";
  static constexpr size_t MAX_NAME_BYTES = 256;
  static constexpr size_t MAX_BODY_BYTES = 64 * 1024;

  explicit DevAnalyticsStore(Database& db);
  // Reads one posted body and stores it; false (with the reason) for a body that is no such event.
  bool Accept(const std::string& body, int64_t nowMs, std::string& error);
  // Every stored event, oldest first.
  std::vector<DevAnalyticsEvent> All();

 private:
  Database& _db;
};

}  // namespace devserver
