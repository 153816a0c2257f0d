#pragma once
// The Marine's battle for tests: the enemy test neighbourhood in the game scene with the shipped
// tables and templates, the pool service, the effect manager on the shipped effect records, the
// damage and cooldown managers, the Vordan, detection and the hero slots with the Marine in the
// centre. The local store lives in a temporary folder; the heroes' rolls use the test's seeded
// source. Enemies made with Enemy() stand still and are registered for detection.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneLoader.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/cards/CardManager.h"
#include "game/data/units/CardDataSO.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/heroes/MarineController.h"
#include "game/battle/heroes/MarineProjectileController.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/scenes/SceneManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace game::enemytest {

class MarineTest : public EnemyTest {
 protected:
  void SetUp() override {
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataFolder.Path().c_str());
    engine::Prefs::ResetDefault();
    EnemyTest::SetUp();
    AudioUtils::ResetForTests();  // the volleys' sound goes to this test's broker
    UnitController::UseRandom(&random);
    ProjectileBatchEffectTracker::ResetAllTracking();
    engine::SceneLoader::Get().RegisterScene(SceneManager::GAME_SCENE, [](engine::Scene&) {});
    engine::SceneLoader::Get().LoadScene(SceneManager::GAME_SCENE);
    RegisterTableAssetLoaders();
    BattleTemplates::RegisterAll();
    engine::GameObject::Create("Walls")->AddComponent<physics::WallBoundaryPhysicsBody>();
    pools = AddManager<ObjectPoolManager>("ObjectPoolManager");
    Await(pools->InitializeAsync());
    resources = AddManager<ResourceManager>("ResourceManager");
    effects = AddManager<EffectManager>("EffectManager");
    Await(effects->InitializeAsync());
    cooldowns = AddService<CooldownAccelerationManager>();
    Await(cooldowns->InitializeAsync());
    damage = AddManager<DamageCalculationManager>("DamageCalculationManager");
    damage->UseRandom(random);
    Await(damage->InitializeAsync());
    bases = AddManager<BaseSystemManager>("BaseSystemManager");
    Await(bases->InitializeAsync());
    if (!bases->CurrentBase()) Await(bases->CreateEquippedBaseAsync());
    detection = AddService<DetectionManager>();
    Await(detection->InitializeAsync());
  }
  void TearDown() override {
    if (detection) detection->Cleanup();
    ProjectileBatchEffectTracker::ResetAllTracking();
    UnitController::UseRandom(nullptr);
    // The effect and pool services go first, with their pooled objects (as the battle's cleanup).
    for (engine::Component* service : std::initializer_list<engine::Component*>{effects, pools, resources}) {
      if (engine::IsAlive(service)) engine::Object::DestroyImmediate(service->gameObject());
    }
    EnemyTest::TearDown();
    AudioUtils::ResetForTests();
    engine::Prefs::ResetDefault();
    _dataEnv.reset();
  }

  // The hero slots with the shipped data: the Marine in slot 2 (after its start, prewarm included).
  MarineController* StartMarine() {
    slots = AddManager<UnitSpawnManager>("UnitSpawnManager");
    Await(slots->InitializeAsync(), 900);
    return slots->CenterMarine();
  }

  // The unit upgrade manager on the shipped rows with its neighbours, and the unit's current row
  // as a writable record: a test that rewrites its parameters puts them back with the returned
  // text (the record is shared through the asset cache).
  std::shared_ptr<BaseUpgradeDataSO> StartUpgradeRow(EUnitType unit) {
    AddService<CurrencyManager>();
    auto unlocks = AddService<ContentUnlockManager>();
    unlocks->LoadUnlockData({static_cast<int32_t>(ContentUnlockManager::GetContentTypeFromUnit(unit))});
    auto units = AddService<UnitUpgradeManager>();
    Await(units->InitializeAsync());
    return std::const_pointer_cast<BaseUpgradeDataSO>(
        std::dynamic_pointer_cast<const BaseUpgradeDataSO>(units->GetUpgradeData(unit, units->GetUnitLevel(unit))));
  }

  // With the unit's current upgrade row holding each parameter text in turn, `check(i)` for the
  // i-th text; the shipped text is put back afterwards.
  template <class Check>
  void ForEachUpgradeParameters(EUnitType unit, std::initializer_list<const char*> texts, Check check) {
    std::shared_ptr<BaseUpgradeDataSO> row = StartUpgradeRow(unit);
    ASSERT_NE(row, nullptr);
    const std::string shipped = row->parametersJson;
    size_t i = 0;
    for (const char* text : texts) {
      SCOPED_TRACE(text);
      row->parametersJson = text;
      check(i++);
    }
    row->parametersJson = shipped;
  }

  // A standing enemy of the row at the position, registered for detection.
  template <class T = BaseEnemyController>
  T* Enemy(engine::Vector2 at, float health = 1.0e12f, int32_t id = 11001) {
    T* enemy = Spawn<T>(Row(id, EEnemyType::Normal, health), at);
    detection->RegisterEnemy(enemy);
    return enemy;
  }

  struct WaveOutcome {
    int32_t kills = 0;
    int32_t spawned = 0;
  };
  // The stage and enemy managers on the shipped tables.
  void StartStageAndEnemies() {
    stage = AddManager<StageManager>("StageManager");
    stage->SetTableSources(&_shippedTables, &engine::AssetDatabase::Default());
    Await(stage->InitializeAsync());
    enemies = AddManager<EnemyManager>("EnemyManager");
    enemies->SetBalanceDataManager(&_shippedTables);
    Await(enemies->InitializeAsync());
  }
  // Spawns the stage's first wave and runs until every enemy it spawned has died (at most two
  // minutes of game time); the kills are counted by EnemyDiedMessage.
  WaveOutcome PlayFirstWave(int32_t stageID) {
    WaveOutcome outcome;
    int32_t& kills = outcome.kills;
    broker.Subscribe<EnemyDiedMessage>(&kills, [&kills](const EnemyDiedMessage&) { ++kills; });
    std::shared_ptr<StageDataSO> stageData = Await(stage->LoadStageDataAsync(stageID));
    std::shared_ptr<WaveDataData> wave =
        stageData && !stageData->waveIDs.empty() ? Await(stage->LoadWaveDataAsync(stageData->waveIDs.front())) : nullptr;
    EXPECT_NE(wave, nullptr);
    if (wave != nullptr) {
      stage->CurrentStageData = stageData;
      stage->CurrentWaveIndex = 0;
      stage->CurrentWaveData = wave;
      auto spawn = enemies->StartWaveSpawnAsync(wave, false);
      EXPECT_TRUE(RunUntil([&] { return spawn.IsCompleted(); }, 3000, 1.0f / 30.0f));
      outcome.spawned = enemies->LastWaveActualSpawnCount();
      RunUntil([&] { return kills >= outcome.spawned; }, 3600, 1.0f / 30.0f);
    }
    broker.Unsubscribe<EnemyDiedMessage>(&kills);
    return outcome;
  }

  // The hero slots without the Marine, and the hero placed alone by its shipped spawn card (the
  // road of a picked spawn card); null when it was not placed.
  template <class T>
  T* PlaceAloneBySpawnCard(int32_t cardID) {
    StartMarine();
    slots->RemoveUnit(UnitSpawnManager::CENTER_SLOT_INDEX);
    auto cards = AddService<CardManager>();
    auto card = engine::AssetDatabase::Default().Load<CardDataSO>("ScriptableObjects/CardData/" + std::to_string(cardID));
    EXPECT_NE(card, nullptr);
    if (card == nullptr) return nullptr;
    Await(cards->HandleSpawnCardAsync(std::const_pointer_cast<CardDataSO>(card)));
    EXPECT_EQ(slots->CenterMarine(), nullptr);
    return slots->GetUnitOfType<T>();
  }

  // Plays the stage's first `count` waves: each spawned and run until every enemy spawned so far
  // has died (at most two minutes of game time a wave).
  WaveOutcome PlayWaves(int32_t stageID, int32_t count) {
    WaveOutcome outcome;
    int32_t& kills = outcome.kills;
    broker.Subscribe<EnemyDiedMessage>(&kills, [&kills](const EnemyDiedMessage&) { ++kills; });
    std::shared_ptr<StageDataSO> stageData = Await(stage->LoadStageDataAsync(stageID));
    EXPECT_NE(stageData, nullptr);
    if (stageData != nullptr) {
      EXPECT_GE(stageData->waveIDs.size(), static_cast<size_t>(count));
      stage->CurrentStageData = stageData;
      for (int32_t w = 0; w < count && w < static_cast<int32_t>(stageData->waveIDs.size()); ++w) {
        std::shared_ptr<WaveDataData> wave = Await(stage->LoadWaveDataAsync(stageData->waveIDs[static_cast<size_t>(w)]));
        EXPECT_NE(wave, nullptr);
        if (wave == nullptr) break;
        stage->CurrentWaveIndex = w;
        stage->CurrentWaveData = wave;
        auto spawn = enemies->StartWaveSpawnAsync(wave, false);
        EXPECT_TRUE(RunUntil([&] { return spawn.IsCompleted(); }, 3000, 1.0f / 30.0f));
        outcome.spawned += enemies->LastWaveActualSpawnCount();
        RunUntil([&] { return kills >= outcome.spawned; }, 3600, 1.0f / 30.0f);
      }
    }
    broker.Unsubscribe<EnemyDiedMessage>(&kills);
    return outcome;
  }

  // A bullet from the normal bullet template's pool.
  MarineProjectileController* Bullet() {
    auto prefab = engine::Templates::Find(BattleTemplates::MARINE_BULLET_PATH);
    auto pool = pools->GetPool<MarineProjectileController>(prefab);
    return pool ? pool->Spawn() : nullptr;
  }

  support::TempDir _dataFolder;
  std::optional<support::ScopedEnv> _dataEnv;
  ObjectPoolManager* pools = nullptr;
  ResourceManager* resources = nullptr;
  EffectManager* effects = nullptr;
  std::shared_ptr<CooldownAccelerationManager> cooldowns;
  DamageCalculationManager* damage = nullptr;
  BaseSystemManager* bases = nullptr;
  std::shared_ptr<DetectionManager> detection;
  UnitSpawnManager* slots = nullptr;
  StageManager* stage = nullptr;
  EnemyManager* enemies = nullptr;

 private:
  FakeStore _shippedTables;  // no synced tables: the shipped ones
};

}  // namespace game::enemytest
