/*
 * Runs ResourceManager against real files in a temporary folder and against the template registry,
 * starting each test with the same small asset tree, a new asset database and a new manager. Two
 * stores are under test: a cache with one asset per path, and a record of the folders loaded by
 * LoadAllAsync, kept for each kind of asset. Whether an answer came from a store is read from the
 * database's decode count and from whether a task is already complete when it is returned.
 */
#include "game/core/resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A PNG header with the given size: all the engine reads of a sprite.
std::string PngHeader(uint32_t width, uint32_t height) {
  std::string b = "\x89PNG\r\n\x1a\n";
  // The length is passed because the literal contains zero bytes: without it the string would end
  // at the first one and be empty.
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (uint32_t v : {width, height}) {
    // Writes the highest byte first, as PNG requires: a width of 64 becomes the bytes 0, 0, 0, 64.
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
  }
  b += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
  return b;
}

// The tree holds deliberate name clashes: `Mixed/icon` and the profile folder's `a` exist both as
// text and as sprite, while `b` is only text and `c` only a sprite. Tests of replaced entries rely
// on this.
class ResourceManagerTest : public support::EngineTest {
 protected:
  void SetUp() override {
    support::EngineTest::SetUp();
    Write("JsonFiles/SkinBattlePass.json", "{\"datas\":[]}");
    Write("Sprites/Icons/gold.png", PngHeader(64, 32));
    Write("Mixed/icon.png", PngHeader(8, 8));
    Write("Mixed/icon.txt", "text");
    Write("ScriptableObjects/ProfileFrameData/a.json", "{}");
    Write("ScriptableObjects/ProfileFrameData/b.json", "{}");
    Write("ScriptableObjects/ProfileFrameData/a.png", PngHeader(4, 4));
    Write("ScriptableObjects/ProfileFrameData/c.png", PngHeader(4, 4));
    database = std::make_unique<engine::AssetDatabase>(root);
    manager = engine::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
    // The manager gets a plain pointer, so the fixture keeps the database alive for as long as the
    // manager may load from it.
    manager->UseAssetDatabase(database.get());
  }
  void Write(const std::string& path, const std::string& bytes) { dir.Write(fs::path("assets") / path, bytes); }

  template <class T>
  T Await(engine::Task<T> task) {
    // The limit makes a task that never completes fail the expectation below instead of hanging
    // the test run.
    RunUntil([&] { return task.IsCompleted(); }, 10);
    EXPECT_TRUE(task.IsCompleted());
    return task.GetResult();
  }

  // The assets root is a subfolder, so a test can put files just outside it.
  support::TempDir dir;
  // Must stay declared after `dir`, since members are initialised in order of declaration and this
  // path is built from it.
  const fs::path root = dir.Path() / "assets";
  std::unique_ptr<engine::AssetDatabase> database;
  ResourceManager* manager = nullptr;
};

TEST_F(ResourceManagerTest, RepeatedLoadsAreServedFromTheCache) {
  auto first = manager->LoadResource<engine::TextAsset>("JsonFiles/SkinBattlePass");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(), "{\"datas\":[]}");
  // With its own cache emptied, the database would have to decode the file again, and the count
  // below would be 2.
  database->ClearCache();  // a second load must not reach the asset database
  EXPECT_EQ(manager->LoadResource<engine::TextAsset>("JsonFiles/SkinBattlePass"), first);
  EXPECT_EQ(database->DecodeCount(), 1);
  // Keys are the paths exactly as given.
  EXPECT_EQ(manager->GetCachedResource<engine::TextAsset>("JsonFiles//SkinBattlePass"), nullptr);
}

TEST_F(ResourceManagerTest, AnotherKindUnderTheSamePathReplacesTheEntry) {
  // Paths carry no extension; the requested type decides whether `icon.txt` or `icon.png` is read.
  ASSERT_NE(manager->LoadResource<engine::TextAsset>("Mixed/icon"), nullptr);
  auto sprite = manager->LoadResource<engine::Sprite>("Mixed/icon");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width(), 8);
  EXPECT_EQ(manager->GetCachedResource<engine::TextAsset>("Mixed/icon"), nullptr);
  EXPECT_EQ(manager->GetCachedResource<engine::Sprite>("Mixed/icon"), sprite);
  // Both loads used the same key, so the sprite took the text's place and one entry remains.
  EXPECT_EQ(manager->CachedCount(), 1u);
}

TEST_F(ResourceManagerTest, MissesAndEscapingPathsLoadNothingAndCacheNothing) {
  EXPECT_EQ(manager->LoadResource<engine::Sprite>("Sprites/Icons/none"), nullptr);
  // A real sprite next to the assets root: reachable only by leaving the root.
  const std::string outside = root.filename().string() + "-outside";
  // The file is `assets-outside.png` beside the folder `assets`. Its full path begins with the
  // same characters as the root's, so comparing the two as plain strings would wrongly place it
  // inside.
  dir.Write(outside + ".png", PngHeader(1, 1));
  EXPECT_EQ(manager->LoadResource<engine::Sprite>("../" + outside), nullptr);
  EXPECT_EQ(manager->LoadResource<engine::Sprite>("Sprites/Skin/Unit/../../../" + outside), nullptr);
  EXPECT_EQ(manager->LoadResource<engine::Sprite>((root.parent_path() / outside).string()), nullptr);
  // A missing asset leaves no entry either, so a null result is not remembered as an answer.
  EXPECT_EQ(manager->CachedCount(), 0u);
  EXPECT_TRUE(HasLog(engine::LogLevel::Warning, "refused asset path"));
}

TEST_F(ResourceManagerTest, AsyncLoadsCompleteOnALaterFrameAndHitsAtOnce) {
  auto pending = manager->LoadResourceAsync<engine::Sprite>("Sprites/Icons/gold");
  // A miss is never finished within the call; a caller that needs the sprite has to wait at least
  // until a later frame.
  EXPECT_FALSE(pending.IsCompleted());
  auto sprite = Await(pending);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->size(), (engine::Vector2{64, 32}));
  auto hit = manager->LoadResourceAsync<engine::Sprite>("Sprites/Icons/gold");
  ASSERT_TRUE(hit.IsCompleted());
  EXPECT_EQ(hit.GetResult(), sprite);

  auto many = Await(manager->LoadMultipleResourcesAsync<engine::Sprite>({"Sprites/Icons/gold", "nope", "Mixed/icon"}));
  // The result keeps the length and order of the request: a path that fails leaves null in its
  // position, so callers can match results to paths by index.
  ASSERT_EQ(many.size(), 3u);
  EXPECT_EQ(many[0], sprite);
  EXPECT_EQ(many[1], nullptr);
  ASSERT_NE(many[2], nullptr);
  EXPECT_TRUE(Await(manager->LoadMultipleResourcesAsync<engine::Sprite>({})).empty());
}

TEST_F(ResourceManagerTest, FolderLoadsCacheEachAssetUnderFolderAndName) {
  auto texts = manager->LoadAllResourcesInFolder<engine::TextAsset>("ScriptableObjects/ProfileFrameData");
  // The sprites in the same folder are left out, and the texts come in name order, with `a` first.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->name(), "a");
  EXPECT_NE(manager->GetCachedResource<engine::TextAsset>("ScriptableObjects/ProfileFrameData/a"), nullptr);
  EXPECT_EQ(manager->LoadedFolderCount(), 0u);  // only LoadAllAsync records folders
}

TEST_F(ResourceManagerTest, LoadAllAsyncRecordsTheFolderPerKind) {
  const std::string folder = "ScriptableObjects/ProfileFrameData/";  // trailing slash kept in the keys
  auto fresh = manager->LoadAllAsync<engine::TextAsset>(folder);
  EXPECT_FALSE(fresh.IsCompleted());  // a fresh load yields one frame
  auto texts = Await(fresh);
  ASSERT_EQ(texts.size(), 2u);
  // The key is the folder as given, a slash and the name, so the trailing slash leads to a double
  // one. A lookup must repeat it, because keys are not tidied.
  EXPECT_NE(manager->GetCachedResource<engine::TextAsset>("ScriptableObjects/ProfileFrameData//a"), nullptr);
  const int64_t decodes = database->DecodeCount();

  auto again = manager->LoadAllAsync<engine::TextAsset>(folder);
  ASSERT_TRUE(again.IsCompleted());  // answered from the record
  EXPECT_EQ(again.GetResult(), texts);
  // The count did not move, so the second answer was put together from assets already cached.
  EXPECT_EQ(database->DecodeCount(), decodes);

  // The same folder as another kind: a record of its own. Its sprite "a" replaces the text "a".
  auto sprites = Await(manager->LoadAllAsync<engine::Sprite>(folder));
  ASSERT_EQ(sprites.size(), 2u);
  // Text and sprite each have their own record, although the folder string is the same.
  EXPECT_EQ(manager->LoadedFolderCount(), 2u);

  // The text record lost an asset: it is dropped and the folder loaded again (a fresh load).
  auto reloaded = manager->LoadAllAsync<engine::TextAsset>(folder);
  // Text `b` is still cached, but one lost asset is enough to make the whole record unusable.
  EXPECT_FALSE(reloaded.IsCompleted());
  EXPECT_EQ(Await(reloaded).size(), 2u);
  // The reload made a new record, so the next request is answered at once again.
  EXPECT_TRUE(manager->LoadAllAsync<engine::TextAsset>(folder).IsCompleted());
}

TEST_F(ResourceManagerTest, EmptyFoldersAreLoadedAgainEachTime) {
  auto none = Await(manager->LoadAllAsync<engine::Sprite>("Empty"));
  EXPECT_TRUE(none.empty());
  // An empty result is not recorded. If it were, the file written next would stay unseen until a
  // cleanup.
  EXPECT_EQ(manager->LoadedFolderCount(), 0u);
  Write("Empty/late.png", PngHeader(2, 2));
  EXPECT_EQ(Await(manager->LoadAllAsync<engine::Sprite>("Empty")).size(), 1u);
}

TEST_F(ResourceManagerTest, TemplatesLoadByPathFromTheTemplateRegistry) {
  auto registered = engine::Templates::Register("UI/EnemyTooltip", [](engine::GameObject&) {});
  // Templates have no file on disk; the path is looked up in the registry, and the result goes
  // into the same cache as file assets.
  EXPECT_EQ(manager->LoadResource<engine::GameObjectTemplate>("UI/EnemyTooltip"), registered);
  EXPECT_EQ(manager->GetCachedResource<engine::GameObjectTemplate>("UI/EnemyTooltip"), registered);
  EXPECT_EQ(Await(manager->LoadResourceAsync<engine::GameObjectTemplate>("UI/Missing")), nullptr);
  EXPECT_EQ(manager->LoadResource<engine::GameObjectTemplate>("UI/../EnemyTooltip"), nullptr);
}

TEST_F(ResourceManagerTest, TemplateFoldersLoadTheTemplatesRegisteredDirectlyInThem) {
  auto grunt = engine::Templates::Register("Prefabs/Enemies/Grunt", [](engine::GameObject&) {});
  auto brute = engine::Templates::Register("Prefabs/Enemies/Brute", [](engine::GameObject&) {});
  // This one and the next must not be found: one lies a level deeper, and the other's folder only
  // begins with the same letters.
  engine::Templates::Register("Prefabs/Enemies/Elite/Grunt", [](engine::GameObject&) {});
  engine::Templates::Register("Prefabs/EnemiesExtra/Grunt", [](engine::GameObject&) {});

  auto found = manager->LoadAllResourcesInFolder<engine::GameObjectTemplate>("Prefabs/Enemies");
  ASSERT_EQ(found.size(), 2u);
  // Name order, not order of registration: Brute was registered after Grunt.
  EXPECT_EQ(found[0], brute);
  EXPECT_EQ(found[1], grunt);
  EXPECT_EQ(manager->GetCachedResource<engine::GameObjectTemplate>("Prefabs/Enemies/Grunt"), grunt);

  auto loaded = Await(manager->LoadAllAsync<engine::GameObjectTemplate>("Prefabs/Enemies"));
  EXPECT_EQ(loaded, found);
  EXPECT_TRUE(manager->LoadAllAsync<engine::GameObjectTemplate>("Prefabs/Enemies").IsCompleted());
  EXPECT_TRUE(manager->LoadAllResourcesInFolder<engine::GameObjectTemplate>("Prefabs/../Enemies").empty());
}

TEST_F(ResourceManagerTest, CleanupEmptiesBothMaps) {
  // Fills both stores first, three cached assets and one folder record, so the zeros below show
  // that something was removed.
  manager->LoadResource<engine::Sprite>("Sprites/Icons/gold");
  Await(manager->LoadAllAsync<engine::TextAsset>("ScriptableObjects/ProfileFrameData"));
  manager->Cleanup();
  EXPECT_EQ(manager->CachedCount(), 0u);
  EXPECT_EQ(manager->LoadedFolderCount(), 0u);
  EXPECT_FALSE(manager->IsInitialized());
}

}  // namespace
}  // namespace game
