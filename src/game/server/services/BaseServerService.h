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
//
// The shape of a service operation (every feature service follows it):
//   if (auto refused = RefuseIfUninitialized<R>()) co_return refused;      // "Service not initialized"
//   if (key.empty()) co_return Refuse<R>("저장 키가 비어있습니다.", "Save key is empty");
//   co_return co_await SendAsync<R>(ENDPOINT, buildBody, "<operation> 오류: ", options, onSuccess);
// SendAsync answers the reply as it came (error or none included) and runs onSuccess only on a
// reply without error; an exception while building, sending, reading or in onSuccess becomes the
// error log "<prefix><message>" and an error reply carrying the message. Nothing is thrown.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/server/ServerFacadeTable.h"
#include "game/server/ServerManager.h"

namespace game {

class FirebaseRemoteConfigManager;

// The last four arguments of RequestApiAsync.
struct RequestOptions {
  int32_t maxRetriesCount = 3;
  bool autoRetryInfinity = false;
  bool skipQueueWait = false;
  bool silentMode = false;

  // The options of a facade row; callerSilent and severalBatches decide the rows whose flag
  // depends on the call.
  static constexpr RequestOptions Of(const ServerFacadeRow& row, bool callerSilent = false,
                                     bool severalBatches = false) {
    RequestOptions options;
    options.maxRetriesCount = row.maxRetriesCount;
    options.skipQueueWait = row.skipQueueWait == ServerFacadeRow::Skip::Always ||
                            (row.skipQueueWait == ServerFacadeRow::Skip::WhenSeveralBatches && severalBatches);
    options.silentMode = row.silentMode == ServerFacadeRow::Silent::Always ||
                         (row.silentMode == ServerFacadeRow::Silent::AsCallerAsks && callerSilent);
    return options;
  }
};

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
  // The game server's base address: the remote configuration's once it is initialised, else the
  // configured one (BASE_URL with the given configuration).
  static std::string BaseUrlFrom(const FirebaseRemoteConfigManager* remote);

  // Waits for the network (unless silent), then sends BASE_URL + endpoint through the manager's
  // pipeline with relogin. No reply when the service has no manager. autoRetryInfinity has no
  // effect.
  template <class T>
  engine::Task<std::optional<T>> RequestApiAsync(std::string endpoint, std::optional<engine::json::Json> requestData,
                                                 int32_t maxRetriesCount = 3, bool autoRetryInfinity = false,
                                                 bool skipQueueWait = false, bool silentMode = false);

  template <class T>
  engine::Task<std::optional<T>> RequestApiAsync(std::string endpoint, std::optional<engine::json::Json> requestData,
                                                 RequestOptions options) {
    return RequestApiAsync<T>(std::move(endpoint), std::move(requestData), options.maxRetriesCount,
                              options.autoRetryInfinity, options.skipQueueWait, options.silentMode);
  }

  // The error reply of a service that is not initialised (logged), else nothing.
  template <class R>
  std::optional<R> RefuseIfUninitialized() const {
    if (_isInitialized) return std::nullopt;
    LogError("서비스가 초기화되지 않았습니다.");
    return R::MakeError("Service not initialized");
  }
  // A failed argument check: the error log and the error reply.
  template <class R>
  R Refuse(std::string_view log, std::string message) const {
    LogError(log);
    return R::MakeError(std::move(message));
  }
  // Builds the body, sends it and runs onSuccess on a reply without error (see above).
  template <class R>
  engine::Task<std::optional<R>> SendAsync(std::string endpoint,
                                           std::function<std::optional<engine::json::Json>()> buildBody,
                                           std::string errorPrefix, RequestOptions options,
                                           std::function<void(const R&)> onSuccess = {});

  // The whole of an operation without argument checks: "Service not initialized" when the
  // service is not initialised, else SendAsync with the body `build` makes (NoBody: none).
  template <class R>
  engine::Task<std::optional<R>> CallAsync(std::string endpoint, std::function<std::optional<engine::json::Json>()> build,
                                           std::string errorPrefix, RequestOptions options) {
    if (auto refused = RefuseIfUninitialized<R>()) co_return refused;
    engine::Task<std::optional<R>> call = SendAsync<R>(std::move(endpoint), std::move(build), std::move(errorPrefix), options);
    co_return co_await call;
  }
  // Body makers of CallAsync: no request object, and a fixed one.
  static std::function<std::optional<engine::json::Json>()> NoBody() {
    return [] { return std::optional<engine::json::Json>(); };
  }
  static std::function<std::optional<engine::json::Json>()> FixedBody(engine::json::Json body) {
    return [body = std::move(body)] { return std::optional<engine::json::Json>(body); };
  }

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

template <class R>
engine::Task<std::optional<R>> BaseServerService::SendAsync(std::string endpoint,
                                                            std::function<std::optional<engine::json::Json>()> buildBody,
                                                            std::string errorPrefix, RequestOptions options,
                                                            std::function<void(const R&)> onSuccess) {
  std::optional<R> reply;
  std::string failure;
  bool failed = false;
  try {
    std::optional<engine::json::Json> body = buildBody ? buildBody() : std::nullopt;
    // Taken now, while a facade call that may run again is starting this one (see AttachRequestId).
    if (body) {
      if (ServerManager* manager = _serverManager.Get()) manager->AttachRequestId(endpoint, *body);
    }
    engine::Task<std::optional<R>> request = RequestApiAsync<R>(std::move(endpoint), std::move(body), options);
    reply = co_await request;
    if (reply && !reply->hasError && onSuccess) onSuccess(*reply);
  } catch (const std::exception& e) {
    failed = true;
    failure = e.what();
  } catch (...) {
    failed = true;
    failure = "unknown exception";
  }
  if (failed) {
    LogError(errorPrefix + failure);
    co_return R::MakeError(failure);
  }
  co_return reply;
}

}  // namespace game
