#pragma once
// The one table of the system's managers and the factory that creates them from it.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/managers/IManagerRegistry.h"

namespace game {

class ManagerFactory {
 public:
  // One row of the table. `ManagerType` is the manager's class name; the class joins the table
  // by registering its constructor under that name (ManagerCatalog).
  struct ManagerDefinition {
    std::string_view ManagerType;
    int32_t Priority = 0;
    std::string_view Category;  // "System", "Lobby" or "Gameplay": informational
    bool AutoInitialize = false;
    bool Essential = false;
    bool IsSceneComponent = true;

    constexpr ManagerDefinition(std::string_view managerType, int32_t priority, std::string_view category,
                                bool autoInitialize, bool essential)
        : ManagerDefinition(managerType, priority, category, autoInitialize, essential, true) {}
    constexpr ManagerDefinition(std::string_view managerType, int32_t priority, std::string_view category,
                                bool autoInitialize, bool essential, bool isSceneComponent)
        : ManagerType(managerType),
          Priority(priority),
          Category(category),
          AutoInitialize(autoInitialize),
          Essential(essential),
          IsSceneComponent(isSceneComponent) {}
  };

  static constexpr size_t DEFINITION_COUNT = 103;
  // In creation (and first registration) order. Constant-initialised, so usable at any time.
  static const std::array<ManagerDefinition, DEFINITION_COUNT> MANAGER_DEFINITIONS;

  // The first row naming this class, or nothing.
  static const ManagerDefinition* FindDefinition(std::string_view managerType);

  // Creates and registers every row of the table in order (scene components under `parent`),
  // then sorts the registry. A row that cannot be created is logged and skipped.
  void CreateAll(engine::Transform* parent, IManagerRegistry& registry) const {
    CreateAll(parent, registry, MANAGER_DEFINITIONS);
  }
  // The same over another table (a table of the same shape).
  void CreateAll(engine::Transform* parent, IManagerRegistry& registry,
                 std::span<const ManagerDefinition> definitions) const;
  // Creates and registers the manager of one row; nothing when its class is registered already.
  // Throws std::runtime_error when the row cannot be created.
  void CreateAndRegister(const ManagerDefinition& definition, engine::Transform* parent,
                         IManagerRegistry& registry) const;

  // The registered T, or a new scene-component T under `parent`, configured, registered and
  // sorted in (not initialised).
  template <class T>
  T* CreateRuntime(engine::Transform* parent, IManagerRegistry& registry, int32_t priority, bool autoInitialize) const {
    if (T* existing = registry.Get<T>()) return existing;
    engine::GameObject* object = engine::GameObject::Create(engine::TypeNameOf<T>(), parent);
    T* manager = object->AddComponent<T>();
    manager->ConfigureManager(priority, autoInitialize);
    registry.Register(static_cast<IBaseManager*>(manager));
    registry.SortByPriority();
    return manager;
  }
};

}  // namespace game
