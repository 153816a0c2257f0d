/*
 * Exercises the asset database on a temporary assets folder: decoding by kind, caching, folder
 * loads, refused paths, sprite sidecars and generated folders. The fixture registers a decoder for
 * a small keyword record, and the tests write files first, then build a database and load by path
 * without an extension. Decode counts show whether the cache was used, and the captured log shows
 * which failures were reported. A result is cached per path and kind, misses included, until
 * ClearCache or Add changes it.
 */
#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Filled by the decoder registered in SetUp. Its keyword is required and displayName may be
// absent, which lets tests build both a valid and an undecodable file.
struct KeywordRecord : DataAsset {
  std::string keyword;
  std::string displayName;
};

class AssetDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(_root);
    AssetDatabase::RegisterDataAsset<KeywordRecord>([](const nlohmann::ordered_json& j, KeywordRecord& r) {
      // Returning false makes the load give null. The object test must come first in effect, since
      // value() throws on JSON that is not an object; the array [1,2] in d_wrong.json stops here.
      if (!j.is_object() || !j.contains("keyword")) return false;
      r.keyword = j.value("keyword", "");
      r.displayName = j.value("displayName", "");
      return true;
    });
  }
  void Write(const std::string& rel, const std::string& bytes) { _dir.Write(fs::path("assets") / rel, bytes); }
  // Builds just enough of a PNG for its size to be read: 8 signature bytes, the chunk length 13
  // and the IHDR tag, then width and height. There is no checksum or pixel data.
  static std::string Png(uint32_t w, uint32_t h) {
    // The explicit length 16 keeps the zero bytes in the literal; without it the string would end
    // at the first of them, after the signature.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h}) {
      // Writes the high byte first, as PNG requires: 64 becomes 00 00 00 40.
      for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<char>((v >> s) & 0xFF));
    }
    // The five zeros complete the 13 header bytes after the two 4-byte sizes.
    return b + std::string(5, '\0');
  }

  // The assets root is a subfolder, so a test can put files just outside it.
  support::TempDir _dir;
  // Must stay below _dir, which it reads while being initialised.
  const fs::path _root = _dir.Path() / "assets";
  support::LogCapture _logs;
  // Warnings and errors (plain lines are not problems).
  size_t Problems() const { return _logs.CountAtLeast(LogLevel::Warning); }
};

TEST_F(AssetDatabaseTest, TextAssetsLoadOnceAndKindsAreSeparate) {
  Write("JsonFiles/SkinBattlePass.json", "\xEF\xBB\xBF{\"datas\":[]}");
  Write("ScriptableObjects/KeywordData/fire.json", R"({"keyword":"fire","displayName":"kw_fire"})");
  AssetDatabase db(_root);

  auto a = db.Load<TextAsset>("JsonFiles/SkinBattlePass");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "SkinBattlePass");
  EXPECT_EQ(a->path(), "JsonFiles/SkinBattlePass");
  EXPECT_EQ(a->textWithoutBom(), "{\"datas\":[]}");
  EXPECT_EQ(db.Load<TextAsset>("JsonFiles/SkinBattlePass"), a);
  EXPECT_EQ(db.Load<TextAsset>("JsonFiles//SkinBattlePass"), a);  // same asset, same cache entry
  // Three loads, one decode: the doubled slash is normalised before the cache is looked up.
  EXPECT_EQ(db.DecodeCount(), 1);

  // The same file as two kinds: two entries, each decoded once.
  auto text = db.Load<TextAsset>("ScriptableObjects/KeywordData/fire");
  auto record = db.Load<KeywordRecord>("ScriptableObjects/KeywordData/fire");
  ASSERT_NE(text, nullptr);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->keyword, "fire");
  EXPECT_EQ(record->name(), "fire");
  EXPECT_EQ(db.GetCached<KeywordRecord>("ScriptableObjects/KeywordData/fire"), record);
  EXPECT_EQ(db.GetCached<Sprite>("ScriptableObjects/KeywordData/fire"), nullptr);
  // One decode for the table and one for each kind of fire.json. The GetCached calls add none, and
  // asking for a Sprite there gives null instead of starting a load.
  EXPECT_EQ(db.DecodeCount(), 3);

  db.ClearCache();
  EXPECT_EQ(db.GetCached<TextAsset>("JsonFiles/SkinBattlePass"), nullptr);
  // The test still holds the old asset in a, so its address can't be reused and a different
  // pointer proves a new object.
  EXPECT_NE(db.Load<TextAsset>("JsonFiles/SkinBattlePass"), a);  // loaded afresh
  EXPECT_EQ(Problems(), 0u);
}

TEST_F(AssetDatabaseTest, MissingIsEmptyAndEscapingPathsAreRefused) {
  Write("inside.txt", "x");
  fs::create_directories(_root / "sub");
  _dir.Write("vordan_outside_secret.txt", "secret");
  // The root is one level deeper than usual, so "../inside" and "../../vordan_outside_secret" both
  // name files that exist. A null result therefore means refusal and not a plain miss.
  AssetDatabase db(_root / "sub");
  EXPECT_EQ(db.Load<TextAsset>("nothing/here"), nullptr);
  EXPECT_TRUE(db.LoadAll<TextAsset>("nothing").empty());
  EXPECT_EQ(Problems(), 0u);  // a miss is not an error

  const char* refused[] = {"../inside", "../../vordan_outside_secret", "/etc/hostname", "sub\\..\\x", "a/./b", ""};
  for (const char* p : refused) {
    _logs.Clear();
    EXPECT_EQ(db.Load<TextAsset>(p), nullptr) << p;
    EXPECT_TRUE(db.LoadAll<TextAsset>(p).empty()) << p;
  }
  EXPECT_EQ(db.Load<TextAsset>("../inside"), nullptr);
  EXPECT_GT(Problems(), 0u);
}

TEST_F(AssetDatabaseTest, MissesAreRememberedUntilTheCacheIsClearedOrTheAssetAdded) {
  // Valid JSON, but without the required keyword, so it is the decoder that rejects it and not the
  // parser.
  Write("ScriptableObjects/KeywordData/broken.json", R"({"displayName":"no keyword"})");
  AssetDatabase db(_root);

  // A path with no file: the later file is not looked for again until the cache is cleared.
  EXPECT_EQ(db.Load<TextAsset>("Audio/SFX/missing"), nullptr);
  Write("Audio/SFX/missing.txt", "late");
  EXPECT_EQ(db.Load<TextAsset>("Audio/SFX/missing"), nullptr);
  db.ClearCache();
  auto late = db.Load<TextAsset>("Audio/SFX/missing");
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->text(), "late");

  // An undecodable file is decoded (and reported) once, however often it is asked for.
  const int64_t decodes = db.DecodeCount();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(db.Load<KeywordRecord>("ScriptableObjects/KeywordData/broken"), nullptr);
  // A failed decode counts once and its null is then cached, so the second and third loads don't
  // touch the file.
  EXPECT_EQ(db.DecodeCount(), decodes + 1);

  // An asset added under a missed path is found at once; other kinds keep their own entries.
  EXPECT_EQ(db.Load<TextAsset>("Generated/card"), nullptr);
  auto made = std::make_shared<TextAsset>("made");
  db.Add<TextAsset>("Generated/card", made);
  EXPECT_EQ(db.Load<TextAsset>("Generated/card"), made);
  // Add replaces the remembered miss for TextAsset alone; the keyword entry for the same path is
  // still a miss.
  EXPECT_EQ(db.Load<KeywordRecord>("Generated/card"), nullptr);
}

TEST_F(AssetDatabaseTest, FolderLoadsInNameOrderAndBadFilesAreSkipped) {
  Write("ScriptableObjects/KeywordData/b_ice.json", R"({"keyword":"ice"})");
  Write("ScriptableObjects/KeywordData/a_fire.json", R"({"keyword":"fire"})");
  Write("ScriptableObjects/KeywordData/c_broken.json", R"({"keyword":)");
  Write("ScriptableObjects/KeywordData/d_wrong.json", R"([1,2])");
  Write("ScriptableObjects/KeywordData/readme.md", "not an asset");
  // Folder loads don't descend, so this valid record must not appear in the result.
  Write("ScriptableObjects/KeywordData/nested/e.json", R"({"keyword":"nested"})");
  AssetDatabase db(_root);
  auto all = db.LoadAll<KeywordRecord>("ScriptableObjects/KeywordData/");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->keyword, "fire");
  EXPECT_EQ(all[1]->name(), "b_ice");
  // A folder load fills the same cache that loads by path use, so the pointer is identical.
  EXPECT_EQ(db.GetCached<KeywordRecord>("ScriptableObjects/KeywordData/b_ice"), all[1]);
  EXPECT_EQ(Problems(), 2u);  // the malformed and the undecodable file
  // As text, the four JSON files directly in the folder all load, the malformed one too, because
  // nothing parses them. The .md file and the nested one stay out.
  EXPECT_EQ(db.LoadAll<TextAsset>("ScriptableObjects/KeywordData").size(), 4u);
}

TEST_F(AssetDatabaseTest, SpritesFromPngHeadersAndUnknownKinds) {
  Write("Sprites/UI/Icons/gold.png", Png(64, 32));
  // The extension says PNG but the bytes don't, so the header check has to reject it.
  Write("Sprites/UI/Icons/bad.png", "GIF89a");
  AssetDatabase db(_root);
  auto s = db.Load<Sprite>("Sprites/UI/Icons/gold");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width(), 64);
  EXPECT_EQ(s->height(), 32);
  EXPECT_EQ(db.Load<Sprite>("Sprites/UI/Icons/gold")->id(), s->id());
  EXPECT_EQ(db.Load<Sprite>("Sprites/UI/Icons/bad"), nullptr);
  // A kind that no decoder was registered for. The file exists, yet the load gives null, and this
  // adds to the problems counted below along with the bad header.
  struct Unregistered : Asset {};
  EXPECT_EQ(db.Load<Unregistered>("Sprites/UI/Icons/gold"), nullptr);
  EXPECT_EQ(Problems(), 2u);
}

TEST_F(AssetDatabaseTest, SpriteSidecarGivesBorderPivotAndPixelsPerUnit) {
  Write("Sprites/UI/panel.png", Png(48, 48));
  // The sidecar is found by the image's full file name plus .json. The border is read as left,
  // bottom, right, top, so 4, 5, 6, 7 land in that order in the checks below.
  Write("Sprites/UI/panel.png.json", R"({"border": [4, 5, 6, 7], "pivot": [0, 1], "pixelsPerUnit": 200})");
  Write("Sprites/UI/plain.png", Png(8, 8));
  Write("Sprites/UI/broken.png", Png(8, 8));
  // A border needs four numbers; two make the sidecar malformed.
  Write("Sprites/UI/broken.png.json", R"({"border": [1, 2]})");
  AssetDatabase db(_root);
  auto panel = db.Load<Sprite>("Sprites/UI/panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->border().left, 4.0f);
  EXPECT_FLOAT_EQ(panel->border().bottom, 5.0f);
  EXPECT_FLOAT_EQ(panel->border().right, 6.0f);
  EXPECT_FLOAT_EQ(panel->border().top, 7.0f);
  EXPECT_EQ(panel->pivot(), (Vector2{0, 1}));
  EXPECT_FLOAT_EQ(panel->pixelsPerUnit(), 200.0f);
  EXPECT_NE(panel->file().find("panel.png"), std::string::npos);
  auto plain = db.Load<Sprite>("Sprites/UI/plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->border().IsZero());
  // 100 pixels per unit is the default when there is no sidecar.
  EXPECT_FLOAT_EQ(plain->pixelsPerUnit(), 100.0f);
  EXPECT_EQ(Problems(), 0u);
  // A malformed sidecar is logged; the sprite still loads with the defaults.
  auto broken = db.Load<Sprite>("Sprites/UI/broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(broken->border().IsZero());
  EXPECT_EQ(Problems(), 1u);
}

TEST(AssetDatabaseShipped, LocalisationTablesAreTextAssets) {
  // Reads the real assets folder of the build and not a temporary one, so it fails if the locale
  // table is moved or loses its fallback key.
  AssetDatabase db(VORDAN_ASSETS_DIR);
  auto locales = db.Load<TextAsset>("Localization/Locales");
  ASSERT_NE(locales, nullptr);
  EXPECT_NE(locales->text().find("\"fallback\""), std::string::npos);
}

TEST_F(AssetDatabaseTest, GeneratedFoldersComeBeforeTheRootInLoadsAndFolderLoads) {
  Write("Sprites/UI/gold.png", Png(8, 8));
  Write("Sprites/UI/shipped.png", Png(4, 4));
  _dir.Write("built/Sprites/UI/gold.png", Png(64, 64));
  _dir.Write("built/Sprites/UI/drawn.png", Png(32, 32));
  // Taken before the generated folder is added, to show that the root's 8 pixel picture is what
  // would be found without it.
  ASSERT_EQ(AssetDatabase(_root).Load<Sprite>("Sprites/UI/gold")->width(), 8);
  AddGeneratedAssetsRoot(_root, _dir.Path() / "built");
  AssetDatabase db(_root);

  // gold.png exists in both folders, and the width 64 shows the generated one won. shipped.png
  // exists only in the root and is still reached.
  EXPECT_EQ(db.Load<Sprite>("Sprites/UI/gold")->width(), 64);
  EXPECT_EQ(db.Load<Sprite>("Sprites/UI/shipped")->width(), 4);
  std::vector<std::string> names;
  for (const auto& s : db.LoadAll<Sprite>("Sprites/UI")) names.push_back(s->name() + ":" + std::to_string(s->width()));
  // The two folders are merged into one list in name order, and gold appears once, in its
  // generated form.
  EXPECT_EQ(names, (std::vector<std::string>{"drawn:32", "gold:64", "shipped:4"}));
  // An escaping path is refused in every folder.
  EXPECT_EQ(db.Load<Sprite>("../built/Sprites/UI/gold"), nullptr);
}

// A folder load gives what loading each of its names does: the first root, then the kind's first
// extension; a link is followed only inside the root, and a name whose first file is a link out
// of it gives nothing, though a later root has a plain file of that name.
TEST_F(AssetDatabaseTest, AFolderLoadPicksTheFilesThatLoadsByPathPick) {
  Write("Texts/plain.json", "root json");
  // Same name as the line above with another extension: .json is tried before .txt, so this text
  // must not be seen.
  Write("Texts/plain.txt", "root txt");
  Write("Texts/second.txt", "root second");
  Write("Texts/both.txt", "root both");
  Write("Texts/inside.json", "linked inside");
  Write("Texts/escape.txt", "root escape");
  // A directory whose name ends like an asset file; a folder load must not take it for one.
  Write("Texts/folder.json/inner.json", "not an asset");
  _dir.Write("outside.json", "outside the root");
  // The folder order outranks the extension order: this file beats both.txt because its root comes
  // first.
  _dir.Write("built/Texts/both.json", "built both");
  _dir.Write("built/Texts/drawn.bytes", "built drawn");
  fs::create_symlink(_root / "Texts" / "inside.json", _root / "Texts" / "link.json");
  // The link sits in the first root and leads out of it, so the name "escape" gives nothing and
  // the search doesn't go on to escape.txt in the later root.
  fs::create_symlink(_dir.Path() / "outside.json", _dir.Path() / "built" / "Texts" / "escape.json");
  AddGeneratedAssetsRoot(_root, _dir.Path() / "built");

  AssetDatabase byFolder(_root);
  std::vector<std::string> folderTexts;
  for (const auto& t : byFolder.LoadAll<TextAsset>("Texts")) folderTexts.push_back(t->name() + "=" + t->text());
  // Read before the second database runs, because the log is shared; the later difference is then
  // what the loads by path reported.
  const size_t folderProblems = Problems();
  // A fresh database, so the loads by path can't be answered from the cache the folder load
  // filled.
  AssetDatabase byPath(_root);
  std::vector<std::string> pathTexts;
  // The names are in sorted order so that the two lists can be compared directly. "escape" and
  // "folder" are expected to give null and add nothing.
  for (const char* name : {"both", "drawn", "escape", "folder", "inside", "link", "plain", "second"}) {
    if (auto t = byPath.Load<TextAsset>(std::string("Texts/") + name)) pathTexts.push_back(t->name() + "=" + t->text());
  }
  EXPECT_EQ(folderTexts, (std::vector<std::string>{"both=built both", "drawn=built drawn", "inside=linked inside",
                                                   "link=linked inside", "plain=root json", "second=root second"}));
  EXPECT_EQ(folderTexts, pathTexts);
  EXPECT_EQ(folderProblems, Problems() - folderProblems) << "the refused link is named alike";
  EXPECT_GE(folderProblems, 1u);
  // A second folder load is all cache hits.
  const int64_t decodes = byFolder.DecodeCount();
  EXPECT_EQ(byFolder.LoadAll<TextAsset>("Texts").size(), folderTexts.size());
  // The count stays put, so the refused link isn't decoded again either.
  EXPECT_EQ(byFolder.DecodeCount(), decodes);
}

TEST_F(AssetDatabaseTest, AMissingSpriteOrClipIsNamedOncePerPathOtherKindsStayQuiet) {
  AssetDatabase db(_root);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(db.Load<Sprite>("Sprites/Enemy/NamedOnce"), nullptr);
    EXPECT_EQ(db.Load<AudioClip>("Audio/SFX/NamedOnce"), nullptr);
    // Which paths were already named must outlive the cache; if clearing forgot them, the second
    // round would add two more warnings.
    db.ClearCache();  // asked again after the cache was dropped: still one line each
  }
  EXPECT_EQ(db.Load<TextAsset>("JsonFiles/Absent"), nullptr);

  std::vector<std::string> warnings;
  for (const auto& e : _logs.entries()) {
    if (e.level == LogLevel::Warning) warnings.push_back(e.message);
  }
  // Four failed sprite and clip loads give two lines, and the absent text file gives none.
  EXPECT_EQ(warnings, (std::vector<std::string>{"missing asset: Sprites/Enemy/NamedOnce", "missing asset: Audio/SFX/NamedOnce"}));
}

}  // namespace
}  // namespace engine
