#pragma once
// The base of every pooled battle object; T is the concrete class itself:
//
//   class Bullet : public PooledObject<Bullet> {
//     void OnSpawn() override { ... }   // reset for a new use
//     void OnDespawn() override { ... }
//   };
//
// The pool that made the object tells it its pool (Init); Despawn and ReleasePool give it back.
// Without a pool (never pooled, or the pool is gone) Despawn gives false and ReleasePool
// destroys the object. A subclass that overrides Awake calls PooledObject<T>::Awake first.

#include <string>

#include "engine/core/TypeName.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "game/core/pools/IPoolable.h"
#include "game/core/util/RLog.h"
#include "pellum/services/IObjectPool.h"

namespace game {

template <class T>
class PooledObject : public engine::Component, public IPoolable, public pellum::IPoolEntityObject<T> {
 public:
  void Init(pellum::IObjectPool<T>* pool) override {
    if (pool == nullptr) {
      RLog::LogError("[PooledObject] " + name() + "의 풀 초기화 실패: 풀이 null입니다");
      return;
    }
    this->pool = pellum::PoolRef<T>(pool);
  }
  void InitializePool(pellum::IObjectPool<T>* pool) { Init(pool); }

  // Back to the pool; false without a pool.
  virtual bool Despawn() {
    pellum::IObjectPool<T>* owner = pool.Get();
    if (owner == nullptr || cachedComponent == nullptr) return false;
    return owner->Despawn(cachedComponent);
  }

  // Back to the pool, or, without one, the object is destroyed.
  void ReleasePool() {
    if (pool) {
      ReturnToPool();
    } else if (engine::IsAlive(gameObject())) {
      engine::Object::Destroy(gameObject());
    }
  }

  bool HasPool() const { return static_cast<bool>(pool); }

 protected:
  // The creation step.
  void Awake() override {
    cachedComponent = dynamic_cast<T*>(this);
    if (cachedComponent == nullptr) {
      RLog::LogError("[PooledObject] " + name() + "에서 " + engine::TypeNameOf<T>() +
                     "로의 캐스팅 실패. 제네릭 타입 매개변수가 현재 컴포넌트 타입과 일치하는지 확인하세요.");
      return;
    }
    cachedTransform = transform();
  }

  pellum::PoolRef<T> pool;
  T* cachedComponent = nullptr;               // this object itself
  engine::Transform* cachedTransform = nullptr;  // this object's own placement

 private:
  void ReturnToPool() {
    pellum::IObjectPool<T>* owner = pool.Get();
    if (owner != nullptr && cachedComponent != nullptr) owner->Despawn(cachedComponent);
  }
};

}  // namespace game
