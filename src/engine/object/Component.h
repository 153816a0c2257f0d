#pragma once
// Behaviour attached to a GameObject. Hooks, as the frame loop calls them:
// - Awake: once, when its object is first active in the hierarchy (at AddComponent for an
//   active object; deferred while inactive or while a template is being built).
// - OnEnable / OnDisable: each time the component becomes / stops being active and enabled.
// - Start: once, in step 2 of the first frame in which it is active and enabled after Awake.
// - Update (step 5) and LateUpdate (step 6): every frame while active, enabled and started,
//   in creation order.
// - OnDestroy: when destroyed, if it was ever awakened.
// - OnApplicationPause / OnApplicationFocus: platform events, delivered in step 1 to every
//   active and enabled component.
// An exception escaping a hook is logged and the frame goes on.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

class Component : public Object {
 public:
  Component() { _isComponent = true; }

  GameObject* gameObject() const { return _gameObject; }
  inline Transform* transform() const;
  const std::string& name() const override;
  void SetName(std::string name) override;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return _onEnabledState; }
  bool HasStarted() const { return _started; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  detail::CoroutinePin PinForCoroutine() const override;

  // The small id of this component's concrete class (engine/core/TypeIndex.h); set by
  // AddComponent, worked out on first ask otherwise.
  uint32_t ConcreteTypeId() const { return _concreteTypeId != 0 ? _concreteTypeId : AssignConcreteTypeId(); }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}

  // A component type without Update/LateUpdate may opt out of the per-frame walk (transforms
  // do); every other hook still runs. (Types that override neither are left out of it anyway:
  // AddComponent sees which of the two a type overrides.)
  void SetReceivesFrameCalls(bool receives);

 private:
  friend class GameObject;
  friend struct ObjectAccess;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awakened = false;
  bool _started = false;
  bool _onEnabledState = false;
  bool _receivesFrameCalls = true;
  uint8_t _frameHooks = 0;  // detail::FRAME_HOOK_* of its type
  int32_t _worldIndex = -1;
  int32_t _updateIndex = -1;  // in the world's Update walk, or -1
  int32_t _lateIndex = -1;    // in the world's LateUpdate walk, or -1
  mutable uint32_t _concreteTypeId = 0;  // 0 until first asked
  uint32_t AssignConcreteTypeId() const;
  // Awake (once) and OnEnable when the object is active in the hierarchy.
  void Activate();
  void Deactivate();
};

}  // namespace engine

#include "engine/object/GameObject.h"
