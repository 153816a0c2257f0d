/*
 * Drives the asset database's asynchronous loads, its JSON data assets and its object templates
 * against files in a temporary folder. SetUp writes two stage files and a text table and registers
 * the stage decoder before a test builds its own database on that folder. A load that isn't cached
 * yet finishes when RunFrame advances the engine, so the tests start requests, run one frame, then
 * read the results. A failed load comes back as a null asset, not as an exception.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The plain record is the JSON target, and StageDataSO adds the asset side (name and path) by
// inheriting both. The field names listed in the macro are the keys looked for in the file.
struct StageRecord {
  int32_t stageID = 0;
  std::string stageName;
  int64_t reward = 0;
  VORDAN_JSON_FIELDS(StageRecord, stageID, stageName, reward)
};
struct StageDataSO : DataAsset, StageRecord {};

class AssetAsyncTest : public support::EngineTest {
 protected:
  void SetUp() override {
    support::EngineTest::SetUp();
    // The reward is 2^53 + 1, which a double can't hold: read through one it would become
    // 9007199254740992, so the later equality check proves the value stayed an integer.
    // "StageName" is capitalised on purpose to differ from the member.
    Write("ScriptableObjects/StageData/1.json", R"({"stageID":1,"StageName":"stage_1","reward":9007199254740993})");
    Write("ScriptableObjects/StageData/2.json", R"({"stageID":"two"})");
    Write("JsonFiles/Table.json", R"({"datas":[]})");
    AssetDatabase::RegisterJsonDataAsset<StageDataSO, StageRecord>();
  }
  void Write(const std::string& rel, const std::string& text) { dir.Write(rel, text); }
  support::TempDir dir;
  // Declared after dir because members are initialised in declaration order and this one reads
  // dir.
  const fs::path root = dir.Path();
};

TEST_F(AssetAsyncTest, AsyncLoadsCompleteOnTheNextFrameAndHitsAtOnce) {
  AssetDatabase db(root);
  auto first = db.LoadAsync<TextAsset>("JsonFiles/Table");
  EXPECT_FALSE(first.IsCompleted());
  RunFrame();
  ASSERT_TRUE(first.IsCompleted());
  auto asset = first.GetResult();
  ASSERT_NE(asset, nullptr);
  auto second = db.LoadAsync<TextAsset>("JsonFiles/Table");
  ASSERT_TRUE(second.IsCompleted());  // cached: done within the call
  EXPECT_EQ(second.GetResult(), asset);

  auto missing = db.LoadAsync<TextAsset>("JsonFiles/Nothing");
  auto refused = db.LoadAsync<TextAsset>("../JsonFiles/Table");
  // A batch keeps the order of its request and holds a null where an asset is missing, so results
  // can be matched to paths by index.
  auto many = db.LoadManyAsync<TextAsset>({"JsonFiles/Table", "JsonFiles/Nothing"});
  RunFrame();
  EXPECT_EQ(missing.GetResult(), nullptr);
  EXPECT_EQ(refused.GetResult(), nullptr);
  ASSERT_TRUE(many.IsCompleted());
  EXPECT_EQ(many.GetResult(), (std::vector<std::shared_ptr<TextAsset>>{asset, nullptr}));
  EXPECT_TRUE(HasLog(LogLevel::Warning, "refused"));
}

TEST_F(AssetAsyncTest, JsonRecordDataAssetsAndFolders) {
  AssetDatabase db(root);
  auto all = db.LoadAllAsync<StageDataSO>("ScriptableObjects/StageData");
  RunFrame();
  ASSERT_TRUE(all.IsCompleted());
  const auto stages = all.GetResult();
  ASSERT_EQ(stages.size(), 1u);  // "two" is no integer: logged and skipped
  EXPECT_EQ(stages[0]->stageName, "stage_1");  // member matched ignoring case
  EXPECT_EQ(stages[0]->reward, 9007199254740993);
  EXPECT_EQ(stages[0]->name(), "1");
  EXPECT_TRUE(HasLog(LogLevel::Error, "stageID"));
}

TEST_F(AssetAsyncTest, TemplatesByPathAndAddedAssets) {
  Templates::Register("UI/ToastUI", [](GameObject& root) { root.SetTag("Toast"); });
  AssetDatabase db(root);
  auto t = db.LoadTemplate("UI/ToastUI");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name(), "ToastUI");
  EXPECT_EQ(db.LoadTemplate("UI/Missing"), nullptr);
  EXPECT_EQ(db.LoadTemplate("UI/../ToastUI"), nullptr);
  auto later = db.LoadTemplateAsync("UI/ToastUI");
  RunFrame();
  EXPECT_EQ(later.GetResult(), t);
  // The tag set by the registered builder has to reach the copy made from the template.
  GameObject* instance = Object::Instantiate(*t);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->tag(), "Toast");

  db.Add<Sprite>("Sprites/Ad/icon_ad", std::make_shared<Sprite>(7, 64, 64));
  auto sprite = db.Load<Sprite>("Sprites/Ad/icon_ad");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->id(), 7);
  EXPECT_EQ(sprite->name(), "icon_ad");
}

}  // namespace
}  // namespace engine
