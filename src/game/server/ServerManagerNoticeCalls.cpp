// ServerManager: the notice calls of the facade.

#include <memory>

#include "game/server/services/NoticeService.h"
#include "game/server/ServerManager.h"

namespace game {

engine::Task<std::optional<ServerResponse<NoticeListResponse>>> ServerManager::GetNoticeListAsync() {
  using R = ServerResponse<NoticeListResponse>;
  // The null test and the lambda share this one copy, so both speak of the same service even if
  // _noticeService is replaced later. The captured shared_ptr keeps that service alive while the
  // call object exists.
  std::shared_ptr<NoticeService> service = _noticeService;
  std::function<engine::Task<std::optional<R>>()> call = [service] { return service->GetNoticeListAsync(); };
  return FacadeAsync<R>(ServerFacade("GetNoticeListAsync"), service != nullptr, std::move(call));
}

engine::Task<std::optional<ServerResponse<AlertListResponse>>> ServerManager::GetAlertListAsync() {
  using R = ServerResponse<AlertListResponse>;
  std::shared_ptr<NoticeService> service = _noticeService;
  std::function<engine::Task<std::optional<R>>()> call = [service] { return service->GetAlertListAsync(); };
  // The lambda dereferences service without a test of its own; the flag beside it carries the null
  // test.
  return FacadeAsync<R>(ServerFacade("GetAlertListAsync"), service != nullptr, std::move(call));
}

}  // namespace game
