#pragma once
// Named scenes built by registered builder functions. One scene is active; loading another
// (single mode) destroys every root of the active scene except those that survive scene loads
// (Object::DontDestroyOnLoad), then builds the new one, which becomes active.
//
// LoadSceneAsync reports progress over simulated loading frames (0 .. 0.9 while loading, 0.9
// while waiting for allowSceneActivation, 1 when done); activation happens in step 3 of a
// frame. Order at activation: old roots destroyed, unloaded event, new scene built (Awake and
// OnEnable of its objects run), active-scene-changed event, loaded event, the operation
// completes. Loads requested while one is pending run one after another.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

namespace engine {

using SceneBuilder = std::function<void(Scene& scene)>;

class SceneLoadOperation {
 public:
  const std::string& sceneName() const { return _sceneName; }
  float progress() const { return _progress; }
  bool isDone() const { return _done; }
  bool allowSceneActivation = true;
  // Completes when the scene is active (faults when the load failed).
  Task<> AsTask() const { return _completion.GetTask(); }
  detail::TaskAwaiter<void> operator co_await() const { return AsTask().operator co_await(); }

 private:
  friend class SceneLoader;
  std::string _sceneName;
  float _progress = 0.0f;
  bool _done = false;
  int32_t _framesLoaded = 0;
  TaskCompletionSource<> _completion;
};

class SceneLoader {
 public:
  static constexpr const char* kDontDestroyOnLoadSceneName = "DontDestroyOnLoad";
  static constexpr const char* kInitialSceneName = "Untitled";
  using SubscriptionId = uint64_t;

  SceneLoader();
  ~SceneLoader();

  // The current runtime's loader; throws std::logic_error when there is none.
  static SceneLoader& Get();

  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;

  // Starts an asynchronous load; an unknown name logs an error and returns nullptr.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
  // Loads at once, inside the call; false (and a logged error) for an unknown name.
  bool LoadScene(std::string_view name);

  Scene& GetActiveScene() const { return *_active; }
  Scene& DontDestroyOnLoadScene() const { return *_dontDestroy; }
  Scene* GetSceneByName(std::string_view name) const;
  // The active scene and the surviving scene (if it has roots).
  std::vector<Scene*> LoadedScenes() const;
  // Scene that GameObject::Create puts new roots into.
  Scene& CreationScene() const { return *_active; }

  // Frames a simulated asynchronous load takes before it is ready to activate (default 2).
  void SetSimulatedLoadFrames(int32_t frames) { _loadFrames = frames < 0 ? 0 : frames; }

  SubscriptionId OnSceneLoaded(std::function<void(Scene&)> handler);
  SubscriptionId OnSceneUnloaded(std::function<void(Scene&)> handler);
  // (previous active scene, new active scene)
  SubscriptionId OnActiveSceneChanged(std::function<void(Scene&, Scene&)> handler);
  void Unsubscribe(SubscriptionId id);

  // Step 3 of the frame: advances pending loads.
  void Step();
  // Destroys every object of every scene (runtime teardown).
  void DestroyAll();

 private:
  void Activate(const std::string& name);
  int32_t _nextHandle = 1;
  int32_t _loadFrames = 2;
  SubscriptionId _nextSubscription = 1;
  std::map<std::string, SceneBuilder, std::less<>> _builders;
  std::unique_ptr<Scene> _activeOwned;
  Scene* _active = nullptr;
  std::unique_ptr<Scene> _dontDestroy;
  std::vector<std::shared_ptr<SceneLoadOperation>> _pending;
  std::vector<std::pair<SubscriptionId, std::function<void(Scene&)>>> _loaded;
  std::vector<std::pair<SubscriptionId, std::function<void(Scene&)>>> _unloaded;
  std::vector<std::pair<SubscriptionId, std::function<void(Scene&, Scene&)>>> _activeChanged;
};

}  // namespace engine
