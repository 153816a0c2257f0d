#pragma once
// Manager and service lookups that keep their answer between asks. The battle asks for the same
// managers on every hit and every frame, and the answer can only change when an installer
// binding or a registered manager comes or goes; each of those moves pellum::ServiceGeneration
// on, so an answer kept under the current count is given back without walking the installer,
// the locator and the registry again. Only the game's own locator (over the game's registry)
// has its answers kept; any other is asked every time. A manager that is an engine object can
// also end by being destroyed while still registered: a kept engine object is checked on every
// read, and once destroyed the ask goes back to the locator. Main thread only.

#include <memory>
#include <optional>
#include <type_traits>

#include "engine/object/Object.h"
#include "game/core/managers/Managers.h"
#include "game/core/managers/ServiceLocator.h"
#include "pellum/services/Installer.h"
#include "pellum/services/ServiceGeneration.h"

namespace game {

namespace detail {

template <class T>
class KeptAnswer {
 public:
  static constexpr bool IS_OBJECT = std::is_base_of_v<engine::Object, T>;

  bool Recall(bool& found, T*& instance) const {
    if (_generation != pellum::ServiceGeneration::Current()) return false;
    if constexpr (IS_OBJECT) {
      if (_instance != nullptr && (_life.expired() || _instance->IsDestroyed())) return false;
    }
    found = _found;
    instance = _instance;
    return true;
  }

  void Keep(uint64_t generation, bool found, T* instance) {
    _generation = generation;
    _found = found;
    _instance = instance;
    if constexpr (IS_OBJECT) {
      if (instance != nullptr) _life = instance->weak_from_this();
      else _life.reset();
    }
  }

 private:
  struct NoLife {};
  uint64_t _generation = 0;  // the count never reads 0: nothing kept yet
  bool _found = false;
  T* _instance = nullptr;
  [[no_unique_address]] std::conditional_t<IS_OBJECT, std::weak_ptr<const engine::Object>, NoLife> _life;
};

template <class T>
inline KeptAnswer<T> keptAnswer;

}  // namespace detail

// What the bound locator's TryGet<T> answers (found or not, with the instance); nothing, with an
// empty instance, when no locator is bound.
template <class T>
std::optional<bool> TryGetThroughLocator(T*& instance) {
  detail::KeptAnswer<T>& kept = detail::keptAnswer<T>;
  if (bool found = false; kept.Recall(found, instance)) return found;
  const uint64_t generation = pellum::ServiceGeneration::Current();
  IServiceLocator* locator = pellum::MainInstaller::TryResolve<IServiceLocator>();
  if (locator == nullptr) {
    instance = nullptr;
    return std::nullopt;
  }
  const bool found = locator->TryGet<T>(instance);
  if (const auto* own = dynamic_cast<const ServiceLocator*>(locator); own != nullptr && own->ReportsChanges())
    kept.Keep(generation, found, instance);
  return found;
}

// FindManagerQuietly<T> (QuietManagerLookup.h) with the locator's answer kept.
template <class T>
T* FindManagerKept() {
  if (T* found = nullptr; TryGetThroughLocator<T>(found)) return found;
  if (Managers* root = Managers::Instance()) return root->GetManager<T>();
  return nullptr;
}

// ServiceAccessor::TryGet<T> (ServiceAccessor.h) with the locator's answer kept: the instance
// or nothing, never a log.
template <class T>
T* FindServiceKept() {
  T* service = nullptr;
  if (TryGetThroughLocator<T>(service)) return service;
  if constexpr (pellum::IsInterfaceType<T>) pellum::MainInstaller::TryResolve<T>(service);
  return service;
}

}  // namespace game
