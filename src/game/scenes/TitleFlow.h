#pragma once
// The controller of the title screen. It fades the title art in, runs a loading bar of its own
// while the managers start, shows the start-up status line, checks that the login succeeded,
// loads the save records (or writes a new account's defaults), then shows the blinking prompt
// and, on the first tap that lands while no confirmation popup is open, fades out and hands over
// to the first tutorial block or to the lobby.
//
// It never starts the managers: it learns that they are ready from ManagersInitializedMessage, or
// from the root object when it arrives after that message. The login state and the save store's
// calls go through `DataHooks` (tests replace them).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace pellum {
class IMessageBrokerService;
}

namespace game {

struct ManagersInitializedMessage;
struct AllManagersInitializedMessage;
struct TitleLoadingProgressMessage;
class SceneManager;
class SaveDataManager;
class ServerManager;

class TitleFlow : public engine::Component {
 public:
  static constexpr const char* LOADING_MESSAGE_CONNECTING_SERVER = "title_loading_connecting_server";
  static constexpr const char* LOADING_MESSAGE_SYNCING_DATA = "title_loading_syncing_data";
  static constexpr const char* LOADING_MESSAGE_READY = "title_loading_ready";
  static constexpr int32_t MANAGER_WAIT_LIMIT_SECONDS = 300;

  // The save store's part of the title: the load of every record, the first save of a new
  // account's defaults and the cloud-sync switch.
  struct DataHooks {
    // The login state the server connection reached at start-up.
    std::function<bool(ServerManager&)> isLoggedIn;
    std::function<bool(ServerManager&)> isNewAccount;
    std::function<engine::Task<bool>(SaveDataManager&)> loadAllData;
    std::function<engine::Task<bool>(SaveDataManager&)> saveNewAccountInitialData;
    std::function<void(SaveDataManager&, bool)> setCloudSyncEnabled;
    // The tutorial's state and start: none while the game has no tutorial manager. `start`
    // reports whether a tutorial block began.
    struct TutorialState {
      bool isCompleted = false;
      int32_t currentBlock = 0;
      bool block1Completed = false;
    };
    std::function<std::optional<TutorialState>()> tutorialState;
    std::function<engine::Task<bool>()> startTutorial;
  };
  static DataHooks& Hooks();
  static DataHooks DefaultHooks();

  engine::Ref<engine::Image> _titleImage;
  engine::Ref<engine::Text> _tapToContinueText;
  engine::Ref<engine::Text> _loadingStatusText;
  engine::Ref<engine::Image> _loadingProgressBar;
  engine::Ref<engine::Text> _serverErrorGuideText;
#ifndef NDEBUG
  // A developer setting of debug builds only; release builds have no such field.
  std::string _debugGamerId;
#endif
  float _fadeInDuration = 1.0f;
  float _textBlinkDuration = 1.0f;

  // The main sequence (for tests and diagnostics).
  engine::Task<> FlowTask() const { return _flow; }
  bool IsTouchEnabled() const { return _touchEnabled; }
  bool IsTouchProcessed() const { return _touchProcessed; }

 protected:
  // From the title on, numbers and dates are written and read by the invariant rules on every
  // thread that does not choose its own.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task<> _start1StFlow();
  void SetInitialAlpha();
  engine::Task<> PlayEntryAnimation();
  engine::Task<> StartFakeLoadingProgressAsync();
  engine::Task<> CompleteLoadingProgressAsync();
  engine::Task<> HideLoadingProgressBarAsync();
  void UpdateLoadingMessage(const std::string& key);
  void UpdateTapToContinueVisibility(bool visible);
  engine::Task<> StartTextAnimation();
  bool IsAnyPopupOpen() const;
  engine::Task<bool> InitializeServerAsync();
  engine::Task<bool> LoadGameDataAsync();
  engine::Task<> StartGameAfterTouch();
  engine::Task<> PlayFadeOutAnimation();
  engine::Task<> CheckFirstLoginAndProceed(SceneManager* sceneManager);
  engine::Task<> PlayTitleBGMAsync();
  // The platform steps: the social SDK and its app activation, the tracking permission (none is
  // needed on this platform, so it completes at once) and the notification permission.
  static void InitializeSocialSdk();
  static engine::Task<> iOS_RequestATTAsync();
  static void RequestPushNotificationPermission();
  void SafeDisposeCTS();
  void SubscribeToManagerEvents();
  void UnsubscribeFromManagerEvents();
  void OnManagersInitialized(const ManagersInitializedMessage& message);
  void OnAllManagersInitialized(const AllManagersInitializedMessage& message);
  void OnTitleLoadingProgress(const TitleLoadingProgressMessage& message);
  static bool PrimaryPointerWentDown();

 public:
  // Whether the first tutorial block is to be run from the title: the tutorial is not completed
  // and its current block is 0, or is 1 with block 1 not completed.
  static bool ShouldStartTutorial(const DataHooks::TutorialState& state);

 private:

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  std::unique_ptr<engine::CancellationTokenSource> _textCts;
  bool _touchEnabled = false;
  bool _touchProcessed = false;
  bool _isManagersInitialized = false;
  bool _isServerInitializing = false;
  bool _isServerInitialized = false;
  engine::Task<> _flow;
};

}  // namespace game
