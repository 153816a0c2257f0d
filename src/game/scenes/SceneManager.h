#pragma once
// The game's scene manager (a plain-object manager). So far: the title-scene load, the battle
// choice the scene orchestrator reads (selected stage, game mode) and the scene events. Once
// initialised it follows the engine's scene loads: a scene being left publishes
// SceneUnloadMessage; a loaded scene becomes CurrentSceneName, raises OnSceneLoadCompleted with
// its name, then publishes SceneLoadMessage.

#include <cstdint>
#include <string>

#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/scenes/GameModeType.h"

namespace game {

class SceneManager : public BaseService {
 public:
  static constexpr const char* TITLE_SCENE = "TitleScene";

  ~SceneManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // Loads the title scene through the engine's scene loading; faults when it cannot be loaded.
  virtual engine::Task<> LoadTitleSceneAsync();

  // The stage chosen for the battle, and the mode of the battle being entered.
  int32_t SelectedStageID = 0;
  GameModeType CurrentGameMode = GameModeType::Standard;
  const std::string& CurrentSceneName() const { return _currentSceneName; }

  // (scene name) once per completed scene load, before SceneLoadMessage. A handler's error is
  // logged and the other handlers still run.
  engine::Event<const std::string&> OnSceneLoadCompleted;

 private:
  void HandleEngineSceneLoaded(engine::Scene& scene);
  void HandleEngineSceneUnloaded(engine::Scene& scene);
  void StopFollowingScenes();

  std::string _currentSceneName;
  engine::SceneLoader* _followedLoader = nullptr;
  engine::SceneLoader::SubscriptionId _loadedSubscription = 0;
  engine::SceneLoader::SubscriptionId _unloadedSubscription = 0;
};

}  // namespace game
