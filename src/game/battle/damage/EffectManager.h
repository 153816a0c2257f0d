#pragma once
// The battle's short visual effects (a gameplay manager, made for each battle and cleaned up when
// it ends). A caller names an effect by its type or its id and gives a world position, and
// optionally a transform to follow, a parent, a rotation, a scale or a playing time; the manager
// looks the effect's record up ("ScriptableObjects/EffectData"), applies the effect quality
// ("EffectQuality" in the local store: Low plays nothing, Medium leaves out the records marked for
// optimisation), takes an instance from that effect's pool (made on the effect's first play) and
// starts it. Every playing instance stays on its books until it completes, is stopped, is evicted
// at its effect's live cap, or its pool takes it back; the cap evicts the oldest instance still in
// the play it was booked for.
//
// Every play returns a task with the started instance, or nothing; the task is already complete
// when the effect's pool exists, otherwise it completes once the pool has been made. Main thread
// only.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/battle/damage/EEffectQuality.h"
#include "game/battle/damage/EEffectType.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/core/managers/BaseManager.h"
#include "pellum/services/IObjectPool.h"

namespace engine {
class Transform;
}

namespace game {

class IObjectPoolService;
class ResourceManager;

class EffectManager : public BaseManager {
 public:
  using Record = std::shared_ptr<const EffectDataSO>;
  using Vector3 = engine::Vector3;
  static constexpr const char* EFFECT_QUALITY_KEY = "EffectQuality";
  static constexpr int32_t SERVICE_RETRY_MS = 100;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  engine::Task<EffectInstance*> PlayEffectAsync(int32_t effectID, Vector3 position,
                                                engine::Transform* followTarget = nullptr);
  engine::Task<EffectInstance*> PlayEffectAsync(EEffectType effectType, Vector3 position,
                                                engine::Transform* followTarget = nullptr);
  engine::Task<EffectInstance*> PlayEffectAsync(EEffectType effectType, Vector3 position, engine::Transform* followTarget,
                                                engine::Transform* parentTransform);
  engine::Task<EffectInstance*> PlayEffectAsync(EEffectType effectType, Vector3 position, Vector3 rotation,
                                                engine::Transform* followTarget);
  engine::Task<EffectInstance*> PlayEffectWithDurationAsync(EEffectType effectType, Vector3 position, float customDuration,
                                                            engine::Transform* followTarget = nullptr,
                                                            engine::Transform* parentTransform = nullptr);
  engine::Task<EffectInstance*> PlayEffectWithScaleAsync(EEffectType effectType, Vector3 position, Vector3 scale,
                                                         engine::Transform* followTarget = nullptr,
                                                         engine::Transform* parentTransform = nullptr);
  engine::Task<EffectInstance*> PlayEffectWithRotationAndScaleAsync(EEffectType effectType, Vector3 position,
                                                                    Vector3 rotation, Vector3 scale,
                                                                    engine::Transform* followTarget = nullptr);

  // Stops every live instance and empties the books.
  void StopAllEffects();

  virtual void SetEffectQuality(EEffectQuality quality) { _effectQuality = quality; }
  EEffectQuality GetEffectQuality() const { return _effectQuality; }

  // Initialised, on an active object, both services found and at least one record loaded.
  bool IsEffectManagerReady() const;
  // What the books hold: every live instance, and those of one effect id, oldest first.
  size_t ActiveEffectCount() const { return _activeCount; }
  size_t ActiveEffectCount(int32_t effectID) const;
  bool HasPool(int32_t effectID) const { return _effectPools.count(effectID) != 0; }
  // The loaded records, by id.
  const std::map<int32_t, Record>& EffectRecords() const { return _effectDataCache; }
  static bool IsValidEffectData(const EffectDataSO& data);

 protected:
  EEffectQuality _effectQuality = EEffectQuality::High;

 private:
  struct Booking {
    engine::Ref<EffectInstance> instance;
    uint64_t serial = 0;  // the play it was booked for
    bool StillInItsPlay() const;
  };
  using Pool = std::shared_ptr<pellum::IObjectPool<EffectInstance>>;
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;

  engine::Task<> FindServicesAsync(engine::CancellationToken token);
  void LoadEffectTable(const std::vector<Record>& records);
  // What a request named, for the error when no record answers it (the text is made only then).
  struct Asked {
    EEffectType type = EEffectType::None;
    int32_t id = 0;
    bool byID = false;
    std::string MissingText() const;
  };
  engine::Task<EffectInstance*> Request(const Record* found, const Asked& asked, Vector3 position,
                                        engine::Transform* followTarget, std::optional<Vector3> customRotation,
                                        engine::Transform* parentTransform, float customDuration,
                                        std::optional<Vector3> customScale);
  const Record* FindByType(EEffectType type) const;
  bool ShouldPlayEffect(const EffectDataSO& data) const;
  engine::Task<EffectInstance*> CreatePoolAndPlayAsync(Record data, Vector3 position,
                                                       engine::Ref<engine::Transform> followTarget,
                                                       std::optional<Vector3> customRotation,
                                                       engine::Ref<engine::Transform> parentTransform,
                                                       float customDuration, std::optional<Vector3> customScale);
  engine::Task<Pool> CreateEffectPoolAsync(Record data);
  engine::Task<Template> LoadEffectPrefabAsync(std::string prefabPath);
  EffectInstance* SetupAndPlayEffect(const Pool& pool, const Record& data, Vector3 position,
                                     engine::Transform* followTarget, std::optional<Vector3> customRotation,
                                     engine::Transform* parentTransform, float customDuration,
                                     std::optional<Vector3> customScale);
  // The cap: once an effect has `cap` entries, the oldest still in its play is stopped (the entries
  // before it that have left their plays are dropped).
  void EnforceMaxActiveEffects(int32_t effectID, size_t cap);
  // Takes the entries the cap drops off the front, up to the first one still in its play, whose
  // instance it returns (nothing when none is).
  EffectInstance* TakeOldestAtCap(std::deque<Booking>& list, size_t cap);
  // Run by an instance when its booked play ends (completion, stop or recall).
  friend class EffectInstance;
  void RemoveFromActiveEffects(EffectInstance* instance);
  // The set of live instances: each instance counts once, under the play last booked on it.
  void Book(EffectInstance* instance, int32_t effectID);
  void Unbook(EffectInstance* instance, uint64_t serial);
  void ForgetDestroyed(EffectInstance* instance) { Unbook(instance, instance->_bookedSerial); }
  int32_t CapOf(const EffectDataSO& data) const { return data.poolMaxSize >= 1 ? data.poolMaxSize : _maxPoolSize; }
  IObjectPoolService* PoolService() const;

  int32_t _defaultPoolSize = 10;
  int32_t _maxPoolSize = 50;
  IObjectPoolService* _objectPoolService = nullptr;
  engine::Ref<engine::Object> _objectPoolServiceObject;  // the service's scene object, when it is one
  engine::Ref<ResourceManager> _resourceManager;
  std::map<int32_t, Record> _effectDataCache;
  std::map<EEffectType, Record> _effectTypeCache;
  std::map<std::string, Template> _effectPrefabCache;
  std::map<int32_t, Pool> _effectPools;
  // The live instances are those whose booked play (EffectInstance::_bookedSerial) is set; this
  // counts them. Each of them is also in its effect's list below, under that play.
  size_t _activeCount = 0;
  std::map<int32_t, std::deque<Booking>> _activeEffectsByID;
  bool _isClearingAll = false;
  // Ends the waits for the services at cleanup.
  std::optional<engine::CancellationTokenSource> _lifetime;
};

}  // namespace game
