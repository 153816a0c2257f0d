#pragma once
// The neighbourhood of a card-system test: a root object with the resource and UI managers (the
// resource layer reads a temporary asset folder), a stage manager whose stage runs while the test
// says so, the hero slots with test heroes, a level manager, the card manager (its shipped card
// table replaced by the test's rows unless kept), a stand-in card screen at "UI/CardSelectionUI",
// a recorder of published messages, the local store in a temporary data folder and a seeded
// random source.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/managers/IManagerRegistry.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/Managers.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/units/HeroUnitDataSO.h"
#include "game/data/stage/StageDataSO.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace game::cardtest {

// A hero of whichever type its data names; its switches into the ultra-energy mode are noted.
class TestHero : public UnitController {
 public:
  static std::vector<EUnitType>*& UltraEnergySink() {
    static std::vector<EUnitType>* sink = nullptr;
    return sink;
  }
  EUnitType UnitType() const override { return UnitData() ? UnitData()->UnitType() : EUnitType::None; }
  void ActivateUltraEnergyMode() override {
    if (UltraEnergySink() != nullptr) UltraEnergySink()->push_back(UnitType());
    UnitController::ActivateUltraEnergyMode();
  }
  EAttackType AttackType() const override { return EAttackType::Projectile; }
  bool CanDetectStealth() const override { return false; }

 protected:
  engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO>) override {
    return engine::CompletedTask();
  }
  void UpdateUnitSpecific() override {}
  void AttackTarget(BaseEnemyController*) override {}
};

// The heroes the test slots can hold (the Marine keeps its own class).
inline constexpr EUnitType kHeroTypes[] = {EUnitType::Turret, EUnitType::Archon, EUnitType::DrFrost,
                                           EUnitType::Vessel, EUnitType::Dragoon};

inline std::shared_ptr<CardDataSO> Card(int32_t id, ECardType type, EUnitType hero, int32_t weight = 100) {
  auto card = std::make_shared<CardDataSO>();
  card->cardID = id;
  card->cardName = "card_name_" + std::to_string(id);
  card->cardDescription = "card_desc_" + std::to_string(id);
  card->cardType = type;
  card->targetUnit = hero;
  card->weight = weight;
  return card;
}

class CardTest : public support::EngineTest {
 protected:
  static constexpr ManagerFactory::ManagerDefinition ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
  };

  void SetUp() override {
    EngineTest::SetUp();
    engine::Prefs::ResetDefault();
    AnalyticsServices::Recorder().Clear();
    RegisterTableAssetLoaders();
    for (const char* folder : {"TurretData/1201", "ArchonData/1501", "DrFrostData/1301", "VesselData/1202",
                               "DragoonData/1401"}) {
      const std::string path(folder);
      const std::string id = path.substr(path.find('/') + 1);
      assets.Write("ScriptableObjects/" + path + ".json",
                   "{\"unitID\":" + id + ",\"unitName\":\"\",\"unitPrefab\":\"Prefabs/Units/CardTest\"}");
    }
    database = std::make_unique<engine::AssetDatabase>(assets.Path());
    engine::Templates::Register("Prefabs/Units/CardTest", [](engine::GameObject&) {});
    _heroClasses = UnitSpawnManager::SnapshotHeroClasses();
    for (EUnitType type : kHeroTypes) UnitSpawnManager::RegisterHeroClass<TestHero>(type);
    engine::Templates::Register("UI/CardSelectionUI", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<CardSelectionUI>();
    });

    Managers::SetManagerDefinitions(ROWS);
    engine::GameObject::Create("Managers")->AddComponent<Managers>();
    ASSERT_TRUE(RunUntil([] {
      engine::Task<> start = Managers::Instance()->StartTask();
      return start.IsValid() && start.IsCompleted();
    }));
    FindRootManager<ResourceManager>()->UseAssetDatabase(database.get());
    registry = pellum::MainInstaller::Resolve<IManagerRegistry>();

    stage = engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
    registry->Register(static_cast<IBaseManager*>(stage));
    slots = engine::GameObject::Create("UnitSpawnManager")->AddComponent<UnitSpawnManager>();
    registry->Register(static_cast<IBaseManager*>(slots));
    Await(slots->InitializeAsync());
    levels = std::make_shared<LevelManager>();
    registry->Register(std::static_pointer_cast<IBaseManager>(levels));
    cards = MakeCardManager();
    registry->Register(std::static_pointer_cast<IBaseManager>(cards));
    cards->SetRandom(&random);
    levelsOutside.levels = &outgameLevels;
    pellum::MainInstaller::Bind<IHeroUpgradeSource>(&levelsOutside);
    pellum::MainInstaller::Bind<IUnitLevelSource>(&levelsOutside);
    TestHero::UltraEnergySink() = &ultraEnergy;
    cards->SetGuidGenerator([this] { return "battle-" + std::to_string(++battles); });
    Await(cards->InitializeAsync());
    if (!KeepShippedCards()) cards->_allCardData.clear();
  }
  void TearDown() override {
    for (auto& undo : _unsubscribes) undo();
    TestHero::UltraEnergySink() = nullptr;
    pellum::MainInstaller::Clean<IHeroUpgradeSource>();
    pellum::MainInstaller::Clean<IUnitLevelSource>();
    // Puts the shipped hero classes back (this fixture stood test heroes in their place).
    UnitSpawnManager::RestoreHeroClasses(std::move(_heroClasses));
    cards->Cleanup();
    CardEffectProcessorFactory::Cleanup();
    Managers::SetManagerDefinitions({});
    EngineTest::TearDown();
    AudioUtils::ResetForTests();  // the enemies' sounds went through this test's broker
    engine::Prefs::ResetDefault();
    AnalyticsServices::Recorder().Clear();
  }
  virtual bool KeepShippedCards() const { return false; }
  // The card manager under test (a test may stand a double of its neighbours' answers in).
  virtual std::shared_ptr<CardManager> MakeCardManager() { return std::make_shared<CardManager>(); }

  pellum::IMessageBrokerService& Broker() { return *pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>(); }
  UIManager& ui() { return *FindRootManager<UIManager>(); }
  CardSelectionUI* Screen() { return dynamic_cast<CardSelectionUI*>(ui().IsOpened<CardSelectionUI>()); }

  // A running stage of the id (its record only).
  void RunStage(int32_t stageID = 2001) {
    auto data = std::make_shared<StageDataSO>();
    data->stageID = stageID;
    stage->CurrentStageData = data;
    stage->IsStageActive = true;
  }
  // Starts a stage: the stage runs and StageStartedMessage goes out.
  void StartStage(int32_t stageID = 2001) {
    RunStage(stageID);
    StageStartedMessage started;
    started.StageData = stage->CurrentStageData;
    Broker().PublishSafe(started);
  }
  UnitController* Spawn(EUnitType type) { return Await(slots->SpawnUnitAsync(type)).Get(); }
  void UseCards(std::vector<std::shared_ptr<CardDataSO>> rows) { cards->_allCardData = std::move(rows); }
  std::vector<int32_t> Ids(const CardManager::CardList& list) {
    std::vector<int32_t> ids;
    for (const auto& c : list) ids.push_back(c ? c->cardID : -1);
    return ids;
  }

  template <class T>
  std::vector<T>& Record() {
    auto list = std::make_shared<std::vector<T>>();
    _records.push_back(list);
    Broker().Subscribe<T>(list.get(), [list](const T& m) { list->push_back(m); });
    _unsubscribes.push_back([this, raw = list.get()] { Broker().Unsubscribe<T>(raw); });
    return *list;
  }
  template <class T>
  T Await(engine::Task<T> task, int32_t frames = 600) {
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, frames));
    return task.GetResult();
  }
  void Await(engine::Task<> task, int32_t frames = 600) {
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, frames));
    task.GetResult();
  }

  support::TempDir dataDir;
  support::ScopedEnv dataEnv{"VORDAN_DATA_DIR", dataDir.Path().c_str()};
  support::TempDir assets;
  std::unique_ptr<engine::AssetDatabase> database;
  IManagerRegistry* registry = nullptr;
  UnitSpawnManager::HeroClassTable _heroClasses;
  StageManager* stage = nullptr;
  UnitSpawnManager* slots = nullptr;
  std::shared_ptr<LevelManager> levels;
  std::shared_ptr<CardManager> cards;
  // The heroes' out-of-battle levels (the Marine's is its rank); 1 when not set.
  std::map<EUnitType, int32_t> outgameLevels;
  struct OutgameLevels : IHeroUpgradeSource, IUnitLevelSource {
    const std::map<EUnitType, int32_t>* levels = nullptr;
    int32_t Of(EUnitType type) const {
      auto it = levels->find(type);
      return it == levels->end() ? 1 : it->second;
    }
    int32_t CurrentRankID() const override { return Of(EUnitType::Marine); }
    float GetParameterTotalBonus(EHeroUpgradeParameter) const override { return 0.0f; }
    float GetAuxiliaryProjectileDamageBonus() const override { return 0.0f; }
    int32_t GetUnitLevel(EUnitType type) const override { return Of(type); }
  } levelsOutside;
  std::vector<EUnitType> ultraEnergy;
  engine::Random random{7};
  int32_t battles = 0;

 private:
  std::vector<std::shared_ptr<void>> _records;
  std::vector<std::function<void()>> _unsubscribes;
};

}  // namespace game::cardtest
