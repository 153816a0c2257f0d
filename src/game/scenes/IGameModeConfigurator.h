#pragma once
// The set-up of one game mode for a battle: the ordered manager types the battle needs (by the
// class names of the manager table) and a preparation that runs after all of them are
// initialised and before the game starts.

#include <span>
#include <string_view>

#include "engine/tasks/Task.h"

namespace game {

class Managers;

class IGameModeConfigurator {
 public:
  virtual ~IGameModeConfigurator() = default;
  virtual std::span<const std::string_view> GetGameplayManagersInOrder() const = 0;
  virtual engine::Task<> OnBeforeGameStartAsync(Managers* managers) = 0;
};

}  // namespace game
