/*
 * Runs the life of battle enemies: it loads their balance rows, spawns waves, single enemies and
 * bosses, keeps the list of living ones and settles each death. A wave becomes one coroutine per
 * enemy kind, and a normal spawn goes from row to template to pooled instance to InitializeAsync
 * and RegisterEnemy. Deaths enter at HandleEnemyDeath, which pays at once or hands over to a split
 * or death spawn group that pays when its last child falls. The coroutines share the spawn flags,
 * a version number and a cancellation source, so they look again at that state, or at their enemy
 * reference, after waiting. The balance table must be loaded before waves can spawn.
 */
#include "game/battle/enemies/EnemyManager.h"
#include "engine/util/Saturate.h"
#include "game/battle/enemies/EnemySpawnSpeedBurst.h"
#include "game/battle/enemies/NoOverlapRenderer.h"
#include "game/battle/enemies/NoOverlapUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/util/Json.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/bosses/BossNotificationUI.h"
#include "engine/render/Animator.h"
#include "game/battle/stage/SpriteFrameLoops.h"
#include "game/battle/bosses/BossTemplates.h"
#include "game/battle/bosses/NoOverlapManager.h"
#include "game/battle/enemies/DebuffContainer.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyKnockbackComponent.h"
#include "game/battle/enemies/EnemyMoveEffectEventReceiver.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/enemies/EnemyProjectile.h"
#include "game/battle/enemies/EnemySkillTemplates.h"
#include "game/battle/enemies/EnemyStealthComponent.h"
#include "game/battle/enemies/IBossController.h"
#include "game/battle/enemies/RotationOnlyEffectFollower.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/progress/enemy_book/EnemyBookManager.h"
#include "game/scenes/SceneManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/ITickService.h"

namespace game {

REGISTER_MANAGER(EnemyManager);

namespace {

constexpr const char* PROJECTILE_TEMPLATE = BossTemplates::ENEMY_PROJECTILE_TEMPLATE;

// Registration at start-up and the later lookup in LoadEnemyPrefabAsync both build their key here,
// so the two agree. Enemy 12 gives the template folder followed by "/12".
std::string EnemyTemplatePath(int32_t enemyID) {
  return std::string(EnemyManager::ENEMY_TEMPLATE_FOLDER) + "/" + std::to_string(enemyID);
}

// Whether a copy of the template carries an enemy controller (looked at under an inactive holder,
// so nothing of it wakes, and destroyed at once).
bool CarriesEnemyController(const engine::GameObjectTemplate& prefab) {
  engine::GameObject* holder = engine::GameObject::Create("EnemyTemplateProbe");
  holder->SetActive(false);
  engine::GameObject* copy = engine::Object::Instantiate(prefab, holder->transform());
  const bool carries = copy != nullptr && copy->GetComponent<BaseEnemyController>() != nullptr;
  // The answer is taken before this line because destroying the holder takes the copy under it
  // along.
  engine::Object::DestroyImmediate(holder);
  return carries;
}

// The checks run in this order because the later ones go through the pointer and its object. Null,
// a destroyed object and an inactive one all count as not on the field.
bool IsOnField(const BaseEnemyController* enemy) {
  return enemy != nullptr && engine::IsAlive(enemy->gameObject()) && enemy->gameObject()->activeInHierarchy();
}

// Decided by the controller's type, not by the enemy type in the row. The living boss count goes
// up in RegisterEnemy and down in HandleNormalEnemyDeath on this same test, so both must keep
// using it or the boss music would not switch back.
bool IsBossController(const BaseEnemyController* enemy) { return dynamic_cast<const IBossController*>(enemy) != nullptr; }

// The standard components of an enemy of this row, in their order.
void SetupEnemyComponents(BaseEnemyController& controller, const EnemyData* row, bool attacks) {
  controller.AddEnemyComponent<EnemyMovementComponent>();
  if (attacks) {
    auto* attack = controller.AddEnemyComponent<EnemyAttackComponent>();
    // Fills in the shared projectile only where the component has none, so a projectile that was
    // set before is kept.
    if (!attack->_projectilePrefab) attack->_projectilePrefab = engine::Templates::Find(PROJECTILE_TEMPLATE);
  }
  // Stealth comes only from a row, so an enemy without one gets movement and knockback alone, plus
  // the attack when the caller asks for it.
  if (row != nullptr && row->canStealth) controller.AddEnemyComponent<EnemyStealthComponent>();
  controller.AddEnemyComponent<EnemyKnockbackComponent>();
}

// The picture of an enemy kind: this folder and its id.
constexpr const char* ENEMY_SPRITE_FOLDER = "Sprites/Enemy/";

// Both values have to be above zero. A row with damage 10 and range 0 gets no attack component at
// all, and GetAttackingEnemyCount then passes that enemy over.
bool Attacks(const EnemyData& row) { return row.attackDamage > 0.0f && row.attackRange > 0.0f; }

// The web a web enemy trails while it walks: a thread up to the top of the field, off while the
// enemy stands (its walk and idle clips switch it), shrinking as the enemy closes in on the
// Vordan, and turned with the enemy as it hangs at its rope angle.
constexpr const char* WEB_EFFECT_SPRITE = "Sprites/Effects/VFX_Fire_Common4_Web";
constexpr float WEB_EFFECT_OFFSET_Y = 1.1f;

void DressWebEffect(engine::GameObject& root) {
  engine::GameObject* web = engine::GameObject::Create(EnemyMoveEffectEventReceiver::DEFAULT_EFFECT_NAME);
  web->transform()->SetParent(root.transform(), false);
  // The offset is local to the enemy, so the web hangs this far above its origin wherever it
  // walks.
  web->transform()->SetLocalPosition({0.0f, WEB_EFFECT_OFFSET_Y});
  auto* sprite = web->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>(WEB_EFFECT_SPRITE));
  sprite->SetSortingOrder(-1);
  root.AddComponent<EnemyMoveEffectEventReceiver>();
  root.AddComponent<RotationOnlyEffectFollower>();
}

// An enemy object of one row: sprite, sorting group, controller, debuffs with their visuals and
// the standard set.
engine::TemplateBuilder EnemyBuilder(std::shared_ptr<const EnemyData> row) {
  // The lambda holds its own shared pointer to the row because it outlives this call and runs when
  // an enemy object is built. A null row is allowed: the result has no sprite picture, no attack,
  // no stealth and no skill dressing, but still has a controller.
  return [row](engine::GameObject& root) {
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    if (row) sprite->SetSprite(engine::AssetDatabase::Default().Load<engine::Sprite>(ENEMY_SPRITE_FOLDER + std::to_string(row->enemyID)));
    root.AddComponent<engine::SortingGroup>();
    // A skill enemy shows its skill through an animator (there before the controller wakes) and
    // may carry the skill's own objects.
    if (auto animator = row ? EnemySkillTemplates::AnimatorFor(row->skillType) : nullptr) {
      root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(animator);
    }
    // Its place in the overlap feed, and the sprite that reads its slot there.
    root.AddComponent<NoOverlapUnit>();
    root.AddComponent<NoOverlapRenderer>();
    // The debuff visuals are built before the controller and the DebuffController are added, so
    // both find them already in place on the object.
    DebuffContainer::Build(root);
    auto* controller = root.AddComponent<BaseEnemyController>();
    root.AddComponent<DebuffController>();
    SetupEnemyComponents(*controller, row.get(), row && Attacks(*row));
    // A fresh enemy comes in with a short push along its path.
    root.AddComponent<EnemySpawnSpeedBurst>();
    if (row) EnemySkillTemplates::Dress(root, *controller, *row);
    if (row && EnemyMoveEffectEventReceiver::IsWebScaleEnemyID(row->enemyID)) DressWebEffect(root);
    if (row) SpriteFrameLoops::DressEnemy(root, row->enemyID);
  };
}

// Stamps an enemy record with the enemy and publishes it.
template <class Message>
void PublishEnemyRecord(Message& message, BaseEnemyController* enemy, int32_t enemyID) {
  // Fills the fields common to the spawned and died records, then publishes the message under its
  // own type. The managers' messages are members refilled for every enemy, so all fields must be
  // set before the publish. Without a broker the record is filled and nothing is sent.
  EnemyEventData& record = message;
  record.EnemyController = engine::Ref<BaseEnemyController>(enemy);
  record.EnemyID = enemyID;
  record.UpdateTimestamp();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->PublishSafe(message);
}

// A group none of whose children could be made pays its parent's kill at once; without a level
// manager there is nothing to pay, and the "forced" line already tells of the group.
void PayParentKill(BaseEnemyController* parent, bool wasElite) {
  // The elite flag is handed over separately because the parent has already gone back to its pool
  // by the time its group turns out empty.
  if (LevelManager* levels = FindBattleService<LevelManager>()) levels->ProcessEnemyKill(parent, false, wasElite);
}

}  // namespace

// Can be called again without harm, since a path that is already registered is skipped. Boss
// templates are registered first, so a plain row sharing a path with one of them does not replace
// it.
void EnemyManager::RegisterShippedEnemyTemplates() {
  BossTemplates::RegisterAll();
  if (!engine::Templates::Exists(PROJECTILE_TEMPLATE)) {
    engine::Templates::Register(PROJECTILE_TEMPLATE, [](engine::GameObject& root) {
      root.AddComponent<engine::SpriteRenderer>();
      root.AddComponent<EnemyProjectile>();
    });
  }
  EnemyDataSO::RegisterAssetLoader();
  for (const auto& asset : engine::AssetDatabase::Default().LoadAll<EnemyDataSO>(EnemyDataSO::FOLDER)) {
    const std::string path = EnemyTemplatePath(asset->enemyID);
    if (engine::Templates::Exists(path)) continue;
    // The builder receives its own copy of the row, cut down to the EnemyData part, so it does not
    // depend on the loaded asset staying alive.
    engine::Templates::Register(path, EnemyBuilder(std::make_shared<const EnemyData>(static_cast<const EnemyData&>(*asset))));
  }
}

// ------------------------------------------------------------------ life cycle

engine::Task<> EnemyManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  co_await BaseManager::InitializeAsync();
  RegisterShippedEnemyTemplates();
  _objectPoolService = FindBattleService<IObjectPoolService>();
  if (_objectPoolService == nullptr) RLog::LogError("IObjectPoolService를 찾을 수 없습니다. 풀링 시스템이 비활성화됩니다.");
  // A data manager that was set from outside is kept, and Cleanup leaves it in place on the same
  // condition. Otherwise it is looked up anew at every initialisation.
  if (!_storeSet) _balanceDataManager = GetManager<BalanceDataManager>();
  co_await LoadEnemyBalanceDataAsync();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<StageStartedMessage>(this, &EnemyManager::HandleStageStarted);
    // Remembered so that Cleanup unsubscribes only what was really subscribed. With no broker at
    // this moment the flag stays false.
    _stageStartedSubscribed = true;
  }
  // Covers an OnEnable that came too early to find the tick service. The flag keeps a manager that
  // is already ticking from subscribing twice.
  if (isActiveAndEnabled() && !_tickSubscribed) OnEnable();
}

void EnemyManager::OnEnable() {
  if (_tickSubscribed) return;
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  if (_tickService != nullptr) {
    _tickService->SubscribeOnUpdate(this, &EnemyManager::Tick);
    _tickSubscribed = true;
  }
}

void EnemyManager::OnDisable() {
  if (_tickService != nullptr && _tickSubscribed) _tickService->UnsubscribeOnUpdate(this, &EnemyManager::Tick);
  _tickSubscribed = false;
}

void EnemyManager::Tick(float deltaTime) {
  (void)deltaTime;
  // The tick may be subscribed before initialisation has finished, so frames until then are
  // ignored. Enemies are not updated from here, only the buff timers they all share.
  if (!IsInitialized()) return;
  BaseEnemyController::TickGlobalBuffTimers();
}

void EnemyManager::Cleanup() {
  // Spawning is stopped before the enemies are removed; otherwise a wave still waiting in a pause
  // could register new ones into the emptied list.
  StopWaveSpawn();
  CleanupAllEnemies();
  if (_stageStartedSubscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Unsubscribe<StageStartedMessage>(this);
    }
    _stageStartedSubscribed = false;
  }
  {
    std::lock_guard lock(_aliveEnemiesLock);
    _aliveEnemies.clear();
    _aliveEnemiesSnapshotDirty = true;
  }
  _activeEvasionFieldEnemies.clear();
  _activeStealthFieldEnemies.clear();
  _activeSpeedFieldEnemies.clear();
  _activeAreaEvasionFieldEnemies.clear();
  _currentWaveEnemyCount = 0;
  _aliveBossCount = 0;
  _spawnOrderCounter = SORTING_ORDER_MIN;
  _enemyDataCache.clear();
  _balanceDataLoaded = false;
  _balanceDataLoadEnded = false;
  if (!_storeSet) _balanceDataManager = nullptr;
  // The overlap feed is an object made by RegisterEnemy at the first virus. Clearing the reference
  // lets the next virus of a later session create a fresh one.
  if (engine::GameObject* overlap = _noOverlapManager.Get()) engine::Object::Destroy(overlap);
  _noOverlapManager = {};
  BaseEnemyController::ResetGlobalBuffs();
  BaseManager::Cleanup();
}

// ------------------------------------------------------------------ the table

engine::Task<> EnemyManager::LoadEnemyBalanceDataAsync() {
  // Two flags describe the load. The first says that rows are there, the second that the attempt
  // is over, with or without rows. Waiting coroutines need both, or a failed load would keep them
  // polling forever. With no data manager neither is set, and the waiters test for that case
  // themselves.
  _balanceDataLoaded = false;
  _balanceDataLoadEnded = false;
  if (_balanceDataManager == nullptr) co_return;
  std::optional<std::string> text = _balanceDataManager->LoadBalanceData("EnemyData");
  // Missing or empty text falls back to the assets shipped with the game. Text that is present but
  // does not parse does not: it is logged below and leaves the table unloaded.
  if (!text || text->empty()) {
    EnemyDataSO::RegisterAssetLoader();
    auto assets = engine::AssetDatabase::Default().LoadAll<EnemyDataSO>(EnemyDataSO::FOLDER);
    if (!assets.empty()) {
      _enemyDataCache.clear();
      for (auto& asset : assets) _enemyDataCache[asset->enemyID] = asset;
      _balanceDataLoaded = true;
    } else {
      RLog::LogError("[EnemyManager] Resources에서도 EnemyData를 찾을 수 없습니다.");
    }
    _balanceDataLoadEnded = true;
    co_return;
  }
  try {
    engine::json::JsonError error;
    auto rows = engine::json::TryReadDatas<EnemyDataJson>(*text, &error);
    // Text that does not read is a parse error; a table without its "datas" list just has no rows.
    if (!rows && !error.message.empty()) throw std::runtime_error(error.message);
    if (rows) {
      // A later row with the same id replaces the earlier one. Existing cache entries whose ids
      // are not in the table stay.
      for (const EnemyDataJson& row : *rows) _enemyDataCache[row.enemyID] = EnemyDataSOConverter::FromJson(row);
      // An empty list counts as not loaded, so EnsureBalanceDataLoadedAsync reports false and no
      // wave starts on it.
      _balanceDataLoaded = !rows->empty();
    }
  } catch (...) {
    RLog::LogError("[EnemyManager] 적 밸런스 데이터 파싱 오류: " + RLog::MessageOf(std::current_exception()));
  }
  _balanceDataLoadEnded = true;
}

// Polls until the rows are there. It gives false as soon as no load can bring them: either there
// is no data manager, or the load ended empty.
engine::Task<bool> EnemyManager::EnsureBalanceDataLoadedAsync() {
  while (!_balanceDataLoaded) {
    if (_balanceDataManager == nullptr) {
      RLog::LogError("[EnemyManager] 밸런스 데이터 프리로드 실패! BalanceDataManager가 null");
      co_return false;
    }
    if (_balanceDataLoadEnded) co_return false;  // the load ended without data: nothing to wait for
    co_await engine::Delay(BALANCE_DATA_CHECK_INTERVAL_MS);
  }
  co_return true;
}

engine::Task<std::shared_ptr<const EnemyDataSO>> EnemyManager::LoadEnemyDataAsync(int32_t enemyID) {
  // Waits only while a load can still finish. After a failed load the lookup goes on, because a
  // single enemy's asset may still be found through the resource manager below.
  while (!_balanceDataLoaded && _balanceDataManager != nullptr && !_balanceDataLoadEnded) {
    co_await engine::Delay(BALANCE_DATA_CHECK_INTERVAL_MS);
  }
  if (auto found = _enemyDataCache.find(enemyID); found != _enemyDataCache.end()) co_return found->second;
  if (auto* resources = FindBattleService<ResourceManager>()) {
    EnemyDataSO::RegisterAssetLoader();
    std::shared_ptr<const EnemyDataSO> asset = co_await resources->LoadResourceAsync<EnemyDataSO>(
        std::string(EnemyDataSO::FOLDER) + "/" + std::to_string(enemyID));
    if (asset) {
      // Stored so that the next spawn of this id needs no load. A failed load stores nothing and
      // is tried again at the next request.
      _enemyDataCache[enemyID] = asset;
      co_return asset;
    }
  }
  RLog::LogError("[EnemyManager] 적 데이터 로드 최종 실패! EnemyID=" + std::to_string(enemyID));
  co_return nullptr;
}

// ------------------------------------------------------------------ waves

void EnemyManager::StopWaveSpawn() {
  _isSpawning = false;
  _spawnCancelled = true;
  // The flag alone is not enough. A new wave sets _isSpawning back to true, and an old group
  // waking up then would take itself for part of it. The raised number tells the two apart.
  ++_spawnVersion;
  // The stopped wave's pauses end now, not at their next step; the next wave waits on a new source.
  engine::CancellationTokenSource stopped = _spawnStop;
  _spawnStop = engine::CancellationTokenSource();
  // Cancelled last, when the flags, the version and the new source are already in place, so code
  // that resumes because of it finds the spawn stopped.
  stopped.Cancel();
}

engine::Task<> EnemyManager::StartWaveSpawnAsync(std::shared_ptr<WaveDataData> waveData, bool ignoreSpawnDelay) {
  if (_isSpawning) StopWaveSpawn();
  // Each wave remembers the number it started with. If wave A holds 5 and is replaced,
  // StopWaveSpawn makes it 6 and wave B takes 7; from then on A sees 7 instead of 5 and leaves the
  // flags alone.
  const int32_t version = ++_spawnVersion;
  _lastWaveExpectedSpawnCount = 0;
  _lastWaveActualSpawnCount = 0;
  _lastWaveFailedSpawnCount = 0;
  _spawnCancelled = false;
  _isSpawning = true;
  // Taken after any StopWaveSpawn above, which swaps the source. A token fetched earlier would
  // belong to the wave that was just cancelled.
  const engine::CancellationToken stop = _spawnStop.Token();
  if (!waveData || waveData->enemyIDs.empty()) {
    RLog::LogError("[EnemyManager] 웨이브 데이터가 비어있거나 유효하지 않습니다. WaveID: " +
                   (waveData ? std::to_string(waveData->waveID) : std::string()));
    _isSpawning = false;
    co_return;
  }
  const int32_t waveID = waveData->waveID;
  if (!co_await EnsureBalanceDataLoadedAsync()) {
    RLog::LogError("[EnemyManager] 밸런스 데이터 로드 실패로 웨이브 스폰 중단! WaveID: " + std::to_string(waveID));
    // During the wait a newer wave may have started, and its flag must not be cleared by this one.
    if (_spawnVersion == version) _isSpawning = false;
    co_return;
  }
  StageManager* stage = FindBattleService<StageManager>();
  if (stage != nullptr && stage->CurrentStageData) {
    AnalyticsEventParams event("wave_try_" + std::to_string(stage->CurrentStageData->stageID) + "_" +
                               std::to_string(stage->CurrentWaveIndex + 1));
    AnalyticsEventLogger::LogEvent(event.FirebaseOnly());
  }
  if (waveData->spawnDelays > 0.0f && !ignoreSpawnDelay) {
    const int32_t delayMs = static_cast<int32_t>(waveData->spawnDelays * 1000.0f);
    // A cancelled delay returns without touching the flags, because StopWaveSpawn has already set
    // them and a new wave may own them by now.
    if (co_await engine::SuppressCancellationThrow(engine::Delay(delayMs, engine::DelayType::Scaled, stop))) co_return;
  }
  // This refers into waveData. The coroutine holds its own shared pointer to the wave, so the list
  // stays valid across every wait.
  const std::vector<int32_t>& ids = waveData->enemyIDs;
  int32_t expected = 0;
  // An id without a matching count stands for one enemy. Three ids with the counts 3 and 2 give 3
  // + 2 + 1 = 6 expected spawns. The loop below must use the same fallback, or the comparison at
  // the end would report losses that never happened.
  for (size_t i = 0; i < ids.size(); ++i) expected += i < waveData->enemyCounts.size() ? waveData->enemyCounts[i] : 1;
  _lastWaveExpectedSpawnCount = expected;

  std::vector<engine::Task<>> groups;
  for (size_t i = 0; i < ids.size() && _isSpawning && _spawnVersion == version; ++i) {
    const int32_t count = i < waveData->enemyCounts.size() ? waveData->enemyCounts[i] : 1;
    const float interval =
        i < waveData->spawnIntervals.size() ? waveData->spawnIntervals[i] : DEFAULT_SPAWN_INTERVAL_SECONDS;
    groups.push_back(SpawnEnemyGroupAsync(ids[i], count, interval, version, stop));
  }
  // All kinds of the wave are awaited together, so each keeps its own interval and does not wait
  // for the kind listed before it.
  co_await engine::WhenAll(groups);
  // A later wave spawn owns the flags now.
  if (_spawnVersion != version) co_return;
  const bool cancelled = _spawnCancelled;
  _isSpawning = false;
  if (cancelled) co_return;
  // The actual count is raised in RegisterEnemy, which also serves split children and single
  // spawns made during the wave. The difference can therefore fall below zero, and that is treated
  // as nothing missing.
  const int32_t missing = expected - _lastWaveActualSpawnCount;
  if (missing <= 0) co_return;
  RLog::LogError("[EnemyManager] ★ 웨이브 스폰 누락 발생! WaveID: " + std::to_string(waveID) + ", 예상: " +
                 std::to_string(expected) + ", 실제: " + std::to_string(_lastWaveActualSpawnCount) +
                 ", 누락: " + std::to_string(missing) + ", 실패: " + std::to_string(_lastWaveFailedSpawnCount));
  stage = FindBattleService<StageManager>();
  AnalyticsEventParams event("spawn_missing");
  event.WithParameter("wave_id", waveID)
      .WithParameter("stage_id", stage != nullptr && stage->CurrentStageData ? stage->CurrentStageData->stageID : 0)
      .WithParameter("wave_index", stage != nullptr ? stage->CurrentWaveIndex : 0)
      .WithParameter("expected_count", expected)
      .WithParameter("actual_count", _lastWaveActualSpawnCount)
      .WithParameter("missing_count", missing)
      .WithParameter("failed_count", _lastWaveFailedSpawnCount);
  AnalyticsEventLogger::LogEvent(event.FirebaseOnly());
  // Runs only for a wave that ended by itself. A stopped wave has left above, so its unspawned
  // enemies are neither logged as missing nor paid for.
  CompensateMissingSpawnExperience(missing, waveID);
}

engine::Task<> EnemyManager::SpawnEnemyGroupAsync(int32_t enemyID, int32_t enemyCount, float spawnInterval,
                                                  int32_t spawnVersion, engine::CancellationToken stop) {
  // The flag and the version are read again before every enemy, since both can change during the
  // spawn or the pause of the one before.
  for (int32_t i = 0; i < enemyCount && _isSpawning && _spawnVersion == spawnVersion; ++i) {
    bool placed = false;
    for (int32_t attempt = 1; attempt <= REGISTER_RETRY_COUNT && !placed; ++attempt) {
      bool failedWithError = false;
      try {
        placed = co_await SpawnSingleEnemyWithResultAsync(enemyID);
      } catch (...) {
        failedWithError = true;
        RLog::LogError("[EnemyManager] 적 스폰 예외 발생: " + std::to_string(enemyID) + " - " +
                       RLog::MessageOf(std::current_exception()));
      }
      // Only a plain failure waits before the next try. An exception leads straight to the next
      // attempt, and the last attempt has no pause after it. Both kinds use up the same number of
      // tries.
      if (!placed && !failedWithError && attempt < REGISTER_RETRY_COUNT) {
        if (co_await engine::SuppressCancellationThrow(
                engine::Delay(REGISTER_RETRY_DELAY_MS, engine::DelayType::Scaled, stop))) {
          co_return;
        }
      }
    }
    if (!placed) {
      // One enemy counts once here, however many tries it took. The group then goes on with its
      // next enemy.
      ++_lastWaveFailedSpawnCount;
      RLog::LogError("[EnemyManager] ★ 적 스폰 최종 실패 (재시도 " + std::to_string(REGISTER_RETRY_COUNT) +
                     "회 후): EnemyID=" + std::to_string(enemyID));
    }
    // Pauses lie between enemies, not after the last one. Three enemies at an interval of 0.5 wait
    // 500 ms twice. An interval of zero or less brings them in without a pause.
    if (i < enemyCount - 1 && spawnInterval > 0.0f) {
      const int32_t intervalMs = static_cast<int32_t>(spawnInterval * 1000.0f);
      if (co_await engine::SuppressCancellationThrow(engine::Delay(intervalMs, engine::DelayType::Scaled, stop))) {
        co_return;
      }
    }
  }
}

// Makes up for enemies that never appeared by granting one experience point for each, so 4 missing
// enemies give 4 points. Nothing is paid once the stage has stopped running.
void EnemyManager::CompensateMissingSpawnExperience(int32_t missingCount, int32_t waveID) {
  if (missingCount < 1) return;
  StageManager* stage = FindBattleService<StageManager>();
  if (stage == nullptr || !IsStageRunning(*stage)) return;
  LevelManager* levels = FindBattleService<LevelManager>();
  if (levels == nullptr) {
    RLog::LogError("[EnemyManager] 누락 보상 실패 - LevelManager 없음. WaveID: " + std::to_string(waveID) +
                   ", 누락 수: " + std::to_string(missingCount));
    return;
  }
  levels->GainExperience(missingCount, nullptr);
}

// ------------------------------------------------------------------ spawn positions

float EnemyManager::GetSpawnYAdjustment() const {
  ArkManager* ark = FindBattleService<ArkManager>();
  // The shift applies in ark mode alone. All three spawn position methods add it, so they stay at
  // one common height.
  return ark != nullptr && ark->IsArkMode() ? ark->GetSpawnYOffset() : 0.0f;
}

engine::Vector2 EnemyManager::GetSpawnPosition() const {
  return {EnemyBattleRandom::Source().Range(DEFAULT_SPAWN_X_MIN, DEFAULT_SPAWN_X_MAX),
          DEFAULT_SPAWN_Y + GetSpawnYAdjustment()};
}

engine::Vector2 EnemyManager::GetRopeSpawnPosition() const {
  engine::Random& random = EnemyBattleRandom::Source();
  // Starts at the right edge of the normal spawn range and goes outward, then is mirrored to the
  // left half of the time. Rope enemies placed here therefore never come down in the middle of the
  // field.
  float x = DEFAULT_SPAWN_X_MAX + random.Range(0.0f, ROPE_SPAWN_X_OFFSET_MAX);
  if (random.Value() < 0.5f) x = -x;
  return {x, DEFAULT_SPAWN_Y + GetSpawnYAdjustment()};
}

engine::Vector2 EnemyManager::GetRopeSpawnPositionIncludingCenter() const {
  return {EnemyBattleRandom::Source().Range(-ROPE_SPAWN_X_TOTAL_MAX, ROPE_SPAWN_X_TOTAL_MAX),
          DEFAULT_SPAWN_Y + GetSpawnYAdjustment()};
}

engine::Vector2 EnemyManager::CalculateSplitPosition(engine::Vector2 position, int32_t index, int32_t totalCount) {
  // Spreads the children evenly on a circle of radius 1 around the parent. For two children the
  // angles are 0 and 180 degrees, so one stands 1 to the right and the other 1 to the left.
  // totalCount must be above zero, as it is the divisor.
  const float angle = 360.0f / static_cast<float>(totalCount) * static_cast<float>(index) * 3.14159265358979f / 180.0f;
  float x = position.x + std::cos(angle);
  const float y = position.y + std::sin(angle);
  if (x < -SPLIT_X_LIMIT || x > SPLIT_X_LIMIT) {
    // A parent inside the limits only has the child's x pulled back to the edge. With the parent
    // 0.25 inside the right limit, the right child lands on the limit and the left one 1.25 inside
    // it.
    if (position.x >= -SPLIT_X_LIMIT && position.x <= SPLIT_X_LIMIT) {
      x = std::clamp(x, -SPLIT_X_LIMIT, SPLIT_X_LIMIT);
    } else {
      // A parent outside the limits is first moved to the edge, and the child is placed 0.8 from
      // there. With the parent 3 beyond the right limit, the right child ends on the limit and the
      // left one 0.8 inside it. Clamping alone would put both on the same spot.
      x = std::clamp(std::clamp(position.x, -SPLIT_X_LIMIT, SPLIT_X_LIMIT) + std::cos(angle) * 0.8f, -SPLIT_X_LIMIT,
                     SPLIT_X_LIMIT);
    }
  }
  return {x, y};
}

// ------------------------------------------------------------------ single spawns

engine::Task<bool> EnemyManager::SpawnSingleEnemyWithResultAsync(int32_t enemyID) {
  co_return co_await SpawnSingleEnemyWithResultAsync(enemyID, GetSpawnPosition(), true);
}

// The wave's way to spawn: true tells the group that the enemy counts as placed, false makes it
// try again. It refuses at once while the table or the pool service is missing.
engine::Task<bool> EnemyManager::SpawnSingleEnemyWithResultAsync(int32_t enemyID, engine::Vector2 spawnPosition,
                                                                 bool shouldGiveExperience) {
  if (!_balanceDataLoaded || PoolService() == nullptr) co_return false;
  std::shared_ptr<const EnemyDataSO> data = co_await LoadEnemyDataAsync(enemyID);
  if (!data) {
    RLog::LogError("[EnemyManager] 적 데이터 로드 실패: " + std::to_string(enemyID));
    co_return false;
  }
  if (data->enemyType == EEnemyType::Boss || data->enemyType == EEnemyType::PunchingBag) {
    engine::Ref<BaseEnemyController> boss = co_await SpawnBossAsync(enemyID);
    co_return static_cast<bool>(boss);
  }
  BaseEnemyController* enemy = co_await GetEnemyFromPoolAsync(enemyID, data, spawnPosition);
  if (enemy == nullptr) {
    RLog::LogError("[EnemyManager] 적 풀 생성 실패: " + std::to_string(enemyID));
    co_return false;
  }
  engine::Ref<BaseEnemyController> held(enemy);
  enemy->SetExperienceGrant(shouldGiveExperience);
  co_await enemy->InitializeAsync(enemyID, data);
  // The enemy can be destroyed while it initialises. The reference then turns empty, and the raw
  // pointer must not be used any more.
  if (!held) co_return false;
  EnableAndResetComponents(enemy);
  if (!co_await RegisterEnemyWithRetryAsync(enemy)) {
    RLog::LogError("[EnemyManager] 적 등록 최종 실패 - 풀로 반환: " + std::to_string(enemyID));
    if (held) ReturnEnemyToPool(held.Get());
    co_return false;
  }
  co_return true;
}

// RegisterEnemy reports nothing, so success is read from the living count growing. An enemy that
// is not initialised or not active yet gets another try after a pause, while one that is pooled or
// being destroyed is given up at once.
engine::Task<bool> EnemyManager::RegisterEnemyWithRetryAsync(BaseEnemyController* enemy) {
  if (enemy == nullptr) co_return false;
  engine::Ref<BaseEnemyController> held(enemy);
  for (int32_t attempt = 1; attempt <= REGISTER_RETRY_COUNT; ++attempt) {
    // Read anew on each round, because the enemy may have been destroyed during the pause.
    BaseEnemyController* current = held.Get();
    if (current == nullptr) co_return false;
    if (!current->IsInitialized() || !IsOnField(current)) {
      if (attempt < REGISTER_RETRY_COUNT) co_await engine::Delay(REGISTER_RETRY_DELAY_MS);
      continue;
    }
    if (current->IsInPool() || current->IsBeingDestroyed()) co_return false;
    const int32_t before = AliveEnemyCount();
    RegisterEnemy(current);
    if (AliveEnemyCount() > before) co_return true;
    if (attempt < REGISTER_RETRY_COUNT) co_await engine::Delay(REGISTER_RETRY_DELAY_MS);
  }
  co_return false;
}

engine::Task<> EnemyManager::SpawnSingleEnemyAsync(int32_t enemyID) {
  co_await SpawnSingleEnemyAsync(enemyID, GetSpawnPosition(), true);
}

engine::Task<> EnemyManager::SpawnSingleEnemyAsync(int32_t enemyID, bool shouldGiveExperience) {
  // The overload called below makes the same checks. Making them here as well returns before
  // GetSpawnPosition draws a number from the battle's random source.
  if (!_balanceDataLoaded || PoolService() == nullptr) co_return;
  co_await SpawnSingleEnemyAsync(enemyID, GetSpawnPosition(), shouldGiveExperience);
}

// The variant for callers that need no result. Rows of a boss type go to SpawnBossAsync and ignore
// the given position. Registration is tried once, without the retries of the wave path.
engine::Task<> EnemyManager::SpawnSingleEnemyAsync(int32_t enemyID, engine::Vector2 spawnPosition,
                                                   bool shouldGiveExperience) {
  if (!_balanceDataLoaded || PoolService() == nullptr) co_return;
  std::shared_ptr<const EnemyDataSO> data = co_await LoadEnemyDataAsync(enemyID);
  if (!data) {
    RLog::LogError("[EnemyManager] 적 데이터 로드 실패: " + std::to_string(enemyID));
    co_return;
  }
  if (data->enemyType == EEnemyType::Boss || data->enemyType == EEnemyType::PunchingBag ||
      data->enemyType == EEnemyType::RaidBoss) {
    co_await SpawnBossAsync(enemyID);
    co_return;
  }
  BaseEnemyController* enemy = co_await GetEnemyFromPoolAsync(enemyID, data, spawnPosition);
  if (enemy == nullptr) {
    RLog::LogError("[EnemyManager] 적 생성 실패: " + std::to_string(enemyID));
    co_return;
  }
  engine::Ref<BaseEnemyController> held(enemy);
  enemy->SetExperienceGrant(shouldGiveExperience);
  co_await enemy->InitializeAsync(enemyID, data);
  if (!held) co_return;
  EnableAndResetComponents(held.Get());
  RegisterEnemy(held.Get());
}

// Returns the enemy so the caller can go on working with it, and an empty reference when the data
// or the instance could not be had. It has no boss branch, so every row given here is spawned from
// the pool.
engine::Task<engine::Ref<BaseEnemyController>> EnemyManager::SpawnSingleEnemyAtPositionAsync(
    int32_t enemyID, engine::Vector2 position, bool shouldGiveExperience) {
  std::shared_ptr<const EnemyDataSO> data = co_await LoadEnemyDataAsync(enemyID);
  if (!data) {
    RLog::LogError("적 데이터 로드 실패: " + std::to_string(enemyID));
    co_return engine::Ref<BaseEnemyController>();
  }
  BaseEnemyController* enemy = co_await GetEnemyFromPoolAsync(enemyID, data, position);
  if (enemy == nullptr) {
    RLog::LogError("적 생성 실패: " + std::to_string(enemyID));
    co_return engine::Ref<BaseEnemyController>();
  }
  engine::Ref<BaseEnemyController> held(enemy);
  enemy->SetExperienceGrant(shouldGiveExperience);
  co_await enemy->InitializeAsync(enemyID, data);
  if (!held) co_return held;
  EnableAndResetComponents(held.Get());
  RegisterEnemy(held.Get());
  co_return held;
}

// ------------------------------------------------------------------ bosses

engine::Task<engine::Ref<BaseEnemyController>> EnemyManager::SpawnBossAsync(int32_t bossID) {
  std::shared_ptr<const EnemyDataSO> data = co_await LoadEnemyDataAsync(bossID);
  if (!data) {
    RLog::LogError("보스 데이터 로드 실패: " + std::to_string(bossID));
    co_return engine::Ref<BaseEnemyController>();
  }
  if (data->enemyType != EEnemyType::Boss && data->enemyType != EEnemyType::PunchingBag &&
      data->enemyType != EEnemyType::RaidBoss) {
    // A row that is no boss is still spawned, as a normal enemy at a random position. The caller
    // gets an empty reference for it, since that path hands no enemy back.
    co_await SpawnSingleEnemyAsync(bossID, GetSpawnPosition(), true);
    co_return engine::Ref<BaseEnemyController>();
  }
  co_return co_await CreateBossWithSpecialSpawn(bossID, data);
}

engine::Task<engine::Ref<BaseEnemyController>> EnemyManager::CreateBossWithSpecialSpawn(
    int32_t bossID, std::shared_ptr<const EnemyDataSO> enemyData) {
  // The boss is created outside the view and brought in by its own entrance, so it is not seen
  // standing still before that.
  BaseEnemyController* created = co_await CreateBossDirectly(bossID, enemyData, GetOffScreenSpawnPosition());
  if (created == nullptr) {
    RLog::LogError("보스 생성 실패: " + std::to_string(bossID));
    co_return engine::Ref<BaseEnemyController>();
  }
  engine::Ref<BaseEnemyController> boss(created);
  auto* contract = dynamic_cast<IBossController*>(created);
  // Without the boss contract there is no entrance to play. The enemy goes straight to a normal
  // spawn position and is registered there.
  if (contract == nullptr) {
    created->transform()->SetPosition(GetSpawnPosition());
    RegisterEnemy(created);
    co_return boss;
  }
  bool registered = false;
  try {
    const engine::Vector2 target = contract->GetDesiredSpawnPosition();
    if (enemyData->enemyType != EEnemyType::PunchingBag && enemyData->enemyType != EEnemyType::RaidBoss) {
      ShowBossNotification();
    }
    co_await contract->PlayEnterAnimationAsync(target);
    // The boss may have been destroyed during its entrance. The contract pointer leads to the same
    // object, so this check also guards its use below.
    if (!boss) co_return boss;
    // Registered only after the entrance. Until then the boss is not in AliveEnemies, and neither
    // the spawn message nor the boss music has gone out. Its logic starts after this and runs on
    // without being awaited.
    RegisterEnemy(boss.Get());
    registered = true;
    contract->StartBossLogicAsync().Forget();
  } catch (const engine::OperationCanceled&) {
    co_return boss;
  } catch (...) {
    RLog::LogError("보스 시스템 처리 중 오류: " + std::to_string(bossID) + ", " +
                   RLog::MessageOf(std::current_exception()));
    if (BaseEnemyController* still = boss.Get()) still->transform()->SetPosition(GetSpawnPosition());
  }
  (void)registered;
  co_return boss;
}

void EnemyManager::ShowBossNotification() {
  UIManager* ui = nullptr;
  if (ServiceAccessor::TryGet<UIManager>(ui) && ui != nullptr) ui->Show<BossNotificationUI>();
}

engine::Task<BaseEnemyController*> EnemyManager::CreateBossDirectly(int32_t bossID,
                                                                   std::shared_ptr<const EnemyDataSO> enemyData,
                                                                   engine::Vector2 spawnPosition) {
  Template bossTemplate = co_await LoadEnemyPrefabAsync(bossID);
  engine::GameObject* object = nullptr;
  if (bossTemplate) {
    // Bosses are instantiated directly and take no instance from the enemy pool, unlike the
    // enemies of GetEnemyFromPoolAsync.
    object = engine::Object::Instantiate(*bossTemplate);
    if (object != nullptr) object->transform()->SetPosition(spawnPosition);
  } else {
    object = engine::GameObject::Create("Boss_" + std::to_string(bossID));
    object->transform()->SetPosition(spawnPosition);
  }
  if (object == nullptr) {
    RLog::LogError("[EnemyManager] 보스 오브젝트 생성 실패: " + std::to_string(bossID));
    co_return nullptr;
  }
  BaseEnemyController* controller = object->GetComponent<BaseEnemyController>();
  if (controller == nullptr) {
    RLog::LogError("보스 오브젝트에 컨트롤러가 없습니다: " + std::to_string(bossID));
    co_return nullptr;
  }
  engine::Ref<BaseEnemyController> held(controller);
  SetupEnemyComponents(*controller, enemyData.get(), enemyData && Attacks(*enemyData));
  co_await controller->InitializeAsync(bossID, enemyData);
  // Read through the reference, so a boss destroyed during InitializeAsync comes back as null and
  // not as a dangling pointer.
  co_return held.Get();
}

// ------------------------------------------------------------------ pooled instances

engine::Task<EnemyManager::Template> EnemyManager::GetOrLoadEnemyPrefab(int32_t enemyID,
                                                                        std::shared_ptr<const EnemyDataSO> enemyData) {
  // An entry holding a null template is treated as no entry, so a failed lookup is tried again at
  // the next spawn.
  if (auto cached = _enemyPrefabCache.find(enemyID); cached != _enemyPrefabCache.end() && cached->second) {
    co_return cached->second;
  }
  Template found = co_await LoadEnemyPrefabAsync(enemyID);
  // A template without an enemy controller is of no use to the pool, so one is built from the row
  // instead. The result is cached by id, which also keeps the costly probe copy from being made at
  // every spawn.
  if (!found || !CarriesEnemyController(*found)) found = CreateEnemyPrefab(enemyID, enemyData);
  _enemyPrefabCache[enemyID] = found;
  co_return found;
}

engine::Task<EnemyManager::Template> EnemyManager::LoadEnemyPrefabAsync(int32_t enemyID) {
  const std::string path = EnemyTemplatePath(enemyID);
  // With a resource manager its answer is final, even when it is empty. The template registry is
  // asked directly only when there is no such manager.
  if (auto* resources = FindBattleService<ResourceManager>()) {
    co_return co_await resources->LoadResourceAsync<engine::GameObjectTemplate>(path);
  }
  co_return engine::Templates::Find(path);
}

EnemyManager::Template EnemyManager::CreateEnemyPrefab(int32_t enemyID, std::shared_ptr<const EnemyDataSO> enemyData) {
  return engine::Templates::Register(
      "Enemy_" + std::to_string(enemyID) + "_Template",
      EnemyBuilder(enemyData ? std::make_shared<const EnemyData>(static_cast<const EnemyData&>(*enemyData)) : nullptr));
}

engine::Task<BaseEnemyController*> EnemyManager::GetEnemyFromPoolAsync(int32_t enemyID,
                                                                       std::shared_ptr<const EnemyDataSO> enemyData,
                                                                       engine::Vector2 spawnPosition) {
  Template prefab = co_await GetOrLoadEnemyPrefab(enemyID, enemyData);
  if (!prefab) {
    RLog::LogError("적 프리팹을 로드할 수 없습니다: " + std::to_string(enemyID));
    co_return nullptr;
  }
  // A missing pool service throws, while a missing template or instance gives null. Callers that
  // do not check the service first see their coroutine end with this exception.
  if (PoolService() == nullptr) throw std::runtime_error("IObjectPoolService is not available");
  auto pool = PoolService()->GetPool<BaseEnemyController>(prefab, _defaultPoolCapacity, _defaultPoolMaxSize);
  BaseEnemyController* enemy = pool ? pool->Spawn() : nullptr;
  if (enemy == nullptr) {
    RLog::LogError("풀에서 적 인스턴스를 가져올 수 없습니다: " + std::to_string(enemyID));
    co_return nullptr;
  }
  if (enemyData && enemyData->moveType == EEnemyMoveType::Rope) {
    // Rope enemies always start from the top, so the position the caller passed is replaced, also
    // for a split child or a spawn at a chosen point. One id draws from the whole width, centre
    // included.
    spawnPosition = enemyID == ROPE_WIDE_ENEMY_ID ? GetRopeSpawnPositionIncludingCenter() : GetRopeSpawnPosition();
  }
  enemy->transform()->SetPosition(spawnPosition);
  co_return enemy;
}

// ------------------------------------------------------------------ the registry

void EnemyManager::RegisterEnemy(BaseEnemyController* enemy) {
  if (enemy == nullptr) return;
  {
    std::lock_guard lock(_aliveEnemiesLock);
    // Registering an enemy twice changes nothing: neither the counts nor the messages. The retry
    // loop relies on this, since it may call again for an enemy it is unsure about.
    if (std::find(_aliveEnemies.begin(), _aliveEnemies.end(), enemy) != _aliveEnemies.end()) return;
    if (enemy->IsInPool() || enemy->IsBeingDestroyed() || !IsOnField(enemy) || !enemy->IsInitialized()) return;
    _aliveEnemies.push_back(enemy);
    _aliveEnemiesSnapshotDirty = true;
    ++_currentWaveEnemyCount;
  }
  // From here on the lock is released, so the services and subscribers called below may ask for
  // AliveEnemies themselves.
  ++_lastWaveActualSpawnCount;
  if (auto* group = enemy->GetComponent<engine::SortingGroup>()) {
    if (std::optional<int32_t> order = enemy->SortingOrderOverride()) {
      // An enemy with its own order does not use up a counter value. The others get rising orders
      // so that overlapping enemies draw in a steady sequence, and after the maximum the counter
      // starts again at the minimum.
      group->SetSortingOrder(*order);
    } else {
      group->SetSortingOrder(_spawnOrderCounter);
      _spawnOrderCounter = _spawnOrderCounter >= SORTING_ORDER_MAX ? SORTING_ORDER_MIN : _spawnOrderCounter + 1;
    }
  }
  if (auto* detection = FindBattleService<DetectionManager>()) detection->RegisterEnemy(enemy);
  if (!enemy->IsSplitEnemy && enemy->EnemyData()) {
    if (auto* book = FindBattleService<EnemyBookManager>())
      book->RegisterEnemyOnSpawn(enemy->EnemyData()->enemyID, enemy->EnemyData()->enemyType);
  }
  // The overlap feed is created once, when the first enemy of the virus id range appears, so
  // battles without such enemies do not carry it.
  if (!_noOverlapManager && enemy->EnemyID() >= VIRUS_ENEMY_ID_MIN && enemy->EnemyID() <= VIRUS_ENEMY_ID_MAX) {
    engine::GameObject* feed = engine::GameObject::Create(NO_OVERLAP_MANAGER_NAME);
    feed->AddComponent<NoOverlapManager>();
    _noOverlapManager = engine::Ref<engine::GameObject>(feed);
  }
  // Split children end here. They are in the living list and the detection, but raise no spawn
  // message and are not counted as bosses.
  if (enemy->IsSplitEnemy) return;
  PublishEnemyRecord(_enemySpawnedMessage, enemy, enemy->EnemyID());
  if (IsBossController(enemy)) {
    // Only the step from no boss to one starts the music. A second boss joining the first does not
    // restart it.
    if (++_aliveBossCount == 1) PlayBossBGMAsync().Forget();
  }
}

void EnemyManager::UnregisterEnemy(BaseEnemyController* enemy) {
  if (enemy == nullptr) return;
  bool removed = false;
  {
    std::lock_guard lock(_aliveEnemiesLock);
    auto found = std::find(_aliveEnemies.begin(), _aliveEnemies.end(), enemy);
    if (found != _aliveEnemies.end()) {
      _aliveEnemies.erase(found);
      removed = true;
    }
    _aliveEnemiesSnapshotDirty = true;
  }
  // A second call for the same enemy stops here, so the death paths may unregister it again
  // without clearing debuffs or telling the detection twice.
  if (!removed) return;
  if (DebuffController* debuffs = enemy->GetDebuffController()) {
    // An exception while clearing debuffs is caught so that the detection below is still told.
    // Otherwise it would keep an enemy that has left the list.
    try {
      debuffs->ClearAllDebuffs();
    } catch (...) {
      RLog::LogError("적 등록 해제 시 디버프 정리 실패: " + std::to_string(enemy->EnemyID()) + " - " +
                     RLog::MessageOf(std::current_exception()));
    }
  }
  if (auto* detection = FindBattleService<DetectionManager>()) detection->UnregisterEnemy(enemy);
}

// Returns a copy of the list that is rebuilt only when something changed since the last call.
// Registering or unregistering during a loop over it is fine, as that touches the real list alone.
// Calling this method again after such a change rewrites the copy, and a loop still running on it
// would break.
const std::vector<BaseEnemyController*>& EnemyManager::AliveEnemies() {
  std::lock_guard lock(_aliveEnemiesLock);
  if (_aliveEnemiesSnapshotDirty) {
    _aliveEnemiesSnapshot.assign(_aliveEnemies.begin(), _aliveEnemies.end());
    _aliveEnemiesSnapshotDirty = false;
  }
  return _aliveEnemiesSnapshot;
}

int32_t EnemyManager::AliveEnemyCount() const {
  std::lock_guard lock(_aliveEnemiesLock);
  return static_cast<int32_t>(_aliveEnemies.size());
}

bool EnemyManager::HasEliteOrBossAlive() {
  for (BaseEnemyController* enemy : AliveEnemies()) {
    if (enemy != nullptr && (enemy->IsElite() || enemy->IsBoss())) return true;
  }
  return false;
}

int32_t EnemyManager::GetAttackingEnemyCount() {
  // Counted at most once per frame. Later calls in the same frame get the first result, even if
  // enemies died or came into range in between.
  if (_cachedAttackingEnemyFrame == engine::Time::frameCount()) return _cachedAttackingEnemyCount;
  int32_t count = 0;
  for (BaseEnemyController* enemy : AliveEnemies()) {
    if (enemy == nullptr || !enemy->IsAlive()) continue;
    EnemyAttackComponent* attack = enemy->GetEnemyComponent<EnemyAttackComponent>();
    if (attack != nullptr && attack->IsInAttackRange()) ++count;
  }
  _cachedAttackingEnemyCount = count;
  _cachedAttackingEnemyFrame = engine::Time::frameCount();
  return count;
}

// ------------------------------------------------------------------ deaths

void EnemyManager::HandleEnemyDeath(BaseEnemyController* enemy) {
  if (enemy == nullptr) {
    RLog::LogError("HandleEnemyDeath: enemy가 null");
    return;
  }
  const auto& data = enemy->EnemyData();
  // A punching bag is not settled at all: it is not unregistered here, pays nothing and sends no
  // message.
  if (data && data->enemyType == EEnemyType::PunchingBag) return;
  // Tested before the skills, so a split child counts toward its group even if its own row could
  // split or spawn on death. This keeps one kill from branching on and on.
  if (enemy->IsSplitEnemy) {
    HandleSplitEnemyDeath(enemy);
    return;
  }
  const bool normalOrElite = data && (data->enemyType == EEnemyType::Normal || data->enemyType == EEnemyType::Elite);
  // Comes before the split test, so a row with both abilities uses its death spawn. Only normal
  // and elite enemies reach either one; bosses always take the normal path.
  if (normalOrElite && data->skillType == EEnemySkillType::DeathSpawn) {
    TryHandleDeathSpawnSkill(enemy);
    return;
  }
  if (normalOrElite && data->canSplit && data->splitTargetID > 0) {
    TryHandleSplittableEnemyDeath(enemy);
    return;
  }
  HandleNormalEnemyDeath(enemy);
}

engine::Task<> EnemyManager::PlayBossBGMAsync() {
  try {
    const SceneManager* scenes = FindBattleService<SceneManager>();
    if (scenes != nullptr && scenes->CurrentGameMode == GameModeType::GuildRaid) co_return;
    co_await AudioUtils::PlayBGM("boss_bgm", true, 1.0f);
  } catch (...) {
    RLog::LogError("[EnemyManager] 보스 BGM 재생 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> EnemyManager::PlayGameBGMAsync() {
  try {
    co_await AudioUtils::PlayBGM("game_bgm", true, 1.0f);
  } catch (...) {
    RLog::LogError("[EnemyManager] 게임 BGM 재생 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void EnemyManager::HandleNormalEnemyDeath(BaseEnemyController* enemy) {
  UnregisterEnemy(enemy);
  if (IsBossController(enemy)) {
    const int32_t before = _aliveBossCount--;
    // The old count is tested, and anything at or below one sets the count to zero. With two
    // bosses the first death leaves 1 and the boss music playing, and the second returns to the
    // game music. The reset also keeps the count from going negative.
    if (before <= 1) {
      _aliveBossCount = 0;
      PlayGameBGMAsync().Forget();
    }
  }
  ProcessKill(enemy, false, false, "LevelManager를 찾을 수 없어 경험치 처리 불가: " + std::to_string(enemy->EnemyID()));
  // An enemy spawned without an experience grant does not count toward the horde dungeon's kills
  // either.
  if (enemy->ShouldGiveExperience) NotifyEnemyKillToHordeDungeon();
  PublishEnemyDied(enemy, enemy->EnemyID());
}

void EnemyManager::ProcessKill(BaseEnemyController* enemy, bool isFromSplitGroup, bool treatAsElite,
                               const std::string& missingText) {
  LevelManager* levels = FindBattleService<LevelManager>();
  if (levels == nullptr) {
    RLog::LogError(missingText);
    return;
  }
  // The elite flag is passed apart from the enemy because a group is paid through its last child,
  // while it is the parent that may have been elite.
  levels->ProcessEnemyKill(enemy, isFromSplitGroup, treatAsElite);
}

void EnemyManager::NotifyEnemyKillToHordeDungeon() {
  HordeDungeonManager* horde = FindManagerQuietly<HordeDungeonManager>();
  if (horde != nullptr && horde->IsHordeDungeonContext()) horde->OnEnemyKilled();
}

bool EnemyManager::IsLuckyTarget(BaseEnemyController* enemy) const {
  if (enemy == nullptr) return false;
  CardManager* cards = FindBattleService<CardManager>();
  // Matched by instance id, so the mark belongs to this one object and not to its enemy kind.
  return cards != nullptr && cards->IsLuckyTargetEnemy(enemy->GetInstanceID());
}

void EnemyManager::PublishEnemyDied(BaseEnemyController* enemy, int32_t enemyID) {
  PublishEnemyRecord(_enemyDiedMessage, enemy, enemyID);
}

// A pooled enemy may still carry debuffs and switched-off components from its last life. Both are
// put right here, before it is registered. All components of the object are looked at, and every
// one that is an IEnemyComponent is enabled.
void EnemyManager::EnableAndResetComponents(BaseEnemyController* enemy) {
  if (enemy == nullptr) {
    RLog::LogError("EnableAndResetComponents: enemy가 null");
    return;
  }
  if (DebuffController* debuffs = enemy->GetDebuffController()) debuffs->ClearAllDebuffs();
  for (const auto& component : enemy->gameObject()->components()) {
    if (auto* enemyComponent = dynamic_cast<IEnemyComponent*>(component.get())) enemyComponent->SetIsEnabled(true);
  }
}

// Does nothing for an enemy that is already pooled or on its way out. Without a pool service, or
// when the return throws, the object is destroyed so that it does not stay behind on the field.
void EnemyManager::ReturnEnemyToPool(BaseEnemyController* enemy) {
  if (enemy == nullptr || enemy->IsInPool() || enemy->IsBeingDestroyed()) return;
  if (PoolService() == nullptr) {
    engine::Object::Destroy(enemy->gameObject());
    return;
  }
  try {
    enemy->ImmediateReturnToPool();
  } catch (...) {
    RLog::LogError("풀 반환 실패, 오브젝트 파괴: " + std::to_string(enemy->EnemyID()) + " - " +
                   RLog::MessageOf(std::current_exception()));
    if (engine::IsAlive(enemy->gameObject())) engine::Object::Destroy(enemy->gameObject());
  }
}

void EnemyManager::CleanupAllEnemies() {
  std::vector<BaseEnemyController*> copy;
  {
    std::lock_guard lock(_aliveEnemiesLock);
    // Works on a copy so that the lock is not held while bosses are stopped, the detection is told
    // and objects are destroyed, all of which may lead back to the list.
    copy = _aliveEnemies;
  }
  auto* detection = FindBattleService<DetectionManager>();
  for (BaseEnemyController* enemy : copy) {
    if (enemy == nullptr || !engine::IsAlive(enemy->gameObject())) continue;
    // A boss is stopped before its object goes, since its logic runs as a separate task that
    // nobody awaits.
    if (auto* boss = dynamic_cast<IBossController*>(enemy)) boss->ForceBossStop();
    if (detection != nullptr) detection->UnregisterEnemy(enemy);
    engine::Object::Destroy(enemy->gameObject());
  }
  {
    std::lock_guard lock(_aliveEnemiesLock);
    _aliveEnemies.clear();
    _aliveEnemiesSnapshotDirty = true;
  }
  CleanupAllSplitUIDs();
}

void EnemyManager::CleanupAllSplitUIDs() {
  std::vector<std::string> keys;
  for (const auto& entry : _splitUIDTracker) keys.push_back(entry.first);
  const std::string suffix = ELITE_KEY_SUFFIX;
  for (const std::string& key : keys) {
    if (key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
      _splitUIDTracker.erase(key);
    }
  }
  _splitUIDTracker.clear();
  _deathSpawnTracker.clear();
}

void EnemyManager::HandleStageStarted(const StageStartedMessage& message) {
  (void)message;
  // Each stage starts its sorting orders from the minimum again, so they do not depend on how many
  // enemies came before.
  _spawnOrderCounter = SORTING_ORDER_MIN;
}

void EnemyManager::AddField(EnemyList& list, BaseEnemyController* enemy) {
  if (enemy == nullptr) return;
  // An enemy is held once at most, so the list is no counter: adding it twice and removing it once
  // takes it out.
  for (const auto& entry : list) {
    if (entry.Get() == enemy) return;
  }
  list.emplace_back(enemy);
}

void EnemyManager::RemoveField(EnemyList& list, BaseEnemyController* enemy) {
  if (enemy == nullptr) return;
  list.erase(std::remove_if(list.begin(), list.end(), [enemy](const auto& entry) { return entry.Get() == enemy; }),
             list.end());
}

// ------------------------------------------------------------------ splits, death spawns, merges

std::string EnemyManager::GenerateSplitUID() {
  // Eight hex digits and the closing zero. The value 255 becomes "000000ff". The padding keeps
  // every id the same length.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", engine::Random::Shared().NextUInt());
  return text;
}

void EnemyManager::TryHandleSplittableEnemyDeath(BaseEnemyController* enemy) {
  // A lucky target's death is announced right away. For other splitting enemies the message waits
  // until the group is finished.
  if (IsLuckyTarget(enemy)) PublishEnemyDied(enemy, enemy->EnemyID());
  UnregisterEnemy(enemy);
  CreateSplitEnemiesSimple(engine::Ref<BaseEnemyController>(enemy)).Forget();
}

engine::Task<> EnemyManager::CreateSplitEnemiesSimple(engine::Ref<BaseEnemyController> parent) {
  if (!parent || !parent->EnemyData()) {
    RLog::LogError("CreateSplitEnemiesSimple: 원본 적 또는 데이터가 null");
    co_return;
  }
  // Everything needed from the parent is read before it goes back to the pool below. After that
  // the same object may be handed out again with other data.
  const engine::Vector2 position = parent->Position();
  const int32_t childID = parent->EnemyData()->splitTargetID;
  const int32_t parentID = parent->EnemyID();
  const bool elite = parent->IsElite();
  const std::string group = GenerateSplitUID();
  // The elite mark lives under its own key beside the group's key, so it can be set now without
  // the group looking as if one child had already died.
  if (elite) _splitUIDTracker[group + ELITE_KEY_SUFFIX] = true;
  ReturnEnemyToPool(parent.Get());
  int32_t created = 0;
  for (int32_t i = 0; i < 2; ++i) {
    const engine::Vector2 at = CalculateSplitPosition(position, i, 2);
    enemyeffects::PlaySplitStart(at);
    try {
      BaseEnemyController* child = co_await CreateChildEnemyAsync(childID, at, group, false);
      if (child == nullptr) {
        RLog::LogError("분열체 생성 실패 [" + std::to_string(i) + "]: " + std::to_string(childID));
      } else {
        ++created;
      }
    } catch (...) {
      RLog::LogError("분열체 생성 중 오류 [" + std::to_string(i) + "]: " + RLog::MessageOf(std::current_exception()));
    }
  }
  if (created == 0) {
    RLog::LogError("분열체가 하나도 생성되지 않음 - 경험치 1 강제 지급: " + std::to_string(parentID));
    PayParentKill(parent.Get(), elite);
    _splitUIDTracker.erase(group + ELITE_KEY_SUFFIX);
  } else if (created == 1) {
    // The entry means that one child is already dead. With only one child made, setting it in
    // advance lets that child's death finish the group. With two children the first death sets it
    // in HandleSplitEnemyDeath.
    _splitUIDTracker[group] = true;
  }
}

void EnemyManager::TryHandleDeathSpawnSkill(BaseEnemyController* enemy) {
  if (IsLuckyTarget(enemy) || enemy->IsElite()) PublishEnemyDied(enemy, enemy->EnemyID());
  UnregisterEnemy(enemy);
  CreateDeathSpawnEnemies(engine::Ref<BaseEnemyController>(enemy)).Forget();
}

engine::Task<> EnemyManager::CreateDeathSpawnEnemies(engine::Ref<BaseEnemyController> parent) {
  if (!parent || !parent->EnemyData()) {
    RLog::LogError("CreateDeathSpawnEnemies: 원본 적 또는 데이터가 null");
    co_return;
  }
  const engine::Vector2 position = parent->Position();
  const auto& data = *parent->EnemyData();
  // The row keeps the ids as floats. A plain cast of a value outside the int32 range would be
  // undefined in C++. Zero and negative ids mean an unused slot.
  const int32_t ids[4] = {engine::SaturateFloatToInt32(data.enemyArg1), engine::SaturateFloatToInt32(data.enemyArg2),
                          engine::SaturateFloatToInt32(data.enemyArg3), engine::SaturateFloatToInt32(data.enemyArg4)};
  // Each slot has its own place around the parent. An unused slot leaves its place empty, and the
  // others do not move up.
  const engine::Vector2 offsets[4] = {{0.0f, 0.132f}, {0.0f, -0.332f}, {-0.359f, -0.272f}, {0.359f, -0.272f}};
  int32_t valid = 0;
  for (int32_t id : ids) valid += id > 0 ? 1 : 0;
  const int32_t parentID = parent->EnemyID();
  if (valid == 0) {
    RLog::LogError("CreateDeathSpawnEnemies: 유효한 스폰 ID가 없음 - EnemyID: " + std::to_string(parentID));
    HandleNormalEnemyDeath(parent.Get());
    co_return;
  }
  const bool elite = parent->IsElite();
  const std::string group = GenerateSplitUID();
  if (elite) _splitUIDTracker[group + ELITE_KEY_SUFFIX] = true;
  // Set before the first child exists, because a child can die while the next is still being
  // created. Without the entry its death would be taken for that of a plain split child.
  _deathSpawnTracker[group] = valid;
  ReturnEnemyToPool(parent.Get());
  int32_t created = 0;
  for (int32_t slot = 0; slot < 4; ++slot) {
    if (ids[slot] <= 0) continue;
    engine::Vector2 at = position + offsets[slot];
    // Only x is held within the limits; the height may differ from the parent's by the full
    // offset.
    at.x = std::clamp(at.x, -SPLIT_X_LIMIT, SPLIT_X_LIMIT);
    enemyeffects::PlaySplitStart(at);
    try {
      BaseEnemyController* child = co_await CreateChildEnemyAsync(ids[slot], at, group, true);
      if (child == nullptr) {
        RLog::LogError("DeathSpawn 분열체 생성 실패 [" + std::to_string(slot) + "]: " + std::to_string(ids[slot]));
      } else {
        ++created;
      }
    } catch (...) {
      RLog::LogError("DeathSpawn 분열체 생성 중 오류 [" + std::to_string(slot) + "]: " +
                     RLog::MessageOf(std::current_exception()));
    }
  }
  if (created == 0) {
    RLog::LogError("DeathSpawn 분열체가 하나도 생성되지 않음 - 경험치 강제 지급: " + std::to_string(parentID));
    PayParentKill(parent.Get(), elite);
    _splitUIDTracker.erase(group + ELITE_KEY_SUFFIX);
    _deathSpawnTracker.erase(group);
  } else if (created < valid) {
    // Children that already died have counted down the entry; the ones never made are taken off.
    if (auto entry = _deathSpawnTracker.find(group); entry != _deathSpawnTracker.end()) {
      // With 4 valid ids, 3 children made and one of them already dead, the entry stands at 3 and
      // drops to 2, the number still alive.
      entry->second -= valid - created;
    }
  }
}

// The group id is taken by value so that the coroutine keeps its own copy across the waits. Null
// means that no child was registered, and both callers count only the others as created.
engine::Task<BaseEnemyController*> EnemyManager::CreateChildEnemyAsync(int32_t childID, engine::Vector2 position,
                                                                       std::string groupID, bool deathSpawn) {
  const std::string prefix = deathSpawn ? "DeathSpawn 분열체" : "분열체";
  std::shared_ptr<const EnemyDataSO> data = co_await LoadEnemyDataAsync(childID);
  if (!data) {
    RLog::LogError(prefix + " 데이터 로드 실패: " + std::to_string(childID));
    co_return nullptr;
  }
  BaseEnemyController* child = co_await GetEnemyFromPoolAsync(childID, data, position);
  if (child == nullptr) {
    RLog::LogError(prefix + " 풀 생성 실패: " + std::to_string(childID));
    co_return nullptr;
  }
  engine::Ref<BaseEnemyController> held(child);
  co_await child->InitializeAsync(childID, data);
  if (!held) co_return nullptr;
  // Must come before RegisterEnemy, which reads the split mark to leave out the enemy book and the
  // spawn message. The group id set here is what leads the child's death back to its group.
  child->SetAsSplitEnemy(groupID, false);
  EnableAndResetComponents(child);
  if (!child->IsInPool() && !child->IsBeingDestroyed() && IsOnField(child)) {
    RegisterEnemy(child);
    co_return child;
  }
  RLog::LogError(prefix + " 최종 상태 확인 실패 - 등록 불가: InPool: " + (child->IsInPool() ? "True" : "False") +
                 ", BeingDestroyed: " + (child->IsBeingDestroyed() ? "True" : "False") +
                 ", Active: " + (IsOnField(child) ? "True" : "False"));
  co_return nullptr;
}

void EnemyManager::HandleSplitEnemyDeath(BaseEnemyController* enemy) {
  // A copy, so the group id stays the same whatever the kill handling below does to the enemy.
  const std::string group = enemy->SplitGroupID;
  if (group.empty()) return;
  UnregisterEnemy(enemy);
  // Death spawn groups are told apart by having a counter. Groups without one use the two-child
  // scheme below.
  if (auto entry = _deathSpawnTracker.find(group); entry != _deathSpawnTracker.end()) {
    HandleDeathSpawnEnemyDeath(enemy, group, entry->second);
    return;
  }
  // The first child to die finds no entry and sets it. The second finds it, clears it together
  // with the elite mark and pays for the group. Two children therefore give one kill, not two.
  if (_splitUIDTracker.count(group) != 0) {
    _splitUIDTracker.erase(group);
    const bool elite = _splitUIDTracker.erase(group + ELITE_KEY_SUFFIX) != 0;
    // True when the group id does not begin with the merge prefix. A merged group gets no kill
    // payment and no horde count here, but its death message still goes out.
    if (group.rfind(VIRUS_MERGE_GROUP, 0) != 0) {
      ProcessKill(enemy, true, elite, "LevelManager를 찾을 수 없어 분열 그룹 완료 처리 불가: UID " + group);
      NotifyEnemyKillToHordeDungeon();
    }
    // The message carries the parent's id from the child's row, so listeners see the death of the
    // enemy that split and not that of its child.
    const int32_t parentID = enemy->EnemyData() ? enemy->EnemyData()->splitParentID : enemy->EnemyID();
    PublishEnemyDied(enemy, parentID);
  } else {
    _splitUIDTracker[group] = true;
  }
  // The child's own death sequence returns it to its pool.
}

void EnemyManager::HandleDeathSpawnEnemyDeath(BaseEnemyController* enemy, const std::string& splitUID,
                                              int32_t remainingCount) {
  // The count is the value before this death. A group of 3 goes from 3 to 2 and from 2 to 1, and
  // the death that finds 1 clears both entries and pays once. The message then carries this last
  // child's own id.
  if (remainingCount <= 1) {
    _deathSpawnTracker.erase(splitUID);
    const bool elite = _splitUIDTracker.erase(splitUID + ELITE_KEY_SUFFIX) != 0;
    ProcessKill(enemy, true, elite, "LevelManager를 찾을 수 없어 DeathSpawn 그룹 완료 처리 불가: UID " + splitUID);
    NotifyEnemyKillToHordeDungeon();
    PublishEnemyDied(enemy, enemy->EnemyID());
  } else {
    _deathSpawnTracker[splitUID] = remainingCount - 1;
  }
}

// The merged virus grows in from nothing to its full size; one that leaves the field while
// growing (or is reused from its pool) is put back at full size.
void EnemyManager::GrowMergedVirusIn(BaseEnemyController& enemy) {
  engine::Transform* visual = enemy.transform();
  // Read before the scale is set to zero, as it is both the target of the tween and the size
  // restored at its end.
  const engine::Vector2 fullScale = visual->localScale();
  visual->SetLocalScale({0.0f, 0.0f});
  engine::Ref<BaseEnemyController> held(&enemy);
  const int32_t version = enemy.SpawnVersion();
  // The spawn version is compared as well, because a pooled object can already be living its next
  // life, where this tween must no longer run.
  auto growing = [held, version] { return held && held->SpawnVersion() == version && !held->IsInPool(); };
  engine::Tweens::Scale(visual, fullScale, MERGED_VIRUS_GROW_SECONDS)
      ->SetEase(engine::Ease::OutCubic)
      .SetLink(growing)
      .OnKill([held, fullScale] {
        if (BaseEnemyController* grown = held.Get()) grown->transform()->SetLocalScale(fullScale);
      });
}

engine::Task<> EnemyManager::SpawnMergedVirusAsync(int32_t mergedID, engine::Vector2 position, float mergedHealth) {
  std::shared_ptr<const EnemyDataSO> data = co_await LoadEnemyDataAsync(mergedID);
  if (!data) {
    RLog::LogError("[EnemyManager] 합체 바이러스 데이터 로드 실패: " + std::to_string(mergedID));
    co_return;
  }
  BaseEnemyController* enemy = co_await GetEnemyFromPoolAsync(mergedID, data, position);
  if (enemy == nullptr) {
    RLog::LogError("[EnemyManager] 합체 바이러스 풀 생성 실패: " + std::to_string(mergedID));
    co_return;
  }
  engine::Ref<BaseEnemyController> held(enemy);
  co_await enemy->InitializeAsync(mergedID, data);
  if (!held) co_return;
  // Zero or less keeps the health from the row. A merged health of 150 on a maximum of 100 raises
  // both to 150, while one of 60 sets the current health to 60 and leaves the maximum at 100.
  // Listeners are told after both values are set.
  if (mergedHealth > 0.0f) {
    enemy->CurrentHealth = mergedHealth;
    enemy->FinalMaxHealth = std::max(enemy->FinalMaxHealth, mergedHealth);
    enemy->NotifyHealthChanged();
  }
  EnableAndResetComponents(enemy);
  GrowMergedVirusIn(*enemy);
  if (!enemy->IsInPool() && !enemy->IsBeingDestroyed() && IsOnField(enemy)) {
    RegisterEnemy(enemy);
    // Granted only to a virus that passed the checks above, so one lost while initialising or
    // growing in gets no extra experience.
    enemy->AddExtraExp(VIRUS_MERGE_EXTRA_EXP);
  }
}

}  // namespace game
