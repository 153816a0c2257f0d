#pragma once
// The game's root object over a few manager rows, for a test that needs real managers (the UI
// manager opening shipped screens) beside its own doubles. The test steps its loop until
// RootStarted() and clears the rows (SetManagerDefinitions({})) when it ends.

#include <span>

#include "engine/object/GameObject.h"
#include "engine/tasks/Task.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/Managers.h"

namespace support {

// The resource and UI managers.
inline constexpr game::ManagerFactory::ManagerDefinition RESOURCE_AND_UI_ROWS[] = {
    {"ResourceManager", 100, "System", true, true},
    {"UIManager", 120, "System", true, true},
};

inline void CreateRootManagers(std::span<const game::ManagerFactory::ManagerDefinition> rows) {
  game::Managers::SetManagerDefinitions(rows);
  engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
}

// Whether the root's start-up has completed.
inline bool RootStarted() {
  engine::Task<> start = game::Managers::Instance()->StartTask();
  return start.IsValid() && start.IsCompleted();
}

}  // namespace support
