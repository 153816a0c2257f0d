#pragma once
// The one table of the system's managers and the factory that creates them from it.

#include <array>
#include <cstdint>
#include <string_view>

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
};

}  // namespace game
