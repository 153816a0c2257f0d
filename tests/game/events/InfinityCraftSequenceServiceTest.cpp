// The infinity-craft sequence: bands by level, main rows once then loop rows for ever, the band
// start and where a rebuilt band continues; the table from the balance data or the shipped file.

#include "game/events/infinity_craft/InfinityCraftSequenceService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventsFixture.h"

namespace {

using game::InfinityCraftSequenceService;

struct Band {
  int32_t start, end;
  bool loop;
};

std::string TableText(const std::vector<Band>& rows) {
  std::string text = R"({"datas":[)";
  int32_t index = 1;
  for (const auto& row : rows) {
    if (index > 1) text += ",";
    text += R"({"index":)" + std::to_string(index++) + R"(,"startLevel":)" + std::to_string(row.start) +
            R"(,"endLevel":)" + std::to_string(row.end) + R"(,"currencyType":["Gold"],"amount":[100],"isFree":true,"isLoop":)" +
            (row.loop ? "true" : "false") + "}";
  }
  return text + "]}";
}

// Rows 0..3: levels 1..10 (0..2 main, 3 loop); rows 4..8: levels 11..20 (4..6 main, 7 and 8 loop).
std::vector<Band> Example() {
  return {{1, 10, false}, {1, 10, false}, {1, 10, false}, {1, 10, true},  {11, 20, false},
          {11, 20, false}, {11, 20, false}, {11, 20, true},  {11, 20, true}};
}

std::vector<int32_t> Successors(const InfinityCraftSequenceService& s, int32_t from, int32_t steps) {
  std::vector<int32_t> chain{from};
  for (int32_t i = 0; i < steps; ++i) chain.push_back(s.GetNextSheetIndex(chain.back()));
  return chain;
}

TEST(InfinityCraftSequenceServiceTest, BandsPlayMainRowsOnceThenCycleTheirLoopRows) {
  InfinityCraftSequenceService s;
  ASSERT_TRUE(s.LoadTableText(TableText(Example())));
  s.BuildSequenceForLevel(5);
  EXPECT_EQ(Successors(s, s.FirstSheetIndex(), 5), (std::vector<int32_t>{0, 1, 2, 3, 3, 3}));
  s.BuildSequenceForLevel(15);
  EXPECT_EQ(s.FirstSheetIndex(), 4);
  EXPECT_EQ(s.LastSheetIndex(), 8);
  EXPECT_EQ(Successors(s, 4, 6), (std::vector<int32_t>{4, 5, 6, 7, 8, 7, 8}));
  EXPECT_EQ(s.GetNextSheetIndex(1), -1);  // a row of another band
  // Continuing into the level-15 band from the first band's rows 1, 2 and 3.
  EXPECT_EQ(s.GetContinuationSheetIndex(1), 6);
  EXPECT_EQ(s.GetContinuationSheetIndex(2), 7);
  EXPECT_EQ(s.GetContinuationSheetIndex(3), 8);
  EXPECT_EQ(s.GetBandStartIndex(7), 4);
  EXPECT_EQ(s.GetBandStartIndex(9), -1);
  EXPECT_TRUE(s.IsLevelInCurrentSequence(20));
  EXPECT_FALSE(s.IsLevelInCurrentSequence(21));
  s.ResetSequence();
  EXPECT_FALSE(s.IsLevelInCurrentSequence(15));
}

TEST(InfinityCraftSequenceServiceTest, BandShapesAtTheEdges) {
  struct Case {
    const char* name;
    std::vector<Band> rows;
    int32_t first;
    std::vector<int32_t> chain;  // from the first row (or from row 0 when there is none)
    int32_t continuationOfRowTwoOfAnotherBand;
  };
  const std::vector<Case> cases = {
      {"loop rows only", {{1, 10, true}, {1, 10, true}}, -1, {0, -1, -1}, -1},
      {"no loop rows: the band ends", {{1, 10, false}, {1, 10, false}}, 0, {0, 1, -1}, 1},
      {"a single loop row follows itself", {{1, 10, false}, {1, 10, true}}, 0, {0, 1, 1}, 1},
  };
  for (const auto& c : cases) {
    InfinityCraftSequenceService s;
    std::vector<Band> rows = c.rows;
    // A band of other levels ahead, for the continuation.
    rows.insert(rows.begin(), {{50, 60, false}, {50, 60, false}, {50, 60, false}});
    ASSERT_TRUE(s.LoadTableText(TableText(rows))) << c.name;
    s.BuildSequenceForLevel(5);
    const int32_t first = s.FirstSheetIndex();
    EXPECT_EQ(first, c.first < 0 ? -1 : c.first + 3) << c.name;
    std::vector<int32_t> chain = Successors(s, first < 0 ? 3 : first, 2);
    for (auto& v : chain)
      if (v >= 0) v -= 3;
    EXPECT_EQ(chain, c.chain) << c.name;
    const int32_t cont = s.GetContinuationSheetIndex(2);
    EXPECT_EQ(cont < 0 ? -1 : cont - 3, c.continuationOfRowTwoOfAnotherBand) << c.name;
  }
}

TEST(InfinityCraftSequenceServiceTest, TwoBandsMatchingOneLevelKeepTheFirstRowsBounds) {
  InfinityCraftSequenceService s;
  ASSERT_TRUE(s.LoadTableText(TableText({{1, 10, false}, {5, 30, false}})));
  s.BuildSequenceForLevel(7);
  EXPECT_EQ(Successors(s, 0, 2), (std::vector<int32_t>{0, 1, -1}));
  EXPECT_FALSE(s.IsLevelInCurrentSequence(11));
}

class InfinityCraftSequenceLoadTest : public test_events::EventsTest {};

TEST_F(InfinityCraftSequenceLoadTest, BalanceTableFirstElseTheShippedFileJudgedAsAWhole) {
  auto& balance = Give<test_events::TableStore, game::BalanceDataManager>();
  InfinityCraftSequenceService s;
  balance.tables["InfinityCraftTableData"] = TableText({{1, 10, false}, {0, 0, false}});
  s.LoadTableData(&balance);
  EXPECT_TRUE(s.IsDataLoaded());
  EXPECT_EQ(s.RowCount(), 2);  // the invalid row is kept: only the file is judged
  EXPECT_EQ(s.GetSlotData(2), nullptr);

  // A balance table without a usable row and no game files to fall back on.
  balance.tables["InfinityCraftTableData"] = TableText({{0, 0, false}});
  s.LoadTableData(&balance);
  EXPECT_FALSE(s.IsDataLoaded());
  EXPECT_EQ(s.RowCount(), 0);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[InfinityCraftSequenceService] 테이블 JSON 로드 실패"));
  s.BuildSequenceForLevel(5);
  EXPECT_EQ(s.GetNextSheetIndex(0), -1);
}

}  // namespace
