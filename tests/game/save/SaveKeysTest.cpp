// The save keys in both directions and the conversion of stored records.

#include <gtest/gtest.h>

#include "game/save/SaveDataManager.h"
#include "support/EngineFixture.h"

namespace {

using game::ESaveDataType;
using game::SaveDataManager;
using engine::json::Json;

// Walks the enum itself, so a newly added type is covered without editing the test. If two types
// shared a key, the reverse lookup could return only one of them and the other would fail here.
TEST(SaveKeysTest, EveryTypeRoundTripsThroughItsKey) {
  int count = 0;
  for (ESaveDataType type : engine::EnumValues<ESaveDataType>()) {
    const std::string key = SaveDataManager::GetSaveKey(type);
    EXPECT_EQ(SaveDataManager::GetDataTypeFromSaveKey(key), type) << key;
    ++count;
  }
  // The values 0 to 58 make 59 numbers, and the gap at 35 leaves 58. Adding a type means raising
  // this count.
  EXPECT_EQ(count, 58);  // 0..58 without 35
  EXPECT_FALSE(engine::EnumIsDefined(static_cast<ESaveDataType>(35)));
}

TEST(SaveKeysTest, KeyTableEdges) {
  EXPECT_EQ(SaveDataManager::GetSaveKey(ESaveDataType::LuckyRoll2), "luckyRoll2");
  EXPECT_EQ(SaveDataManager::GetSaveKey(ESaveDataType::StagePlayTimeRecord), "stageplaytimerecord");
  // A value outside the enum gets its number as text instead of an empty key.
  EXPECT_EQ(SaveDataManager::GetSaveKey(static_cast<ESaveDataType>(99)), "99");
  struct Case {
    const char* key;
    std::optional<ESaveDataType> type;
  };
  // The reverse lookup drops "_TABLE" wherever it stands and however often, then needs an exact,
  // case-sensitive match: "curr_TABLEency" becomes "currency", while "PLAYER_TABLE" leaves
  // "PLAYER", which matches nothing.
  const Case cases[] = {
      {"luckyRoll2", ESaveDataType::LuckyRoll2},
      {"luckyroll2", std::nullopt},
      {"luckyroll", ESaveDataType::LuckyRoll},
      {"currency_TABLE", ESaveDataType::Currency},
      {"curr_TABLEency", ESaveDataType::Currency},
      {"_TABLEcurrency_TABLE_TABLE", ESaveDataType::Currency},
      {"currency_table", std::nullopt},
      {"Currency", std::nullopt},
      {"PLAYER_TABLE", std::nullopt},
      {"", std::nullopt},
      {"newfeature", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveDataManager::GetDataTypeFromSaveKey(c.key), c.type) << c.key;
}

class SaveConversionTest : public support::EngineTest {};

TEST_F(SaveConversionTest, MembersMatchExactlyThenIgnoringCaseAndAbsentOnesKeepDefaults) {
  // "Gold" reaches gold only through the case-insensitive match, "foo" has no member to land in,
  // and maxStamina is left out so that its default of 30 shows below.
  const Json record = Json::parse(R"({"Gold":120,"gem":3,"foo":1,"lastStaminaUpdate":5250626978427387905,
                                      "additionalCurrencies":[{"currencyType":7,"amount":2}]})");
  auto currency = SaveDataManager::DeserializeDataByType(ESaveDataType::Currency, &record)
                      .As<game::CurrencySaveDataType>();
  ASSERT_NE(currency, nullptr);
  EXPECT_EQ(currency->gold, 120);
  EXPECT_EQ(currency->gem, 3);
  EXPECT_EQ(currency->maxStamina, 30);
  // Doubles of this size lie 1024 apart, so an odd number like this one would come back changed if
  // the reader went through floating point.
  EXPECT_EQ(currency->lastStaminaUpdate, 5250626978427387905);  // exact beyond a double's 53 bits
  ASSERT_EQ(currency->additionalCurrencies.size(), 1u);
  EXPECT_EQ(currency->additionalCurrencies[0].amount, 2);
  // The unknown "foo" is skipped without an error.
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

TEST_F(SaveConversionTest, AWrongKindOfValueGivesNoRecordAndOneLogQuotingTheText) {
  const Json record = Json::parse(R"({"gold":"abc"})");
  EXPECT_FALSE(SaveDataManager::DeserializeDataByType(ESaveDataType::Currency, &record));
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[SaveDataManager] JSON 역직렬화 실패 (Currency): "));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "원본 데이터: {\"gold\":\"abc\"}"));
  EXPECT_FALSE(SaveDataManager::DeserializeDataByType(ESaveDataType::Currency, nullptr));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "원본 데이터: <null>"));
  // A type outside the table gives nothing, silently.
  EXPECT_FALSE(SaveDataManager::DeserializeDataByType(static_cast<ESaveDataType>(99), &record));
  // Still two, one for the bad value and one for the null record, which shows that the unknown
  // type added none.
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 2u);
}

TEST_F(SaveConversionTest, LuckyRollRecordsShareAClassAndStayApart) {
  const Json a = Json::parse(R"({"seasonNumber":4})");
  auto one = SaveDataManager::DeserializeDataByType(ESaveDataType::LuckyRoll, &a).As<game::LuckyRollSaveData>();
  auto two = SaveDataManager::DeserializeDataByType(ESaveDataType::LuckyRoll2, &a).As<game::LuckyRollSaveData>();
  ASSERT_TRUE(one && two);
  // Records are told apart by their type, not their class, so equal text must still give two
  // separate objects.
  EXPECT_NE(one.get(), two.get());
}

TEST(SerializableDictionaryTest, ReadsPairsUpToTheShorterListAndWritesThreeLists) {
  using Dict = game::SerializableDictionary<std::string, std::string>;
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  // A repeated key keeps one entry with its last value, so a ends as 3. A null key drops its pair
  // without shifting the rest: b still gets "2". A missing or non-list side gives an empty
  // dictionary, not a failure.
  const Case cases[] = {
      {R"({"keys":["a","b","a"],"values":["1","2","3"]})", {{"a", "3"}, {"b", "2"}}},
      {R"({"keys":["a","b"],"values":["1"]})", {{"a", "1"}}},
      {R"({"values":["1"]})", {}},
      {R"({"keys":"a","values":[]})", {}},
      {R"({"keys":["a"]})", {}},
      {R"({"keys":[null,"b"],"values":["1","2"],"nulls":[9]})", {{"b", "2"}}},
  };
  for (const Case& c : cases) {
    Dict dict;
    // Must be gone after every read, even one that yields no pairs.
    dict.Set("old", "x");  // never reused
    ASSERT_TRUE(engine::json::ReadInto(Json::parse(c.text), dict)) << c.text;
    EXPECT_EQ(std::vector(dict.begin(), dict.end()), c.entries) << c.text;
  }
  Dict dict;
  // Only a root that is not an object is refused here; the odd lists above all read successfully.
  EXPECT_FALSE(engine::json::ReadInto(Json::parse("[1]"), dict));
  dict.Set("a", "1");
  // The third list is written even when empty, and the text comparison also fixes the order of the
  // members.
  EXPECT_EQ(engine::json::ToJsonText(dict), R"({"keys":["a"],"values":["1"],"nulls":[]})");
}

}  // namespace
