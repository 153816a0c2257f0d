/*
 * Writes sprite lists into a temporary assets folder, passes them through Read and checks what
 * comes back. One valid list must expand to its paths in order and without repeats, and each
 * broken list must be refused with a reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlaceholderList.h"
#include "support/TempDir.h"

namespace placeholder {
namespace {

// Marine is listed twice to exercise the duplicate rule, and the ids mix a string with an integer.
// The enemy family has no ids of its own, so its paths come from the "over" folder alone.
constexpr const char* kList = R"({"groups": [
  {"kind": "enemy", "families": [{"path": "Sprites/Enemy/{id}", "over": "ScriptableObjects/EnemyData"}]},
  {"kind": "hero", "paths": ["Sprites/Units/Marine", "Sprites/Units/Thor", "Sprites/Units/Marine"]},
  {"kind": "currency", "families": [{"path": "Sprites/Currency/item_{id}", "ids": ["Gold", 7]}]},
  {"kind": "panel", "paths": ["Sprites/UI/frame"]}
]})";

TEST(PlaceholderListTest, NamesEachListedSpriteOnceWithItsKind) {
  support::TempDir assets;
  assets.Write("Sprites/placeholders.json", kList);
  // Only the file name counts here: 1001.json supplies the id 1001 and its content is not read.
  assets.Write("ScriptableObjects/EnemyData/1001.json", "{}");
  assets.Write("ScriptableObjects/EnemyData/2002.json", "{}");
  std::string error;
  const auto list = Read(assets.Path(), error);
  ASSERT_TRUE(list) << error;
  std::vector<std::string> entries;
  for (const auto& e : list->entries) entries.push_back(e.path + ":" + KindName(e.kind));
  EXPECT_EQ(entries, (std::vector<std::string>{"Sprites/Enemy/1001:enemy", "Sprites/Enemy/2002:enemy",
                                               "Sprites/Units/Marine:hero", "Sprites/Units/Thor:hero",
                                               "Sprites/Currency/item_Gold:currency",
                                               "Sprites/Currency/item_7:currency", "Sprites/UI/frame:panel"}));

  // In order: an unknown kind, a path that leaves the assets folder, a family pattern without
  // {id}, an absolute "over" folder, and text that does not parse.
  for (const char* bad : {R"({"groups": [{"kind": "boss", "paths": []}]})",
                          R"({"groups": [{"kind": "hero", "paths": ["../outside"]}]})",
                          R"({"groups": [{"kind": "hero", "families": [{"path": "Sprites/x", "ids": ["a"]}]}]})",
                          R"({"groups": [{"kind": "enemy", "families": [{"path": "S/{id}", "over": "/etc"}]}]})",
                          "not json"}) {
    support::TempDir dir;
    dir.Write("Sprites/placeholders.json", bad);
    // Read does not clear error itself, so a reason left from the previous round would satisfy the
    // check below.
    error.clear();
    EXPECT_FALSE(Read(dir.Path(), error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace placeholder
