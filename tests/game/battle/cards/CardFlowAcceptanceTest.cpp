// The card road end to end with the shipped tables: stage 2001 starts through its play service,
// the normal enemies of its first wave die, the battle reaches level 2, one offer reaches the
// stand-in card screen, its first card is picked and applied. The test kills the wave's enemies
// through the enemy's own damage entry as soon as they are alive (the Marine may shoot one first;
// either way each counted death reaches the level through the enemy manager).

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/managers/IManagerRegistry.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/Managers.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/scenes/SceneManager.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/Installer.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace game {
namespace {

// No synced tables: every loader takes the shipped copy.
class ShippedOnly : public BalanceDataManager {
 public:
  std::optional<std::string> LoadBalanceData(std::string_view) override { return std::nullopt; }
};

class CardFlowAcceptance : public support::EngineTest {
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
    BattleTemplates::RegisterAll();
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
    registry = pellum::MainInstaller::Resolve<IManagerRegistry>();
  }
  void TearDown() override {
    if (cards) cards->Cleanup();
    CardEffectProcessorFactory::Cleanup();
    Managers::SetManagerDefinitions({});
    // The effect and pool services go first, with their pooled objects (as the battle's cleanup).
    for (engine::Component* service : std::initializer_list<engine::Component*>{effects, pools}) {
      if (engine::IsAlive(service)) engine::Object::DestroyImmediate(service->gameObject());
    }
    EngineTest::TearDown();
    AudioUtils::ResetForTests();  // the enemies' sounds went through this test's broker
    engine::Prefs::ResetDefault();
    AnalyticsServices::Recorder().Clear();
  }
  template <class T>
  T* Component(const char* name) {
    T* manager = engine::GameObject::Create(name)->AddComponent<T>();
    registry->Register(static_cast<IBaseManager*>(manager));
    return manager;
  }
  template <class T>
  std::shared_ptr<T> Service() {
    auto service = std::make_shared<T>();
    registry->Register(std::static_pointer_cast<IBaseManager>(service));
    return service;
  }
  void Await(engine::Task<> task) {
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 600));
    task.GetResult();
  }
  CardSelectionUI* Screen() {
    return dynamic_cast<CardSelectionUI*>(FindRootManager<UIManager>()->IsOpened<CardSelectionUI>());
  }

  support::TempDir dataDir;
  support::ScopedEnv dataEnv{"VORDAN_DATA_DIR", dataDir.Path().c_str()};
  ShippedOnly store;
  IManagerRegistry* registry = nullptr;
  std::shared_ptr<CardManager> cards;
  ObjectPoolManager* pools = nullptr;
  EffectManager* effects = nullptr;
  engine::Random random{2001};
};

TEST_F(CardFlowAcceptance, TheFirstWavesKillsOfStage2001OfferThreeCardsAndThePickIsApplied) {
  Service<SceneManager>()->SelectedStageID = 2001;
  pools = Component<ObjectPoolManager>("ObjectPoolManager");
  Await(pools->InitializeAsync());
  auto* stage = Component<StageManager>("StageManager");
  stage->SetTableSources(&store, nullptr);
  Await(stage->InitializeAsync());
  auto* enemies = Component<EnemyManager>("EnemyManager");
  enemies->SetBalanceDataManager(&store);
  Await(enemies->InitializeAsync());
  effects = Component<EffectManager>("EffectManager");
  Await(effects->InitializeAsync());  // the Marine's start waits for it
  auto* slots = Component<UnitSpawnManager>("UnitSpawnManager");
  Await(slots->InitializeAsync());
  ASSERT_NE(slots->CenterMarine(), nullptr);
  auto levels = Service<LevelManager>();
  Await(levels->InitializeAsync());
  cards = Service<CardManager>();
  cards->SetBalanceDataManager(&store);
  cards->SetRandom(&random);
  Await(cards->InitializeAsync());
  ASSERT_EQ(cards->AllCardData().size(), 65u);  // the shipped card table

  std::shared_ptr<StageDataSO> stage2001;
  {
    engine::Task<std::shared_ptr<StageDataSO>> load = stage->GetStageDataAsync(2001);
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
    stage2001 = load.GetResult();
  }
  ASSERT_NE(stage2001, nullptr);
  engine::Task<> run = stage->StartStageWithServiceAsync(stage2001);
  run.Forget();
  ASSERT_TRUE(RunUntil([&] { return stage->IsStageActive && levels->RequiredNormalEnemyKills > 0; }, 600));
  EXPECT_EQ(levels->RequiredNormalEnemyKills, 2);  // the first wave's two normal enemies

  int32_t kills = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (BaseEnemyController* enemy : std::vector<BaseEnemyController*>(enemies->AliveEnemies())) {
          if (!enemy->IsAlive() || stage->CurrentWaveIndex != 0) continue;
          enemy->TakeDamage(1.0e9f, EUnitRaceType::Human, enemy->Position());
          ++kills;
        }
        return levels->CurrentLevel == 2;
      },
      60 * 20));
  EXPECT_GE(kills, 1);
  EXPECT_LE(kills, 2);
  ASSERT_TRUE(RunUntil([&] { return Screen() != nullptr; }, 120));
  const CardChoicesEventData* offer = Screen()->CurrentOffer();
  ASSERT_NE(offer, nullptr);
  ASSERT_EQ(offer->Choices.size(), 3u);
  EXPECT_FALSE(offer->IsEliteSelection);
  const int32_t picked = offer->Choices[0]->cardID;

  engine::Task<> pick = cards->SelectCard(0);
  Await(pick);
  EXPECT_TRUE(cards->IsCardAcquired(picked));
  EXPECT_FALSE(cards->IsCardSelectionActive);
  std::printf("cards: level %d offered %zu picked %d\n", levels->CurrentLevel, offer->Choices.size(), picked);
  std::fflush(stdout);
  FindRootManager<UIManager>()->Hide<CardSelectionUI>();
  RunFor(0.5f);
  EXPECT_FALSE(cards->IsProcessingCardSelection());  // the queue has nothing left
}

}  // namespace
}  // namespace game
