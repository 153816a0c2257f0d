#pragma once
// The server connection as the server clock's sync uses it: the network test, the plain
// server-time call, the network popup and the loading popup. ServerManager serves it;
// a binding of this interface in the main installer takes its place (tests, tools).

#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "game/server/services/ServerInfoService.h"

namespace game {

class IServerTimeConnection {
 public:
  virtual ~IServerTimeConnection() = default;

  virtual bool HasConnectedNetwork() = 0;
  // "/server-v2/getServerTime" without the delayed loading popup; no reply for a transport failure.
  virtual engine::Task<std::optional<ServerObjectResponse>> GetServerTimeDirectAsync() = 0;
  // No network: true once it is back (answered at once while connected), false when the player
  // chose to quit.
  virtual engine::Task<bool> ShowNetworkErrorPopupAndWaitAsync() = 0;
  virtual void ShowLoadingPopup(const std::string& message) = 0;
  virtual void HideLoadingPopup() = 0;
};

}  // namespace game
