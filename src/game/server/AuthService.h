#pragma once
// The server service of the player's account. So far only the create-or-login call that the
// request pipeline's automatic relogin makes; the other account calls join it as the account
// features are built. A successful login stores the reply's token and gamer id
// (AuthTokenHelper).

#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "game/server/AccountRecords.h"
#include "game/server/BaseServerService.h"
#include "game/server/ServerResponse.h"

namespace game {

class AuthService : public BaseServerService {
 public:
  static constexpr const char* CREATE_OR_LOGIN_ENDPOINT = "/account/createAccountOrLogin";

  // "/account/createAccountOrLogin" with platform_type, platform_data, language,
  // originalSystemCode and platform_user_email (only when not empty). No reply, or the reply
  // as it came when it has no data to store.
  engine::Task<std::optional<ServerResponse<UserData>>> CreateAccountOrLoginAsync(std::string platformType,
                                                                                  std::string platformData,
                                                                                  std::string platformEmail = {});

 private:
  void StoreLogin(const ServerResponse<UserData>& reply);
};

}  // namespace game
