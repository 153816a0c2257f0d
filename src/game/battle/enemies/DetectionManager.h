#pragma once
// The registry of enemies that heroes, minions and skills may aim at, with their target queries
// (a plain-object battle manager). Ranges are measured from the Vordan, not from the asking
// hero: a hero may only shoot what is within its range of the Vordan, and among those picks by
// distance from itself. A distance-to-Vordan cache keeps each enemy's distance for 0.1 s of
// tick time, so an enemy just registered counts as out of range until 0.1 s has passed.
//
// Priority choice: the nearest boss-class enemy (Boss, PunchingBag), else the nearest elite,
// else the nearest other enemy; among equal distances the earlier-registered one wins. A
// stealthed enemy is seen only by callers that can detect stealth. Every query takes one
// re-entrant lock; the unfiltered snapshot is rebuilt only after the registry changed.

#include <limits>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"

namespace pellum {
class ITickService;
}

namespace game {

class BaseEnemyController;

class DetectionManager : public BaseService {
 public:
  static constexpr float DETECTION_UPDATE_INTERVAL = 0.1f;
  static constexpr float DISTANCE_CACHE_INTERVAL = 0.1f;
  static constexpr float DEFAULT_DETECTION_RANGE = 20.0f;
  static constexpr float FAR = std::numeric_limits<float>::max();

  struct DistanceCacheData {
    float distance = FAR;
    float lastUpdateTime = 0.0f;
    engine::Ref<BaseEnemyController> enemy;  // whose distance it is, for the clean-up
  };

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  void Tick(float deltaTime);

  void RegisterEnemy(BaseEnemyController* enemy);
  void UnregisterEnemy(BaseEnemyController* enemy);
  void UpdateMaxDetectionRange(float unitRange);

  const std::vector<BaseEnemyController*>& DetectedEnemies();
  std::vector<BaseEnemyController*> GetDetectedEnemiesSnapshot(bool canDetectStealth);
  std::vector<BaseEnemyController*> GetEnemiesInRange(float range, bool canDetectStealth = false);
  int32_t GetEnemiesInRangeNonAlloc(float maxRange, bool canDetectStealth, std::vector<BaseEnemyController*>& result);
  bool HasAnyEnemyInRange(float range, bool canDetectStealth);
  BaseEnemyController* GetNearestEnemy(float maxRange, bool canDetectStealth);
  BaseEnemyController* GetNearestEnemy(float maxRange, bool canDetectStealth, engine::Vector2 originPosition);
  BaseEnemyController* GetNearestEnemyFromPosition(engine::Vector2 position, float maxRange, bool canDetectStealth);
  std::vector<BaseEnemyController*> GetEnemiesInRangeFromPosition(engine::Vector2 position, float maxRange,
                                                                  bool canDetectStealth);
  BaseEnemyController* GetNearestPriorityEnemyFromPosition(engine::Vector2 position, float maxRange,
                                                           bool canDetectStealth);
  BaseEnemyController* GetPriorityTarget(float maxRange, bool canDetectStealth, bool enablePriorityTarget);
  BaseEnemyController* GetPriorityTarget(float maxRange, bool canDetectStealth, bool enablePriorityTarget,
                                         engine::Vector2 originPosition);
  bool IsEnemyDetected(const BaseEnemyController* target, bool canDetectStealth);
  float GetDistanceToBase(BaseEnemyController* enemy);

  engine::Vector2 BasePosition() const { return _basePosition; }
  float MaxDetectionRange() const { return _maxDetectionRange; }
  // Where the Vordan stands (for tests and for the first update before the Vordan reports).
  void SetBasePosition(engine::Vector2 position) { _basePosition = position; }

 protected:
  // Whether the detection update may run: a gameplay scene is active and the Vordan stands.
  virtual bool CanUpdateDetection() const;

 private:
  // GetDistanceToBase for a caller that already holds _lock (the range queries ask it per enemy).
  float DistanceToBaseHeld(BaseEnemyController* enemy);
  enum class EnemyClass { Boss, Elite, Normal };
  static EnemyClass ClassOf(const BaseEnemyController* enemy);
  static bool IsValidCandidate(const BaseEnemyController* enemy, bool canDetectStealth);
  static bool IsGone(const BaseEnemyController* enemy);
  void UpdateDetection();
  template <class Distance>
  BaseEnemyController* ChoosePriority(const std::vector<BaseEnemyController*>& candidates, Distance distance);

  pellum::ITickService* _tickService = nullptr;
  engine::Vector2 _basePosition;
  float _maxDetectionRange = DEFAULT_DETECTION_RANGE;
  std::vector<engine::Ref<BaseEnemyController>> _detectedEnemies;
  std::vector<BaseEnemyController*> _detectedEnemiesSnapshot;
  bool _isSnapshotDirty = true;
  // By the enemy's instance id, which no other object takes: a new enemy made where a freed one
  // lay starts without its cached distance.
  std::unordered_map<int32_t, DistanceCacheData> _enemyDistanceCache;
  std::vector<int32_t> _keysToRemove;
  std::vector<BaseEnemyController*> _candidates;
  float _lastDetectionUpdate = 0.0f;
  float _elapsedTime = 0.0f;
  std::recursive_mutex _lock;
};

}  // namespace game
