#pragma once
// The battle's pool service: one pool per template, found or made by GetPool<T>, filled ahead
// of need by PrewarmPoolAsync<T> (five entities a frame), and emptied of handed-out entities by
// ForceStopAllPooledObjects. T is the pooled scene component; a template's copy that has no T
// counts as a failed copy. The two optional sizes are accepted for callers and change nothing:
// a pool starts empty and has no upper size. Failures are logged, never thrown.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <functional>

#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "game/core/pools/ManagedSceneObjectPool.h"
#include "game/core/util/RLog.h"

namespace game {

class IObjectPoolService {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  static constexpr int32_t PREWARM_BATCH_SIZE = 5;

  virtual ~IObjectPoolService() = default;

  // The template's pool of T; nothing (logged) for an empty template or when the template's
  // pool holds another type.
  template <class T>
  std::shared_ptr<pellum::IObjectPool<T>> GetPool(const Template& prefab, std::optional<int32_t> defaultCapacity = {},
                                                  std::optional<int32_t> maxSize = {}) {
    (void)defaultCapacity;
    (void)maxSize;
    if (!prefab) {
      RLog::LogError("ObjectPoolManager: null 프리팹으로 풀을 생성할 수 없습니다.");
      return nullptr;
    }
    auto make = [this, prefab](engine::Transform* container) -> std::shared_ptr<pellum::IObjectPool<>> {
      return std::make_shared<ManagedSceneObjectPool<T>>(
          0, prefab, container, [this](const Template& sample) -> T* { return CopyEntity<T>(sample); });
    };
    std::shared_ptr<pellum::IObjectPool<>> pool = FindOrCreatePool(prefab, make);
    if (!pool) return nullptr;
    auto typed = std::dynamic_pointer_cast<pellum::IObjectPool<T>>(pool);
    if (!typed) {
      RLog::LogError("ObjectPoolManager: " + prefab->name() + " 프리팹의 풀이 잘못된 타입으로 캐시되어 있습니다. 예상 타입: " +
                     engine::TypeNameOf<T>());
    }
    return typed;
  }

  // Adds prewarmCount free entities to the template's pool, at most five a frame.
  template <class T>
  engine::Task<> PrewarmPoolAsync(Template prefab, int32_t prewarmCount, std::optional<int32_t> defaultCapacity = {},
                                  std::optional<int32_t> maxSize = {}) {
    if (!prefab) {
      RLog::LogError("ObjectPoolManager: null 프리팹으로 풀을 워밍업할 수 없습니다.");
      return engine::CompletedTask();
    }
    std::shared_ptr<pellum::IObjectPool<T>> pool = GetPool<T>(prefab, defaultCapacity, maxSize);
    if (!pool) {
      RLog::LogError("ObjectPoolManager: " + prefab->name() + " 풀 생성 실패");
      return engine::CompletedTask();
    }
    auto managed = std::dynamic_pointer_cast<ManagedSceneObjectPool<T>>(pool);
    if (!managed) return engine::CompletedTask();
    return PrewarmInBatches<T>(std::move(managed), prefab->name(), prewarmCount);
  }

  // Takes back every handed-out entity of every pool.
  virtual void ForceStopAllPooledObjects() = 0;

 protected:
  // The cached pool of the template (whatever it holds), or a new one from `make` (given the
  // container), cached; nothing when the service cannot make pools.
  virtual std::shared_ptr<pellum::IObjectPool<>> FindOrCreatePool(
      const Template& prefab, const std::function<std::shared_ptr<pellum::IObjectPool<>>(engine::Transform*)>& make) = 0;
  // A copy of the template's whole object, inactive under the container; nothing (logged) when
  // the copy fails.
  virtual engine::GameObject* InstantiateCopy(const Template& sample) = 0;

 private:
  template <class T>
  T* CopyEntity(const Template& sample) {
    engine::GameObject* copy = InstantiateCopy(sample);
    if (copy == nullptr) return nullptr;
    T* entity = copy->GetComponent<T>();
    if (entity == nullptr) {
      RLog::LogError("풀 아이템 생성 실패: " + sample->name() + " - " + engine::TypeNameOf<T>() + " 컴포넌트가 없습니다");
      engine::Object::DestroyImmediate(copy);
    }
    return entity;
  }

  // Touches nothing of the service after its first wait: it owns the pool it fills.
  template <class T>
  static engine::Task<> PrewarmInBatches(std::shared_ptr<ManagedSceneObjectPool<T>> pool, std::string name,
                                         int32_t remaining) {
    try {
      while (remaining > 0) {
        const int32_t batch = std::min(PREWARM_BATCH_SIZE, remaining);
        pool->Prewarm(batch);
        remaining -= batch;
        if (remaining > 0) {
          co_await engine::NextFrame();
          if (pool->ContainerLost()) co_return;
        }
      }
    } catch (...) {
      RLog::LogError("풀 워밍업 실패 - " + name + ": " + RLog::MessageOf(std::current_exception()));
    }
  }
};

}  // namespace game
