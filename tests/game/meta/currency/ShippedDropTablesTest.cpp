// The drop tables that ship with the game against the rest of the shipped data: every slot a box
// or a drop row can give names a defined currency and carries weight, and every skin a skin box
// can give has the skin rows that make it a skin (a box that drops a skin without rows credits a
// currency the skin screens never show).

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/platform/DataDirectory.h"
#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "game/meta/currency/ECurrencyType.h"

namespace {

namespace fs = std::filesystem;
using engine::json::Json;
using game::ECurrencyType;

const fs::path kAssets = VORDAN_ASSETS_DIR;

Json ReadJson(const fs::path& file) {
  std::optional<Json> parsed = engine::json::Parse(engine::ReadWholeFile(file).value_or(""));
  EXPECT_TRUE(parsed.has_value()) << file;
  return parsed.value_or(Json::object());
}

// The rows of a fallback table (JsonFiles/<name>.json) and of its data-asset folder, if any.
std::vector<Json> RowsOf(const std::string& name) {
  std::vector<Json> rows;
  const fs::path table = kAssets / "JsonFiles" / (name + ".json");
  if (fs::exists(table)) {
    const Json root = ReadJson(table);
    for (const Json& row : root.value("datas", Json::array())) rows.push_back(row);
  }
  const fs::path folder = kAssets / "ScriptableObjects" / name;
  if (fs::is_directory(folder)) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() == ".json") rows.push_back(ReadJson(entry.path()));
    }
  }
  EXPECT_FALSE(rows.empty()) << name;
  return rows;
}

std::string CurrencyName(const Json& code) {
  if (code.is_number_integer()) {
    const auto name = engine::EnumName(static_cast<ECurrencyType>(code.get<int32_t>()));
    return name ? std::string(*name) : std::string();
  }
  if (code.is_string() && engine::EnumFromName<ECurrencyType>(code.get<std::string>())) return code.get<std::string>();
  return {};
}

// The skin ids of every shipped skin row (the Marine's, the weapons', the units', the Vordan's).
std::set<std::string> ShippedSkinIds() {
  std::set<std::string> ids;
  for (const char* folder : {"MarineSkinData", "WeaponskinData", "UnitSkinData", "VordanSkinData"}) {
    for (const auto& entry : fs::directory_iterator(kAssets / "ScriptableObjects" / folder)) {
      const Json row = ReadJson(entry.path());
      for (const char* field : {"heroSkinId", "weaponSkinId", "unitSkinId", "skinId"}) {
        if (row.contains(field) && row[field].is_string()) ids.insert(row[field].get<std::string>());
      }
    }
  }
  return ids;
}

TEST(ShippedDropTables, EverySkinABoxGivesIsAShippedSkin) {
  const std::set<std::string> skins = ShippedSkinIds();
  ASSERT_GT(skins.size(), 10u);
  for (const Json& row : RowsOf("SkinDropData")) {
    const std::string box = CurrencyName(row.value("skinboxType", Json(-1)));
    ASSERT_TRUE(box.starts_with("skinbox")) << row.dump();
    int32_t counting = 0;
    for (int slot = 1; slot <= 8; ++slot) {
      const int32_t weight = row.value("weight" + std::to_string(slot), 0);
      const Json code = row.value("randomskin" + std::to_string(slot), Json(-1));
      if (weight < 1 || code == Json(-1)) continue;
      ++counting;
      const std::string skin = CurrencyName(code);
      EXPECT_FALSE(skin.empty()) << box << " slot " << slot << ": " << code.dump() << " is no currency";
      EXPECT_TRUE(skins.contains(skin)) << box << " slot " << slot << " gives " << skin << ", which has no skin rows";
    }
    EXPECT_GT(counting, 0) << box << " gives nothing";
  }
}

// Each table with the fields that name what a row gives and the one that weighs it.
TEST(ShippedDropTables, EveryDropRowGivesADefinedCurrencyWithWeight) {
  struct Table {
    const char* name;
    std::vector<const char*> gives;
    std::vector<const char*> weights;
  };
  const Table tables[] = {
      {"MinionDropData", {"currencyType"}, {"weight"}},
      {"RelicBoxData", {"boxCurrency", "currencyType"}, {"weight"}},
      {"ChipDropData", {"id"}, {"commonWeight", "uncommonWeight", "rareWeight", "epicWeight", "legendaryWeight", "mysticWeight", "specialWeight"}},
      {"EquipmentDropData", {"id"}, {"commonWeight", "uncommonWeight", "rareWeight", "epicWeight", "legendaryWeight", "mysticWeight", "specialWeight"}},
      {"RelicDropData", {}, {"weight"}},
  };
  for (const Table& table : tables) {
    for (const Json& row : RowsOf(table.name)) {
      for (const char* field : table.gives) {
        EXPECT_FALSE(CurrencyName(row.value(field, Json())).empty()) << table.name << " " << row.dump() << ": " << field;
      }
      int64_t weight = 0;
      for (const char* field : table.weights) weight += row.value(field, 0);
      EXPECT_GT(weight, 0) << table.name << " " << row.dump();
    }
  }
}

}  // namespace
