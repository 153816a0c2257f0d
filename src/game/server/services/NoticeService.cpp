#include "game/server/services/NoticeService.h"

namespace game {

engine::Task<std::optional<NoticeService::NoticeListReply>> NoticeService::GetNoticeListAsync() {
  if (auto refused = RefuseIfUninitialized<NoticeListReply>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetNoticeListAsync"));
  std::function<std::optional<engine::json::Json>()> noBody = [] { return std::optional<engine::json::Json>(); };
  engine::Task<std::optional<NoticeListReply>> call =
      SendAsync<NoticeListReply>(NOTICE_LIST_ENDPOINT, noBody, "공지사항 목록 조회 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<NoticeService::AlertListReply>> NoticeService::GetAlertListAsync() {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetAlertListAsync"));
  engine::json::Json body = engine::json::Json::object();
  body["type"] = "alert";
  engine::Task<std::optional<AlertListReply>> call =
      CallAsync<AlertListReply>(NOTICE_LIST_ENDPOINT, FixedBody(std::move(body)), "알림 목록 조회 오류: ", options);
  co_return co_await call;
}

}  // namespace game
