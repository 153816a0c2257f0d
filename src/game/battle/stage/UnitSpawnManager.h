#pragma once
// The five hero slots of a battle (a gameplay manager). At initialisation it loads the data asset
// of each of the twelve hero types (the first asset of the type's folder) and places the
// starting heroes by game mode: the Marine in the centre slot (then the spawn-type unit-skin
// heroes and the equipped minions), the Ark deck in Ark mode, nothing in the race tower and the
// guild raid (they place their own). Spawns take the free slots in SPAWN_ORDER (centre, left
// edge, right edge, inner left, inner right) up to the deploy limit a horde buff may lower;
// every hero placed in a slot is announced with one UnitEventData. On scene unload every hero is
// force-stopped; Cleanup destroys them.
//
// A hero is created from its data's `unitPrefab` template, loaded only through the resource
// layer's path guard, named "{0}_Slot{1}" (the Marine in slot 2 is "Marine_Slot3"). A hero type
// places only once its hero class has registered (RegisterHeroClass). Spawns are started one
// after another: a slot is chosen at the start and filled only when its hero is ready.
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/social/guild/core/GuildRentalRecords.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class HeroUnitDataSO;
class MarineController;
struct SceneUnloadMessage;

class UnitSpawnManager : public BaseManager {
 public:
  static constexpr int32_t SLOT_COUNT = 5;
  static constexpr int32_t CENTER_SLOT_INDEX = 2;
  static constexpr int32_t RACE_SYMMETRIC_LEFT_SLOT = 1;
  static constexpr int32_t RACE_SYMMETRIC_RIGHT_SLOT = 3;
  const std::array<int32_t, SLOT_COUNT> SPAWN_ORDER{2, 0, 4, 1, 3};
  const std::array<engine::Vector2, SLOT_COUNT> SLOT_POSITIONS{
      engine::Vector2{-2.6f, -4.9f}, engine::Vector2{-1.29f, -4.9f}, engine::Vector2{0.0f, -4.9f},
      engine::Vector2{1.29f, -4.9f}, engine::Vector2{2.6f, -4.9f}};

  // The hero class of a type: gets (or adds) the class's component on a created hero object.
  using HeroComponentFactory = std::function<UnitController*(engine::GameObject&)>;
  template <class T>
  static void RegisterHeroClass(EUnitType type) {
    RegisterHeroFactory(type, [](engine::GameObject& object) -> UnitController* {
      T* hero = object.GetComponent<T>();
      return hero != nullptr ? hero : object.AddComponent<T>();
    });
  }
  static void RegisterHeroFactory(EUnitType type, HeroComponentFactory factory);
  static void UnregisterHeroClass(EUnitType type);
  // Whether a hero class of the type is registered (only then can the type be placed).
  static bool HasHeroClass(EUnitType type);
  // Every registered hero class, to be put back later with RestoreHeroClasses (tests replace classes).
  using HeroClassTable = std::map<EUnitType, HeroComponentFactory>;
  static HeroClassTable SnapshotHeroClasses();
  static void RestoreHeroClasses(HeroClassTable table);

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // --- spawning ---
  engine::Task<> SpawnInitialUnitsAsync();
  engine::Task<engine::Ref<UnitController>> SpawnUnitAsync(EUnitType unitType);
  engine::Task<engine::Ref<UnitController>> SpawnUnitAsync(EUnitType unitType, int32_t targetSlotIndex);
  engine::Task<> SpawnRaceUnitsAsync(EUnitRaceType race);
  void SpawnEquippedMinions();
  engine::Transform* GetAnchorTransformForMinions() const;

  // --- guild rental minions (UnitSpawnManagerRental.cpp) ---
  static constexpr float RentalMinionSpacingX = 1.2f;
  static constexpr int32_t RentalGuildNotJoinedCode = 7003;
  static constexpr const char* RentalGuildNotJoinedMessage = "GUILD_NOT_JOINED";
  // On each stage start: a selected lender is confirmed with the server (standard and elite
  // stages only) and an accepted reply's minions are placed; either way the selection is used up.
  void HandleStageStartedForRental(const StageStartedMessage& message);
  engine::Task<> TrySpawnRentalMinionsAsync();
  // The row centred on the centre Marine (or the centre slot), 1.2 apart, in array order.
  void SpawnRentalMinions(const std::vector<GuildRentalMinionLoadoutEntry>* lenderMinions);
  // The positions of a row of `count` rental minions around `base`.
  static std::vector<engine::Vector2> RentalMinionPositions(engine::Vector2 base, int32_t count);
  void RemoveUnit(int32_t slotIndex);
  void ForceStopAllUnitActions();

  // --- queries ---
  std::array<UnitController*, SLOT_COUNT> UnitSlots() const;
  int32_t SpawnedUnitCount() const;
  bool HasAvailableSlot() const { return GetNextAvailableSlotIndex() != -1; }
  int32_t GetNextAvailableSlotIndex() const;
  int32_t GetMaxAllowedDeploySlots() const;
  int32_t GetAvailableSlotCount() const;
  int32_t GetRemainingSpawnableSlotCount() const;
  MarineController* CenterMarine() const;
  UnitController* GetUnit(int32_t slotIndex) const;
  UnitController* GetSpawnedUnit(EUnitType unitType) const;
  int32_t GetUnitSlotIndex(EUnitType unitType) const;
  template <class T>
  T* GetUnitOfType() const {
    for (const auto& slot : _unitSlots) {
      if (T* hero = dynamic_cast<T*>(slot.Get())) return hero;
    }
    return nullptr;
  }
  std::vector<UnitController*> GetAllSpawnedUnits() const;
  std::shared_ptr<const HeroUnitDataSO> GetUnitData(EUnitType unitType) const;
  std::string GetUnitDisplayName(EUnitType unitType) const;
  static std::string GetDefaultUnitName(EUnitType unitType);

 protected:
  // The value of the horde dungeon's active daily buff of the effect type (40 the deploy-slot
  // reduction, 33 the edge cooldown), read only in a horde dungeon stage; none without the horde
  // manager, before its buff system is up, or without such a buff today.
  std::optional<int32_t> ActiveHordeBuffValue(int32_t effectType) const;
  bool IsHordeDungeon() const;

 private:
  engine::Task<> LoadAllUnitDataAsync();
  engine::Task<engine::Ref<UnitController>> CreateUnitAsync(EUnitType unitType, int32_t slotIndex);
  engine::Task<engine::Ref<UnitController>> CreateUnitFromPrefabAsync(std::shared_ptr<const HeroUnitDataSO> data,
                                                                      const HeroComponentFactory& factory,
                                                                      std::string creationName,
                                                                      engine::Vector2 position, int32_t slotIndex);
  engine::Task<> SpawnArkEquippedUnitsAsync();
  void ApplyEdgeUnitsCooldownBuff(UnitController& hero, int32_t slotIndex);
  void AnnounceSpawn(UnitController& hero);
  void OnSceneUnload(const SceneUnloadMessage& message);
  static std::map<EUnitType, HeroComponentFactory>& HeroFactories();

  std::array<engine::Ref<UnitController>, SLOT_COUNT> _unitSlots{};
  std::map<EUnitType, std::shared_ptr<const HeroUnitDataSO>> _unitDataCache;
  UnitEventData _unitEventData;
  bool _subscribed = false;
};

}  // namespace game
