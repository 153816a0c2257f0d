// The shipped enemy book: a page for every shipped enemy record, each shown in the book, with
// levels that can be reached, rising boosts and a discovery reward; and the race texts in both
// shipped languages.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/util/Json.h"
#include "game/data/units/BattlePresentationDataSO.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/progress/enemy_book/EnemyBookManager.h"

namespace {

TEST(ShippedEnemyBookTest, EveryShippedEnemyHasAShownPage) {
  game::RegisterTableAssetLoaders();
  engine::AssetDatabase database(VORDAN_ASSETS_DIR);
  std::set<int32_t> enemies;
  // The punch-king dungeon's training bosses and the guild raid's boss are no enemies of the book.
  for (const auto& record : database.LoadAll<game::EnemyDataSO>(game::EnemyDataSO::FOLDER))
    if (record->enemyType != game::EEnemyType::PunchingBag && record->enemyType != game::EEnemyType::RaidBoss)
      enemies.insert(record->enemyID);
  ASSERT_FALSE(enemies.empty());
  std::set<int32_t> pages;
  for (const auto& page : database.LoadAll<game::EnemyBookDataSO>(game::EnemyBookDataSO::FOLDER)) {
    pages.insert(page->enemyID);
    EXPECT_NE(page->enemyType, game::EEnemyType::None) << page->enemyID;
    EXPECT_NE(page->typeName, game::EEnemyRaceType::None) << page->enemyID;
    EXPECT_GE(page->killsPerLevel, 1) << page->enemyID;
    EXPECT_GT(page->damageBoostLevel1, 0.0f) << page->enemyID;
    EXPECT_LT(page->damageBoostLevel4, page->damageBoostLevel5) << page->enemyID;
    EXPECT_GT(page->amount, 0) << page->enemyID;
  }
  EXPECT_EQ(pages, enemies);
}

TEST(ShippedEnemyBookTest, RaceAndUnknownEnemyTextsExistInBothLanguages) {
  for (const char* locale : {"en", "ko"}) {
    std::ifstream file(std::string(VORDAN_ASSETS_DIR) + "/Localization/LocalizationTables/" + locale + ".json");
    ASSERT_TRUE(file) << locale;
    const auto table = engine::json::Json::parse(file);
    const auto& entries = table["entries"];
    for (auto race : engine::EnumValues<game::EEnemyRaceType>()) {
      const std::string key = game::EnemyRaceLocalizer::KeyOf(race);
      if (key.empty()) continue;
      EXPECT_TRUE(entries.contains(key) && !entries[key].get<std::string>().empty()) << locale << " " << key;
    }
    EXPECT_TRUE(entries.contains(game::EnemyBookManager::UNKNOWN_DESCRIPTION_KEY)) << locale;
  }
}

}  // namespace
