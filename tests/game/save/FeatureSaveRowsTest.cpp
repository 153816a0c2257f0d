// The feature rows of the save of everything and of the start-up load: each record is collected
// while its owner is there and left out once it is gone; the patrol and zergling records reach
// their owners at start, or their owners start from their defaults.

#include <algorithm>
#include <functional>
#include <set>
#include <typeindex>

#include "game/battle/minions/MinionManager.h"
#include "game/core/managers/IManagerRegistry.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/events/zergling/EventZerglingManager.h"
#include "game/meta/gacha/GachaManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/relics/RelicManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/lucky_dungeon/LuckyDungeonManager.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/save/PlayerProfileFixture.h"

namespace test_profile {
namespace {

// The root of the profile tests with the feature owners, none of them started.
class FeatureSaveRowsTest : public PlayerProfileTest {
 protected:
  std::span<const game::ManagerFactory::ManagerDefinition> ManagerRows() const override { return _rows; }

  std::vector<game::ManagerFactory::ManagerDefinition> _rows = [] {
    std::vector<game::ManagerFactory::ManagerDefinition> rows(std::begin(ROWS), std::end(ROWS));
    for (std::string_view type : {"MembershipManager", "PatrolManager", "HordeDungeonManager", "BattlePassManager",
                                  "LuckyDungeonManager", "ArkManager", "EventZerglingManager", "WastelandRevivalManager",
                                  "CurtainCallManager", "MinionManager", "RelicManager"})
      rows.push_back({type, 330, "Lobby", false, true, false});
    // The owners that live on scene objects.
    for (std::string_view type : {"GachaManager", "NewbiePackageManager", "LimitedPackageManager"})
      rows.push_back({type, 330, "Lobby", false, true, true});
    return rows;
  }();

  game::IManagerRegistry& Registry() { return *pellum::MainInstaller::Resolve<game::IManagerRegistry>(); }

  // An existing account's records: the three that every such account holds (its load is refused
  // without them), then these.
  static std::vector<game::GameDataItem> WithAccountRecords(std::vector<game::GameDataItem> more) {
    std::vector<game::GameDataItem> items = {
        {"player", Json{{"level", 2}}}, {"currency", Json{{"gold", 5}}}, {"progress", Json::object()}};
    items.insert(items.end(), more.begin(), more.end());
    return items;
  }

  std::set<ESaveDataType> Collected() {
    auto map = Await(store->CollectAllGameDataAsync());
    std::set<ESaveDataType> keys;
    for (const auto& [type, record] : map) {
      EXPECT_TRUE(static_cast<bool>(record)) << game::SaveDataManager::GetSaveKey(type);
      keys.insert(type);
    }
    return keys;
  }
};

TEST_F(FeatureSaveRowsTest, EachFeatureRecordIsCollectedWhileItsOwnerIsThere) {
  SyncClock();
  StartStore({});
  // The two owners whose record exists only once it is loaded.
  auto lucky = std::make_shared<game::LuckyDungeonSaveDataType>();
  root->GetManager<game::LuckyDungeonManager>()->SetSaveData(lucky);
  auto ark = std::make_shared<game::ArkSaveDataType>();

  struct Row {
    ESaveDataType type;
    std::type_index owner;
  };
  const std::vector<Row> rows = {
      {ESaveDataType::Membership, typeid(game::MembershipManager)},
      {ESaveDataType::Gacha, typeid(game::GachaManager)},
      {ESaveDataType::Patrol, typeid(game::PatrolManager)},
      {ESaveDataType::HordeDungeon, typeid(game::HordeDungeonManager)},
      {ESaveDataType::BattlePass, typeid(game::BattlePassManager)},
      {ESaveDataType::LuckyDungeon, typeid(game::LuckyDungeonManager)},
      {ESaveDataType::Ark, typeid(game::ArkManager)},
      {ESaveDataType::EventZergling, typeid(game::EventZerglingManager)},
      {ESaveDataType::WastelandRevival, typeid(game::WastelandRevivalManager)},
      {ESaveDataType::CurtainCall, typeid(game::CurtainCallManager)},
      {ESaveDataType::NewbiePackage, typeid(game::NewbiePackageManager)},
      {ESaveDataType::LimitedPackage, typeid(game::LimitedPackageManager)},
      {ESaveDataType::Minion, typeid(game::MinionManager)},
      {ESaveDataType::Relics, typeid(game::RelicManager)},
  };

  // Before its record is loaded the Ark owner adds nothing.
  EXPECT_FALSE(Collected().contains(ESaveDataType::Ark));
  root->GetManager<game::ArkManager>()->UseSaveData(ark);

  // The owners' own record objects go in as they are.
  auto map = Await(store->CollectAllGameDataAsync());
  EXPECT_EQ(map[ESaveDataType::LuckyDungeon].As<game::LuckyDungeonSaveDataType>(), lucky);
  EXPECT_EQ(map[ESaveDataType::Ark].As<game::ArkSaveDataType>(), ark);
  EXPECT_EQ(map[ESaveDataType::LimitedPackage].As<game::LimitedPackageSaveData>(),
            root->GetManager<game::LimitedPackageManager>()->GetSaveData());

  // Owners leave one by one: each takes its record along and no other.
  for (size_t gone = 0; gone <= rows.size(); ++gone) {
    const std::set<ESaveDataType> keys = Collected();
    EXPECT_TRUE(keys.contains(ESaveDataType::System));
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(keys.contains(rows[i].type), i >= gone)
          << game::SaveDataManager::GetSaveKey(rows[i].type) << " with " << gone << " owners gone";
    }
    if (gone < rows.size()) {
      ASSERT_TRUE(Registry().Unregister(rows[gone].owner));
    }
  }
}

// The collected passes are the owner's passes not expired: a pass of the stored record that the
// owner does not hold as active (an ended season) is not taken over from it.
TEST_F(FeatureSaveRowsTest, TheCollectedPassesAreTheActiveOnesOnly) {
  SyncClock();
  game::BattlePassSaveDataType saved;
  game::BattlePassProgressSaveData old;
  old.battlePassTypeID = "OldSeasonPass";
  old.currentLevel = 7;
  saved.activeBattlePasses.push_back(old);
  StartStore(WithAccountRecords({{"battlepass", engine::json::ToJson(saved)}}));
  auto map = Await(store->CollectAllGameDataAsync());
  auto passes = map[ESaveDataType::BattlePass].As<game::BattlePassSaveDataType>();
  ASSERT_NE(passes, nullptr);
  for (const game::BattlePassProgressSaveData& pass : passes->activeBattlePasses)
    EXPECT_NE(pass.battlePassTypeID, "OldSeasonPass");
  const std::vector<std::string> active = root->GetManager<game::BattlePassManager>()->GetActiveBattlePassTypes();
  EXPECT_EQ(passes->activeBattlePasses.size(), active.size());
}

// The patrol and zergling rows: the stored record, the owner's defaults without one, nothing
// without the owner.
struct LoadRowCase {
  const char* name;
  bool withRecords;
  bool withOwners;
};

class FeatureLoadRowsTest : public FeatureSaveRowsTest, public testing::WithParamInterface<LoadRowCase> {};

TEST_P(FeatureLoadRowsTest, PatrolAndZerglingRecordsOrTheirDefaultsReachTheirOwnersAtStart) {
  const LoadRowCase& c = GetParam();
  SyncClock();
  StartUnlocks();
  std::vector<game::GameDataItem> items = WithAccountRecords({});
  if (c.withRecords) {
    items.push_back({"patrol", Json{{"todayFastPatrolCount", 2}, {"totalPatrolRewardClaimCount", 9}}});
    items.push_back({"eventzergling", Json{{"currentSeasonNumber", 4}, {"selectCount", 3}}});
  }
  StartStore(items);
  auto* patrol = root->GetManager<game::PatrolManager>();
  auto* zergling = root->GetManager<game::EventZerglingManager>();
  ASSERT_TRUE(patrol && zergling);
  patrol->TodayFastPatrolCount = 5;
  patrol->TotalPatrolRewardClaimCount = 5;
  if (!c.withOwners) {
    ASSERT_TRUE(Registry().Unregister<game::PatrolManager>());
    ASSERT_TRUE(Registry().Unregister<game::EventZerglingManager>());
  }
  Await(profile->ApplyLoadedDataAsync());
  std::vector<std::string> expected = {"Player", "Currency", "Progress"};
  if (c.withOwners) expected.insert(expected.end(), {"Patrol", "EventZergling"});
  EXPECT_EQ(profile->AppliedLoadRows(), expected);
  if (!c.withOwners) return;
  EXPECT_EQ(patrol->TodayFastPatrolCount, c.withRecords ? 2 : 0);
  EXPECT_EQ(patrol->TotalPatrolRewardClaimCount, c.withRecords ? 9 : 0);
  auto board = zergling->GetSaveData();
  EXPECT_EQ(board->currentSeasonNumber, c.withRecords ? 4 : 0);
  EXPECT_EQ(board->selectCount, c.withRecords ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, FeatureLoadRowsTest,
                         testing::Values(LoadRowCase{"Records", true, true}, LoadRowCase{"NoRecords", false, true},
                                         LoadRowCase{"NoOwners", true, false}),
                         [](const testing::TestParamInfo<LoadRowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test_profile

namespace test_profile {
namespace {

// Every owner of the save of everything and of the start-up load, none of them started.
class FullSaveTest : public PlayerProfileTest {
 protected:
  std::span<const game::ManagerFactory::ManagerDefinition> ManagerRows() const override { return _rows; }

  std::vector<game::ManagerFactory::ManagerDefinition> _rows = [] {
    std::vector<game::ManagerFactory::ManagerDefinition> rows(std::begin(ROWS), std::end(ROWS));
    for (std::string_view type :
         {"MembershipManager", "ContentUnlockManager", "UnitUpgradeManager", "HeroUpgradeManager", "EquipmentManager",
          "ChipManager", "GachaManager", "TutorialManager", "DailyQuestManager", "GuideQuestManager",
          "ContentsContinueManager", "DailyShopManager", "TimeLimitedShopManager", "MaterialShopManager",
          "GoldShopManager", "PatrolManager", "StaminaManager", "HordeDungeonManager", "VordanSkillManager",
          "BattlePassManager", "LuckyDungeonManager", "ArkManager", "EnemyBookManager", "EventZerglingManager",
          "WastelandRevivalManager", "CurtainCallManager", "NewbiePackageManager", "LimitedPackageManager",
          "MinionManager", "RelicManager"}) {
      const game::ManagerFactory::ManagerDefinition* known = game::ManagerFactory::FindDefinition(type);
      EXPECT_NE(known, nullptr) << type;
      if (known != nullptr)
        rows.push_back({type, known->Priority, known->Category, false, true, known->IsSceneComponent});
    }
    return rows;
  }();
};

// The collection of a full game state holds exactly its 36 record types; stored as an existing
// account's records, the start-up load hands every one of its sixteen rows to its receiver.
TEST_F(FullSaveTest, AFullSaveCollectsItsRecordTypesAndLoadsThroughEveryRow) {
  SyncClock();
  StartUnlocks();
  StartStore({});
  root->GetManager<game::LuckyDungeonManager>()->SetSaveData(std::make_shared<game::LuckyDungeonSaveDataType>());
  root->GetManager<game::ArkManager>()->UseSaveData(std::make_shared<game::ArkSaveDataType>());

  auto map = Await(store->CollectAllGameDataAsync());
  std::vector<ESaveDataType> collected;
  for (const auto& [type, record] : map) collected.push_back(type);
  std::vector<ESaveDataType> expected(std::begin(game::SaveDataManager::COLLECTED_RECORD_TYPES),
                                      std::end(game::SaveDataManager::COLLECTED_RECORD_TYPES));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(collected, expected);
  EXPECT_EQ(map.size(), 36u);

  std::vector<game::GameDataItem> items;
  for (const auto& [type, record] : map) items.push_back({game::SaveDataManager::GetSaveKey(type), record.ToJson()});
  store->InvalidateLoadedDataForRetry();
  server->StartSession(true, false);
  server->items = std::move(items);
  ASSERT_TRUE(Await(store->LoadAllDataAsync()));
  Await(profile->ApplyLoadedDataAsync());
  const std::vector<std::string> rows(game::PlayerDataManager::LOAD_ROWS.begin(), game::PlayerDataManager::LOAD_ROWS.end());
  EXPECT_EQ(profile->AppliedLoadRows(), rows);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[PlayerDataManager]"));
}

// A daily-quest owner that has not got its day yet (its record not handed over): the collection
// saves a day without progress that starts at the collection, without the day's login.
TEST_F(FullSaveTest, ADailyQuestOwnerWithoutItsDaySavesADayStartingAtTheCollection) {
  SyncClock();
  StartUnlocks();
  StartStore({});
  ASSERT_FALSE(root->GetManager<game::DailyQuestManager>()->HasSaveData());
  const engine::DateTime before = clock->NowUnscaled();
  auto map = Await(store->CollectAllGameDataAsync());
  auto quests = map[ESaveDataType::DailyQuest].As<game::DailyQuestSaveDataType>();
  ASSERT_NE(quests, nullptr);
  EXPECT_TRUE(quests->dailyQuestProgress.empty());
  EXPECT_FALSE(quests->dailyQuestHasDailyLogin);
  const std::optional<engine::DateTime> reset = engine::DateTime::TryFromBinary(quests->dailyQuestLastResetDate);
  ASSERT_TRUE(reset.has_value());
  EXPECT_GE(reset->Ticks(), before.Ticks());
  EXPECT_LE(reset->Ticks(), clock->NowUnscaled().Ticks());
}

}  // namespace
}  // namespace test_profile
