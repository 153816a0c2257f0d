#pragma once
// The asset catalogue: assets loaded by an address key rather than by a path, with a handle per
// load and a release, and instances of templates made by key and released again. A key names an
// asset path of the default database (AssetDatabase.h), either through an address registered
// with SetAddress or, without one, as the path itself ("ScriptableObjects/UiConfigs").
//
//   auto handle = AssetCatalog::LoadAssetAsync<MyConfigs>("ScriptableObjects/MyConfigs");
//   std::shared_ptr<MyConfigs> configs = co_await handle.Task();   // null when there is none
//   AssetCatalog::Release(handle);
//
// A load completes on the main loop (in step 3 of the next frame unless the asset is cached);
// a missing asset completes the handle as failed with a null result, never with a throw.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {

class GameObject;
class Transform;

enum class AsyncOperationStatus { None, Succeeded, Failed };

// One load of one key. Copies share the load; Release empties the handle it is given.
template <class T>
class AssetHandle {
 public:
  AssetHandle() = default;

  bool IsValid() const { return _state != nullptr; }
  const std::string& Key() const;
  // The load's task: the asset, or null when the key names none.
  engine::Task<std::shared_ptr<T>> Task() const { return _state ? _state->task : engine::Task<std::shared_ptr<T>>(); }
  bool IsDone() const { return _state && _state->task.IsCompleted(); }
  AsyncOperationStatus Status() const {
    if (!IsDone()) return AsyncOperationStatus::None;
    return _state->task.GetResult() ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
  }
  std::shared_ptr<T> Result() const { return IsDone() ? _state->task.GetResult() : nullptr; }

 private:
  friend struct AssetCatalog;
  struct State {
    std::string key;
    engine::Task<std::shared_ptr<T>> task;
  };
  std::shared_ptr<State> _state;
};

struct AssetCatalog {
  // Registers (or replaces) the asset path a key stands for.
  static void SetAddress(std::string key, std::string path);
  static void ClearAddresses();
  // The asset path of a key: its registered address, else the key itself.
  static std::string PathOf(std::string_view key);

  template <class T>
  static AssetHandle<T> LoadAssetAsync(std::string key) {
    AssetHandle<T> handle;
    handle._state = std::make_shared<typename AssetHandle<T>::State>();
    handle._state->key = key;
    handle._state->task = AssetDatabase::Default().LoadAsync<T>(PathOf(key));
    AddLoad();
    return handle;
  }
  // Ends the handle's hold on its asset; a second release of an emptied handle does nothing.
  template <class T>
  static void Release(AssetHandle<T>& handle) {
    if (!handle._state) return;
    handle._state.reset();
    RemoveLoad();
  }
  // Loads that are not released yet.
  static int32_t LiveLoadCount();

  // A new instance of the template the key names, under parent; empty when there is none.
  static engine::Task<Ref<GameObject>> InstantiateAsync(std::string key, Transform* parent = nullptr);
  // Destroys an instance; true when the catalogue made it (an object it did not make is
  // destroyed all the same, and false is returned).
  static bool ReleaseInstance(GameObject* instance);
  static int32_t LiveInstanceCount();

 private:
  static void AddLoad();
  static void RemoveLoad();
};

template <class T>
const std::string& AssetHandle<T>::Key() const {
  static const std::string empty;
  return _state ? _state->key : empty;
}

}  // namespace engine
