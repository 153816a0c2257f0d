#include "game/scenes/SceneManager.h"

#include <exception>
#include <stdexcept>

#include "game/core/messages/AppMessages.h"
#include "game/core/util/RLog.h"
#include "pellum/services/Installer.h"

namespace game {

SceneManager::~SceneManager() { StopFollowingScenes(); }

engine::Task<> SceneManager::InitializeAsync() {
  if (!IsInitialized()) {
    StopFollowingScenes();
    engine::SceneLoader& loader = engine::SceneLoader::Get();
    _followedLoader = &loader;
    _currentSceneName = loader.GetActiveScene().name();
    _loadedSubscription = loader.OnSceneLoaded([this](engine::Scene& scene) { HandleEngineSceneLoaded(scene); });
    _unloadedSubscription = loader.OnSceneUnloaded([this](engine::Scene& scene) { HandleEngineSceneUnloaded(scene); });
  }
  return BaseService::InitializeAsync();
}

void SceneManager::Cleanup() {
  StopFollowingScenes();
  BaseService::Cleanup();
}

void SceneManager::StopFollowingScenes() {
  if (_followedLoader == nullptr) return;
  // The loader goes with its runtime; only a loader that is still the current one is told.
  try {
    if (&engine::SceneLoader::Get() == _followedLoader) {
      _followedLoader->Unsubscribe(_loadedSubscription);
      _followedLoader->Unsubscribe(_unloadedSubscription);
    }
  } catch (const std::exception&) {
  }
  _followedLoader = nullptr;
}

void SceneManager::HandleEngineSceneUnloaded(engine::Scene& scene) {
  if (scene.name() == engine::SceneLoader::kDontDestroyOnLoadSceneName) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    SceneUnloadMessage message;
    message.SceneName = scene.name();
    broker->PublishSafe(message);
  }
}

void SceneManager::HandleEngineSceneLoaded(engine::Scene& scene) {
  if (scene.name() == engine::SceneLoader::kDontDestroyOnLoadSceneName) return;
  _currentSceneName = scene.name();
  const std::string name = _currentSceneName;
  OnSceneLoadCompleted.InvokeIsolated(
      [](std::exception_ptr error) {
        RLog::LogError("[SceneManager] OnSceneLoadCompleted 처리 중 오류: " + RLog::MessageOf(error));
      },
      name);
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    SceneLoadMessage message;
    message.SceneName = name;
    broker->PublishSafe(message);
  }
}

engine::Task<> SceneManager::LoadTitleSceneAsync() {
  auto operation = engine::SceneLoader::Get().LoadSceneAsync(TITLE_SCENE);
  if (operation == nullptr) throw std::runtime_error(std::string("scene not found: ") + TITLE_SCENE);
  co_await *operation;
}

}  // namespace game
