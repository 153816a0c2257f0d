#pragma once
// Brings the registry's managers from created to initialised at start-up and cleans them up at
// shutdown. Start-up initialises the auto-initialised managers in groups of equal priority,
// lowest first, each group concurrently; essential managers get three attempts 2000 ms apart,
// then a retry-or-exit popup; fixed hooks run after particular managers; title progress goes
// out through the broker, and ManagersInitializedMessage ends a completed start-up.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/core/managers/IManagerRegistry.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/ManagerFactory.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

class PlayerDataManager;

class ManagerLifecycleOrchestrator {
 public:
  static constexpr int32_t MAX_AUTO_RETRY_COUNT = 3;
  static constexpr int32_t RETRY_DELAY_MS = 2000;

  struct ProgressThreshold {
    float fraction;
    const char* localizationKey;
  };
  static constexpr std::array<ProgressThreshold, 3> TITLE_PROGRESS_THRESHOLDS = {{
      {0.3f, "title_loading_connecting_server"},
      {0.6f, "title_loading_syncing_data"},
      {0.9f, "title_loading_ready"},
  }};

  static constexpr const char* RETRY_MESSAGE_KEY = "network_error_message";
  static constexpr const char* RETRY_CONFIRM_KEY = "network_retry";
  static constexpr const char* RETRY_CANCEL_KEY = "network_exit";
  static constexpr const char* RETRY_MESSAGE_FALLBACK = "Failed to initialize essential system.\n\nRetry?";
  static constexpr const char* RETRY_CONFIRM_FALLBACK = "Retry";
  static constexpr const char* RETRY_CANCEL_FALLBACK = "Exit";

  // How the orchestrator reaches the player: the shared confirm and maintenance popups and the
  // localised texts. The defaults go through the game's UI and localisation when they exist.
  struct Popups {
    // (message, confirm text, cancel text, on confirm, on cancel); shows the confirm popup.
    std::function<void(const std::string&, const std::string&, const std::string&, std::function<void()>,
                       std::function<void()>)>
        showConfirm;
    // (maintenance message, already localised); its button quits the application.
    std::function<void(const std::string&)> showMaintenance;
    // The localised text of a key (the key itself when it is none).
    std::function<std::string(const std::string&)> localize;
  };
  static Popups DefaultPopups();

  // Every argument must be present: an empty one fails with std::invalid_argument naming
  // "registry", "messageBroker" or "managerDefinitions", tested in that order.
  ManagerLifecycleOrchestrator(IManagerRegistry* registry, pellum::IMessageBrokerService* messageBroker,
                               std::span<const ManagerFactory::ManagerDefinition> managerDefinitions);
  ~ManagerLifecycleOrchestrator();
  ManagerLifecycleOrchestrator(const ManagerLifecycleOrchestrator&) = delete;
  ManagerLifecycleOrchestrator& operator=(const ManagerLifecycleOrchestrator&) = delete;

  void SetPopups(Popups popups) { _popups = std::move(popups); }

  // The whole start-up initialisation, once. `onSceneSpecificInit` (may be empty) is called
  // with the active scene's name after the completion message.
  engine::Task<> InitializeAllAsync(std::function<void(const std::string&)> onSceneSpecificInit);

  // Every registered manager in reverse priority order: disposable ones are disposed, the
  // others cleaned up; a failure is logged and the walk goes on. Also stops a start-up that is
  // still running, at its next step.
  void CleanupAll();

  // Whether the start-up ran to its completion message (a late listener reads this instead).
  bool IsInitializationCompleted() const { return _initializationCompleted; }

 private:
  bool IsEssential(const IBaseManager& manager) const;
  engine::Task<> SafeInitializeNonEssentialAsync(IBaseManager* manager);
  engine::Task<bool> TryInitializeWithAutoRetryAsync(IBaseManager* manager);
  engine::Task<bool> RetryEssentialManagerWithPopupAsync(IBaseManager* manager);
  engine::Task<bool> ShowEssentialManagerInitFailurePopupAsync(std::string managerName);
  engine::Task<bool> EnsureCurrencyServerDataAppliedAsync(PlayerDataManager* playerDataManager);
  engine::Task<> ShowMaintenancePopupAsync(std::string maintenanceMessage);
  void DispatchTitleLoadingStatus(std::string_view localizationKey);
  static void QuitApplication();
  template <class T>
  T* RowManager(std::string_view managerType) const {
    return FindRowManager<T>(*_registry, managerType);
  }
  // True when the manager of that row is registered and initialised.
  bool IsRegisteredAndInitialized(std::string_view managerType) const;
  std::string LocalizedOr(const char* key, const char* fallback) const;
  // Throws OperationCanceled once CleanupAll has stopped the run.
  void ThrowIfStopped() const;

  IManagerRegistry* _registry;
  pellum::IMessageBrokerService* _messageBroker;
  std::span<const ManagerFactory::ManagerDefinition> _managerDefinitions;
  Popups _popups;
  engine::CancellationTokenSource _stop;
  bool _initializationCompleted = false;
};

}  // namespace game
