/*
 * Holds the untyped half of every service: its life cycle, the choice of the base address and the
 * error log. InitializeAsync fills the references that BASE_URL and the request templates in the
 * header read, and Cleanup drops them again.
 */
#include "game/server/services/BaseServerService.h"

#include <cstdlib>

#include "engine/core/TypeName.h"
#include "engine/net/HttpClient.h"
#include "game/core/util/RLog.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/ui/core/ManagerLookup.h"

namespace game {

engine::Task<> BaseServerService::InitializeAsync(ServerManager* serverManager) {
  if (_isInitialized) co_return;
  _serverManager = engine::Ref<ServerManager>(serverManager);
  _remoteConfig = engine::Ref<FirebaseRemoteConfigManager>(FindRootManager<FirebaseRemoteConfigManager>());
  // The references are set before this hook so that it can use them, but the flag follows it:
  // operations guarded by RefuseIfUninitialized are still refused inside the hook.
  co_await OnInitializeAsync();
  _isInitialized = true;
}

void BaseServerService::Cleanup() {
  if (!_isInitialized) return;
  // Runs while both references are still held, so a subclass can use them for its own cleanup.
  OnCleanup();
  _serverManager = {};
  _remoteConfig = {};
  _isInitialized = false;
}

std::string BaseServerService::ConfiguredBaseUrl() {
  const char* configured = std::getenv(SERVER_URL_ENV);
  if (configured == nullptr || *configured == '\0') return FALLBACK_BASE_URL;
  std::string reason;
  if (!engine::net::IsAllowedUrl(configured, &reason)) {
    RLog::LogError(std::string("[BaseServerService] ") + SERVER_URL_ENV + " 주소를 쓸 수 없습니다 (" + reason +
                   "). 기본 주소를 씁니다.");
    return FALLBACK_BASE_URL;
  }
  // Endpoints start with a slash, so trailing ones are cut: "/v1//" becomes "/v1".
  std::string url = configured;
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

std::string BaseServerService::BaseUrlFrom(const FirebaseRemoteConfigManager* remote) {
  if (remote != nullptr && remote->IsInitialized()) return remote->GetServerUrl();
  return ConfiguredBaseUrl();
}

std::string BaseServerService::BASE_URL() const { return BaseUrlFrom(_remoteConfig.Get()); }

void BaseServerService::LogError(std::string_view message) const {
  RLog::LogError("[" + engine::ShortTypeName(typeid(*this)) + "] " + std::string(message));
}

}  // namespace game
