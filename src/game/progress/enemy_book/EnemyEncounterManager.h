#pragma once
// First encounters: the first time an enemy kind spawns in a battle on this device, one
// `EnemyEncounterEventData` announces it (the battle HUD introduces the kind). A battle manager,
// created and initialised for each battle right after the enemy manager, so it hears the first
// wave's spawns; cleaned up when the battle is left.
//
// The memory of met kinds is device-local, one key per kind in the local store,
// "FirstEncounter_Enemy_<id>" = 1 (any other value counts as not met), independent of the
// enemy book's server-saved discoveries. It is read back at each battle's start for every enemy
// record of "ScriptableObjects/EnemyData"; a newly met kind is added to the set and written and
// flushed before anyone hears of it, so three spawns of a new kind in one frame announce it once.
// Split children and spawns without a controller never count. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/data/units/EnemyDataSO.h"

namespace game {

class EnemyEncounterManager : public BaseService {
 public:
  static constexpr const char* ENCOUNTER_KEY_PREFIX = "FirstEncounter_Enemy_";
  static std::string KeyOf(int32_t enemyID) { return ENCOUNTER_KEY_PREFIX + std::to_string(enemyID); }

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  bool IsFirstEncounter(int32_t enemyID) const { return !_encounteredEnemies.contains(enemyID); }
  // Marks the kind met, stores it and announces it; nothing for a kind met already.
  void RecordEncounter(int32_t enemyID);
  // Forgets every met kind of the shipped enemy records (no flow of the game calls it).
  void ClearAllEncounterData();

 private:
  void HandleEnemySpawned(const EnemySpawnedMessage& eventData);
  // Every enemy record of the shipped folder; nothing (logged) without a resource manager.
  std::optional<std::vector<std::shared_ptr<const EnemyDataSO>>> LoadEnemyRecords();
  void LoadEncounteredEnemies();
  void SaveEncounterData(int32_t enemyID);

  std::unordered_set<int32_t> _encounteredEnemies;
  bool _subscribed = false;
};

}  // namespace game
