/*
 * Asks the server whether unread mail exists, after refusing an uninitialised service; empty
 * braces take the builder's place in SendAsync because the query has nothing to send.
 */
#include "game/server/MailService.h"

#include "game/server/ServerFacadeTable.h"

namespace game {

engine::Task<std::optional<MailService::HasUnreadMailReply>> MailService::HasUnreadMailAsync() {
  if (auto refused = RefuseIfUninitialized<HasUnreadMailReply>()) co_return refused;
  constexpr RequestOptions options = RequestOptions::Of(ServerFacade("HasUnreadMailAsync"));
  engine::Task<std::optional<HasUnreadMailReply>> call =
      SendAsync<HasUnreadMailReply>(HAS_UNREAD_MAIL_ENDPOINT, {}, "읽지 않은 우편 확인 오류: ", options);
  co_return co_await call;
}

}  // namespace game
