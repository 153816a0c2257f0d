#pragma once
// The binding table of the service library: an interface type maps to the one instance that
// serves it. Bindings are non-owning: removing one neither disposes nor frees the instance, and
// the owner of an instance removes its binding before the instance goes away.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/TypeIndex.h"
#include "engine/core/TypeName.h"

namespace pellum {

// An interface type here is an abstract class: the contract a service is bound under.
template <class T>
inline constexpr bool IsInterfaceType = std::is_class_v<T> && std::is_abstract_v<T>;

class IInstaller {
 public:
  virtual ~IInstaller() = default;

  // Adds the binding T -> instance (an empty instance may be bound). Fails with
  // std::invalid_argument when T is no interface type, and when T is already bound (the first
  // binding stays). Returns the installer so bindings can be chained.
  template <class T>
  IInstaller& Bind(T* instance) {
    if constexpr (!IsInterfaceType<T>) {
      throw std::invalid_argument("Cannot bind " + InstanceText(instance) + " because " + engine::TypeNameOf<T>() +
                                  " is not an interface");
    } else {
      BindEntry(engine::TypeIdOf<T>(), engine::TypeNameOf<T>(), instance);
      return *this;
    }
  }

  // True with the bound instance when T is bound; false with an empty instance otherwise.
  template <class T>
  bool TryResolve(T*& instance) const {
    void* found = nullptr;
    if (!FindEntry(engine::TypeIdOf<T>(), found)) {
      instance = nullptr;
      return false;
    }
    instance = static_cast<T*>(found);
    return true;
  }

  // The instance bound under T; std::invalid_argument "The type {0} is not binded" when unbound.
  template <class T>
  T* Resolve() const {
    T* instance = nullptr;
    if (!TryResolve<T>(instance)) throw std::invalid_argument("The type " + engine::TypeNameOf<T>() + " is not binded");
    return instance;
  }

  // Removes the binding of T; true when there was one.
  template <class T>
  bool Clean() {
    return RemoveEntry(engine::TypeIdOf<T>());
  }

 protected:
  // Entries are keyed by the bound type's id (engine/core/TypeIndex.h).
  virtual void BindEntry(uint32_t type, const std::string& typeName, void* instance) = 0;
  virtual bool FindEntry(uint32_t type, void*& instance) const = 0;
  virtual bool RemoveEntry(uint32_t type) = 0;

 private:
  template <class T>
  static std::string InstanceText(T* instance) {
    if (instance == nullptr) return "null";
    if constexpr (std::is_polymorphic_v<T>) {
      return engine::ShortTypeName(typeid(*instance));
    } else {
      return engine::TypeNameOf<T>();
    }
  }
};

class Installer final : public IInstaller {
 protected:
  void BindEntry(uint32_t type, const std::string& typeName, void* instance) override;
  bool FindEntry(uint32_t type, void*& instance) const override;
  bool RemoveEntry(uint32_t type) override;

 private:
  struct Binding {
    bool bound = false;
    void* instance = nullptr;
  };
  // By type id. Pointers are stored as T* converted to void*, and read back as the same T.
  std::vector<Binding> _bindings;
};

// The process-wide installer. The one Installer is created on first use.
class MainInstaller {
 public:
  template <class T>
  static void Bind(T* instance) {
    Instance().Bind<T>(instance);
  }
  template <class T>
  static bool TryResolve(T*& instance) {
    return Instance().TryResolve<T>(instance);
  }
  // Convenience form: the bound instance or an empty one (bound-empty and unbound read alike).
  template <class T>
  static T* TryResolve() {
    T* instance = nullptr;
    Instance().TryResolve<T>(instance);
    return instance;
  }
  template <class T>
  static T* Resolve() {
    return Instance().Resolve<T>();
  }
  template <class T>
  static bool Clean() {
    return Instance().Clean<T>();
  }
  // Resolves T (failing as Resolve does), calls its Dispose, then removes the binding.
  template <class T>
  static bool CleanDispose() {
    T* instance = Resolve<T>();
    if (instance != nullptr) instance->Dispose();
    return Clean<T>();
  }

 private:
  static IInstaller& Instance();
};

}  // namespace pellum
