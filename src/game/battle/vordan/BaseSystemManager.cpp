/*
 * Owns the battle's single defended structure from loading its definitions to announcing its fall.
 * Initialization loads the definitions and, outside guild raids, builds the equipped structure,
 * which is stored as current only after its own setup has finished. Queries and damage then go
 * through that weak reference and fall back to neutral values when it is empty. The structure's
 * destroyed event leads back here, where time stops and a delayed coroutine publishes the game
 * over. A flag set just before a forced fall travels with it to mark the exit as voluntary.
 */
#include "game/battle/vordan/BaseSystemManager.h"

#include "game/battle/vordan/IVordanSkinSource.h"
#include "game/data/DataAssetLoaders.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/battle/hud/GameUI.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

REGISTER_MANAGER(BaseSystemManager);

namespace {

// Builds the object name from id and name, so id 3 with the name Fort gives Base_3_Fort.
std::string BaseObjectName(const BaseDataSO& data) {
  return "Base_" + std::to_string(data.id) + "_" + data.baseName;
}

}  // namespace

engine::Task<> BaseSystemManager::InitializeAsync() {
  if (IsInitialized()) {
    RLog::LogError("BaseSystemManager가 이미 초기화되었습니다.");
    co_return;
  }
  // Templates and table loaders are registered before anything is loaded or instantiated through
  // them.
  BattleTemplates::RegisterAll();
  if (auto* resources = GetManager<ResourceManager>()) {
    RegisterTableAssetLoaders();  // the definitions are data assets
    _baseDataList = co_await resources->LoadAllAsync<BaseDataSO>(BASE_DATA_FOLDER);
  } else {
    RLog::LogError("ResourceManager를 찾을 수 없습니다.");
  }
  auto* scenes = GetManager<SceneManager>();
  // Without a scene manager the mode is unknown and the structure is still created; only a known
  // guild raid skips it.
  if (scenes == nullptr || scenes->CurrentGameMode != GameModeType::GuildRaid) co_await CreateEquippedBaseAsync();
  co_await BaseManager::InitializeAsync();
}

void BaseSystemManager::Cleanup() {
  // Goes first so that the destroyed handler is detached before the rest of the state is reset.
  DestroyBaseObject();
  _baseDataList.clear();
  _isVoluntaryExit = false;
  BaseManager::Cleanup();
}

// Linear search that skips empty entries; if two definitions share an id, the first one loaded
// wins.
std::shared_ptr<const BaseDataSO> BaseSystemManager::GetBaseData(int32_t baseID) const {
  for (const auto& data : _baseDataList) {
    if (data && data->id == baseID) return data;
  }
  return nullptr;
}

int32_t BaseSystemManager::EquippedVordanId() {
  const IVordanSkinSource* skins = IVordanSkinSource::Find();
  return skins != nullptr ? skins->GetEquippedVordanId() : 1;
}

engine::Task<engine::Ref<BaseController>> BaseSystemManager::CreateEquippedBaseAsync() {
  co_return co_await CreateBaseAsync(EquippedVordanId());
}

engine::Task<engine::Ref<BaseController>> BaseSystemManager::CreateBaseAsync(int32_t baseID) {
  // The definition is looked up before the old structure is removed, so an unknown id leaves the
  // current one standing. Holding the shared pointer also keeps the definition alive while the
  // loading coroutine, which takes it by reference, is suspended.
  const std::shared_ptr<const BaseDataSO> data = GetBaseData(baseID);
  if (data == nullptr) {
    RLog::LogError("기지 데이터를 찾을 수 없습니다: " + std::to_string(baseID));
    co_return engine::Ref<BaseController>{};
  }
  DestroyBaseObject();
  engine::GameObject* object = co_await LoadAndCreateBasePrefab(*data);
  if (object == nullptr) {
    RLog::LogError("기지 프리팹 생성에 실패했습니다: " + data->basePrefabPath);
    co_return engine::Ref<BaseController>{};
  }
  object->transform()->SetPosition(_baseSpawnOffset);
  auto* base = object->GetComponent<BaseController>();
  // Setup is awaited before the reference is stored, so CurrentBase answers null until the
  // structure is ready.
  co_await base->InitializeAsync(data);
  _currentBase = base;
  base->OnBaseDestroyed.Add(this, &BaseSystemManager::HandleBaseDestroyed);
  // Sent last, when the health values are set and the structure is current, because the method
  // reads both from there.
  NotifyCurrentBaseHealth();
  co_return _currentBase;
}

engine::GameObject* BaseSystemManager::CreateDefaultBase(const BaseDataSO& data) {
  engine::GameObject* object = engine::GameObject::Create(BaseObjectName(data));
  object->AddComponent<BaseController>();
  return object;
}

// Falls back to a bare structure on each failure: an empty path, a missing template, a failed
// instantiation or an exception. The caller can therefore count on a BaseController being on the
// object it gets.
engine::Task<engine::GameObject*> BaseSystemManager::LoadAndCreateBasePrefab(const BaseDataSO& data) {
  if (data.basePrefabPath.empty()) co_return CreateDefaultBase(data);
  std::shared_ptr<const engine::GameObjectTemplate> prefab;
  try {
    // The resource layer refuses a path that could leave the assets root (the path guard).
    if (auto* resources = GetManager<ResourceManager>()) {
      prefab = co_await resources->LoadResourceAsync<engine::GameObjectTemplate>(data.basePrefabPath);
    }
    if (prefab == nullptr) {
      RLog::LogError("기지 프리팹을 찾을 수 없습니다: " + data.basePrefabPath);
      co_return CreateDefaultBase(data);
    }
    engine::GameObject* object = engine::Object::Instantiate(*prefab);
    if (object == nullptr) co_return CreateDefaultBase(data);
    object->SetName(BaseObjectName(data));
    // A template without the component is kept for its look and given one here, since
    // CreateBaseAsync uses the component without a null check.
    if (object->GetComponent<BaseController>() == nullptr) {
      RLog::LogError("프리팹에 BaseController가 없습니다: " + data.basePrefabPath);
      object->AddComponent<BaseController>();
    }
    co_return object;
  } catch (...) {
    RLog::LogError("기지 프리팹 로드 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
  }
  co_return CreateDefaultBase(data);
}

void BaseSystemManager::DestroyBaseObject() {
  BaseController* base = _currentBase.Get();
  // The reference is cleared before the object is destroyed, so code that runs during the teardown
  // already finds no current structure. The handler is removed too, so a replaced structure cannot
  // start a game over.
  _currentBase = nullptr;
  if (base == nullptr) return;
  base->OnBaseDestroyed.Remove(this, &BaseSystemManager::HandleBaseDestroyed);
  engine::Object::Destroy(base->gameObject());
}

// Without a structure the default vector comes back, which looks like a real position;
// IsBaseActive tells the two cases apart.
engine::Vector2 BaseSystemManager::BasePosition() const {
  BaseController* base = CurrentBase();
  return base != nullptr ? base->Position() : engine::Vector2{};
}

float BaseSystemManager::BaseDetectionRange() const {
  BaseController* base = CurrentBase();
  return base != nullptr && base->BaseData() != nullptr ? base->BaseData()->detectionRange : 0.0f;
}

bool BaseSystemManager::IsBaseActive() const {
  BaseController* base = CurrentBase();
  return base != nullptr && base->IsAlive();
}

// Solves the ellipse for its upper half. The horizontal distance is capped at the radius, so
// points beyond the sides get the centre height. With the centre at (0, -4.34), x = 0 gives -3.37,
// x = 1.64 gives about -3.5 and x = 5 gives -4.34.
float BaseSystemManager::GetVordanTopY(float x) const {
  BaseController* base = CurrentBase();
  if (base == nullptr) return 0.0f;
  const engine::Vector2 p = base->Position();
  const float d = std::min(std::fabs(x - p.x), VordanEllipseXRadius) / VordanEllipseXRadius;
  return p.y + VordanEllipseYRadius * std::sqrt(std::max(1.0f - d * d, 0.0f));
}

void BaseSystemManager::DamageBase(float damage, bool ignoreImmunity, bool ignoreDamageReduction,
                                   float maxHealthReduction, bool ignoreReflectShield) {
  BaseController* base = CurrentBase();
  if (base == nullptr || !base->IsAlive()) {
    RLog::LogError("데미지를 적용할 기지가 없습니다.");
    return;
  }
  base->TakeDamage(damage, nullptr, ignoreImmunity, ignoreDamageReduction, maxHealthReduction, ignoreReflectShield);
}

void BaseSystemManager::NotifyCurrentBaseHealth() {
  BaseController* base = CurrentBase();
  if (base == nullptr) return;
  _baseDamageEventData.BaseController = base;
  // Zero damage makes this a plain health update, so listeners can show the values without a hit
  // having happened.
  _baseDamageEventData.Damage = 0.0f;
  _baseDamageEventData.CurrentHealth = base->CurrentHealth;
  _baseDamageEventData.MaxHealth = base->MaxHealth();
  _baseDamageEventData.UpdateTimestamp();
  MessageBroker().PublishSafe(_baseDamageEventData);
}

void BaseSystemManager::ForceGameOver() {
  BaseController* base = CurrentBase();
  if (base == nullptr) {
    RLog::LogError("게임오버를 처리할 기지가 없습니다.");
    return;
  }
  // Must be set before the fall is triggered, because HandleBaseDestroyed reads it when the
  // structure reports its destruction.
  _isVoluntaryExit = true;
  base->DestroyBase();
}

void BaseSystemManager::HandleBaseDestroyed(BaseController* base) {
  // The value is copied into the coroutine, then the flag is reset so that a later fall counts as
  // an ordinary defeat.
  const bool voluntary = _isVoluntaryExit;
  DelayedGameOverAsync(engine::Ref<BaseController>(base), voluntary).Forget();
  _isVoluntaryExit = false;
}

engine::Task<> BaseSystemManager::DelayedGameOverAsync(engine::Ref<BaseController> base, bool isVoluntaryExit) {
  engine::Time::SetTimeScale(0.0f);
  if (auto* ui = GetManager<UIManager>()) {
    // The battle HUD and the card selection screen close for the fall.
    if (ui->IsOpened<GameUI>() != nullptr) ui->Hide<GameUI>();
    // A failure while closing the card screen is only logged; otherwise it would end the coroutine
    // and the game over would not be published.
    try {
      if (ui->IsOpened<CardSelectionUI>() != nullptr) ui->Hide<CardSelectionUI>();
    } catch (...) {
      RLog::LogError("카드 선택 UI 강제 닫기 중 오류: " + RLog::MessageOf(std::current_exception()));
    }
  }
  // The time scale is 0 here, so a scaled delay would never finish.
  co_await engine::Delay(GAME_OVER_DELAY_MS, engine::DelayType::Unscaled);
  // The manager may have been destroyed during the wait, so this comes before its members are
  // touched again.
  if (IsDestroyed()) co_return;
  _gameOverEventData.BaseController = base;
  _gameOverEventData.IsVoluntaryExit = isVoluntaryExit;
  _gameOverEventData.UpdateTimestamp();
  MessageBroker().PublishSafe(_gameOverEventData);
}

}  // namespace game
