/*
 * Pins how a JSON text wrapped as {"datas":[...]} becomes a vector of rows. FromJson gives an
 * empty vector both for a text without records and for a broken one, and writes no log.
 * TryFromJson tells the two apart: it returns no value and fills an error text when reading fails.
 */
#include "game/core/util/JsonHelper.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace game {
namespace {

struct StageRow {
  int32_t stageID = 0;
  std::string stageName;
  std::vector<int32_t> enemyIDs;
  float hpScale = 1.0f;
  VORDAN_JSON_FIELDS(StageRow, stageID, stageName, enemyIDs, hpScale)
};

TEST(JsonHelperTest, ReadsTheRecordsOfTheDatasWrapper) {
  support::LogCapture log;
  // The text opens with the UTF-8 byte order mark, and its first record has a member that StageRow
  // lacks; neither may spoil the read.
  const auto rows = JsonHelper::FromJson<StageRow>(
      "\xEF\xBB\xBF{\"datas\":[{\"stageID\":1001,\"stageName\":\"Plains\",\"enemyIDs\":[1,2],\"unused\":true},"
      "{\"StageId\":1002}]}");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].stageID, 1001);
  EXPECT_EQ(rows[0].stageName, "Plains");
  EXPECT_EQ(rows[0].enemyIDs, (std::vector<int32_t>{1, 2}));
  EXPECT_FLOAT_EQ(rows[0].hpScale, 1.0f);  // absent member keeps its default
  EXPECT_EQ(rows[1].stageID, 1002);        // member names also match ignoring case
  EXPECT_TRUE(log.entries().empty());
}

TEST(JsonHelperTest, TextsWithoutRecordsGiveAnEmptyListSilently) {
  support::LogCapture log;
  for (const char* text : {"", "{}", "{\"other\":[1]}", "{\"datas\":null}", "{\"datas\":[]}"}) {
    EXPECT_TRUE(JsonHelper::FromJson<StageRow>(text).empty()) << text;
  }
  EXPECT_TRUE(log.entries().empty());
}

TEST(JsonHelperTest, MalformedTextGivesAnEmptyListSilently) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"{\"datas\":[{\"stageID\":1}", "unterminated"},
      {"not json", "no JSON at all"},
      {"[1,2,3]", "not an object"},
      {"{\"datas\":[{\"stageID\":\"abc\"}]}", "wrong value kind"},
      {"{\"datas\":{\"stageID\":1}}", "datas is no list"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case ties a stray log entry to the text that caused it.
    support::LogCapture log;
    EXPECT_TRUE(JsonHelper::FromJson<StageRow>(c.text).empty()) << c.why;
    EXPECT_TRUE(log.entries().empty()) << c.why;
    std::string error;
    // The same text goes through both readers, so the silent empty list above is shown to stand
    // for a real failure.
    EXPECT_FALSE(JsonHelper::TryFromJson<StageRow>(c.text, &error).has_value()) << c.why;
    EXPECT_FALSE(error.empty()) << c.why;  // a caller that logs the failure gets the reader's message
  }
}

}  // namespace
}  // namespace game
