// Item tiles: the amount, icon and frame they draw, the name they show (a pass's reward cells
// too), SetupOrHide, their taps and the detail popup they open, the double-reward bounce, the
// probability tile and the claimed cover.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/widgets/WidgetTestFixture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMeasure.h"
#include "game/ui/widgets/items/ClaimedOverlay.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/ItemDisplayExtensions.h"
#include "game/meta/packages/ui/NewbiePackageDayReward.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/meta/skins/SkinBoxItemDisplayComponent.h"
#include "game/ui/widgets/WidgetSprites.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/core/UITemplates.h"
#include "support/ScopedLocale.h"
#include "engine/object/Template.h"
#include "game/events/kit/ui/LuckyPassPopup.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/ui/LuckySlotItemUI.h"
#include "game/events/kit/ui/LuckyTemplates.h"
#include "game/events/zergling/ui/ZerglingEventPanel.h"
#include "game/events/zergling/ui/ZerglingRewardItemSlot.h"
#include "game/events/zergling/ui/ZerglingTemplates.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/passes/ui/BattlePassTemplates.h"
#include "game/progress/ProgressScreenTemplates.h"
#include "game/ui/widgets/items/RewardItemComponent.h"

namespace {

using game::ECurrencyType;
using game::ItemDisplayComponent;

class ItemDisplayTest : public test_ui::WidgetTest {
 protected:
  ItemDisplayComponent* MakeTile() {
    engine::GameObject* go = engine::Object::Instantiate(game::WidgetTemplates::ItemDisplayPath());
    return go ? go->GetComponent<ItemDisplayComponent>() : nullptr;
  }
  // The item's table row (the gem's, retyped) named by the item's own text key; returns the key.
  std::string UseNamedRow(ECurrencyType type) {
    auto row = std::make_shared<game::CurrencyDataSO>(*currencies().GetCurrencyData(ECurrencyType::Gem));
    row->currencyType = type;
    row->currencyName = "currency_name_" + engine::EnumToString(type);
    SetRow(row);
    return row->currencyName;
  }
  // The shipped tile drawn at `scale` in a row of its own, showing `amount` of `type`.
  static ItemDisplayComponent* TileInRow(engine::GameObject*& parent, float scale, ECurrencyType type, int32_t amount) {
    parent = engine::GameObject::Create("Row");
    parent->AddComponent<engine::RectTransform>();
    ItemDisplayComponent* tile = game::WidgetTemplates::ItemTile(*parent, "Reward", {}, scale);
    if (tile != nullptr) tile->SetupItem(type, amount);
    return tile;
  }
  static std::string CountText(ItemDisplayComponent* tile) { return tile->_itemCountText->text(); }
  static bool CountShown(ItemDisplayComponent* tile) { return tile->_itemCountText->gameObject()->activeSelf(); }
  // A bare cell (frame, icon, count "1") dressed as a named item tile with `full` as its name.
  static game::NamedTileLayout* DressedCell(const std::string& full) {
    engine::GameObject* cell = engine::GameObject::Create("Cell");
    cell->AddComponent<engine::RectTransform>();
    engine::Image* frame = game::UITemplates::Element(*cell, "Frame", {10.0f, 10.0f})->AddComponent<engine::Image>();
    engine::Image* icon = game::UITemplates::Element(*cell, "Icon", {10.0f, 10.0f})->AddComponent<engine::Image>();
    engine::Text* count = game::UITemplates::Label(*cell, "Count", {100.0f, 30.0f}, {}, 28.0f);
    count->SetText("1");
    game::WidgetTemplates::DressAsItemTile(*cell, frame, icon, count, full, engine::Color::White(), "W");
    return cell->GetComponent<game::NamedTileLayout>();
  }
  // Whether every letter of the cell's name keeps `clear` from the cell's sides.
  static bool NameKeepsClear(const game::NamedTileLayout& layout, float clear) {
    const float half = layout.GetComponent<engine::RectTransform>()->sizeDelta().x / 2.0f;
    const engine::Text& name = *layout._name.Get();
    const auto* rect = name.rectTransform();
    for (const engine::GlyphBox& g : name.Layout().glyphs) {
      const float left = rect->anchoredPosition().x + g.box.xMin() - rect->rect().CenterX();
      const float right = rect->anchoredPosition().x + g.box.xMax() - rect->rect().CenterX();
      if (left < -half + clear - 0.01f || right > half - clear + 0.01f) return false;
    }
    return true;
  }
};

// A tile drawn small gets a count large enough to read; the count stands on the tile's foot, above
// the frame's rim, and the icon fits above it, so neither covers the other and both stay inside
// the tile. A row that
// asks for a larger count (the roadmap's one reward) gets it drawn at that size, laid out alike.
TEST_F(ItemDisplayTest, ASmallTilesEnlargedCountStandsUnderItsIconInsideTheTile) {
  const struct {
    float scale;
    float countDrawnSize;  // 0: the least readable size
  } cases[] = {{0.35f, 0.0f}, {0.45f, 0.0f}, {0.7f, 0.0f}, {1.0f, 0.0f}, {0.7f, 42.0f}, {0.45f, 42.0f}};
  for (const auto& [scale, countDrawnSize] : cases) {
    engine::GameObject* parent = engine::GameObject::Create("Row");
    parent->AddComponent<engine::RectTransform>();
    ItemDisplayComponent* tile =
        game::WidgetTemplates::ItemTile(*parent, "RewardItemDisplay", {}, scale, countDrawnSize);
    ASSERT_NE(tile, nullptr);
    const auto span = [](const engine::Component* part) {
      const auto* rect = part->gameObject()->GetComponent<engine::RectTransform>();
      EXPECT_EQ(rect->anchorMin(), rect->anchorMax()) << "a part placed about the tile's middle";
      const float middle = rect->anchoredPosition().y + (0.5f - rect->pivot().y) * rect->sizeDelta().y;
      return std::pair{middle - rect->sizeDelta().y / 2.0f, middle + rect->sizeDelta().y / 2.0f};
    };
    const float half = tile->GetComponent<engine::RectTransform>()->sizeDelta().y / 2.0f;
    const auto [countBottom, countTop] = span(tile->_itemCountText.Get());
    const auto [iconBottom, iconTop] = span(tile->_itemIcon.Get());
    EXPECT_GE(tile->_itemCountText->fontSize() * scale, game::UITemplates::MIN_FONT_SIZE - 0.01f) << scale;
    if (scale < 1.0f) {
      EXPECT_GE(tile->_itemCountText->fontSize() * scale, countDrawnSize - 0.01f) << scale;
    }
    EXPECT_LE(countTop, iconBottom + 0.01f) << scale;
    EXPECT_GE(countBottom, -half + game::WidgetTemplates::ITEM_FRAME_RIM - 0.01f) << scale << ": the count stands inside the frame, above its rim";
    EXPECT_LE(iconTop, half + 0.01f) << scale;
    EXPECT_GT(iconTop - iconBottom, 0.4f * half) << scale;
    engine::Object::DestroyImmediate(parent);
  }
}

// Every part of a reward tile stands inside its frame's well (the tile inside the frame's rim) at
// each scale the screens draw the shipped tile at, and in a grid cell that gives it another size:
// the icon, the count's whole line (its letters are drawn from the line's top, so a lower row lets
// the digits' feet hang over the rim) and each letter of the name, which shows in full or by its
// short name in readable letters. The longest names the table ships, the widest counts paid.
TEST_F(ItemDisplayTest, ATilesIconNameAndCountStandInsideItsFramesWellAtEverySizeInUse) {
  support::ScopedLocale english("en");
  const struct {
    ECurrencyType type;
    int32_t amount;
  } items[] = {{ECurrencyType::RelicLegend_piece1001, 5}, {ECurrencyType::RelicRare_piece1001, 5},
               {ECurrencyType::MarineKit, 50}, {ECurrencyType::Gold, 20000}, {ECurrencyType::Gem, 1200}};
  // The scales of the screens' rows (guild and event rows 0.45 to 0.8, the roadmap 0.68, the
  // reward and offer tiles 1 and 1.2) and the package grid's 180x180 cells.
  const float scales[] = {0.45f, 0.5f, 0.55f, 0.6f, 0.68f, 0.72f, 0.8f, 0.9f, 1.0f, 1.2f};
  const engine::Vector2 cells[] = {{}, {180.0f, 180.0f}};
  // A part's box in the tile's own coordinates; `inner` a box inside the part's rectangle.
  const auto inTile = [](const engine::Component& part, const engine::Rect& inner) {
    const auto* rect = part.GetComponent<engine::RectTransform>();
    const engine::Rect own = rect->rect();
    const engine::Vector2 scale = part.transform()->localScale();
    const float cx = rect->anchoredPosition().x + (0.5f - rect->pivot().x) * rect->sizeDelta().x;
    const float cy = rect->anchoredPosition().y + (0.5f - rect->pivot().y) * rect->sizeDelta().y;
    return engine::Rect{cx + (inner.xMin() - own.CenterX()) * scale.x, cy + (inner.yMin() - own.CenterY()) * scale.y,
                        inner.width * scale.x, inner.height * scale.y};
  };
  for (const auto& item : items) {
    auto row = std::make_shared<game::CurrencyDataSO>(*currencies().GetCurrencyData(ECurrencyType::Gem));
    row->currencyType = item.type;
    row->currencyName = "currency_name_" + engine::EnumToString(item.type);
    SetRow(row);
    for (float scale : scales) {
      for (const engine::Vector2 cell : cells) {
        engine::GameObject* parent = engine::GameObject::Create("Row");
        parent->AddComponent<engine::RectTransform>();
        ItemDisplayComponent* tile = game::WidgetTemplates::ItemTile(*parent, "Reward", {}, scale);
        ASSERT_NE(tile, nullptr);
        tile->SetupItem(item.type, item.amount);
        auto* tileRect = tile->GetComponent<engine::RectTransform>();
        if (cell.x > 0.0f) {
          tileRect->SetSizeDelta(cell);
          RunTestFrames(1);
        }
        const std::string label = row->currencyName + " x" + std::to_string(item.amount) + " at " + std::to_string(scale) +
                                  (cell.x > 0.0f ? " in a 180x180 cell" : "");
        const float rim = game::WidgetTemplates::ITEM_FRAME_RIM;
        const engine::Rect well{-tileRect->sizeDelta().x / 2.0f + rim, -tileRect->sizeDelta().y / 2.0f + rim,
                                tileRect->sizeDelta().x - 2.0f * rim, tileRect->sizeDelta().y - 2.0f * rim};
        const auto expectInWell = [&](const engine::Rect& box, const char* what) {
          constexpr float SLACK = 0.01f;
          EXPECT_TRUE(box.xMin() >= well.xMin() - SLACK && box.xMax() <= well.xMax() + SLACK &&
                      box.yMin() >= well.yMin() - SLACK && box.yMax() <= well.yMax() + SLACK)
              << label << ": " << what << " at (" << box.xMin() << ", " << box.yMin() << ")-(" << box.xMax() << ", "
              << box.yMax() << ") past the well (" << well.xMin() << ", " << well.yMin() << ")-(" << well.xMax() << ", "
              << well.yMax() << ")";
        };
        const auto* iconRect = tile->_itemIcon->GetComponent<engine::RectTransform>();
        expectInWell(inTile(*tile->_itemIcon, iconRect->rect()), "the icon");
        engine::Text* count = tile->_itemCountText.Get();
        EXPECT_EQ(count->text(), std::to_string(item.amount)) << label;
        for (const engine::GlyphBox& g : count->Layout().glyphs) expectInWell(inTile(*count, g.box), "a line of the count");
        engine::Text* name = tile->_itemNameText.Get();
        if (tile->IsNameShown()) {
          EXPECT_GE(name->fontSize() * scale, game::UITemplates::MIN_FONT_SIZE - 0.01f) << label;
          for (const engine::GlyphBox& g : name->Layout().glyphs) {
            engine::Rect letters = inTile(*name, g.box);
            // A name's letters, not the leading between its lines.
            const float leading = name->Layout().leading / 2.0f;
            letters = {letters.x, letters.y + leading, letters.width, letters.height - 2.0f * leading};
            expectInWell(letters, "a letter of the name");
          }
        } else {
          // Smaller than that the name would leave the icon too little room (as the tiles always had).
          EXPECT_LT(scale, cell.x > 0.0f ? 0.72f : 0.68f) << label << ": a tile drawn this large names its item";
        }
        engine::Object::DestroyImmediate(parent);
      }
    }
  }
}

// A Korean name keeps its lines in any font: a build whose font draws Hangul narrower than a full
// em (as the shipped one does) sets on one line a name the plain metrics wrap onto two, which
// then stand on the count under it; such a tile names its item by the name that holds its box
// laid out either way ("아콘 키트" on the horde's milestone tiles goes by "아콘").
TEST_F(ItemDisplayTest, AKoreanNameHoldsItsBoxWhateverFontTheBuildDrawsWith) {
  class NarrowHangul final : public engine::TextMetrics {
   public:
    float Advance(char32_t c, float fontSize, bool bold) const override {
      return engine::TextMetrics::Advance(c, fontSize, bold) * (engine::IsWideCharacter(c) ? 0.75f : 1.0f);
    }
  };
  support::ScopedLocale korean("ko");
  engine::TextMetrics::SetCurrent(std::make_shared<NarrowHangul>());
  const struct {
    ECurrencyType type;
    float scale;
  } cases[] = {{ECurrencyType::ArchonKit, 0.8f}, {ECurrencyType::MarineKit, 0.8f}, {ECurrencyType::MarineKit, 1.0f},
               {ECurrencyType::Gold, 0.8f}, {ECurrencyType::EXP, 0.8f}};
  for (const auto& c : cases) {
    const std::string key = UseNamedRow(c.type);
    engine::GameObject* parent = nullptr;
    ItemDisplayComponent* tile = TileInRow(parent, c.scale, c.type, 2);
    ASSERT_NE(tile, nullptr);
    const std::string label = key + " at " + std::to_string(c.scale);
    engine::Text* name = tile->_itemNameText.Get();
    EXPECT_TRUE(tile->IsNameShown()) << label << ": the full name or the short one";
    const engine::TextLayout plain = engine::LayoutTextWith(*name, engine::TextMetrics{});
    EXPECT_EQ(plain.lineCount, name->Layout().lineCount) << label << ": \"" << name->text() << "\"";
    EXPECT_TRUE(plain.FitsIn(name->rectTransform()->rect())) << label << ": \"" << name->text() << "\"";
    engine::Object::DestroyImmediate(parent);
  }
  engine::TextMetrics::SetCurrent(nullptr);
}

// A tile names its item: the table's name in the player's language, tinted by the item's grade,
// between the icon and the amount, all three inside the tile; an item the texts do not name shows
// no code name, and a tile drawn too small to read a name shows none.
TEST_F(ItemDisplayTest, ATileNamesItsItemInItsGradesColourBetweenIconAndAmount) {
  support::ScopedLocale english("en");
  const auto span = [](const engine::Component* part) {
    const auto* rect = part->gameObject()->GetComponent<engine::RectTransform>();
    const float middle = rect->anchoredPosition().y + (0.5f - rect->pivot().y) * rect->sizeDelta().y;
    return std::pair{middle - rect->sizeDelta().y / 2.0f, middle + rect->sizeDelta().y / 2.0f};
  };
  for (float scale : {1.0f, 0.9f}) {
    engine::GameObject* parent = engine::GameObject::Create("Row");
    parent->AddComponent<engine::RectTransform>();
    ItemDisplayComponent* tile = game::WidgetTemplates::ItemTile(*parent, "Reward", {}, scale);
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->_itemNameText.Get(), nullptr) << "the shipped tile has a name line";
    tile->SetupItem(ECurrencyType::Gem, 300);
    engine::Text* name = tile->_itemNameText.Get();
    EXPECT_TRUE(tile->IsNameShown()) << scale;
    EXPECT_EQ(name->text(), "Gem") << scale;
    EXPECT_EQ(name->color(), ItemDisplayComponent::GradeColor(game::EChipRarityType::Epic));
    EXPECT_NE(name->color(), ItemDisplayComponent::GradeColor(game::EChipRarityType::Common));
    EXPECT_EQ(CountText(tile), "300");
    EXPECT_GE(name->fontSize() * scale, game::UITemplates::MIN_FONT_SIZE - 0.01f) << "a name stays readable as drawn";
    EXPECT_TRUE(name->Layout().FitsIn(name->rectTransform()->rect())) << scale;
    const float half = tile->GetComponent<engine::RectTransform>()->sizeDelta().y / 2.0f;
    const auto [countBottom, countTop] = span(tile->_itemCountText.Get());
    const auto [nameBottom, nameTop] = span(name);
    const auto [iconBottom, iconTop] = span(tile->_itemIcon.Get());
    EXPECT_GE(countBottom, -half + game::WidgetTemplates::ITEM_FRAME_RIM - 0.01f) << scale;
    EXPECT_LE(countTop, nameBottom + 0.01f) << scale;
    EXPECT_LE(nameTop, iconBottom + 0.01f) << scale;
    EXPECT_LE(iconTop, half) << scale;
    const float halfWidth = tile->GetComponent<engine::RectTransform>()->sizeDelta().x / 2.0f;
    EXPECT_LE(name->GetComponent<engine::RectTransform>()->sizeDelta().x / 2.0f, halfWidth);

    // A row whose name key the texts lack, and an item with no row: no name, the amount still.
    auto row = std::make_shared<game::CurrencyDataSO>(*currencies().GetCurrencyData(ECurrencyType::Gold));
    row->currencyName = "currency_name_NoSuchItem";
    SetRow(row);
    tile->SetupItem(ECurrencyType::Gold, 5);
    EXPECT_FALSE(tile->IsNameShown()) << "no raw key on a tile";
    tile->SetupItem(ECurrencyType::None, 7);
    EXPECT_FALSE(tile->IsNameShown());
    EXPECT_EQ(CountText(tile), "7");
    engine::Object::DestroyImmediate(parent);
  }
  engine::GameObject* parent = engine::GameObject::Create("Row");
  parent->AddComponent<engine::RectTransform>();
  ItemDisplayComponent* small = game::WidgetTemplates::ItemTile(*parent, "Cost", {}, 0.5f);
  small->SetupItem(ECurrencyType::Gem, 10);
  EXPECT_FALSE(small->IsNameShown()) << "too small to read a name";
  engine::Object::DestroyImmediate(parent);
}

// A tile with no room for its item's full name names it by its short one, in the grade's colour
// and inside the tile, and goes back to the full name once drawn large enough for it; one too
// small even for the short name shows none.
TEST_F(ItemDisplayTest, ASmallTileNamesItsItemByItsShortName) {
  support::ScopedLocale english("en");
  const struct {
    ECurrencyType type;
    float scale;
    const char* shown;  // "": no name
  } cases[] = {
      {ECurrencyType::EpicGachaKey, 1.0f, "Epic Chip Key"},
      {ECurrencyType::EpicGachaKey, 0.7f, "Key"},
      {ECurrencyType::LuckyRollCurrency, 1.0f, "Ticket"},
      {ECurrencyType::LuckyRollCurrency, 0.68f, "Ticket"},
      {ECurrencyType::EXP, 0.7f, "EXP"},
      {ECurrencyType::Gem, 0.5f, ""},
  };
  for (const auto& c : cases) {
    const std::string key = UseNamedRow(c.type);
    engine::GameObject* parent = nullptr;
    ItemDisplayComponent* tile = TileInRow(parent, c.scale, c.type, 5);
    ASSERT_NE(tile, nullptr);
    const std::string label = key + " at " + std::to_string(c.scale);
    engine::Text* name = tile->_itemNameText.Get();
    EXPECT_EQ(tile->IsNameShown(), *c.shown != '\0') << label;
    if (*c.shown != '\0') {
      EXPECT_EQ(name->text(), c.shown) << label;
      EXPECT_EQ(name->color(), ItemDisplayComponent::GradeColor(game::EChipRarityType::Epic)) << label;
      EXPECT_GE(name->fontSize() * c.scale, game::UITemplates::MIN_FONT_SIZE - 0.01f) << label;
      EXPECT_TRUE(name->Layout().FitsIn(name->rectTransform()->rect())) << label;
    }
    if (c.type == ECurrencyType::EpicGachaKey && c.scale == 1.0f) {
      // Its row drawn smaller, then at full size again.
      parent->transform()->SetLocalScale({0.6f, 0.6f});
      tile->ArrangeParts();
      EXPECT_EQ(name->text(), "Key") << label << ", its row drawn at 0.6";
      parent->transform()->SetLocalScale({1.0f, 1.0f});
      tile->ArrangeParts();
      EXPECT_EQ(name->text(), "Epic Chip Key") << label << ", its row drawn at full size again";
    }
    engine::Object::DestroyImmediate(parent);
  }
}

// A full name shown on a tile keeps a margin from the frame's rim at its sides, so it never runs
// from border to border ("Legendary Shield" on a chip's tile): names of every length from one
// letter to more than the well holds, through the dress a chip or equipment cell wears.
TEST_F(ItemDisplayTest, AFullNameKeepsClearOfTheRimAtItsSides) {
  for (size_t letters = 1; letters <= 24; ++letters) {
    const std::string full(letters, 'W');
    game::NamedTileLayout* layout = DressedCell(full);
    ASSERT_NE(layout, nullptr);
    engine::Text* name = layout->_name.Get();
    if (name->gameObject()->activeSelf() && name->text() == full) {
      EXPECT_TRUE(NameKeepsClear(*layout, game::WidgetTemplates::ITEM_FRAME_RIM + layout->_margin)) << full;
    }
    engine::Object::DestroyImmediate(layout->gameObject());
  }
}

// A two-word name that would fill its tile from rim to rim on one line breaks over two where the
// icon keeps its room: a chip's "Legendary Shield" on the reward popup's tile.
TEST_F(ItemDisplayTest, ANameThatWouldFillItsTileWrapsWhereTheIconHasRoom) {
  // Two words whose one line sweeps the widths round the well's in steps of a narrow letter.
  for (size_t narrow = 1; narrow <= 40; ++narrow) {
    const std::string full = "Wide " + std::string(narrow, 'i');
    game::NamedTileLayout* layout = DressedCell(full);
    ASSERT_NE(layout, nullptr);
    engine::Text* name = layout->_name.Get();
    if (name->gameObject()->activeSelf() && name->text() == full && name->Layout().lineCount == 1) {
      EXPECT_TRUE(NameKeepsClear(*layout, game::WidgetTemplates::ITEM_FRAME_RIM + 2.0f * layout->_margin)) << full;
    }
    engine::Object::DestroyImmediate(layout->gameObject());
  }
}

// A pass reward cell names its reward inside its frame, over its amount and under its icon, in
// its grade's colour and readable letters: the premium cell and a row's free reward of an event
// pass, and the cell of the battle passes and the newbie training alike. A reward too long for the
// cell goes by its short name.
TEST_F(ItemDisplayTest, APassRewardCellNamesItsRewardInsideItsFrame) {
  support::ScopedLocale english("en");
  game::LuckyTemplates::RegisterAll();
  game::BattlePassTemplates::RegisterAll();
  auto ticket = std::make_shared<game::CurrencyDataSO>(*currencies().GetCurrencyData(ECurrencyType::Gem));
  ticket->currencyType = ECurrencyType::LuckyRollCurrency;
  ticket->currencyName = "currency_name_LuckyRollCurrency";
  ticket->rarity = game::EChipRarityType::Rare;
  SetRow(ticket);
  const auto span = [](const engine::Component* part) {
    const auto corners = part->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return std::pair{corners[0].y, corners[1].y};
  };
  const auto expectNamed = [&](const char* what, const engine::Component* frame, const engine::Component* icon,
                               const engine::Component* amount, const std::string& name, game::EChipRarityType grade) {
    engine::Transform* found = icon->transform()->parent()->Find("Name");
    ASSERT_NE(found, nullptr) << what;
    auto* text = found->gameObject()->GetComponent<engine::Text>();
    ASSERT_TRUE(found->gameObject()->activeSelf()) << what;
    EXPECT_EQ(text->text(), name) << what;
    EXPECT_EQ(text->color(), ItemDisplayComponent::GradeColor(grade)) << what;
    EXPECT_GE(text->fontSize(), game::UITemplates::MIN_FONT_SIZE - 0.01f) << what;
    EXPECT_TRUE(text->Layout().FitsIn(text->rectTransform()->rect())) << what;
    const auto [frameBottom, frameTop] = span(frame);
    const auto [nameBottom, nameTop] = span(text);
    EXPECT_GE(span(amount).first, frameBottom) << what;
    EXPECT_LE(span(amount).second, nameBottom + 0.01f) << what;
    EXPECT_LE(nameTop, span(icon).first + 0.01f) << what;
    EXPECT_LE(span(icon).second, frameTop + 0.01f) << what;
  };
  engine::GameObject* cellGo = engine::Object::Instantiate(*engine::Templates::Find(game::LuckyTemplates::PASS_CELL_PATH));
  auto* cell = cellGo->GetComponent<game::LuckyRollPassRewardItemUI>();
  ASSERT_NE(cell, nullptr);
  cell->Setup(game::PassFinder{}, 1, ECurrencyType::LuckyRollCurrency, 4, true);
  expectNamed("premium cell", cell->_itemRarityBackground.Get(), cell->_rewardIcon.Get(), cell->_rewardAmountText.Get(),
              "Ticket", game::EChipRarityType::Rare);
  engine::GameObject* rowGo = engine::Object::Instantiate(*engine::Templates::Find(game::LuckyTemplates::PASS_ROW_PATH));
  auto* row = rowGo->GetComponent<game::LuckyRollPassItemUI>();
  ASSERT_NE(row, nullptr);
  game::EventPass::Row passRow;
  passRow.level = 1;
  passRow.tracks = {{ECurrencyType::Gold, 1000}};
  row->Setup(game::PassFinder{}, passRow);
  expectNamed("free reward", row->_firstRewardRarityBackground.Get(), row->_firstRewardIcon.Get(),
              row->_firstRewardAmountText.Get(), "Gold", game::EChipRarityType::Common);
  engine::GameObject* slotGo = engine::Object::Instantiate(*engine::Templates::Find(game::ProgressScreenTemplates::REWARD_SLOT_PATH));
  auto* slot = slotGo->GetComponent<game::RewardItemComponent>();
  ASSERT_NE(slot, nullptr);
  slot->SetupRewardItem("NewbieTraining", 1, 0, 0, ECurrencyType::Gold, 1000);
  expectNamed("pass slot", slot->_itemRarityBackground.Get(), slot->_rewardIcon.Get(), slot->_rewardAmountText.Get(), "Gold",
              game::EChipRarityType::Common);
  for (engine::GameObject* made : {cellGo, rowGo, slotGo}) engine::Object::DestroyImmediate(made);
}

// A reward tile's rarity frame is drawn 9-sliced, so its rim is the art's (ITEM_FRAME_RIM) at
// every size a screen draws it: stretched whole, a 180x200 tile's rim grows to twice that and
// the count, laid out above ITEM_FRAME_RIM, lands on the frame's border. The shipped tile at the
// scales in use and in a grid cell, and the pass cells whose frames RewardCells draws.
TEST_F(ItemDisplayTest, EveryRewardTilesFrameKeepsItsArtsRimAtTheSizesInUse) {
  game::LuckyTemplates::RegisterAll();
  game::BattlePassTemplates::RegisterAll();
  const auto expectSliced = [](const engine::Image* frame, const std::string& what) {
    ASSERT_NE(frame, nullptr) << what;
    EXPECT_EQ(frame->type(), engine::Image::Type::Sliced) << what << ": the frame's rim drawn as its art draws it";
  };
  for (const float scale : {0.5f, 0.68f, 1.0f, 1.5f}) {
    for (const engine::Vector2 cell : {engine::Vector2{}, engine::Vector2{136.0f, 170.0f}}) {
      engine::GameObject* parent = engine::GameObject::Create("Row");
      parent->AddComponent<engine::RectTransform>();
      ItemDisplayComponent* tile = game::WidgetTemplates::ItemTile(*parent, "Reward", {}, scale);
      ASSERT_NE(tile, nullptr);
      tile->SetupItem(ECurrencyType::Gold, 6000);
      if (cell.x > 0.0f) tile->GetComponent<engine::RectTransform>()->SetSizeDelta(cell);
      expectSliced(tile->_itemRarityBackground.Get(), "tile at " + std::to_string(scale));
      engine::Object::DestroyImmediate(parent);
    }
  }
  engine::GameObject* cellGo = engine::Object::Instantiate(*engine::Templates::Find(game::LuckyTemplates::PASS_CELL_PATH));
  auto* cell = cellGo->GetComponent<game::LuckyRollPassRewardItemUI>();
  ASSERT_NE(cell, nullptr);
  cell->Setup(game::PassFinder{}, 1, ECurrencyType::Gem, 4, true);
  expectSliced(cell->_itemRarityBackground.Get(), "pass cell");
  engine::GameObject* slotGo = engine::Object::Instantiate(*engine::Templates::Find(game::ProgressScreenTemplates::REWARD_SLOT_PATH));
  auto* slot = slotGo->GetComponent<game::RewardItemComponent>();
  ASSERT_NE(slot, nullptr);
  slot->SetupRewardItem("NewbieTraining", 1, 0, 0, ECurrencyType::Gold, 1000);
  expectSliced(slot->_itemRarityBackground.Get(), "training slot");
  for (engine::GameObject* made : {cellGo, slotGo}) engine::Object::DestroyImmediate(made);
}

TEST_F(ItemDisplayTest, TilesWriteTheAmountInFullAndDrawIconAndFrameFromTheRow) {
  constexpr int32_t FALLBACK_ICON_ID = 99;
  engine::AssetDatabase::Default().Add(game::ITEM_FALLBACK_ICON_PATH, std::make_shared<engine::Sprite>(FALLBACK_ICON_ID, 8, 8));
  ItemDisplayComponent* tile = MakeTile();
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->_itemIcon->spriteId(), FALLBACK_ICON_ID) << "a tile not set up yet is never a blank box";
  const struct {
    ECurrencyType type;
    int32_t amount;
    const char* text;
    int32_t icon;
    int32_t frame;
  } cases[] = {
      {ECurrencyType::Gold, 0, "0", IconId(ECurrencyType::Gold), FrameId(game::EChipRarityType::Common)},
      {ECurrencyType::Gem, 1500000, "1500000", IconId(ECurrencyType::Gem), FrameId(game::EChipRarityType::Epic)},
      // No row: the icon and frame keep what they showed (the gem's), the amount is still drawn.
      {ECurrencyType::None, 7, "7", IconId(ECurrencyType::Gem), FrameId(game::EChipRarityType::Epic)},
      {ECurrencyType::Gold, -25, "-25", IconId(ECurrencyType::Gold), FrameId(game::EChipRarityType::Common)},
  };
  for (const auto& c : cases) {
    tile->_doubleRewardOverlay->SetActive(true);
    tile->SetupItem(c.type, c.amount);
    EXPECT_EQ(CountText(tile), c.text);
    EXPECT_TRUE(CountShown(tile));
    EXPECT_EQ(tile->_itemIcon->spriteId(), c.icon) << c.text;
    EXPECT_EQ(tile->_itemRarityBackground->spriteId(), c.frame) << c.text;
    EXPECT_FALSE(tile->_doubleRewardOverlay->activeSelf()) << "setting up hides the double-reward badge";
    EXPECT_EQ(tile->GetCurrencyType(), c.type);
    EXPECT_EQ(tile->GetAmount(), c.amount);
  }
  EXPECT_EQ(tile->_itemIcon->color(), (engine::Color{1, 1, 1, 1}));

  tile->SetShowCountText(false);
  EXPECT_FALSE(CountShown(tile));
  tile->UpdateAmount(9);
  EXPECT_EQ(tile->GetAmount(), 9);
  EXPECT_FALSE(CountShown(tile)) << "a hidden amount stays hidden";
  tile->SetShowCountText(true);
  EXPECT_EQ(CountText(tile), "9");

  // An animated update counts from the amount shown to the new one.
  tile->UpdateAmount(40, true);
  EXPECT_EQ(tile->GetAmount(), 40);
  EXPECT_EQ(CountText(tile), "9");
  RunFor(0.3f);
  const int32_t midway = std::stoi(CountText(tile));
  EXPECT_GT(midway, 9);
  EXPECT_LT(midway, 40);
  RunFor(0.6f);
  EXPECT_EQ(CountText(tile), "40");

  // Without an amount text an animated update only stores the amount.
  engine::Object::DestroyImmediate(tile->_itemCountText->gameObject());
  tile->UpdateAmount(12, true);
  EXPECT_EQ(tile->GetAmount(), 12);
}

TEST_F(ItemDisplayTest, SetupOrHideShowsOnlyPositiveAmounts) {
  ItemDisplayComponent* tile = MakeTile();
  const struct {
    int32_t amount;
    bool shown;
  } cases[] = {{0, false}, {-3, false}, {1, true}, {250, true}};
  for (const auto& c : cases) {
    tile->SetupItem(ECurrencyType::Gem, 99);
    game::ItemDisplayExtensions::SetupOrHide(tile, ECurrencyType::Gold, c.amount);
    EXPECT_EQ(tile->gameObject()->activeSelf(), c.shown) << c.amount;
    if (c.shown) {
      EXPECT_EQ(CountText(tile), std::to_string(c.amount));
      EXPECT_EQ(tile->GetCurrencyType(), ECurrencyType::Gold);
    } else {
      EXPECT_EQ(tile->GetAmount(), 99) << "a hidden tile is not set up";
    }
  }
  game::ItemDisplayExtensions::SetupOrHide(nullptr, ECurrencyType::Gold, 5);
}

TEST_F(ItemDisplayTest, TapsRaiseTheirEventsAndOpenTheMatchingDetailPopup) {
  ItemDisplayComponent* tile = MakeTile();
  std::vector<std::string> events;
  tile->OnItemClicked.Add([&](ECurrencyType t, int32_t n) { events.push_back("click " + engine::EnumToString(t) + " " + std::to_string(n)); });
  tile->OnItemDetailRequested.Add([&](ECurrencyType t, int32_t n) { events.push_back("detail " + engine::EnumToString(t) + " " + std::to_string(n)); });
  tile->SetupItem(ECurrencyType::Gem, 10);

  tile->SetInteractable(false);
  tile->_itemButton->onClick.Invoke();
  EXPECT_TRUE(events.empty()) << "a tile that is not interactable ignores the tap";
  EXPECT_EQ(OpenScreen<game::ItemDetailPopupUI>(), nullptr);

  tile->SetInteractable(true);
  tile->SetShowDetailPopup(false);
  tile->_itemButton->onClick.Invoke();
  EXPECT_EQ(events, std::vector<std::string>{"click Gem 10"});
  EXPECT_EQ(OpenScreen<game::ItemDetailPopupUI>(), nullptr);

  events.clear();
  tile->SetShowDetailPopup(true);
  tile->_itemButton->onClick.Invoke();
  EXPECT_EQ(events, (std::vector<std::string>{"click Gem 10", "detail Gem 10"}));
  auto* detail = OpenScreen<game::ItemDetailPopupUI>();
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(detail->CurrentCurrencyData());
  EXPECT_EQ(detail->CurrentCurrencyData()->currencyType, ECurrencyType::Gem);
  EXPECT_EQ(detail->DisplayQuantity(), 10);
  ui().Hide(detail);
  RunFrames(3);

  // A skin box asks for the skin-box detail popup, which has no template yet: nothing opens.
  events.clear();
  ClearLogs();
  tile->SetupItem(ECurrencyType::skinbox_unit_1, 2);
  tile->_itemButton->onClick.Invoke();
  EXPECT_EQ(events, (std::vector<std::string>{"click skinbox_unit_1 2", "detail skinbox_unit_1 2"}));
  EXPECT_EQ(OpenScreen<game::SkinBoxDetailPopupUI>(), nullptr);
  EXPECT_EQ(OpenScreen<game::ItemDetailPopupUI>(), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "SkinBoxDetailPopupUI"));

  engine::Button* button = tile->_itemButton.Get();
  engine::Object::DestroyImmediate(tile);
  EXPECT_EQ(button->onClick.Count(), 0u) << "a destroyed tile leaves no listener on its button";
}

TEST_F(ItemDisplayTest, ANewbieRewardTapOpensTheItemDetailOrAsksForTheSkinBoxDetail) {
  game::NewbiePackageDayReward::ShowCurrencyRewardDetail(ECurrencyType::Gem, 7);
  auto* detail = OpenScreen<game::ItemDetailPopupUI>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->DisplayQuantity(), 7);
  ui().Hide(detail);
  RunFrames(3);
  ClearLogs();
  game::NewbiePackageDayReward::ShowCurrencyRewardDetail(ECurrencyType::skinbox_unit_1, 1);
  EXPECT_EQ(OpenScreen<game::ItemDetailPopupUI>(), nullptr) << "a skin box never falls back to the item detail";
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "SkinBoxDetailPopupUI"));
}

TEST_F(ItemDisplayTest, DoubleRewardBadgeBouncesOnUnscaledTime) {
  ItemDisplayComponent* tile = MakeTile();
  tile->SetupItem(ECurrencyType::Gold, 5);
  engine::GameObject* badge = tile->_doubleRewardOverlay.Get();
  ASSERT_FALSE(badge->activeSelf());
  clock().SetTimeScale(0.0f);
  engine::Task<> bounce = tile->PlayDoubleIconBounceAsync();
  EXPECT_TRUE(badge->activeSelf());
  float peak = 0.0f;
  for (int i = 0; i < 30 && !bounce.IsCompleted(); ++i) {
    RunFrame();
    peak = std::max(peak, badge->transform()->localScale().x);
  }
  EXPECT_TRUE(bounce.IsCompleted()) << "0.3 s of unscaled time end the bounce at time scale 0";
  EXPECT_GT(peak, 1.15f);
  EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 1.0f);

  engine::Object::DestroyImmediate(badge);
  EXPECT_TRUE(tile->PlayDoubleIconBounceAsync().IsCompleted()) << "no badge: done at once";
}

TEST_F(ItemDisplayTest, ProbabilityTileAndClaimedCover) {
  engine::GameObject* go = engine::GameObject::Create("SkinTile");
  auto* text = engine::GameObject::Create("Probability", go->transform())->AddComponent<engine::Text>();
  auto* tile = go->AddComponent<game::SkinBoxItemDisplayComponent>();
  tile->_probabilityText = text;
  text->gameObject()->SetActive(false);
  for (const auto& [percent, shown] : std::vector<std::pair<float, std::string>>{{3.333f, "3.33%"}, {12.5f, "12.50%"}, {100.0f, "100.00%"}}) {
    tile->SetProbability(percent);
    EXPECT_EQ(text->text(), shown);
    EXPECT_TRUE(text->gameObject()->activeSelf());
  }
  tile->HideProbability();
  EXPECT_FALSE(text->gameObject()->activeSelf());

  // The shipped tile carries its claimed mark: a shade as large as the tile, over its icon and
  // count, hidden until the tile reads as claimed.
  ItemDisplayComponent* shipped = MakeTile();
  ASSERT_NE(shipped, nullptr);
  auto* mark = shipped->GetComponent<game::ClaimedOverlay>();
  ASSERT_NE(mark, nullptr);
  engine::GameObject* shade = mark->_overlayObject.Get();
  ASSERT_NE(shade, nullptr);
  EXPECT_FALSE(shade->activeSelf());
  EXPECT_EQ(shade->GetComponent<engine::RectTransform>()->sizeDelta(),
            shipped->GetComponent<engine::RectTransform>()->sizeDelta());
  EXPECT_GT(shade->transform()->GetSiblingIndex(), shipped->_itemCountText->transform()->GetSiblingIndex());
  EXPECT_FALSE(shade->GetComponent<engine::Image>()->raycastTarget()) << "a claimed tile still opens its details";
  mark->SetClaimedState(true);
  EXPECT_TRUE(shade->activeSelf());
  mark->SetClaimedState(false);
  EXPECT_FALSE(shade->activeSelf());

  engine::GameObject* holder = engine::GameObject::Create("Claimable");
  holder->SetActive(false);
  engine::GameObject* cover = engine::GameObject::Create("Cover", holder->transform());
  auto* overlay = holder->AddComponent<game::ClaimedOverlay>();
  overlay->_overlayObject = cover;
  holder->SetActive(true);
  EXPECT_FALSE(cover->activeSelf()) << "unclaimed when created";
  overlay->SetClaimedState(true);
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_TRUE(overlay->IsClaimed());
  overlay->SetClaimedState(false);
  EXPECT_FALSE(cover->activeSelf());
}

// Every slot of the lucky roll's wheel names its reward inside its frame: the name over the
// amount, the icon above, as a named tile; neighbours on the ring stay apart.
TEST_F(ItemDisplayTest, EveryLuckyWheelSlotNamesItsRewardInsideItsFrame) {
  support::ScopedLocale english("en");
  game::LuckyTemplates::RegisterAll();
  engine::GameObject* tab = engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath("LuckyRollEventPanel"));
  ASSERT_NE(tab, nullptr);
  const std::vector<game::LuckySlotItemUI*> slots = [&] {
    std::vector<game::LuckySlotItemUI*> found;
    for (game::LuckySlotItemUI* slot : tab->GetComponentsInChildren<game::LuckySlotItemUI>(true)) found.push_back(slot);
    return found;
  }();
  ASSERT_EQ(slots.size(), static_cast<size_t>(game::LuckyTemplates::WheelSlots));
  const auto rectOf = [](const engine::Component& c) { return c.GetComponent<engine::RectTransform>()->WorldRect(); };
  const ECurrencyType rewards[] = {ECurrencyType::Gold, ECurrencyType::Gem};
  for (size_t i = 0; i < slots.size(); ++i) {
    game::LuckySlotItemUI& slot = *slots[i];
    slot.Setup(static_cast<int32_t>(i), rewards[i % 2], 2000, false, 0, "");
    RunFrames(1);
    engine::Transform* name = slot.transform()->Find("Name");
    ASSERT_NE(name, nullptr) << "slot " << i << " laid out without a name line";
    const auto* nameText = name->GetComponent<engine::Text>();
    EXPECT_TRUE(name->gameObject()->activeSelf()) << "slot " << i;
    EXPECT_EQ(nameText->text(), game::LocalizationManager::GetLocalizedText(i % 2 == 0 ? "currency_name_Gold" : "currency_name_Gem"));
    const engine::Rect frame = rectOf(slot);
    const engine::Rect nameBox = rectOf(*nameText);
    const engine::Rect amount = rectOf(*slot._amountText);
    const engine::Rect icon = rectOf(*slot._itemIcon);
    EXPECT_GE(nameBox.x, frame.x);
    EXPECT_LE(nameBox.xMax(), frame.xMax());
    EXPECT_GE(amount.y, frame.y) << "the amount inside the frame's foot";
    EXPECT_LE(amount.yMax(), nameBox.y + 0.01f) << "the name over the amount";
    EXPECT_LE(nameBox.yMax(), icon.y + 0.01f) << "the icon over the name";
    if (i > 0) {
      const engine::Rect previous = rectOf(*slots[i - 1]);
      const bool overlap = previous.x < frame.xMax() && frame.x < previous.xMax() && previous.y < frame.yMax() && frame.y < previous.yMax();
      EXPECT_FALSE(overlap) << "slots " << i - 1 << " and " << i << " overlap";
    }
  }
  engine::Object::DestroyImmediate(tab);
}

// Each rare prize over the golden zergling's board is drawn large enough for its tile to name it,
// inside its cell.
TEST_F(ItemDisplayTest, EachGoldenZerglingRarePrizeIsNamedInsideItsCell) {
  support::ScopedLocale english("en");
  game::ZerglingTemplates::RegisterAll();
  engine::GameObject* tab = engine::Object::Instantiate(game::EventKindTable::PanelTemplatePath(game::ZerglingEventPanel::PANEL_CLASS));
  ASSERT_NE(tab, nullptr);
  const auto slots = tab->GetComponentsInChildren<game::ZerglingRewardItemSlot>(true);
  ASSERT_FALSE(slots.empty());
  for (game::ZerglingRewardItemSlot* slot : slots) {
    SCOPED_TRACE(slot->gameObject()->name());
    ItemDisplayComponent* tile = slot->_itemDisplay.Get();
    ASSERT_NE(tile, nullptr);
    tile->SetupItem(ECurrencyType::Gem, 3000);
    EXPECT_TRUE(tile->IsNameShown()) << "a prize with no name";
    const engine::Rect cell = slot->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect drawn = tile->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_GE(drawn.x, cell.x);
    EXPECT_LE(drawn.xMax(), cell.xMax());
    EXPECT_GE(drawn.y, cell.y);
    EXPECT_LE(drawn.yMax(), cell.yMax());
  }
  engine::Object::DestroyImmediate(tab);
}

}  // namespace
