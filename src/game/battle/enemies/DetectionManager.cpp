/*
 * Keeps a registry of enemies and answers targeting queries on it by distance, stealth and class.
 * Enemies enter and leave through registration calls, while a throttled sweep driven by the tick
 * service drops those that died, went inactive or returned to the pool. Queries check each
 * candidate again, so they do not depend on the sweep having just run. Distances to the base come
 * from a time-limited cache, and distances to a given position are measured afresh. The registry,
 * cache and scratch lists share one mutex, which must be re-entrant because several queries call
 * other locking queries while holding it.
 */
#include "game/battle/enemies/DetectionManager.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/scenes/SceneManager.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(DetectionManager);

namespace {

// Dereferences enemy at once, so callers test for null earlier in the same condition.
bool ActiveInScene(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy->gameObject()) && enemy->gameObject()->activeInHierarchy();
}

}  // namespace

engine::Task<> DetectionManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  const engine::Component* base = FindCurrentBase();
  // Plain assignment, so each initialisation starts the range anew, from the base if it is alive
  // and otherwise from the default.
  _maxDetectionRange = base != nullptr && IsBaseAlive(base) ? BaseDetectionRangeOf(base) : DEFAULT_DETECTION_RANGE;
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  // Without a tick service the clock stands still: no sweep runs and no cached distance grows old.
  if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &DetectionManager::Tick);
  co_await BaseService::InitializeAsync();
}

void DetectionManager::Cleanup() {
  // Unsubscribing comes first, while the service pointer is still held, so that no later tick
  // reaches the cleared state.
  if (_tickService != nullptr) _tickService->UnsubscribeOnUpdate(this, &DetectionManager::Tick);
  _tickService = nullptr;
  {
    std::lock_guard lock(_lock);
    _detectedEnemies.clear();
    _enemyDistanceCache.clear();
    _detectedEnemiesSnapshot.clear();
    _isSnapshotDirty = true;
  }
  // Both times go back to 0 together. If only the clock were reset, say to 0 with the last update
  // left at 120, the difference would be -120 and sweeps would stop until the clock had caught up.
  // The cache entries carry times of the same clock, which is why they are cleared above as well.
  _lastDetectionUpdate = 0.0f;
  _elapsedTime = 0.0f;
  BaseService::Cleanup();
}

// Gates only the periodic sweep. Queries do not ask it and still answer from the registry when
// there is no living base.
bool DetectionManager::CanUpdateDetection() const {
  const std::string& scene = engine::SceneLoader::Get().GetActiveScene().name();
  const engine::Component* base = FindCurrentBase();
  return SceneManager::IsInGameplayScene(scene) && base != nullptr && IsBaseAlive(base);
}

void DetectionManager::Tick(float deltaTime) {
  // The detection's own clock: the tick service's steps since initialisation (the clean-up of each
  // battle sets it back to 0).
  _elapsedTime += deltaTime;
  // The clock advances even when this test fails, so the first sweep after a pause is usually due
  // at once.
  if (IsInitialized() && CanUpdateDetection()) UpdateDetection();
}

// Decides what the sweep drops. Stealth is deliberately absent from the test: a stealthed enemy
// stays registered and is filtered by each query instead. The null test must stay first, since the
// others dereference.
bool DetectionManager::IsGone(const BaseEnemyController* enemy) {
  return enemy == nullptr || enemy->IsInPool() || enemy->IsBeingDestroyed() || !ActiveInScene(enemy) ||
         !enemy->IsAlive();
}

void DetectionManager::UpdateDetection() {
  // A tick that comes too early leaves the last update time alone, so short frames add up until
  // the interval is reached.
  if (_elapsedTime - _lastDetectionUpdate < DETECTION_UPDATE_INTERVAL) return;
  _lastDetectionUpdate = _elapsedTime;
  // With no living base the last known position is kept, and distances go on being measured from
  // there.
  if (const engine::Component* base = FindCurrentBase(); base != nullptr && IsBaseAlive(base)) {
    _basePosition = BasePositionOf(base);
  }
  std::lock_guard lock(_lock);
  bool removed = false;
  // Walks from the back so that erasing entry i shifts only entries already visited, and the next
  // index is still right.
  for (size_t i = _detectedEnemies.size(); i-- > 0;) {
    const BaseEnemyController* enemy = _detectedEnemies[i].Get();
    if (!IsGone(enemy)) continue;
    // A freed enemy has no id left to ask for. Its cache entry is found by the second pass below,
    // through the handle stored in the entry.
    if (enemy != nullptr) _enemyDistanceCache.erase(enemy->GetInstanceID());
    _detectedEnemies.erase(_detectedEnemies.begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
  }
  if (removed) _isSnapshotDirty = true;
  // The cached distances of enemies that are gone (freed, pooled, dying, inactive or dead); a
  // live enemy keeps its distance, registered or not.
  _keysToRemove.clear();
  // Ids are collected first and erased afterwards, because erasing from the map inside this loop
  // would invalidate its iterator.
  for (const auto& [id, cached] : _enemyDistanceCache) {
    if (IsGone(cached.enemy.Get())) _keysToRemove.push_back(id);
  }
  for (const int32_t id : _keysToRemove) _enemyDistanceCache.erase(id);
}

// An enemy that fails a condition is refused silently and not queued, so it has to be registered
// again once it is ready. Being initialized and targetable is tested only here; the queries do not
// repeat it. A second registration of the same enemy changes nothing.
void DetectionManager::RegisterEnemy(BaseEnemyController* enemy) {
  if (enemy == nullptr || enemy->IsInPool() || enemy->IsBeingDestroyed() || !ActiveInScene(enemy) ||
      !enemy->IsInitialized() || !enemy->IsTargetable()) {
    return;
  }
  std::lock_guard lock(_lock);
  for (const auto& entry : _detectedEnemies) {
    if (entry.Get() == enemy) return;
  }
  _detectedEnemies.emplace_back(enemy);
  _isSnapshotDirty = true;
  // A new entry starts at FAR with the current time, so base-range queries read FAR until
  // DISTANCE_CACHE_INTERVAL has passed and the real distance is measured. Queries from a position
  // skip the cache and see the enemy at once. try_emplace leaves a distance cached earlier as it
  // is.
  _enemyDistanceCache.try_emplace(enemy->GetInstanceID(), DistanceCacheData{FAR, _elapsedTime, engine::Ref<BaseEnemyController>(enemy)});
}

void DetectionManager::UnregisterEnemy(BaseEnemyController* enemy) {
  if (enemy == nullptr) return;
  std::lock_guard lock(_lock);
  _detectedEnemies.erase(std::remove_if(_detectedEnemies.begin(), _detectedEnemies.end(),
                                        [enemy](const auto& entry) { return entry.Get() == enemy; }),
                         _detectedEnemies.end());
  // Dropping the distance too means that a later registration begins with a new entry instead of
  // an old distance.
  _enemyDistanceCache.erase(enemy->GetInstanceID());
  _isSnapshotDirty = true;
}

// The range only grows: with 8 stored, a unit range of 6 leaves 8 and one of 10 raises it to 10.
void DetectionManager::UpdateMaxDetectionRange(float unitRange) {
  _maxDetectionRange = std::max(_maxDetectionRange, unitRange);
}

// The shared filter of the list and nearest-enemy queries. It repeats the life and pool tests
// because an enemy may have died since the last sweep.
bool DetectionManager::IsValidCandidate(const BaseEnemyController* enemy, bool canDetectStealth) {
  if (enemy == nullptr || !enemy->IsAlive() || enemy->IsInPool() || enemy->IsBeingDestroyed() || !ActiveInScene(enemy)) {
    return false;
  }
  return canDetectStealth || !enemy->IsStealthed();
}

float DetectionManager::GetDistanceToBase(BaseEnemyController* enemy) {
  std::lock_guard lock(_lock);
  return DistanceToBaseHeld(enemy);
}

// The caller must hold _lock, since this reads and writes the cache. The result may be up to
// DISTANCE_CACHE_INTERVAL old, so a moving enemy can be slightly nearer or farther than reported.
// Enemies need not be registered to get an entry here; the sweep removes it once they are gone.
float DetectionManager::DistanceToBaseHeld(BaseEnemyController* enemy) {
  if (enemy == nullptr || enemy->IsInPool() || !engine::IsAlive(enemy->gameObject())) return FAR;
  auto found = _enemyDistanceCache.find(enemy->GetInstanceID());
  if (found != _enemyDistanceCache.end() && _elapsedTime - found->second.lastUpdateTime < DISTANCE_CACHE_INTERVAL) {
    return found->second.distance;
  }
  const float distance = engine::Vector2::Distance(_basePosition, enemy->Position());
  // A stale entry is refreshed where it stands, without a second look-up; it keeps its handle to
  // the enemy (the same object: the id is the enemy's own), so a refresh touches no reference
  // count.
  if (found != _enemyDistanceCache.end()) {
    DistanceCacheData& entry = found->second;
    entry.distance = distance;
    entry.lastUpdateTime = _elapsedTime;
    // The sweep judges an entry by this handle, so it must refer to the enemy whose distance is
    // stored.
    if (entry.enemy.Key() != enemy) entry.enemy = engine::Ref<BaseEnemyController>(enemy);
  } else {
    _enemyDistanceCache.emplace(enemy->GetInstanceID(),
                                DistanceCacheData{distance, _elapsedTime, engine::Ref<BaseEnemyController>(enemy)});
  }
  return distance;
}

// The list follows registration alone, without the stealth or life filter, so an enemy that died
// since the last sweep can still be in it. It is rebuilt only after the registry changed.
const std::vector<BaseEnemyController*>& DetectionManager::DetectedEnemies() {
  std::lock_guard lock(_lock);
  // An enemy destroyed while still registered leaves the registry here, so the list never hands
  // out a freed enemy.
  const size_t registered = _detectedEnemies.size();
  _detectedEnemies.erase(std::remove_if(_detectedEnemies.begin(), _detectedEnemies.end(),
                                        [](const auto& entry) { return entry.Get() == nullptr; }),
                         _detectedEnemies.end());
  // A shorter registry is the only sign that freed enemies were dropped, and the list must then be
  // rebuilt to lose their pointers.
  if (_detectedEnemies.size() != registered) _isSnapshotDirty = true;
  if (_isSnapshotDirty) {
    // A new list each time, so a caller may keep walking the one it got while the registry changes.
    std::vector<BaseEnemyController*> fresh;
    fresh.reserve(_detectedEnemies.size());
    for (const auto& entry : _detectedEnemies) fresh.push_back(entry.Get());
    _detectedEnemiesSnapshot.swap(fresh);
    _isSnapshotDirty = false;
  }
  return _detectedEnemiesSnapshot;
}

// Returns a filtered copy that belongs to the caller. The pointers in it do not own the enemies.
std::vector<BaseEnemyController*> DetectionManager::GetDetectedEnemiesSnapshot(bool canDetectStealth) {
  std::lock_guard lock(_lock);
  std::vector<BaseEnemyController*> result;
  for (const auto& entry : _detectedEnemies) {
    if (IsValidCandidate(entry.Get(), canDetectStealth)) result.push_back(entry.Get());
  }
  return result;
}

std::vector<BaseEnemyController*> DetectionManager::GetEnemiesInRange(float range, bool canDetectStealth) {
  std::vector<BaseEnemyController*> result;
  GetEnemiesInRangeNonAlloc(range, canDetectStealth, result);
  return result;
}

int32_t DetectionManager::GetEnemiesInRangeNonAlloc(float maxRange, bool canDetectStealth,
                                                    std::vector<BaseEnemyController*>& result) {
  std::lock_guard lock(_lock);
  // Earlier contents are discarded, so a caller can pass the same vector each time and reuse its
  // capacity.
  result.clear();
  for (const auto& entry : _detectedEnemies) {
    BaseEnemyController* enemy = entry.Get();
    if (IsValidCandidate(enemy, canDetectStealth) && DistanceToBaseHeld(enemy) <= maxRange) result.push_back(enemy);
  }
  return static_cast<int32_t>(result.size());
}

// Stops at the first match and builds no list, which makes it cheaper than counting the enemies in
// range.
bool DetectionManager::HasAnyEnemyInRange(float range, bool canDetectStealth) {
  std::lock_guard lock(_lock);
  for (const auto& entry : _detectedEnemies) {
    BaseEnemyController* enemy = entry.Get();
    if (IsValidCandidate(enemy, canDetectStealth) && DistanceToBaseHeld(enemy) <= range) return true;
  }
  return false;
}

BaseEnemyController* DetectionManager::GetNearestEnemy(float maxRange, bool canDetectStealth) {
  std::lock_guard lock(_lock);
  // _candidates is a scratch list shared by several queries, so the lock is held from filling it
  // until the walk is over. The call locks again on the same thread.
  GetEnemiesInRangeNonAlloc(maxRange, canDetectStealth, _candidates);
  BaseEnemyController* best = nullptr;
  float bestDistance = FAR;
  for (BaseEnemyController* enemy : _candidates) {
    const float d = DistanceToBaseHeld(enemy);
    // The strict comparison lets the enemy registered first win a tie, and one at FAR is never
    // chosen.
    if (d < bestDistance) {
      bestDistance = d;
      best = enemy;
    }
  }
  return best;
}

// Two reference points are in play: maxRange is measured from the base, nearness from
// originPosition. With a range of 10, an enemy 11 from the base is left out even if it stands 1
// from the origin.
BaseEnemyController* DetectionManager::GetNearestEnemy(float maxRange, bool canDetectStealth,
                                                       engine::Vector2 originPosition) {
  std::lock_guard lock(_lock);
  GetEnemiesInRangeNonAlloc(maxRange, canDetectStealth, _candidates);
  BaseEnemyController* best = nullptr;
  float bestDistance = FAR;
  for (BaseEnemyController* enemy : _candidates) {
    const float d = engine::Vector2::Distance(originPosition, enemy->Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = enemy;
    }
  }
  return best;
}

// Both range and nearness are measured from position, using current positions and not the cache.
BaseEnemyController* DetectionManager::GetNearestEnemyFromPosition(engine::Vector2 position, float maxRange,
                                                                   bool canDetectStealth) {
  std::lock_guard lock(_lock);
  BaseEnemyController* best = nullptr;
  float bestDistance = FAR;
  for (const auto& entry : _detectedEnemies) {
    BaseEnemyController* enemy = entry.Get();
    if (!IsValidCandidate(enemy, canDetectStealth)) continue;
    const float d = engine::Vector2::Distance(position, enemy->Position());
    if (d <= maxRange && d < bestDistance) {
      bestDistance = d;
      best = enemy;
    }
  }
  return best;
}

std::vector<BaseEnemyController*> DetectionManager::GetEnemiesInRangeFromPosition(engine::Vector2 position,
                                                                                  float maxRange,
                                                                                  bool canDetectStealth) {
  std::lock_guard lock(_lock);
  std::vector<BaseEnemyController*> result;
  for (const auto& entry : _detectedEnemies) {
    BaseEnemyController* enemy = entry.Get();
    if (IsValidCandidate(enemy, canDetectStealth) && engine::Vector2::Distance(position, enemy->Position()) <= maxRange) {
      result.push_back(enemy);
    }
  }
  return result;
}

// A PunchingBag ranks with bosses, and whatever is neither boss nor elite counts as Normal.
DetectionManager::EnemyClass DetectionManager::ClassOf(const BaseEnemyController* enemy) {
  if (enemy->IsEnemyType(EEnemyType::Boss) || enemy->IsEnemyType(EEnemyType::PunchingBag)) return EnemyClass::Boss;
  if (enemy->IsEnemyType(EEnemyType::Elite)) return EnemyClass::Elite;
  return EnemyClass::Normal;
}

// Keeps the nearest candidate of each class in one pass, then returns the first class that has
// one. The numeric order of EnemyClass is therefore the priority, and its values must stay within
// 0 to 2 to fit the arrays. Class outweighs distance: of a Normal at 2 and an Elite at 9, the one
// whose class has the lower value wins. Returns null when there are no candidates.
template <class Distance>
BaseEnemyController* DetectionManager::ChoosePriority(const std::vector<BaseEnemyController*>& candidates,
                                                      Distance distance) {
  BaseEnemyController* best[3] = {nullptr, nullptr, nullptr};
  float bestDistance[3] = {FAR, FAR, FAR};
  for (BaseEnemyController* enemy : candidates) {
    const auto index = static_cast<size_t>(ClassOf(enemy));
    const float d = distance(enemy);
    if (d < bestDistance[index]) {
      bestDistance[index] = d;
      best[index] = enemy;
    }
  }
  for (BaseEnemyController* chosen : best) {
    if (chosen != nullptr) return chosen;
  }
  return nullptr;
}

BaseEnemyController* DetectionManager::GetNearestPriorityEnemyFromPosition(engine::Vector2 position, float maxRange,
                                                                           bool canDetectStealth) {
  std::lock_guard lock(_lock);
  _candidates.clear();
  for (const auto& entry : _detectedEnemies) {
    BaseEnemyController* enemy = entry.Get();
    if (IsValidCandidate(enemy, canDetectStealth) && engine::Vector2::Distance(position, enemy->Position()) <= maxRange) {
      _candidates.push_back(enemy);
    }
  }
  return ChoosePriority(_candidates,
                        [position](BaseEnemyController* e) { return engine::Vector2::Distance(position, e->Position()); });
}

// Without priority this is plainly the nearest enemy to the base. With it, the same base-range
// candidates are ranked by class first and base distance second.
BaseEnemyController* DetectionManager::GetPriorityTarget(float maxRange, bool canDetectStealth,
                                                         bool enablePriorityTarget) {
  if (!enablePriorityTarget) return GetNearestEnemy(maxRange, canDetectStealth);
  std::lock_guard lock(_lock);
  GetEnemiesInRangeNonAlloc(maxRange, canDetectStealth, _candidates);
  return ChoosePriority(_candidates, [this](BaseEnemyController* e) { return DistanceToBaseHeld(e); });
}

BaseEnemyController* DetectionManager::GetPriorityTarget(float maxRange, bool canDetectStealth,
                                                         bool enablePriorityTarget, engine::Vector2 originPosition) {
  if (!enablePriorityTarget) return GetNearestEnemy(maxRange, canDetectStealth, originPosition);
  std::lock_guard lock(_lock);
  GetEnemiesInRangeNonAlloc(maxRange, canDetectStealth, _candidates);
  // As in the nearest-enemy overload with an origin, the range was already applied from the base,
  // and the origin only ranks enemies within a class.
  return ChoosePriority(_candidates, [originPosition](BaseEnemyController* e) {
    return engine::Vector2::Distance(originPosition, e->Position());
  });
}

// The target's own state is tested before the lock is taken, so a pooled or hidden target costs no
// walk through the registry. Range plays no part: being detected here means being registered.
bool DetectionManager::IsEnemyDetected(const BaseEnemyController* target, bool canDetectStealth) {
  if (target == nullptr || target->IsInPool() || target->IsBeingDestroyed() || !ActiveInScene(target)) return false;
  if (!canDetectStealth && target->IsStealthed()) return false;
  std::lock_guard lock(_lock);
  for (const auto& entry : _detectedEnemies) {
    if (entry.Get() == target) return true;
  }
  return false;
}

}  // namespace game
