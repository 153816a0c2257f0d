/*
 * Turns a request for a visual effect, by ID or by type, into a running play on a pooled
 * EffectInstance, and keeps books on the plays still going. The play calls funnel into one request
 * path, which plays at once when the effect's pool is known and otherwise loads the template and
 * makes the pool first. A booking is an instance plus its play serial, because a pooled object is
 * reused and its pointer alone does not tell one play from the next. When an effect's list is at
 * its cap, the oldest running play gives way to the new one. Requests are refused until
 * initialization has found both services and loaded the effect table.
 */
#include "game/battle/damage/EffectManager.h"

#include <exception>
#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/damage/EffectTemplates.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/pools/ManagedSceneObjectPool.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/GameObjectExtensions.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(EffectManager);

namespace {

// Every play that shows nothing answers with the same finished task: a refused play (the quality
// gate refuses many each frame) allocates nothing.
engine::Task<EffectInstance*> None() {
  static const engine::Task<EffectInstance*> none = engine::FromResult<EffectInstance*>(nullptr);
  return none;
}

// Rethrows the stored exception to learn its type: caught by reference, typeid gives the type that
// was thrown, not the std::exception base. Anything not derived from std::exception answers
// "unknown".
std::string TraceOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return engine::ShortTypeName(typeid(e));
  } catch (...) {
    return "unknown";
  }
}

}  // namespace

// All three tests are needed: the object may be gone, may have been reused, or may have ended its
// play without starting another. An instance booked at serial 4 that went back to the pool and
// plays again at serial 5 is playing, yet answers false for the old booking.
bool EffectManager::Booking::StillInItsPlay() const {
  const EffectInstance* live = instance.Get();
  return live != nullptr && live->PlaySerial() == serial && live->IsPlaying();
}

// IDs start at 1, which lets RemoveFromActiveEffects treat a cached ID of 0 or below as no effect.
bool EffectManager::IsValidEffectData(const EffectDataSO& data) {
  return data.effectID >= 1 && !data.effectName.empty() && !data.prefabPath.empty() &&
         data.effectType != EEffectType::None;
}

engine::Task<> EffectManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  const int32_t stored = engine::Prefs::Default().GetInt(EFFECT_QUALITY_KEY, 2);
  // The stored number is cast unchecked; a value that is neither Low nor Medium lands in the
  // default branch of ShouldPlayEffect, which plays everything.
  _effectQuality = static_cast<EEffectQuality>(stored);
  EffectDataSO::RegisterAssetLoader();
  EffectTemplates::RegisterAll();

  // A run after Cleanup needs a fresh source, since the old one stays cancelled. The token is a
  // local copy, so a run still waiting keeps watching its own source even when a later run has
  // replaced _lifetime.
  if (_lifetime) _lifetime->Dispose();
  _lifetime.emplace();
  const engine::CancellationToken token = _lifetime->Token();
  try {
    co_await FindServicesAsync(token);
  } catch (const engine::OperationCanceled&) {
    co_return;  // cleaned up (or destroyed) while the services were missing
  }
  if (IsDestroyed() || token.IsCancellationRequested()) co_return;

  ResourceManager* resources = _resourceManager.Get();
  if (resources != nullptr) {
    std::vector<Record> records = co_await resources->LoadAllAsync<EffectDataSO>(EffectDataSO::FOLDER);
    // Checked again after the wait: Cleanup may have emptied the caches in the meantime, and
    // filling them now would undo that.
    if (IsDestroyed() || token.IsCancellationRequested()) co_return;
    LoadEffectTable(records);
  }
  // The base step comes last, so each early return above leaves it undone. A missing resource
  // manager skips the table but still gets here.
  co_await BaseManager::InitializeAsync();
}

// Polls for each service until it turns up, pausing SERVICE_RETRY_MS of scaled time between tries.
// The loops have no limit on tries; cancelling the token is what ends a fruitless search, by an
// exception out of Delay that InitializeAsync catches.
engine::Task<> EffectManager::FindServicesAsync(engine::CancellationToken token) {
  while (PoolService() == nullptr) {
    _objectPoolService = pellum::MainInstaller::TryResolve<IObjectPoolService>();
    if (_objectPoolService == nullptr) _objectPoolService = FindManagerQuietly<ObjectPoolManager>();
    // The interface pointer cannot tell whether its object was destroyed, so the same object is
    // also kept as an engine object for PoolService to ask. The cast yields null for a service
    // that is not an engine object.
    _objectPoolServiceObject = dynamic_cast<engine::Object*>(_objectPoolService);
    if (_objectPoolService != nullptr) break;
    co_await engine::Delay(SERVICE_RETRY_MS, engine::DelayType::Scaled, token);
  }
  while (!_resourceManager) {
    _resourceManager = FindManagerQuietly<ResourceManager>();
    if (_resourceManager) break;
    co_await engine::Delay(SERVICE_RETRY_MS, engine::DelayType::Scaled, token);
  }
}

IObjectPoolService* EffectManager::PoolService() const {
  if (_objectPoolService == nullptr) return nullptr;
  if (_objectPoolServiceObject.IsDestroyedTarget()) return nullptr;
  return _objectPoolService;
}

void EffectManager::LoadEffectTable(const std::vector<Record>& records) {
  for (const Record& record : records) {
    if (!record || !IsValidEffectData(*record)) continue;
    // Later records win in both tables, each by its own key. Two records of one type with IDs 3
    // and 7, loaded in that order, can both be played by ID, while the type leads to 7.
    _effectDataCache[record->effectID] = record;
    _effectTypeCache[record->effectType] = record;
  }
}

bool EffectManager::IsEffectManagerReady() const {
  return IsReady() && PoolService() != nullptr && _resourceManager && !_effectDataCache.empty();
}

// Counts list entries, so a play that ended unheard is still included until its entry is dropped
// at the cap or by StopAllEffects.
size_t EffectManager::ActiveEffectCount(int32_t effectID) const {
  auto it = _activeEffectsByID.find(effectID);
  return it == _activeEffectsByID.end() ? 0 : it->second.size();
}

// The pointer leads into the table and holds until that entry is erased or the table cleared; code
// that waits must copy the Record instead.
const EffectManager::Record* EffectManager::FindByType(EEffectType type) const {
  auto it = _effectTypeCache.find(type);
  return it == _effectTypeCache.end() ? nullptr : &it->second;
}

// Low refuses every effect, Medium refuses those whose record sets optimizationSetting, and any
// other setting refuses none.
bool EffectManager::ShouldPlayEffect(const EffectDataSO& data) const {
  switch (_effectQuality) {
    case EEffectQuality::Low:
      return false;
    case EEffectQuality::Medium:
      return !data.optimizationSetting;
    default:
      return true;
  }
}

// ---------------------------------------------------------------- play requests

engine::Task<EffectInstance*> EffectManager::PlayEffectAsync(int32_t effectID, Vector3 position,
                                                             engine::Transform* followTarget) {
  auto it = _effectDataCache.find(effectID);
  return Request(it == _effectDataCache.end() ? nullptr : &it->second,
                 Asked{EEffectType::None, effectID, true}, position, followTarget, std::nullopt,
                 nullptr, -1.0f, std::nullopt);
}

// Built from the request only once the lookup has failed, so a successful play pays for no message
// text.
std::string EffectManager::Asked::MissingText() const {
  if (byID) return "이펙트 데이터를 찾을 수 없습니다: ID " + std::to_string(id);
  return "이펙트 데이터를 찾을 수 없습니다: 타입 " + engine::EnumToString(type);
}

engine::Task<EffectInstance*> EffectManager::PlayEffectAsync(EEffectType effectType, Vector3 position,
                                                             engine::Transform* followTarget) {
  return Request(FindByType(effectType), Asked{effectType}, position, followTarget, std::nullopt, nullptr, -1.0f,
                 std::nullopt);
}

engine::Task<EffectInstance*> EffectManager::PlayEffectAsync(EEffectType effectType, Vector3 position,
                                                             engine::Transform* followTarget,
                                                             engine::Transform* parentTransform) {
  return Request(FindByType(effectType), Asked{effectType}, position, followTarget, std::nullopt,
                 parentTransform, -1.0f, std::nullopt);
}

engine::Task<EffectInstance*> EffectManager::PlayEffectAsync(EEffectType effectType, Vector3 position, Vector3 rotation,
                                                             engine::Transform* followTarget) {
  return Request(FindByType(effectType), Asked{effectType}, position, followTarget, rotation, nullptr, -1.0f,
                 std::nullopt);
}

engine::Task<EffectInstance*> EffectManager::PlayEffectWithDurationAsync(EEffectType effectType, Vector3 position,
                                                                         float customDuration,
                                                                         engine::Transform* followTarget,
                                                                         engine::Transform* parentTransform) {
  return Request(FindByType(effectType), Asked{effectType}, position, followTarget, std::nullopt,
                 parentTransform, customDuration, std::nullopt);
}

engine::Task<EffectInstance*> EffectManager::PlayEffectWithScaleAsync(EEffectType effectType, Vector3 position,
                                                                      Vector3 scale, engine::Transform* followTarget,
                                                                      engine::Transform* parentTransform) {
  return Request(FindByType(effectType), Asked{effectType}, position, followTarget, std::nullopt,
                 parentTransform, -1.0f, scale);
}

engine::Task<EffectInstance*> EffectManager::PlayEffectWithRotationAndScaleAsync(EEffectType effectType,
                                                                                 Vector3 position, Vector3 rotation,
                                                                                 Vector3 scale,
                                                                                 engine::Transform* followTarget) {
  return Request(FindByType(effectType), Asked{effectType}, position, followTarget, rotation, nullptr, -1.0f,
                 scale);
}

engine::Task<EffectInstance*> EffectManager::Request(const Record* found, const Asked& asked, Vector3 position,
                                                     engine::Transform* followTarget,
                                                     std::optional<Vector3> customRotation,
                                                     engine::Transform* parentTransform, float customDuration,
                                                     std::optional<Vector3> customScale) {
  if (!IsEffectManagerReady()) {
    RLog::LogError("EffectManager가 준비되지 않았습니다");
    return None();
  }
  if (found == nullptr || !*found) {
    RLog::LogError(asked.MissingText());
    return None();
  }
  const Record& data = *found;
  // A missing record is logged even at Low quality, but a refusal by quality is silent and comes
  // before any template is loaded or pool made.
  if (!ShouldPlayEffect(*data)) return None();
  if (auto pool = _effectPools.find(data->effectID); pool != _effectPools.end()) {
    // With a known pool the play starts inside this call and the task is already finished when the
    // caller gets it.
    return engine::FromResult(SetupAndPlayEffect(pool->second, data, position, followTarget, customRotation,
                                                 parentTransform, customDuration, customScale));
  }
  return CreatePoolAndPlayAsync(data, position, followTarget, customRotation, parentTransform, customDuration,
                                customScale);
}

// The load can take many frames, so the arguments must outlive the call: the record is held by
// value, which keeps it alive if the tables are cleared, and the transforms are held as Refs and
// looked up again only after the wait.
engine::Task<EffectInstance*> EffectManager::CreatePoolAndPlayAsync(Record data, Vector3 position,
                                                                    engine::Ref<engine::Transform> followTarget,
                                                                    std::optional<Vector3> customRotation,
                                                                    engine::Ref<engine::Transform> parentTransform,
                                                                    float customDuration,
                                                                    std::optional<Vector3> customScale) {
  Pool pool = co_await CreateEffectPoolAsync(data);
  if (!pool || IsDestroyed() || !IsInitialized()) co_return nullptr;
  co_return SetupAndPlayEffect(pool, data, position, followTarget.Get(), customRotation, parentTransform.Get(),
                               customDuration, customScale);
}

engine::Task<EffectManager::Pool> EffectManager::CreateEffectPoolAsync(Record data) {
  try {
    Template prefab = co_await LoadEffectPrefabAsync(data->prefabPath);
    if (IsDestroyed()) co_return nullptr;
    if (!prefab) {
      RLog::LogError("프리팹 로드 실패로 풀 생성 중단: " + data->effectName);
      co_return nullptr;
    }
    // A record asking for 0 or fewer falls back to the default size; 1 or more is taken as it is.
    // The maximum is the same cap that SetupAndPlayEffect enforces on running plays.
    const int32_t initialSize = data->poolInitialSize >= 1 ? data->poolInitialSize : _defaultPoolSize;
    const int32_t maxSize = CapOf(*data);
    IObjectPoolService* service = PoolService();
    Pool pool = service != nullptr ? service->GetPool<EffectInstance>(prefab, initialSize, maxSize) : nullptr;
    if (!pool) {
      RLog::LogError("ObjectPoolManager.GetPool()에서 null 반환: " + data->effectName);
      co_return nullptr;
    }
    // Every play places its instance anew (ApplyEffectSettings), so a parked one need not keep
    // where it stood.
    if (auto managed = std::dynamic_pointer_cast<ManagedSceneObjectPool<EffectInstance>>(pool)) {
      managed->ParkKeepsWorldPlacement = false;
    }
    // Stored only on success, so after a failure the next request for this effect tries the whole
    // creation again.
    _effectPools[data->effectID] = pool;
    co_return pool;
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    RLog::LogError("이펙트 풀 생성 실패: " + data->effectName + " - " + RLog::MessageOf(failure));
    RLog::LogError("스택 트레이스: " + TraceOf(failure));
  }
  co_return nullptr;
}

engine::Task<EffectManager::Template> EffectManager::LoadEffectPrefabAsync(std::string prefabPath) {
  // Keyed by path, so effects that share a prefab share one loaded and checked template. Failures
  // are not cached.
  if (auto cached = _effectPrefabCache.find(prefabPath); cached != _effectPrefabCache.end()) co_return cached->second;
  try {
    Template prefab;
    if (ResourceManager* resources = _resourceManager.Get()) {
      // Named first: a task temporary inside a conditional co_await is destroyed twice by GCC 12.
      engine::Task<Template> load = resources->LoadResourceAsync<engine::GameObjectTemplate>(prefabPath);
      prefab = co_await load;
    }
    if (IsDestroyed()) co_return nullptr;
    if (!prefab) {
      RLog::LogError("이펙트 프리팹 로드 실패: " + prefabPath);
      RLog::LogError("ResourceManager에서 GameObject를 찾을 수 없습니다");
      co_return nullptr;
    }
    // A template is a builder: look at one throwaway copy, none of whose components wakes, for
    // the instance component.
    bool hasInstance = false;
    std::string names;
    // The component names are gathered only when the instance component is missing, to show in the
    // error what the prefab holds instead.
    InspectTemplateCopy(*prefab, [&](engine::GameObject* copy) {
      hasInstance = copy != nullptr && copy->GetComponent<EffectInstance>() != nullptr;
      if (copy == nullptr || hasInstance) return;
      for (engine::Component* component : copy->GetComponents<engine::Component>()) {
        if (!names.empty()) names += ", ";
        names += engine::ShortTypeName(typeid(*component));
      }
    });
    if (!hasInstance) {
      RLog::LogError("EffectInstance 컴포넌트가 없습니다: " + prefabPath);
      RLog::LogError("프리팹에 포함된 컴포넌트들: " + names);
      co_return nullptr;
    }
    _effectPrefabCache[prefabPath] = prefab;
    co_return prefab;
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    RLog::LogError("이펙트 프리팹 로드 실패: " + prefabPath + " - " + RLog::MessageOf(failure));
    RLog::LogError("스택 트레이스: " + TraceOf(failure));
  }
  co_return nullptr;
}

// ---------------------------------------------------------------- books

EffectInstance* EffectManager::SetupAndPlayEffect(const Pool& pool, const Record& data, Vector3 position,
                                                  engine::Transform* followTarget,
                                                  std::optional<Vector3> customRotation,
                                                  engine::Transform* parentTransform, float customDuration,
                                                  std::optional<Vector3> customScale) {
  const int32_t effectID = data->effectID;
  EffectInstance* instance = nullptr;
  try {
    // A throwing Spawn is treated like one that returns null: no play and no log. Spawning comes
    // before the eviction, so a failed spawn costs no running play its place.
    instance = pool->Spawn();
  } catch (...) {
    return nullptr;
  }
  if (instance == nullptr) return nullptr;
  EnforceMaxActiveEffects(effectID, static_cast<size_t>(CapOf(*data)));

  // Set before the start, because a play can end inside StartEffect and its completion would
  // otherwise go to whatever the instance last reported to.
  instance->SetBooks(this);
  instance->StartEffect(data, position, followTarget, customRotation, parentTransform, customDuration, customScale);
  // Booked once started (a play that ended inside its start has nothing to book).
  if (instance->IsPlaying()) Book(instance, effectID);
  // Returned even when the play ended inside its start, so a non-null answer does not prove that
  // the effect is still running.
  return instance;
}

void EffectManager::Book(EffectInstance* instance, int32_t effectID) {
  const uint64_t serial = instance->PlaySerial();
  // _activeCount counts instances, not list entries: one still marked from an earlier play gets
  // the new serial without being counted twice.
  if (instance->_bookedSerial == 0) ++_activeCount;
  instance->_bookedSerial = serial;
  _activeEffectsByID[effectID].push_back(Booking{engine::Ref<EffectInstance>(instance), serial});
}

void EffectManager::Unbook(EffectInstance* instance, uint64_t serial) {
  // Serial 0 means not booked. The comparison keeps a late report about an old play from
  // uncounting the newer one, and makes a second call for the same play do nothing.
  if (serial == 0 || instance->_bookedSerial != serial) return;
  instance->_bookedSerial = 0;
  --_activeCount;
}

// An entry whose instance has since left the play it was booked for (its completion was never
// heard) is only dropped: stopping it would end whatever reused the object.
EffectInstance* EffectManager::TakeOldestAtCap(std::deque<Booking>& list, size_t cap) {
  // Ends at the first running play found or once the list is below the cap, so one call gives up
  // at most one running play. With cap 3 and three entries, a stale front entry is dropped, two
  // remain, and nothing needs stopping. If the front one is running, it is returned and the new
  // booking brings the list back to three.
  while (!list.empty() && list.size() >= cap) {
    const Booking oldest = std::move(list.front());
    list.pop_front();
    EffectInstance* instance = oldest.instance.Get();
    if (instance != nullptr) Unbook(instance, oldest.serial);
    if (oldest.StillInItsPlay()) return instance;
  }
  return nullptr;
}

void EffectManager::EnforceMaxActiveEffects(int32_t effectID, size_t cap) {
  auto it = _activeEffectsByID.find(effectID);
  if (it == _activeEffectsByID.end()) return;
  if (EffectInstance* evicted = TakeOldestAtCap(it->second, cap)) {
    // The entry is already off the list and uncounted, so the books are detached first and the
    // stop reports nothing back.
    evicted->SetBooks(nullptr);
    evicted->StopEffect();
  }
}

void EffectManager::RemoveFromActiveEffects(EffectInstance* instance) {
  // While StopAllEffects runs, it resets the counts and lists itself at the end, so reports from
  // the plays it stops are ignored here.
  if (instance == nullptr || _isClearingAll) return;
  const void* key = static_cast<const void*>(instance);
  const uint64_t serial = instance->PlaySerial();
  // Done before the list is searched, so the count stays right even when no list entry is found.
  Unbook(instance, serial);
  if (instance->CachedEffectID() <= 0) return;
  auto list = _activeEffectsByID.find(instance->CachedEffectID());
  if (list == _activeEffectsByID.end()) return;
  for (auto entry = list->second.begin(); entry != list->second.end(); ++entry) {
    // The serial must match too, since the same object may still stand in the list for an earlier
    // play that ended unheard.
    if (entry->instance.Key() == key && entry->serial == serial) {
      list->second.erase(entry);
      break;
    }
  }
}

void EffectManager::StopAllEffects() {
  _isClearingAll = true;
  // The live instances, by effect id and oldest first within an effect.
  std::vector<Booking> live;
  live.reserve(_activeCount);
  for (const auto& [id, list] : _activeEffectsByID) {
    for (const Booking& booking : list) {
      EffectInstance* instance = booking.instance.Get();
      // Skips entries left over from earlier plays, so an instance that was booked again is taken
      // under its current serial.
      if (instance != nullptr && instance->_bookedSerial == booking.serial) live.push_back(booking);
    }
  }
  for (const Booking& booking : live) {
    // Asked again just before each stop, because an earlier stop runs completion callbacks, which
    // may have ended or restarted this play.
    if (booking.StillInItsPlay()) booking.instance->StopEffect();
  }
  for (const Booking& booking : live) {
    // RemoveFromActiveEffects was muted, so the marks are cleared here. One left set would make
    // the next Book skip its count.
    if (EffectInstance* instance = booking.instance.Get()) instance->_bookedSerial = 0;
  }
  _activeCount = 0;
  _activeEffectsByID.clear();
  _isClearingAll = false;
}

void EffectManager::Cleanup() {
  // Cancelling first ends an initialization that is still looking for services. The plays are
  // stopped before the pools are let go, since a stopped instance goes back to its pool.
  if (_lifetime) _lifetime->Cancel();
  StopAllEffects();
  _effectPools.clear();
  _effectDataCache.clear();
  _effectTypeCache.clear();
  _effectPrefabCache.clear();
  BaseManager::Cleanup();
}

}  // namespace game
