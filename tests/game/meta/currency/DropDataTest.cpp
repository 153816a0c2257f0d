// The drop tables: weighted rarity choice, missing rows, and the loads with their fallbacks.

#include <array>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/AssetPath.h"
#include "game/meta/currency/DropDataManager.h"
#include "game/meta/currency/WalletFixture.h"

namespace test_meta {
namespace {

using game::DropDataManager;

// Adds a drop table manager to the wallet fixture. The tests call it directly, without going
// through the wallet.
class DropDataTest : public WalletTest {
 protected:
  // The base runs first, then the manager is pointed at the fixture's random source, so its draws
  // come from there.
  void SetUp() override {
    WalletTest::SetUp();
    drops.UseRandom(&random);
  }
  DropDataManager drops;
};

TEST_F(DropDataTest, WeightsDecideTheRarity) {
  // The six entries leave three rows: zero, top and dup, where the second dup replaces the first.
  ASSERT_TRUE(drops.ApplyChipDropText(R"({"datas":[
      {"id":"zero"},
      {"id":"top","specialWeight":5},
      {"id":"dup","commonWeight":1},
      {"id":"dup","legendaryWeight":1},
      null, {"id":""}]})"));
  // Neither of these two weights counts for equipment, so the row supplies its tier of 4 but no
  // usable weight.
  ASSERT_TRUE(drops.ApplyEquipmentDropText(R"({"datas":[{"id":"odd","tier":4,"mysticWeight":3,"specialWeight":9}]})"));
  EXPECT_EQ(drops.ChipDropDataCache().size(), 3u);
  // Repeated because one random draw could hit the expected rarity by luck.
  for (int32_t i = 0; i < 20; ++i) {
    EXPECT_EQ(drops.SelectRandomChipRarity("zero"), game::EChipRarityType::Common);
    EXPECT_EQ(drops.SelectRandomChipRarity("top"), game::EChipRarityType::Transcend);
    EXPECT_EQ(drops.SelectRandomChipRarity("dup"), game::EChipRarityType::Legendary);  // the later row
    EXPECT_EQ(drops.SelectRandomEquipmentRarity("odd"), game::EquipmentRarity::Common);  // five weights sum to 0
    EXPECT_EQ(drops.SelectRandomChipRarity("missing"), game::EChipRarityType::Common);
  }
  EXPECT_EQ(drops.GetEquipmentTier("odd"), 4);
  // Without a row the tier falls back to 1, just as the rarity falls back to Common.
  EXPECT_EQ(drops.GetEquipmentTier("missing"), 1);
}

TEST_F(DropDataTest, ARunningSumSplitsTheDrawsAtItsBoundary) {
  // 70 and 30: draws below 70 give the first item. Over many draws both come out, in proportion.
  const std::array<int32_t, 2> weights{70, 30};
  const std::array<char, 2> items{'a', 'b'};
  int32_t firsts = 0;
  for (int32_t i = 0; i < 1000; ++i) firsts += drops.SelectRandomByWeight<char>(weights, items) == 'a';
  // With a chance of 0.7, 1000 draws give about 700 firsts with a standard deviation near 14.5.
  // Bounds 80 away on either side are more than five deviations wide, yet still catch swapped or
  // ignored weights.
  EXPECT_GT(firsts, 620);
  EXPECT_LT(firsts, 780);

  // Three weights against two items cannot be paired, so nothing is drawn: the first item comes
  // back and an error is logged.
  const std::array<int32_t, 3> three{1, 2, 3};
  EXPECT_EQ(drops.SelectRandomByWeight<char>(three, items), 'a');  // lengths differ: the first
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[DropDataManager] 가중치와 아이템 배열 길이가 다릅니다!"));
}

// Text that does not parse and text without the datas list are both refused, and the rows loaded
// earlier must survive. New rows may therefore replace the old ones only after a successful parse.
TEST_F(DropDataTest, BadTextsLeaveTheRowsAsTheyWere) {
  ASSERT_TRUE(drops.ApplyChipDropText(R"({"datas":[{"id":"keep","rareWeight":1}]})"));
  EXPECT_FALSE(drops.ApplyChipDropText("not json"));
  EXPECT_FALSE(drops.ApplyChipDropText(R"({"rows":[]})"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[DropDataManager] ChipDropData 파싱 실패!"));
  EXPECT_EQ(drops.SelectRandomChipRarity("keep"), game::EChipRarityType::Rare);
}

TEST_F(DropDataTest, WithoutTheTableServiceTheLoadIsLoggedAndTheServiceStillStarts) {
  auto task = drops.InitializeAsync();
  RunUntil([&] { return task.IsCompleted(); });
  ASSERT_TRUE(task.IsCompleted());
  // A failed load must not block startup: the service counts as initialized and answers with its
  // fallbacks, here tier 1.
  EXPECT_TRUE(drops.IsInitialized());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[DropDataManager] 칩 드롭 데이터 로드 실패: "));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[DropDataManager] 장비 드롭 데이터 로드 실패: "));
  EXPECT_EQ(drops.GetEquipmentTier("RandomEquipment0_1"), 1);
  drops.Cleanup();
}

TEST_F(DropDataTest, TheShippedRowsCoverTheFirstTickets) {
  const auto read = [](const char* name) {
    std::ifstream in(std::string(VORDAN_ASSETS_DIR) + "/JsonFiles/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  ASSERT_TRUE(drops.ApplyChipDropText(read("ChipDropData")));
  ASSERT_TRUE(drops.ApplyEquipmentDropText(read("EquipmentDropData")));
  for (auto ticket : {game::ECurrencyType::RandomChip0_1, game::ECurrencyType::RandomChip0_2,
                      game::ECurrencyType::RandomChip0_3}) {
    // The rows are looked up by the enum's name, so renaming a ticket code or a row id on one side
    // alone breaks the match.
    EXPECT_NE(drops.GetChipDropData(engine::EnumToString(ticket)), nullptr) << engine::EnumToString(ticket);
  }
  for (auto ticket : {game::ECurrencyType::RandomEquipment0_1, game::ECurrencyType::RandomEquipment0_2,
                      game::ECurrencyType::RandomEquipment0_3}) {
    const auto* row = drops.GetEquipmentDropData(engine::EnumToString(ticket));
    ASSERT_NE(row, nullptr) << engine::EnumToString(ticket);
    EXPECT_GE(row->tier, 1);
  }
  // Also catches a table that was accepted but logged an error on the way.
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace test_meta
