#pragma once
// The peer's authored content, read once at start from a folder (devserver --content DIR):
//   mail.json     {"mails": [{"title", "content", "rewards": [{"item_id", "item_count"}]}]}
//                 every new account gets these mails, expiring 30 days after its creation;
//   notices.json  {"notices": [NoticeData...], "alerts": [NoticeData...]} stored in the notices
//                 table when it is empty (an alert is a notice whose notice_type is "alert");
//   coupons.json  {"coupons": [{"code", "start", "end", "rewards": [...]}]} (ISO-8601 instants,
//                 start included, end excluded), in place of the built-in coupons.
// A file that is absent leaves its part empty (the coupons then stay the built-in ones); a file
// that is there but malformed refuses the whole folder with the reason.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

struct ContentReward {
  std::string itemId;  // a currency type's name, as the client's wallet reads it
  int32_t count = 0;
};

struct ContentMail {
  std::string title;
  std::string content;
  std::vector<ContentReward> rewards;
};

struct ContentCoupon {
  std::string code;
  int64_t startMs = 0;
  int64_t endMs = 0;
  std::vector<ContentReward> rewards;
};

struct ContentNotice {
  std::string id;
  std::string noticeType;  // "notice" or "alert"
  std::string title;
  std::string content;
  std::string clickAction;
  std::string createdAt;  // ISO 8601; empty: the time the table was filled
};

struct ServerContent {
  static constexpr int64_t MAIL_LIFETIME_MS = 30LL * 24 * 60 * 60 * 1000;

  std::vector<ContentMail> mails;
  std::vector<ContentNotice> notices;  // notices, then alerts, in file order
  std::optional<std::vector<ContentCoupon>> coupons;

  static std::optional<ServerContent> Load(const std::string& folder, std::string& why);
};

// The rewards as the reply's item list ([{"item_id", "item_count"}]).
nlohmann::ordered_json RewardsJson(const std::vector<ContentReward>& rewards);

}  // namespace devserver
