#pragma once
// A node of the scene tree: a name, an active flag, components (its Transform first) and
// children (through the Transform). Created with GameObject::Create or Instantiate; owned by
// the runtime until destroyed.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentCast.h"

namespace engine {

class Scene;
template <class T>
T* ComponentCast(const Component* component);

class GameObject final : public Object {
 public:
  // A new active object: a child of parent (local placement at the origin) or a root of the
  // scene that is being built or else the active scene.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  // The first active game object with this name (any loaded scene), or nullptr.
  static GameObject* Find(std::string_view name);

  Transform* transform() const { return _transform.get(); }
  Scene* scene() const;

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // Whether this object's root lives in the scene that survives scene loads.
  bool survivesSceneLoads() const;

  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int32_t layer() const { return _layer; }
  void SetLayer(int32_t layer) { _layer = layer; }

  // Adds a component; on an active object its Awake and OnEnable run inside the call.
  // A Transform-derived type (e.g. a rect transform) replaces the plain Transform and keeps
  // its placement, parent and children.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth-first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Components in order (the Transform first); destroyed ones are removed at once.
  const std::vector<std::shared_ptr<Component>>& components() const { return _components; }
  std::vector<Component*> ComponentsInChildren(bool includeInactive) const;
  std::vector<Component*> ComponentsInParents(bool includeInactive) const;

  detail::CoroutinePin PinForCoroutine() const override;

  explicit GameObject(std::string name);  // use Create

 private:
  friend class Component;
  friend class Transform;
  friend class Object;
  friend class Scene;
  friend struct ObjectAccess;

  std::shared_ptr<Transform> _transform;
  std::vector<std::shared_ptr<Component>> _components;
  // GetComponent's answers (null included) by the asked type, until the component list changes:
  // a repeated lookup is a short scan of type pointers instead of a dynamic_cast per component.
  mutable std::vector<std::pair<const std::type_info*, void*>> _componentLookups;
  Scene* _scene = nullptr;  // set on roots; children read their root's
  int32_t _rootSlot = -1;   // a root's place in its scene's root list (Scene::AddRoot)
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _suspended = false;  // while a template builds this tree
  bool _destroying = false;
  std::string _tag = "Untagged";
  int32_t _layer = 0;

  void AttachComponent(std::shared_ptr<Component> component, uint8_t frameHooks);
  void ReplaceTransform(std::shared_ptr<Transform> replacement, uint8_t frameHooks);
  // The per-frame hooks T overrides. Read here, where Component's protected hooks may be named:
  // a hook T does not override names Component's own; an override T hides (declared private
  // or protected in T) counts as an override.
  template <class T>
  static constexpr uint8_t FrameHooksOf() {
    uint8_t hooks = 0;
    if constexpr (requires { &T::Update; }) {
      if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= detail::FRAME_HOOK_UPDATE;
    } else {
      hooks |= detail::FRAME_HOOK_UPDATE;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= detail::FRAME_HOOK_LATE_UPDATE;
    } else {
      hooks |= detail::FRAME_HOOK_LATE_UPDATE;
    }
    return hooks;
  }
  // Made as the engine makes every object: freed through ObjectDeleter (see Object.h).
  template <class T, class... Args>
  static std::shared_ptr<T> MakeObject(Args&&... args) {
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...), detail::ObjectDeleter{});
  }
  bool ComputeActiveInHierarchy() const;
  // Recomputes activeInHierarchy for this subtree and runs the hooks of every change.
  void RefreshActive();
  static bool IsTransformType(const Component* c);
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  if (IsDestroyed() || _destroying) return nullptr;
  auto component = MakeObject<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  raw->_concreteTypeId = TypeIdOf<T>();
  if constexpr (std::is_base_of_v<Transform, T>) {
    ReplaceTransform(std::move(component), FrameHooksOf<T>());
  } else {
    AttachComponent(std::move(component), FrameHooksOf<T>());
  }
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  const std::type_info* type = &typeid(T);
  for (const auto& [known, found] : _componentLookups)
    if (known == type) return static_cast<T*>(found);
  T* result = nullptr;
  for (const auto& c : _components) {
    if (auto* t = ComponentCast<T>(c.get())) {
      result = t;
      break;
    }
  }
  _componentLookups.emplace_back(type, const_cast<std::remove_const_t<T>*>(result));
  return result;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : _components)
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  for (Component* c : ComponentsInChildren(includeInactive))
    if (auto* t = ComponentCast<T>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : ComponentsInChildren(includeInactive))
    if (auto* t = ComponentCast<T>(c)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (Component* c : ComponentsInParents(includeInactive))
    if (auto* t = ComponentCast<T>(c)) return t;
  return nullptr;
}

// Component's forwarding helpers (defined here, where GameObject is complete).
template <class T>
T* Component::GetComponent() const { return _gameObject ? _gameObject->GetComponent<T>() : nullptr; }
template <class T>
std::vector<T*> Component::GetComponents() const {
  return _gameObject ? _gameObject->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return _gameObject ? _gameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return _gameObject ? _gameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Component* c : detail::AllComponents())
    if (auto* t = ComponentCast<T>(c))
      if (includeInactive || c->gameObject()->activeInHierarchy()) out.push_back(t);
  return out;
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  for (Component* c : detail::AllComponents())
    if (auto* t = ComponentCast<T>(c))
      if (includeInactive || c->gameObject()->activeInHierarchy()) return t;
  return nullptr;
}

template <class T>
T* Object::Instantiate(const GameObjectTemplate& original, Transform* parent) {
  GameObject* go = Instantiate(original, parent);
  return go ? go->GetComponent<T>() : nullptr;
}

// Read on every frame by every moving thing: defined here, where GameObject is complete, to be
// inlined.
inline Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

}  // namespace engine

#include "engine/object/Transform.h"
