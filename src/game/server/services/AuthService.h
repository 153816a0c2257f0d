#pragma once
// The server service of the player's account: logins (by stored token, by gamer id, by platform
// account with creation on first use), the session check, linking a further platform account,
// the platform-account search, the nickname change and the account's deletion.
//
// Every operation answers the reply envelope as it came (an error reply, or none, included) and
// never throws; "Service not initialized" before the service's initialisation, and its own
// error reply for a failed argument check (nothing is sent then). A successful login stores what
// the reply says: the token and gamer id (AuthTokenHelper, unless a gamer-id login asks not to),
// the linked accounts (ServerManager's cache), the profile (PlayerDataManager), the ranking likes
// (RankingManager), and an unread-mail notice. Tokens never reach a log.

#include <memory>
#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/server/records/AccountRecords.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/ServerResponse.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class AuthService : public BaseServerService {
 public:
  static constexpr const char* LOGIN_BY_TOKEN_ENDPOINT = "/account/loginAccountByToken";
  static constexpr const char* CREATE_OR_LOGIN_ENDPOINT = "/account/createAccountOrLogin";
  static constexpr const char* LOGIN_BY_GAMERID_ENDPOINT = "/account/loginByGamerId";
  static constexpr const char* LINK_ACCOUNT_ENDPOINT = "/account/linkOtherPlatformAccount";
  static constexpr const char* WITHDRAW_ACCOUNT_ENDPOINT = "/account/withdrawAccount";
  static constexpr const char* UPDATE_NICKNAME_ENDPOINT = "/account/updateNickName";
  static constexpr const char* SEARCH_PLATFORM_DATA_ENDPOINT = "/account/searchPlatformLoginData";
  static constexpr const char* SESSION_CHECK_ENDPOINT = "/account/sessionCheck";
  // The platform type of a device's guest login; its platform data is the device identifier.
  static constexpr const char* GUEST_PLATFORM = "GUEST";
  static constexpr int32_t TOKEN_RETRY_MAX_COUNT = 3;
  static constexpr int32_t TOKEN_RETRY_WAIT_MS = 1000;  // game time

  using UserReply = ServerResponse<UserData>;
  using ObjectReply = ServerResponse<engine::json::Json>;

  // Resolves the message broker; throws as the installer does when none is bound.
  AuthService();

  // "token", "language".
  engine::Task<std::optional<UserReply>> LoginAccountByTokenAsync(std::string token);
  // "gamerId". With saveToken false the stored token and gamer id stay as they were.
  engine::Task<std::optional<UserReply>> LoginAccountByGamerIdAsync(std::string gamerId, bool saveToken);
  // "platform_type", "platform_data", "language", "originalSystemCode", and
  // "platform_user_email" when not empty. No argument check.
  engine::Task<std::optional<UserReply>> CreateAccountOrLoginAsync(std::string platformType, std::string platformData,
                                                                   std::string platformEmail = {});
  // Up to 3 token logins with the stored token, 1 s of game time apart; after the third failure
  // the stored token is erased. Then (or at once without a token) create-or-login.
  engine::Task<std::optional<UserReply>> LoginWithTokenRetryAndFallbackAsync(std::string platformType,
                                                                             std::string platformData);
  // A full token login; true when it succeeded. An empty token gives false.
  engine::Task<bool> ValidateTokenAsync(std::string token);
  engine::Task<std::optional<ServerResponse<LinkAccountResponseData>>> LinkOtherPlatformAccountAsync(
      std::string platformType, std::string platformData, std::string platformEmail = {});
  // On success the stored token and gamer id are erased.
  engine::Task<std::optional<ObjectReply>> WithdrawAccountAsync();
  // On success the profile takes the new nickname (its change count stays).
  engine::Task<std::optional<ObjectReply>> UpdateNicknameAsync(std::string nickName);
  engine::Task<std::optional<ServerResponse<PlatformAccountData>>> SearchPlatformLoginDataAsync(
      std::string platformType, std::string platformData);
  engine::Task<std::optional<UserReply>> SessionCheckAsync();

 private:
  // The storing of a successful login (see above).
  void StoreLogin(const UserReply& reply, bool saveToken);

  pellum::IMessageBrokerService* _messageBroker = nullptr;
};

}  // namespace game
