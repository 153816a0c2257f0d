#pragma once
// The three game-mode configurators. All give the same fourteen managers, in this order (the
// standard and endless configurators each hold the list as their ManagersInOrder; the guild
// raid's takes its standard configurator's); the standard and endless preparations complete at
// once. The guild raid's preparation waits for the boss's entrance (at most ENTRANCE_MAX_SECONDS of
// real time, the time scale at 1 meanwhile and restored after), places the structure and the
// first heroes, opens the battle screen and the level bar, then runs its two opening card picks.

#include <array>
#include <cstdint>
#include <memory>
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
  static constexpr float ENTRANCE_MAX_SECONDS = 8.0f;
  static constexpr int32_t OPENING_ROUNDS = 2;
  static constexpr int32_t OPENING_CHOICES = 4;

  std::span<const std::string_view> GetGameplayManagersInOrder() const override {
    return _standard.GetGameplayManagersInOrder();
  }
  engine::Task<> OnBeforeGameStartAsync(Managers*) override;

 private:
  static engine::Task<> WaitForEntranceAnimationAsync();
  engine::Task<> ShowInitialCardSelectionsAsync();

  StandardModeConfigurator _standard;
  bool _isWaitingForCardSelection = false;
};

}  // namespace game
