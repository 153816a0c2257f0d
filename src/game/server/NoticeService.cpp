/*
 * Fetches the notice list with one awaited request, after a check that ends the call early while
 * the service is uninitialized.
 */
#include "game/server/NoticeService.h"

namespace game {

engine::Task<std::optional<NoticeService::NoticeListReply>> NoticeService::GetNoticeListAsync() {
  if (auto refused = RefuseIfUninitialized<NoticeListReply>()) co_return refused;
  // Looked up while compiling, so renaming the table row breaks the build here.
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetNoticeListAsync"));
  std::function<std::optional<engine::json::Json>()> noBody = [] { return std::optional<engine::json::Json>(); };
  engine::Task<std::optional<NoticeListReply>> call =
      SendAsync<NoticeListReply>(NOTICE_LIST_ENDPOINT, noBody, "공지사항 목록 조회 오류: ", options);
  co_return co_await call;
}

}  // namespace game
