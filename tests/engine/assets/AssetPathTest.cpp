/*
 * Checks the two guards between an asset path and the disk. IsSafeAssetPath judges the text alone,
 * while ResolveAssetPath joins it to a root and also follows links, so a path that reads as
 * harmless can still be refused. A file that doesn't exist yet still resolves.
 */
#include "engine/assets/AssetPath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(AssetPath, RefusesPathsThatLeaveTheRoot) {
  struct Case {
    const char* path;
    bool safe;
  };
  const Case cases[] = {
      {"UI/ToastUI", true},
      {"ScriptableObjects/ProfileFrameData/", true},  // trailing slash: folder keys keep it
      {"Sprites/HordeTier/icon_dungeon million_gold", true},
      {"a//b", true},
      {"", false},
      {"/etc/passwd", false},
      {"../secret", false},
      {"UI/../../secret", false},
      {"UI/..", false},
      {"./UI", false},
      {"UI\\ToastUI", false},
      {"C:/Windows", false},
      {"UI/x\ny", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeAssetPath(c.path), c.safe) << c.path;
  // The length 6 carries the zero byte into the check. Passed as a plain C string it would end at
  // "UI/a", which is acceptable.
  EXPECT_FALSE(IsSafeAssetPath(std::string_view("UI/a\0b", 6)));
  EXPECT_TRUE(IsSafeAssetPath("UI/...x"));  // only exact dot segments are special
}

TEST(AssetPath, ResolveStaysUnderRootEvenThroughLinks) {
  support::TempDir dir;
  const fs::path root = dir.Path() / "vordan_assetpath_test";
  dir.Write("vordan_assetpath_test/inside/a.json", "{}");
  // The link points at the root's parent, so "escape/anything" has no dots in it and yet lies
  // outside.
  fs::create_directory_symlink(dir.Path(), root / "escape");

  auto ok = ResolveAssetPath(root, "inside/a.json");
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(*ok, root / "inside" / "a.json");
  EXPECT_EQ(ResolveAssetPath(root, "inside//a.json"), root / "inside" / "a.json");
  // This would lead back to an existing file inside the root. Parent segments are refused wherever
  // they end up.
  EXPECT_FALSE(ResolveAssetPath(root, "../vordan_assetpath_test/inside/a.json").has_value());
  EXPECT_FALSE(ResolveAssetPath(root, "escape/anything").has_value());
  EXPECT_TRUE(ResolveAssetPath(root, "inside/missing").has_value());  // may not exist yet
  EXPECT_TRUE(ResolveAssetPath(root, "inside/missing/deeper/b.json").has_value());
  // A link that stays inside the root is followed; one met below folders already looked at
  // (inside/) still leads out.
  fs::create_directory_symlink(root / "inside", root / "alias");
  // The result keeps the link's own name and isn't rewritten to inside/a.json.
  EXPECT_EQ(ResolveAssetPath(root, "alias/a.json"), root / "alias" / "a.json");
  fs::create_directory_symlink(dir.Path(), root / "inside" / "out");
  EXPECT_FALSE(ResolveAssetPath(root, "inside/out/anything").has_value());
}

}  // namespace
}  // namespace engine
