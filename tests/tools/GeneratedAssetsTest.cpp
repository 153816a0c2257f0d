// The art and sound the build makes: every sprite and clip the game asks for is found among the
// generated assets, and the sound renderer writes the same bytes on every run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlaceholderList.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/GeneratedAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "engine/util/String.h"
#include "game/battle/cards/ui/CardChoiceUI.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/stage/SpriteFrameLoops.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidTemplates.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/kit/EventKindTable.h"
#include "game/meta/currency/CurrencyUtils.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/equipment/ui/workshop/EquipmentEnhancementUIComponent.h"
#include "game/meta/passes/ui/AllBattlePassUI.h"
#include "game/meta/passes/ui/BattlePassTemplates.h"
#include "game/meta/shops/ui/GemShopItemUI.h"
#include "game/meta/shops/ui/GoldShopItemUI.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/social/guild/ui/hall/GuildLevelEffectSlot.h"
#include "game/ui/core/TemplateBlocks.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxTemplates.h"
#include "game/ui/widgets/units/UnitIconComponent.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceAssets() { return engine::SourceAssetsDir(); }
fs::path ToolsDir() { return SourceAssets().parent_path() / "tools"; }

// The database the game uses: the build's generated assets in front of the shipped folder.
struct GeneratedAssets {
  engine::AssetDatabase db{SourceAssets()};
  fs::path generated;
  GeneratedAssets() {
    const auto roots = engine::GeneratedAssetsRootsOf(SourceAssets());
    if (!roots.empty()) generated = roots.front();
  }
};

// The string values of `field` in every record of a shipped data-asset folder.
std::vector<std::string> FieldOfRecords(const std::string& folder, const std::string& field) {
  std::set<std::string> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(SourceAssets() / folder, ec)) {
    const auto text = engine::ReadWholeFile(entry.path());
    if (!text) continue;
    const auto json = nlohmann::ordered_json::parse(engine::WithoutBom(*text), nullptr, false);
    if (json.is_object() && json.contains(field) && json[field].is_string()) out.insert(json[field].get<std::string>());
  }
  return {out.begin(), out.end()};
}

struct Family {
  std::string pattern;  // "Audio/SFX/{id}"
  std::vector<std::string> ids;
};

std::vector<std::string> Expand(const std::vector<Family>& families) {
  std::vector<std::string> paths;
  for (const auto& f : families) {
    for (const auto& id : f.ids) {
      std::string p = f.pattern;
      p.replace(p.find("{id}"), 4, id);
      paths.push_back(std::move(p));
    }
  }
  return paths;
}

const std::vector<std::string> kMinions = {"2101", "2102", "2201", "2202", "2301", "2302",
                                           "2401", "2402", "2501", "2502", "2503"};

// Icons that stand for different things side by side: each of `paths`, as the build drew it (or as
// it was drawn by hand), is a picture of its own once its colours and the points of its polygons
// are taken out.
void ExpectDrawnApart(const std::vector<std::string>& paths) {
  GeneratedAssets assets;
  ASSERT_FALSE(assets.generated.empty());
  const fs::path drawn = assets.generated.parent_path() / "art_svg";
  const std::regex colour("#[0-9a-fA-F]{6}"), points("points=\"[^\"]*\"");
  std::map<std::string, std::string> drawingOf;  // picture without its colours -> the first path drawn so
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    auto svg = engine::ReadWholeFile(SourceAssets() / "Art" / (path + ".svg"));
    if (!svg) svg = engine::ReadWholeFile(drawn / (path + ".svg"));
    ASSERT_TRUE(svg) << "not drawn";
    const auto [first, added] = drawingOf.emplace(std::regex_replace(std::regex_replace(*svg, colour, ""), points, ""), path);
    EXPECT_TRUE(added) << "drawn like " << first->second;
  }
}

TEST(GeneratedAssetsTest, EverySpriteTheGameAsksForIsDrawnByTheBuild) {
  GeneratedAssets assets;
  ASSERT_FALSE(assets.generated.empty()) << "the build's generated assets folder does not exist";
  std::string error;
  const auto list = placeholder::Read(SourceAssets(), error);
  ASSERT_TRUE(list) << error;
  // The listed families (tables' ids included) and the scenes' own pictures.
  std::vector<std::string> paths = Expand({
      {"Sprites/Backgrounds/{id}", {"Title", "Lobby", "Battle"}},
      {"Sprites/UI/{id}", {"Logo"}},
  });
  // The battle's frame loops: every hero's fire frames, every shipped enemy kind's walk frames.
  for (const auto& row : game::SpriteFrameLoops::HeroRows())
    for (const auto& frame : game::SpriteFrameLoops::HeroFireFrames(row.unit)) paths.push_back(frame);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(SourceAssets() / "ScriptableObjects/EnemyData", ec))
    for (const auto& frame : game::SpriteFrameLoops::EnemyWalkFrames(std::stoi(entry.path().stem().string())))
      paths.push_back(frame);
  std::vector<std::string> panels;
  for (const auto& e : list->entries) {
    paths.push_back(e.path);
    if (e.kind == placeholder::Kind::Panel) panels.push_back(e.path);
  }
  ASSERT_GT(paths.size(), 500u);

  support::LogCapture logs;
  std::vector<std::string> missing, notDrawn;
  for (const auto& p : paths) {
    auto sprite = assets.db.Load<engine::Sprite>(p);
    if (!sprite) {
      missing.push_back(p);
    } else if (fs::path(sprite->file()).lexically_relative(assets.generated).string().rfind("..", 0) == 0) {
      notDrawn.push_back(p);  // a file that ships in assets/ rather than the build's art
    }
  }
  EXPECT_EQ(missing, std::vector<std::string>{});
  EXPECT_EQ(notDrawn, std::vector<std::string>{});
  EXPECT_FALSE(logs.HasLog(engine::LogLevel::Warning, "missing asset:"));
  // Frames stretch by their 9-slice border.
  for (const auto& p : panels) {
    auto sprite = assets.db.Load<engine::Sprite>(p);
    ASSERT_NE(sprite, nullptr) << p;
    EXPECT_GT(sprite->border().left, 0.0f) << p;
  }
}

// An enemy wears its race's colour, as the enemy book's race tabs do: the body colour of every
// shipped enemy drawn by the build lies nearer the average colour of its own race than of any
// other, so a Nature enemy never passes for a Void one on the field, in the book or a stage's list.
TEST(GeneratedAssetsTest, EveryEnemyIsDrawnInItsRacesColour) {
  GeneratedAssets assets;
  ASSERT_FALSE(assets.generated.empty());
  const fs::path drawn = assets.generated.parent_path() / "art_svg" / "Sprites" / "Enemy";
  struct Drawn {
    std::string id;
    int race = 0;
    std::array<double, 3> rgb{};
  };
  // The top stop of the body's gradient, "#rrggbb".
  auto BodyColour = [](const std::string& svg) -> std::optional<std::array<double, 3>> {
    const size_t body = svg.find("id=\"body\"");
    const size_t stop = body == std::string::npos ? body : svg.find("stop-color=\"#", body);
    if (stop == std::string::npos) return std::nullopt;
    const std::string hex = svg.substr(stop + 13, 6);
    std::array<double, 3> rgb{};
    for (int i = 0; i < 3; ++i) rgb[i] = std::stoi(hex.substr(i * 2, 2), nullptr, 16);
    return rgb;
  };
  std::vector<Drawn> enemies;
  std::map<int, std::array<double, 4>> sums;  // race -> r, g, b, count
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(SourceAssets() / "ScriptableObjects/EnemyData", ec)) {
    const std::string id = entry.path().stem().string();
    if (fs::exists(SourceAssets() / "Art/Sprites/Enemy" / (id + ".svg"))) continue;  // drawn by hand
    const auto record = engine::ReadWholeFile(entry.path());
    const auto svg = engine::ReadWholeFile(drawn / (id + ".svg"));
    ASSERT_TRUE(record && svg) << id;
    const auto json = nlohmann::ordered_json::parse(engine::WithoutBom(*record), nullptr, false);
    const int race = json.value("typeName", 0);
    const auto rgb = BodyColour(*svg);
    ASSERT_TRUE(rgb) << id << ": no body colour";
    if (race == 0) continue;
    enemies.push_back({id, race, *rgb});
    auto& sum = sums[race];
    for (int i = 0; i < 3; ++i) sum[i] += (*rgb)[i];
    sum[3] += 1.0;
  }
  ASSERT_GE(sums.size(), 8u);
  auto Distance = [](const std::array<double, 3>& a, const std::array<double, 4>& sum) {
    double d = 0.0;
    for (int i = 0; i < 3; ++i) d += (a[i] - sum[i] / sum[3]) * (a[i] - sum[i] / sum[3]);
    return d;
  };
  for (const Drawn& e : enemies) {
    int nearest = 0;
    double best = 1e18;
    for (const auto& [race, sum] : sums)
      if (const double d = Distance(e.rgb, sum); d < best) best = d, nearest = race;
    EXPECT_EQ(nearest, e.race) << "enemy " << e.id << " looks like another race";
  }
}

// The kinds of one race stand side by side on the field, in the enemy book's race tab and on the
// lucky hall's reels: each kind the build draws is a silhouette of its own once colours and the
// points of polygons are taken out (the same body with another count of eyes tells a player
// nothing). Kinds whose English names differ only by a colour word ("Green Virus", "Red Virus") are
// one kind in two colours and may share their silhouette.
TEST(GeneratedAssetsTest, EveryEnemyKindOfARaceIsASilhouetteOfItsOwn) {
  GeneratedAssets assets;
  ASSERT_FALSE(assets.generated.empty());
  const fs::path drawn = assets.generated.parent_path() / "art_svg" / "Sprites" / "Enemy";
  const auto english = engine::ReadWholeFile(SourceAssets() / "Localization/LocalizationTables/en.json");
  ASSERT_TRUE(english);
  const auto texts = nlohmann::ordered_json::parse(engine::WithoutBom(*english), nullptr, false);
  ASSERT_TRUE(texts.is_object() && texts.contains("entries"));
  const std::regex colour("#[0-9a-fA-F]{6}"), points("points=\"[^\"]*\""),
      colourWord("\\b(Green|Red|Blue|Violet) ");
  std::map<std::pair<int, std::string>, std::pair<std::string, std::string>> kindOf;  // (race, picture) -> (kind, id)
  std::error_code ec;
  size_t kinds = 0;
  for (const auto& entry : fs::directory_iterator(SourceAssets() / "ScriptableObjects/EnemyData", ec)) {
    const std::string id = entry.path().stem().string();
    if (fs::exists(SourceAssets() / "Art/Sprites/Enemy" / (id + ".svg"))) continue;  // drawn by hand
    SCOPED_TRACE(id);
    const auto record = engine::ReadWholeFile(entry.path());
    const auto svg = engine::ReadWholeFile(drawn / (id + ".svg"));
    ASSERT_TRUE(record && svg);
    const auto json = nlohmann::ordered_json::parse(engine::WithoutBom(*record), nullptr, false);
    const std::string name = texts["entries"].value(json.value("enemyName", std::string()), std::string());
    const std::string kind = std::regex_replace(name, colourWord, "");
    const std::string picture = std::regex_replace(std::regex_replace(*svg, colour, ""), points, "");
    const auto [first, added] = kindOf.emplace(std::make_pair(json.value("typeName", 0), picture), std::make_pair(kind, id));
    ++kinds;
    if (!added) {
      EXPECT_EQ(first->second.first, kind) << name << " is drawn like " << first->second.second;
    }
  }
  EXPECT_GE(kinds, 80u);
}

// Icons the screens compute from a type rather than name in a table: every currency member (the
// chip and equipment random boxes have no record, so their icon is the one their name gives),
// every event tab, every pass tab, every kind of selection box and every burger-pyramid floor.
// A new member of any of these shows its family's drawing, never a blank or the generic coin.
TEST(GeneratedAssetsTest, EveryIconComputedFromATypeIsDrawn) {
  GeneratedAssets assets;
  ASSERT_FALSE(assets.generated.empty());
  std::vector<std::string> paths;
  for (const game::ECurrencyType type : engine::EnumValues<game::ECurrencyType>())
    if (type != game::ECurrencyType::None) paths.push_back("Sprites/Currency/" + engine::EnumToString(type) + "_Icon");
  for (const auto& row : game::EventKindTable::Rows())
    if (row.panelClass[0] != '\0') paths.push_back(game::EventMainUI::TabIconPath(row.kind));
  for (int32_t tab = 0; tab < game::AllBattlePassUI::TAB_COUNT; ++tab) paths.push_back(game::BattlePassTemplates::TabIconPath(tab));
  for (const game::ESelectionBoxType box : engine::EnumValues<game::ESelectionBoxType>())
    paths.push_back(game::ResourceUtility::GetSelectionBoxIconPath(box));
  for (int floor = 1; floor <= game::BurgerPyramidTemplates::Floors; ++floor)
    paths.push_back(game::BurgerPyramidTemplates::FloorSpritePath(floor));
  ASSERT_GT(paths.size(), 600u);

  std::vector<std::string> missing;
  for (const auto& p : paths) {
    auto sprite = assets.db.Load<engine::Sprite>(p);
    if (!sprite || fs::path(sprite->file()).lexically_relative(assets.generated).string().rfind("..", 0) == 0)
      missing.push_back(p);
  }
  EXPECT_EQ(missing, std::vector<std::string>{});
}

// Currencies stand side by side in a wallet bar, a shop and a reward list: each currency of the
// currency table is drawn as a picture of its own, no two alike once their colours and the points of their polygons are taken out (the same
// coin or ticket again in another colour is the same picture to a player who cannot read its name).
// An equipment part's kit, a minion's piece, a skin and a skin's material are among them; the piece
// a relic ranks up with is a drawing of its own; the pieces no relic uses are drawn by their grade
// and told by name.
TEST(GeneratedAssetsTest, EveryCurrencyIsDrawnUnlikeEveryOther) {
  GeneratedAssets assets;
  ASSERT_FALSE(assets.generated.empty());
  const fs::path drawn = assets.generated.parent_path() / "art_svg";
  std::vector<std::pair<std::string, std::string>> currencies, pieces;  // name, icon path
  // The pieces a relic of the relic table ranks up with.
  std::set<int64_t> relicPieces;
  const auto relics = engine::ReadWholeFile(SourceAssets() / "JsonFiles/RelicData.json");
  ASSERT_TRUE(relics);
  const auto relicTable = nlohmann::ordered_json::parse(engine::WithoutBom(*relics), nullptr, false);
  ASSERT_TRUE(relicTable.is_object() && relicTable.contains("datas"));
  for (const auto& row : relicTable["datas"]) relicPieces.insert(row.value("rankupCurrency", int64_t{-1}));
  ASSERT_GE(relicPieces.size(), 16u);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(SourceAssets() / "ScriptableObjects/CurrencyData", ec)) {
    const auto text = engine::ReadWholeFile(entry.path());
    ASSERT_TRUE(text) << entry.path();
    const auto json = nlohmann::ordered_json::parse(engine::WithoutBom(*text), nullptr, false);
    const std::string name = json.value("currencyTypeS", std::string());
    if (name.rfind("Relic", 0) == 0 && engine::str::ContainsIgnoreCase(name, "piece")) {
      if (relicPieces.count(json.value("currencyType", int64_t{-1})) != 0) pieces.emplace_back(name, json.value("iconPath", std::string()));
      continue;
    }
    currencies.emplace_back(name, json.value("iconPath", std::string()));
  }
  const auto iconOf = [](game::ECurrencyType type) { return "Sprites/Currency/" + engine::EnumToString(type) + "_Icon"; };
  const auto drawing = [&](const std::string& path) {
    auto svg = engine::ReadWholeFile(SourceAssets() / "Art" / (path + ".svg"));
    return svg ? svg : engine::ReadWholeFile(drawn / (path + ".svg"));
  };
  // An equipment part's kit, which the workshop shows by its part's name: the same drawing as the
  // kit's own in the wallet.
  for (const game::EquipmentType part : engine::EnumValues<game::EquipmentType>()) {
    const game::ECurrencyType kit = game::CurrencyUtils::MapEquipmentToCurrency(part);
    const std::string workshop =
        engine::Format(game::EquipmentEnhancementUIComponent::KIT_ICON_FORMAT, engine::EnumToString(part));
    const auto own = drawing(iconOf(kit));
    ASSERT_TRUE(own) << iconOf(kit);
    EXPECT_EQ(drawing(workshop), own) << workshop << " is not the drawing of " << iconOf(kit);
    const std::string name = engine::EnumToString(kit);
    const bool listed = std::any_of(currencies.begin(), currencies.end(), [&](const auto& c) { return c.first == name; });
    if (!listed) currencies.emplace_back(name, iconOf(kit));
  }
  ASSERT_GE(currencies.size(), 40u);
  const std::regex colour("#[0-9a-fA-F]{6}"), points("points=\"[^\"]*\"");
  std::map<std::string, std::string> drawingOf;  // picture without its colours -> the first currency drawn so
  for (const auto& [name, path] : currencies) {
    SCOPED_TRACE(name + " (" + path + ")");
    const auto svg = drawing(path);
    ASSERT_TRUE(svg) << "not drawn";
    const std::string picture = std::regex_replace(std::regex_replace(*svg, colour, ""), points, "");
    const auto [first, added] = drawingOf.emplace(picture, name);
    EXPECT_TRUE(added) << "drawn like " << first->second;
  }
  // A relic's piece shows that relic's own stone, whose colour tells the relics apart.
  ASSERT_EQ(pieces.size(), relicPieces.size());
  std::map<std::string, std::string> pieceOf;  // drawing -> the first piece drawn so
  for (const auto& [name, path] : pieces) {
    SCOPED_TRACE(name + " (" + path + ")");
    const auto svg = drawing(path);
    ASSERT_TRUE(svg) << "not drawn";
    const auto [first, added] = pieceOf.emplace(*svg, name);
    EXPECT_TRUE(added) << "drawn the same as " << first->second;
  }
}

// Pictures a player picks one of side by side: every guild flag of the flag table and every profile
// frame of the frame records is drawn by hand, each its own drawing, so no two cells of a chooser
// look alike and none falls back to the template that colours a shape from its name.
// Every screen draws an equipment piece's picture on a frame of its own (a reward tile, a gear
// slot): the picture is the piece alone, with no plate filling its box that would read as a
// small tile inside the tile.
TEST(GeneratedAssetsTest, EveryEquipmentPieceIsDrawnWithoutAPlateOfItsOwn) {
  GeneratedAssets assets;
  ASSERT_FALSE(assets.generated.empty());
  const fs::path drawn = assets.generated.parent_path() / "art_svg";
  const std::regex plate(R"re(<(rect|circle)[^>]*(width="1[01][0-9]"|r="5[0-9]"))re");
  for (const game::EquipmentType part : engine::EnumValues<game::EquipmentType>()) {
    const std::string path = game::Equipment::IconPathOf(part);
    SCOPED_TRACE(path);
    auto svg = engine::ReadWholeFile(SourceAssets() / "Art" / (path + ".svg"));
    if (!svg) svg = engine::ReadWholeFile(drawn / (path + ".svg"));
    ASSERT_TRUE(svg) << "not drawn";
    EXPECT_FALSE(std::regex_search(*svg, plate)) << "drawn on a plate that fills its box";
  }
}

TEST(GeneratedAssetsTest, EveryGuildFlagAndProfileFrameIsItsOwnDrawing) {
  std::vector<std::string> flags;
  const auto table = engine::ReadWholeFile(SourceAssets() / "JsonFiles/ClanFlagData.json");
  ASSERT_TRUE(table);
  const auto json = nlohmann::ordered_json::parse(engine::WithoutBom(*table), nullptr, false);
  ASSERT_TRUE(json.is_object() && json.contains("datas"));
  for (const auto& row : json["datas"]) flags.push_back(row.value("flagPath", std::string()));
  std::vector<std::string> frames = FieldOfRecords("ScriptableObjects/ProfileFrameData", "framePath");
  for (const std::vector<std::string>* family : {&flags, &frames}) {
    ASSERT_GE(family->size(), 6u);
    std::set<std::string> drawings;
    for (const auto& path : *family) {
      SCOPED_TRACE(path);
      const auto svg = engine::ReadWholeFile(SourceAssets() / "Art" / (path + ".svg"));
      ASSERT_TRUE(svg) << "no hand-drawn art";
      EXPECT_TRUE(drawings.insert(*svg).second) << "drawn the same as another of its family";
    }
  }
}

// The Vordan is one structure wherever a player meets it: the title stands the battle field's own
// teal dome over its deck, and the Vordan's unit sprite, unit icon and card frame draw the dome its
// skins dress (outlines alike once colours are taken out), never a pronged shape that reads as the
// Turret.
TEST(GeneratedAssetsTest, TheVordanIsDrawnAsOneStructureEverywhere) {
  GeneratedAssets assets;
  ASSERT_FALSE(assets.generated.empty());
  const auto field = engine::ReadWholeFile(SourceAssets() / "Art/Sprites/Battle/Vordan.svg");
  const auto title = engine::ReadWholeFile(SourceAssets() / "Art/Sprites/Backgrounds/Title.svg");
  ASSERT_TRUE(field && title);
  const size_t defsOpen = field->find("<defs>"), defsClose = field->find("</defs>"), end = field->rfind("</svg>");
  ASSERT_TRUE(defsOpen != std::string::npos && defsClose != std::string::npos && end != std::string::npos);
  const std::string gradients = field->substr(defsOpen + 6, defsClose - defsOpen - 6);
  const std::string structure = std::string(engine::str::TrimView(std::string_view(*field).substr(defsClose + 7, end - defsClose - 7)));
  EXPECT_NE(title->find(gradients), std::string::npos) << "the title lacks the field Vordan's colours";
  EXPECT_NE(title->find(structure), std::string::npos) << "the title's Vordan is not the field's";

  const fs::path drawn = assets.generated.parent_path() / "art_svg";
  const std::regex paint(R"#(\s(fill|stroke|stroke-width|stroke-linejoin|stroke-linecap|opacity)="[^"]*")#");
  // The drawing's outlines: the elements after its defs, paint taken out.
  const auto outlines = [&](const std::string& path) -> std::string {
    const auto svg = engine::ReadWholeFile(drawn / (path + ".svg"));
    if (!svg) return {};
    const size_t body = svg->find("</defs>");
    return body == std::string::npos ? std::string() : std::regex_replace(svg->substr(body + 7), paint, "");
  };
  std::string unit = outlines(game::SpriteFrameLoops::HeroSpritePath(game::EUnitType::Vordan));
  const size_t halo = unit.find("/>");  // the unit's glow behind its body
  ASSERT_NE(halo, std::string::npos);
  unit = std::string(engine::str::TrimView(std::string_view(unit).substr(halo + 2, unit.rfind("</svg>") - halo - 2)));
  ASSERT_FALSE(unit.empty());
  const std::string turret = outlines(game::SpriteFrameLoops::HeroSpritePath(game::EUnitType::Turret));
  EXPECT_EQ(turret.find(unit), std::string::npos) << "the Vordan is drawn as the Turret";
  for (const std::string& path :
       {game::ResourceUtility::GetVordanSkinIconPath("vordan_legendary_a"),
        std::string(game::UnitIconComponent::ICON_FOLDER) + "Vordan",
        std::string(game::CardChoiceUI::COMBO_ICON_FOLDER) + "Vordan"})
    EXPECT_NE(outlines(path).find(unit), std::string::npos) << path << " does not draw the Vordan's dome";
}

// A debuff shows over an enemy and in a stage's list of immunities by its icon alone: each debuff
// type's icon draws what the debuff does, so once colours and the points of polygons are taken out
// no two icons are the same picture (the same star in another colour would tell a player nothing).
TEST(GeneratedAssetsTest, EveryDebuffIconIsADrawingOfItsOwn) {
  std::vector<std::string> paths;
  for (const game::EDebuffType type : engine::EnumValues<game::EDebuffType>())
    if (type != game::EDebuffType::None) paths.push_back("Sprites/UI/Debuff/" + engine::EnumToString(type));
  ASSERT_GE(paths.size(), 11u);
  ExpectDrawnApart(paths);
}

// An equipment part's item, picto and workshop tab each draw that part: within each family the six
// parts are six pictures once colours and the points of polygons are taken out (a shield drawn as a
// unit, or every part the same star, tells a player nothing of which part a slot holds).
TEST(GeneratedAssetsTest, EveryEquipmentPartIconDrawsItsOwnPart) {
  for (auto family : {&game::ResourceUtility::GetEquipmentIconPath, &game::ResourceUtility::GetEquipmentPictoIconPath,
                      &game::ResourceUtility::GetEnhancementSlotIcon}) {
    std::vector<std::string> paths;
    for (const game::EquipmentType part : engine::EnumValues<game::EquipmentType>()) paths.push_back(family(part));
    ASSERT_EQ(paths.size(), 6u);
    ExpectDrawnApart(paths);
  }
}

// Things a player tells apart by their size or rank side by side: each gold and each gem pack of the
// shop tables shows a pile of its own (not one coin for every amount), each of a stage's three
// boxes is its own chest, and each place of a top-three board stands on its own podium.
TEST(GeneratedAssetsTest, EveryPackAmountStageBoxAndPodiumPlaceIsADrawingOfItsOwn) {
  for (const auto& [folder, prefix] : {std::pair{"ScriptableObjects/GoldShopData", game::GoldShopItemUI::ICON_PATH_PREFIX},
                                       std::pair{"ScriptableObjects/GemShopData", game::GemShopItemUI::ICON_PATH_PREFIX}}) {
    // The row's picture is the prefix and its item id less one.
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(SourceAssets() / folder, ec)) {
      const auto text = engine::ReadWholeFile(entry.path());
      const auto json = nlohmann::ordered_json::parse(engine::WithoutBom(text.value_or("")), nullptr, false);
      if (json.is_object() && json.contains("itemID") && json["itemID"].is_number_integer())
        paths.push_back(prefix + std::to_string(json["itemID"].get<int>() - 1));
    }
    SCOPED_TRACE(folder);
    ASSERT_GE(paths.size(), 4u);
    ExpectDrawnApart(paths);
  }
  ExpectDrawnApart({std::begin(game::TreasureBoxTemplates::BOX_SPRITE_PATHS), std::end(game::TreasureBoxTemplates::BOX_SPRITE_PATHS)});
  std::vector<std::string> podiums;
  for (int place = 1; place <= 3; ++place) podiums.push_back(game::TemplateBlocks::PODIUM_SPRITE_PREFIX + std::to_string(place));
  ExpectDrawnApart(podiums);
}

// A relic's id names its grade and its kind (1304: a legendary Storm Rune): within a grade, each
// kind's icon and its pieces' icon are drawings of their own, not one stone in four colours.
TEST(GeneratedAssetsTest, EveryRelicKindOfAGradeIsADrawingOfItsOwn) {
  for (const char* grade : {"1", "2", "3", "4"}) {
    SCOPED_TRACE(grade);
    std::vector<std::string> relics, pieces;
    for (const char* kind : {"01", "02", "03", "04"}) {
      relics.push_back(std::string("Sprites/UI/Relic/relic_1") + grade + kind);
      pieces.push_back(std::string("Sprites/Currency/Relic/relic_piece_1") + grade + kind);
    }
    ExpectDrawnApart(relics);
    ExpectDrawnApart(pieces);
  }
}

// A race tower buff strengthens the heroes of one race: each race's buff badge is its own picture.
TEST(GeneratedAssetsTest, EveryRaceTowerBuffBadgeDrawsItsOwnRace) {
  std::vector<std::string> paths;
  for (const game::EUnitRaceType race : engine::EnumValues<game::EUnitRaceType>())
    if (race != game::EUnitRaceType::None) paths.push_back(game::RaceTowerUtility::GetBuffIconPath(race));
  ASSERT_EQ(paths.size(), 5u);
  ExpectDrawnApart(paths);
}

// The guild level page lists up to four effects a level: every effect kind the level table names
// wears its own hand-drawn icon, none the general one, no two alike.
TEST(GeneratedAssetsTest, EveryGuildLevelEffectKindHasItsOwnIcon) {
  const auto table = engine::ReadWholeFile(SourceAssets() / "JsonFiles/ClanLevelData.json");
  ASSERT_TRUE(table);
  const auto json = nlohmann::ordered_json::parse(engine::WithoutBom(*table), nullptr, false);
  ASSERT_TRUE(json.is_object() && json.contains("datas"));
  std::set<std::string> keys;
  for (const auto& row : json["datas"])
    for (const char* field : {"clanLevelDesc", "clanLevelDesc2", "clanLevelDesc3", "clanLevelDesc4"})
      if (const std::string key = row.value(field, std::string()); !key.empty()) keys.insert(key);
  ASSERT_GE(keys.size(), 4u);
  std::set<std::string> drawings;
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    const std::string path = game::GuildLevelEffectSlot::IconPathOf(key);
    EXPECT_NE(path, game::GuildLevelEffectSlot::GeneralIconPath);
    const auto svg = engine::ReadWholeFile(SourceAssets() / "Art" / (path + ".svg"));
    ASSERT_TRUE(svg) << path << " has no hand-drawn art";
    EXPECT_TRUE(drawings.insert(*svg).second) << path << " is drawn the same as another kind";
  }
  EXPECT_EQ(game::GuildLevelEffectSlot::IconPathOf("ClanLevelEffect_UNKNOWN"), game::GuildLevelEffectSlot::GeneralIconPath);
}

TEST(GeneratedAssetsTest, EveryClipTheGamePlaysIsRenderedAt44100Hz) {
  GeneratedAssets assets;
  ASSERT_FALSE(assets.generated.empty());
  // One line per family of clips; the enemy records name theirs.
  std::vector<Family> families = {
      {"Audio/SFX/{id}", FieldOfRecords("ScriptableObjects/EnemyData", "attackSoundName")},
      {"Audio/SFX/{id}", FieldOfRecords("ScriptableObjects/EnemyData", "deathSoundName")},
      {"Audio/SFX/{id}",
       {"MarineAttack", "ArchonAttack", "TurretAttack", "TurretHit", "BullgomAttack", "BullgomHit", "TemplerAttack",
        "TemplerHit", "ThorHit", "airmanattack", "Ninja", "VesselStart", "VesselHit", "CarrierAttack",
        "InterceptorAttack", "DrFrostAttack", "DrFrostAttackLoop", "DragoonAttack", "DragoonAttackLoop"}},
      {"Audio/SFX/{id}",
       {"BossNoti", "FourthBossSpawn", "FourthBossAttack", "boss5Attack", "boss5OnPhase", "Boss5Counter",
        "13201NormalAttack", "13201Charging", "13201ChargingAttack", "13201MoveLoop", "13201MoveStart",
        "17301_canonFire", "17301_onDead", "17301_onDeadStart", "19301_detach", "50101LaserStart", "50101LaserLoop"}},
      {"Audio/SFX/{id}",
       {"ButtonClick", "BottomTab", "cardchoice", "cardselect", "cardeffect", "allcards", "upgrade", "RewardPopup",
        "RewardItemAppear", "VictoryResult", "DefeatResult", "Win", "Fail", "GameStart", "IngameStart"}},
      {"Audio/SFX/{id}", {"minion_gacha_idle", "minion_gacha_lightEffect", "minion_gacha_popEffect"}},
      {"Audio/SFX/{id}_Normal", kMinions},
      {"Audio/SFX/{id}_Skill", kMinions},
      {"Audio/BGM/{id}",
       {"title_bgm", "lobby_bgm", "game_bgm", "boss_bgm", "guild_lobby_bgm", "guild_raid_bgm", "EventBGM"}},
  };
  ASSERT_FALSE(families[0].ids.empty());

  std::vector<std::string> missing;
  for (const auto& p : Expand(families)) {
    auto clip = assets.db.Load<engine::AudioClip>(p);
    if (!clip || clip->frequency() != 44100) {
      missing.push_back(p);
    } else if (p.rfind("Audio/BGM/", 0) == 0) {
      EXPECT_GE(clip->length(), 30.0f) << p;
      EXPECT_LE(clip->length(), 60.0f) << p;
    }
  }
  EXPECT_EQ(missing, std::vector<std::string>{});
}

// render_sound.py run on the given parameter files into `out`; its exit status.
int RenderSound(const fs::path& sfx, const fs::path& music, const fs::path& out, const std::string& extra = "") {
  const std::string command = "python3 \"" + (ToolsDir() / "sound" / "render_sound.py").string() + "\" --sfx \"" +
                              sfx.string() + "\" --music \"" + music.string() + "\" --out \"" + out.string() +
                              "\" --jobs 2 " + extra + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GeneratedAssetsTest, SoundRendersAreByteIdenticalBetweenRuns) {
  support::TempDir dir;
  // Noise, an arpeggio, vibrato, a family and a song with a drum and a wrapping tail.
  const fs::path sfx = dir.Write("sfx.json", R"({
    "clips": {"Boom": {"wave": "noise", "freq": 900, "freq_end": 100, "decay": 0.2, "lowpass": 1500},
              "Chime": {"wave": "square", "duty": 0.25, "freq": 523, "arp": [0, 4, 7], "vibrato_depth": 0.3}},
    "families": [{"name": "{id}_Hit", "ids": [1, 2], "params": {"wave": "saw", "freq": 300, "noise": 0.2}}]})");
  const fs::path music = dir.Write("music.json", R"({
    "songs": {"loop": {"tempo": 240, "instruments": {
        "lead": {"wave": "triangle", "decay": 0.5}, "kick": {"wave": "sine", "freq": 150, "freq_end": 45}},
      "channels": [{"instrument": "lead", "patterns": {"a": "C4 - E4 . G4 - - C5"}, "sequence": ["a", "a"]},
                   {"instrument": "kick", "patterns": {"k": "x . x . x . x x"}, "sequence": ["k", "k"]}]}},
    "aliases": {"loop_again": "loop"}})");
  ASSERT_EQ(RenderSound(sfx, music, dir.Path() / "first"), 0);
  ASSERT_EQ(RenderSound(sfx, music, dir.Path() / "second"), 0);

  // The loops are Ogg Vorbis where the encoder is installed (setup-deps installs it), else WAV.
  const bool ogg = std::system("command -v oggenc >/dev/null 2>&1") == 0;
  const std::string loop = ogg ? "Audio/BGM/loop.ogg" : "Audio/BGM/loop.wav";
  const std::vector<std::string> files = {"Audio/SFX/Boom.wav", "Audio/SFX/Chime.wav", "Audio/SFX/1_Hit.wav",
                                          "Audio/SFX/2_Hit.wav", loop,
                                          ogg ? "Audio/BGM/loop_again.ogg" : "Audio/BGM/loop_again.wav"};
  for (const auto& f : files) {
    const auto a = engine::ReadWholeFile(dir.Path() / "first" / f);
    const auto b = engine::ReadWholeFile(dir.Path() / "second" / f);
    ASSERT_TRUE(a && b) << f;
    EXPECT_TRUE(*a == *b) << f << " differs between runs";
    std::string error;
    auto clip = engine::AudioClip::FromFileBytes(*a, error);
    ASSERT_NE(clip, nullptr) << f << ": " << error;
    EXPECT_EQ(clip->frequency(), 44100) << f;
  }
  // The members of a family differ in pitch.
  EXPECT_NE(*engine::ReadWholeFile(dir.Path() / "first/Audio/SFX/1_Hit.wav"),
            *engine::ReadWholeFile(dir.Path() / "first/Audio/SFX/2_Hit.wav"));
  // Two patterns of eight sixteenths at 240 beats a minute: exactly 1 s, tails wrapped inside.
  std::string error;
  auto song = engine::AudioClip::FromFileBytes(*engine::ReadWholeFile(dir.Path() / "first" / loop), error);
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(song->samples(), 44100);
  EXPECT_EQ(song->format(), ogg ? engine::AudioClip::Format::Ogg : engine::AudioClip::Format::Wav);
  if (ogg) {
    EXPECT_LT(fs::file_size(dir.Path() / "first" / loop), 44100u * 2u / 4u) << "well under the PCM size";
    // Asked for WAV, the loop is written as WAV and its Ogg file goes, so no stale loop is found first.
    ASSERT_EQ(RenderSound(sfx, music, dir.Path() / "first", "--wav-music"), 0);
    EXPECT_TRUE(fs::exists(dir.Path() / "first/Audio/BGM/loop.wav"));
    EXPECT_FALSE(fs::exists(dir.Path() / "first/Audio/BGM/loop.ogg"));
  }
}

TEST(GeneratedAssetsTest, MalformedSoundParametersFailWithoutWriting) {
  support::TempDir dir;
  const fs::path good = dir.Write("music.json", R"({"songs": {}})");
  const fs::path broken = dir.Write("broken.json", R"({"clips": {"A": )");
  EXPECT_EQ(RenderSound(broken, good, dir.Path() / "out"), 1);
  const fs::path sfx = dir.Write("sfx.json", R"({"clips": {}})");
  const fs::path unevenSong = dir.Write("uneven.json", R"({"songs": {"s": {"tempo": 120,
    "instruments": {"i": {"wave": "sine"}},
    "channels": [{"instrument": "i", "patterns": {"a": "C4 ."}, "sequence": ["a"]},
                 {"instrument": "i", "patterns": {"b": "C4 . . ."}, "sequence": ["b"]}]}}})");
  EXPECT_EQ(RenderSound(sfx, unevenSong, dir.Path() / "out"), 1);
  EXPECT_FALSE(fs::exists(dir.Path() / "out" / "Audio" / "BGM" / "s.wav"));
}

}  // namespace
