// The texts, glossary entries and toast records that ship in assets/ fit together: every key they
// use has an English and a Korean text.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// Every key the game's code looks up by name, as a literal or through a named constant, has an
// English and a Korean text (keys built at run time from a prefix are the tables' own tests').
TEST(ShippedTextsTest, EveryKeyTheCodeAsksForHasBothTexts) {
  const std::regex lookup(R"re((?:GetLocalizedText|GetLocalizedTextFormat|GetStringWithFallback|\bL)\(\s*(?:"LocalizationTables",\s*)?(?:"([^"]+)"|([A-Z][A-Z0-9_]+))\s*[,)])re");
  const std::regex constant(R"re(\b([A-Z][A-Z0-9_]+)\s*=\s*"([^"]*)")re");
  // Constants by the file stem that defines them (a class's header and source), name -> values.
  std::map<std::string, std::map<std::string, std::set<std::string>>> constants;
  std::vector<std::pair<std::string, fs::path>> asked;  // key or constant name, file
  for (const auto& entry : fs::recursive_directory_iterator(kAssets.parent_path() / "src" / "game")) {
    if (!entry.is_regular_file()) continue;
    const std::string text = engine::ReadWholeFile(entry.path()).value_or("");
    const std::string stem = entry.path().stem().string();
    for (std::sregex_iterator m(text.begin(), text.end(), constant), end; m != end; ++m)
      constants[stem][(*m)[1]].insert((*m)[2]);
    for (std::sregex_iterator m(text.begin(), text.end(), lookup), end; m != end; ++m)
      asked.emplace_back((*m)[1].matched ? "\"" + (*m)[1].str() : (*m)[2].str(), entry.path());
  }
  ASSERT_GT(asked.size(), 300u);
  const auto en = KeysOf("en");
  const auto ko = KeysOf("ko");
  std::set<std::string> missing;
  for (const auto& [what, file] : asked) {
    std::set<std::string> keys;
    const std::map<std::string, std::set<std::string>>& own = constants[file.stem().string()];
    if (what.front() == '"') keys.insert(what.substr(1));
    else if (const auto it = own.find(what); it != own.end()) keys = it->second;
    for (const std::string& key : keys) {
      // A composite key ("NewbieTraining_Day_{0}") is formatted before it is looked up; a call that
      // names its table collection first has its key after it.
      if (key.empty() || key.find('{') != std::string::npos || key == "LocalizationTables") continue;
      if (!en.count(key) || !ko.count(key)) missing.insert(key + " (" + file.filename().string() + ")");
    }
  }
  for (const std::string& key : missing) ADD_FAILURE() << "no text in both tables for " << key;
}

}  // namespace
}  // namespace game
