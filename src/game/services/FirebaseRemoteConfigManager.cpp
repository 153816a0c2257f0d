#include "game/services/FirebaseRemoteConfigManager.h"

#include "game/server/BaseServerService.h"

namespace game {

std::string FirebaseRemoteConfigManager::GetServerUrl() const {
  return _serverUrl.empty() ? BaseServerService::ConfiguredBaseUrl() : _serverUrl;
}

}  // namespace game
