// The texts, glossary entries and toast records that ship in assets/ fit together: every key they
// use has an English and a Korean text.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetFile.h"
#include "engine/util/Json.h"
#include "game/data/units/KeywordDataSO.h"
#include "game/ui/core/ToastMessageDataSO.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::json::Json;

const fs::path kAssets = VORDAN_ASSETS_DIR;

Json ReadJson(const fs::path& file) {
  auto bytes = engine::ReadWholeFile(file);
  EXPECT_TRUE(bytes.has_value()) << file;
  engine::json::JsonError error;
  auto json = engine::json::Parse(bytes.value_or(""), &error);
  EXPECT_TRUE(json.has_value()) << file << ": " << error.ToString();
  return json.value_or(Json::object());
}

std::set<std::string> KeysOf(const std::string& locale) {
  std::set<std::string> keys;
  const Json table = ReadJson(kAssets / "Localization" / "LocalizationTables" / (locale + ".json"));
  for (const auto& [key, value] : table["entries"].items()) {
    EXPECT_TRUE(value.is_string()) << locale << ": " << key;
    EXPECT_FALSE(value.get<std::string>().empty()) << locale << ": " << key;
    keys.insert(key);
  }
  return keys;
}

TEST(ShippedTextsTest, EnglishAndKoreanTablesHoldTheSameKeys) {
  const auto en = KeysOf("en");
  const auto ko = KeysOf("ko");
  EXPECT_EQ(en, ko);
  for (const char* key : {"shop_countdown_days_hours_minutes", "remaining_time_format_minutes", "unit_name_11",
                          "attack_vordan", "attack_ancient", "ui_type_5", "common_unknown", "stage_luck_rank8"}) {
    EXPECT_TRUE(en.count(key)) << key;
  }
}

// The texts a new player's first loop shows on the card screen and the lobby's arrival popup.
TEST(ShippedTextsTest, TheFirstLoopsScreensHaveTheirTexts) {
  const auto en = KeysOf("en");
  for (const char* key : {"level_up_title", "ui_unlocked", "card_acquisition_guide", "card_selection_guide_bonus",
                          "card_selection_guide_lucky", "refresh_count_format", "confirm"}) {
    EXPECT_TRUE(en.count(key)) << key;
  }
}

// Texts the game fills with a name or number: each language's text carries the slot, so the
// toast names what it is about.
TEST(ShippedTextsTest, FormattedTextsCarryTheirArgumentSlot) {
  for (const char* locale : {"en", "ko"}) {
    const Json table = ReadJson(kAssets / "Localization" / "LocalizationTables" / (std::string(locale) + ".json"));
    for (const char* key : {"skin_unlock_success", "unlock_level_format"}) {
      ASSERT_TRUE(table["entries"].contains(key)) << locale << ": " << key;
      EXPECT_NE(table["entries"][key].get<std::string>().find("{0}"), std::string::npos) << locale << ": " << key;
    }
  }
}

TEST(ShippedTextsTest, ToastRecordsCoverTheNumbersCallersUse) {
  ToastMessageDataSO::RegisterAssetLoader();
  engine::AssetDatabase database(kAssets);
  const auto records = database.LoadAll<ToastMessageDataSO>(ToastMessageDataSO::FOLDER);
  const auto en = KeysOf("en");
  std::set<int> numbers;
  for (const auto& record : records) {
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(numbers.insert(record->num).second) << "duplicate " << record->name();
    EXPECT_TRUE(en.count(record->message)) << record->name();
    EXPECT_GE(static_cast<int>(record->type), 0);
    EXPECT_LE(static_cast<int>(record->type), 3);
    EXPECT_GT(record->duration, 0.0f);
  }
  for (int used : {3, 4, 5, 7, 10, 11, 12, 13, 14, 15, 20, 21, 23}) EXPECT_TRUE(numbers.count(used)) << used;
}

TEST(ShippedTextsTest, KeywordEntriesDecodeAndNameExistingTexts) {
  KeywordDataSO::RegisterAssetLoader();
  engine::AssetDatabase database(kAssets);
  const auto entries = database.LoadAll<KeywordDataSO>(KeywordDataSO::FOLDER);
  ASSERT_FALSE(entries.empty());
  const auto en = KeysOf("en");
  for (const auto& entry : entries) {
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->keyword.empty()) << entry->name();
    EXPECT_TRUE(en.count(entry->displayName)) << entry->name();
    EXPECT_TRUE(en.count(entry->description)) << entry->name();
  }
}

}  // namespace
}  // namespace game
