// The hero slots: the Marine's start in the centre, the spawn order and its limits, bad slots,
// the race placements, the horde rules, the queries and the force stop on scene unload.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/battle/heroes/marauder/MarauderController.h"
#include "game/battle/BattleFixture.h"
#include "engine/object/Template.h"
#include "game/battle/heroes/MarineController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/units/HeroUnitDataSO.h"
#include "game/scenes/SceneManager.h"
#include "support/TempDir.h"

namespace game {
namespace {

// A hero of whichever type its data names; counts its force stops.
class TestHero : public UnitController {
 public:
  // The type comes from the loaded data row, so this one class can be registered for several hero
  // types; before a row is set it answers None.
  EUnitType UnitType() const override { return UnitData() ? UnitData()->UnitType() : EUnitType::None; }
  EAttackType AttackType() const override { return EAttackType::Projectile; }
  bool CanDetectStealth() const override { return false; }
  int32_t stops = 0;

 protected:
  engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO>) override { return engine::CompletedTask(); }
  void UpdateUnitSpecific() override {}
  void AttackTarget(BaseEnemyController*) override {}
  void OnForceStop() override { ++stops; }
};

// SetUp registers TestHero for these types and TearDown takes the same list out again. AirMan is
// not in it, so both methods handle it on a line of its own.
constexpr EUnitType kTestTypes[] = {EUnitType::Turret, EUnitType::Archon, EUnitType::Vessel, EUnitType::DrFrost,
                                    EUnitType::Dragoon, EUnitType::Carrier};

class UnitSpawnTest : public testing::BattleTest {
 protected:
  // The rows are written before the database is opened on their folder and handed to the
  // ResourceManager, and all of it stands before a test starts the slot manager. No row is written
  // for the Ninja or Thor; the tests count on both being absent.
  void SetUp() override {
    BattleTest::SetUp();
    RegisterTableAssetLoaders();
    WriteHero("MarineData", 1101, "Prefabs/Units/Marine");
    WriteHero("TurretData", 1201, "Prefabs/Units/Test");
    WriteHero("ArchonData", 1501, "Prefabs/Units/Test");
    WriteHero("VesselData", 1202, "Prefabs/Units/Test");
    WriteHero("DrFrostData", 1301, "Prefabs/Units/Test");
    WriteHero("DragoonData", 1401, "Prefabs/Units/Test");
    // This path names a template that SetUp never registers, while the AirMan below has an empty
    // path: two different ways for a spawn to fail.
    WriteHero("CarrierData", 1402, "Prefabs/Units/Missing");
    WriteHero("AirManData", 1302, "");
    WriteHero("MarauderData", 1102, "Prefabs/Units/Test");  // no hero class registered
    database = std::make_unique<engine::AssetDatabase>(dir.Path());
    AddManager<ResourceManager>("ResourceManager")->UseAssetDatabase(database.get());
    // The template adds nothing to its object, so the hero component has to come from the class
    // registered for the type.
    engine::Templates::Register("Prefabs/Units/Test", [](engine::GameObject&) {});
    for (EUnitType type : kTestTypes) UnitSpawnManager::RegisterHeroClass<TestHero>(type);
    UnitSpawnManager::RegisterHeroClass<TestHero>(EUnitType::AirMan);
    scenes = AddService<SceneManager>();
    AddManager<EffectManager>("EffectManager");  // the Marine's start waits for it
  }
  void TearDown() override {
    // Hero classes are registered on the class, not on a manager object, so they would outlive the
    // test and reach the next one if they stayed.
    for (EUnitType type : kTestTypes) UnitSpawnManager::UnregisterHeroClass(type);
    UnitSpawnManager::UnregisterHeroClass(EUnitType::AirMan);
    BattleTest::TearDown();
  }
  // Writes one hero row, in a folder per hero and a file per id. The name is left empty so that
  // display names must fall back to a default, and attackSpeed 2 is what the Marine's BaseCooldown
  // is checked against.
  void WriteHero(const std::string& folder, int32_t id, const std::string& prefab) {
    dir.Write("ScriptableObjects/" + folder + "/" + std::to_string(id) + ".json",
              "{\"unitID\":" + std::to_string(id) + ",\"unitName\":\"\",\"unitPrefab\":\"" + prefab +
                  "\",\"damage\":12,\"attackSpeed\":2,\"range\":7}");
  }
  // Puts the manager on a fresh object and waits for its whole start, so a test that sets a game
  // mode or removes a row must do so before calling this.
  template <class T = UnitSpawnManager>
  T* Start() {
    T* manager = engine::GameObject::Create("UnitSpawnManager")->AddComponent<T>();
    Await(manager->InitializeAsync());
    return manager;
  }
  // A failed spawn gives an empty reference and shows up as slot -1 in a comparison instead of
  // being dereferenced.
  int32_t SlotOf(engine::Ref<UnitController> hero) { return hero ? hero->SlotIndex() : -1; }

  support::TempDir dir;
  std::unique_ptr<engine::AssetDatabase> database;
  std::shared_ptr<SceneManager> scenes;
  // Bound when the fixture is built, before any manager exists, so the Marine's own placement is
  // recorded too. As a reference it shows events published later without being fetched again.
  std::vector<UnitEventData>& placed = Record<UnitEventData>();
};

TEST_F(UnitSpawnTest, StandardStartPlacesTheMarineInTheCentreAndSpawnsFollowTheOrder) {
  UnitSpawnManager* slots = Start();
  MarineController* marine = slots->CenterMarine();
  ASSERT_NE(marine, nullptr);
  // Object names count slots from 1 while indices count from 0: the centre is index 2 and its hero
  // is called Slot3.
  EXPECT_EQ(marine->gameObject()->name(), "Marine_Slot3");
  EXPECT_FLOAT_EQ(marine->transform()->position().y, -4.9f);
  EXPECT_FLOAT_EQ(marine->BaseCooldown, 2.0f);  // the data's attack speed: seconds between attacks
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].UnitType, EUnitType::Marine);
  EXPECT_EQ(placed[0].SlotIndex, 2);
  // One hero without a data row is logged, yet the start goes on and the Marine still stands.
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "유닛 데이터를 찾을 수 없습니다: Ninja at ScriptableObjects/NinjaData"));

  std::vector<int32_t> order;
  for (EUnitType type : {EUnitType::Turret, EUnitType::Archon, EUnitType::Vessel, EUnitType::DrFrost}) {
    // No slot is named, so the manager picks one. Each spawn is awaited before the next, which
    // therefore sees the slot as taken; with the Marine in 2, the order is 0, 4, 1, 3.
    order.push_back(SlotOf(Await(slots->SpawnUnitAsync(type))));
  }
  EXPECT_EQ(order, (std::vector<int32_t>{0, 4, 1, 3}));
  EXPECT_EQ(slots->GetUnit(0)->gameObject()->name(), "Turret_Slot1");
  EXPECT_EQ(placed.size(), 5u);
  EXPECT_EQ(placed.back().SlotIndex, 3);
  EXPECT_FALSE(slots->HasAvailableSlot());
  EXPECT_FALSE(Await(slots->SpawnUnitAsync(EUnitType::Dragoon)));  // a sixth: nothing
  EXPECT_EQ(slots->SpawnedUnitCount(), 5);
  // The refused spawn published no placement event either.
  EXPECT_EQ(placed.size(), 5u);

  const std::vector<UnitController*> all = slots->GetAllSpawnedUnits();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0]->SlotIndex(), 0);  // slot order, not spawn order
  EXPECT_EQ(all[4]->SlotIndex(), 4);
  EXPECT_EQ(slots->GetUnitSlotIndex(EUnitType::Vessel), 1);
  EXPECT_EQ(slots->GetSpawnedUnit(EUnitType::Dragoon), nullptr);
  EXPECT_EQ(slots->GetUnitOfType<MarineController>(), marine);
  EXPECT_EQ(slots->GetUnitDisplayName(EUnitType::Turret), "미사일포탑");  // empty data name
  EXPECT_EQ(slots->GetUnitDisplayName(EUnitType::Thor), "Thor");  // no data asset
  EXPECT_EQ(UnitSpawnManager::GetDefaultUnitName(EUnitType::Vordan), "Vordan");
}

TEST_F(UnitSpawnTest, BadSlotsAndHeroesThatCannotBeCreated) {
  UnitSpawnManager* slots = Start();
  // The start has already logged errors such as the missing Ninja, so they are dropped before this
  // test looks for its own.
  ClearLogs();
  EXPECT_FALSE(Await(slots->SpawnUnitAsync(EUnitType::Turret, 5)));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "잘못된 슬롯 인덱스: 5 (유효 범위: 0-4)"));
  EXPECT_FALSE(Await(slots->SpawnUnitAsync(EUnitType::Turret, -1)));
  EXPECT_EQ(slots->GetUnit(-1), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "잘못된 슬롯 인덱스: -1"));
  // Cleared again because the two bad indices above logged errors, and the next check wants a
  // count of exactly zero.
  ClearLogs();
  EXPECT_FALSE(Await(slots->SpawnUnitAsync(EUnitType::Turret, 2)));  // occupied: no message
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);

  struct Case {
    EUnitType type;
    const char* log;
  };
  // A hero with a data row but no registered class (the Marauder's class is taken away here).
  UnitSpawnManager::UnregisterHeroClass(EUnitType::Marauder);
  // Each case stops for a different reason: unregistered template, empty path, no data row, no
  // hero class, and the type None. The log text tells them apart, since the returned reference is
  // empty in all five.
  for (const Case c : {Case{EUnitType::Carrier, "Carrier 프리팹을 찾을 수 없습니다: Prefabs/Units/Missing"},
                       Case{EUnitType::AirMan, "AirMan 프리팹 경로가 비어있습니다."},
                       Case{EUnitType::Ninja, "닌자 데이터를 찾을 수 없습니다."},
                       Case{EUnitType::Marauder, "지원하지 않는 유닛 타입: Marauder"},
                       Case{EUnitType::None, "지원하지 않는 유닛 타입: None"}}) {
    EXPECT_FALSE(Await(slots->SpawnUnitAsync(c.type))) << c.log;
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, c.log)) << c.log;
  }
  // The class is put back because the registry is shared with tests that run later in the same
  // process.
  UnitSpawnManager::RegisterHeroClass<MarauderController>(EUnitType::Marauder);
  // Only the Marine is left: no failed spawn kept a slot.
  EXPECT_EQ(slots->SpawnedUnitCount(), 1);
  slots->RemoveUnit(7);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "잘못된 슬롯 인덱스: 7"));
}

TEST_F(UnitSpawnTest, WithoutAMarineTheNextSpawnTakesTheCentre) {
  // The row has to go before Start, which is when the manager loads it.
  std::filesystem::remove(dir.Path() / "ScriptableObjects/MarineData/1101.json");
  UnitSpawnManager* slots = Start();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "기본 마린 스폰 실패!"));
  EXPECT_EQ(slots->SpawnedUnitCount(), 0);
  // With the centre empty, the automatic choice begins there, before the edge slot 0 that comes
  // first when a Marine stands.
  EXPECT_EQ(SlotOf(Await(slots->SpawnUnitAsync(EUnitType::Turret))), 2);
  EXPECT_EQ(slots->CenterMarine(), nullptr);
  // Without a Marine, the hero standing in the centre slot serves as the anchor.
  EXPECT_EQ(slots->GetAnchorTransformForMinions(), slots->GetUnit(2)->transform());
}

TEST_F(UnitSpawnTest, RaceTowerPlacesNothingAtStartAndRacesFillTheirSlots) {
  // The mode is set before Start because the start itself decides whether a Marine is placed.
  scenes->CurrentGameMode = GameModeType::RaceTower;
  UnitSpawnManager* slots = Start();
  EXPECT_EQ(slots->SpawnedUnitCount(), 0);
  Await(slots->SpawnRaceUnitsAsync(EUnitRaceType::Machine));  // Turret, Vessel
  // A race of two takes slots 1 and 3, not the 0 and 4 of the standard order, and leaves the
  // centre free.
  EXPECT_EQ(slots->GetUnitSlotIndex(EUnitType::Turret), 1);
  EXPECT_EQ(slots->GetUnitSlotIndex(EUnitType::Vessel), 3);
  EXPECT_EQ(slots->GetUnit(2), nullptr);
  EXPECT_EQ(slots->GetAnchorTransformForMinions(), slots->GetUnit(3)->transform());  // of 1 and 3
  // The None race adds nobody and leaves the two heroes already placed.
  Await(slots->SpawnRaceUnitsAsync(EUnitRaceType::None));
  EXPECT_EQ(slots->SpawnedUnitCount(), 2);
  // The races' heroes come from the race tower's own table.
  const auto ancient = RaceTowerUtility::GetUnitsForRace(EUnitRaceType::Ancient);
  EXPECT_EQ(std::vector<EUnitType>(ancient.begin(), ancient.end()),
            (std::vector<EUnitType>{EUnitType::Thor, EUnitType::Archon, EUnitType::Templer}));
}

TEST_F(UnitSpawnTest, HordeDeployLimitAndEdgeCooldown) {
  auto cooldowns = AddService<CooldownAccelerationManager>();
  scenes->CurrentGameMode = GameModeType::Horde;
  scenes->SelectedStageID = 4001;
  // Today's horde buffs: the deploy-slot reduction and the edge cooldown at their first level.
  auto horde = AddService<HordeDungeonManager>();
  horde->SetBuffRows({});
  // Each call replaces the whole list of today's buffs, so values from an earlier call do not add
  // up.
  auto today = [&horde](int32_t reduction, int32_t edge) {
    auto buffs = std::make_shared<std::vector<HordeDailyBuff>>();
    for (const auto& [type, value] : {std::pair{HordeBuffEffectType::DeploySlotReduction, reduction},
                                      std::pair{HordeBuffEffectType::EdgeUnitsCooldown, edge}}) {
      auto row = std::make_shared<HordeBuffData>();
      row->effectType = type;
      row->normalValue = value;
      HordeDailyBuff buff;
      buff.buffData = row;
      buffs->push_back(buff);
    }
    horde->CurrentDailyBuffs = buffs;
  };
  // The reduction of 2 leaves 5 - 2 = 3 places, of which the Marine takes one, so two automatic
  // spawns use up the limit.
  today(2, 20);
  auto* slots = AddManager<UnitSpawnManager>("Horde");
  Await(slots->InitializeAsync());
  Await(slots->SpawnUnitAsync(EUnitType::Turret));  // slot 0, an edge
  Await(slots->SpawnUnitAsync(EUnitType::Archon));  // slot 4, an edge
  EXPECT_EQ(slots->GetNextAvailableSlotIndex(), -1);
  // Two slots are physically empty although none may be filled automatically; the two counts
  // answer different questions.
  EXPECT_EQ(slots->GetAvailableSlotCount(), 2);
  EXPECT_EQ(slots->GetRemainingSpawnableSlotCount(), 0);
  EXPECT_EQ(SlotOf(Await(slots->SpawnUnitAsync(EUnitType::Vessel, 1))), 1);  // a named slot passes the limit
  // A cooldown 20 % shorter means attacks 1 / (1 - 0.2) = 1.25 times as fast. Slots 0 and 4 get
  // it, slot 1 keeps 1.
  EXPECT_FLOAT_EQ(cooldowns->GetUnitAcceleration(EUnitType::Turret), 1.25f);
  EXPECT_FLOAT_EQ(cooldowns->GetUnitAcceleration(EUnitType::Archon), 1.25f);
  EXPECT_FLOAT_EQ(cooldowns->GetUnitAcceleration(EUnitType::Vessel), 1.0f);
  today(4, 20);
  EXPECT_EQ(slots->GetMaxAllowedDeploySlots(), 1);
  // 5 - 9 would be negative; the limit stops at 1, the same as 5 - 4 gives above.
  today(9, 20);
  EXPECT_EQ(slots->GetMaxAllowedDeploySlots(), 1);
  // The manager is not restarted between these changes, so the limit is worked out from the
  // current buffs at each call.
  horde->CurrentDailyBuffs->clear();  // no such buff today
  EXPECT_EQ(slots->GetMaxAllowedDeploySlots(), 5);
  scenes->SelectedStageID = 5001;  // outside the horde dungeon's ids
  EXPECT_EQ(slots->GetMaxAllowedDeploySlots(), 5);
}

TEST_F(UnitSpawnTest, SceneUnloadStopsEveryHeroAndCleanupDestroysThem) {
  UnitSpawnManager* slots = Start();
  auto* hero = dynamic_cast<TestHero*>(Await(slots->SpawnUnitAsync(EUnitType::Turret)).Get());
  ASSERT_NE(hero, nullptr);
  broker.PublishSafe(SceneUnloadMessage{});
  // No frame runs between the message and this check: the heroes are stopped within the publish
  // call.
  EXPECT_EQ(hero->stops, 1);
  EXPECT_EQ(slots->CenterMarine()->CurrentState(), EUnitState::Idle);
  // The reference turns empty once its object is destroyed, whereas the raw hero pointer must not
  // be used after Cleanup.
  engine::Ref<UnitController> kept = hero;
  slots->Cleanup();
  RunFrame();
  EXPECT_FALSE(kept);
  EXPECT_EQ(slots->SpawnedUnitCount(), 0);
  EXPECT_EQ(slots->GetUnitData(EUnitType::Marine), nullptr);
  broker.PublishSafe(SceneUnloadMessage{});  // no longer listening
}

// A battle left while the heroes' data still loads destroys the manager before its start has
// subscribed: the start then subscribes to nothing, so the next battle's start message finds no
// handler of a freed manager.
TEST_F(UnitSpawnTest, AManagerDestroyedWhileItsDataLoadsListensToNothing) {
  // Counts are compared with those from before the manager existed, so other subscribers do not
  // disturb the result.
  const size_t unloadBefore = broker.SubscriberCount<SceneUnloadMessage>();
  const size_t startBefore = broker.SubscriberCount<StageStartedMessage>();
  auto* slots = engine::GameObject::Create("UnitSpawnManager")->AddComponent<UnitSpawnManager>();
  // Start() would wait for the end, so the task is kept here and left pending while the object is
  // destroyed.
  engine::Task<> start = slots->InitializeAsync();
  ASSERT_FALSE(start.IsCompleted()) << "the data load no longer waits: the case cannot arise";
  engine::Object::Destroy(slots->gameObject());
  // From here on the manager may be freed, so only the task and the broker are asked.
  ASSERT_TRUE(RunUntil([&] { return start.IsCompleted(); }));
  EXPECT_EQ(broker.SubscriberCount<SceneUnloadMessage>(), unloadBefore);
  EXPECT_EQ(broker.SubscriberCount<StageStartedMessage>(), startBefore);
}

}  // namespace
}  // namespace game
