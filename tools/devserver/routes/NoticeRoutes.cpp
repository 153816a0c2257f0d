/*
 * Stores notices in two tables, the notice itself in notices and its optional click action in
 * notice_actions, and joins them again by id for the list reply. AddNotice keeps the two in step,
 * and seeding goes through it as well.
 */
#include "devserver/routes/NoticeRoutes.h"

#include "devserver/Database.h"

namespace devserver {
namespace {

// The left join keeps notices without an action, whose click_action then reads as an empty text.
// The text ends in a space because the callers append their WHERE or ORDER BY directly.
constexpr const char* NOTICE_SELECT =
    "SELECT n.id, n.notice_type, n.title, n.content, n.created_at, COALESCE(a.click_action, '') FROM notices n "
    "LEFT JOIN notice_actions a ON a.id = n.id ";

Json NoticeJson(Statement& st) {
  return Json{{"_id", st.ColumnText(0)},     {"notice_type", st.ColumnText(1)}, {"title", st.ColumnText(2)},
              {"content", st.ColumnText(3)}, {"click_action", st.ColumnText(5)}, {"createdAt", st.ColumnText(4)},
              {"updatedAt", st.ColumnText(4)}};
}

}  // namespace

void AddNotice(Database& db, const StoredNotice& notice) {
  db.Prepare("INSERT OR REPLACE INTO notices (id, notice_type, title, content, created_at) VALUES (?1, ?2, ?3, ?4, ?5)")
      .Bind(1, notice.id)
      .Bind(2, notice.noticeType)
      .Bind(3, notice.title)
      .Bind(4, notice.content)
      .Bind(5, notice.createdAt)
      .Run();
  // A replaced notice may have had an action before; without this delete the old one would stay
  // attached to the new text.
  if (notice.clickAction.empty()) {
    db.Prepare("DELETE FROM notice_actions WHERE id = ?1").Bind(1, notice.id).Run();
  } else {
    db.Prepare("INSERT OR REPLACE INTO notice_actions (id, click_action) VALUES (?1, ?2)")
        .Bind(1, notice.id)
        .Bind(2, notice.clickAction)
        .Run();
  }
}

void SeedNoticesIfEmpty(Database& db, const std::vector<ContentNotice>& notices, const std::string& nowIso) {
  if (notices.empty()) return;
  Statement any = db.Prepare("SELECT 1 FROM notices LIMIT 1");
  // One stored notice of whatever origin is enough to skip seeding.
  if (any.Step()) return;
  // All or none are stored: a partly filled table would keep the next call from adding the rest.
  db.Transaction([&] {
    for (const ContentNotice& n : notices)
      AddNotice(db, {n.id, n.noticeType, n.title, n.content, n.createdAt.empty() ? nowIso : n.createdAt, n.clickAction});
  });
}

// The handler keeps a reference to db, so the database must outlive the route table.
void RegisterNoticeRoutes(RouteTable& routes, Database& db) {
  routes.Add("/notice/list", [&db](RequestContext& request) {
    // Another value of "type" is treated like a missing one and lists all notices under "notices".
    const bool alerts = request.Text("type") == "alert";
    Json list = Json::array();
    Statement st = alerts ? db.Prepare(std::string(NOTICE_SELECT) +
                                       "WHERE n.notice_type = 'alert' ORDER BY n.created_at DESC, n.id")
                          : db.Prepare(std::string(NOTICE_SELECT) + "ORDER BY n.created_at DESC, n.id");
    while (st.Step()) list.push_back(NoticeJson(st));
    return RouteReply::Ok(Json{{alerts ? "alerts" : "notices", std::move(list)}});
  });
}

}  // namespace devserver
