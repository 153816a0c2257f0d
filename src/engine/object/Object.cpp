#include "engine/object/Object.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

// Engine-internal operations on objects.
struct ObjectAccess {
  using FrameHook = void (*)(Component*);
  static void CallUpdate(Component* c) { c->Update(); }
  static void CallLateUpdate(Component* c) { c->LateUpdate(); }
  // The function a hook of the component resolves to, taken from its vtable once it is built
  // (GCC's bound member function extension; thunks included, so a component whose Component base
  // is not its first base is called right). Null elsewhere.
  static FrameHook BoundHook(Component& c, void (Component::*hook)()) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
    return (FrameHook)(c.*hook);
#pragma GCC diagnostic pop
#else
    (void)c;
    (void)hook;
    return nullptr;
#endif
  }
  // What the frame walk calls for the component's Update (or LateUpdate): the bound function,
  // else a call through the vtable.
  static FrameHook HookOf(Component& c, bool late) {
    const FrameHook bound = BoundHook(c, late ? &Component::LateUpdate : &Component::Update);
    if (bound != nullptr) return bound;
    return late ? &CallLateUpdate : &CallUpdate;
  }
  static bool RunsFrameCalls(const Component& c) { return c._started && c._onEnabledState && c._receivesFrameCalls; }

  static void RegisterComponent(Component& c) {
    auto& w = Engine::Require().World();
    c._worldIndex = static_cast<int32_t>(w.components.size());
    w.components.push_back(&c);
    if (!c._receivesFrameCalls) return;
    if (c._frameHooks & detail::FRAME_HOOK_UPDATE) {
      c._updateIndex = static_cast<int32_t>(w.updaters.size());
      w.updaters.push_back({&c, HookOf(c, false), RunsFrameCalls(c)});
    }
    if (c._frameHooks & detail::FRAME_HOOK_LATE_UPDATE) {
      c._lateIndex = static_cast<int32_t>(w.lateUpdaters.size());
      w.lateUpdaters.push_back({&c, HookOf(c, true), RunsFrameCalls(c)});
    }
  }

  // After a change of what RunsFrameCalls reads: the component's places in the walks follow.
  // Most components switched on and off (a transform, a particle system) have no place in
  // either walk: for them it is two loads.
  static void RefreshFrameCalls(Component& c) {
    if (c._updateIndex < 0 && c._lateIndex < 0) return;
    MarkFrameCalls(c);
  }
  [[gnu::noinline]] static void MarkFrameCalls(Component& c) {
    Engine* e = Engine::Current();
    if (!e) return;
    auto& w = e->World();
    const bool runs = RunsFrameCalls(c);
    if (c._updateIndex >= 0 && static_cast<size_t>(c._updateIndex) < w.updaters.size() &&
        w.updaters[c._updateIndex].component == &c)
      w.updaters[c._updateIndex].runs = runs;
    if (c._lateIndex >= 0 && static_cast<size_t>(c._lateIndex) < w.lateUpdaters.size() &&
        w.lateUpdaters[c._lateIndex].component == &c)
      w.lateUpdaters[c._lateIndex].runs = runs;
  }

  // Clears the component's place in a walk (a tombstone until the next compaction).
  static void Vacate(std::vector<detail::FrameCall>& list, Component& c, int32_t& index) {
    if (index >= 0 && static_cast<size_t>(index) < list.size() && list[index].component == &c) list[index] = {};
    index = -1;
  }

  static void Compact(std::vector<Component*>& list, int32_t Component::*index) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (size_t i = 0; i < list.size(); ++i) list[i]->*index = static_cast<int32_t>(i);
  }
  static void Compact(std::vector<detail::FrameCall>& list, int32_t Component::*index) {
    std::erase_if(list, [](const detail::FrameCall& f) { return f.component == nullptr; });
    for (size_t i = 0; i < list.size(); ++i) list[i].component->*index = static_cast<int32_t>(i);
  }

  static void CompactWorld(detail::ObjectWorld& w) {
    Compact(w.components, &Component::_worldIndex);
    Compact(w.updaters, &Component::_updateIndex);
    Compact(w.lateUpdaters, &Component::_lateIndex);
    w.deadComponents = 0;
  }

  static void RetireComponent(Component& c, std::vector<std::unique_ptr<CancellationTokenSource>>& tokens) {
    if (c._destroyed) return;
    if (Engine* e = Engine::Current()) {
      auto& w = e->World();
      if (c._worldIndex >= 0 && static_cast<size_t>(c._worldIndex) < w.components.size() &&
          w.components[c._worldIndex] == &c) {
        w.components[c._worldIndex] = nullptr;
        ++w.deadComponents;
      }
      Vacate(w.updaters, c, c._updateIndex);
      Vacate(w.lateUpdaters, c, c._lateIndex);
    }
    c._worldIndex = -1;
    c._updateIndex = -1;
    c._lateIndex = -1;
    c._onEnabledState = false;
    c.MarkDestroyed();
    if (c._destroyCts) tokens.push_back(std::move(c._destroyCts));
  }

  static void CancelAll(std::vector<std::unique_ptr<CancellationTokenSource>>& tokens) {
    for (auto& t : tokens) t->Cancel();
  }

  // While one lives, released objects are kept (ObjectDeleter) and freed when the outermost
  // one ends.
  struct HookScope {
    detail::ObjectWorld* world;
    HookScope() {
      Engine* e = Engine::Current();
      world = e != nullptr ? &e->World() : nullptr;
      if (world) ++world->hookDepth;
    }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;
    ~HookScope() {
      if (world && --world->hookDepth == 0 && !world->zombies.empty()) ReleaseZombies(*world);
    }
  };

  [[gnu::noinline]] static void ReleaseZombies(detail::ObjectWorld& w) {
    // Their destructors may release more objects; those are freed at once (no hook runs now).
    while (!w.zombies.empty()) {
      std::vector<Object*> batch;
      batch.swap(w.zombies);
      for (Object* o : batch) delete o;
    }
  }

  // Whether the component's type has an enable hook of its own. Components are switched on and
  // off all the time (a pool's entities at every hand-out and return), and most keep Component's
  // empty OnEnable and OnDisable: those run none. Every object's own placement is a plain
  // Transform, which keeps both; the hooks it resolves to, read from the first one made, are
  // Component's own. Where hooks cannot be bound, every hook runs.
  static bool HasOwnEnableHook(Component& c, bool disable) {
    const FrameHook plain = disable ? PlainEnableHooks().onDisable : PlainEnableHooks().onEnable;
    return plain == nullptr || BoundHook(c, disable ? &Component::OnDisable : &Component::OnEnable) != plain;
  }
  struct EnableHooks {
    FrameHook onEnable = nullptr;
    FrameHook onDisable = nullptr;
  };
  static EnableHooks& PlainEnableHooks() {
    static EnableHooks hooks;
    return hooks;
  }
  // Read once from a plain Transform (a type that keeps both of Component's enable hooks).
  static void NotePlainEnableHooks(Transform& t) {
    static_assert(std::is_same_v<decltype(&Transform::OnEnable), void (Component::*)()> &&
                      std::is_same_v<decltype(&Transform::OnDisable), void (Component::*)()>,
                  "a Transform with enable hooks of its own cannot stand for Component's own");
    EnableHooks& hooks = PlainEnableHooks();
    if (hooks.onEnable != nullptr) return;
    hooks.onEnable = BoundHook(t, &Component::OnEnable);
    hooks.onDisable = BoundHook(t, &Component::OnDisable);
  }

  static void RunHook(Component& c, const char* hook, void (Component::*fn)()) {
    // A hook may destroy its own object at once; its memory stays until the hook returns.
    HookScope scope;
    try {
      (c.*fn)();
    } catch (...) {
      LogException(c.GetTypeName() + "." + hook, std::current_exception());
    }
  }

  static void InitGameObject(GameObject& g, Transform* parent, bool suspended) {
    auto t = GameObject::MakeObject<Transform>();
    t->_frameHooks = GameObject::FrameHooksOf<Transform>();
    NotePlainEnableHooks(*t);
    t->_gameObject = &g;
    g._transform = t;
    g._components.push_back(t);
    g._componentLookups.clear();
    RegisterComponent(*t);
    g._suspended = suspended;
    if (IsAlive(parent) && !parent->gameObject()->_destroying) {
      t->_parent = parent;
      parent->_children.push_back(t.get());
    } else {
      Scene& scene = SceneLoader::Get().CreationScene();
      g._scene = &scene;
      scene.AddRoot(&g);
    }
    g.RefreshActive();
  }
  // The first activation's steps, out of the way of the switch on that pooled objects take at
  // every hand-out.
  [[gnu::noinline]] static void Awaken(Component& c) {
    c._awakened = true;
    QueueStart(c);
    RunHook(c, "Awake", &Component::Awake);
  }
  [[gnu::noinline]] static void QueueStart(Component& c) {
    Engine::Require().World().pendingStart.push_back(c.weak_from_this());
  }
  static void Start(Component& c) {
    c._started = true;
    RefreshFrameCalls(c);
    RunHook(c, "Start", &Component::Start);
  }
  static void RunFrameWalk(detail::ObjectWorld& w, bool late) {
    // One hook scope for the whole walk: what its hooks release is freed when it ends.
    HookScope scope;
    // By index: a hook may add components (they join the end and run from the next frame).
    std::vector<detail::FrameCall>& list = late ? w.lateUpdaters : w.updaters;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
      if (!list[i].runs) continue;
      Component* const c = list[i].component;
      void (*const hook)(Component*) = list[i].hook;
      try {
        hook(c);
      } catch (...) {
        LogException(c->GetTypeName() + (late ? ".LateUpdate" : ".Update"), std::current_exception());
      }
    }
  }
  static void SetIndex(Component& c, int32_t index) { c._worldIndex = index; }
  static void RunEvent(Component& c, bool isPause, bool value) {
    HookScope scope;
    try {
      if (isPause) c.OnApplicationPause(value);
      else c.OnApplicationFocus(value);
    } catch (...) {
      LogException(c.GetTypeName() + (isPause ? ".OnApplicationPause" : ".OnApplicationFocus"), std::current_exception());
    }
  }

  static void MoveRoot(GameObject& root, Scene& target) {
    Detach(root);
    root._scene = &target;
    target.AddRoot(&root);
  }

  static void Detach(GameObject& go) {
    Transform* t = go._transform.get();
    if (t->_parent) {
      auto& list = t->_parent->_children;
      list.erase(std::remove(list.begin(), list.end(), t), list.end());
      t->_parent = nullptr;
      t->ForgetWorldPosition();
    } else if (go._scene) {
      go._scene->RemoveRoot(&go);
      go._scene = nullptr;
    }
  }

  static void CollectTree(GameObject& go, std::vector<std::shared_ptr<GameObject>>& out) {
    out.push_back(std::static_pointer_cast<GameObject>(go.shared_from_this()));
    for (Transform* child : go._transform->_children) CollectTree(*child->_gameObject, out);
  }

  static void DestroyGameObject(GameObject& root) {
    if (root._destroyed || root._destroying) return;
    std::vector<std::shared_ptr<GameObject>> all;
    // Hooks may add children to a dying tree; those are taken down with it.
    for (;;) {
      std::vector<std::shared_ptr<GameObject>> tree;
      CollectTree(root, tree);
      std::vector<std::shared_ptr<GameObject>> fresh;
      for (auto& g : tree)
        if (!g->_destroying && !g->_destroyed) fresh.push_back(g);
      if (fresh.empty()) break;
      for (auto& g : fresh) g->_destroying = true;
      for (auto& g : fresh) {
        auto comps = g->_components;
        for (auto& c : comps) c->Deactivate();
        g->_activeInHierarchy = false;
      }
      for (auto& g : fresh) {
        auto comps = g->_components;
        for (auto& c : comps)
          if (c->_awakened && !c->_destroyed) RunHook(*c, "OnDestroy", &Component::OnDestroy);
      }
      all.insert(all.end(), fresh.begin(), fresh.end());
    }
    Detach(root);
    std::vector<std::unique_ptr<CancellationTokenSource>> tokens;
    Engine* e = Engine::Current();
    for (auto& g : all) {
      for (auto& c : g->_components) RetireComponent(*c, tokens);
      g->_components.clear();
      g->_componentLookups.clear();
      g->_transform->_children.clear();
      g->_transform->_parent = nullptr;
      g->_transform->ForgetWorldPosition();
      g->_scene = nullptr;
      g->MarkDestroyed();
      if (g->_destroyCts) tokens.push_back(std::move(g->_destroyCts));
      if (e) e->World().gameObjects.erase(g->GetInstanceID());
    }
    CancelAll(tokens);
  }

  static void DestroyComponent(Component& c) {
    if (c._destroyed) return;
    auto keep = c.shared_from_this();
    c.Deactivate();
    if (c._awakened) RunHook(c, "OnDestroy", &Component::OnDestroy);
    if (c._destroyed) return;
    std::vector<std::unique_ptr<CancellationTokenSource>> tokens;
    if (GameObject* go = c._gameObject) {
      auto& list = go->_components;
      list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
      go->_componentLookups.clear();
    }
    RetireComponent(c, tokens);
    CancelAll(tokens);
  }
};

Object::Object(std::string name) : _instanceId(Engine::Require().World().nextInstanceId++), _name(std::move(name)) {}

Object::~Object() = default;

namespace {
// The blocks objects are carved from: sizes in steps of 16 bytes up to POOLED_OBJECT_LIMIT, each
// with a list of the places freed (reused first) and the rest of its newest block. Blocks are
// kept for reuse. One lock: objects are made and freed on the main loop, but the last holder of
// one may let it go elsewhere. Under AddressSanitizer every object is its own allocation, so
// a use after free is still reported.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOL_OBJECTS = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool POOL_OBJECTS = false;
#else
constexpr bool POOL_OBJECTS = true;
#endif
#else
constexpr bool POOL_OBJECTS = true;
#endif
constexpr std::size_t POOL_STEP = 16;
constexpr std::size_t POOLED_OBJECT_LIMIT = 1024;
constexpr std::size_t POOL_BLOCK_BYTES = 64 * 1024;

class ObjectPool {
 public:
  static ObjectPool& Get() {
    static ObjectPool* const pool = new ObjectPool();  // never destroyed: objects may outlive statics
    return *pool;
  }
  void* Allocate(std::size_t size) {
    const std::size_t k = Class(size);
    std::lock_guard<std::mutex> lock(_mutex);
    SizeClass& c = _classes[k];
    if (c.free) {
      FreePlace* place = c.free;
      c.free = place->next;
      return place;
    }
    const std::size_t bytes = (k + 1) * POOL_STEP;
    if (c.next == nullptr || c.next + bytes > c.end) {
      c.next = static_cast<char*>(::operator new(POOL_BLOCK_BYTES, std::align_val_t{64}));
      c.end = c.next + POOL_BLOCK_BYTES / bytes * bytes;
    }
    void* place = c.next;
    c.next += bytes;
    return place;
  }
  void Free(void* memory, std::size_t size) noexcept {
    std::lock_guard<std::mutex> lock(_mutex);
    SizeClass& c = _classes[Class(size)];
    c.free = new (memory) FreePlace{c.free};
  }

 private:
  struct FreePlace {
    FreePlace* next;
  };
  struct SizeClass {
    FreePlace* free = nullptr;
    char* next = nullptr;
    char* end = nullptr;
  };
  static std::size_t Class(std::size_t size) { return (size + POOL_STEP - 1) / POOL_STEP - 1; }
  std::mutex _mutex;
  SizeClass _classes[POOLED_OBJECT_LIMIT / POOL_STEP];
};
}  // namespace

void* Object::operator new(std::size_t size) {
  if (!POOL_OBJECTS || size == 0 || size > POOLED_OBJECT_LIMIT) return ::operator new(size);
  return ObjectPool::Get().Allocate(size);
}

void Object::operator delete(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (!POOL_OBJECTS || size == 0 || size > POOLED_OBJECT_LIMIT) {
    // The unsized form: not every compiler declares the sized one by default.
    ::operator delete(memory);
    return;
  }
  ObjectPool::Get().Free(memory, size);
}

std::string Object::GetTypeName() const { return ShortTypeName(typeid(*this)); }

void Object::MarkDestroyed() { _destroyed = true; }

CancellationToken Object::destroyCancellationToken() {
  if (!_destroyCts) {
    _destroyCts = std::make_unique<CancellationTokenSource>();
    if (_destroyed) _destroyCts->Cancel();
  }
  return _destroyCts->Token();
}

CancellationToken GetCancellationTokenOnDestroy(Object* object) {
  return object ? object->destroyCancellationToken() : CancellationToken{};
}

detail::CoroutinePin Object::PinForCoroutine() const { return {shared_from_this(), nullptr}; }

void Object::Destroy(Object* object, float delaySeconds) {
  if (!object || object->_destroyed) return;
  if (dynamic_cast<Transform*>(object) && object == static_cast<Component*>(object)->transform()) {
    Log::Error("[Engine] A Transform cannot be destroyed; destroy its GameObject instead");
    return;
  }
  Engine& e = Engine::Require();
  auto& w = e.World();
  if (delaySeconds > 0.0f) {
    w.timedDestroys.push_back({e.GetClock().timeAsDouble() + delaySeconds, object->weak_from_this()});
    return;
  }
  if (object->_destroyPending) return;
  object->_destroyPending = true;
  w.pendingDestroy.push_back(object->weak_from_this());
}

void Object::DestroyImmediate(Object* object) {
  if (!object || object->_destroyed) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    ObjectAccess::DestroyGameObject(*go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->gameObject() && c == static_cast<Component*>(c->transform())) {
      Log::Error("[Engine] A Transform cannot be destroyed; destroy its GameObject instead");
      return;
    }
    ObjectAccess::DestroyComponent(*c);
  }
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!IsAlive(object)) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  }
  if (!go) return;
  GameObject* root = go->transform()->root()->gameObject();
  Scene& target = SceneLoader::Get().DontDestroyOnLoadScene();
  if (root->_scene == &target) return;
  ObjectAccess::MoveRoot(*root, target);
}

GameObject* Object::Instantiate(std::string_view templatePath, Transform* parent) {
  auto t = Templates::Find(templatePath);
  if (!t) {
    Log::Error("[Engine] No template registered at \"" + std::string(templatePath) + "\"");
    return nullptr;
  }
  return Instantiate(*t, parent);
}

// ---- Component ----


const std::string& Component::name() const { return _gameObject ? _gameObject->name() : Object::name(); }

void Component::SetName(std::string name) {
  if (_gameObject) _gameObject->SetName(std::move(name));
  else Object::SetName(std::move(name));
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled || _destroyed) return;
  _enabled = enabled;
  if (enabled) Activate();
  else Deactivate();
}

detail::CoroutinePin Component::PinForCoroutine() const {
  return {shared_from_this(), _gameObject ? _gameObject->shared_from_this() : nullptr};
}

void Component::SetReceivesFrameCalls(bool receives) {
  _receivesFrameCalls = receives;
  ObjectAccess::RefreshFrameCalls(*this);
}

void Component::Activate() {
  if (_destroyed || !_gameObject || !_gameObject->_activeInHierarchy) return;
  const bool firstActivation = !_awakened;
  if (firstActivation) ObjectAccess::Awaken(*this);
  if (_enabled && !_onEnabledState && !_destroyed && _gameObject->_activeInHierarchy) {
    _onEnabledState = true;
    ObjectAccess::RefreshFrameCalls(*this);
    // A component that was put away before its first frame left the start queue: it waits for
    // its Start again from here (a second entry is harmless, a started component is skipped).
    if (!_started && !firstActivation) ObjectAccess::QueueStart(*this);
    if (ObjectAccess::HasOwnEnableHook(*this, false)) ObjectAccess::RunHook(*this, "OnEnable", &Component::OnEnable);
  }
}

void Component::Deactivate() {
  if (!_onEnabledState) return;
  _onEnabledState = false;
  ObjectAccess::RefreshFrameCalls(*this);
  if (ObjectAccess::HasOwnEnableHook(*this, true)) ObjectAccess::RunHook(*this, "OnDisable", &Component::OnDisable);
}


// ---- GameObject ----

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

namespace {
GameObject* CreateGameObject(std::string name, Transform* parent, bool suspended) {
  Engine& e = Engine::Require();
  auto go = std::shared_ptr<GameObject>(new GameObject(std::move(name)), detail::ObjectDeleter{});
  GameObject* raw = go.get();
  e.World().gameObjects.emplace(raw->GetInstanceID(), go);
  ObjectAccess::InitGameObject(*raw, parent, suspended);
  return raw;
}
}  // namespace

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateGameObject(std::move(name), parent, false);
}

GameObject* Object::Instantiate(const GameObjectTemplate& original, Transform* parent) {
  GameObject* root = CreateGameObject(original.name() + "(Clone)", parent, true);
  Ref<GameObject> ref(root);
  try {
    if (original.builder()) original.builder()(*root);
  } catch (...) {
    LogException("template \"" + original.path() + "\"", std::current_exception());
    DestroyImmediate(root);
    return nullptr;
  }
  if (!ref) return nullptr;
  root->_suspended = false;
  root->RefreshActive();
  return ref.Get();
}

GameObject* GameObject::Find(std::string_view name) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  for (Component* c : e->World().components) {
    // Every game object's Transform is in the component list, in creation order.
    if (!c || c->IsDestroyed() || c != static_cast<Component*>(c->transform())) continue;
    GameObject* go = c->gameObject();
    if (go->activeInHierarchy() && go->name() == name) return go;
  }
  return nullptr;
}

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->_transform && root->_transform->_parent) root = root->_transform->_parent->_gameObject;
  return root->_scene;
}

bool GameObject::survivesSceneLoads() const {
  Engine* e = Engine::Current();
  return e && scene() == &e->GetSceneLoader().DontDestroyOnLoadScene();
}

void GameObject::SetActive(bool active) {
  if (_destroyed || _activeSelf == active) return;
  _activeSelf = active;
  RefreshActive();
}

bool GameObject::ComputeActiveInHierarchy() const {
  if (_destroyed || _destroying || !_activeSelf || _suspended) return false;
  Transform* p = _transform ? _transform->_parent : nullptr;
  return !p || p->_gameObject->_activeInHierarchy;
}

namespace {

// The components and children a refresh walks, copied first (its hooks may add or remove
// components and children meanwhile), kept on one stack that nested refreshes share: each uses
// the part above where it began and gives it back when it ends. Plain pointers: the walk runs in
// a hook scope, so nothing its hooks release is freed before it ends, and a component or child
// destroyed meanwhile reads as destroyed and is passed over. Pooled objects are activated and
// deactivated all the time, so the walk allocates nothing once the stack has grown and touches
// no reference count.
struct RefreshStack {
  std::vector<void*> items;  // grown, never shrunk: the first `size` are in use
  size_t size = 0;
};
RefreshStack refreshing;  // constant-initialised: no guard on the way in
RefreshStack& Refreshing() { return refreshing; }

class ScratchFrame {
 public:
  ScratchFrame() : _stack(Refreshing()), _base(_stack.size) {}
  ScratchFrame(const ScratchFrame&) = delete;
  ScratchFrame& operator=(const ScratchFrame&) = delete;
  ~ScratchFrame() { _stack.size = _base; }
  void Push(void* item) {
    if (_stack.size == _stack.items.size()) _stack.items.push_back(item);
    else _stack.items[_stack.size] = item;
    ++_stack.size;
  }
  size_t Count() const { return _stack.size - _base; }
  // By index: a nested refresh may grow (and move) the stack meanwhile.
  void* At(size_t i) const { return _stack.items[_base + i]; }

 private:
  RefreshStack& _stack;
  size_t _base;
};

}  // namespace

void GameObject::RefreshActive() {
  bool now = ComputeActiveInHierarchy();
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  ObjectAccess::HookScope keep;
  {
    ScratchFrame comps;
    for (const auto& c : _components) comps.Push(c.get());
    const size_t count = comps.Count();
    for (size_t i = 0; i < count; ++i) {
      auto* c = static_cast<Component*>(comps.At(i));
      if (now) c->Activate();
      else c->Deactivate();
      if (_activeInHierarchy != now) return;  // a hook flipped it; that refresh did the rest
    }
  }
  if (_transform->_children.empty()) return;
  ScratchFrame children;
  for (Transform* t : _transform->_children) children.Push(t->_gameObject);
  const size_t count = children.Count();
  for (size_t i = 0; i < count; ++i) {
    auto* child = static_cast<GameObject*>(children.At(i));
    if (!child->_destroyed && child->_transform && child->_transform->_parent == _transform.get()) child->RefreshActive();
    if (_activeInHierarchy != now) return;
  }
}

void GameObject::AttachComponent(std::shared_ptr<Component> component, uint8_t frameHooks) {
  component->_frameHooks = frameHooks;
  component->_gameObject = this;
  _components.push_back(component);
  _componentLookups.clear();
  ObjectAccess::RegisterComponent(*component);
  if (_activeInHierarchy) component->Activate();
}

void GameObject::ReplaceTransform(std::shared_ptr<Transform> replacement, uint8_t frameHooks) {
  replacement->_frameHooks = frameHooks;
  std::shared_ptr<Transform> old = _transform;
  replacement->CopyPlacementFrom(*old);
  replacement->_gameObject = this;
  replacement->_parent = old->_parent;
  if (old->_parent) std::replace(old->_parent->_children.begin(), old->_parent->_children.end(), old.get(), replacement.get());
  replacement->_children = std::move(old->_children);
  old->_children.clear();
  old->_parent = nullptr;
  for (Transform* child : replacement->_children) {
    child->_parent = replacement.get();
    child->ForgetWorldPosition();
  }
  _transform = replacement;
  _components[0] = replacement;
  _componentLookups.clear();
  ObjectAccess::RegisterComponent(*replacement);
  std::vector<std::unique_ptr<CancellationTokenSource>> tokens;
  ObjectAccess::RetireComponent(*old, tokens);
  ObjectAccess::CancelAll(tokens);
  if (_activeInHierarchy) replacement->Activate();
}

std::vector<Component*> GameObject::ComponentsInChildren(bool includeInactive) const {
  std::vector<Component*> out;
  struct Walk {
    static void Go(const GameObject& g, bool inc, std::vector<Component*>& out) {
      if (!inc && !g._activeInHierarchy) return;
      for (const auto& c : g._components) out.push_back(c.get());
      for (Transform* t : g._transform->_children) Go(*t->_gameObject, inc, out);
    }
  };
  if (_transform) Walk::Go(*this, includeInactive, out);
  return out;
}

std::vector<Component*> GameObject::ComponentsInParents(bool includeInactive) const {
  std::vector<Component*> out;
  for (const GameObject* g = this; g;) {
    if (includeInactive || g->_activeInHierarchy)
      for (const auto& c : g->_components) out.push_back(c.get());
    Transform* p = g->_transform ? g->_transform->_parent : nullptr;
    g = p ? p->_gameObject : nullptr;
  }
  return out;
}

detail::CoroutinePin GameObject::PinForCoroutine() const { return {shared_from_this(), nullptr}; }

bool GameObject::IsTransformType(const Component* c) { return dynamic_cast<const Transform*>(c) != nullptr; }

namespace detail {
std::vector<Component*> AllComponents() {
  std::vector<Component*> out;
  Engine* e = Engine::Current();
  if (!e) return out;
  for (Component* c : e->World().components)
    if (c && !c->IsDestroyed()) out.push_back(c);
  return out;
}

bool TryStart(Component& c) {
  if (c.IsDestroyed()) return true;
  if (c.HasStarted()) return true;
  if (!c.isActiveAndEnabled()) return false;
  ObjectAccess::Start(c);
  return true;
}

void RunFrameWalk(ObjectWorld& world, bool late) { ObjectAccess::RunFrameWalk(world, late); }

void SetWorldIndex(Component& c, int32_t index) { ObjectAccess::SetIndex(c, index); }

void CompactWorld(ObjectWorld& world) { ObjectAccess::CompactWorld(world); }

void ReleaseZombies(ObjectWorld& world) { ObjectAccess::ReleaseZombies(world); }

void ObjectDeleter::operator()(Object* object) const noexcept {
  Engine* e = Engine::Current();
  if (e && e->World().hookDepth > 0) {
    e->World().zombies.push_back(object);
    return;
  }
  delete object;
}

void SendApplicationEvent(Component& c, bool isPause, bool value) {
  if (!c.isActiveAndEnabled()) return;
  ObjectAccess::RunEvent(c, isPause, value);
}
}  // namespace detail

}  // namespace engine
