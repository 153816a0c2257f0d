#include "devserver/routes/NoticeRoutes.h"

#include "devserver/Database.h"

namespace devserver {
namespace {

Json NoticeJson(Statement& st) {
  return Json{{"_id", st.ColumnText(0)},     {"notice_type", st.ColumnText(1)}, {"title", st.ColumnText(2)},
              {"content", st.ColumnText(3)}, {"createdAt", st.ColumnText(4)},   {"updatedAt", st.ColumnText(4)}};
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
}

void RegisterNoticeRoutes(RouteTable& routes, Database& db) {
  routes.Add("/notice/list", [&db](RequestContext& request) {
    const bool alerts = request.Text("type") == "alert";
    Json list = Json::array();
    Statement st = alerts ? db.Prepare("SELECT id, notice_type, title, content, created_at FROM notices "
                                       "WHERE notice_type = 'alert' ORDER BY created_at DESC, id")
                          : db.Prepare("SELECT id, notice_type, title, content, created_at FROM notices "
                                       "ORDER BY created_at DESC, id");
    while (st.Step()) list.push_back(NoticeJson(st));
    return RouteReply::Ok(Json{{alerts ? "alerts" : "notices", std::move(list)}});
  });
}

}  // namespace devserver
