#pragma once
// Finds the service or manager of a type: an installer binding under the type first, then the
// manager registered under exactly that class.

#include <typeindex>

#include "game/core/managers/IManagerRegistry.h"
#include "game/core/util/RLog.h"
#include "pellum/services/Installer.h"
#include "engine/core/TypeIndex.h"
#include "engine/core/TypeName.h"

namespace game {

class IServiceLocator {
 public:
  virtual ~IServiceLocator() = default;

  // Like TryGet; a miss is logged "[ServiceLocator] <type> 서비스를 찾을 수 없습니다.".
  template <class T>
  T* Get() const {
    T* instance = nullptr;
    if (!TryGet<T>(instance)) {
      RLog::LogError("[ServiceLocator] " + engine::TypeNameOf<T>() + " 서비스를 찾을 수 없습니다.");
    }
    return instance;
  }

  // Never logs. An installer binding under T wins (an empty binding answers true with nothing).
  template <class T>
  bool TryGet(T*& instance) const {
    if constexpr (pellum::IsInterfaceType<T>) {
      if (pellum::MainInstaller::TryResolve<T>(instance)) return true;
    }
    if (void* exact = nullptr; FindExact(engine::TypeIdOf<T>(), exact)) {
      instance = static_cast<T*>(exact);
    } else {
      instance = IManagerRegistry::As<T>(FindManager(typeid(T)));
    }
    return instance != nullptr;
  }

  template <class T>
  bool Has() const {
    T* instance = nullptr;
    return TryGet<T>(instance);
  }

  // True when every change to what this locator answers moves pellum::ServiceGeneration on, so
  // an answer found under an unchanged count still holds (a destroyed engine object aside) and
  // may be kept (ServiceAccessor). False here: such a locator is asked every time.
  virtual bool ReportsChanges() const { return false; }

 protected:
  // The manager registered under exactly this class, or nothing.
  virtual IBaseManager* FindManager(std::type_index type) const = 0;
  // The same by the class's id, as a pointer to exactly that class converted to void*; false
  // when this locator does not answer by id (FindManager then serves).
  virtual bool FindExact(uint32_t typeId, void*& manager) const {
    (void)typeId;
    manager = nullptr;
    return false;
  }
};

}  // namespace game
