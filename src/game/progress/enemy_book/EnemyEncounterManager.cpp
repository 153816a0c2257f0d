/*
 * Keeps the met enemy kinds in a set that mirrors flags in the local prefs. Initialisation fills
 * the set from those flags and then subscribes to spawn messages. A spawn whose kind is missing
 * from the set is inserted, saved and published, in that order. Cleanup ends the subscription but
 * leaves the set, which the next load empties first.
 */
#include "game/progress/enemy_book/EnemyEncounterManager.h"

#include "engine/platform/Prefs.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/units/EnemyDataSO.h"

namespace game {

REGISTER_MANAGER(EnemyEncounterManager);

namespace {
constexpr const char* ENCOUNTER_NO_RESOURCE_MANAGER = "ResourceManager를 찾을 수 없습니다";
}  // namespace

engine::Task<> EnemyEncounterManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  engine::Task<> base = BaseService::InitializeAsync();
  co_await base;
  LoadEncounteredEnemies();
  // Subscribing follows the load, so no spawn is judged against an unfilled set. The flag keeps a
  // repeated initialisation from subscribing a second time.
  if (!_subscribed) {
    MessageBroker().Subscribe<EnemySpawnedMessage>(this, &EnemyEncounterManager::HandleEnemySpawned);
    _subscribed = true;
  }
}

void EnemyEncounterManager::Cleanup() {
  if (_subscribed) {
    // The broker may already be gone at teardown, hence TryResolve with a null check; the flag is
    // reset either way.
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<EnemySpawnedMessage>(this);
    _subscribed = false;
  }
  BaseService::Cleanup();
}

std::optional<std::vector<std::shared_ptr<const EnemyDataSO>>> EnemyEncounterManager::LoadEnemyRecords() {
  ResourceManager* resources = GetManager<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError(ENCOUNTER_NO_RESOURCE_MANAGER);
    return std::nullopt;
  }
  RegisterTableAssetLoaders();
  return resources->LoadAllResourcesInFolder<EnemyDataSO>(EnemyDataSO::FOLDER);
}

void EnemyEncounterManager::LoadEncounteredEnemies() {
  _encounteredEnemies.clear();
  const auto records = LoadEnemyRecords();
  // Without records the set stays empty, so every kind then passes for a first encounter.
  if (!records) return;
  engine::Prefs& prefs = engine::Prefs::Default();
  for (const auto& record : *records) {
    // For ID 7 the key is "FirstEncounter_Enemy_7"; a missing key reads as 0 and the kind stays
    // out of the set.
    if (prefs.GetInt(KeyOf(record->enemyID), 0) == 1) _encounteredEnemies.insert(record->enemyID);
  }
}

void EnemyEncounterManager::HandleEnemySpawned(const EnemySpawnedMessage& eventData) {
  const BaseEnemyController* enemy = eventData.EnemyController.Get();
  if (enemy == nullptr || enemy->IsSplitEnemy) return;
  if (IsFirstEncounter(eventData.EnemyID)) RecordEncounter(eventData.EnemyID);
}

void EnemyEncounterManager::RecordEncounter(int32_t enemyID) {
  // insert() reports false for an ID already present, which ends a duplicate call here. Inserting
  // before publishing also means a listener that calls back in finds the kind already met.
  if (!_encounteredEnemies.insert(enemyID).second) return;
  SaveEncounterData(enemyID);
  EnemyEncounterEventData message;
  message.EnemyID = enemyID;
  message.IsFirstEncounter = true;
  message.UpdateTimestamp();
  MessageBroker().PublishSafe(message);
}

void EnemyEncounterManager::SaveEncounterData(int32_t enemyID) {
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt(KeyOf(enemyID), 1);
  prefs.Save();
}

void EnemyEncounterManager::ClearAllEncounterData() {
  _encounteredEnemies.clear();
  const auto records = LoadEnemyRecords();
  if (!records) return;
  engine::Prefs& prefs = engine::Prefs::Default();
  for (const auto& record : *records) {
    const std::string key = KeyOf(record->enemyID);
    if (prefs.HasKey(key)) prefs.DeleteKey(key);
  }
  // One flush covers all the deletions above.
  prefs.Save();
}

}  // namespace game
