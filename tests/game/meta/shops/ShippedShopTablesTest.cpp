// The shipped shop rows: the gold shop's four items with their costs (discounts within 0 to
// 100), the material shop's gated row, the daily shop's three cost kinds and its settings, and
// the skin selection box with its three entries in display order.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetDatabase.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/meta/shops/GoldShopManager.h"
#include "game/meta/shops/ShopManager.h"
#include "support/EngineFixture.h"

namespace {

using game::ECurrencyType;

// Each test reads the real rows from the asset directory rather than built ones, so an edit to the
// tables that changes a checked value fails here.
class ShippedShopTablesTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A loader is registered for each row type the tests load, before any LoadAll call in a test
    // body.
    game::GoldShopDataSO::RegisterAssetLoader();
    game::MaterialShopDataSO::RegisterAssetLoader();
    game::DailyShopDataSO::RegisterAssetLoader();
    game::DailyShopSettingsDataSO::RegisterAssetLoader();
    game::SelectionBoxDataSO::RegisterAssetLoader();
    game::SelectionBoxGroupDataSO::RegisterAssetLoader();
  }
  engine::AssetDatabase shipped{VORDAN_ASSETS_DIR};
};

TEST_F(ShippedShopTablesTest, GoldRowsCostWhatTheShopSays) {
  auto rows = shipped.LoadAll<game::GoldShopDataSO>(game::GoldShopDataSO::FOLDER);
  ASSERT_EQ(rows.size(), 4u);
  for (const auto& row : rows) {
    EXPECT_GE(row->discountRate, 0) << row->itemID;
    EXPECT_LE(row->discountRate, 100) << row->itemID;
    // A row may be free or paid for by an ad, but not both, since the two flags name different
    // ways to buy it.
    EXPECT_FALSE(row->isFree && row->isAd) << row->itemID;
    switch (row->itemID) {
      case 1: EXPECT_TRUE(row->isFree && row->rewardAmount == 100 && row->dailyLimit == 1); break;
      case 2: EXPECT_TRUE(row->isAd && row->rewardAmount == 300 && row->dailyLimit == 3); break;
      // Paid rows are checked by the price after their discount, so a change of either the base
      // cost or the rate shows up here.
      case 3: EXPECT_EQ(game::GoldShopManager::GetActualCost(row), 20); break;
      case 4: EXPECT_EQ(game::GoldShopManager::GetActualCost(row), 81); break;
      default: ADD_FAILURE() << "unexpected row " << row->itemID;
    }
  }
}

TEST_F(ShippedShopTablesTest, MaterialDailyAndSelectionRowsAreComplete) {
  // Limits and costs are checked on inactive rows too; the count then pins that exactly one row is
  // switched off.
  int32_t inactive = 0;
  for (const auto& row : shipped.LoadAll<game::MaterialShopDataSO>(game::MaterialShopDataSO::FOLDER)) {
    EXPECT_GT(row->dailyLimit, 0) << row->itemID;
    EXPECT_GT(row->costAmount, 0) << row->itemID;
    if (!row->isActive) ++inactive;
  }
  EXPECT_EQ(inactive, 1);

  std::vector<std::string> costs;
  for (const auto& row : shipped.LoadAll<game::DailyShopDataSO>(game::DailyShopDataSO::FOLDER)) costs.push_back(row->costType);
  // Sorting makes the comparison independent of load order, while the vector equality still fixes
  // the number of rows at three, one for each cost kind.
  std::sort(costs.begin(), costs.end());
  EXPECT_EQ(costs, (std::vector<std::string>{"Ad", "Free", "Gold"}));
  EXPECT_EQ(shipped.LoadAll<game::DailyShopSettingsDataSO>(game::DailyShopSettingsDataSO::FOLDER).size(), 2u);

  game::ShopManager shop;
  std::vector<game::ShopManager::BoxPtr> boxes;
  for (auto& row : shipped.LoadAll<game::SelectionBoxDataSO>(game::SelectionBoxDataSO::FOLDER)) boxes.push_back(row);
  std::vector<game::ShopManager::EntryPtr> groups;
  for (auto& row : shipped.LoadAll<game::SelectionBoxGroupDataSO>(game::SelectionBoxGroupDataSO::FOLDER)) groups.push_back(row);
  // The rows are handed straight to the manager, so its lookups run on shipped data without its
  // own start-up.
  shop.SetSelectionRowsForTests(std::move(boxes), std::move(groups));
  game::ShopManager::BoxPtr box;
  // This has to be an ASSERT because the box is dereferenced on the next line.
  ASSERT_TRUE(shop.TryGetSkinSelectionBox(101, box));
  EXPECT_EQ(box->boxType, game::ESelectionBoxType::HeroSkin);
  std::vector<ECurrencyType> entries;
  // The box's groupId links it to its entries. They are left unsorted here, so the comparison also
  // checks the order the manager returns.
  for (const auto& entry : shop.GetSkinSelectionEntries(box->groupId)) entries.push_back(entry->currencyType);
  EXPECT_EQ(entries, (std::vector<ECurrencyType>{ECurrencyType::RareHeroSkin, ECurrencyType::SpecialHeroSkin,
                                                 ECurrencyType::LegendaryHeroSkin}));
}

}  // namespace
