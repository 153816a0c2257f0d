#pragma once
// "/notice/list": the operator's notices, newest first by creation time. Without a "type" the
// reply is {"notices": [...]}; with "type": "alert" it is {"alerts": [...]} of the notices whose
// notice_type is "alert". Notices live in SQLite; none exist until a test adds one (AddNotice) or
// the authored content (ServerContent.h) fills the empty table at start.

#include <string>

#include <vector>

#include "devserver/RouteTable.h"
#include "devserver/ServerContent.h"

namespace devserver {

struct StoredNotice {
  std::string id;
  std::string noticeType;  // "notice" or "alert"
  std::string title;
  std::string content;
  std::string createdAt;  // ISO 8601
  std::string clickAction;  // "KIND|ARGUMENT"; empty: no action
};

// Stores a notice (a notice with the same id is replaced).
void AddNotice(Database& db, const StoredNotice& notice);

// Stores the authored notices when the table holds none (nowIso: the creation time of those
// without one).
void SeedNoticesIfEmpty(Database& db, const std::vector<ContentNotice>& notices, const std::string& nowIso);

void RegisterNoticeRoutes(RouteTable& routes, Database& db);

}  // namespace devserver
