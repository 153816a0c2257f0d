#pragma once
// The static lookup for code that holds neither the root object nor a manager base: asks the
// bound service locator, or the installer alone when no locator is bound.
//
// The battle asks for the same managers on every hit and every frame, and an answer can only
// change when an installer binding or a registered manager comes or goes; each of those moves
// pellum::ServiceGeneration on. So the answer of a locator that reports its changes (the game's
// own, over the game's registry) is kept with the count it was found under and given back while
// the count reads the same, without walking the installer, the locator and the registry again;
// any other locator is asked every time. A manager that is an engine object can also end by
// being destroyed while still registered: a kept engine object is checked on every read, and
// once destroyed the locator is asked again. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/object/Object.h"
#include "game/core/managers/IServiceLocator.h"
#include "pellum/services/Installer.h"
#include "pellum/services/ServiceGeneration.h"

namespace game {

class ServiceAccessor {
 public:
  // Through the locator (which logs a miss); without a locator the installer's binding under T,
  // or nothing without a log.
  template <class T>
  static T* Get() {
    if (IServiceLocator* locator = pellum::MainInstaller::TryResolve<IServiceLocator>()) return locator->Get<T>();
    return ResolveBinding<T>();
  }

  // Never logs.
  template <class T>
  static bool TryGet(T*& service) {
    if (const std::optional<bool> found = TryGetThroughLocator<T>(service); found.has_value()) return *found;
    if constexpr (pellum::IsInterfaceType<T>) return pellum::MainInstaller::TryResolve<T>(service);
    return false;
  }

  // What the bound locator's TryGet<T> answers (found or not, with the instance); nothing, with
  // an empty instance, when no locator is bound.
  template <class T>
  static std::optional<bool> TryGetThroughLocator(T*& instance) {
    KeptAnswer<T>& kept = keptAnswer<T>;
    if (bool found = false; kept.Recall(found, instance)) return found;
    const uint64_t generation = pellum::ServiceGeneration::Current();
    IServiceLocator* locator = pellum::MainInstaller::TryResolve<IServiceLocator>();
    if (locator == nullptr) {
      instance = nullptr;
      return std::nullopt;
    }
    const bool found = locator->TryGet<T>(instance);
    if (locator->ReportsChanges()) kept.Keep(generation, found, instance);
    return found;
  }

 private:
  template <class T>
  static T* ResolveBinding() {
    T* service = nullptr;
    TryGet<T>(service);
    return service;
  }

  // The last answer for T and the count it was found under.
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
  static inline KeptAnswer<T> keptAnswer;
};

}  // namespace game
