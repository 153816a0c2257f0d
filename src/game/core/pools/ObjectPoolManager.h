#pragma once
// The battle's pool service (a gameplay manager: made for each battle, destroyed with it). It
// keeps one pool per template, parks every free entity of every pool under one container
// object ("ObjectPool_Container", a child of its own object) and takes every handed-out entity
// back when a scene unloads, the game is over or the stage is completed. Destroying the
// manager's object destroys the container and every pooled entity in it.
//
// The cache and the container are guarded by one re-entrant lock: despawn notices run while it
// is held and may ask for a pool.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/pools/IObjectPoolService.h"

namespace game {

class ObjectPoolManager : public BaseManager, public IObjectPoolService {
 public:
  static constexpr const char* CONTAINER_NAME = "ObjectPool_Container";

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  void ForceStopAllPooledObjects() override;
  // Deactivates the parked entities, disposes every pool (destroying its entities), forgets them.
  void ClearAllPools();
  // Takes everything back, destroys every child of the container and disposes every pool.
  void ForceCleanupPools();
  int32_t GetPoolCount() const;

  engine::Transform* PoolContainer() const { return _poolContainer.Get(); }

 protected:
  std::shared_ptr<pellum::IObjectPool<>> FindOrCreatePool(
      const Template& prefab,
      const std::function<std::shared_ptr<pellum::IObjectPool<>>(engine::Transform*)>& make) override;
  engine::GameObject* InstantiateCopy(const Template& sample) override;

 private:
  struct CachedPool {
    Template prefab;  // kept, so its address stays the key of this pool only
    std::shared_ptr<pellum::IObjectPool<>> pool;
  };

  void EnsurePoolContainer();
  void SubscribeMessages();
  void UnsubscribeMessages();
  std::vector<std::shared_ptr<pellum::IObjectPool<>>> CachedPools() const;
  // Step (1) and (2) of a stop: every pool takes its entities back, the active parked children
  // are deactivated.
  void StopAll();

  std::unordered_map<const engine::GameObjectTemplate*, CachedPool> _poolCache;
  mutable std::recursive_mutex _poolLock;
  engine::Ref<engine::Transform> _poolContainer;
  bool _subscribed = false;
};

}  // namespace game
