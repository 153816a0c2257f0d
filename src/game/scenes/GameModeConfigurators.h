#pragma once
// The three game-mode configurators. All give the same fourteen managers, in this order (the
// standard and endless configurators each hold the list as their ManagersInOrder; the guild
// raid's takes its standard configurator's); the standard and endless preparations complete at
// once. The guild raid's preparation waits for the boss's entrance (until its animation has
// played once, at most ENTRANCE_MAX_SECONDS of real time, and exactly that long without a spawner
// or an animator; the time scale at 1 meanwhile and restored after), places the structure and the
// first heroes, opens the battle screen and the level bar, then runs its two opening card picks of
// four cards each, waiting for each pick on the card screen.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/scenes/IGameModeConfigurator.h"

namespace pellum {
class IMessageBrokerService;
}  // namespace pellum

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

class GuildRaidBossEntranceSpawner;
class UnitSpawnManager;
struct GuildRaidInitialCardSelectionCompleteMessage;

class GuildRaidModeConfigurator final : public IGameModeConfigurator {
 public:
  static constexpr float ENTRANCE_MAX_SECONDS = 8.0f;  // real time
  static constexpr int32_t OPENING_ROUNDS = 2;
  static constexpr int32_t OPENING_CHOICES = 4;
  static constexpr int32_t FALLBACK_RAID_BOSS_ID = 50101;

  GuildRaidModeConfigurator() = default;
  GuildRaidModeConfigurator(const GuildRaidModeConfigurator&) = delete;
  GuildRaidModeConfigurator& operator=(const GuildRaidModeConfigurator&) = delete;
  ~GuildRaidModeConfigurator() override;

  std::span<const std::string_view> GetGameplayManagersInOrder() const override {
    return _standard.GetGameplayManagersInOrder();
  }
  // The entrance, the card preparation, the structure and first heroes, the battle screen and
  // the level bar, then the two opening rounds. A missing manager skips its step; an exception of
  // a step ends the opening (the time scale is put back first).
  engine::Task<> OnBeforeGameStartAsync(Managers*) override;

  // The first spawner under the active scene's roots in their order, inactive objects included.
  static GuildRaidBossEntranceSpawner* FindEntranceSpawner();
  // The raid's boss from the guild's cached raid status, else FALLBACK_RAID_BOSS_ID.
  static int32_t EntranceBossId();

 private:
  static engine::Task<> WaitForEntranceAnimationAsync();
  static void PrepareInitialCardSelection();
  engine::Task<> ShowInitialCardSelectionsAsync();
  void OnInitialCardSelectionComplete(const GuildRaidInitialCardSelectionCompleteMessage& message);
  void UnsubscribeSelectionComplete();

  StandardModeConfigurator _standard;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  // The battle the opening began in, by its heroes' manager; the opening stops once it is gone.
  engine::Ref<UnitSpawnManager> _openingBattle;
  bool _hadBattle = false;
  bool IsOpeningBattleAlive() const;
  bool _isWaitingForCardSelection = false;
  bool _isSubscribed = false;
};

}  // namespace game
