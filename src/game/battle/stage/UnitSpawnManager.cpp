/*
 * Loads hero data, builds heroes from it and keeps them in one slot array that the spawn rules,
 * queries and teardown all read. Initialisation has to fill the data cache before it spawns,
 * because creation refuses a type with no cached data. A spawn joins three sources: the static
 * kind table for names and loader, the cache for the template path, and the static factory table
 * for the component class. A hero enters its slot after its own asynchronous initialisation, so a
 * slot stays empty while its hero is being made. The horde rules change how many slots may be
 * filled and how quickly edge heroes recharge.
 */
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/modes/horde/HordeDungeonManager.h"

#include "game/battle/minions/MinionManager.h"

#include <algorithm>
#include <exception>
#include <span>

#include "engine/object/GameObject.h"
#include "game/battle/minions/MinionManager.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/heroes/ArchonController.h"
#include "game/battle/heroes/marauder/MarauderController.h"
#include "game/battle/heroes/turret/TurretController.h"
#include "game/battle/heroes/templer/TemplerController.h"
#include "game/battle/heroes/thor/ThorController.h"
#include "game/battle/heroes/airman/AirManController.h"
#include "game/battle/heroes/carrier/CarrierController.h"
#include "game/battle/heroes/vessel/VesselController.h"
#include "game/battle/heroes/dragoon/DragoonController.h"
#include "game/battle/heroes/drfrost/DrFrostController.h"
#include "game/battle/heroes/ninja/NinjaController.h"
#include "game/battle/heroes/MarineController.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/units/HeroUnitDataSO.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/scenes/SceneManager.h"

namespace game {

REGISTER_MANAGER(UnitSpawnManager);

namespace {

// Effect type ids, not amounts: they are cast to HordeBuffEffectType for the lookup, and the size
// of the reduction comes from the active buff's own value.
constexpr int32_t HORDE_DEPLOY_SLOT_REDUCTION = 40;
constexpr int32_t HORDE_EDGE_UNITS_COOLDOWN = 33;

using DataLoader = engine::Task<std::shared_ptr<const HeroUnitDataSO>> (*)(ResourceManager&);

// Each instantiation has the same signature, returning the base data type, so loaders for
// different asset classes fit in one table column as plain function pointers.
template <class T>
engine::Task<std::shared_ptr<const HeroUnitDataSO>> LoadFirst(ResourceManager& resources) {
  std::vector<std::shared_ptr<const T>> found = co_await resources.LoadAllAsync<T>(T::FOLDER);
  // An empty folder gives null instead of an error, which lets the caller log the missing type and
  // carry on with the next one.
  if (found.empty()) co_return nullptr;
  co_return found.front();
}

// One row ties a hero type to its data and names. The loader takes its folder from the asset
// class, while `folder` here serves the failure log, so both must belong to the same class. A new
// hero needs a row here and a RegisterHeroClass call; with either one absent, CreateUnitAsync
// refuses the type.
struct HeroKind {
  EUnitType type;
  const char* folder;
  const char* creationName;
  const char* missingMessage;
  const char* defaultName;
  DataLoader load;
};

// In the order the data loads.
const HeroKind HERO_KINDS[] = {
    {EUnitType::Marine, MarineDataSO::FOLDER, "Marine", "마린 데이터를 찾을 수 없습니다.", "우주해병", LoadFirst<MarineDataSO>},
    {EUnitType::Archon, ArchonDataSO::FOLDER, "Archon", "아칸 데이터를 찾을 수 없습니다.", "정화자", LoadFirst<ArchonDataSO>},
    {EUnitType::Turret, TurretDataSO::FOLDER, "Turret", "터렛 데이터를 찾을 수 없습니다.", "미사일포탑", LoadFirst<TurretDataSO>},
    {EUnitType::Vessel, VesselDataSO::FOLDER, "Vessel", "베슬 데이터를 찾을 수 없습니다.", "지우개", LoadFirst<VesselDataSO>},
    {EUnitType::DrFrost, DrFrostDataSO::FOLDER, "DrFrost", "닥터 프로스트 데이터를 찾을 수 없습니다.", "눈사람",
     LoadFirst<DrFrostDataSO>},
    {EUnitType::Dragoon, DragoonDataSO::FOLDER, "Dragoon", "드라군 데이터를 찾을 수 없습니다.", "거북이", LoadFirst<DragoonDataSO>},
    {EUnitType::Carrier, CarrierDataSO::FOLDER, "Carrier", "캐리어 데이터를 찾을 수 없습니다.", "우주모함", LoadFirst<CarrierDataSO>},
    {EUnitType::Marauder, MarauderDataSO::FOLDER, "Marauder", "마라우더 데이터를 찾을 수 없습니다.", "핵주먹",
     LoadFirst<MarauderDataSO>},
    {EUnitType::Templer, TemplerDataSO::FOLDER, "Templer", "템플러 데이터를 찾을 수 없습니다.", "사도", LoadFirst<TemplerDataSO>},
    {EUnitType::Ninja, NinjaDataSO::FOLDER, "Ninja", "닌자 데이터를 찾을 수 없습니다.", "닌자", LoadFirst<NinjaDataSO>},
    {EUnitType::Thor, ThorDataSO::FOLDER, "Thor", "토르 데이터를 찾을 수 없습니다.", "토르", LoadFirst<ThorDataSO>},
    {EUnitType::AirMan, AirManDataSO::FOLDER, "AirMan", "에어맨 데이터를 찾을 수 없습니다.", "에어맨", LoadFirst<AirManDataSO>},
};

// The result points into the static table, so it stays valid across a suspension. Null means the
// type has no row.
const HeroKind* FindKind(EUnitType type) {
  for (const HeroKind& kind : HERO_KINDS) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

std::string TypeText(EUnitType type) { return engine::EnumToString(type); }

// Runs during static initialisation and, despite its name, registers all twelve hero classes,
// matching the twelve rows of HERO_KINDS.
const bool kMarineRegistered = [] {
  UnitSpawnManager::RegisterHeroClass<MarineController>(EUnitType::Marine);
  UnitSpawnManager::RegisterHeroClass<ArchonController>(EUnitType::Archon);
  UnitSpawnManager::RegisterHeroClass<TurretController>(EUnitType::Turret);
  UnitSpawnManager::RegisterHeroClass<MarauderController>(EUnitType::Marauder);
  UnitSpawnManager::RegisterHeroClass<TemplerController>(EUnitType::Templer);
  UnitSpawnManager::RegisterHeroClass<ThorController>(EUnitType::Thor);
  UnitSpawnManager::RegisterHeroClass<AirManController>(EUnitType::AirMan);
  UnitSpawnManager::RegisterHeroClass<NinjaController>(EUnitType::Ninja);
  UnitSpawnManager::RegisterHeroClass<VesselController>(EUnitType::Vessel);
  UnitSpawnManager::RegisterHeroClass<CarrierController>(EUnitType::Carrier);
  UnitSpawnManager::RegisterHeroClass<DrFrostController>(EUnitType::DrFrost);
  UnitSpawnManager::RegisterHeroClass<DragoonController>(EUnitType::Dragoon);
  return true;
}();

}  // namespace

// The map is a function-local static, built on first call, so registrations made during static
// initialisation find it ready whatever order the source files initialise in.
std::map<EUnitType, UnitSpawnManager::HeroComponentFactory>& UnitSpawnManager::HeroFactories() {
  static std::map<EUnitType, HeroComponentFactory> factories;
  return factories;
}

// Registering a type again replaces its earlier factory; it does not add a second one.
void UnitSpawnManager::RegisterHeroFactory(EUnitType type, HeroComponentFactory factory) {
  HeroFactories()[type] = std::move(factory);
}

void UnitSpawnManager::UnregisterHeroClass(EUnitType type) { HeroFactories().erase(type); }

bool UnitSpawnManager::HasHeroClass(EUnitType type) { return HeroFactories().contains(type); }

// Returns a copy, so later registrations or removals leave the snapshot unchanged.
UnitSpawnManager::HeroClassTable UnitSpawnManager::SnapshotHeroClasses() { return HeroFactories(); }

// Replaces the whole table: a type registered after the snapshot was taken is gone again
// afterwards.
void UnitSpawnManager::RestoreHeroClasses(HeroClassTable table) { HeroFactories() = std::move(table); }

// --- lifecycle ---------------------------------------------------------------------------------

engine::Task<> UnitSpawnManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  (void)kMarineRegistered;
  BattleTemplates::RegisterAll();
  co_await LoadAllUnitDataAsync();
  // A battle left while its heroes' data loaded has cleaned this manager up and destroyed it: a
  // subscription made now would outlive it and take the next battle's start message.
  if (IsDestroyed() || IsDestroyPending() || gameObject()->IsDestroyPending()) co_return;
  for (auto& slot : _unitSlots) slot = nullptr;
  // The flag keeps a repeated initialisation from subscribing twice. Subscribing comes before the
  // spawns below, which suspend, so a scene unload or stage start published while heroes are being
  // created still reaches this manager.
  if (!_subscribed) {
    MessageBroker().Subscribe<SceneUnloadMessage>(this, &UnitSpawnManager::OnSceneUnload);
    MessageBroker().Subscribe<StageStartedMessage>(this, &UnitSpawnManager::HandleStageStartedForRental);
    _subscribed = true;
  }
  auto* ark = GetManager<ArkManager>();
  auto* scenes = GetManager<SceneManager>();
  // Ark mode is tested first and so wins over the scene's game mode. Without a SceneManager the
  // last branch applies and the normal starting heroes are placed.
  if (ark != nullptr && ark->IsArkMode()) {
    co_await SpawnArkEquippedUnitsAsync();
  } else if (scenes != nullptr && (scenes->CurrentGameMode == GameModeType::RaceTower ||
                                   scenes->CurrentGameMode == GameModeType::GuildRaid)) {
    // The race tower and the guild raid place their heroes themselves.
  } else {
    co_await SpawnInitialUnitsAsync();
  }
  // The base initialisation comes last, once the starting heroes have been dealt with; the early
  // return after loading skips it.
  co_await BaseManager::InitializeAsync();
}

void UnitSpawnManager::Cleanup() {
  if (_subscribed) {
    _subscribed = false;
    // The broker is resolved softly because it may already be gone at teardown; then there is
    // nothing to unsubscribe from and the heroes are still destroyed.
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Unsubscribe<SceneUnloadMessage>(this);
      broker->Unsubscribe<StageStartedMessage>(this);
    }
  }
  for (auto& slot : _unitSlots) {
    // A Carrier's interceptors go back to their pool first, so none outlives it.
    if (auto* carrier = dynamic_cast<CarrierController*>(slot.Get())) carrier->ForceCleanupAllInterceptors();
    if (UnitController* hero = slot.Get()) engine::Object::Destroy(hero->gameObject());
    slot = nullptr;
  }
  // Drops this manager's share of the data. From here GetUnitData returns null, so no hero can be
  // created until the data is loaded again.
  _unitDataCache.clear();
  BaseManager::Cleanup();
}

engine::Task<> UnitSpawnManager::LoadAllUnitDataAsync() {
  auto* resources = GetManager<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError("ResourceManager를 찾을 수 없습니다.");
    co_return;
  }
  // Types load one at a time, and a missing one is logged without ending the loop, so the cost is
  // that one hero type and not the battle.
  for (const HeroKind& kind : HERO_KINDS) {
    std::shared_ptr<const HeroUnitDataSO> data = co_await kind.load(*resources);
    if (data != nullptr) {
      _unitDataCache[kind.type] = std::move(data);
    } else {
      RLog::LogError("유닛 데이터를 찾을 수 없습니다: " + TypeText(kind.type) + " at " + kind.folder);
    }
  }
}

void UnitSpawnManager::OnSceneUnload(const SceneUnloadMessage& /*message*/) { ForceStopAllUnitActions(); }

// --- creating heroes ---------------------------------------------------------------------------

engine::Task<engine::Ref<UnitController>> UnitSpawnManager::CreateUnitAsync(EUnitType unitType, int32_t slotIndex) {
  // The index is used here unchecked, so callers must pass 0 to 4: SpawnUnitAsync and the Ark deck
  // loop test the range first, and the Marine uses the constant centre slot.
  const engine::Vector2 position = SLOT_POSITIONS[static_cast<size_t>(slotIndex)];
  const HeroKind* kind = FindKind(unitType);
  if (kind == nullptr) {
    RLog::LogError("지원하지 않는 유닛 타입: " + TypeText(unitType));
    co_return engine::Ref<UnitController>{};
  }
  std::shared_ptr<const HeroUnitDataSO> data = GetUnitData(unitType);
  // The cache key comes from the table row, not from the asset, so the asset's own type is
  // compared as well. A Turret asset returned by the Archon loader would be cached under Archon
  // and refused here.
  if (data == nullptr || data->UnitType() != unitType) {
    RLog::LogError(kind->missingMessage);
    co_return engine::Ref<UnitController>{};
  }
  // A hero type with no class registered for it cannot be placed.
  auto factory = HeroFactories().find(unitType);
  if (factory == HeroFactories().end()) {
    RLog::LogError("지원하지 않는 유닛 타입: " + TypeText(unitType));
    co_return engine::Ref<UnitController>{};
  }
  // Copied into this coroutine's frame because the callee takes the factory by reference and
  // suspends; a reference into the table would dangle if the type were unregistered meanwhile.
  const HeroComponentFactory make = factory->second;
  co_return co_await CreateUnitFromPrefabAsync(std::move(data), make, kind->creationName, position, slotIndex);
}

engine::Task<engine::Ref<UnitController>> UnitSpawnManager::CreateUnitFromPrefabAsync(
    std::shared_ptr<const HeroUnitDataSO> data, const HeroComponentFactory& factory, std::string creationName,
    engine::Vector2 position, int32_t slotIndex) {
  const std::string path = data->UnitPrefab();
  if (path.empty()) {
    RLog::LogError(creationName + " 프리팹 경로가 비어있습니다.");
    co_return engine::Ref<UnitController>{};
  }
  auto* resources = GetManager<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError("ResourceManager를 찾을 수 없습니다.");
    co_return engine::Ref<UnitController>{};
  }
  // The resource layer refuses a path that could leave the assets root (the path guard).
  std::shared_ptr<const engine::GameObjectTemplate> prefab =
      co_await resources->LoadResourceAsync<engine::GameObjectTemplate>(path);
  if (prefab == nullptr) {
    RLog::LogError(creationName + " 프리팹을 찾을 수 없습니다: " + path);
    co_return engine::Ref<UnitController>{};
  }
  engine::GameObject* object = engine::Object::Instantiate(*prefab);
  if (object == nullptr) co_return engine::Ref<UnitController>{};
  object->SetName(creationName + "_Slot" + std::to_string(slotIndex + 1));
  object->transform()->SetPosition(position);
  // The component must exist before InitializeAsync can hand it the data and slot; the registered
  // factory reuses one already on the template or adds it.
  engine::Ref<UnitController> hero = factory(*object);
  co_await hero->InitializeAsync(data, slotIndex);
  // The hero may have been destroyed while its initialisation was suspended. That is reported as
  // an empty Ref, like the failures above, so callers need a single test.
  if (!hero) co_return engine::Ref<UnitController>{};
  // Set a second time so that the hero ends on its slot position whatever its initialisation did
  // to the transform.
  hero->transform()->SetPosition(position);
  co_return hero;
}

// --- spawning ----------------------------------------------------------------------------------

engine::Task<> UnitSpawnManager::SpawnInitialUnitsAsync() {
  // The Marine bypasses SpawnUnitAsync, so neither the deploy limit nor the occupied-slot test
  // applies to it. If it fails, that is logged and the skin heroes and minions still follow.
  engine::Ref<UnitController> marine = co_await CreateUnitAsync(EUnitType::Marine, CENTER_SLOT_INDEX);
  if (marine) {
    _unitSlots[CENTER_SLOT_INDEX] = marine;
    AnnounceSpawn(*marine);
  } else {
    RLog::LogError("기본 마린 스폰 실패!");
  }
  // Every equipped unit-skin skill of kind Spawn adds its hero in a free slot; then, once every
  // such hero stands, every skill of kind Card gives its card to its hero.
  if (auto* skins = FindManagerQuietly<UnitSkinManager>()) {
    for (const auto& row : skins->GetEquippedSkillRows(EUnitSkinSkillType::Spawn)) {
      // Checked before each spawn because the previous one suspended: liveness first, since the
      // slot query reads members. With a deploy limit of 3 and the Marine in slot 2, two skin
      // heroes take slots 0 and 4, and a third finds -1 and ends the loop.
      if (!engine::IsAlive(this) || GetNextAvailableSlotIndex() == -1) break;
      co_await SpawnUnitAsync(row->targetUnit);
    }
    if (!engine::IsAlive(this)) co_return;
    // Looked up again because the pointer taken before the spawns may no longer be valid after
    // those suspensions. The card manager is fetched anew on each pass below for the same reason.
    skins = FindManagerQuietly<UnitSkinManager>();
    const std::vector<UnitSkinRow> cardSkills =
        skins != nullptr ? skins->GetEquippedSkillRows(EUnitSkinSkillType::Card) : std::vector<UnitSkinRow>{};
    for (const UnitSkinRow& row : cardSkills) {
      CardManager* cards = FindManagerQuietly<CardManager>();
      if (cards == nullptr) break;
      co_await cards->ProcessSkinSkillCardForUnitAsync(row->targetUnit);
      if (!engine::IsAlive(this)) co_return;
    }
  }
  if (!engine::IsAlive(this)) co_return;
  SpawnEquippedMinions();
}

engine::Task<engine::Ref<UnitController>> UnitSpawnManager::SpawnUnitAsync(EUnitType unitType) {
  // The deploy limit is enforced through this query; -1 gives an empty Ref without a log, since a
  // full board is an ordinary outcome.
  const int32_t slot = GetNextAvailableSlotIndex();
  if (slot == -1) co_return engine::Ref<UnitController>{};
  co_return co_await SpawnUnitAsync(unitType, slot);
}

// Placing into a named slot checks range and occupancy but not the deploy limit, so a caller that
// must respect the limit has to ask GetNextAvailableSlotIndex first.
engine::Task<engine::Ref<UnitController>> UnitSpawnManager::SpawnUnitAsync(EUnitType unitType,
                                                                            int32_t targetSlotIndex) {
  if (targetSlotIndex < 0 || targetSlotIndex >= SLOT_COUNT) {
    RLog::LogError("잘못된 슬롯 인덱스: " + std::to_string(targetSlotIndex) + " (유효 범위: 0-" +
                   std::to_string(SLOT_COUNT - 1) + ")");
    co_return engine::Ref<UnitController>{};
  }
  if (_unitSlots[static_cast<size_t>(targetSlotIndex)]) co_return engine::Ref<UnitController>{};
  engine::Ref<UnitController> hero = co_await CreateUnitAsync(unitType, targetSlotIndex);
  if (!hero) co_return engine::Ref<UnitController>{};
  // The slot is filled before the announcement so that a subscriber asking this manager about the
  // new hero already finds it.
  _unitSlots[static_cast<size_t>(targetSlotIndex)] = hero;
  ApplyEdgeUnitsCooldownBuff(*hero, targetSlotIndex);
  AnnounceSpawn(*hero);
  co_return hero;
}

engine::Task<> UnitSpawnManager::SpawnRaceUnitsAsync(EUnitRaceType race) {
  // The race tower's own table of each race's heroes.
  const std::span<const EUnitType> heroes = RaceTowerUtility::GetUnitsForRace(race);
  // A pair stands symmetrically around the centre, in slots 1 and 3 at x -1.29 and 1.29. Other
  // counts follow SPAWN_ORDER: three heroes on an empty board take slots 2, 0 and 4.
  if (heroes.size() == 2) {
    co_await SpawnUnitAsync(heroes[0], RACE_SYMMETRIC_LEFT_SLOT);
    co_await SpawnUnitAsync(heroes[1], RACE_SYMMETRIC_RIGHT_SLOT);
    co_return;
  }
  for (EUnitType type : heroes) {
    if (GetNextAvailableSlotIndex() == -1) break;
    co_await SpawnUnitAsync(type);
  }
}

engine::Task<> UnitSpawnManager::SpawnArkEquippedUnitsAsync() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr || ark->SaveData() == nullptr) {
    RLog::LogError("[UnitSpawnManager] ArkManager 또는 SaveData가 없어 방주 유닛 스폰 실패");
    co_return;
  }
  // A copy: the record may change while a hero is being created.
  const std::vector<ArkUnitSlotData> deck = ark->SaveData()->equippedUnits;
  const std::vector<int32_t> unlocked = ark->SaveData()->unlockedUnitSlots;
  for (const ArkUnitSlotData& entry : deck) {
    // Empty entries and slots outside 0 to 4 are passed over silently, which also guards the array
    // accesses further down.
    if (entry.slotIndex < 0 || entry.slotIndex >= SLOT_COUNT || entry.unitType == ArkManager::NO_UNIT) continue;
    // The saved slot must also be unlocked: with slots 1, 2 and 3 unlocked, a hero saved in slot 4
    // is not spawned.
    if (std::find(unlocked.begin(), unlocked.end(), entry.slotIndex) == unlocked.end()) continue;
    engine::Ref<UnitController> hero = co_await CreateUnitAsync(static_cast<EUnitType>(entry.unitType), entry.slotIndex);
    // Creation suspended, so the manager may be gone; this has to come before the slot array is
    // touched.
    if (!engine::IsAlive(this)) co_return;
    if (!hero) {
      RLog::LogError("[UnitSpawnManager] 방주 유닛 스폰 실패: " + engine::EnumToString(static_cast<EUnitType>(entry.unitType)) +
                     " (슬롯 " + std::to_string(entry.slotIndex) + ")");
      continue;
    }
    _unitSlots[static_cast<size_t>(entry.slotIndex)] = hero;
    AnnounceSpawn(*hero.Get());
  }
}

void UnitSpawnManager::SpawnEquippedMinions() {
  // Anchored to the centre Marine only; the race tower asks for the fallback anchor itself.
  MarineController* marine = CenterMarine();
  // With no Marine in the centre slot a null anchor is passed on, and MinionManager decides what
  // that means.
  if (auto* minions = GetManager<MinionManager>()) minions->SpawnEquippedMinions(marine != nullptr ? marine->transform() : nullptr);
}

engine::Transform* UnitSpawnManager::GetAnchorTransformForMinions() const {
  if (MarineController* marine = CenterMarine()) return marine->transform();
  std::vector<int32_t> occupied;
  for (int32_t i = 0; i < SLOT_COUNT; ++i) {
    if (_unitSlots[static_cast<size_t>(i)]) occupied.push_back(i);
  }
  if (occupied.empty()) return nullptr;
  // Takes the middle entry of the occupied slots in ascending order, the upper one when the count
  // is even: slots 0, 2 and 4 give slot 2, while slots 1 and 3 give slot 3.
  return _unitSlots[static_cast<size_t>(occupied[occupied.size() / 2])]->transform();
}

void UnitSpawnManager::RemoveUnit(int32_t slotIndex) {
  if (slotIndex < 0 || slotIndex >= SLOT_COUNT) {
    RLog::LogError("잘못된 슬롯 인덱스: " + std::to_string(slotIndex));
    return;
  }
  auto& slot = _unitSlots[static_cast<size_t>(slotIndex)];
  // Interceptors are released before the Carrier is destroyed, the same order as in Cleanup. An
  // empty slot passes through both tests untouched.
  if (auto* carrier = dynamic_cast<CarrierController*>(slot.Get())) carrier->ForceCleanupAllInterceptors();
  if (UnitController* hero = slot.Get()) engine::Object::Destroy(hero->gameObject());
  // Cleared at once, so the slot counts as free for the next spawn without waiting for the
  // object's destruction.
  slot = nullptr;
}

void UnitSpawnManager::ForceStopAllUnitActions() {
  for (const auto& slot : _unitSlots) {
    UnitController* hero = slot.Get();
    if (hero == nullptr) continue;
    // Each hero has its own try block, so one that throws is logged and the rest are still
    // stopped. The heroes keep their slots.
    try {
      hero->ForceStopAllActions();
    } catch (...) {
      RLog::LogError("유닛 액션 중단 실패: " + TypeText(hero->UnitType()) + " - " +
                     RLog::MessageOf(std::current_exception()));
    }
  }
}

void UnitSpawnManager::AnnounceSpawn(UnitController& hero) {
  if (auto* effects = GetManager<EffectManager>()) {
    engine::Task<EffectInstance*> spawnEffect =
        effects->PlayEffectAsync(EEffectType::VFX_Unit_Spawn, hero.transform()->position());
    // The effect is started and not awaited, so the spawn message goes out without waiting for it
    // to finish.
    spawnEffect.Forget();
  }
  // One event object is reused for every announcement, so each field is refreshed here; a field
  // left out would still describe the previous hero.
  _unitEventData.UnitController = &hero;
  _unitEventData.UnitType = hero.UnitType();
  _unitEventData.SlotIndex = hero.SlotIndex();
  _unitEventData.UpdateTimestamp();
  MessageBroker().PublishSafe(_unitEventData);
}

// --- horde rules -------------------------------------------------------------------------------

std::optional<int32_t> UnitSpawnManager::ActiveHordeBuffValue(int32_t effectType) const {
  HordeDungeonManager* horde = nullptr;
  ServiceAccessor::TryGet<HordeDungeonManager>(horde);
  // No value means no buff applies, which callers keep apart from a buff whose value is 0.
  if (horde == nullptr || !horde->IsBuffSystemInitialized()) return std::nullopt;
  const HordeDailyBuff* buff = horde->GetActiveBuffByEffectType(static_cast<HordeBuffEffectType>(effectType));
  if (buff == nullptr) return std::nullopt;
  return buff->GetCurrentValue();
}

bool UnitSpawnManager::IsHordeDungeon() const {
  SceneManager* scenes = nullptr;
  ServiceAccessor::TryGet<SceneManager>(scenes);
  // Both conditions must hold: horde mode and a stage id from 4000 to 4999 inclusive.
  return scenes != nullptr && scenes->CurrentGameMode == GameModeType::Horde && scenes->SelectedStageID >= 4000 &&
         scenes->SelectedStageID <= 4999;
}

int32_t UnitSpawnManager::GetMaxAllowedDeploySlots() const {
  if (!IsHordeDungeon()) return SLOT_COUNT;
  if (std::optional<int32_t> v = ActiveHordeBuffValue(HORDE_DEPLOY_SLOT_REDUCTION)) {
    // At least one slot stays usable: a value of 2 leaves 3 slots, and a value of 5 gives 0,
    // raised to 1.
    return std::max(SLOT_COUNT - *v, 1);
  }
  return SLOT_COUNT;
}

void UnitSpawnManager::ApplyEdgeUnitsCooldownBuff(UnitController& hero, int32_t slotIndex) {
  // The edges are slots 0 and 4. The Marine and the Ark deck do not pass through here, because
  // this is called from SpawnUnitAsync.
  if ((slotIndex != 0 && slotIndex != SLOT_COUNT - 1) || !IsHordeDungeon()) return;
  const std::optional<int32_t> v = ActiveHordeBuffValue(HORDE_EDGE_UNITS_COOLDOWN);
  if (!v) return;
  CooldownAccelerationManager* cooldowns = nullptr;
  ServiceAccessor::TryGet<CooldownAccelerationManager>(cooldowns);
  // Turns a percentage cut in cooldown into a speed factor: 20 gives 1 / 0.8 = 1.25, and 50 gives
  // 2. The factor is set by hero type, not for this one object.
  if (cooldowns != nullptr) cooldowns->SetUnitAcceleration(hero.UnitType(), 1.0f / (1.0f - *v / 100.0f));
}

// --- queries -----------------------------------------------------------------------------------

std::array<UnitController*, UnitSpawnManager::SLOT_COUNT> UnitSpawnManager::UnitSlots() const {
  // The array holds plain, non-owning pointers indexed by slot, null where empty. Use them at
  // once; a hero may be destroyed later.
  std::array<UnitController*, SLOT_COUNT> slots{};
  for (size_t i = 0; i < slots.size(); ++i) slots[i] = _unitSlots[i].Get();
  return slots;
}

int32_t UnitSpawnManager::SpawnedUnitCount() const {
  return static_cast<int32_t>(std::count_if(_unitSlots.begin(), _unitSlots.end(), [](const auto& s) { return bool(s); }));
}

int32_t UnitSpawnManager::GetNextAvailableSlotIndex() const {
  // The limit counts heroes wherever they stand: with a limit of 3 and three heroes placed, the
  // answer is -1 although two slots are empty.
  if (SpawnedUnitCount() >= GetMaxAllowedDeploySlots()) return -1;
  for (int32_t slot : SPAWN_ORDER) {
    if (!_unitSlots[static_cast<size_t>(slot)]) return slot;
  }
  return -1;
}

// Counts physically empty slots and ignores the horde limit. With a limit of 3 and two heroes
// placed this gives 3, while GetRemainingSpawnableSlotCount gives 1.
int32_t UnitSpawnManager::GetAvailableSlotCount() const { return SLOT_COUNT - SpawnedUnitCount(); }

int32_t UnitSpawnManager::GetRemainingSpawnableSlotCount() const {
  // Clamped because spawns into a named slot can exceed the limit: four heroes under a limit of 3
  // give 0, not -1.
  return std::max(GetMaxAllowedDeploySlots() - SpawnedUnitCount(), 0);
}

MarineController* UnitSpawnManager::CenterMarine() const {
  // Null both when the centre slot is empty and when another kind of hero stands there.
  return dynamic_cast<MarineController*>(_unitSlots[CENTER_SLOT_INDEX].Get());
}

UnitController* UnitSpawnManager::GetUnit(int32_t slotIndex) const {
  if (slotIndex < 0 || slotIndex >= SLOT_COUNT) {
    RLog::LogError("잘못된 슬롯 인덱스: " + std::to_string(slotIndex));
    return nullptr;
  }
  return _unitSlots[static_cast<size_t>(slotIndex)].Get();
}

// Scans from slot 0 upward, so if a type stands twice the lower slot wins; GetUnitSlotIndex scans
// the same way and therefore names the same hero.
UnitController* UnitSpawnManager::GetSpawnedUnit(EUnitType unitType) const {
  for (const auto& slot : _unitSlots) {
    if (UnitController* hero = slot.Get(); hero != nullptr && hero->UnitType() == unitType) return hero;
  }
  return nullptr;
}

int32_t UnitSpawnManager::GetUnitSlotIndex(EUnitType unitType) const {
  for (int32_t i = 0; i < SLOT_COUNT; ++i) {
    if (UnitController* hero = _unitSlots[static_cast<size_t>(i)].Get(); hero != nullptr && hero->UnitType() == unitType) {
      return i;
    }
  }
  return -1;
}

// Heroes come in slot order with empty slots left out, so a position in the result is not a slot
// index.
std::vector<UnitController*> UnitSpawnManager::GetAllSpawnedUnits() const {
  std::vector<UnitController*> heroes;
  for (const auto& slot : _unitSlots) {
    if (UnitController* hero = slot.Get()) heroes.push_back(hero);
  }
  return heroes;
}

std::shared_ptr<const HeroUnitDataSO> UnitSpawnManager::GetUnitData(EUnitType unitType) const {
  auto found = _unitDataCache.find(unitType);
  return found == _unitDataCache.end() ? nullptr : found->second;
}

std::string UnitSpawnManager::GetUnitDisplayName(EUnitType unitType) const {
  std::shared_ptr<const HeroUnitDataSO> data = GetUnitData(unitType);
  if (data == nullptr) return TypeText(unitType);
  // The name falls back in steps: the asset's own name, then the table's default when that is
  // empty. A type with no loaded data gets its enum text instead.
  return data->UnitName().empty() ? GetDefaultUnitName(unitType) : data->UnitName();
}

// Reads the static table alone, so it works before any data has loaded; a type with no row yields
// its enum text.
std::string UnitSpawnManager::GetDefaultUnitName(EUnitType unitType) {
  const HeroKind* kind = FindKind(unitType);
  return kind != nullptr ? kind->defaultName : TypeText(unitType);
}

}  // namespace game
