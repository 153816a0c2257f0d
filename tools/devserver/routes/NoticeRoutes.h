#pragma once
// "/notice/list": the operator's notices, newest first by creation time. Without a "type" the
// reply is {"notices": [...]}; with "type": "alert" it is {"alerts": [...]} of the notices whose
// notice_type is "alert". Notices live in SQLite; none exist until a test or a developer adds one
// (AddNotice), so the list starts empty.

#include <string>

#include "devserver/RouteTable.h"

namespace devserver {

struct StoredNotice {
  std::string id;
  std::string noticeType;  // "notice" or "alert"
  std::string title;
  std::string content;
  std::string createdAt;  // ISO 8601
};

// Stores a notice (a notice with the same id is replaced).
void AddNotice(Database& db, const StoredNotice& notice);

void RegisterNoticeRoutes(RouteTable& routes, Database& db);

}  // namespace devserver
