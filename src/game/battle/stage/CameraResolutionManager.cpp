/*
 * Keeps the orthographic size of the main camera matched to the screen's aspect ratio.
 * Initialization, a delayed refit after a scene load and a per-frame size check all end in
 * AdjustCameraForResolution, which works on the cached camera and leaves the view alone when there
 * is none. The message subscription lives from InitializeAsync to Cleanup, while the tick
 * subscription follows OnEnable and OnDisable.
 */
#include "game/battle/stage/CameraResolutionManager.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Cancellation.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/AppMessages.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(CameraResolutionManager);

// Below the base aspect, size times aspect stays constant, and so does the visible width. A 1080 x
// 2400 screen has aspect 0.45 and gets 0.47368422 / 0.45 * 7, about 7.37. At exactly the base
// aspect both branches give 7.
float CameraResolutionManager::OrthographicSizeFor(float aspect) {
  if (aspect < BASE_ASPECT_RATIO) return BASE_ASPECT_RATIO / aspect * BASE_ORTHOGRAPHIC_SIZE;
  return BASE_ORTHOGRAPHIC_SIZE;
}

void CameraResolutionManager::FindMainCamera() {
  _mainCamera = engine::Camera::main();
  if (!_mainCamera) {
    for (engine::Camera* camera : engine::Camera::allCameras()) {
      if (camera->gameObject()->CompareTag(engine::Camera::kMainCameraTag)) {
        _mainCamera = camera;
        break;
      }
    }
  }
  if (!_mainCamera) {
    const auto cameras = engine::Camera::allCameras();
    if (!cameras.empty()) _mainCamera = cameras.front();
  }
  if (!_mainCamera) RLog::LogError("[CameraResolutionManager] 메인 카메라를 찾을 수 없습니다.");
}

void CameraResolutionManager::AdjustCameraForResolution() {
  if (!_mainCamera) return;
  const float height = static_cast<float>(engine::Screen::height());
  // Avoids dividing by zero when the screen reports no height; the last computed size stays in
  // force.
  if (height <= 0.0f) return;
  const float aspect = static_cast<float>(engine::Screen::width()) / height;
  _currentOrthographicSize = OrthographicSizeFor(aspect);
  _mainCamera->SetOrthographicSize(_currentOrthographicSize);
}

engine::Task<> CameraResolutionManager::InitializeAsync() {
  FindMainCamera();
  AdjustCameraForResolution();
  _currentResolution = engine::Screen::size();
  // A repeated initialization must not add a second subscription, which would refit twice for each
  // load.
  if (!_subscribed) {
    MessageBroker().Subscribe<SceneLoadMessage>(this, [this](const SceneLoadMessage&) { RefitAfterSceneLoadAsync().Forget(); });
    _subscribed = true;
  }
  co_await BaseManager::InitializeAsync();
}

engine::Task<> CameraResolutionManager::RefitAfterSceneLoadAsync() {
  auto pin = PinForCoroutine();
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  if (co_await engine::SuppressCancellationThrow(
          engine::Delay(SCENE_LOAD_REFIT_DELAY_MS, engine::DelayType::Scaled, token)))
    co_return;
  // The cached camera may have belonged to the previous scene, so it is looked up again before
  // fitting.
  FindMainCamera();
  AdjustCameraForResolution();
}

void CameraResolutionManager::OnEnable() {
  if (_tickService != nullptr) return;
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &CameraResolutionManager::CheckResolutionChange);
}

void CameraResolutionManager::OnDisable() {
  // The service may have been replaced or gone before this object.
  if (_tickService != nullptr && pellum::MainInstaller::TryResolve<pellum::ITickService>() == _tickService)
    _tickService->UnsubscribeOnUpdate(this, &CameraResolutionManager::CheckResolutionChange);
  // OnEnable returns early while this is set, so clearing it lets the next enable resolve and
  // subscribe again.
  _tickService = nullptr;
}

void CameraResolutionManager::CheckResolutionChange(float /*deltaTime*/) {
  const engine::Vector2 size = engine::Screen::size();
  if (size.x == _currentResolution.x && size.y == _currentResolution.y) return;
  _currentResolution = size;
  AdjustCameraForResolution();
}

void CameraResolutionManager::Cleanup() {
  if (_subscribed) {
    MessageBroker().Unsubscribe<SceneLoadMessage>(this);
    _subscribed = false;
  }
  // Without a camera, a tick that still arrives changes no view.
  _mainCamera = nullptr;
  BaseManager::Cleanup();
}

}  // namespace game
