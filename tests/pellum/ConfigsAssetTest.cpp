// The key and value pair and the configuration asset's lookup map.

#include <gtest/gtest.h>

#include <string>

#include "pellum/services/ConfigsAsset.h"
#include "pellum/services/Pair.h"
#include "support/LogCapture.h"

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

}  // namespace
