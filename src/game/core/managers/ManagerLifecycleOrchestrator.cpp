/*
 * Drives start-up as one coroutine, InitializeAllAsync, which walks the auto-initialised managers
 * group by group, and shutdown as one reverse walk, CleanupAll. Within a group the essential
 * managers are settled first: their failures go to the player one at a time, then the follow-up
 * work tied to certain managers runs, and only then does the next group begin. Both sides share
 * the _stop token: CleanupAll cancels it, and the start-up tests it after its waits so that it
 * throws before touching managers again. Giving up on an essential manager or on the currency data
 * quits the application and leaves the start-up uncompleted.
 */
#include "game/core/managers/ManagerLifecycleOrchestrator.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>

#include "engine/core/TypeName.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/util/ArgumentChecks.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/util/RLog.h"
#include "game/core/messages/AppMessages.h"
#include "game/data/BalanceDataManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/ui/core/ConfirmPopupUI.h"

namespace game {

namespace {

constexpr const char* kLogPrefix = "[ManagerLifecycleOrchestrator] ";

// typeid on a polymorphic reference reads the object's concrete class, so the manager must still
// be alive when its name is taken.
std::string ClassName(const IBaseManager& manager) { return engine::ShortTypeName(typeid(manager)); }

// A failed scene lookup gives an empty name, so the scene-specific callback still gets its call.
std::string CurrentSceneName() {
  try {
    return engine::SceneLoader::Get().GetActiveScene().name();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// These forwards reach the UI and the localisation only when they are called, so the orchestrator
// can be built before any manager exists.
ManagerLifecycleOrchestrator::Popups ManagerLifecycleOrchestrator::DefaultPopups() {
  Popups popups;
  popups.showConfirm = [](const std::string& message, const std::string& confirmText, const std::string& cancelText,
                          std::function<void()> onConfirm, std::function<void()> onCancel) {
    ConfirmPopupUI::ShowConfirmPopup(message, confirmText, cancelText, std::move(onConfirm), std::move(onCancel), {});
  };
  popups.showMaintenance = [](const std::string& message) { ConfirmPopupUI::ShowMaintenancePopup(message); };
  popups.localize = [](const std::string& key) { return LocalizationManager::GetLocalizedText(key); };
  return popups;
}

// Members initialise in declaration order, _registry before _messageBroker, and the table is
// tested in the body. That gives the order of the argument checks.
ManagerLifecycleOrchestrator::ManagerLifecycleOrchestrator(
    IManagerRegistry* registry, pellum::IMessageBrokerService* messageBroker,
    std::span<const ManagerFactory::ManagerDefinition> managerDefinitions)
    : _registry(RequireArgument(registry, "registry")),
      _messageBroker(RequireArgument(messageBroker, "messageBroker")),
      _managerDefinitions(managerDefinitions),
      _popups(DefaultPopups()) {
  // A default-constructed span has a null pointer and is refused. An empty table over real storage
  // passes, and then no manager counts as essential.
  if (managerDefinitions.data() == nullptr) RequireArgument(managerDefinitions.data(), "managerDefinitions");
}

// Cancels the waits that hold the token when the orchestrator goes away without a CleanupAll
// before it.
ManagerLifecycleOrchestrator::~ManagerLifecycleOrchestrator() { _stop.Cancel(); }

void ManagerLifecycleOrchestrator::ThrowIfStopped() const { _stop.Token().ThrowIfCancellationRequested(); }

// Goes from the concrete class to its catalog name, then looks for a table row with that name and
// the Essential flag. A class outside the catalog, or one without such a row, is non-essential:
// its failure is logged and start-up goes on.
bool ManagerLifecycleOrchestrator::IsEssential(const IBaseManager& manager) const {
  const ManagerCatalog::Entry* entry = ManagerCatalog::Find(std::type_index(typeid(manager)));
  if (entry == nullptr) return false;
  return std::any_of(_managerDefinitions.begin(), _managerDefinitions.end(),
                     [&](const auto& row) { return row.ManagerType == entry->name && row.Essential; });
}

// Returns normally on three kinds of path: full completion, a quit after a final failure, and a
// maintenance stop. Only the first sets _initializationCompleted, so a caller must not take a
// normal return as success. A stop through CleanupAll leaves by exception instead.
engine::Task<> ManagerLifecycleOrchestrator::InitializeAllAsync(
    std::function<void(const std::string&)> onSceneSpecificInit) {
  const std::vector<IBaseManager*> snapshot = _registry->GetSortedManagers();
  std::map<int32_t, std::vector<IBaseManager*>> groups;  // ascending priority, snapshot order inside
  for (IBaseManager* manager : snapshot) {
    // Managers that opt out are missing from the groups and from the total, so they cannot hold
    // the progress below 1.
    if (manager->AutoInitialize()) groups[manager->InitializePriority()].push_back(manager);
  }
  size_t total = 0;
  for (const auto& [priority, group] : groups) total += group.size();
  size_t done = 0;
  size_t thresholdIndex = 0;

  for (const auto& [priority, group] : groups) {
    ThrowIfStopped();
    std::vector<IBaseManager*> essentials;
    std::vector<IBaseManager*> others;
    for (IBaseManager* manager : group) (IsEssential(*manager) ? essentials : others).push_back(manager);

    // The non-essential attempts are joined here but awaited only at the end of the group. A slow
    // one therefore delays neither the popup nor the hooks below, yet the next priority still
    // waits for it.
    std::vector<engine::Task<>> nonEssentialTasks;
    for (IBaseManager* manager : others) nonEssentialTasks.push_back(SafeInitializeNonEssentialAsync(manager));
    const engine::Task<> nonEssential = engine::WhenAll(nonEssentialTasks);

    std::vector<engine::Task<bool>> essentialTasks;
    for (IBaseManager* manager : essentials) essentialTasks.push_back(TryInitializeWithAutoRetryAsync(manager));
    const std::vector<bool> results = co_await engine::WhenAll(essentialTasks);
    ThrowIfStopped();

    // results[i] belongs to essentials[i]. Failed managers are retried in sequence, so the player
    // faces one popup at a time, and one refusal ends the start-up without asking about the rest.
    for (size_t i = 0; i < essentials.size(); ++i) {
      if (results[i]) continue;
      const bool recovered = co_await RetryEssentialManagerWithPopupAsync(essentials[i]);
      ThrowIfStopped();
      if (!recovered) {
        RLog::LogError(std::string(kLogPrefix) + "필수 매니저 초기화 최종 실패: " + ClassName(*essentials[i]) +
                       " - 게임을 종료합니다");
        QuitApplication();
        co_return;
      }
    }

    // The hooks below look only at the essential managers of this group, all of them initialised
    // by now. A manager whose row is not essential triggers none of them.
    PlayerDataManager* playerDataManager = nullptr;
    for (IBaseManager* manager : essentials) {
      if (dynamic_cast<ServerManager*>(manager) != nullptr) {
        // The warm-ups are started without being awaited here, and each is skipped when the
        // registry holds no manager for its row.
        if (auto* balance = RowManager<BalanceDataManager>("BalanceDataManager")) balance->PreWarmBalanceSync();
        if (auto* serverTime = RowManager<ServerTimeManager>("ServerTimeManager")) serverTime->PreWarmTimeSync();
      }
      if (dynamic_cast<ServerTimeManager*>(manager) != nullptr) {
        if (auto* saveData = RowManager<SaveDataManager>("SaveDataManager")) saveData->PreWarmServerDataLoad();
      }
      if (auto* remoteConfig = dynamic_cast<FirebaseRemoteConfigManager*>(manager)) {
        // Maintenance ends the start-up whether or not the popup could be shown: later groups are
        // not initialised and no completion message goes out.
        if (remoteConfig->IsMaintenance()) {
          co_await ShowMaintenancePopupAsync(remoteConfig->MaintenanceMessage());
          co_return;
        }
      }
      if (playerDataManager == nullptr) playerDataManager = dynamic_cast<PlayerDataManager*>(manager);
    }

    // Waits until the essentials loop is over, so the currency check runs after every hook of the
    // group. It holds back the later groups until the data is applied.
    if (playerDataManager != nullptr) {
      const bool applied = co_await EnsureCurrencyServerDataAppliedAsync(playerDataManager);
      ThrowIfStopped();
      if (!applied) {
        RLog::LogError(std::string(kLogPrefix) + "재화 서버 데이터 적용 최종 실패 - 게임을 종료합니다");
        QuitApplication();
        co_return;
      }
    }

    co_await nonEssential;
    ThrowIfStopped();

    done += group.size();
    // A loop, because one large group can pass several thresholds at once. With 10 managers and a
    // first group of 7, 0.7 passes 0.3 and 0.6, so two messages go out and the third waits for a
    // later group. thresholdIndex only grows, so no message is repeated.
    while (total >= 1 && thresholdIndex < TITLE_PROGRESS_THRESHOLDS.size() &&
           static_cast<float>(done) / static_cast<float>(total) >= TITLE_PROGRESS_THRESHOLDS[thresholdIndex].fraction) {
      DispatchTitleLoadingStatus(TITLE_PROGRESS_THRESHOLDS[thresholdIndex].localizationKey);
      ++thresholdIndex;
    }
  }

  // Set before publishing, so a listener that reads IsInitializationCompleted while handling the
  // message already sees true.
  _initializationCompleted = true;
  _messageBroker->PublishSafe(ManagersInitializedMessage::Instance());
  if (onSceneSpecificInit) onSceneSpecificInit(CurrentSceneName());
}

void ManagerLifecycleOrchestrator::DispatchTitleLoadingStatus(std::string_view localizationKey) {
  if (localizationKey.empty()) return;
  TitleLoadingProgressMessage message;
  message.LocalizationKey = std::string(localizationKey);
  _messageBroker->PublishSafe(message);
}

// Swallows every exception after logging it, so one failing manager neither breaks the joint wait
// of its group nor stops the start-up.
engine::Task<> ManagerLifecycleOrchestrator::SafeInitializeNonEssentialAsync(IBaseManager* manager) {
  // Named before the wait: a teardown meanwhile may free the manager once its attempt ends.
  const std::string name = ClassName(*manager);
  std::exception_ptr failure;
  try {
    co_await manager->InitializeAsync();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    RLog::LogError(std::string(kLogPrefix) + "매니저 초기화 실패 (비필수): " + name + " - " +
                   RLog::MessageOf(failure));
  }
}

// Makes up to three attempts with a pause only between them: a manager that keeps failing costs
// two pauses, 4000 ms, on top of the attempts themselves. Exceptions become a false result, which
// the caller takes to the popup.
engine::Task<bool> ManagerLifecycleOrchestrator::TryInitializeWithAutoRetryAsync(IBaseManager* manager) {
  const std::string name = ClassName(*manager);
  for (int32_t attempt = 1; attempt <= MAX_AUTO_RETRY_COUNT; ++attempt) {
    std::exception_ptr failure;
    try {
      co_await manager->InitializeAsync();
    } catch (...) {
      // The exception is kept and dealt with after the handler, because C++ forbids co_await
      // inside a catch block and the retry path has to wait.
      failure = std::current_exception();
    }
    if (!failure) co_return true;
    RLog::LogError(std::string(kLogPrefix) + "필수 매니저 초기화 실패 (" + std::to_string(attempt) + "/" +
                   std::to_string(MAX_AUTO_RETRY_COUNT) + "): " + name + " - " + RLog::MessageOf(failure));
    if (attempt < MAX_AUTO_RETRY_COUNT) {
      co_await engine::Delay(RETRY_DELAY_MS, engine::DelayType::Unscaled, _stop.Token());
    }
  }
  co_return false;
}

// Each confirmation buys a fresh round of three attempts, with no limit on rounds. False comes
// back when the player declines, and also when the popup cannot be shown.
engine::Task<bool> ManagerLifecycleOrchestrator::RetryEssentialManagerWithPopupAsync(IBaseManager* manager) {
  const std::string name = ClassName(*manager);
  while (true) {
    const bool retry = co_await ShowEssentialManagerInitFailurePopupAsync(name);
    ThrowIfStopped();
    if (!retry) {
      RLog::LogError(std::string(kLogPrefix) + "사용자가 필수 매니저 초기화 재시도 포기: " + name);
      co_return false;
    }
    if (co_await TryInitializeWithAutoRetryAsync(manager)) co_return true;
    ThrowIfStopped();
  }
}

bool ManagerLifecycleOrchestrator::IsRegisteredAndInitialized(std::string_view managerType) const {
  const IBaseManager* manager = FindRowManager(*_registry, managerType);
  return manager != nullptr && manager->IsInitialized();
}

// Treats an empty text, the key echoed back and a missing localiser alike. For "network_retry", a
// localiser that returns "network_retry" yields "Retry".
std::string ManagerLifecycleOrchestrator::LocalizedOr(const char* key, const char* fallback) const {
  std::string text = _popups.localize ? _popups.localize(key) : std::string(key);
  if (text.empty() || text == key) return fallback;
  return text;
}

// The name is taken by value so that the coroutine frame owns it across the wait.
engine::Task<bool> ManagerLifecycleOrchestrator::ShowEssentialManagerInitFailurePopupAsync(std::string managerName) {
  // The popup needs a working UIManager. If UIManager is itself the failed manager, or belongs to
  // a later group, the answer is false, which callers treat as a refusal.
  if (!IsRegisteredAndInitialized("UIManager") || !_popups.showConfirm) {
    RLog::LogError(std::string(kLogPrefix) + "UIManager가 초기화되지 않아 재시도 팝업을 표시할 수 없습니다 - 자동 종료");
    co_return false;
  }
  std::string message = _popups.localize ? _popups.localize(RETRY_MESSAGE_KEY) : std::string(RETRY_MESSAGE_KEY);
  // Tested by hand instead of through LocalizedOr because only a localised message gets the
  // manager's name appended; the fallback stands alone.
  if (message.empty() || message == RETRY_MESSAGE_KEY) {
    message = RETRY_MESSAGE_FALLBACK;
  } else {
    message += "\n(" + managerName + ")";
  }
  const std::string confirmText = LocalizedOr(RETRY_CONFIRM_KEY, RETRY_CONFIRM_FALLBACK);
  const std::string cancelText = LocalizedOr(RETRY_CANCEL_KEY, RETRY_CANCEL_FALLBACK);

  struct Answer {
    bool given = false;
    bool retry = false;
  };
  // Shared with both callbacks, which may outlive this frame if the wait is cancelled while the
  // popup is open. `given` tells "no answer yet" from an exit, since `retry` is false in both
  // cases.
  auto answer = std::make_shared<Answer>();
  _popups.showConfirm(
      message, confirmText, cancelText, [answer] { *answer = {true, true}; }, [answer] { *answer = {true, false}; });
  // The wait reads the answer through a plain pointer: `answer` (a local of this frame) keeps it.
  const Answer* given = answer.get();
  co_await engine::WaitUntil([given] { return given->given; }, _stop.Token());
  co_return answer->retry;
}

// True means start-up may go on. New accounts skip the check, a missing CurrencyManager fails at
// once without a popup, and data already applied needs no reload.
engine::Task<bool> ManagerLifecycleOrchestrator::EnsureCurrencyServerDataAppliedAsync(
    PlayerDataManager* playerDataManager) {
  if (auto* server = RowManager<ServerManager>("ServerManager"); server != nullptr && server->IsNewAccount()) co_return true;
  if (auto* currency = RowManager<CurrencyManager>("CurrencyManager"); currency == nullptr) {
    RLog::LogError(std::string(kLogPrefix) + "CurrencyManager null - 재화 서버 데이터 검증 불가");
    co_return false;
  } else if (currency->IsServerDataApplied()) {
    co_return true;
  }
  // A retry from the popup starts again at the first load.
  while (true) {
    for (int32_t attempt = 1; attempt <= MAX_AUTO_RETRY_COUNT; ++attempt) {
      std::exception_ptr failure;
      bool loaded = false;
      try {
        loaded = co_await playerDataManager->LoadAndApplyServerCurrencyDataAsync();
      } catch (...) {
        failure = std::current_exception();
      }
      // Tested before the registry is used again, since CleanupAll may have run during the load.
      ThrowIfStopped();
      if (failure) {
        RLog::LogError(std::string(kLogPrefix) + "재화 서버 데이터 재로드 중 예외: " + RLog::MessageOf(failure));
      } else if (loaded) {
        // Looked up again after the wait instead of being kept from before it. A load that reports
        // success still counts as a failed attempt until the currency manager confirms the data is
        // applied.
        auto* currency = RowManager<CurrencyManager>("CurrencyManager");
        if (currency != nullptr && currency->IsServerDataApplied()) co_return true;
      }
      if (attempt < MAX_AUTO_RETRY_COUNT) {
        co_await engine::Delay(RETRY_DELAY_MS, engine::DelayType::Unscaled, _stop.Token());
      }
    }

    // Not a manager's class name, just the label the popup shows in parentheses and the log leaves
    // out.
    const bool retry = co_await ShowEssentialManagerInitFailurePopupAsync("CurrencyServerData");
    ThrowIfStopped();
    if (!retry) {
      RLog::LogError(std::string(kLogPrefix) + "사용자가 재화 서버 데이터 재적용 재시도 포기");
      co_return false;
    }
  }
}

// Standard exceptions end here as a log line, so a popup failure cannot change how the caller
// leaves the start-up.
engine::Task<> ManagerLifecycleOrchestrator::ShowMaintenancePopupAsync(std::string maintenanceMessage) {
  try {
    if (!IsRegisteredAndInitialized("UIManager")) {
      RLog::LogError(std::string(kLogPrefix) + "UIManager가 초기화되지 않아 점검 팝업을 표시할 수 없습니다");
      co_return;
    }
    if (!IsRegisteredAndInitialized("ResourceManager")) {
      RLog::LogError(std::string(kLogPrefix) + "ResourceManager가 초기화되지 않아 점검 팝업을 표시할 수 없습니다");
      co_return;
    }
    // The server's message is passed as a localisation key; by the localiser's contract, text that
    // is no key comes back unchanged.
    const std::string localized = _popups.localize ? _popups.localize(maintenanceMessage) : maintenanceMessage;
    if (_popups.showMaintenance) _popups.showMaintenance(localized);
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kLogPrefix) + "점검 팝업 표시 중 오류: " + e.what());
  }
}

void ManagerLifecycleOrchestrator::QuitApplication() { engine::Application::Quit(); }

void ManagerLifecycleOrchestrator::CleanupAll() {
  // Cancelled first, so a start-up still waiting does not go on to use managers that the walk
  // below has cleaned.
  _stop.Cancel();
  // The owners clean up before the save store, which sends what is left last: it takes the
  // records' texts before any owner lets go of what they share.
  if (auto* saveData = RowManager<SaveDataManager>("SaveDataManager")) saveData->SealRecordsForShutdown();
  // Covers every live registered manager, including those never initialised. With priorities 0, 10
  // and 20 the order is 20, 10, 0, so a manager is cleaned before the lower-priority ones set up
  // ahead of it.
  const std::vector<IBaseManager*> snapshot = _registry->GetSortedManagers();
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    IBaseManager* manager = *it;
    try {
      // A disposable manager gets Dispose alone; Cleanup is not called on it from here.
      if (auto* disposable = dynamic_cast<IDisposable*>(manager)) {
        disposable->Dispose();
      } else {
        manager->Cleanup();
      }
    } catch (...) {
      RLog::LogError("매니저 정리 실패: " + ClassName(*manager) + " - " + RLog::MessageOf(std::current_exception()));
    }
  }
}

}  // namespace game
