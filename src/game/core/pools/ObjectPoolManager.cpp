/*
 * Creates and caches object pools by template address, and hands out inactive copies parked under
 * one lazily made container. Initialization binds the manager as the pool service first and
 * subscribes to battle messages a frame later; those messages lead to a stop that returns
 * handed-out entities. Lookups, stops and teardown share one re-entrant lock, because pool
 * callbacks can call back in here. Cleanup undoes the subscriptions and the binding before the
 * base manager shuts down.
 */
#include "game/core/pools/ObjectPoolManager.h"

#include <exception>
#include <stdexcept>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/pools/IPoolable.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(ObjectPoolManager);

engine::Task<> ObjectPoolManager::InitializeAsync() {
  co_await BaseManager::InitializeAsync();
  // An earlier binding is removed first, so the service resolves to this manager from here on, a
  // frame before the messages are subscribed.
  pellum::MainInstaller::Clean<IObjectPoolService>();
  pellum::MainInstaller::Bind<IObjectPoolService>(this);
  EnsurePoolContainer();
  co_await engine::NextFrame();
  // The manager can be destroyed or cleaned up during the frame's wait; subscribing then would
  // leave handlers that capture a dead object.
  if (IsDestroyed() || !IsInitialized()) co_return;
  SubscribeMessages();
}

void ObjectPoolManager::SubscribeMessages() {
  auto& broker = MessageBroker();
  broker.Subscribe<SceneLoadMessage>(this, [](const SceneLoadMessage&) {});
  broker.Subscribe<SceneUnloadMessage>(this, [this](const SceneUnloadMessage&) { ForceStopAllPooledObjects(); });
  broker.Subscribe<GameOverEventData>(this, [this](const GameOverEventData&) { ForceStopAllPooledObjects(); });
  broker.Subscribe<StageCompletedMessage>(this, [this](const StageCompletedMessage&) { ForceStopAllPooledObjects(); });
  _subscribed = true;
}

void ObjectPoolManager::UnsubscribeMessages() {
  if (!_subscribed) return;
  // Lowered before the broker lookup, so a second call does nothing even when no broker was found.
  _subscribed = false;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  broker->Unsubscribe<SceneLoadMessage>(this);
  broker->Unsubscribe<SceneUnloadMessage>(this);
  broker->Unsubscribe<GameOverEventData>(this);
  broker->Unsubscribe<StageCompletedMessage>(this);
}

void ObjectPoolManager::EnsurePoolContainer() {
  if (IsDestroyed() || !engine::IsAlive(gameObject()) || _poolContainer) return;
  std::lock_guard lock(_poolLock);
  // Tested again under the lock: another caller may have made the container between the first test
  // and here.
  if (_poolContainer) return;
  _poolContainer = engine::GameObject::Create(CONTAINER_NAME, transform())->transform();
}

std::shared_ptr<pellum::IObjectPool<>> ObjectPoolManager::FindOrCreatePool(
    const Template& prefab, const std::function<std::shared_ptr<pellum::IObjectPool<>>(engine::Transform*)>& make) {
  // The container has to exist before make runs, since its transform is handed to the new pool as
  // the parking place.
  EnsurePoolContainer();
  std::lock_guard lock(_poolLock);
  auto found = _poolCache.find(prefab.get());
  // The pool's entity type is not checked here; GetPool casts the result and logs a mismatch.
  if (found != _poolCache.end()) return found->second.pool;
  std::shared_ptr<pellum::IObjectPool<>> pool = make(_poolContainer.Get());
  _poolCache[prefab.get()] = CachedPool{prefab, pool};
  return pool;
}

engine::GameObject* ObjectPoolManager::InstantiateCopy(const Template& sample) {
  try {
    engine::GameObject* copy = engine::Object::Instantiate(*sample, _poolContainer.Get());
    // Thrown into the handler below, so an empty result and a failing instantiation share one log
    // line and both come back as null.
    if (copy == nullptr) throw std::runtime_error("템플릿에서 객체를 만들지 못했습니다");
    copy->SetActive(false);
    return copy;
  } catch (...) {
    RLog::LogError("풀 아이템 생성 실패: " + sample->name() + " - " + RLog::MessageOf(std::current_exception()));
    return nullptr;
  }
}

// Gives a snapshot that shares ownership of the pools. Despawn notices may ask for a new pool and
// so insert into the cache, which could invalidate an iterator walking the map itself. Callers
// hold the lock.
std::vector<std::shared_ptr<pellum::IObjectPool<>>> ObjectPoolManager::CachedPools() const {
  std::vector<std::shared_ptr<pellum::IObjectPool<>>> pools;
  pools.reserve(_poolCache.size());
  for (const auto& [key, cached] : _poolCache) pools.push_back(cached.pool);
  return pools;
}

void ObjectPoolManager::StopAll() {
  for (const auto& pool : CachedPools()) {
    // Caught per pool, so one failing pool does not keep the rest from taking their entities back.
    try {
      pool->DespawnAll();
    } catch (...) {
      RLog::LogError("풀링 오브젝트 정지 중 오류: " + RLog::MessageOf(std::current_exception()));
    }
  }
  engine::Transform* container = _poolContainer.Get();
  if (container == nullptr) return;
  const int32_t count = container->childCount();
  // Bounded by the starting count and by the live one: children added by a deactivation cannot
  // prolong the walk, and removed ones cannot push the index past the end.
  for (int32_t i = 0; i < count && i < container->childCount(); ++i) {
    try {
      engine::Transform* child = container->GetChild(i);
      if (child != nullptr && engine::IsAlive(child->gameObject()) && child->gameObject()->activeInHierarchy()) {
        child->gameObject()->SetActive(false);
      }
    } catch (...) {
      RLog::LogError("풀링 오브젝트 비활성화 중 오류: " + RLog::MessageOf(std::current_exception()));
    }
  }
}

void ObjectPoolManager::ForceStopAllPooledObjects() {
  if (!IsInitialized()) return;
  std::lock_guard lock(_poolLock);
  StopAll();
}

void ObjectPoolManager::ClearAllPools() {
  std::lock_guard lock(_poolLock);
  if (engine::Transform* container = _poolContainer.Get()) {
    for (int32_t i = container->childCount() - 1; i >= 0; --i) {
      engine::Transform* child = container->GetChild(i);
      if (child != nullptr && child->gameObject()->activeSelf()) child->gameObject()->SetActive(false);
    }
  }
  // The cache is emptied before any pool is disposed, so a callback asking for a pool gets a fresh
  // one instead of one being torn down, and cannot alter the map being walked.
  auto cache = std::move(_poolCache);
  _poolCache.clear();
  for (auto& [key, cached] : cache) cached.pool->Dispose();
}

void ObjectPoolManager::ForceCleanupPools() {
  if (!IsInitialized()) return;
  std::lock_guard lock(_poolLock);
  StopAll();
  if (engine::Transform* container = _poolContainer.Get()) {
    // Walked from the last child down, so a child leaving the container does not shift those still
    // to be visited.
    for (int32_t i = container->childCount() - 1; i >= 0; --i) {
      try {
        engine::Transform* child = container->GetChild(i);
        if (child == nullptr || !engine::IsAlive(child->gameObject())) continue;
        for (IPoolable* poolable : child->gameObject()->GetComponentsInChildren<IPoolable>()) poolable->OnDespawn();
        engine::Object::Destroy(child->gameObject());
      } catch (...) {
        RLog::LogError("풀링 오브젝트 정리 중 오류: " + RLog::MessageOf(std::current_exception()));
      }
    }
  }
  for (const auto& pool : CachedPools()) {
    try {
      pool->Dispose();
    } catch (...) {
      RLog::LogError("풀 정리 중 오류: " + RLog::MessageOf(std::current_exception()));
    }
  }
  _poolCache.clear();
}

int32_t ObjectPoolManager::GetPoolCount() const {
  std::lock_guard lock(_poolLock);
  return static_cast<int32_t>(_poolCache.size());
}

void ObjectPoolManager::Cleanup() {
  if (!IsInitialized()) return;
  // Unsubscribing comes first so no message can start another stop during teardown. The stop
  // itself must run before the base cleanup, as it does nothing on an uninitialized manager.
  UnsubscribeMessages();
  ForceStopAllPooledObjects();
  {
    std::lock_guard lock(_poolLock);
    _poolCache.clear();
  }
  // Removes the binding only while it still points here; a newer manager may already have bound
  // itself in its place.
  if (pellum::MainInstaller::TryResolve<IObjectPoolService>() == static_cast<IObjectPoolService*>(this)) {
    pellum::MainInstaller::Clean<IObjectPoolService>();
  }
  BaseManager::Cleanup();
}

}  // namespace game
