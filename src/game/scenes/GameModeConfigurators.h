#pragma once
// The three game-mode configurators. All give the same fourteen managers, in this order (the
// standard and endless configurators each hold the list as their ManagersInOrder; the guild
// raid's takes its standard configurator's); the standard and endless preparations complete at
// once. The guild raid's preparation (its opening card selections and the wait for the boss's
// entrance) comes with the guild raid; until then it completes at once too.

#include <array>
#include <span>
#include <string_view>

#include "game/scenes/IGameModeConfigurator.h"

namespace game {

inline constexpr std::array<std::string_view, 14> GAMEPLAY_MANAGERS_IN_ORDER = {
    "ObjectPoolManager", "BaseSystemManager", "DetectionManager", "UnitRangeDisplayManager", "StageManager",
    "EnemyManager",      "EnemyEncounterManager", "LevelManager", "CameraShakeManager", "EffectManager",
    "DamageTextManager", "UnitSpawnManager", "GameStatisticsManager", "PerformanceManager"};

// The standard and endless configurators: the list above as their own ManagersInOrder, and a
// preparation that completes at once.
class GameplayManagerListConfigurator : public IGameModeConfigurator {
 public:
  static constexpr std::span<const std::string_view> ManagersInOrder = GAMEPLAY_MANAGERS_IN_ORDER;
  std::span<const std::string_view> GetGameplayManagersInOrder() const override { return ManagersInOrder; }
  engine::Task<> OnBeforeGameStartAsync(Managers*) override { return engine::CompletedTask(); }
};

class StandardModeConfigurator final : public GameplayManagerListConfigurator {};
class EndlessModeConfigurator final : public GameplayManagerListConfigurator {};

class GuildRaidModeConfigurator final : public IGameModeConfigurator {
 public:
  std::span<const std::string_view> GetGameplayManagersInOrder() const override {
    return _standard.GetGameplayManagersInOrder();
  }
  engine::Task<> OnBeforeGameStartAsync(Managers*) override { return engine::CompletedTask(); }

 private:
  StandardModeConfigurator _standard;
};

}  // namespace game
