/*
 * Checks that a JSON list of sprite paths expands into entries, that entries without a file are
 * reported, and that placeholder images are painted for exactly those. The fixture builds a small
 * assets folder, Read turns its list into entries, and Missing or WriteMissing compares those
 * entries with the files on disk. The painting test depends on SDL and is compiled only when
 * VORDAN_HAS_SDL is defined; the list tests run either way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "engine/assets/AssetPath.h"
#include "PlaceholderList.h"
#include "engine/assets/AssetFile.h"
#include "support/TempDir.h"
#ifdef VORDAN_HAS_SDL
#include <SDL.h>
#include <SDL_image.h>

#include "PlaceholderPainter.h"
#include "engine/platform/sdl/SdlFonts.h"
#endif

namespace placeholder {
namespace {

// Expands to seven entries in the fixture: two enemies from the record file names, two heroes, two
// currencies and one panel. The ids mix a string with a number on purpose, so 7 has to become
// item_7.
constexpr const char* kList = R"({"groups": [
  {"kind": "enemy", "families": [{"path": "Sprites/Enemy/{id}", "over": "ScriptableObjects/EnemyData"}]},
  {"kind": "hero", "paths": ["Sprites/Units/Marine", "Sprites/Units/Thor"]},
  {"kind": "currency", "families": [{"path": "Sprites/Currency/item_{id}", "ids": ["Gold", 7]}]},
  {"kind": "panel", "paths": ["Sprites/UI/frame"]}
]})";

// A temporary assets folder with the list, two enemy records and one piece of real art.
struct Assets {
  support::TempDir dir;
  Assets() {
    dir.Write("Sprites/placeholders.json", kList);
    dir.Write("ScriptableObjects/EnemyData/1001.json", "{}");
    dir.Write("ScriptableObjects/EnemyData/2002.json", "{}");
    // Plain text is enough here because only the file's presence decides whether a sprite is
    // missing.
    dir.Write("Sprites/Units/Thor.png", "real art");
  }
};

TEST(PlaceholderListTest, NamesEachListedSpriteLackingAFile) {
  Assets assets;
  std::string error;
  const auto list = Read(assets.dir.Path(), error);
  ASSERT_TRUE(list) << error;
  std::vector<std::string> missing;
  for (const auto& e : Missing(assets.dir.Path(), *list)) missing.push_back(e.path + ":" + KindName(e.kind));
  // The vector comparison also fixes the order: groups as listed, and 1001 before 2002 within the
  // enemy family. Thor is absent because its file exists.
  EXPECT_EQ(missing, (std::vector<std::string>{"Sprites/Enemy/1001:enemy", "Sprites/Enemy/2002:enemy",
                                               "Sprites/Units/Marine:hero", "Sprites/Currency/item_Gold:currency",
                                               "Sprites/Currency/item_7:currency", "Sprites/UI/frame:panel"}));

  // Each input breaks one rule: an unknown kind, a path that climbs out of the folder, a family
  // path without {id}, an absolute folder in "over", and text that isn't JSON.
  for (const char* bad : {R"({"groups": [{"kind": "boss", "paths": []}]})",
                          R"({"groups": [{"kind": "hero", "paths": ["../outside"]}]})",
                          R"({"groups": [{"kind": "hero", "families": [{"path": "Sprites/x", "ids": ["a"]}]}]})",
                          R"({"groups": [{"kind": "enemy", "families": [{"path": "S/{id}", "over": "/etc"}]}]})",
                          "not json"}) {
    support::TempDir dir;
    dir.Write("Sprites/placeholders.json", bad);
    // Cleared each round so a message left by the previous input can't satisfy the check below.
    error.clear();
    EXPECT_FALSE(Read(dir.Path(), error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// The shipped list: every listed sprite that has no file yet, named in the test's output.
TEST(PlaceholderListTest, ShippedListReadsAndNamesWhatLacksArt) {
  std::string error;
  const auto list = Read(VORDAN_ASSETS_DIR, error);
  ASSERT_TRUE(list) << error;
  EXPECT_GT(list->entries.size(), 30u);
  const auto missing = Missing(VORDAN_ASSETS_DIR, *list);
  std::string names;
  for (const auto& e : missing) names += "  " + e.path + " (" + KindName(e.kind) + ")\n";
  std::printf("%zu of %zu listed sprites lack a file:\n%s", missing.size(), list->entries.size(), names.c_str());
  // The count is only recorded, never asserted, so sprites still waiting for art don't fail the
  // test.
  RecordProperty("missing_sprites", static_cast<int>(missing.size()));
}

#ifdef VORDAN_HAS_SDL
// Returns the pixel packed as 0xRRGGBBAA, so masking with 0xFF gives alpha. It reads from a
// converted copy, which it frees; the caller still owns s, and x and y must lie inside it.
uint32_t PixelOf(SDL_Surface* s, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  // Rows are stepped by pitch, in bytes, because a row may be padded beyond width times 4.
  const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
  const uint32_t v = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
  SDL_FreeSurface(rgba);
  return v;
}

TEST(PlaceholderArtTest, WritesLabelledShapesDeterministicallyAndNeverOverRealArt) {
  Assets first, second;
  std::string error;
  auto fonts = engine::SdlFontLibrary::Shared();
  const auto list = Read(first.dir.Path(), error);
  ASSERT_TRUE(list) << error;
  const auto report = WriteMissing(first.dir.Path(), *list, fonts);
  EXPECT_TRUE(report.errors.empty());
  // Seven entries less the existing Thor.png leaves six to write and one kept.
  EXPECT_EQ(report.written.size(), 6u);
  EXPECT_EQ(report.kept, 1u);
  EXPECT_EQ(*engine::ReadWholeFile(first.dir.Path() / "Sprites/Units/Thor.png"), "real art");
  // Panels carry their slicing border.
  const auto sidecar = engine::ReadWholeFile(first.dir.Path() / "Sprites/UI/frame.png.json");
  ASSERT_TRUE(sidecar);
  EXPECT_NE(sidecar->find("\"border\": [24, 24, 24, 24]"), std::string::npos);

  // The same list gives the same bytes; a second run over the same folder writes nothing.
  WriteMissing(second.dir.Path(), *list, fonts);
  // The second folder was painted from the list read in the first, which works because both
  // fixtures hold the same files.
  for (const char* f : {"Sprites/Enemy/1001.png", "Sprites/Currency/item_7.png", "Sprites/UI/frame.png"}) {
    EXPECT_EQ(*engine::ReadWholeFile(first.dir.Path() / f), *engine::ReadWholeFile(second.dir.Path() / f)) << f;
  }
  EXPECT_TRUE(WriteMissing(first.dir.Path(), *list, fonts).written.empty());

  // Shapes: a circle and a diamond leave their corners clear, a rounded square fills near
  // them; the colour comes from the name.
  SDL_Surface* enemy = IMG_Load((first.dir.Path() / "Sprites/Enemy/1001.png").c_str());
  SDL_Surface* other = IMG_Load((first.dir.Path() / "Sprites/Enemy/2002.png").c_str());
  SDL_Surface* hero = IMG_Load((first.dir.Path() / "Sprites/Units/Marine.png").c_str());
  SDL_Surface* coin = IMG_Load((first.dir.Path() / "Sprites/Currency/item_Gold.png").c_str());
  // Stops the test before a failed load is dereferenced as a null surface.
  ASSERT_TRUE(enemy && other && hero && coin);
  EXPECT_EQ(enemy->w, kIconSize);
  // Measured from (64, 64), this point is about 76 pixels away and must be clear, while (64, 20)
  // is 44 away and must be opaque.
  EXPECT_EQ(PixelOf(enemy, 10, 10) & 0xFF, 0u);
  EXPECT_EQ(PixelOf(enemy, 64, 20) & 0xFF, 255u);
  EXPECT_EQ(PixelOf(coin, 20, 20) & 0xFF, 0u);
  EXPECT_EQ(PixelOf(coin, 64, 10) & 0xFF, 255u);
  EXPECT_EQ(PixelOf(hero, 14, 14) & 0xFF, 255u);
  // Same point in two sprites of one kind, so the shape matches and the differing name accounts
  // for the difference.
  EXPECT_NE(PixelOf(enemy, 64, 20), PixelOf(other, 64, 20));
  // The label inks the middle: not the plain fill colour everywhere across it.
  if (fonts->Available()) {
    // Collects the distinct colours along row 64 from x = 8 to 119. A plain fill would give one,
    // so more than three shows that lettering was drawn.
    std::set<uint32_t> middle;
    for (int x = 8; x < 120; ++x) middle.insert(PixelOf(hero, x, 64));
    EXPECT_GT(middle.size(), 3u);
  }
  for (SDL_Surface* s : {enemy, other, hero, coin}) SDL_FreeSurface(s);
}
#endif

}  // namespace
}  // namespace placeholder
