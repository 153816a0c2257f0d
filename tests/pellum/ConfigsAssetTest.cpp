// The key and value pair and the configuration asset's lookup map.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "pellum/services/ConfigsAsset.h"
#include "pellum/services/Pair.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class SpeedConfigs final : public pellum::ConfigsAsset<int, std::string> {};

TEST(ConfigsAssetTest, PairTextHasNoBlanks) {
  EXPECT_EQ((pellum::Pair<int, std::string>{3, "abc"}.ToString()), "[3,abc]");
  EXPECT_EQ((pellum::Pair<std::string, float>{"x", 1.5f}.ToString()), "[x,1.5]");
}

TEST(ConfigsAssetTest, RepeatedKeyKeepsItsFirstValueAndIsLoggedOnce) {
  support::LogCapture logs;
  SpeedConfigs asset;
  asset.SetConfigs({{1, "one"}, {2, "two"}, {1, "uno"}});
  asset.OnAfterDeserialize();
  ASSERT_EQ(asset.ConfigsDictionary().size(), 2u);
  EXPECT_EQ(asset.ConfigsDictionary().at(1), "one");
  EXPECT_EQ(logs.errors(), std::vector<std::string>{"Duplicate key '1' found in SpeedConfigs. Skipping."});
}

// Loaded as the game loads a data asset: the engine's loader decodes the list, then the asset
// builds its map, so a reader of the loaded asset finds its pairs by key.
TEST(ConfigsAssetTest, LoadingTheAssetBuildsItsLookupMap) {
  engine::AssetDatabase::RegisterDataAsset<SpeedConfigs>([](const nlohmann::ordered_json& json, SpeedConfigs& out) {
    std::vector<SpeedConfigs::ConfigPair> pairs;
    for (const auto& entry : json.at("_configs")) pairs.push_back({entry.at("Key"), entry.at("Value")});
    out.SetConfigs(std::move(pairs));
    return true;
  });
  support::TempDir dir;
  dir.Write("ScriptableObjects/SpeedConfigs.json",
            R"({"_configs": [{"Key": 1, "Value": "one"}, {"Key": 2, "Value": "two"}, {"Key": 1, "Value": "uno"}]})");
  engine::AssetDatabase database(dir.Path());
  support::LogCapture logs;
  const std::shared_ptr<SpeedConfigs> asset = database.Load<SpeedConfigs>("ScriptableObjects/SpeedConfigs");
  ASSERT_NE(asset, nullptr);
  ASSERT_EQ(asset->ConfigsDictionary().size(), 2u);
  EXPECT_EQ(asset->ConfigsDictionary().at(1), "one");
  EXPECT_EQ(asset->ConfigsDictionary().at(2), "two");
  EXPECT_EQ(logs.errors(), std::vector<std::string>{"Duplicate key '1' found in SpeedConfigs. Skipping."});
}

}  // namespace
