#include "game/server/services/MailService.h"

#include "game/server/ServerFacadeTable.h"

namespace game {

using engine::json::Json;

namespace {

constexpr const char* MAIL_UUID_EMPTY_LOG = "우편 UUID가 비어있습니다.";
constexpr const char* MAIL_UUID_EMPTY_MESSAGE = "Mail UUID is required";

std::function<std::optional<Json>()> MailUuidBody(const std::string& mailUuid) {
  return [mailUuid] {
    Json body = Json::object();
    body["mail_uuid"] = mailUuid;
    return std::optional<Json>(std::move(body));
  };
}

}  // namespace

engine::Task<std::optional<MailService::MailListReply>> MailService::GetMailListAsync() {
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("GetMailListAsync"));
  engine::Task<std::optional<MailListReply>> call =
      CallAsync<MailListReply>(MAIL_LIST_ENDPOINT, NoBody(), "우편 목록 조회 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<MailService::MailReadReply>> MailService::ReadMailAsync(std::string mailUuid) {
  if (auto refused = RefuseIfUninitialized<MailReadReply>()) co_return refused;
  if (mailUuid.empty()) co_return Refuse<MailReadReply>(MAIL_UUID_EMPTY_LOG, MAIL_UUID_EMPTY_MESSAGE);
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("ReadMailAsync"));
  engine::Task<std::optional<MailReadReply>> call =
      SendAsync<MailReadReply>(MAIL_READ_ENDPOINT, MailUuidBody(mailUuid), "우편 읽기 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<MailService::MailReceiveReply>> MailService::ReceiveMailAsync(std::string mailUuid) {
  if (auto refused = RefuseIfUninitialized<MailReceiveReply>()) co_return refused;
  if (mailUuid.empty()) co_return Refuse<MailReceiveReply>(MAIL_UUID_EMPTY_LOG, MAIL_UUID_EMPTY_MESSAGE);
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("ReceiveMailAsync"));
  engine::Task<std::optional<MailReceiveReply>> call =
      SendAsync<MailReceiveReply>(MAIL_RECEIVE_ENDPOINT, MailUuidBody(mailUuid), "우편 수령 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<MailService::MailReceiveReply>> MailService::ReceiveAllMailAsync(
    std::vector<std::string> mailUuidList) {
  if (auto refused = RefuseIfUninitialized<MailReceiveReply>()) co_return refused;
  if (mailUuidList.empty())
    co_return Refuse<MailReceiveReply>("우편 UUID 목록이 비어있습니다.", "Mail UUID list is required");
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("ReceiveAllMailAsync"));
  std::function<std::optional<Json>()> build = [mailUuidList] {
    Json list = Json::array();
    for (const std::string& id : mailUuidList) list.push_back(id);
    Json body = Json::object();
    body["mail_uuid_list"] = std::move(list);
    return std::optional<Json>(std::move(body));
  };
  engine::Task<std::optional<MailReceiveReply>> call =
      SendAsync<MailReceiveReply>(MAIL_RECEIVE_ALL_ENDPOINT, build, "우편 일괄 수령 오류: ", options);
  co_return co_await call;
}

engine::Task<std::optional<MailService::HasUnreadMailReply>> MailService::HasUnreadMailAsync() {
  if (auto refused = RefuseIfUninitialized<HasUnreadMailReply>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("HasUnreadMailAsync"));
  engine::Task<std::optional<HasUnreadMailReply>> call =
      SendAsync<HasUnreadMailReply>(HAS_UNREAD_MAIL_ENDPOINT, {}, "읽지 않은 우편 확인 오류: ", options);
  co_return co_await call;
}

}  // namespace game
