// The enemy pipeline's calls into the enemy book: the enemy manager's registration discovers a
// kind (never for split children), a real death counts a kill (never for split children), and
// each hit is raised by the kind's book bonus as its last factor, except in the Ark mode.

#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "game/core/resources/ResourceManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/progress/enemy_book/EnemyBookManager.h"
#include "support/TempDir.h"

namespace game::enemytest {
namespace {

// Drives real enemies through registration, hits and death, then reads the effect from the book's
// entry or the enemy's remaining health. SetUp writes a single catalogue page and starts the book
// over it; Registered() supplies each enemy with 1000 health, so a 5000 hit kills and a 100 hit
// leaves a measurable remainder. Both tests need two counted deaths first, since the page asks for
// 2 kills per level and level 1 carries the 10 percent boost.
class EnemyBookPipelineTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    _assets.Write("ScriptableObjects/EnemyBookData/11001.json",
                  R"({"enemyID": 11001, "enemyType": 1, "typeName": 1, "killsPerLevel": 2,
                      "damageBoostLevel1": 10.0, "damageBoostLevel2": 20.0, "currencyType": 0, "amount": 100})");
    _database = std::make_unique<engine::AssetDatabase>(_assets.Path());
    // The resource manager over the temporary folder is in place before the book initialises,
    // because the page is served from there.
    AddManager<ResourceManager>("ResourceManager")->UseAssetDatabase(_database.get());
    book = AddService<EnemyBookManager>();
    Await(book->InitializeAsync());
    ark = AddService<ArkManager>();
    enemies = AddManager<EnemyManager>("EnemyManager");
  }
  void TearDown() override {
    book->Cleanup();
    EnemyTest::TearDown();
  }
  BaseEnemyController* Registered(bool split = false) {
    BaseEnemyController* enemy = Spawn(Row(11001, EEnemyType::Normal, 1000.0f));
    // Set before RegisterEnemy, since registration is what discovers a kind and must already see
    // the split mark.
    enemy->IsSplitEnemy = split;
    enemies->RegisterEnemy(enemy);
    return enemy;
  }

  std::shared_ptr<EnemyBookManager> book;
  std::shared_ptr<ArkManager> ark;
  EnemyManager* enemies = nullptr;

 private:
  support::TempDir _assets;
  // Owned here; the resource manager is handed only the raw pointer.
  std::unique_ptr<engine::AssetDatabase> _database;
};

TEST_F(EnemyBookPipelineTest, RegistrationDiscoversDeathsCountAndHitsCarryTheBonus) {
  Registered(true)->TakeDamage(5000.0f, EUnitRaceType::Human, {});  // a split child: neither
  EXPECT_EQ(book->GetEnemyBookEntry(11001), nullptr);

  Registered()->TakeDamage(5000.0f, EUnitRaceType::Human, {});
  ASSERT_NE(book->GetEnemyBookEntry(11001), nullptr);
  EXPECT_TRUE(book->GetEnemyBookEntry(11001)->IsUnlocked);
  EXPECT_EQ(book->GetEnemyBookEntry(11001)->KillCount, 1);
  Registered(true)->TakeDamage(5000.0f, EUnitRaceType::Human, {});
  EXPECT_EQ(book->GetEnemyBookEntry(11001)->KillCount, 1);
  // Second counted death: 2 kills at 2 per level make level 1.
  Registered()->TakeDamage(5000.0f, EUnitRaceType::Human, {});
  EXPECT_EQ(book->GetEnemyLevel(11001), 1);

  BaseEnemyController* next = Registered();
  next->TakeDamage(100.0f, EUnitRaceType::Human, {});
  EXPECT_FLOAT_EQ(next->CurrentHealth, 1000.0f - 110.0f);  // +10 % at book level 1
  ark->EnterArkMode();
  next->TakeDamage(100.0f, EUnitRaceType::Human, {});
  // The same hit now takes a plain 100, leaving 790 rather than 780.
  EXPECT_FLOAT_EQ(next->CurrentHealth, 1000.0f - 110.0f - 100.0f);
}

TEST_F(EnemyBookPipelineTest, WithoutTheArkManagerTheBookGivesNoBonus) {
  // The fixture's pointer keeps the object alive; only its registration goes.
  registry.Unregister(typeid(ArkManager));
  Registered()->TakeDamage(5000.0f, EUnitRaceType::Human, {});
  Registered()->TakeDamage(5000.0f, EUnitRaceType::Human, {});
  // Without level 1 the last check would pass for lack of any bonus to withhold.
  ASSERT_EQ(book->GetEnemyLevel(11001), 1);
  BaseEnemyController* next = Registered();
  next->TakeDamage(100.0f, EUnitRaceType::Human, {});
  EXPECT_FLOAT_EQ(next->CurrentHealth, 1000.0f - 100.0f);
}

}  // namespace
}  // namespace game::enemytest
