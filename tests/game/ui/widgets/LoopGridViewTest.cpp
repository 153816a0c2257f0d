// The recycling grid on the manual clock: index <-> cell for both fixed types, the arrangements'
// start corners, per-row heights, moves clamped to the content, and recycling with a bounded
// number of item objects.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/ui/GuildScreenTemplates.h"
#include "game/social/guild/ui/chat/GuildChatPanelModel.h"
#include "game/ui/widgets/grid/ExampleItem.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/grid/LoopGridView.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector2;
using game::GridFixedType;
using game::GridItemArrangeType;
using game::LoopGridView;
using game::LoopGridViewItem;

// MakeGrid returns a grid that is not yet initialised. Each test sets its padding, counts and
// sizing first and then calls InitGridView, which the grid accepts only once.
class LoopGridFixture : public support::EngineTest {
 protected:
  // A scroll view with a viewport of `viewport` under an overlay canvas, and a template "Row" of
  // `cell` whose items remember nothing but their placement.
  LoopGridView* MakeGrid(Vector2 viewport, Vector2 cell, GridItemArrangeType arrange = GridItemArrangeType::TopLeftToBottomRight,
                         std::shared_ptr<const engine::GameObjectTemplate> row = nullptr) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* view = engine::CreateUIObject("Scroll", canvas->transform());
    // The scroll view's own rect serves as the viewport; the content is its direct child.
    view->GetComponent<engine::RectTransform>()->SetSizeDelta(viewport);
    engine::GameObject* content = engine::CreateUIObject("Content", view->transform());
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // Without inertia the content does not glide on after a move, so the positions a test sets or
    // reads are not shifted by leftover speed.
    scroll->inertia = false;
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    // A template passed in replaces the default one, and `cell` is then not used. The default
    // captures `cell` by value because its builder can run after this call has returned. It is
    // registered under a path, but the grid asks for it by the last part, "Row".
    _template = row != nullptr ? std::move(row) : engine::Templates::Register("Tests/Grid/Row", [cell](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>()->SetSizeDelta(cell);
      root.AddComponent<game::ExampleItem>();
    });
    auto* grid = view->AddComponent<LoopGridView>();
    grid->mArrangeType = arrange;
    // The zero asks for no items in advance, so item objects come into being only when the
    // callback requests them.
    grid->mItemPrefabDataList.push_back({_template, 0});
    return grid;
  }

  // The callback of a screen: an item from the pool, asked `asks` times.
  LoopGridView::OnGetItemByRowColumn Callback() {
    // Counts each request in `asks`, which lets a test prove that a call caused no new ones. It
    // captures the fixture, so it must not be called after the fixture is gone.
    return [this](LoopGridView& grid, int32_t, int32_t, int32_t) -> LoopGridViewItem* {
      ++asks;
      return grid.NewListViewItem("Row");
    };
  }

  static engine::RectTransform* Content(LoopGridView* grid) { return grid->Container(); }

  int32_t asks = 0;
  std::shared_ptr<const engine::GameObjectTemplate> _template;
};

TEST_F(LoopGridFixture, IndexAndCellForBothFixedTypes) {
  LoopGridView* grid = MakeGrid({600, 600}, {100, 100});
  grid->mFixedRowOrColumnCount = 3;
  // Ten items in three columns fill ceil(10 / 3) = 4 rows. The index is row * 3 + column: item 9
  // is row 3, column 0, and cell (2, 1) is 2 * 3 + 1 = 7.
  grid->InitGridView(10, Callback());
  EXPECT_EQ(grid->RowCount(), 4);  // the last row holds only item 9
  EXPECT_EQ(grid->ColumnCount(), 3);
  int32_t row = 0, column = 0;
  grid->GetRowColumnByItemIndex(9, row, column);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(grid->GetItemIndexByRowColumn(2, 1), 7);
  RunFrame();
  EXPECT_EQ(grid->GetShownItemByRowColumn(3, 1), nullptr);  // past the item count
  ASSERT_NE(grid->GetShownItemByItemIndex(9), nullptr);

  // With the row count fixed the items run down the columns, so the index becomes column * 3 +
  // row. Cell (1, 2) is 2 * 3 + 1 = 7, and item 7 goes back to row 7 % 3 = 1, column 7 / 3 = 2.
  // The change is made on a running grid and its counts are right without a frame in between.
  grid->SetGridFixedGroupCount(GridFixedType::RowCountFixed, 3);
  EXPECT_EQ(grid->ColumnCount(), 4);
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(grid->GetItemIndexByRowColumn(1, 2), 7);
  grid->GetRowColumnByItemIndex(7, row, column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 2);
}

TEST_F(LoopGridFixture, FewItemsMakeOnePartialRowAndNoneAnEmptyContent) {
  LoopGridView* grid = MakeGrid({600, 600}, {100, 100});
  grid->mFixedRowOrColumnCount = 3;
  // The order is left, right, top, bottom: only 20 above and 30 below here.
  grid->mPadding = {0, 0, 20, 30};
  grid->mItemPadding = {10, 10};
  grid->InitGridView(2, Callback());
  EXPECT_EQ(grid->RowCount(), 1);
  EXPECT_EQ(grid->ColumnCount(), 2);
  // Two items do not fill the three fixed columns, so the content is just two wide. Each column
  // counts 100 plus 10 of spacing, and the spacing after the last is taken off: 210.
  EXPECT_FLOAT_EQ(grid->ContentSize().x, 2 * 110.0f - 10.0f);
  RunFrame();
  EXPECT_EQ(grid->ShownItems().size(), 2u);
  // Setting the count to zero takes the items away within the call; no frame runs before the
  // check.
  grid->SetListItemCount(0, false);
  EXPECT_TRUE(grid->ShownItems().empty());
  // With no rows the height is the top and bottom padding less one spacing, 40, as the trailing
  // spacing is taken off here too.
  EXPECT_FLOAT_EQ(Content(grid)->size().y, 20.0f - 10.0f + 30.0f);
  const int32_t before = asks;
  grid->SetListItemCount(0, false);  // the same count: nothing
  EXPECT_EQ(asks, before);
}

TEST_F(LoopGridFixture, EachArrangementStartsAtItsCorner) {
  struct Case {
    GridItemArrangeType arrange;
    Vector2 anchor;
    Vector2 firstItem;  // with padding left 5, right 7, top 11, bottom 13
  };
  // Offsets point inward from the start corner, so they are negative in x from the right and in y
  // from the top. A left start uses the left padding 5, a right start the right padding 7. The
  // centred arrangement has no side to keep away from, so its x stays 0 and only the bottom
  // padding 13 shows.
  const Case cases[] = {
      {GridItemArrangeType::TopLeftToBottomRight, {0, 1}, {5, -11}},
      {GridItemArrangeType::BottomLeftToTopRight, {0, 0}, {5, 13}},
      {GridItemArrangeType::TopRightToBottomLeft, {1, 1}, {-7, -11}},
      {GridItemArrangeType::BottomRightToTopLeft, {1, 0}, {-7, 13}},
      {GridItemArrangeType::BottomCenterToTopCenter, {0.5f, 0}, {0, 13}},
  };
  for (const Case& c : cases) {
    LoopGridView* grid = MakeGrid({400, 400}, {100, 100}, c.arrange);
    grid->mPadding = {5, 7, 11, 13};
    grid->InitGridView(3, Callback());
    RunFrame();
    LoopGridViewItem* first = grid->GetShownItemByItemIndex(0);
    ASSERT_NE(first, nullptr) << engine::EnumToString(c.arrange);
    EXPECT_EQ(first->CachedRectTransform()->anchoredPosition(), c.firstItem) << engine::EnumToString(c.arrange);
    // Item and content share the pivot of the start corner, which is what lets the plain padding
    // values serve as the first item's position.
    EXPECT_EQ(first->CachedRectTransform()->pivot(), c.anchor) << engine::EnumToString(c.arrange);
    EXPECT_EQ(Content(grid)->pivot(), c.anchor) << engine::EnumToString(c.arrange);
    // Destroys the whole canvas from its root, so the next arrangement does not run beside the
    // previous grid.
    engine::Object::DestroyImmediate(grid->gameObject()->transform()->root()->gameObject());
  }
}

TEST_F(LoopGridFixture, RowsTakeTheirItemsHeights) {
  LoopGridView* grid = MakeGrid({400, 1000}, {100, 100});
  grid->mUseItemCurrentSize = true;
  grid->mItemPadding = {0, 10};
  grid->InitGridView(2, [](LoopGridView& g, int32_t index, int32_t, int32_t) -> LoopGridViewItem* {
    LoopGridViewItem* item = g.NewListViewItem("Row");
    // The size is set before the item is handed back, because the grid takes the row's height from
    // the item it receives. The second row is made 60 tall to differ from the template's 100.
    item->CachedRectTransform()->SetSizeDelta({100, index == 0 ? 100.0f : 60.0f});
    return item;
  });
  RunFrame();
  // The rows need 100 + 10 + 60 = 170, and the second starts at 100 + 10 = 110. Item positions
  // count downward from the top, hence the -110 below.
  EXPECT_FLOAT_EQ(Content(grid)->size().y, 170.0f);
  EXPECT_FLOAT_EQ(grid->RowStart(1), 110.0f);
  EXPECT_EQ(grid->GetShownItemByItemIndex(1)->CachedRectTransform()->anchoredPosition().y, -110.0f);
  grid->InvalidateRowHeightCache();
  EXPECT_TRUE(grid->RowHeightOverrides().empty());
  // A height can also be set by hand, and later rows move with it at once: row 1 now starts at 40
  // + 10 = 50.
  grid->SetRowHeight(0, 40.0f);
  EXPECT_FLOAT_EQ(grid->RowStart(1), 50.0f);
}

// The guild chat's rows: a gift row stands taller than a line of talk, and in the chat's grid
// every row takes its own height, so no row runs over the next. The pools start empty when the
// template asks for no item in advance.
TEST_F(LoopGridFixture, TheGuildChatsRowsTakeTheirOwnHeightsInTheShippedTemplates) {
  game::GuildScreenTemplates::RegisterAll();
  const auto path = [](game::EGuildChatSlotKind kind) { return "UI/Guild/" + game::GuildChatSlotTemplateName(kind); };
  auto gift = engine::Templates::Find(path(game::EGuildChatSlotKind::OtherGift));
  auto talk = engine::Templates::Find(path(game::EGuildChatSlotKind::OtherMember));
  ASSERT_TRUE(gift != nullptr && talk != nullptr);
  // The talk template is handed in ready-made, so the 110 in the cell argument builds nothing.
  // Both templates must be in the list before InitGridView, since the callback requests either by
  // name.
  LoopGridView* grid = MakeGrid({1340, 1900}, {1340, 110}, GridItemArrangeType::BottomLeftToTopRight, talk);
  grid->mItemPrefabDataList.push_back({gift, 0});
  grid->mFixedRowOrColumnCount = 1;
  grid->mItemPadding = {0, 10};
  grid->mUseItemCurrentSize = true;
  const std::string giftName = game::GuildChatSlotTemplateName(game::EGuildChatSlotKind::OtherGift);
  const std::string talkName = game::GuildChatSlotTemplateName(game::EGuildChatSlotKind::OtherMember);
  // Starting with zero items keeps the callback out of the way, so a child of the content at this
  // point could only come from filling the pools in advance. Later, even indices become gift rows
  // and odd ones talk rows.
  grid->InitGridView(0, [&](LoopGridView& g, int32_t index, int32_t, int32_t) -> LoopGridViewItem* {
    return g.NewListViewItem(index % 2 == 0 ? giftName : talkName);
  });
  EXPECT_EQ(Content(grid)->childCount(), 0) << "no item made in advance";
  grid->SetListItemCount(4, false);
  RunFrame();
  // The arrangement grows from the bottom, so item i + 1 stands above item i. All four need 150 +
  // 110 + 150 + 110 + 30 = 550 and fit the 1900 viewport, so none of the lookups meets a recycled
  // item.
  for (int32_t i = 0; i + 1 < 4; ++i) {
    const engine::Rect lower = grid->GetShownItemByItemIndex(i)->CachedRectTransform()->WorldRect();
    const engine::Rect upper = grid->GetShownItemByItemIndex(i + 1)->CachedRectTransform()->WorldRect();
    EXPECT_FLOAT_EQ(lower.height, i % 2 == 0 ? 150.0f : 110.0f) << i;
    // World coordinates carry rounding, so the gap is compared with a small tolerance instead of
    // exactly.
    EXPECT_NEAR(upper.yMin() - lower.yMax(), 10.0f, 0.01f) << "row " << i << " runs into the next";
  }
}

// A scroll bar that would hide itself and grow the viewport is not one the grid can work with:
// it says so, once for each such bar. One that only hides itself goes while the content fits.
TEST_F(LoopGridFixture, AScrollBarThatExpandsTheViewportIsReportedAndAnAutoHiddenOneGoesWhileTheContentFits) {
  LoopGridView* grid = MakeGrid({300, 1000}, {100, 100});
  auto* scroll = grid->GetComponent<engine::ScrollRect>();
  auto* bar = engine::CreateUIObject("Bar", grid->transform())->AddComponent<engine::Scrollbar>();
  scroll->SetVerticalScrollbar(bar);
  scroll->verticalScrollbarVisibility = engine::ScrollRect::ScrollbarVisibility::AutoHideAndExpandViewport;
  grid->InitGridView(3, Callback());
  RunFrame();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "verticalScrollbarVisibility is AutoHideAndExpandViewport"));
  // Only a vertical bar is assigned, so the report must name that axis alone.
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "horizontalScrollbarVisibility"));
  scroll->verticalScrollbarVisibility = engine::ScrollRect::ScrollbarVisibility::AutoHide;
  RunFrames(2);
  EXPECT_FALSE(bar->gameObject()->activeSelf()) << "three rows fit the view";
  // Thirty rows need 3000 against a viewport of 1000, so the hidden bar has to come back.
  grid->SetListItemCount(30, false);
  RunFrames(2);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
}

TEST_F(LoopGridFixture, MovesAreClampedToTheContent) {
  LoopGridView* grid = MakeGrid({300, 1000}, {100, 100});
  grid->InitGridView(50, Callback());
  RunFrame();
  // The index is first held to 49, whose row starts at 4900. Scrolling that far would leave empty
  // space under the last row, so the offset is held to 5000 - 1000 = 4000 as well. Rows 40 to 49
  // then fill the view and item 0 has been given up.
  grid->MovePanelToItemByIndex(999, 0, 0);  // beyond the last item: to the last item
  EXPECT_FLOAT_EQ(Content(grid)->anchoredPosition().y, 5000.0f - 1000.0f);
  EXPECT_FLOAT_EQ(Content(grid)->anchoredPosition().x, 0.0f);  // content narrower than the viewport
  RunFrame();
  EXPECT_NE(grid->GetShownItemByItemIndex(49), nullptr);
  EXPECT_EQ(grid->GetShownItemByItemIndex(0), nullptr);
}

TEST_F(LoopGridFixture, AHoleIsAskedAgainByTheNextRefresh) {
  LoopGridView* grid = MakeGrid({300, 300}, {100, 100});
  grid->mFixedRowOrColumnCount = 3;
  bool holes = true;
  grid->InitGridView(3, [&](LoopGridView& g, int32_t index, int32_t, int32_t) -> LoopGridViewItem* {
    // A null answer is allowed and leaves the cell empty. The lambda reads `holes` by reference,
    // so clearing it later changes what the next request gets.
    if (holes && index == 2) return nullptr;
    return g.NewListViewItem("Row");
  });
  RunFrames(3);
  EXPECT_EQ(grid->GetShownItemByItemIndex(2), nullptr);
  holes = false;
  // The refresh asks for the item within the call; no frame runs before the check.
  grid->RefreshAllShownItem();
  EXPECT_NE(grid->GetShownItemByItemIndex(2), nullptr);
}

TEST_F(LoopGridFixture, InitTwiceAndBadTemplatesAreLogged) {
  LoopGridView* grid = MakeGrid({300, 300}, {100, 100});
  // The same template again gives a duplicate name, and the null entry has no template at all. The
  // first InitGridView reports both and the second is refused for coming twice; each case ends in
  // a log entry and the test runs on.
  grid->mItemPrefabDataList.push_back({_template, 0});
  grid->mItemPrefabDataList.push_back({nullptr, 0});
  grid->InitGridView(1, Callback());
  grid->InitGridView(1, Callback());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "A item prefab with name Row has existed!"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "A item prefab is null "));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "LoopGridView.InitListView method can be called only once."));
}

// The grid with its shipped sample row: each row shows its record's name, a tap calls back with
// the record's Id, and the selection mark shows on the chosen row only.
TEST_F(LoopGridFixture, TheShippedSampleRowShowsItsRecordAndCallsBackWithItsId) {
  game::WidgetTemplates::RegisterAll();
  auto row = engine::Templates::Find(game::WidgetTemplates::ExampleItemPath());
  ASSERT_NE(row, nullptr);
  // Record Ids come from a static counter. It is reset before the records are made, so they get 1,
  // 2 and 3 however many records earlier tests created.
  game::ExampleItemData::ResetStaticData();
  std::vector<game::ExampleItemData> records(3);
  for (size_t i = 0; i < records.size(); ++i) records[i].Name = "Row " + std::to_string(i + 1);
  ASSERT_EQ(records[2].Id, 3);
  LoopGridView* grid = MakeGrid({600, 1000}, {600, 100}, GridItemArrangeType::TopLeftToBottomRight, row);
  int32_t selected = 2;
  std::vector<int32_t> taps;
  grid->InitGridView(3, [&](LoopGridView& g, int32_t index, int32_t, int32_t) -> LoopGridViewItem* {
    // The cast also covers a null from the grid: it stays null and leaves a hole instead of
    // crashing.
    auto* item = dynamic_cast<game::ExampleItem*>(g.NewListViewItem(row->name()));
    if (item == nullptr) return nullptr;
    item->Init([&taps](int32_t id) { taps.push_back(id); });
    item->SetItemData(records[static_cast<size_t>(index)]);
    // Selection compares Ids, not indices: Id 2 belongs to index 1, so the middle row carries the
    // mark.
    item->SetItemSelected(records[static_cast<size_t>(index)].Id == selected);
    return item;
  });
  RunFrame();
  ASSERT_EQ(grid->ShownItems().size(), 3u);
  for (size_t i = 0; i < records.size(); ++i) {
    auto* item = dynamic_cast<game::ExampleItem*>(grid->GetShownItemByItemIndex(static_cast<int32_t>(i)));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->_selectionImage.Get(), nullptr);
    EXPECT_EQ(item->_nameText->text(), records[i].Name);
    EXPECT_EQ(item->_selectionImage->gameObject()->activeSelf(), records[i].Id == selected) << i;
    // Every row is tapped in index order, so the collected Ids also prove that no row calls back
    // with another row's record.
    item->_button->Click();
  }
  EXPECT_EQ(taps, (std::vector<int32_t>{1, 2, 3}));
}

// Adds nothing to the fixture; it gives the test a suite name of its own, by which it can be
// filtered.
class LoopGridViewAcceptance : public LoopGridFixture {};

TEST_F(LoopGridViewAcceptance, AThousandRowsScrollThroughAFewItems) {
  LoopGridView* grid = MakeGrid({600, 1000}, {600, 100});
  grid->InitGridView(1000, Callback());
  RunFrame();
  engine::RectTransform* content = Content(grid);
  ASSERT_FLOAT_EQ(content->size().y, 100000.0f);
  const float end = content->size().y - 1000.0f;
  // A step of 37 does not divide the row height of 100, so the view's edge cuts the rows at
  // constantly changing places. A viewport of 1000 touches at most 11 rows at such an offset, and
  // the limit of 12 leaves one to spare.
  for (float y = 0.0f; y < end; y += 37.0f) {
    content->SetAnchoredPosition({0.0f, y});
    RunFrame();
    ASSERT_LE(grid->ShownItems().size(), 12u);
  }
  // The loop stops short of the end, so the last position is set on its own to bring item 999 into
  // view.
  content->SetAnchoredPosition({0.0f, end});
  RunFrame();
  EXPECT_NE(grid->GetShownItemByItemIndex(999), nullptr);
  grid->MovePanelToItemByIndex(500, 0, 0);
  RunFrame();
  // The item at the viewport's top edge.
  const float top = content->anchoredPosition().y;
  LoopGridViewItem* atTop = nullptr;
  for (LoopGridViewItem* item : grid->ShownItems()) {
    // Items hang below the content's top with negative y, so the sign is turned to compare with
    // the scroll offset. The range below includes a row's top and excludes its bottom, so only one
    // row can match even when the offset falls exactly on a border.
    const float itemTop = -item->CachedRectTransform()->anchoredPosition().y;
    if (itemTop <= top && top < itemTop + 100.0f) atTop = item;
  }
  ASSERT_NE(atTop, nullptr);
  EXPECT_EQ(atTop->mItemIndex, 500);
  // Counts objects made over the whole run, not those shown now. A grid that failed to reuse items
  // would be far above 14 after scrolling through a thousand rows.
  const int32_t created = grid->CreatedItemCount();
  EXPECT_LE(created, 14);
  std::printf("grid: 1000 items through %d objects; item %d at the top\n", created, atTop->mItemIndex);
  std::fflush(stdout);
}

}  // namespace
