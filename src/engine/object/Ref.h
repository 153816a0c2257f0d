#pragma once
// Ref<T>: a weak handle to an engine object. It reads as empty (Get() == nullptr, false in a
// condition) once its object is destroyed, even while the object's memory is still held by a
// running coroutine. Every reference that can outlive its target (kept across an await,
// across frames, in a pool) is a Ref<T>, never a raw pointer. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Reset(object); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : _raw(other._raw), _life(other._life) {}

  T* Get() const {
    if (!_raw || _life.expired() || _raw->IsDestroyed()) return nullptr;
    return _raw;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True when the handle was made from an object that has since been destroyed.
  bool IsDestroyedTarget() const { return _raw && !Get(); }

  void Reset(T* object = nullptr) {
    _raw = object;
    if (object) _life = object->weak_from_this();
    else _life.reset();
  }

  // Identity comparison (a destroyed target compares equal to nullptr).
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  // The original target, destroyed or not (for keys; never dereference it).
  const void* Key() const { return _raw; }

 private:
  template <class U>
  friend class Ref;
  T* _raw = nullptr;
  std::weak_ptr<const Object> _life;
};

template <class T>
Ref<T> MakeRef(T* object) { return Ref<T>(object); }

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.Key()); }
};
