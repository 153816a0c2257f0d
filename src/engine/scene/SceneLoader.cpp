/*
 * Keeps the ordered root list of a scene and swaps the active scene for a newly built one. A load
 * runs either at once through LoadScene or over several Step calls that work through the _pending
 * queue; both end in Activate, which tears the old scene down, runs the registered builder and
 * notifies subscribers. The _rootSlot kept in a root must match its place in the list, so closing
 * the holes also renumbers the slots.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/HideFlags.h"
#include "engine/object/Ref.h"
#include "engine/time/SceneTime.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(_roots.size() - _rootHoles);
  for (GameObject* g : _roots)
    if (IsAlive(g)) out.push_back(g);
  return out;
}

void Scene::AddRoot(GameObject* go) {
  go->_rootSlot = static_cast<int32_t>(_roots.size());
  _roots.push_back(go);
}

// Takes a root out without shifting those after it, so their slots stay right. With A, B, C in
// slots 0 to 2, removing B leaves A, null, C and one hole; removing C then pops slot 2, and the
// trailing hole goes too, leaving A and no holes.
void Scene::RemoveRoot(GameObject* go) {
  const int32_t slot = go->_rootSlot;
  go->_rootSlot = -1;
  // A slot of -1, or one that holds another object, means this list has no place for the object,
  // so neither the list nor the hole count changes.
  if (slot < 0 || static_cast<size_t>(slot) >= _roots.size() || _roots[static_cast<size_t>(slot)] != go) return;
  if (static_cast<size_t>(slot) + 1 == _roots.size()) {
    _roots.pop_back();
  } else {
    _roots[static_cast<size_t>(slot)] = nullptr;
    ++_rootHoles;
  }
  // A hole at the end is no longer a place of anyone.
  while (!_roots.empty() && _roots.back() == nullptr) {
    _roots.pop_back();
    --_rootHoles;
  }
  if (_rootHoles * 2 > _roots.size()) Roots();
}

std::vector<GameObject*>& Scene::Roots() {
  if (_rootHoles > 0) {
    std::erase(_roots, nullptr);
    _rootHoles = 0;
    for (size_t i = 0; i < _roots.size(); ++i) _roots[i]->_rootSlot = static_cast<int32_t>(i);
  }
  return _roots;
}

void Scene::ClearRoots() {
  for (GameObject* g : _roots)
    if (g != nullptr) g->_rootSlot = -1;
  _roots.clear();
  _rootHoles = 0;
}

// _nextHandle is declared before _activeOwned and so is already 1 here: the first scene gets
// handle 1 and later activations the next numbers, while the surviving scene keeps -1.
SceneLoader::SceneLoader()
    : _activeOwned(std::make_unique<Scene>(kInitialSceneName, _nextHandle++)),
      _active(_activeOwned.get()),
      _dontDestroy(std::make_unique<Scene>(kDontDestroyOnLoadSceneName, -1)) {}

SceneLoader::~SceneLoader() = default;

SceneLoader& SceneLoader::Get() { return Engine::Require().GetSceneLoader(); }

void SceneLoader::RegisterScene(std::string name, SceneBuilder builder) { _builders[std::move(name)] = std::move(builder); }

bool SceneLoader::HasScene(std::string_view name) const { return _builders.find(name) != _builders.end(); }

Scene* SceneLoader::GetSceneByName(std::string_view name) const {
  if (_active->name() == name) return _active;
  if (_dontDestroy->name() == name) return _dontDestroy.get();
  return nullptr;
}

std::vector<Scene*> SceneLoader::LoadedScenes() const {
  std::vector<Scene*> out{_active};
  if (_dontDestroy->rootCount() > 0) out.push_back(_dontDestroy.get());
  return out;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("[SceneLoader] Scene \"" + std::string(name) + "\" is not registered");
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>();
  op->_sceneName = std::string(name);
  _pending.push_back(op);
  return op;
}

bool SceneLoader::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("[SceneLoader] Scene \"" + std::string(name) + "\" is not registered");
    return false;
  }
  Activate(std::string(name));
  return true;
}

// Works on the front operation only, so one held back by allowSceneActivation also holds up those
// behind it. With two load frames the first call sets progress to 0.45, the second to 0.9, and the
// third activates; with zero the first call can activate.
void SceneLoader::Step() {
  if (_pending.empty()) return;
  auto op = _pending.front();
  if (op->_framesLoaded < _loadFrames) {
    ++op->_framesLoaded;
    op->_progress = 0.9f * static_cast<float>(op->_framesLoaded) / static_cast<float>(_loadFrames);
    return;
  }
  op->_progress = 0.9f;
  if (!op->allowSceneActivation) return;
  // Taken off the queue before activation, because a builder or handler may request further loads
  // and change _pending; the local op keeps the operation alive.
  _pending.erase(_pending.begin());
  try {
    Activate(op->_sceneName);
  } catch (...) {
    op->_done = true;
    op->_completion.TrySetException(std::current_exception());
    return;
  }
  op->_progress = 1.0f;
  op->_done = true;
  op->_completion.TrySetResult();
}

namespace {
// Destroys the roots a scene holds now. A dying object's hooks may destroy other roots, which are
// freed as the hook returns, so each root is held by a Ref and skipped once it is gone.
void DestroyEach(const std::vector<GameObject*>& current) {
  const std::vector<Ref<GameObject>> roots(current.begin(), current.end());
  for (const Ref<GameObject>& root : roots) {
    if (GameObject* g = root.Get()) Object::DestroyImmediate(g);
  }
}

// One failing scene-event handler is logged; the load and the other handlers go on.
template <class F>
void Notify(const char* event, F&& call) {
  try {
    call();
  } catch (...) {
    LogException(std::string("a ") + event + " handler", std::current_exception());
  }
}
}  // namespace

void SceneLoader::Activate(const std::string& name) {
  // The old scene is held here until the function returns, so the unloaded and changed handlers
  // still get a valid reference to it.
  std::unique_ptr<Scene> oldOwned = std::move(_activeOwned);
  Scene* old = oldOwned.get();
  _activeOwned = std::make_unique<Scene>(name, _nextHandle++);
  _active = _activeOwned.get();
  // Roots marked DontSave are no part of the scene: they outlive it.
  for (GameObject* root : std::vector<GameObject*>(old->Roots()))
    if (GetHideFlags(*root) == HideFlags::DontSave) Object::DontDestroyOnLoad(root);
  // Hooks of dying objects may reparent others to the root; repeat until the scene is empty.
  for (int round = 0; round < 8 && old->rootCount() > 0; ++round) DestroyEach(old->Roots());
  // Eight rounds bound hooks that keep adding roots; whatever is left is only forgotten here, with
  // its slot set to -1.
  old->ClearRoots();
  old->_loaded = false;
  // Handlers are called from a copy, since one may subscribe or unsubscribe during the walk; such
  // a change to this list counts from the next notification.
  auto unloaded = _unloaded;
  for (auto& entry : unloaded) Notify("sceneUnloaded", [&] { entry.second(*old); });
  // The new scene's clock starts before any of its objects exist.
  SceneTime::Restart();
  auto it = _builders.find(name);
  SceneBuilder builder = it != _builders.end() ? it->second : SceneBuilder{};  // may re-register scenes
  if (builder) {
    try {
      builder(*_active);
    } catch (...) {
      LogException("scene \"" + name + "\"", std::current_exception());
    }
  }
  auto changed = _activeChanged;
  for (auto& entry : changed) Notify("activeSceneChanged", [&] { entry.second(*old, *_active); });
  auto loaded = _loaded;
  for (auto& entry : loaded) Notify("sceneLoaded", [&] { entry.second(*_active); });
}

// Both scenes are emptied but stay in place, so _active remains valid; queued loads and
// subscriptions are dropped after the destroy hooks have run.
void SceneLoader::DestroyAll() {
  for (Scene* s : {_active, _dontDestroy.get()}) {
    for (int round = 0; round < 8 && s->rootCount() > 0; ++round) DestroyEach(s->Roots());
  }
  _pending.clear();
  _loaded.clear();
  _unloaded.clear();
  _activeChanged.clear();
}

SceneLoader::SubscriptionId SceneLoader::OnSceneLoaded(std::function<void(Scene&)> handler) {
  _loaded.emplace_back(_nextSubscription, std::move(handler));
  return _nextSubscription++;
}

SceneLoader::SubscriptionId SceneLoader::OnSceneUnloaded(std::function<void(Scene&)> handler) {
  _unloaded.emplace_back(_nextSubscription, std::move(handler));
  return _nextSubscription++;
}

SceneLoader::SubscriptionId SceneLoader::OnActiveSceneChanged(std::function<void(Scene&, Scene&)> handler) {
  _activeChanged.emplace_back(_nextSubscription, std::move(handler));
  return _nextSubscription++;
}

// Ids come from one counter shared by the three lists, so an id matches at most one entry and an
// unknown one removes nothing.
void SceneLoader::Unsubscribe(SubscriptionId id) {
  auto drop = [id](auto& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& p) { return p.first == id; }), list.end());
  };
  drop(_loaded);
  drop(_unloaded);
  drop(_activeChanged);
}

}  // namespace engine
