#pragma once
// The three game-mode configurators. All give the same fourteen managers, in this order; the
// standard and endless preparations complete at once. The guild raid's preparation (its opening
// card selections and the wait for the boss's entrance) comes with the guild raid; until then
// it completes at once too.

#include <array>
#include <span>
#include <string_view>

#include "game/scenes/IGameModeConfigurator.h"

namespace game {

inline constexpr std::array<std::string_view, 14> GAMEPLAY_MANAGERS_IN_ORDER = {
    "ObjectPoolManager", "BaseSystemManager", "DetectionManager", "UnitRangeDisplayManager", "StageManager",
    "EnemyManager",      "EnemyEncounterManager", "LevelManager", "CameraShakeManager", "EffectManager",
    "DamageTextManager", "UnitSpawnManager", "GameStatisticsManager", "PerformanceManager"};

class GameplayManagerListConfigurator : public IGameModeConfigurator {
 public:
  std::span<const std::string_view> GetGameplayManagersInOrder() const override { return GAMEPLAY_MANAGERS_IN_ORDER; }
  engine::Task<> OnBeforeGameStartAsync(Managers*) override { return engine::CompletedTask(); }
};

class StandardModeConfigurator final : public GameplayManagerListConfigurator {};
class EndlessModeConfigurator final : public GameplayManagerListConfigurator {};
class GuildRaidModeConfigurator final : public GameplayManagerListConfigurator {};

}  // namespace game
