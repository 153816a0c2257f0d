#pragma once
// The base of every server service (the account service, the save-data service, each feature's
// service). A service is created by ServerManager, initialised once with it, used, and cleaned
// up with it; afterwards it may be initialised again. It sends typed requests to a path of the
// server's base address through the manager's request pipeline, and gives its subclasses one
// error log (LogError: "[<class>] <message>"; LogInfo and LogWarning write nothing).
//
// BASE_URL: the remote configuration's server address once that manager is there and
// initialised; before that the configured address: VORDAN_SERVER_URL when it is an address the
// client may send to (https, or http://127.0.0.1:PORT for the loopback peer), else
// FALLBACK_BASE_URL, which names this machine, so an unconfigured client sends nothing away.
//
// A service's coroutines keep the service alive while they run (services are shared objects).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/server/ServerManager.h"

namespace game {

class FirebaseRemoteConfigManager;

class BaseServerService : public std::enable_shared_from_this<BaseServerService> {
 public:
  static constexpr const char* FALLBACK_BASE_URL = "https://127.0.0.1:1/v1";
  static constexpr const char* SERVER_URL_ENV = "VORDAN_SERVER_URL";

  virtual ~BaseServerService() = default;

  bool IsInitialized() const { return _isInitialized; }
  // Does nothing when initialised; else keeps the manager, looks up the remote configuration
  // (absent is allowed), awaits OnInitializeAsync and marks the service initialised. An
  // exception from OnInitializeAsync passes to the caller and leaves the service uninitialised.
  virtual engine::Task<> InitializeAsync(ServerManager* serverManager);
  // When initialised: OnCleanup, both references dropped, IsInitialized cleared.
  virtual void Cleanup();

  std::string BASE_URL() const;
  // The configured address (see above); read from the environment at each call.
  static std::string ConfiguredBaseUrl();

  // Waits for the network (unless silent), then sends BASE_URL + endpoint through the manager's
  // pipeline with relogin. No reply when the service has no manager. autoRetryInfinity has no
  // effect.
  template <class T>
  engine::Task<std::optional<T>> RequestApiAsync(std::string endpoint, std::optional<engine::json::Json> requestData,
                                                 int32_t maxRetriesCount = 3, bool autoRetryInfinity = false,
                                                 bool skipQueueWait = false, bool silentMode = false);

  void LogError(std::string_view message) const;
  void LogInfo(std::string_view) const {}
  void LogWarning(std::string_view) const {}

  // A member coroutine of a service held by a shared_ptr keeps it alive until it ends.
  engine::detail::CoroutinePin PinForCoroutine() const { return {weak_from_this().lock(), nullptr}; }

 protected:
  virtual engine::Task<> OnInitializeAsync() { co_return; }
  virtual void OnCleanup() {}

  engine::Ref<ServerManager> _serverManager;
  engine::Ref<FirebaseRemoteConfigManager> _remoteConfig;
  bool _isInitialized = false;
};

template <class T>
engine::Task<std::optional<T>> BaseServerService::RequestApiAsync(std::string endpoint,
                                                                  std::optional<engine::json::Json> requestData,
                                                                  int32_t maxRetriesCount, bool autoRetryInfinity,
                                                                  bool skipQueueWait, bool silentMode) {
  (void)autoRetryInfinity;
  if (!ServerManager::HasConnectedNetwork()) {
    if (silentMode) co_return std::nullopt;
    if (ServerManager* manager = _serverManager.Get()) co_await manager->InfinityWaitNetworkConnectFlow();
  }
  ServerManager* manager = _serverManager.Get();
  if (manager == nullptr) co_return std::nullopt;
  std::string url = BASE_URL() + endpoint;
  engine::Task<std::optional<T>> request = manager->RequestApiWithAutoReloginAsync<T>(
      std::move(url), std::move(requestData), maxRetriesCount, skipQueueWait, silentMode);
  co_return co_await request;
}

}  // namespace game
