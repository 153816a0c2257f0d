// First encounters on a real enemy pipeline's spawn message: one announcement per new kind, kept
// across battles in the local store, never for split children, and a key that is not 1 counts as
// not met.

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/progress/enemy_book/EnemyEncounterManager.h"
#include "game/progress/ProgressFixture.h"

namespace test_progress {
namespace {

class EnemyEncounterTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    for (int32_t id : {11001, 11003, 11004}) {
      assets.Write("ScriptableObjects/EnemyData/" + std::to_string(id) + ".json",
                   "{\"enemyID\": " + std::to_string(id) + ", \"enemyType\": 1, \"typeName\": 1}");
    }
    Resources();
    events = &Collect<game::EnemyEncounterEventData>();
  }
  // A new battle's manager.
  game::EnemyEncounterManager& Battle() {
    auto& manager = Give<game::EnemyEncounterManager>();
    Start(manager);
    return manager;
  }
  game::BaseEnemyController* Enemy(bool split = false) {
    auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<game::BaseEnemyController>();
    enemy->IsSplitEnemy = split;
    return enemy;
  }
  void Spawn(game::BaseEnemyController* enemy, int32_t id) {
    game::EnemySpawnedMessage message;
    message.EnemyController = engine::Ref<game::BaseEnemyController>(enemy);
    message.EnemyID = id;
    broker.PublishSafe(message);
  }
  std::vector<int32_t> Announced() const {
    std::vector<int32_t> ids;
    for (const auto& e : *events) {
      EXPECT_TRUE(e.IsFirstEncounter);
      ids.push_back(e.EnemyID);
    }
    return ids;
  }

  std::vector<game::EnemyEncounterEventData>* events = nullptr;
};

TEST_F(EnemyEncounterTest, ANewKindIsAnnouncedOnceAndRememberedInTheNextBattle) {
  auto& battle = Battle();
  auto* enemy = Enemy();
  for (int32_t i = 0; i < 3; ++i) Spawn(enemy, 11001);  // three in one frame
  EXPECT_EQ(Announced(), (std::vector<int32_t>{11001}));
  EXPECT_EQ(engine::Prefs::Default().GetInt("FirstEncounter_Enemy_11001"), 1);
  EXPECT_FALSE(battle.IsFirstEncounter(11001));

  // The key is on disk: a new store and a new battle read it back.
  battle.Cleanup();
  engine::Prefs::ResetDefault();
  events->clear();
  Battle();
  Spawn(enemy, 11001);
  EXPECT_TRUE(events->empty());
}

TEST_F(EnemyEncounterTest, SplitChildrenAndMissingControllersNeverCount) {
  Battle();
  Spawn(Enemy(true), 11004);
  Spawn(nullptr, 11003);
  EXPECT_TRUE(events->empty());
  EXPECT_FALSE(engine::Prefs::Default().HasKey("FirstEncounter_Enemy_11004"));
  Spawn(Enemy(), 11003);  // the parent's own spawn is announced
  EXPECT_EQ(Announced(), (std::vector<int32_t>{11003}));
}

TEST_F(EnemyEncounterTest, AKeyThatIsNotOneCountsAsNotMet) {
  engine::Prefs::Default().SetInt("FirstEncounter_Enemy_11001", 2);
  engine::Prefs::Default().SetInt("FirstEncounter_Enemy_11003", 0);
  auto& battle = Battle();
  EXPECT_TRUE(battle.IsFirstEncounter(11001));
  Spawn(Enemy(), 11001);
  Spawn(Enemy(), 11003);
  EXPECT_EQ(Announced(), (std::vector<int32_t>{11001, 11003}));
  EXPECT_EQ(engine::Prefs::Default().GetInt("FirstEncounter_Enemy_11001"), 1);

  // A kind without an enemy record is written but not read back: announced in every battle.
  Spawn(Enemy(), 42000);
  battle.Cleanup();
  events->clear();
  Battle();
  Spawn(Enemy(), 42000);
  EXPECT_EQ(Announced(), (std::vector<int32_t>{42000}));

  // Forgetting clears the keys of the shipped records.
  auto& last = Battle();
  last.ClearAllEncounterData();
  EXPECT_FALSE(engine::Prefs::Default().HasKey("FirstEncounter_Enemy_11001"));
  EXPECT_TRUE(last.IsFirstEncounter(11003));
}

TEST_F(EnemyEncounterTest, WithoutAResourceManagerEveryKindIsNew) {
  engine::Prefs::Default().SetInt("FirstEncounter_Enemy_11001", 1);
  locator.Remove<game::ResourceManager>();
  auto& battle = Battle();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "ResourceManager를 찾을 수 없습니다"));
  EXPECT_TRUE(battle.IsFirstEncounter(11001));
}

}  // namespace
}  // namespace test_progress
