#pragma once
// The operator's notices and alerts, both from "/notice/list" (enciphered, 3 tries, no loading
// popup): the notice list is asked without a request object, the alert list with {"type":"alert"}
// as a silent request (no network popup). Replies come back as the pipeline gave them, a server
// refusal included; a failure inside a call is logged ("[NoticeService] 공지사항 목록 조회 오류: ..."
// or "알림 목록 조회 오류: ...") and answered as an error reply.

#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/ServerResponse.h"

namespace game {

// One notice or alert as the server keeps it.
struct NoticeData {
  std::string _id;
  std::string email;
  std::string notice_type;
  std::string start_date;
  std::string end_date;
  std::string country;
  std::string title;
  std::string content;
  std::string url_link;
  std::string url_text;
  std::string click_action;
  std::string register_kr_time;
  std::string createdAt;
  std::string updatedAt;
  int32_t __v = 0;
  VORDAN_JSON_FIELDS(NoticeData, _id, email, notice_type, start_date, end_date, country, title, content, url_link,
                     url_text, click_action, register_kr_time, createdAt, updatedAt, __v)
};

// The notice list; none when the reply carried no "notices" array.
struct NoticeListResponse {
  std::optional<std::vector<NoticeData>> notices;
  VORDAN_JSON_FIELDS(NoticeListResponse, notices)
};

// The alerts: notices that open by themselves on the lobby; none when the reply carried no
// "alerts" array.
struct AlertListResponse {
  std::optional<std::vector<NoticeData>> alerts;
  VORDAN_JSON_FIELDS(AlertListResponse, alerts)
};

class NoticeService : public BaseServerService {
 public:
  static constexpr const char* NOTICE_LIST_ENDPOINT = "/notice/list";

  using NoticeListReply = ServerResponse<NoticeListResponse>;

  using AlertListReply = ServerResponse<AlertListResponse>;

  engine::Task<std::optional<NoticeListReply>> GetNoticeListAsync();
  engine::Task<std::optional<AlertListReply>> GetAlertListAsync();
};

}  // namespace game
