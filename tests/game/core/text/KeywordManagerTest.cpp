/*
 * Loads keyword entries from JSON files and looks them up by exact keyword. One test initialises
 * the manager with no database of its own; the other writes files to a temporary folder and hands
 * over a database on it, which must happen before the load.
 */
#include "game/core/localization/KeywordManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class KeywordManagerTest : public support::EngineTest {
 protected:
  void Write(const std::string& name, const std::string& json) {
    dir.Write(fs::path(KeywordDataSO::FOLDER) / (name + ".json"), json);
  }

  support::TempDir dir;
  const fs::path root = dir.Path();
};

TEST_F(KeywordManagerTest, InitialisationLoadsTheShippedGlossary) {
  auto manager = std::make_shared<KeywordManager>();
  manager->InitializeAsync().GetResult();
  EXPECT_TRUE(manager->IsInitialized());
  std::shared_ptr<const KeywordDataSO> entry;
  ASSERT_TRUE(manager->TryGetKeyword("stun", entry));
  EXPECT_EQ(entry->displayName, "keyword_stun_name");
  EXPECT_EQ(entry->description, "keyword_stun_desc");
  EXPECT_FALSE(manager->TryGetKeyword("Stun", entry));  // case-sensitive
  // The failed lookup resets the out parameter, which still held the "stun" entry from the call
  // before.
  EXPECT_EQ(entry, nullptr);
}

TEST_F(KeywordManagerTest, LaterEntriesWinAndEntriesWithoutKeywordAreSkipped) {
  Write("a_burn", R"({"keyword":"burn","displayName":"first","description":"d1"})");
  Write("b_burn", R"({"keyword":"burn","displayName":"second","description":"d2"})");
  Write("c_blank", R"({"keyword":"","displayName":"x","description":"y"})");
  // Cut-off JSON costs just its own file: the error names it and the load goes on. Two entries for
  // "burn" and one blank leave a count of 1.
  Write("d_broken", R"({"keyword":)");
  engine::AssetDatabase database(root);
  auto manager = std::make_shared<KeywordManager>();
  manager->UseAssetDatabase(&database);
  manager->LoadKeywordData();
  EXPECT_EQ(manager->KeywordCount(), 1u);
  std::shared_ptr<const KeywordDataSO> entry;
  ASSERT_TRUE(manager->TryGetKeyword("burn", entry));
  EXPECT_EQ(entry->displayName, "second");  // name order of the files decides
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "d_broken"));
}

}  // namespace
}  // namespace game
