#pragma once
// The constructors of the manager classes, by the class name that the definition table uses.
// A manager class joins the table by registering itself in its own source file:
//
//   // ResourceManager.cpp
//   REGISTER_MANAGER(ResourceManager);
//
// A row whose class has not registered cannot be created: the factory logs it and goes on.

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/object/GameObject.h"
#include "game/core/managers/IBaseManager.h"
#include "game/core/managers/IManagerRegistry.h"

namespace game {

class ManagerCatalog {
 public:
  struct Entry {
    std::string name;
    std::type_index type = typeid(void);
    bool isSceneComponent = false;
    // Scene component: adds the class to the object and returns its manager side (nullptr when
    // the class is no manager).
    std::function<IBaseManager*(engine::GameObject&)> addComponent;
    // Plain object: a new instance (nullptr when the class is no manager).
    std::function<std::shared_ptr<IBaseManager>()> construct;
  };

  // Registers T under `name`. A name that is taken keeps its first class (the clash is logged).
  template <class T>
  static bool Register(std::string_view name) {
    return Add(MakeEntry<T>(name));
  }

  // Puts `entry` under its name and returns what was there (for tests that stand a double in
  // for a row).
  static std::optional<Entry> Replace(Entry entry);
  static void Remove(std::string_view name);

  static const Entry* Find(std::string_view name);
  static const Entry* Find(std::type_index type);

  template <class T>
  static Entry MakeEntry(std::string_view name) {
    Entry entry;
    entry.name = std::string(name);
    entry.type = typeid(T);
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      entry.isSceneComponent = true;
      entry.addComponent = [](engine::GameObject& object) -> IBaseManager* {
        T* component = object.AddComponent<T>();
        if constexpr (std::is_base_of_v<IBaseManager, T>) {
          return component;
        } else {
          return nullptr;
        }
      };
    } else {
      static_assert(std::default_initializable<T>, "a plain-object manager needs a constructor without arguments");
      entry.construct = []() -> std::shared_ptr<IBaseManager> {
        if constexpr (std::is_base_of_v<IBaseManager, T>) {
          return std::make_shared<T>();
        } else {
          [[maybe_unused]] T instance;
          return nullptr;
        }
      };
    }
    return entry;
  }

 private:
  static bool Add(Entry entry);
};

// The registered manager of the table's row `managerType` (the class registered under that
// name) when it is a T; nothing when the row's class is not registered or not built.
IBaseManager* FindRowManager(const IManagerRegistry& registry, std::string_view managerType);
template <class T>
T* FindRowManager(const IManagerRegistry& registry, std::string_view managerType) {
  return IManagerRegistry::As<T>(FindRowManager(registry, managerType));
}

}  // namespace game

// In the manager's own .cpp file, at namespace scope inside namespace game.
#define REGISTER_MANAGER(Class) \
  [[maybe_unused]] static const bool kManagerCatalogEntry_##Class = ::game::ManagerCatalog::Register<Class>(#Class)
