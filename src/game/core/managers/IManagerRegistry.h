#pragma once
// Every manager under its concrete class, plus one list of them in priority order. A manager
// that is an engine object (a scene component) counts as absent once its object is destroyed.

#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/TypeIndex.h"
#include "game/core/managers/IBaseManager.h"

namespace game {

class IManagerRegistry {
 public:
  virtual ~IManagerRegistry() = default;

  // Registers a manager that is owned elsewhere (a scene component lives with its object).
  // The key is the manager's concrete class; a class already registered keeps its first manager.
  virtual void Register(IBaseManager* manager) = 0;
  // Registers a manager that the registry owns from now on (a plain-object manager). A manager
  // that is refused (its class is already registered) is not kept.
  virtual void Register(std::shared_ptr<IBaseManager> manager) = 0;

  // The manager registered under exactly this class, or nothing.
  virtual IBaseManager* Get(std::type_index type) const = 0;
  virtual bool Has(std::type_index type) const = 0;
  // Removes the class; true when it was registered. An owned manager is freed.
  virtual bool Unregister(std::type_index type) = 0;

  // The managers in registration order (the order GetAll reports).
  virtual std::vector<IBaseManager*> GetRegistered() const = 0;
  // The managers in registration order until sorted, then in priority order. A copy: callers
  // walk it while managers may come and go.
  virtual std::vector<IBaseManager*> GetSortedManagers() const = 0;
  // Ascending InitializePriority; managers of equal priority keep their relative order.
  virtual void SortByPriority() = 0;
  virtual void Clear() = 0;

  // The live manager registered under exactly the class with this id (engine/core/TypeIndex.h),
  // as a pointer to that class converted to void* (nothing when there is none). False when this
  // registry does not answer by id; callers then ask Get(type).
  virtual bool FindExact(uint32_t typeId, void*& manager) const {
    (void)typeId;
    manager = nullptr;
    return false;
  }

  // The manager registered under exactly class T when it is a T (a base class or an interface
  // finds nothing: keys are concrete classes).
  template <class T>
  T* Get() const {
    if (void* exact = nullptr; FindExact(engine::TypeIdOf<T>(), exact)) return static_cast<T*>(exact);
    return As<T>(Get(typeid(T)));
  }
  template <class T>
  bool Has() const {
    return Has(typeid(T));
  }
  template <class T>
  bool Unregister() {
    return Unregister(typeid(T));
  }
  // Every registered manager that is a T (subclasses and implementers count), in registration order.
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> found;
    for (IBaseManager* manager : GetRegistered()) {
      if (T* typed = As<T>(manager)) found.push_back(typed);
    }
    return found;
  }

  template <class T>
  static T* As(IBaseManager* manager) {
    if (manager == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<T, IBaseManager> || std::is_same_v<T, IBaseManager>) {
      return manager;
    } else if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<T*>(manager);
    } else {
      return nullptr;
    }
  }
};

}  // namespace game
