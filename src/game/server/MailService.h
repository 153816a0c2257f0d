#pragma once
// The mail feature's server service. So far only the unread-mail query ("/post/hasUnreadMail",
// no body, enciphered, 3 tries): the reply comes back as it came; a failure is logged
// ("[MailService] 읽지 않은 우편 확인 오류: ...") and answered as an error reply.

#include <optional>

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/server/BaseServerService.h"
#include "game/server/ServerResponse.h"

namespace game {

struct HasUnreadMailResponse {
  bool hasUnreadMail = false;
  VORDAN_JSON_FIELDS(HasUnreadMailResponse, hasUnreadMail)
};

class MailService : public BaseServerService {
 public:
  static constexpr const char* HAS_UNREAD_MAIL_ENDPOINT = "/post/hasUnreadMail";

  using HasUnreadMailReply = ServerResponse<HasUnreadMailResponse>;

  engine::Task<std::optional<HasUnreadMailReply>> HasUnreadMailAsync();
};

}  // namespace game
