/*
 * Runs the title screen as one long coroutine, launched from Start, that goes from the entry fade
 * to the hand-over to the tutorial or the lobby. It waits for the managers, finishes the loading
 * bar, checks the login, loads the save data and then waits for a tap. Broker messages feed it
 * through flags that it polls, so they may arrive before or during a wait. Server, save and
 * tutorial calls go through a replaceable set of hooks. The cancellation source must exist before
 * the tap prompt is shown, because the prompt's animation takes its token from it.
 */
#include "game/scenes/TitleFlow.h"

#include "game/progress/tutorial/TutorialManager.h"

#include "engine/platform/VendorServices.h"
#include "game/services/audio/AudioUtils.h"
#include "game/services/notifications/LocalPushNotificationManager.h"

#include <exception>
#include <locale>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/Managers.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/util/RLog.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/server/ServerManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/Installer.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

namespace {

// Returns null for a null element, so callers can pass an unset reference straight in. With
// addWhenMissing false the result is also null when the object carries no group, which callers use
// to skip the fade.
engine::CanvasGroup* GroupOf(engine::Component* element, bool addWhenMissing) {
  if (element == nullptr) return nullptr;
  auto* group = element->GetComponent<engine::CanvasGroup>();
  if (group == nullptr && addWhenMissing) group = element->gameObject()->AddComponent<engine::CanvasGroup>();
  return group;
}

// Reads the whole colour and writes it back, so red, green and blue survive and only the opacity
// changes.
void SetTextAlpha(engine::Text* text, float alpha) {
  engine::Color color = text->color();
  color.a = alpha;
  text->SetColor(color);
}

void SendTitleEvent(const char* name, const char* action, const char* label) {
  AnalyticsEventParams event(name);
  event.WithAirbridgeAction(action).WithAirbridgeLabel(label);
  AnalyticsEventLogger::LogEvent(event);
}

}  // namespace

// One set for the whole process, built on first use and returned by reference. A replaced hook
// therefore stays in force for title scenes opened later, until it is set again.
TitleFlow::DataHooks& TitleFlow::Hooks() {
  static DataHooks hooks = DefaultHooks();
  return hooks;
}

// The defaults capture nothing and look the tutorial manager up on every call, so they hold no
// pointer that could go stale between scenes.
TitleFlow::DataHooks TitleFlow::DefaultHooks() {
  DataHooks hooks;
  hooks.isLoggedIn = [](ServerManager& server) { return server.IsLoggedIn(); };
  hooks.isNewAccount = [](ServerManager& server) { return server.IsNewAccount(); };
  hooks.loadAllData = [](SaveDataManager& save) { return save.LoadAllDataAsync(); };
  hooks.saveNewAccountInitialData = [](SaveDataManager& save) { return save.SaveNewAccountInitialDataAsync(); };
  hooks.setCloudSyncEnabled = [](SaveDataManager& save, bool enabled) { save.SetCloudSyncEnabled(enabled); };
  hooks.tutorialState = []() -> std::optional<DataHooks::TutorialState> {
    TutorialManager* tutorial = FindRootManager<TutorialManager>();
    if (tutorial == nullptr) return std::nullopt;
    DataHooks::TutorialState state;
    // A disabled tutorial is reported as completed, which makes ShouldStartTutorial refuse it
    // without a separate check.
    state.isCompleted = tutorial->IsCompleted() || !tutorial->IsTutorialEnabled();
    state.currentBlock = tutorial->GetCurrentBlock();
    state.block1Completed = tutorial->IsBlockCompleted(1);
    return state;
  };
  hooks.startTutorial = []() -> engine::Task<bool> {
    TutorialManager* tutorial = FindRootManager<TutorialManager>();
    if (tutorial == nullptr) return engine::FromResult(false);
    return tutorial->StartTutorialAsync();
  };
  return hooks;
}

// True only at the very beginning: block 0, or block 1 not yet completed. For example, block 1
// with block1Completed false gives true, while block 2 gives false even if block 1 was never
// marked complete.
bool TitleFlow::ShouldStartTutorial(const DataHooks::TutorialState& state) {
  if (state.isCompleted) return false;
  return state.currentBlock == 0 || (state.currentBlock == 1 && !state.block1Completed);
}

// Makes the "C" locale the global default, so locale-dependent number formatting and parsing use a
// point as decimal separator whatever the device language. Streams built earlier keep the locale
// they had.
void TitleFlow::Awake() { std::locale::global(std::locale::classic()); }

void TitleFlow::Start() {
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
#ifndef NDEBUG
  if (!_debugGamerId.empty()) ServerManager::DebugGamerId() = _debugGamerId;
#endif
  // Subscribing comes before the flow starts, so messages published while it runs reach the
  // handlers. Without a broker the flow still works, by polling the root object and calling the
  // last handler directly.
  if (_messageBroker != nullptr) SubscribeToManagerEvents();
  _flow = _start1StFlow();
  _flow.Forget();
}

// Compares the broker resolved now with the stored pointer before using it, so a broker that has
// been removed or replaced is never dereferenced. Disposing the source afterwards stops a prompt
// animation still running.
void TitleFlow::OnDestroy() {
  // The broker goes with the root object, which may be gone before this scene.
  if (_messageBroker != nullptr &&
      pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker)
    UnsubscribeFromManagerEvents();
  _messageBroker = nullptr;
  SafeDisposeCTS();
}

void TitleFlow::SubscribeToManagerEvents() {
  _messageBroker->Subscribe<ManagersInitializedMessage>(this, &TitleFlow::OnManagersInitialized);
  _messageBroker->Subscribe<AllManagersInitializedMessage>(this, &TitleFlow::OnAllManagersInitialized);
  _messageBroker->Subscribe<TitleLoadingProgressMessage>(this, &TitleFlow::OnTitleLoadingProgress);
}

void TitleFlow::UnsubscribeFromManagerEvents() {
  _messageBroker->Unsubscribe<ManagersInitializedMessage>(this);
  _messageBroker->Unsubscribe<AllManagersInitializedMessage>(this);
  _messageBroker->Unsubscribe<TitleLoadingProgressMessage>(this);
}

void TitleFlow::OnManagersInitialized(const ManagersInitializedMessage&) { _isManagersInitialized = true; }

// Opens the gate for the tap: the wait at the end of the main flow ignores presses until
// _touchEnabled is set here.
void TitleFlow::OnAllManagersInitialized(const AllManagersInitializedMessage&) {
  _touchEnabled = true;
  UpdateTapToContinueVisibility(true);
}

// Only these three keys reach the status line; a message with another key leaves the current text
// as it is.
void TitleFlow::OnTitleLoadingProgress(const TitleLoadingProgressMessage& message) {
  const std::string& key = message.LocalizationKey;
  if (key == LOADING_MESSAGE_CONNECTING_SERVER || key == LOADING_MESSAGE_SYNCING_DATA || key == LOADING_MESSAGE_READY)
    UpdateLoadingMessage(key);
}

// The order matters: alphas are reset before the entry fade, managers are ready before the server
// check, and the login is confirmed before data is loaded. The scene can be destroyed while the
// flow is suspended, hence the IsDestroyed checks after waits.
engine::Task<> TitleFlow::_start1StFlow() {
  SceneManager* sceneManager = FindRootManager<SceneManager>();
  SafeDisposeCTS();
  _textCts = std::make_unique<engine::CancellationTokenSource>();
  SetInitialAlpha();
  // Forgotten rather than awaited, so the title fade and the creeping bar run alongside the
  // initialization below.
  PlayEntryAnimation().Forget();
  StartFakeLoadingProgressAsync().Forget();
  co_await engine::EndOfFrame();
  if (IsDestroyed()) co_return;
  InitializeSocialSdk();
  co_await iOS_RequestATTAsync();

  // The managers may have finished before this scene started: the root object knows.
  float elapsed = 0.0f;
  // Ends on whichever comes first, the message flag or the root object's own state. The time limit
  // counts passes of 0.1 s instead of reading a clock: a limit of 30 would allow about 300 passes,
  // and time spent beyond each delay is not counted.
  while (!_isManagersInitialized) {
    if (Managers* root = Managers::Instance(); root != nullptr && root->IsInitializationCompleted()) {
      _isManagersInitialized = true;
      break;
    }
    if (elapsed < static_cast<float>(MANAGER_WAIT_LIMIT_SECONDS)) {
      co_await engine::Delay(100, engine::DelayType::Scaled);
      if (IsDestroyed()) co_return;
      elapsed += 0.1f;
    } else {
      RLog::LogError("[TitleFlow] 매니저 초기화 타임아웃 (" + std::to_string(MANAGER_WAIT_LIMIT_SECONDS) +
                     "초 초과)! 게임을 종료합니다.");
      engine::Application::Quit();
      co_return;
    }
  }

  SendTitleEvent("first_loading", "AppOpen", "SplashScreen");
  PlayTitleBGMAsync().Forget();
  co_await CompleteLoadingProgressAsync();
  if (IsDestroyed()) co_return;
  // On failure the flow stops here, so the tap prompt is never enabled by the code below.
  if (!co_await InitializeServerAsync()) {
    RLog::LogError("[TitleFlow] 서버 초기화 실패 - 게임을 시작할 수 없습니다.");
    co_return;
  }
  co_await LoadGameDataAsync();
  co_await engine::Delay(300, engine::DelayType::Scaled);
  if (IsDestroyed()) co_return;
  RequestPushNotificationPermission();
  // Publishing reaches this object's own subscription, which enables the tap and shows the prompt.
  // The direct call does the same when there is no broker to deliver it.
  if (_messageBroker != nullptr) {
    _messageBroker->PublishSafe(AllManagersInitializedMessage::Instance());
  } else {
    OnAllManagersInitialized(AllManagersInitializedMessage::Instance());
  }
  UpdateLoadingMessage("");

  // The conditions must hold together in one check. A press made while the confirm popup is open
  // is not remembered, so the player has to press again after closing it.
  co_await engine::WaitUntil(
      [this] { return _touchEnabled && !_touchProcessed && PrimaryPointerWentDown() && !IsAnyPopupOpen(); });
  if (IsDestroyed()) co_return;
  // Cancelled but kept: the endless blink stops through its token, and StartTextAnimation refuses
  // to start again while the source is in this state.
  if (_textCts) _textCts->Cancel();
  StartGameAfterTouch().Forget();
  (void)sceneManager;
}

// Polls without a time limit until audio is ready, in real time so the game's time scale has no
// effect. Nobody awaits this task, so errors are caught and logged here.
engine::Task<> TitleFlow::PlayTitleBGMAsync() {
  try {
    while (!AudioUtils::IsAudioManagerReady()) {
      co_await engine::Delay(100, engine::DelayType::Realtime);
      if (IsDestroyed()) co_return;
    }
    co_await AudioUtils::PlayBGM("title_bgm", true, 1.0f);
  } catch (...) {
    RLog::LogError("[TitleFlow] 타이틀 BGM 재생 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// Activates at once if the SDK is already initialized, otherwise from the completion callback.
// That callback captures nothing and fetches the SDK again, so it can run after this scene is
// gone. Exceptions are swallowed so that a failing SDK cannot stop the title flow.
void TitleFlow::InitializeSocialSdk() {
  try {
    engine::ISocialSdk& sdk = engine::SocialSdkServices::Sdk();
    if (sdk.IsInitialized()) {
      sdk.ActivateApp();
      return;
    }
    sdk.Initialize([] {
      try {
        engine::ISocialSdk& started = engine::SocialSdkServices::Sdk();
        if (started.IsInitialized()) started.ActivateApp();
      } catch (...) {
      }
    });
  } catch (...) {
  }
}

// Completes immediately, so the flow that awaits it simply carries on.
engine::Task<> TitleFlow::iOS_RequestATTAsync() { co_return; }

// Asks only when the permission is not yet held. A failure is ignored, since the game can start
// without notifications.
void TitleFlow::RequestPushNotificationPermission() {
  try {
    engine::ILocalNotifier& notifier = engine::LocalNotifierServices::Notifier();
    if (!notifier.HasPermission(LocalPushNotificationManager::NOTIFICATION_PERMISSION))
      notifier.RequestPermission(LocalPushNotificationManager::NOTIFICATION_PERMISSION);
  } catch (...) {
  }
}

// While a finger is on the screen the mouse is ignored and only touch 0 counts, in the frame it
// lands. A second finger added while the first rests therefore does not register as a press.
bool TitleFlow::PrimaryPointerWentDown() {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
  return engine::Input::GetMouseButtonDown(0);
}

// Adds the canvas groups that PlayEntryAnimation and HideLoadingProgressBarAsync later look for
// without adding them, so it has to run before both; otherwise they would skip their fades. The
// two hidden texts are made transparent through their colour instead.
void TitleFlow::SetInitialAlpha() {
  if (engine::Image* image = _titleImage.Get()) GroupOf(image, true)->SetAlpha(0.0f);
  if (engine::Text* prompt = _tapToContinueText.Get()) {
    SetTextAlpha(prompt, 0.0f);
    prompt->gameObject()->SetActive(false);
  }
  if (engine::Image* bar = _loadingProgressBar.Get()) {
    bar->SetFillAmount(0.0f);
    GroupOf(bar, true)->SetAlpha(1.0f);
  }
  if (engine::Text* guide = _serverErrorGuideText.Get()) {
    SetTextAlpha(guide, 0.0f);
    guide->gameObject()->SetActive(false);
  }
  if (engine::Text* status = _loadingStatusText.Get()) {
    if (!status->gameObject()->activeSelf()) status->gameObject()->SetActive(true);
    status->SetText("");
  }
}

engine::Task<> TitleFlow::PlayEntryAnimation() {
  engine::CanvasGroup* group = GroupOf(_titleImage.Get(), false);
  if (group == nullptr) co_return;
  auto tween = engine::Tweens::Fade(group, 1.0f, _fadeInDuration);
  engine::Tweens::Link(*tween, gameObject());
  co_await engine::Tweens::WaitForCompletion(tween);
}

// The bar's movement is cosmetic: after 0.3 s it eases to 80% over 3.5 s, whatever the managers
// are doing. The last fifth is left for CompleteLoadingProgressAsync.
engine::Task<> TitleFlow::StartFakeLoadingProgressAsync() {
  engine::Image* bar = _loadingProgressBar.Get();
  if (bar == nullptr) co_return;
  engine::Tweens::Kill(bar);
  bar->SetFillAmount(0.0f);
  co_await engine::Delay(300, engine::DelayType::Scaled);
  // Fetched again because the image may have been destroyed during the delay.
  bar = _loadingProgressBar.Get();
  if (bar == nullptr || IsDestroyed()) co_return;
  auto tween = engine::Tweens::FillAmount(bar, 0.8f, 3.5f);
  tween->SetEase(engine::Ease::OutCubic);
  engine::Tweens::Link(*tween, gameObject());
}

// Kills the creeping tween first, so two tweens do not write the same fill amount, then runs from
// the current fill to full in 0.3 s. A full bar means the managers are ready; the login check and
// the save data come afterwards.
engine::Task<> TitleFlow::CompleteLoadingProgressAsync() {
  engine::Image* bar = _loadingProgressBar.Get();
  if (bar == nullptr) co_return;
  engine::Tweens::Kill(bar);
  auto tween = engine::Tweens::FillAmount(bar, 1.0f, 0.3f);
  tween->SetEase(engine::Ease::OutQuad);
  engine::Tweens::Link(*tween, gameObject());
  co_await engine::Tweens::WaitForCompletion(tween);
  if (IsDestroyed()) co_return;
  co_await HideLoadingProgressBarAsync();
}

engine::Task<> TitleFlow::HideLoadingProgressBarAsync() {
  engine::Image* bar = _loadingProgressBar.Get();
  if (bar == nullptr) co_return;
  if (engine::CanvasGroup* group = GroupOf(bar, false)) {
    auto tween = engine::Tweens::Fade(group, 0.0f, 0.3f);
    tween->SetEase(engine::Ease::OutQuad);
    engine::Tweens::Link(*tween, gameObject());
    co_await engine::Tweens::WaitForCompletion(tween);
  }
  if (engine::Image* still = _loadingProgressBar.Get()) still->SetFillAmount(0.0f);
}

// An empty key means "no status": the text is cleared and its object switched off. A non-empty key
// switches the object back on before setting the localized text.
void TitleFlow::UpdateLoadingMessage(const std::string& key) {
  engine::Text* status = _loadingStatusText.Get();
  if (status == nullptr) return;
  if (!key.empty()) {
    if (!status->gameObject()->activeSelf()) status->gameObject()->SetActive(true);
    status->SetText(LocalizationManager::GetLocalizedText(key));
    return;
  }
  status->SetText("");
  if (status->gameObject()->activeSelf()) status->gameObject()->SetActive(false);
}

void TitleFlow::UpdateTapToContinueVisibility(bool visible) {
  engine::Text* prompt = _tapToContinueText.Get();
  if (prompt == nullptr) return;
  // Activation must come before the animation starts, because StartTextAnimation returns at once
  // for a prompt that is inactive in the hierarchy.
  prompt->gameObject()->SetActive(visible);
  if (visible) StartTextAnimation().Forget();
}

// Fades the prompt in over 0.5 s, then swings its alpha between 1.0 and 0.05 without end. The
// blink is not awaited, as an endless loop never completes; it stops by cancellation or with the
// prompt's object.
engine::Task<> TitleFlow::StartTextAnimation() {
  engine::Text* prompt = _tapToContinueText.Get();
  if (prompt == nullptr || !prompt->gameObject()->activeInHierarchy() || !_textCts ||
      _textCts->IsCancellationRequested())
    co_return;
  // The token is copied, so the checks below do not touch _textCts, which may be disposed while
  // the fade is awaited.
  const engine::CancellationToken token = _textCts->Token();
  auto alive = [token] { return !token.IsCancellationRequested(); };
  try {
    auto fadeIn = engine::Tweens::Fade(prompt, 1.0f, 0.5f);
    fadeIn->SetEase(engine::Ease::OutCubic).SetLink(alive);
    engine::Tweens::Link(*fadeIn, prompt->gameObject());
    co_await engine::Tweens::WaitForCompletion(fadeIn);
    prompt = _tapToContinueText.Get();
    if (prompt == nullptr || token.IsCancellationRequested()) co_return;
    auto blink = engine::Tweens::Fade(prompt, 0.05f, _textBlinkDuration);
    blink->SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetLink(alive);
    engine::Tweens::Link(*blink, prompt->gameObject());
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& error) {
    RLog::LogError(std::string("[TitleFlow] StartTextAnimation 오류: ") + error.what());
  }
}

// Looks for the confirm popup alone; other popups do not block the tap. With no UI manager the
// answer is false.
bool TitleFlow::IsAnyPopupOpen() const {
  UIManager* ui = FindRootManager<UIManager>();
  return ui != nullptr && ui->IsOpened<ConfirmPopupUI>() != nullptr;
}

// Calls can overlap: a second caller waits for the first and shares its result, and once it has
// succeeded later calls return true at once. After a failure a later call runs the checks again.
// No login is performed here; its outcome is only read.
engine::Task<bool> TitleFlow::InitializeServerAsync() {
  if (_isServerInitialized) co_return true;
  if (_isServerInitializing) {
    co_await engine::WaitUntil([this] { return _isServerInitialized || !_isServerInitializing; });
    co_return _isServerInitialized;
  }
  _isServerInitializing = true;
  // Clears the busy flag on every exit, including the early failures, so waiting callers are
  // released. On success _isServerInitialized is already true by then, so they read the right
  // result.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{_isServerInitializing};
  ServerManager* server = FindRootManager<ServerManager>();
  if (server == nullptr) {
    RLog::LogError("[TitleFlow] ServerManager를 찾을 수 없습니다.");
    co_return false;
  }
  SaveDataManager* save = FindRootManager<SaveDataManager>();
  if (save == nullptr) {
    RLog::LogError("[TitleFlow] SaveDataManager를 찾을 수 없습니다.");
    co_return false;
  }
  if (Hooks().isLoggedIn(*server)) {
    if (Hooks().setCloudSyncEnabled) Hooks().setCloudSyncEnabled(*save, true);
    _isServerInitialized = true;
    co_return true;
  }
  RLog::LogError("[TitleFlow] ServerManager 로그인 실패 - 애플리케이션 종료");
  engine::Application::Quit();
  co_return false;
}

// Retries without an attempt limit. It returns false only when the save manager is missing or the
// scene is destroyed before a load succeeds. For a new account, success needs both the load and
// the write of the initial data.
engine::Task<bool> TitleFlow::LoadGameDataAsync() {
  SaveDataManager* save = FindRootManager<SaveDataManager>();
  if (save == nullptr) {
    RLog::LogError("[TitleFlow] SaveDataManager를 찾을 수 없습니다.");
    co_return false;
  }
  ServerManager* server = FindRootManager<ServerManager>();
  const bool isNewAccount = server != nullptr && Hooks().isNewAccount(*server);
  // A new account whose load fails retries as an existing account does (after the popup, the
  // network wait and 3 s): the prompt only shows once the records are there.
  std::string text = LocalizationManager::GetLocalizedText(ServerLoadingPopupUI::DEFAULT_MESSAGE_KEY);
  if (text.empty()) text = "loading...";
  engine::Ref<ServerLoadingPopupUI> popup;
  // An existing account gets the loading popup from the start, with 5 s passed as its visibility
  // delay. A new account gets none unless the first attempt fails.
  if (!isNewAccount) popup.Reset(ServerLoadingPopupUI::ShowWithDelayedVisibility(text, 5.0f));
  bool loaded = false;
  for (int32_t attempt = 1;; ++attempt) {
    try {
      loaded = co_await Hooks().loadAllData(*save);
      if (loaded && isNewAccount) loaded = co_await Hooks().saveNewAccountInitialData(*save);
    } catch (const std::exception& error) {
      loaded = false;
      if (isNewAccount) {
        RLog::LogError(std::string("[TitleFlow] 신규 유저 게임 데이터 로드 중 오류 발생: ") + error.what());
      } else {
        RLog::LogError("[TitleFlow] 기존 유저 게임 데이터 로드 예외 - 재시도 예정 (시도 #" + std::to_string(attempt) +
                       "): " + error.what());
      }
    }
    // The retry wait sits below the catch block because C++ does not allow co_await inside a
    // handler; the handler only records the failure.
    if (loaded || IsDestroyed()) break;
    // After the first failure the popup is forced visible, created now if it does not exist yet.
    // Later attempts reuse it.
    if (attempt == 1) {
      if (popup.Get() == nullptr) popup.Reset(ServerLoadingPopupUI::Show(text));
      if (ServerLoadingPopupUI* shown = popup.Get()) {
        shown->SetMessage(text);
        shown->SetAlpha(1.0f);
      }
    }
    if (ServerManager* again = FindRootManager<ServerManager>()) co_await again->InfinityWaitNetworkConnectFlow();
    co_await engine::Delay(3000, engine::DelayType::Realtime);
    // Looked up again, as the earlier pointer may no longer be valid after the network wait and
    // the 3 s pause.
    save = FindRootManager<SaveDataManager>();
    if (save == nullptr || IsDestroyed()) break;
  }
  ServerLoadingPopupUI::Hide();
  co_return loaded;
}

// The login success message goes out at the tap, not when the login was confirmed, so subscribers
// hear of it once the save data step is over.
engine::Task<> TitleFlow::StartGameAfterTouch() {
  if (_messageBroker != nullptr) _messageBroker->PublishSafe(LoginSuccessMessage::Instance());
  SendTitleEvent("first_ingame", "GameStart", "TapToContinue");
  _touchProcessed = true;
  co_await PlayFadeOutAnimation();
  if (IsDestroyed()) co_return;
  if (SceneManager* sceneManager = FindRootManager<SceneManager>()) co_await CheckFirstLoginAndProceed(sceneManager);
}

// All fades start before the first is awaited, so they run together and take about 0.5 s in total
// rather than 0.5 s each. Unset elements and those without a canvas group are skipped.
engine::Task<> TitleFlow::PlayFadeOutAnimation() {
  std::vector<engine::TweenPtr> tweens;
  for (engine::Component* element : {static_cast<engine::Component*>(_titleImage.Get()),
                                     static_cast<engine::Component*>(_tapToContinueText.Get())}) {
    if (engine::CanvasGroup* group = GroupOf(element, false)) {
      tweens.push_back(engine::Tweens::Fade(group, 0.0f, 0.5f));
      engine::Tweens::Link(*tweens.back(), gameObject());
    }
  }
  for (auto& tween : tweens) co_await engine::Tweens::WaitForCompletion(tween);
}

// The lobby is the default; only a tutorial that reports it has started prevents it. The first
// tutorialState call just tests that a state is available, so without a tutorial manager the 0.2 s
// pause is skipped too.
engine::Task<> TitleFlow::CheckFirstLoginAndProceed(SceneManager* sceneManager) {
  engine::Ref<SceneManager> keep;  // the scene manager is a process-long service
  bool loadLobby = true;
  try {
    if (Hooks().tutorialState && Hooks().tutorialState() && Hooks().startTutorial &&
        FindRootManager<SaveDataManager>() != nullptr) {
      co_await engine::Delay(200, engine::DelayType::Scaled);
      // The tutorial's state is read after the pause, as it stands when the choice is made.
      const auto state = Hooks().tutorialState();
      if (state && ShouldStartTutorial(*state)) {
        // A block already under way (block 1 begun, not finished) starts nothing: then the
        // lobby takes the player instead of leaving the faded title.
        if (co_await Hooks().startTutorial()) loadLobby = false;
      }
    }
  } catch (const std::exception& error) {
    RLog::LogError(std::string("[TitleScreenController] 첫 접속 체크 중 오류: ") + error.what());
    // Restores the default, so an error in the tutorial check still leads to the lobby.
    loadLobby = true;
  }
  if (loadLobby) co_await sceneManager->LoadLobbySceneAsync();
}

// Can be called repeatedly, and with no source it does nothing. Cancelling comes before the
// release so that animations holding a copied token are told to stop.
void TitleFlow::SafeDisposeCTS() {
  if (!_textCts) return;
  if (!_textCts->IsCancellationRequested()) _textCts->Cancel();
  _textCts.reset();
}

}  // namespace game
