#pragma once
// The mailbox on the game server ("/post/..."): listing it, marking one mail read, receiving one
// mail's rewards, receiving several mails' rewards at once and asking whether any mail is unread.
// Every path is enciphered and tried 3 times. Before sending, after the initialisation check, the
// read and receive calls refuse an empty mail id ("Mail UUID is required") and the receive-all
// call an empty id list ("Mail UUID list is required"); no request is made then. Replies come
// back as they came, a server refusal included; a failure inside a call is logged with the
// operation's prefix ("[MailService] 우편 수령 오류: ...") and answered as an error reply.

#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/RewardItem.h"
#include "game/server/records/ServerResponse.h"

namespace game {

// One mail. Date-time fields are ISO 8601 texts.
struct MailData {
  std::string _id;
  std::string gamerId;
  std::string mail_uuid;
  std::optional<std::string> post_title;
  std::optional<std::string> post_content;
  std::optional<std::vector<RewardItem>> reward_items;
  std::string start_time;
  std::optional<std::string> expired_time;
  bool received = false;
  bool can_ad_double_reward = false;
  bool is_read = false;
  std::string received_time;
  bool from_iap = false;
  std::string iap_gpa_order_id;
  int32_t can_receive_start_level = 0;
  int32_t can_receive_end_level = 0;
  int32_t force_order = 0;
  std::string createdAt;
  std::string updatedAt;
  int32_t __v = 0;
  VORDAN_JSON_FIELDS(MailData, _id, gamerId, mail_uuid, post_title, post_content, reward_items, start_time,
                     expired_time, received, can_ad_double_reward, is_read, received_time, from_iap,
                     iap_gpa_order_id, can_receive_start_level, can_receive_end_level, force_order, createdAt,
                     updatedAt, __v)

  bool HasRewards() const { return reward_items && !reward_items->empty(); }
};

struct MailListResponse {
  std::optional<std::vector<MailData>> userMailData;
  VORDAN_JSON_FIELDS(MailListResponse, userMailData)
};

// The mailbox after a receipt and the items it granted.
struct MailReceiveResponse {
  std::optional<std::vector<MailData>> userMailData;
  std::optional<std::vector<RewardItem>> changedItems;
  VORDAN_JSON_FIELDS(MailReceiveResponse, userMailData, changedItems)
};

struct HasUnreadMailResponse {
  bool hasUnreadMail = false;
  VORDAN_JSON_FIELDS(HasUnreadMailResponse, hasUnreadMail)
};

class MailService : public BaseServerService {
 public:
  static constexpr const char* MAIL_LIST_ENDPOINT = "/post/find";
  static constexpr const char* MAIL_READ_ENDPOINT = "/post/read";
  static constexpr const char* MAIL_RECEIVE_ENDPOINT = "/post/receive";
  static constexpr const char* MAIL_RECEIVE_ALL_ENDPOINT = "/post/receiveAll";
  static constexpr const char* HAS_UNREAD_MAIL_ENDPOINT = "/post/hasUnreadMail";

  using MailListReply = ServerResponse<MailListResponse>;
  using MailReadReply = ServerResponse<MailData>;
  using MailReceiveReply = ServerResponse<MailReceiveResponse>;
  using HasUnreadMailReply = ServerResponse<HasUnreadMailResponse>;

  engine::Task<std::optional<MailListReply>> GetMailListAsync();
  engine::Task<std::optional<MailReadReply>> ReadMailAsync(std::string mailUuid);
  engine::Task<std::optional<MailReceiveReply>> ReceiveMailAsync(std::string mailUuid);
  engine::Task<std::optional<MailReceiveReply>> ReceiveAllMailAsync(std::vector<std::string> mailUuidList);
  engine::Task<std::optional<HasUnreadMailReply>> HasUnreadMailAsync();
};

}  // namespace game
