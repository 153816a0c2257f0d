#pragma once
// The account records of the login replies: UserData (the "data" of every login reply and of the
// session check), UserInfo (the account) and LinkAccountData (one linked platform account). JSON
// keys are the field names exactly.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Json.h"

namespace game {

struct LinkAccountData {
  std::string _id;
  std::string platform_user_id;
  std::string platform_user_email;
  std::string platform_type;
  std::string gamerId;
  bool active = false;
  std::string reg_date;
  std::string last_login_date;
  std::string createdAt;
  std::string updatedAt;
  int32_t __v = 0;

  VORDAN_JSON_FIELDS(LinkAccountData, _id, platform_user_id, platform_user_email, platform_type, gamerId, active,
                     reg_date, last_login_date, createdAt, updatedAt, __v)
};

struct UserInfo {
  std::string gamerId;
  std::string countryCode;
  std::string access_token;
  std::string nick_name;
  int32_t nick_name_change_count = 0;
  bool claimed_daily_like_reward = false;
  std::optional<std::vector<std::string>> daily_ranking_like_gamer_id;
  bool hasUnReceivedArkReward = false;

  VORDAN_JSON_FIELDS(UserInfo, gamerId, countryCode, access_token, nick_name, nick_name_change_count,
                     claimed_daily_like_reward, daily_ranking_like_gamer_id, hasUnReceivedArkReward)
};

struct UserData {
  std::optional<UserInfo> userData;
  std::optional<std::vector<LinkAccountData>> linkAccountData;
  bool isNewAccount = false;
  bool hasUnreadMail = false;
  bool maintenance = false;
  std::string maintenance_endTime;
  std::string maintenance_startTime;

  VORDAN_JSON_FIELDS(UserData, userData, linkAccountData, isNewAccount, hasUnreadMail, maintenance,
                     maintenance_endTime, maintenance_startTime)
};

}  // namespace game
